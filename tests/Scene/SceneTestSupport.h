#pragma once
// Fixtures for the scene object tests: the object kinds made by type word
// for the children of a description, pictures filed under an id, what an
// object saves as text, a fresh effect observer with a small effect
// library, and a game state with one player.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "App/GameInfo.h"
#include "Core/EffectsContainer.h"
#include "Core/GlobalLogCapture.h"
#include "Core/ResourceManagerImpl.h"
#include "Scene/GardenObject.h"
#include "Scene/GardenObjectWithEffect.h"
#include "Scene/GardenStandartObject.h"
#include "Scene/GardenStaticTexture.h"
#include "Scene/SimpleAppearObject.h"
#include "SceneGraph/EffectLibrary.h"
#include "WidgetKinds/KindsTestSupport.h"

// The kinds of this area by the type words the scenes' factories use, and
// "Plain" for the bare base.
inline GardenObject* MakeSceneObject(const std::string& type, const Core::XmlNode* element, const std::string& name)
{
    if (type == "Plain")
        return new GardenObject(element, name);
    if (type == "staticTexture")
        return new GardenStaticTexture(element, name);
    if (type == "GardenObjectWithEffect")
        return new GardenObjectWithEffect(element, name);
    if (type == "StandartObject")
        return new GardenStandartObject(element, name);
    if (type == "SimpleAppearObject")
        return new SimpleAppearObject(element, name);
    return nullptr;
}

// Children are made by MakeSceneObject (or the given creator) for one test.
class CreatorScope
{
public:
    explicit CreatorScope(GardenObject::Creator creator = MakeSceneObject) : saved(GardenObject::GetCreator())
    {
        GardenObject::SetCreator(std::move(creator));
    }
    ~CreatorScope() { GardenObject::SetCreator(saved); }

private:
    GardenObject::Creator saved;
};

// A w x h picture filed under the id, opaque where the function says; the
// registry keeps it, and a second call with the id gives the first picture.
inline ShapeTexture* FileMask(const std::string& id, int w, int h,
                               std::function<bool(int, int)> opaque = [](int, int) { return true; })
{
    return FileShape(id, w, h, std::move(opaque), "SceneTest");
}

// An element as one line of XML.
inline std::string Printed(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.CStr();
}

// The object saved into an "Object" element, as one line of XML.
inline std::string Saved(const GardenObject& object)
{
    TiXmlElement element("Object");
    object.SaveSettings(&element);
    return Printed(element);
}

// What an object of the kind made from saved XML saves in its turn.
template <class Kind>
std::string SavedAgain(const std::string& saved, const std::string& name)
{
    XmlText xml(saved);
    Kind again(xml.root(), name);
    return Saved(again);
}

// A fresh observer for one test, and the effects "Puff" (ends by itself),
// "Glow" (endless) and the basket's "yaica" (endless) in the library.
class EffectScope
{
public:
    EffectScope() : saved(Core::effectObserver), observer(new Core::EffectObserver())
    {
        Core::effectObserver = observer;
        EffectLibrary::Instance().clear();
        WriteAll(folder.file("effects.xml"),
                 "<Effects version='2'>"
                 "<Effect name='Puff'><ParticleSystem name='p' numOfParticles='2' lifeInitial='1' startTime='1'"
                 " needStartDeadCounter='true' deadCountTime='1'/></Effect>"
                 "<Effect name='Glow'><ParticleSystem name='g' numOfParticles='2' lifeInitial='1'"
                 " startTime='1'/></Effect>"
                 "<Effect name='yaica'><ParticleSystem name='y' numOfParticles='2' lifeInitial='1'"
                 " startTime='1'/></Effect>"
                 "</Effects>");
        EXPECT_TRUE(EffectLibrary::Instance().loadXml(folder.file("effects.xml"), "SceneTest"));
    }
    ~EffectScope()
    {
        delete observer;
        Core::effectObserver = saved;
        EffectLibrary::Instance().clear();
    }
    EffectScope(const EffectScope&) = delete;
    EffectScope& operator=(const EffectScope&) = delete;

    // One frame of the observer.
    void update(float dt) { observer->Update(dt); }

    Core::EffectObserver* saved;
    Core::EffectObserver* observer;

private:
    TempFolder folder;
};

// The position of the one effect a container holds.
inline FPoint OnlyEffectAt(const EffectsContainer& container)
{
    EXPECT_EQ(container.proxies().size(), 1u);
    if (container.proxies().empty() || !container.proxies().front()->effect)
        return FPoint(-9999, -9999);
    return container.proxies().front()->effect->getPosition();
}

// A game state of the test's own with one player, the premium edition when
// asked; the program's state comes back afterwards.
class GameScope
{
public:
    explicit GameScope(bool premium = false) : saved(gameInfo)
    {
        info.AddNewPlayer("Ann");
        info.setActivePlayer("Ann");
        info.SetPremium(premium);
        gameInfo = &info;
    }
    ~GameScope() { gameInfo = saved; }
    GameScope(const GameScope&) = delete;
    GameScope& operator=(const GameScope&) = delete;

    GameInfo info;

private:
    GameInfo* saved;
};
