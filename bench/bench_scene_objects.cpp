// 500 scene objects, half still pictures and half standard objects, each
// with a running particle effect, updated and drawn every frame with the
// effect observer's frame, headless; reported as the time of one frame.
#include "Core/EffectsContainer.h"
#include "Core/ResourceManagerImpl.h"
#include "BenchDevice.h"
#include "Render/Texture.h"
#include "Scene/GardenStandartObject.h"
#include "Scene/GardenStaticTexture.h"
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

// Loads a one-effect library, "Smoke" with 20 particles, by way of a temporary file, since the
// library is given a path to load.
void LoadBenchEffect()
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orchavel-bench-effects.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << "<Effects version='2'><Effect name='Smoke'>"
                           "<ParticleSystem name='s' numOfParticles='20' lifeInitial='1' lifeVariation='0.3'"
                           " startTime='1'/></Effect></Effects>";
    EffectLibrary::Instance().loadXml(file.string(), "Bench");
    std::filesystem::remove(file);
}

void SceneObjectsUpdatedAndDrawn(benchmark::State& state)
{
    bench::BenchDevice bench(state);
    if (!bench.ready())
        return;
    // The same seed each run gives the same sequence of random numbers, so timings can be
    // compared.
    math::SeedRandom(1);
    // The registry keeps the picture for the rest of the run.
    auto* picture = new bench::WhitePicture;
    bench.dev.Upload(*picture);
    Core::ResourceManagerImpl::Instance().textureMap().Add("benchPicture", picture, "", "Bench");
    LoadBenchEffect();

    const int kObjects = 500;
    std::vector<std::unique_ptr<GardenStaticTexture>> objects;
    for (int i = 0; i < kObjects; ++i) {
        // A grid of 25 columns and 20 rows: i = 27 lands in column 2, row 1, at x 80, y 36, and
        // the last object, i = 499, at x 960, y 684.
        const int x = (i % 25) * 40, y = (i / 25) * 36;
        std::string text = "<Object type='x' texID='benchPicture' x='" + std::to_string(x) + "' y='" +
                           std::to_string(y) + "' yBound='0'><EffOnClick name='Smoke' x='" + std::to_string(x) +
                           "' y='" + std::to_string(y) + "'/></Object>";
        rapidxml::xml_document<> doc;
        // Parsing happens in place, with nodes pointing into text, so text and doc must both live
        // until the object has been built from the element.
        doc.parse<0>(text.data());
        const rapidxml::xml_node<>* element = doc.first_node();
        // Even objects have the effect added, placed and reset by hand; odd ones are sent a mouse
        // press 10 units inside their position, with the effect named in their EffOnClick element.
        if (i % 2 == 0) {
            auto object = std::make_unique<GardenStaticTexture>(element, "Still" + std::to_string(i));
            if (ParticleEffect* effect = object->effects.AddEffect("Smoke")) {
                effect->setPosition(FPoint(float(x), float(y)));
                effect->Reset();
            }
            objects.push_back(std::move(object));
        } else {
            auto object = std::make_unique<GardenStandartObject>(element, "Standard" + std::to_string(i));
            object->MouseDown(IPoint(x + 10, y + 10));
            objects.push_back(std::move(object));
        }
    }
    // One timed frame: the effect observer steps first, then each object is updated and drawn in
    // turn, all by a sixtieth of a second.
    bench.timeAgainstFloor(state, [&] {
        Core::effectObserver->Update(1.0f / 60.0f);
        for (auto& object : objects) {
            object->Update(1.0f / 60.0f);
            object->Draw();
        }
    });
    state.counters["objects"] = kObjects;
    // Objects are destroyed while the effect library is still filled; it is emptied last, after an
    // observer update of zero length.
    objects.clear();
    Core::effectObserver->Update(0.0f);
    EffectLibrary::Instance().clear();
}

} // namespace

BENCHMARK(SceneObjectsUpdatedAndDrawn)->Unit(benchmark::kMillisecond);
