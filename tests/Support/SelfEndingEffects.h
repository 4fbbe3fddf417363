#pragma once
// A fresh effect observer for one test, with effects of the given names in
// the library, each ending by itself: one that nobody draws is deleted at
// the observer's second update, as in the game once its owner stops drawing
// it. Code that kept such an effect and reads it afterwards reads freed
// memory, which the address checker reports.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/EffectsContainer.h"
#include "Core/TempFolder.h"
#include "SceneGraph/EffectLibrary.h"

class SelfEndingEffects
{
public:
    explicit SelfEndingEffects(const std::vector<std::string>& names)
        : saved(Core::effectObserver), observer(new Core::EffectObserver())
    {
        Core::effectObserver = observer;
        // The first effect of a name wins: these replace what the test
        // program loaded before.
        EffectLibrary::Instance().clear();
        std::string text = "<Effects version='2'>";
        for (const std::string& name : names)
            text += "<Effect name='" + name +
                    "'><ParticleSystem name='s' numOfParticles='2' lifeInitial='0.5' startTime='0.5'"
                    " needStartDeadCounter='true' deadCountTime='0.5'/></Effect>";
        WriteAll(folder.file("self-ending.xml"), text + "</Effects>");
        EXPECT_TRUE(EffectLibrary::Instance().loadXml(folder.file("self-ending.xml"), "SelfEndingEffects"));
    }
    ~SelfEndingEffects()
    {
        delete observer;
        Core::effectObserver = saved;
        EffectLibrary::Instance().clear();
    }
    SelfEndingEffects(const SelfEndingEffects&) = delete;
    SelfEndingEffects& operator=(const SelfEndingEffects&) = delete;

    // Frames in which nobody draws: afterwards every effect not drawn in
    // between has been deleted.
    void dropUndrawn()
    {
        for (int frame = 0; frame < 3; ++frame)
            observer->Update(0.01f);
    }
    bool empty() const { return observer->proxies().empty(); }

    Core::EffectObserver* const saved;
    Core::EffectObserver* const observer;

private:
    TempFolder folder;
};
