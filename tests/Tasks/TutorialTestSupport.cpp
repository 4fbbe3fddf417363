/*
 * Gives the tutorial tests known surroundings: plain pictures, a block font with texts, straight
 * settings curves and XML built from strings. Pictures, font and texts are filed once per program
 * run, while the game state, log capture, folder and owner are new for each test. A test loads its
 * steps through Tutorial, starts them with Queue and moves time on with Run, RunUntil or States.
 * The tutorial points at the owner and its buttons, so it must not outlive them.
 */
#include "TutorialTestSupport.h"

#include <functional>

#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "People/Portrait.h"
#include "Support/ClearFaces.h"
#include "Support/RawPicture.h"
#include "Support/TestTexts.h"

int FrameLevel(int coordinate, int lowBorder, int highBorder)
{
    // With borders of 83 and 35 on the 256 frame, 82 is still 0x40, 83 to 220 are 0x80, and 221
    // (256 - 35) is the first 0xC0.
    if (coordinate < lowBorder)
        return 0x40;
    if (coordinate >= kFrameSize - highBorder)
        return 0xC0;
    return 0x80;
}

Rgb RgbOf(uint32_t argb) { return Rgb{int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)}; }

std::string SettingsXml(const std::string& timers)
{
    // Two keys make a straight line, which lets tests expect alpha 0.25 after 0.125 s of 0.5.
    const std::string rising = "<key value='0'/><key value='1'/>";
    const std::string falling = "<key value='1'/><key value='0'/>";
    return "<TutorialSettings>"
           "<spline_dialog_appear>" + rising + "</spline_dialog_appear>"
           "<spline_dialog_hide>" + falling + "</spline_dialog_hide>"
           "<spline_avatar_appear>" + rising + "</spline_avatar_appear>"
           "<spline_avatar_hide>" + falling + "</spline_avatar_hide>"
           "<timers " + timers + "/></TutorialSettings>";
}

std::string TutorialXml(const std::string& steps, const std::string& tutorialsAttributes)
{
    return "<Tutorial><tutorials " + tutorialsAttributes + ">" + steps + "</tutorials></Tutorial>";
}

TutorialOwner::TutorialOwner(const std::string& name_) : GUI::Widget(name_) {}

TutorialOwner::~TutorialOwner() = default;

bool TutorialOwner::MouseDown(IPoint point)
{
    // Both ways answer true, so the owner takes every press; one the queue handled does not show
    // up in seen.
    if (queue.MouseDown(point))
        return true;
    seen.push_back("owner's press");
    return true;
}

namespace {

void FileTutorialPicture(Render::RenderDeviceImpl& dev, const std::string& id, int w, int h,
                         const std::function<uint32_t(int, int)>& argb)
{
    FileDevicePictureAs(dev, "tutorialTest", id, w, h, argb);
}

} // namespace

