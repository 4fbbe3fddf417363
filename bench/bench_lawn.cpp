// A bought lawn of about 1000 leaves flying in, updated and drawn every
// frame, headless; reported as the time of one frame. The lawn is bought
// again, untimed, whenever its last leaf has landed.
#include "BenchDevice.h"
#include "Scene/GardenGazone.h"
#include "math/Random.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include <string>

namespace {

void LawnOfLeavesUpdatedAndDrawn(benchmark::State& state)
{
    bench::BenchDevice bench(state);
    if (!bench.ready())
        return;
    math::SeedRandom(1);
    // 280 x 280 x 0.013 tries, all on opaque pixels: 1019 leaves.
    bench::FilePicture(bench, "benchLawn", 280, 280);
    bench::FilePicture(bench, "Listik", 12, 8);
    std::string text = "<Object type='Gazone' texID='benchLawn' x='300' y='200' yBound='0'/>";
    rapidxml::xml_document<> doc;
    doc.parse<0>(text.data());
    GardenGazone lawn(doc.first_node(), "Lawn");
    lawn.StartBuying(true, 0.0f);
    const int leaves = lawn.leafCount;

    bench.timeAgainstFloor(
        state,
        [&] {
            lawn.Update(1.0f / 60.0f);
            lawn.Draw();
        },
        [&] {
            if (!lawn.buying) {
                state.PauseTiming();
                lawn.StartBuying(true, 0.0f);
                state.ResumeTiming();
            }
        });
    state.counters["leaves"] = leaves;
}

} // namespace

BENCHMARK(LawnOfLeavesUpdatedAndDrawn)->Unit(benchmark::kMillisecond);
