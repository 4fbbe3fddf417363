#pragma once
// Fixtures for the vevez game: the headless device with the jar's, the lid's
// and the wing's pictures filed by id (the wing red, the rest dim grey), a
// fresh effect observer with the jar's, the butterfly's and the cursor's
// effects in the library, a game state with one player, the game's scripts
// with a "VevezISpyLogic" that keeps what it is handed, and the program-wide
// vevez values reset. The generator is seeded.
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "Core/EffectsContainer.h"
#include "Core/GlobalLogCapture.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/TempFolder.h"
#include "SceneGraph/EffectLibrary.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "Vevez/VevezISpy.h"
#include "math/Random.h"

constexpr Rgb kWingColour{230, 20, 20};
constexpr Rgb kGaugeColour{20, 220, 40};
constexpr uint32_t kDimGrey = 0xFF303030u;

// The ids of the jar's and the lid's pictures, with their sizes.
struct PictureSize
{
    const char* id;
    int w;
    int h;
};
inline const std::vector<PictureSize>& JarPictures()
{
    static const std::vector<PictureSize> pictures = {
        {"BankaBack", 220, 150}, {"BankaFront", 220, 150}, {"BankaOpen", 220, 150},
        {"BankaShadow", 220, 150}, {"BankaLightOver", 220, 150}, {"BankaHint", 60, 66},
        {"BankaHintColor2", 40, 66}, {"BankaHintColorAdd", 40, 66}, {"BankaCord", 60, 4},
        {"BankaCord2", 74, 6}, {"BankaCover", 70, 22}};
    return pictures;
}

class VevezTest : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        // Clear, so that only the wing shows where it flies and only the
        // gauge shows how full it is.
        for (const PictureSize& p : JarPictures())
            FileDevicePictureAs(*dev, "VevezTest", p.id, p.w, p.h, [&p](int, int) {
                return std::string(p.id) == "BankaHintColor2" ? OpaqueArgb(kGaugeColour) : 0x00000000u;
            });
        FileDevicePictureAs(*dev, "VevezTest", "ButterflyWing", 40, 40,
                            [](int, int) { return OpaqueArgb(kWingColour); });
        FileDevicePictureAs(*dev, "VevezTest", "VevezTestPanel", 100, 20, [](int, int) { return kDimGrey; });
    }

    void SetUp() override
    {
        DeviceTest::SetUp();
        clear();
        savedObserver_ = Core::effectObserver;
        observer = new Core::EffectObserver();
        Core::effectObserver = observer;
        EffectLibrary::Instance().clear();
        // Each ends by itself within a second or so.
        std::string effects;
        for (const char* name : {"ShleifButterfly", "CoverEff", "ButterFlyStart", "BankaEff", "HammerAppear", "Shlef21"})
            effects += std::string("<Effect name='") + name +
                       "'><ParticleSystem name='s' numOfParticles='2' lifeInitial='0.5' startTime='0.5'"
                       " needStartDeadCounter='true' deadCountTime='0.5'/></Effect>";
        WriteAll(effectFolder_.file("effects.xml"), "<Effects version='2'>" + effects + "</Effects>");
        ASSERT_TRUE(EffectLibrary::Instance().loadXml(effectFolder_.file("effects.xml"), "VevezTest"));
        EnsureGameScripting();
        Core::DoString("vevezLogic = ''\n"
                       "function VevezISpyLogic(m)\n"
                       "  vevezLogic = vevezLogic .. m:getPublisher() .. '/' .. m:getData() .. '/' ..\n"
                       "    m:getIntegerParam() .. ';'\n"
                       "end\n");
        VevezISpy::dialogShown = false;
        VevezISpy::currentText = nullptr;
        VevezISpy::editMode = false;
        math::SeedRandom(11);
    }

    void TearDown() override
    {
        delete observer;
        Core::effectObserver = savedObserver_;
        EffectLibrary::Instance().clear();
        VevezISpy::dialogShown = false;
        VevezISpy::currentText = nullptr;
        DeviceTest::TearDown();
    }

    // What "VevezISpyLogic" was handed since the last call, as
    // "name/data/integer;" each.
    static std::string logicCalls()
    {
        const std::string calls = LuaGlobal<std::string>("vevezLogic");
        Core::DoString("vevezLogic = ''");
        return calls;
    }
    // Whether any pixel of the box around (x, y) shows the wing.
    static bool wingNear(int x, int y, int half = 30)
    {
        for (int py = y - half; py <= y + half; py += 2)
            for (int px = x - half; px <= x + half; px += 2)
                if (near(pixel(px, py), kWingColour, 40))
                    return true;
        return false;
    }

    ScopedGameInfo state;
    GlobalLogCapture log;
    Core::EffectObserver* observer = nullptr;

private:
    Core::EffectObserver* savedObserver_ = nullptr;
    TempFolder effectFolder_;
};

// Updates of dt until the predicate holds; the time they took, or -1 after
// `limit` seconds.
template <class Pred, class Step>
float SecondsUntil(Pred pred, Step step, float limit = 60.0f, float dt = 0.01f)
{
    float t = 0.0f;
    while (!pred()) {
        step(dt);
        t += dt;
        if (t > limit)
            return -1.0f;
    }
    return t;
}
