#pragma once
// Fixtures for the fittings and weather tests: the effects they start (each
// ends by itself after a second unless named endless), the samples they
// play, counted by voice, and a game state of the test's own.
#include <algorithm>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "Support/ToneSamples.h"

#include "MM/AudioDeviceOpenAL.h"
#include "MM/Manager.h"
#include "SceneGraph/EffectLibrary.h"

// The effect observer of EffectScope, with these effects in its library too.
class FittingEffects : public EffectScope
{
public:
    explicit FittingEffects(const std::vector<std::string>& names, const std::vector<std::string>& endless = {})
    {
        std::string text = "<Effects version='2'>";
        for (const std::string& name : names)
            text += "<Effect name='" + name +
                    "'><ParticleSystem name='p' numOfParticles='2' lifeInitial='1' startTime='1'"
                    " needStartDeadCounter='true' deadCountTime='1'/></Effect>";
        for (const std::string& name : endless)
            text += "<Effect name='" + name +
                    "'><ParticleSystem name='g' numOfParticles='2' lifeInitial='1' startTime='1'/></Effect>";
        WriteAll(folder.file("fittings.xml"), text + "</Effects>");
        EXPECT_TRUE(EffectLibrary::Instance().loadXml(folder.file("fittings.xml"), "FittingsTest"));
    }

private:
    TempFolder folder;
};

// Samples registered as short tones; voices() counts those playing.
class FittingSounds
{
public:
    explicit FittingSounds(const std::vector<std::string>& names)
    {
        EXPECT_TRUE(MM::IsDeviceOk());
        for (const std::string& name : names)
            EXPECT_TRUE(RegisterTone(name, 3.0));
    }
    ~FittingSounds() { MM::Manager::Instance().Stop(); }
    FittingSounds(const FittingSounds&) = delete;
    FittingSounds& operator=(const FittingSounds&) = delete;

    // A sample that never played has no count yet.
    int voices(const std::string& name) { return std::max(0, MM::Manager::Instance().voiceCountOf(name)); }
};

// The names of the effects a container holds, in order.
inline std::vector<std::string> EffectNames(const EffectsContainer& container)
{
    std::vector<std::string> names;
    for (const auto& proxy : container.proxies())
        names.push_back(proxy->name);
    return names;
}
