// The sprite frame: 10,000 textured 32 x 32 sprites of one 32 x 32 picture a
// frame, in batches through the shared 300-quad buffer as the particle
// systems draw, at fixed places shifted by the frame number modulo 10, each
// frame presented; reported as frames per second.
#include "BenchScene.h"

#include <algorithm>

namespace {

void SpriteFrame(benchmark::State& state)
{
    bench::BenchDevice scene(state);
    if (!scene.ready())
        return;
    Render::RenderDeviceImpl& dev = scene.dev;
    bench::DiscPicture picture;
    dev.Upload(picture);
    Render::VertexBufferIndexed& batch = Render::sharedIndexedBuffer;
    const int perBatch = int(batch.GetVertices().size() / 4);
    const float half = bench::kSpriteSize / 2.0f;
    int frame = 0;
    scene.timeFrames(state, [&] {
        const int shift = frame++ % 10;
        dev.Bind(&picture, 0, 0);
        for (int first = 0; first < bench::kSprites; first += perBatch) {
            const int n = std::min(perBatch, bench::kSprites - first);
            for (int i = 0; i < n; ++i) {
                const int s = first + i;
                batch.SetSprite(i, float(bench::spriteX(s) + shift) + half, float(bench::spriteY(s) + shift) + half,
                                float(bench::kSpriteSize), float(bench::kSpriteSize), 1, 1, 0, Color(), 0, 1, 0, 1);
            }
            batch.SetDrawCounts(4 * n, 6 * n);
            batch.Upload(0);
            batch.DrawVertices(0);
        }
    });
    dev.ReleaseTexture(picture);
}

} // namespace

BENCHMARK(SpriteFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
