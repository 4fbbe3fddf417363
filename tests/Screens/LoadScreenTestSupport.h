#pragma once
// What the load screen's tests share, besides what every screen's test has
// around it: solid pictures of known colours filed under ids (the four side
// panels among them), the settings file in the suite's folder as each test
// writes it, and an application and the game's resource factory whose
// counts the tests raise.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/GameInfo.h"
#include "App/VevezResourceFactory.h"
#include "Core/Application.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/Message.h"
#include "Core/MessageManager.h"
#include "Core/TempFolder.h"
#include "GUI/Widget.h"
#include "MM/MM.h"
#include "Render/ResourceFactory.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Screens/LoadScreenWidget.h"
#include "Screens/ScreenFolderTest.h"
#include "Support/ScopedGameInfo.h"
#include "WidgetKinds/KindsTestSupport.h"
#include "math/Random.h"

// Colours of the pictures, ARGB.
constexpr uint32_t kRedArgb = 0xFFFF0000u, kGreenArgb = 0xFF00FF00u, kBlueArgb = 0xFF0000FFu,
                   kWhiteArgb = 0xFFFFFFFFu, kGreyArgb = 0xFF808080u, kMagentaArgb = 0xFFFF00FFu,
                   kYellowArgb = 0xFFFFFF00u, kCyanArgb = 0xFF00FFFFu, kOrangeArgb = 0xFFFF8000u,
                   kPurpleArgb = 0xFF800080u, kBrownArgb = 0xFF804000u;

inline Rgb ColourOf(uint32_t argb) { return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)}; }

// The application whose resource count the progress reads; the tests raise
// it as the loaders do.
class CountingApplication : public Core::Application
{
public:
    CountingApplication() : Core::Application(nullptr, 1, false, nullptr) { saveFileInfo = false; }
    void load(int n)
    {
        for (int i = 0; i < n; ++i)
            OnLoadProgress();
    }
};

// Stands where the load screen does for its characters, which send it what
// they did: it notes every message's name and may answer one at once, as
// the screen answers a landing by calling back into the butterfly.
class ScreenStandIn : public GUI::Widget
{
public:
    ScreenStandIn() : GUI::Widget("LoadScreen") {}
    void AcceptMessage(const Message& message) override
    {
        names.push_back(message.getPublisher());
        if (answer)
            answer(message.getPublisher());
    }
    std::vector<std::string> names;
    std::function<void(const std::string&)> answer;
};