void TutorialTest::SetUpTestSuite()
{
    DeviceTest::SetUpTestSuite();
    static bool ready = false;
    // The flag outlives a suite, so a second suite in the same program does not file everything
    // again. Without a device it stays false, and a later suite can still try.
    if (ready || !dev)
        return;
    ready = true;
    FileTutorialPicture(*dev, "HintWindow", kFrameSize, kFrameSize, [](int x, int y) {
        return 0xFF000000u | uint32_t(FrameLevel(x, 83, 35)) << 16 | uint32_t(FrameLevel(y, 74, 35)) << 8;
    });
    // The inner lambda keeps its own copy of the colour, so it stays valid after solid has
    // returned.
    auto solid = [](uint32_t argb) { return [argb](int, int) { return argb; }; };
    FileTutorialPicture(*dev, "HintWindowShade", kFrameSize, kFrameSize, solid(kShadeColour));
    FileTutorialPicture(*dev, "circle_frame", 64, 64, solid(kCircleColour));
    FileTutorialPicture(*dev, "NextClick", 32, 32, solid(kHintColour));
    FileTutorialPicture(*dev, "NextClickButton", 32, 32, solid(kHintGlowColour));
    FileTutorialPicture(*dev, "CancelPanel", 200, 60, solid(kPanelColour));
    FileTutorialPicture(*dev, "ARROW", 64, 128, [](int x, int) { return x < 32 ? kArrowColour : kArrowShadowColour; });
    FileDevicePicture(*dev, "tutAura", 100, 100,
                      [](int x, int y) { return x < 50 && y < 50 ? kAuraColour : 0x00000000u; });
    for (const char* id : {"SkipTutorialNormal", "SkipTutorialActive", "SkipTutorialPressed", "Ok_Normal", "Ok_Active",
                           "Ok_Pressed"})
        FileTutorialPicture(*dev, id, 40, 20, solid(kButtonColour));
    FileDevicePicture(*dev, "tutButton", 40, 20, solid(kButtonColour));
    // Wholly transparent; SetUp names it as the picture of Tom's face.
    FileDevicePicture(*dev, "tutClear", 4, 4, solid(0x00000000u));
    RegisterBlockFont("tutBlock", kGlyphGrey);
    LoadTexts({{"tutShort", "font=tutBlock", "AA"},
               {"tutWide", "font=tutBlock", std::string(40, 'A')},
               {"tutTall", "font=tutBlock", "AA&#10;AA&#10;AA"},
               {"tutLeft", "font=tutBlock align=left", "AA"},
               {"tutParam", "font=tutBlock", "A#n#"}});
}

void TutorialTest::SetUp()
{
    DeviceTest::SetUp();
    state = std::make_unique<ScopedGameInfo>();
    log = std::make_unique<GlobalLogCapture>();
    folder = std::make_unique<WorkingFolder>();
    folder->write(TutorialSettings::kFileName, SettingsXml());
    folder->write(Portrait::kFileName, ClearFacesXml({"Tom"}, "tutClear"));
    owner = std::make_unique<TutorialOwner>();
    // Comes last, so that messages sent while setting up do not reach the test.
    Core::messageManager.ClearAll();
}

void TutorialTest::TearDown()
{
    Core::messageManager.ClearAll();
    // The reverse of SetUp: the owner goes while the folder, log and game state it was built under
    // still stand.
    owner.reset();
    folder.reset();
    log.reset();
    state.reset();
    DeviceTest::TearDown();
}

std::unique_ptr<TaskTutorial> TutorialTest::Tutorial(const std::string& fileXml)
{
    auto tutorial = std::make_unique<TaskTutorial>(owner.get(), &owner->buttons);
    folder->write("Tutorial_Test.xml", fileXml);
    tutorial->LoadTutorials("Tutorial_Test.xml");
    return tutorial;
}

void TutorialTest::Queue(TaskTutorial& tutorial, const std::vector<std::string>& names, bool needSwitch)
{
    for (const std::string& name : names)
        EXPECT_TRUE(tutorial.AddTutorial(name, needSwitch)) << name;
    tutorial.Start();
}

void TutorialTest::Run(TaskTutorial& tutorial, float seconds, float dt)
{
    // The number of updates is seconds / dt rounded up: 0.875 s gives 7, and 0 gives none. Steps
    // of 1/8 add up exactly, so no extra update slips in.
    for (float t = 0.0f; t < seconds; t += dt)
        tutorial.Update(dt);
}

bool TutorialTest::RunUntil(TaskTutorial& tutorial, int wanted, float dt)
{
    for (float t = 0.0f; t < 20.0f; t += dt) {
        // Looked at before updating, so a state already reached costs no time. The default step
        // allows 160 updates, and the last one is judged after the loop.
        if (tutorial.GetState() == wanted)
            return true;
        tutorial.Update(dt);
    }
    return tutorial.GetState() == wanted;
}

std::vector<int> TutorialTest::States(TaskTutorial& tutorial, int updates, float dt)
{
    std::vector<int> states;
    for (int i = 0; i < updates; ++i) {
        // Updates first, so the state before the call is not in the list.
        tutorial.Update(dt);
        states.push_back(tutorial.GetState());
    }
    return states;
}
