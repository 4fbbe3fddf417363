// Twenty birds kept flying and landing between the places of four sets and
// thirty swaying branches, updated and drawn every frame, headless; reported
// as the time of one frame. A bird that has landed leaves again at once.
#include "BenchDevice.h"
#include "Scene/BirdFlock.h"
#include "Scene/GardenLeaves.h"
#include "math/Random.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the places, birds and branches from XML text made in memory, then hands two callbacks to
// timeAgainstFloor(): one draws the frame, the other runs before it, outside its time.
void BirdsAndBranchesUpdatedAndDrawn(benchmark::State& state)
{
    bench::BenchDevice bench(state);
    if (!bench.ready())
        return;
    // A fixed seed makes the random choices repeat from run to run.
    math::SeedRandom(1);
    for (const char* id : {"BirdRight1", "BirdRightRight1", "BirdBody1", "BirdStand1", "BirdHead1", "BirdHeadLeft1",
                           "BirdShadow", "BirdMessage"})
        bench::FilePicture(bench, id, 16, 16);
    bench::FilePicture(bench, "benchBranch", 120, 60);

    std::string text = "<Birds>";
    // Four sets at y 200, 300, 400 and 500, each with one place spanning x 100 to 400 and another
    // spanning 600 to 900.
    for (int i = 0; i < 4; ++i) {
        const std::string y = std::to_string(200 + 100 * i);
        text += "<Points name='Set" + std::to_string(i) + "' Number='" + std::to_string(i) + "'><Point0 x='100' y='" +
                y + "' z='0' x2='400' y2='" + y + "' z2='0'/><Point0 x='600' y='" + y + "' z='0' x2='900' y2='" + y +
                "' z2='0'/></Points>";
    }
    for (int i = 0; i < 20; ++i)
        text += "<Bird type='1' Number='1' timeScale='12' size='1' effName=''><posCenter x='8' y='0'/>"
                "<posWing x='0' y='0'/><posWing2 x='0' y='0'/><posHead x='4' y='12'/><posHeadLeft x='2' y='12'/>"
                "<posHeadRight x='6' y='12'/><posStandShadow x='0' y='2'/></Bird>";
    text += "</Birds>";
    rapidxml::xml_document<> doc;
    // RapidXML parses in place: it writes into the text and its nodes point there, so the string
    // must stay alive and unchanged as long as the document is used.
    doc.parse<0>(text.data());

    std::vector<PointSet> sets;
    for (const rapidxml::xml_node<>* points = doc.first_node()->first_node("Points"); points;
         points = points->next_sibling("Points")) {
        sets.emplace_back();
        sets.back().Load(points);
        sets.back().SetFree(true);
    }
    std::vector<std::unique_ptr<GardenLeaves>> owned;
    std::vector<GardenLeaves*> branches;
    // A grid of six columns and five rows: branch 17 falls in column 5, row 2, at x 800, y 280.
    for (int i = 0; i < 30; ++i) {
        std::string leaves = "<Object type='Leaves' texID='benchBranch' x='" + std::to_string((i % 6) * 160) +
                             "' y='" + std::to_string((i / 6) * 140) +
                             "' yBound='0'><AddParameters amplitude='3' time_scale='1' scatter_x='2' scatter_y='1'"
                             " base_point_x='60' base_point_y='0'/></Object>";
        // This document and its text last for one pass of the loop, so the node given to the
        // constructor is gone afterwards.
        rapidxml::xml_document<> leavesDoc;
        leavesDoc.parse<0>(leaves.data());
        owned.push_back(std::make_unique<GardenLeaves>(leavesDoc.first_node(), "Branch" + std::to_string(i)));
        branches.push_back(owned.back().get());
    }
    // Declared after the sets and branches whose addresses it is given, so it is destroyed before
    // them.
    BirdFlock flock;
    flock.Load(doc.first_node(), &sets, &branches);
    flock.SetStateWhere(true, 1);

    bench.timeAgainstFloor(
        state,
        [&] {
            for (GardenLeaves* leaves : branches) {
                // The step is a fixed sixtieth of a second, whatever the frame really took, so a
                // slow machine simulates the same motion per frame as a fast one.
                leaves->Update(1.0f / 60.0f);
                leaves->Draw();
            }
            flock.Update(1.0f / 60.0f);
            flock.Draw();
        },
        [&] {
            // Cuts short the wait of each perched bird; timers already at zero or below are left
            // as they are.
            for (Bird& bird : flock.birds)
                if (bird.state == Bird::kPerched && bird.sitTimer > 0.0f)
                    bird.sitTimer = 0.0f;
        });
    state.counters["birds"] = static_cast<double>(flock.Count());
    state.counters["branches"] = static_cast<double>(branches.size());
}

} // namespace

BENCHMARK(BirdsAndBranchesUpdatedAndDrawn)->Unit(benchmark::kMillisecond);
