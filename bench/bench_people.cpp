// The persons' route search, which copies and floods the web at every walk
// start in the frame: one search on the demo garden's web and on a 90 x 90
// maze with rows passed over, reported in microseconds per search with the
// memory allocations each search makes; and a frame of six walkers in the
// demo garden that start a new walk whenever one ends.
#include "AllocationCounter.h"
#include "App/GameInfo.h"
#include "Core/XmlUtils.h"
#include "People/PeopleParent.h"
#include "math/Random.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A walker of the garden that walks on to a random free node whenever its
// walk ends, and has stay animations by name only.
class Walker : public PeopleParent
{
public:
    explicit Walker(const Core::XmlNode* element) : PeopleParent(element, "Walker", kPeople, true)
    {
        _defaultAnim = "Stay";
        for (int n = 0; n < 5; ++n)
            _animations["Stay" + std::to_string(n)];
    }

    void ChooseNextBehaviour() override
    {
        const IPoint target = RandomTarget();
        WalkTo(target.x, target.y, -1, 1.0f);
    }

    // The shown point of a random walkable node.
    IPoint RandomTarget() const
    {
        const PathWeb& web = Web().nodes;
        for (;;) {
            const int i = RandomBetween(0, static_cast<int>(web.size()));
            const int j = RandomBetween(0, static_cast<int>(web[i].size()));
            if (web[i][j].walkable && !web[i][j].notUsed)
                return NodeScreenPoint(IPoint(i, j));
        }
    }
};

// The game state and the demo's maps, loaded from the data folder by the
// first walker.
struct DemoGarden
{
    DemoGarden() : previousInfo(gameInfo)
    {
        gameInfo = &info;
        PersParent::Shared() = PersParent::SharedMaps();
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(std::string(ORCHAVEL_SOURCE_DIR) + "/data");
        text = "<Object type='Walker' x='512' y='384' yBound='0'/>";
        document.parse<0>(text.data());
        walkers.push_back(std::make_unique<Walker>(document.first_node()));
        std::filesystem::current_path(previous);
    }
    ~DemoGarden()
    {
        walkers.clear();
        PersParent::Shared() = PersParent::SharedMaps();
        gameInfo = previousInfo;
    }

    GameInfo* previousInfo;
    GameInfo info;
    std::string text;
    rapidxml::xml_document<> document;
    std::vector<std::unique_ptr<Walker>> walkers;
};

// Searches between the given pairs of points in turn.
void RunSearches(benchmark::State& state, Walker& walker, const std::vector<std::pair<IPoint, IPoint>>& pairs)
{
    std::size_t k = 0;
    // One search first, so that the copy of the web and the lists have
    // their size.
    walker.FindPath(pairs[0].first, pairs[0].second);
    const std::size_t before = AllocationCount();
    std::size_t points = 0;
    for (auto _ : state) {
        const auto& pair = pairs[k++ % pairs.size()];
        walker.FindPath(pair.first, pair.second);
        points += walker.GetRoute().size();
    }
    state.counters["allocs/search"] =
        benchmark::Counter(double(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["route points"] = benchmark::Counter(double(points), benchmark::Counter::kAvgIterations);
}

void FindPathOnTheDemoGarden(benchmark::State& state)
{
    DemoGarden garden;
    if (garden.walkers.front()->Web().nodes.empty()) {
        state.SkipWithError("no demo garden web: build the demo data first");
        return;
    }
    math::SeedRandom(7);
    Walker& walker = *garden.walkers.front();
    std::vector<std::pair<IPoint, IPoint>> pairs;
    for (int n = 0; n < 64; ++n)
        pairs.emplace_back(walker.RandomTarget(), walker.RandomTarget());
    RunSearches(state, walker, pairs);
}

// 90 x 90 nodes 8 pixels apart: every tenth row a wall open at one end, the
// ends alternating, so that a walk from one corner to the other winds
// through the whole web; the rows two below each wall are passed over.
void FindPathInAMaze(benchmark::State& state)
{
    DemoGarden garden;
    PersParent::SceneWeb& web = PersParent::Shared().garden;
    web.nodes.assign(90, std::vector<PathNode>(90));
    for (int i = 0; i < 90; ++i)
        for (int j = 0; j < 90; ++j) {
            PathNode& node = web.nodes[i][j];
            node.x = 512 + 4 * (i - j);
            node.y = 24 + 4 * (i + j);
            const bool wall = i % 10 == 5 && ((i / 10) % 2 == 0 ? j > 2 : j < 87);
            node.walkable = !wall;
            node.notUsed = i % 10 == 7;
        }
    Walker& walker = *garden.walkers.front();
    const IPoint corner = walker.NodeScreenPoint(IPoint(0, 0));
    const IPoint opposite = walker.NodeScreenPoint(IPoint(89, 89));
    RunSearches(state, walker, {{corner, opposite}, {opposite, corner}});
}

void SixWalkersInTheDemoGarden(benchmark::State& state)
{
    DemoGarden garden;
    if (garden.walkers.front()->Web().nodes.empty()) {
        state.SkipWithError("no demo garden web: build the demo data first");
        return;
    }
    math::SeedRandom(11);
    while (garden.walkers.size() < 6)
        garden.walkers.push_back(std::make_unique<Walker>(garden.document.first_node()));
    for (auto& walker : garden.walkers)
        walker->SetPosition(walker->RandomTarget());
    const float dt = 1.0f / 60.0f;
    for (auto _ : state)
        for (auto& walker : garden.walkers)
            walker->Update(dt);
    state.counters["walkers"] = double(garden.walkers.size());
}

} // namespace

BENCHMARK(FindPathOnTheDemoGarden)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindPathInAMaze)->Unit(benchmark::kMicrosecond);
BENCHMARK(SixWalkersInTheDemoGarden)->Unit(benchmark::kMicrosecond);
