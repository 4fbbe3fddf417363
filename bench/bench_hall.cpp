// The demo barn's frame: the hall builds its draw list from its purchases,
// sorts it by depth and draws it, headless; reported as the time of one
// frame.
#include "BenchDevice.h"
#include "Core/ResourceManagerImpl.h"
#include "Hall/Hall.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void DemoHallFrame(benchmark::State& state)
{
    bench::BenchDevice bench(state);
    if (!bench.ready())
        return;
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    resources.LoadDescription("HallResources.xml");
    resources.UploadGroup("Hall");
    {
        Hall hall("Hall", static_cast<const Core::XmlNode*>(nullptr));
        bench.timeAgainstFloor(state, [&] { hall.Draw(); });
        state.counters["drawn"] = static_cast<double>(hall.DrawList().size());
    }
    std::filesystem::current_path(saved);
}

} // namespace

BENCHMARK(DemoHallFrame)->Unit(benchmark::kMillisecond);
