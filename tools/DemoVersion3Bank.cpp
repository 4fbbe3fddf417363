/*
 * Builds the demo's particle bank in code: one effect holding one particle system, whose look is
 * set by fixed numbers and by keys over time. Make creates the effect, has fireflies() fill in the
 * system, and returns the bank to a caller who then owns it.
 */
#include "DemoVersion3Bank.h"

#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleSystemVer3.h"

using namespace SceneGraph;

namespace DemoVersion3Bank {

namespace {

ParticleParamKey key(float time, float lower, float upper)
{
    ParticleParamKey k;
    k.time = time;
    k.valueLower = lower;
    k.valueUpper = upper;
    return k;
}

// Lights that blink while they rise: on fast, dim in mid-life, on again and
// out. Endless, so the menu keeps its swarm.
ParticleSystemVer3* fireflies()
{
    // The cast is unchecked, so the version passed here must stay the one that yields a
    // ParticleSystemVer3.
    auto* system = static_cast<ParticleSystemVer3*>(createParticleSystem(3));
    system->name = "lights";
    system->loadTexture("spark.png");
    system->setParticleCount(40);
    system->lifeInitial = 3.0f;
    system->lifeVariation = 1.0f;
    system->startTime = 3.0f;
    system->additive = true;
    system->emitterType = EmitterType::Ellipse;
    system->shapeSize1 = 150.0f; // across the field
    system->shapeSize2 = 24.0f;
    system->shapeSize3 = 40.0f;
    system->params[ParamX].setRange(0.0f, 40.0f);
    system->params[ParamY].keys = {key(0.0f, 0.0f, 0.0f), key(1.0f, 30.0f, 90.0f)};
    system->params[ParamSize].setRange(3.0f, 1.5f); // half sizes in pixels, less the built-in 1
    system->params[ParamRed].setRange(215.0f, 25.0f);
    system->params[ParamGreen].setRange(255.0f, 0.0f);
    system->params[ParamBlue].setRange(90.0f, 40.0f);
    // The keys run in time order. Equal bounds, as at 0.2, leave no spread, while 40 to 110 at 0.5
    // lets lights dim by different amounts.
    system->params[ParamAlpha].keys = {key(0.0f, 0.0f, 0.0f), key(0.2f, 255.0f, 255.0f), key(0.5f, 40.0f, 110.0f),
                                       key(0.75f, 220.0f, 255.0f), key(1.0f, 0.0f, 0.0f)};
    return system;
}

} // namespace

std::vector<std::unique_ptr<ParticleEffect>> Make()
{
    std::vector<std::unique_ptr<ParticleEffect>> bank;
    // An empty group name falls back to "Common".
    auto effect = std::make_unique<ParticleEffect>(currentParticleGroup.empty() ? "Common" : currentParticleGroup);
    effect->name = "Fireflies";
    effect->addSystem(fireflies());
    bank.push_back(std::move(effect));
    return bank;
}

} // namespace DemoVersion3Bank