// Pictures by id: "red", "green", "blue" 40 x 20; "odd" 101 x 10 white;
// "cloud" 60 x 40 white; the bar's "fill" 200 x 20 green, "bottom" 220 x 30
// grey and "frame" 200 x 20, a purple rim 2 wide round a clear middle; the
// caption's "first" 60 x 20 magenta and "second" 100 x 50 yellow; the side
// panels "LeftPanel" cyan, "RightPanel" orange, "TopPanel" brown and
// "BottomPanel" white, 4 x 4 each; "pupil" 4 x 4 magenta.
class LoadScreenTest : public ScreenFolderTest<LoadScreenTest>
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        if (!makeFolder())
            return;
        solid("red", 40, 20, kRedArgb);
        solid("green", 40, 20, kGreenArgb);
        solid("blue", 40, 20, kBlueArgb);
        solid("odd", 101, 10, kWhiteArgb);
        solid("cloud", 60, 40, kWhiteArgb);
        solid("fill", 200, 20, kGreenArgb);
        solid("bottom", 220, 30, kGreyArgb);
        FileDevicePicture(*dev, "frame", 200, 20, [](int x, int y) {
            return (x < 2 || y < 2 || x >= 198 || y >= 18) ? kPurpleArgb : 0x00000000u;
        });
        solid("first", 60, 20, kMagentaArgb);
        solid("second", 100, 50, kYellowArgb);
        panel("LeftPanel", kCyanArgb);
        panel("RightPanel", kOrangeArgb);
        panel("TopPanel", kBrownArgb);
        panel("BottomPanel", kWhiteArgb);
        solid("pupil", 4, 4, kMagentaArgb);
    }

    void SetUp() override
    {
        ScreenFolderTest::SetUp();
        app = std::make_unique<CountingApplication>();
        auto counting = std::make_unique<VevezResourceFactory>();
        factory = counting.get();
        InstallResourceFactory(std::move(counting));
        Core::inputState.reset();
    }

    void TearDown() override
    {
        InstallResourceFactory(nullptr);
        factory = nullptr;
        app.reset();
        std::filesystem::remove(folder->file("LoadScreen_Objects.xml"));
        ScreenFolderTest::TearDown();
    }

    // Uploads through the game's factory, as its loaders count them.
    void upload(int n)
    {
        for (int i = 0; i < n; ++i)
            factory->UploadAnimation(nullptr);
    }

    // The bar's fill at (300, 100) with the frame and the picture under it
    // 10 to the left of and 5 below it, and the caption at (400, 200).
    static std::string Progress(const std::string& attributes = "speedMax=\"0.5\"")
    {
        return "<Progress " + attributes + "><Bar>" + BarChildren() + "</Bar></Progress>";
    }
    // "LoadScreen_Objects.xml" of the objects and the progress element.
    static void WriteSettings(const std::string& objects, const std::string& progress = Progress())
    {
        WriteAll(folder->file("LoadScreen_Objects.xml"),
                 "<LoadScreen>" + progress + "<Objects>" + objects + "</Objects></LoadScreen>");
    }
    static std::string BarChildren()
    {
        return "<Bar ID=\"frame\" x=\"-10\" y=\"-5\"/><GreenBar ID=\"fill\" x=\"300\" y=\"100\"/>"
               "<Bottom ID=\"bottom\" x=\"-10\" y=\"-5\"/><Loading ID=\"first\" ID2=\"second\" x=\"400\" y=\"200\"/>";
    }
    static std::string Object(const std::string& type, const std::string& picture, float x, float y, float bound,
                              const std::string& extra = "")
    {
        return "<Object type=\"" + type + "\" texID=\"" + picture + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) + "\" bound=\"" + std::to_string(bound) + "\" " + extra + "/>";
    }

    static void solid(const std::string& id, int w, int h, uint32_t argb)
    {
        FileDevicePicture(*dev, id, w, h, [argb](int, int) { return argb; });
    }
    // The frame's panels are the credits' too: the test's own take the place
    // of whatever another screen's test filed under the id before.
    static void panel(const std::string& id, uint32_t argb)
    {
        FileDevicePictureAs(*dev, "LoadScreenTest", id, 4, 4, [argb](int, int) { return argb; });
    }

    // A fresh frame all in one colour, texturing on again for what follows.
    static void backdrop(uint32_t argb)
    {
        clear();
        dev->EnableTexturing(false);
        fillScreen(argb);
        dev->EnableTexturing(true);
    }

    static bool isNear(int x, int y, uint32_t argb, int tolerance = 8) { return near(pixel(x, y), ColourOf(argb), tolerance); }

    // Seeds the generator so that its next coin (RandomBelow 2) falls as asked.
    static void nextCoin(int side)
    {
        for (unsigned seed = 1;; ++seed) {
            math::SeedRandom(seed);
            if (RandomBelow(2) == side) {
                math::SeedRandom(seed);
                return;
            }
        }
    }

    std::unique_ptr<CountingApplication> app;
    VevezResourceFactory* factory = nullptr;
};

// One scene object alone, with the stand-in where the load screen would be.
class LoadScreenObjectTest : public LoadScreenTest
{
protected:
    void SetUp() override
    {
        LoadScreenTest::SetUp();
        screen = std::make_unique<LiveLayer>("LoadScreen");
        standIn = screen->add(new ScreenStandIn);
    }
    void TearDown() override
    {
        screen.reset();
        Core::guiManager.clear();
        LoadScreenTest::TearDown();
    }
    std::unique_ptr<LiveLayer> screen;
    ScreenStandIn* standIn = nullptr;
};

// The load screen itself, shown on a screen of its own that gets the input
// state's mouse; the layer owns the widget.
class LoadScreenWidgetFixture : public LoadScreenTest
{
protected:
    LoadScreenWidget* show(const std::string& objects = "", const std::string& progress = Progress())
    {
        WriteSettings(objects, progress);
        live = std::make_unique<LiveLayer>("LoadScreen");
        return live->add(new LoadScreenWidget("LoadScreen"));
    }
    // Updates until the progress reports finished (at most 5 s).
    static void finish(LoadScreenWidget& widget)
    {
        for (int i = 0; i < 500 && !widget.IsFinished(); ++i)
            widget.Update(0.01f);
        ASSERT_TRUE(widget.IsFinished());
    }
    void TearDown() override
    {
        live.reset();
        Core::guiManager.clear();
        LoadScreenTest::TearDown();
    }
    std::unique_ptr<LiveLayer> live;
};
