#pragma once
// The shared headless device for the render tests, and a picture with pixels
// of its own for binding and upload tests.
#include "Render/Render.h"
#include "Support/HeadlessDevice.h"

#include <cstdint>
#include <cstdlib>
#include <string>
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

// Where two screens read back whole (BGRA, kScreenWidth wide) differ by more
// than tolerance steps of a channel, alpha only when asked; empty when
// nowhere.
inline std::string firstScreenDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance,
                                         bool alpha = true)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (size_t i = 0; i < a.size(); ++i)
        if ((alpha || i % 4 != 3) && std::abs(int(a[i]) - int(b[i])) > tolerance) {
            const size_t p = i / 4;
            return "pixel (" + std::to_string(p % kScreenWidth) + ", " + std::to_string(p / kScreenWidth) +
                   ") channel " + std::to_string(i % 4) + ": " + std::to_string(a[i]) + " against " +
                   std::to_string(b[i]);
        }
    return "";
}
