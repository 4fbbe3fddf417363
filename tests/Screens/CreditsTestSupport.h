#pragma once
// What the credits' tests share, besides what every screen's test has around
// it: the settings files written from small pieces in the suite's folder
// (none until a test writes them), solid pictures of known colours filed
// under the ids the files name and an effect bank with a smoke effect.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "App/GameInfo.h"
#include "Core/EffectsContainer.h"
#include "Core/GlobalLogCapture.h"
#include "Core/MessageManager.h"
#include "Core/TempFolder.h"
#include "SceneGraph/EffectLibrary.h"
#include "Screens/Credits.h"
#include "Screens/ScreenFolderTest.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "WidgetKinds/KindsTestSupport.h"
#include "math/Random.h"

constexpr Rgb kBlockRed{220, 30, 30}, kPropGreen{30, 200, 60}, kLeafBlue{40, 60, 220}, kLetterYellow{230, 220, 40},
              kBlack{0, 0, 0};

class CreditsTest : public ScreenFolderTest<CreditsTest>
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        if (!makeFolder())
            return;
        const auto solid = [](const char* id, int w, int h, Rgb c) {
            FileDevicePictureAs(*dev, "CreditsTest", id, w, h, [c](int, int) { return OpaqueArgb(c); });
        };
        solid("CreditsBlock", 20, 10, kBlockRed);
        solid("CreditsProp", 10, 10, kPropGreen);
        solid("CreditsLeaf", 8, 8, kLeafBlue);
        solid("CreditsLetter", 10, 10, kLetterYellow);
        // The frame's panels are the load screen's too, whose tests file
        // their own in this place later.
        for (const char* id : {"CreditsBackground", "LeftPanel", "RightPanel", "TopPanel", "BottomPanel"})
            solid(id, 2, 2, kBlack);
        WriteAll(folder->file("bank.xml"), "<Effects version=\"2\"><Effect name=\"CreditsSmoke\"/></Effects>");
        ASSERT_TRUE(EffectLibrary::Instance().loadXml(folder->file("bank.xml"), "CreditsTest"));
    }

    void SetUp() override
    {
        ScreenFolderTest::SetUp();
        std::filesystem::remove(folder->file(Credits::kSettingsFile));
        std::filesystem::remove(folder->file(Credits::kObjectsFile));
    }

    static void WriteSettings(const std::string& body)
    {
        WriteAll(folder->file(Credits::kSettingsFile), "<Credits>" + body + "</Credits>");
    }
    static void WriteObjects(const std::string& objects)
    {
        WriteAll(folder->file(Credits::kObjectsFile), "<Purchases><Objects>" + objects + "</Objects></Purchases>");
    }

    // A text block of the red picture that flies from one point to another
    // without turning or growing.
    static std::string Block(const std::string& attributes, FPoint from = FPoint(100, 100),
                             FPoint to = FPoint(300, 200))
    {
        return "<List tex=\"CreditsBlock\" text=\"\" timeScale=\"1\" angleText=\"0\" " + attributes +
               "><PosText x=\"0\" y=\"0\"/><Angle key=\"0\"/><Angle key=\"0\"/><Scale key=\"1\"/><Scale key=\"1\"/>" +
               point("Pos", from) + point("Pos", to) + "</List>";
    }
    static std::string point(const char* element, FPoint p)
    {
        return std::string("<") + element + " x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) + "\"/>";
    }
    // A logo of no items whose letters "arrive" after the given time.
    static std::string Logo(float timeAppear = 0.5f, float pause = 0.0f)
    {
        return "<VelmoraLogo x=\"0\" y=\"0\" pause=\"" + std::to_string(pause) + "\" timeAppear=\"" +
               std::to_string(timeAppear) +
               "\" timeNormal=\"1\" scaleTime=\"1\" timeDisappear=\"1\" width=\"10\" height=\"10\"/>";
    }

    // Posts of the message queue, as "name/data", the queue emptied.
    static std::vector<std::string> posted() { return TakeReports(); }

};
