// The demo garden's whole frame: its objects, the big tree, 50 rain drops,
// the puddles and the birds, read from the demo data, updated and drawn in
// depth order with the effect observer's frame, headless; reported as one
// frame's time.
#include "BenchDevice.h"
#include "Core/EffectsContainer.h"
#include "Core/ResourceManagerImpl.h"
#include "Garden/Garden.h"
#include "SceneGraph/EffectLibrary.h"
#include "math/Random.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

void DemoGardenFrame(benchmark::State& state)
{
    bench::BenchDevice bench(state);
    if (!bench.ready())
        return;
    math::SeedRandom(1);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::string(ORCHAVEL_SOURCE_DIR) + "/data");
    auto& resources = Core::ResourceManagerImpl::Instance();
    for (const char* file : {"Resources.xml", "GardenResources.xml", "BirdResources.xml"})
        resources.LoadDescription(file);
    for (const char* group : {"Common", "Garden"})
        resources.UploadGroup(group);
    for (const char* file : {"effects/Fittings.xml", "effects/Birds.xml", "effects/Garden.xml"})
        EffectLibrary::Instance().loadXml(file, "Bench");
    {
        Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
        garden.FirstTimeLoad();
        garden.rainRunning = true;
        garden.rainStrength = 1.0f;
        garden.rainLevel = 1.0f;
        bench.timeAgainstFloor(state, [&] {
            Core::effectObserver->Update(1.0f / 60.0f);
            garden.Update(1.0f / 60.0f);
            garden.Draw();
        });
        state.counters["objects"] = static_cast<double>(garden.objects.size());
        state.counters["birds"] = garden.birds.Count();
        state.counters["puddles"] = static_cast<double>(garden.puddles.size());
    }
    std::filesystem::current_path(previous);
    Core::effectObserver->Update(0.0f);
    EffectLibrary::Instance().clear();
}

} // namespace

BENCHMARK(DemoGardenFrame)->Unit(benchmark::kMillisecond);
