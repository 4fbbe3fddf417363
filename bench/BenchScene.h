#pragma once
// What the drawing benchmarks share: the real device on a hidden 1024 x 768
// window (headless on the offscreen driver), the frame they time (cleared,
// drawn in 2D, presented) and the scene's numbers, which the peer scene in
// love/main.lua repeats so that both draw the same work.
#include "Platform/Window.h"
#include "SpriteScene.h"
#include "Render/Render.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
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

// The device on its hidden window; ready() is false, and the benchmark
// skipped, when either cannot be made.
class BenchDevice {
public:
    explicit BenchDevice(benchmark::State& state)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::WindowDesc desc;
        desc.title = "bench";
        desc.visible = false;
        window = std::make_unique<Platform::Window>(desc);
        if (!window->isOpen() || !dev.Init(window.get(), 1024, 768))
            state.SkipWithError("no OpenGL device");
        else
            ok = true;
    }
    ~BenchDevice()
    {
        if (ok)
            dev.Release();
    }
    bool ready() const { return ok; }

    // One frame as the application draws it, presented; the drawing between.
    template <class Draw>
    void frame(Draw&& draw)
    {
        dev.BeginFrame();
        dev.Begin2D();
        draw();
        dev.End2D();
        dev.EndFrame();
        dev.Present();
    }
    // Runs the benchmark's frames and reports frames per second by the wall
    // clock, and the processor time of the whole process (every rasteriser
    // thread) per frame, which a busy machine disturbs less. The driver may
    // queue many frames: the timed loop starts on an idle device and its
    // last frame waits for all of them, so that the figures count drawn
    // frames, not queued ones.
    template <class Draw>
    void timeFrames(benchmark::State& state, Draw&& draw)
    {
        dev.gl().finish();
        const double cpuStart = processSeconds();
        const auto start = std::chrono::steady_clock::now();
        benchmark::IterationCount done = 0;
        for (auto _ : state) {
            frame(draw);
            if (++done == state.max_iterations)
                dev.gl().finish();
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.counters["frames/s"] = double(done) / elapsed.count();
        state.counters["cpu ms/frame"] = done ? (processSeconds() - cpuStart) * 1000.0 / double(done) : 0.0;
    }

    std::unique_ptr<Platform::Window> window;
    Render::RenderDeviceImpl dev;

private:
    static double processSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }

    bool ok = false;
};

} // namespace bench
