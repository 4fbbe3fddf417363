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

// Squares far off the screen after the first k quads of the buffer, which
// draw nothing either way, until the batch is more than the few quads the
// device draws from memory: the batch then takes the buffer's own roads
// (as squares, or from the buffer).
inline void padPastQuadsFromMemory(Render::VertexBufferIndexed& buffer, int& k, float side = 8.0f,
                                   const Color& color = Color(255, 255, 255, 255))
{
    while (k <= Render::RenderDeviceImpl::kQuadsFromMemory)
        buffer.SetRotatedRect(k++, -5000, -5000, side, side, 0.0f, color, 0, 1, 0, 1);
}

// Draws under the world matrix moved to (x, y), scaled and turned by the
// degrees about z, as a picture placed by a matrix of its own is drawn.
template <class Draw>
void drawPlaced(float x, float y, float degrees, float scale, Draw&& draw)
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0));
    Render::device->ScaleUniform(scale);
    Render::device->Rotate(math::Vector3(0, 0, 1), degrees);
    draw();
    Render::device->PopMatrix();
}
