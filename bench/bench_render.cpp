// Drawing 10,000 textured quads a frame through the shared 300-quad buffer,
// headless, reported as quads per second.
#include "BenchDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class Picture : public Render::DeviceTexture {
public:
    Picture() : pixels(64 * 64, 0xFFFFFFFF)
    {
        width = height = 64;
        id = "bench";
    }
    const void* uploadPixels() const override { return pixels.data(); }
    std::vector<uint32_t> pixels;
};

void QuadsThroughSharedBuffer(benchmark::State& state)
{
    BenchDevice bench;
    if (!bench.open(state))
        return;
    Picture picture;
    bench.dev.Upload(picture);
    const int kQuads = 10000, kBatch = 300;
    Render::VertexBufferIndexed& batch = Render::sharedIndexedBuffer;
    for (auto _ : state) {
        bench.frame([&] {
            bench.dev.Bind(&picture, 0, 0);
            for (int first = 0; first < kQuads; first += kBatch) {
                int n = std::min(kBatch, kQuads - first);
                for (int i = 0; i < n; ++i) {
                    int q = first + i;
                    batch.SetSprite(i, float(q % 1000), float(q / 1000 * 70), 16, 16, 1, 1, 0.01f * q, Color(), 0, 1, 0, 1);
                }
                batch.Upload(0);
                batch.DrawVertices(0);
            }
        });
    }
    bench.dev.ReleaseTexture(picture);
    state.counters["quads/s"] = benchmark::Counter(double(kQuads) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(QuadsThroughSharedBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
