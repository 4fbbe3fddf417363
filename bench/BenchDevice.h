#pragma once
// The hidden window and render device the benchmarks draw on, headless, and
// one frame drawn on it to the end of the GPU's work.
#include "Platform/Window.h"
#include "Render/Render.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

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
