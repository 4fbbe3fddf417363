// 100 version-3 systems of 300 particles each, updated and drawn every
// frame, headless; reported as particles per second.
#include "BenchDevice.h"
#include "SceneGraph/ParticleSystemVer3.h"
#include "math/Random.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void ParticleSystemsUpdatedAndDrawn(benchmark::State& state)
{
    BenchDevice bench;
    if (!bench.open(state))
        return;
    math::SeedRandom(1);
    const int kSystems = 100;
    std::vector<std::unique_ptr<SceneGraph::ParticleSystemVer3>> systems;
    for (int i = 0; i < kSystems; ++i) {
        auto s = std::make_unique<SceneGraph::ParticleSystemVer3>();
        s->numOfParticles = SceneGraph::MaxParticles;
        s->lifeInitial = 2.0f;
        s->lifeVariation = 0.5f;
        s->startTime = 2.0f;
        s->isVelocity = true;
        s->emitterRange = 2 * SceneGraph::ParticlePi;
        s->params[SceneGraph::ParamV] = SceneGraph::ParticleParam("v", 50, 30);
        s->params[SceneGraph::ParamSize] = SceneGraph::ParticleParam("size", 4, 2);
        s->setPosition(float(50 + (i % 10) * 100), float(50 + (i / 10) * 70));
        s->reset();
        systems.push_back(std::move(s));
    }
    for (auto _ : state) {
        bench.frame([&] {
            for (auto& s : systems) {
                s->Update(1.0f / 60.0f);
                s->Draw();
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * kSystems * SceneGraph::MaxParticles);
}

} // namespace

BENCHMARK(ParticleSystemsUpdatedAndDrawn)->Unit(benchmark::kMillisecond);
