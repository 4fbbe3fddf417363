#pragma once
// The sprite scene's numbers, which the engine's benchmark, the floor
// program and the peer scene in love/main.lua all repeat, so that each
// draws the same work: 10,000 sprites of 32 x 32 spread over the screen.
#include <cstdint>
#include <vector>

namespace bench {

constexpr int kSprites = 10000;
constexpr int kSpriteSize = 32;

// Sprite i's lower left corner before the frame's shift; the pattern spreads
// the sprites over the whole screen.
inline int spriteX(int i) { return (i * 37) % (1024 - kSpriteSize); }
inline int spriteY(int i) { return (i * 53) % (768 - kSpriteSize); }

// The sprite's picture as ARGB words: a disc in a gradient, transparent
// outside, as the peer draws it.
inline std::vector<uint32_t> discPixels()
{
    std::vector<uint32_t> pixels(size_t(kSpriteSize) * kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            const float dx = x - 15.5f, dy = y - 15.5f;
            const uint32_t alpha = dx * dx + dy * dy <= 15.5f * 15.5f ? 0xFFu : 0u;
            pixels[size_t(y) * kSpriteSize + x] = alpha << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 8) << 8 | 0xFFu;
        }
    return pixels;
}

} // namespace bench
