// The floor of the sprite scene: the 10,000 sprites of bench/SpriteScene.h,
// shifted by the frame number modulo 10 as the engine's and the peer's are,
// drawn by bare SDL2 and OpenGL 3.3 in one vertex buffer and one draw call,
// sampled without filtering (each texel lands on one pixel, as the engine
// finds and samples too), blended by their alpha, on a hidden 1024 x 768
// window with the context the engine asks for, two frames in flight at the
// most, each presented. Runs for the given seconds (default 3) after a second
// of warm-up and prints "frames/s=N" and "cpu ms/frame=N" (processor time of
// the whole process, every rasteriser thread, per frame).
//   bench_floor [SECONDS]
#include "FloorRenderer.h"
#include "SpriteScene.h"

#include <SDL.h>
#include <GL/glcorearb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One fence per frame in flight, as the engine's present keeps them.
class FramesInFlight {
public:
    bool load()
    {
        fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
        clientWaitSync = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
        deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
        finish = reinterpret_cast<PFNGLFINISHPROC>(SDL_GL_GetProcAddress("glFinish"));
        clear = reinterpret_cast<PFNGLCLEARPROC>(SDL_GL_GetProcAddress("glClear"));
        clearColor = reinterpret_cast<PFNGLCLEARCOLORPROC>(SDL_GL_GetProcAddress("glClearColor"));
        return fenceSync && clientWaitSync && deleteSync && finish && clear && clearColor;
    }
    void presented()
    {
        GLsync& slot = pending[next];
        if (slot) {
            clientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            deleteSync(slot);
        }
        slot = fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        next = (next + 1) % 2;
    }
    PFNGLFENCESYNCPROC fenceSync = nullptr;
    PFNGLCLIENTWAITSYNCPROC clientWaitSync = nullptr;
    PFNGLDELETESYNCPROC deleteSync = nullptr;
    PFNGLFINISHPROC finish = nullptr;
    PFNGLCLEARPROC clear = nullptr;
    PFNGLCLEARCOLORPROC clearColor = nullptr;

private:
    GLsync pending[2] = {};
    int next = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    FramesInFlight frames;
    floorbench::FloorRenderer floor;
    std::string error;
    if (!frames.load() || !floor.init(SDL_GL_GetProcAddress, error)) {
        std::fprintf(stderr, "bench_floor: %s\n", error.empty() ? "no OpenGL 3.3" : error.c_str());
        return 1;
    }
    const std::vector<uint32_t> disc = bench::discPixels();
    const unsigned picture = floor.makeTexture(bench::kSpriteSize, bench::kSpriteSize, disc.data());
    floorbench::FloorFrame scene;
    scene.vertices.resize(size_t(bench::kSprites) * 4);
    scene.runs.resize(1);
    scene.runs[0].texture = picture;
    scene.runs[0].count = bench::kSprites;

    int frame = 0;
    auto drawFrame = [&] {
        const float shift = float(frame++ % 10), size = float(bench::kSpriteSize);
        for (int s = 0; s < bench::kSprites; ++s) {
            const float x = float(bench::spriteX(s)) + shift, y = float(bench::spriteY(s)) + shift;
            floorbench::FloorVertex* c = &scene.vertices[size_t(4) * s];
            c[0] = {x, y, 0.0f, 0.0f, 0xFFFFFFFFu};
            c[1] = {x + size, y, 1.0f, 0.0f, 0xFFFFFFFFu};
            c[2] = {x, y + size, 0.0f, 1.0f, 0xFFFFFFFFu};
            c[3] = {x + size, y + size, 1.0f, 1.0f, 0xFFFFFFFFu};
        }
        frames.clearColor(0, 0, 0, 1);
        frames.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        floor.draw(scene, 1024, 768);
        SDL_GL_SwapWindow(window);
        frames.presented();
    };

    using clock = std::chrono::steady_clock;
    for (const auto warm = clock::now(); clock::now() - warm < std::chrono::seconds(1);)
        drawFrame();
    frames.finish();
    const double cpuStart = processSeconds();
    const auto start = clock::now();
    long drawn = 0;
    while (std::chrono::duration<double>(clock::now() - start).count() < seconds) {
        drawFrame();
        ++drawn;
    }
    frames.finish();
    const double elapsed = std::chrono::duration<double>(clock::now() - start).count();
    std::printf("frames/s=%.2f\ncpu ms/frame=%.3f\n", double(drawn) / elapsed,
                (processSeconds() - cpuStart) * 1000.0 / double(drawn));
    floor.deleteTexture(picture);
    floor.release();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
