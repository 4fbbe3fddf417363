#pragma once
// The hidden window and render device the benchmarks draw on, headless, one
// frame drawn on it to the end of the GPU's work, and white pictures to draw.
#include "Core/ResourceManagerImpl.h"
#include "Platform/Window.h"
#include "Render/Render.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

class BenchDevice
{
public:
    BenchDevice() : window(hiddenWindow()) {}
    ~BenchDevice() { dev.Release(); }

    // False, with the benchmark skipped, when no device can be made.
    bool open(benchmark::State& state)
    {
        if (window.isOpen() && dev.Init(&window, 1024, 768))
            return true;
        state.SkipWithError("no OpenGL device");
        return false;
    }

    template <class Draw>
    void frame(Draw draw)
    {
        dev.BeginFrame();
        dev.Begin2D();
        draw();
        dev.End2D();
        dev.EndFrame();
        dev.gl().finish();
    }

    Platform::Window window;
    Render::RenderDeviceImpl dev;

private:
    static Platform::WindowDesc hiddenWindow()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::WindowDesc desc;
        desc.title = "bench";
        desc.visible = false;
        return desc;
    }
};

// An opaque white picture of w x h with pixels of its own, to upload.
class WhitePicture : public Render::Texture
{
public:
    WhitePicture(int w = 64, int h = 64) : pixels(static_cast<std::size_t>(w) * h, 0xFFFFFFFF)
    {
        width = bitmapWidth_ = textureWidth_ = w;
        height = bitmapHeight_ = textureHeight_ = h;
    }
    const void* uploadPixels() const override { return pixels.data(); }
    std::vector<uint32_t> pixels;
};

// A white picture of w x h filed under the id; the registry keeps it for the
// rest of the run, and a second call with the id keeps the first.
inline void FilePicture(BenchDevice& bench, const std::string& id, int w, int h)
{
    auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
    if (textures.Contains(id))
        return;
    auto* picture = new WhitePicture(w, h);
    bench.dev.Upload(*picture);
    textures.Add(id, picture, "", "Bench");
}
