#pragma once
// Fixtures for the hint jar, its butterflies and the board's interface: the
// headless device with white pictures by id, a fresh effect observer with
// the jar's effects in the library (or none), a game state with one player
// holding two hints, a widget "ISpyField" (layer "ISpyField") that records
// what it is sent and asked, and the program-wide jar values reset. The
// generator is seeded.
#include <string>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/ISpyWidget.h"
#include "ISpy/QuestBanka.h"
#include "ItemTestSupport.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

class HintTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        clear();
        savedObserver_ = Core::effectObserver;
        observer = new Core::EffectObserver();
        Core::effectObserver = observer;
        EffectLibrary::Instance().clear();
        WriteAll(effects_.file("effects.xml"),
                 "<Effects version='2'>"
                 "<Effect name='ShleifButterfly'><ParticleSystem name='s' numOfParticles='2' lifeInitial='1'"
                 " startTime='1'/></Effect>"
                 "<Effect name='CoverEff'><ParticleSystem name='c' numOfParticles='2' lifeInitial='1'"
                 " startTime='1'/></Effect>"
                 "<Effect name='ButterFlyStart'><ParticleSystem name='b' numOfParticles='2' lifeInitial='1'"
                 " startTime='1'/></Effect>"
                 "</Effects>");
        ASSERT_TRUE(EffectLibrary::Instance().loadXml(effects_.file("effects.xml"), "HintTest"));
        Layer* layer = new Layer("ISpyField");
        widget = new RecordingFieldWidget;
        layer->addWidget(widget);
        Core::guiManager.addLayer(layer);
        gameInfo->setLocalInt("HintsCount", 2);
        ISpyJarTookClick = false;
        customerWaiting = true;
        addButterflyRequest = openLidRequest = false;
        seatCounter = -1;
        arrivalSpot = IPoint(15, 0);
        math::SeedRandom(7);
    }

    void TearDown() override
    {
        Core::guiManager.clear();
        delete observer;
        Core::effectObserver = savedObserver_;
        EffectLibrary::Instance().clear();
        customerWaiting = true;
        DeviceTest::TearDown();
    }

    // An opaque white w x h picture filed under the id, kept for the run.
    static Render::Texture* White(const std::string& id, int w, int h)
    {
        static TempFolder* pictures = new TempFolder;
        auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
        if (textures.Contains(id))
            return textures.Get(id);
        const std::string path =
            WritePicture(*dev, pictures->file(id + ".png"), w, h, [](int, int) { return 0xFFFFFFFFu; });
        Render::Texture* picture = Render::Texture::TextureFromPath(path, true).release();
        picture->Upload(true);
        textures.Add(id, picture, path, "HintTest");
        return picture;
    }
    // Grey level at (x, y) after drawing on a black screen.
    static int grey(int x, int y) { return pixel(x, y).r; }

    int hints() const { return gameInfo->getLocalInt("HintsCount", -1); }

    ScopedGameInfo state;
    GlobalLogCapture log;
    RecordingFieldWidget* widget = nullptr; // the layer registry's
    Core::EffectObserver* observer = nullptr;

private:
    Core::EffectObserver* savedObserver_ = nullptr;
    TempFolder effects_;
};
