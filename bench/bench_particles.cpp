// The particle frame: 100 version-3 systems of 300 particles each, updated
// and drawn every frame, each frame presented; reported as frames per second
// and particles per second. Each particle is an 8 x 8 white picture drawn at
// 8 x 8 pixels, as the peer scene draws its particles.
#include "BenchDevice.h"
#include "BenchScene.h"
#include "SceneGraph/ParticleSystemVer3.h"
#include "math/Random.h"

namespace {

void ParticleFrame(benchmark::State& state)
{
    bench::BenchDevice scene(state);
    if (!scene.ready())
        return;
    math::SeedRandom(1);
    // A texture of the resource kind the systems draw in the game; it lives
    // as long as the systems that point at it.
    bench::WhitePicture dot(8, 8);
    scene.dev.Upload(dot);
    std::vector<std::unique_ptr<SceneGraph::ParticleSystemVer3>> systems;
    for (int i = 0; i < bench::kSystems; ++i) {
        auto s = std::make_unique<SceneGraph::ParticleSystemVer3>();
        s->numOfParticles = SceneGraph::MaxParticles;
        s->lifeInitial = 2.0f;
        s->lifeVariation = 0.5f;
        s->startTime = 2.0f;
        s->isVelocity = true;
        s->emitterRange = 2 * SceneGraph::ParticlePi;
        s->params[SceneGraph::ParamV] = SceneGraph::ParticleParam("v", 50, 30);
        // A half size of 4 with no spread: every quad is 8 x 8, one texel a pixel.
        s->params[SceneGraph::ParamSize] = SceneGraph::ParticleParam("size", 4, 0);
        s->texture = &dot;
        s->setPosition(bench::systemX(i), bench::systemY(i));
        s->reset();
        systems.push_back(std::move(s));
    }
    scene.timeFrames(state, [&] {
        for (auto& s : systems) {
            s->Update(1.0f / 60.0f);
            s->Draw();
        }
    });
    state.SetItemsProcessed(state.iterations() * bench::kSystems * SceneGraph::MaxParticles);
}

} // namespace

BENCHMARK(ParticleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
