// Full rain in the garden: 50 drops falling and splashing over 50 rain
// points and 8 puddles filling and ringing, updated and drawn every frame
// with the effect observer's frame, headless; reported as one frame's time.
#include "BenchDevice.h"
#include "Core/EffectsContainer.h"
#include "Core/ResourceManagerImpl.h"
#include "Garden/Garden.h"
#include "Render/Texture.h"
#include "Scene/GardenPuddle.h"
#include "Scene/GardenRainDrop.h"
#include "SceneGraph/EffectLibrary.h"
#include "math/Random.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds five effects that differ only in name, each with one system of six particles. The XML
// takes a detour through a temporary file because the library is given a path to load; the file is
// deleted once loaded.
void LoadRainEffects()
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orchavel-bench-rain.xml";
    std::ofstream out(file);
    out << "<Effects version='2'>";
    for (const char* name : {"DropPart", "DropWater", "PuddleRing", "PuddleBubble", "RainStar"})
        out << "<Effect name='" << name
            << "'><ParticleSystem name='s' numOfParticles='6' lifeInitial='0.3' startTime='0.1'"
               " needStartDeadCounter='true' deadCountTime='0.4'/></Effect>";
    out << "</Effects>";
    // The stream is still in scope here, so it is closed by hand: unflushed text would be missing
    // when the library opens the file.
    out.close();
    EffectLibrary::Instance().loadXml(file.string(), "Bench");
    std::filesystem::remove(file);
}

void FullRainUpdatedAndDrawn(benchmark::State& state)
{
    bench::BenchDevice bench(state);
    if (!bench.ready())
        return;
    // A fixed seed repeats the same sequence of random numbers from run to run, which keeps
    // timings comparable.
    math::SeedRandom(1);
    auto* drop = new bench::WhitePicture(256, 64);
    bench.dev.Upload(*drop);
    Core::ResourceManagerImpl::Instance().textureMap().Add("RainDrop", drop, "", "Bench");
    auto* puddlePicture = new bench::WhitePicture(96, 48);
    bench.dev.Upload(*puddlePicture);
    Core::ResourceManagerImpl::Instance().textureMap().Add("benchPuddle", puddlePicture, "", "Bench");
    LoadRainEffects();

    // The cast gives the null pointer a type, which settles which constructor is meant.
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    garden.rainRunning = true;
    garden.rainStrength = 1.0f;
    // Points run from x 0 to 980 in steps of 20, while y climbs by 7 and wraps after 30 points: i
    // = 29 gives y 303, i = 30 gives 100 again.
    for (int i = 0; i < 50; ++i)
        garden.rainPoints.push_back(IPoint(20 * i, 100 + 7 * (i % 30)));
    std::vector<std::unique_ptr<GardenObject>> objects;
    for (int i = 0; i < 50; ++i)
        objects.push_back(std::make_unique<GardenRainDrop>("GardenDrop" + std::to_string(i), garden.rainPoints));
    for (int i = 0; i < 8; ++i) {
        auto puddle = std::make_unique<GardenPuddle>("GardenPuddle");
        puddle->SetTexture("benchPuddle");
        puddle->x = float(120 * i);
        puddle->y = 80.0f;
        puddle->level = 1.0f;
        std::string ring = "<Puddle><Ring x='10' y='10'/><Ring x='40' y='20'/><Ring x='70' y='12'/></Puddle>";
        rapidxml::xml_document<> doc;
        // rapidxml parses in place and its nodes point into the string, so ring must be writable
        // and outlive doc's use in ReadRings.
        doc.parse<0>(ring.data());
        puddle->ReadRings(doc.first_node());
        objects.push_back(std::move(puddle));
    }
    bench.timeAgainstFloor(state, [&] {
        Core::effectObserver->Update(1.0f / 60.0f);
        for (auto& object : objects) {
            object->Update(1.0f / 60.0f);
            object->Draw();
        }
    });
    state.counters["drops"] = 50;
    state.counters["puddles"] = 8;
    // The objects go before the library is cleared; the observer's update in between passes no
    // time.
    objects.clear();
    Core::effectObserver->Update(0.0f);
    EffectLibrary::Instance().clear();
}

} // namespace

BENCHMARK(FullRainUpdatedAndDrawn)->Unit(benchmark::kMillisecond);
