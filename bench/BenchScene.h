#pragma once
// The numbers of the sprite and particle scenes, which the peer scene in
// love/main.lua repeats so that both draw the same work, and the sprite's
// picture for the engine's device.
#include "BenchDevice.h"
#include "SpriteScene.h"

#include <cstdint>
#include <vector>

namespace bench {

constexpr int kSystems = 100;

// Emitter i of the particle scene: a 10 x 10 grid.
inline float systemX(int i) { return float(50 + (i % 10) * 100); }
inline float systemY(int i) { return float(50 + (i / 10) * 70); }

// The sprite's picture, to upload.
class DiscPicture : public Render::DeviceTexture {
public:
    DiscPicture() : pixels(discPixels())
    {
        width = height = kSpriteSize;
        id = "bench";
    }
    const void* uploadPixels() const override { return pixels.data(); }
    std::vector<uint32_t> pixels;
};

} // namespace bench
