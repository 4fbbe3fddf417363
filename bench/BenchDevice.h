#pragma once
// The hidden window and render device every drawing benchmark draws on,
// headless, and the frames they time: presented as the application shows
// them (the sprite and particle scenes), or drawn to the end of the device's
// work (the game's scenes, each then measured against the floor: the same
// frame's pictures drawn by bare OpenGL). White pictures to draw.
#include "Core/ResourceManagerImpl.h"
#include "FloorReplay.h"
#include "Platform/GLContext.h"
#include "Platform/Window.h"
#include "Render/Render.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace bench {

// Processor time of the whole process (every rasteriser thread).
inline double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The device on its hidden 1024 x 768 window; ready() is false, and the
// benchmark skipped, when either cannot be made.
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

    // One frame as the application draws it, presented.
    template <class Draw>
    void presentedFrame(Draw&& draw)
    {
        dev.BeginFrame();
        dev.Begin2D();
        draw();
        dev.End2D();
        dev.EndFrame();
        dev.Present();
    }
    // One frame drawn to the end of the device's work.
    template <class Draw>
    void frame(Draw&& draw)
    {
        dev.BeginFrame();
        dev.Begin2D();
        draw();
        dev.End2D();
        dev.EndFrame();
        dev.gl().finish();
    }

    // Runs the benchmark's presented frames and reports frames per second by
    // the wall clock, and the processor time of the whole process per frame,
    // which a busy machine disturbs less. The driver may queue many frames:
    // the timed loop starts on an idle device and its last frame waits for
    // all of them, so that the figures count drawn frames, not queued ones.
    template <class Draw>
    void timeFrames(benchmark::State& state, Draw&& draw)
    {
        dev.gl().finish();
        const double cpuStart = processSeconds();
        const auto start = std::chrono::steady_clock::now();
        benchmark::IterationCount done = 0;
        for (auto _ : state) {
            presentedFrame(draw);
            if (++done == state.max_iterations)
                dev.gl().finish();
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.counters["frames/s"] = double(done) / elapsed.count();
        state.counters["cpu ms/frame"] = done ? (processSeconds() - cpuStart) * 1000.0 / double(done) : 0.0;
    }

    // Runs the scene's frames (each drawn to the end of the device's work)
    // and has the floor draw the same pictures, cleared and finished alike;
    // reports both times of a frame and their ratio, the scene's cost over
    // the bare drawing of its pixels. A scene changes over the run (leaves
    // fly in and land), so the floor's frames are sampled across it: every
    // kSampleEvery-th frame is recorded, untimed, and the floor replays each
    // sample as often as the timed frames it stands for.
    // between(), when given, runs before each frame outside the frame's time.
    template <class Draw>
    void timeAgainstFloor(benchmark::State& state, Draw&& draw)
    {
        timeAgainstFloor(state, draw, [] {});
    }
    template <class Draw, class Between>
    void timeAgainstFloor(benchmark::State& state, Draw&& draw, Between&& between)
    {
        constexpr int kSampleEvery = 8;
        std::deque<FloorReplay> samples; // in place: a recorder is filled where it stands
        auto recordFrame = [&] {
            samples.emplace_back();
            dev.gl().setDrawRecorder(&samples.back());
            frame(draw);
            dev.gl().setDrawRecorder(nullptr);
        };
        std::chrono::duration<double, std::milli> spent{0};
        benchmark::IterationCount done = 0, seen = 0;
        for (auto _ : state) {
            between();
            if (++seen % kSampleEvery == 0) {
                state.PauseTiming();
                recordFrame();
                state.ResumeTiming();
                continue;
            }
            const auto start = std::chrono::steady_clock::now();
            frame(draw);
            spent += std::chrono::steady_clock::now() - start;
            ++done;
        }
        if (samples.empty()) // a run too short to sample: its next frame
            recordFrame();
        const double engineMs = spent.count() / double(done ? done : 1);
        const int replays = std::max(1, int(done) / int(samples.size()));
        const double floorMs = timeFloor(samples, replays);
        double triangles = 0, runs = 0, skipped = 0;
        for (const FloorReplay& sample : samples) {
            triangles += double(sample.frame().vertices.size() / 3);
            runs += double(sample.frame().runs.size());
            skipped += sample.skipped();
        }
        const double count = double(samples.size());
        state.counters["ms/frame"] = engineMs;
        state.counters["floor ms/frame"] = floorMs;
        state.counters["engine/floor"] = floorMs > 0 ? engineMs / floorMs : 0.0;
        state.counters["floor triangles"] = triangles / count;
        state.counters["floor runs"] = runs / count;
        state.counters["floor samples"] = count;
        if (skipped > 0)
            state.counters["lines not replayed"] = skipped / count;
    }

    std::unique_ptr<Platform::Window> window;
    Render::RenderDeviceImpl dev;

private:
    // Milliseconds of one floor frame, each sample drawn the given number of
    // times; 0 when the floor cannot be made.
    double timeFloor(const std::deque<FloorReplay>& samples, int replays)
    {
        floorbench::FloorRenderer floor;
        std::string error;
        if (!floor.init(Platform::GetGLProcAddress, error))
            return 0.0;
        const auto start = std::chrono::steady_clock::now();
        for (const FloorReplay& sample : samples)
            for (int i = 0; i < replays; ++i) {
                dev.gl().clear(true, 0xFF000000u, true, 1.0f, true, 0); // as the engine's frame begins
                floor.draw(sample.frame(), sample.width(), sample.height());
                dev.gl().finish();
            }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                          double(samples.size() * size_t(replays));
        floor.release();
        return ms;
    }

    bool ok = false;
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

} // namespace bench
