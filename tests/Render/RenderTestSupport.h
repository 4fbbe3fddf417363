#pragma once
// The shared headless device for the render tests, and a picture with pixels
// of its own for binding and upload tests.
#include "Render/Render.h"
#include "Support/HeadlessDevice.h"

#include <cstdint>
#include <vector>

// A picture with pixels of its own, for binding and upload tests.
class PixelTexture : public Render::DeviceTexture {
public:
    PixelTexture(int w, int h, uint32_t argb) : pixels(size_t(w) * h, argb)
    {
        width = w;
        height = h;
        id = "pixels";
    }
    const void* uploadPixels() const override { return pixels.data(); }
    std::vector<uint32_t> pixels; // ARGB words are BGRA bytes
};
