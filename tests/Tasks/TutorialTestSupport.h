#pragma once
// Fixtures for the tutorial: its pictures on the shared device (the dialog
// frame's pieces told apart by colour), texts of known size in a block font,
// the settings and tutorial files written into a working folder of the
// test's own, and an owner widget that runs the tutorial through its task
// queue and writes down what it is sent.
#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "GUI/Widget.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"
#include "Tasks/TaskQueue.h"
#include "Tasks/TaskTutorial.h"

// The frame picture is 256 x 256; its red level tells the column (0x40 left
// border of 83, 0x80 middle, 0xC0 right border of 35), its green level the
// row (0x40 the 74 rows from the bottom, 0x80 middle, 0xC0 the 35 at the top).
constexpr int kFrameSize = 256;
int FrameLevel(int coordinate, int lowBorder, int highBorder);
// The other pictures, each one solid colour but the arrow's and the aura's.
constexpr uint32_t kShadeColour = 0xFF303030u;
constexpr uint32_t kCircleColour = 0xFFFFFF00u;
constexpr uint32_t kHintColour = 0xFFFF00FFu;
constexpr uint32_t kHintGlowColour = 0xFF00FFFFu;
constexpr uint32_t kPanelColour = 0xFF00A000u;
constexpr uint32_t kButtonColour = 0xFF2080FFu;
// "ARROW", 64 x 128: the arrow white on the left half, its shadow blue.
constexpr uint32_t kArrowColour = 0xFFFFFFFFu;
constexpr uint32_t kArrowShadowColour = 0xFF0000FFu;
// "tutAura", 100 x 100: opaque (orange) only in its lower left quarter.
constexpr uint32_t kAuraColour = 0xFFFF8000u;
constexpr int kGlyphGrey = 0x60;

Rgb RgbOf(uint32_t argb);

// Texts in the block font (8 x 16 per "A"), centred: "tutShort" ("AA"),
// "tutWide" (40 "A"), "tutTall" (three lines of 2); "tutLeft" ("AA", left
// aligned); "tutParam" ("A#n#").
//
// Settings whose four curves run straight from 0 to 1 (the hide curves from
// 1 to 0) with the given timers attributes.
std::string SettingsXml(const std::string& timers = "wait='0' appear_avatar='0.5' appear_text='0.5' show='4' "
                                                    "hide_text='0.5' hide_all='0.5'");
// A tutorial file of these "tutorial_info" elements.
std::string TutorialXml(const std::string& steps, const std::string& tutorialsAttributes = "");

// Runs the tutorial's update and answers them.
class TutorialOwner : public GUI::Widget
{
public:
    explicit TutorialOwner(const std::string& name = "TutorialOwner");
    ~TutorialOwner() override;

    bool hitTest(IPoint) override { return true; }
    // The queue first; a press it leaves is written down as the owner's.
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override { queue.MouseUp(point); }
    void MouseMove(IPoint point) override { queue.MouseMove(point); }
    void Update(float dt) override { queue.Update(dt); }
    void Draw() override { queue.Draw(); }
    void AcceptMessage(const Message& message) override { seen.push_back(message.getPublisher()); }

    TaskTutorial::OwnerButtons buttons;
    TaskQueue queue{this};
    std::vector<std::string> seen;
};

// The shared device with the pictures, the font and the texts; a game state
// with a player, the log captured, the message queue emptied, and a working
// folder holding "Tutorial_Settings.xml" and a face for "Tom" whose pictures
// are all clear.
class TutorialTest : public DeviceTest
{
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // A tutorial of the owner with the steps of the file text loaded.
    std::unique_ptr<TaskTutorial> Tutorial(const std::string& fileXml);
    // Queues the names (with the need switch) and starts the first.
    static void Queue(TaskTutorial& tutorial, const std::vector<std::string>& names, bool needSwitch = true);
    // Updates in steps of 1/8 s (exact in floats) for that many seconds.
    static void Run(TaskTutorial& tutorial, float seconds, float dt = 0.125f);
    // Updates until the state is reached; false after 20 s without.
    static bool RunUntil(TaskTutorial& tutorial, int state, float dt = 0.125f);
    // The states after each of `updates` updates, repeats kept.
    static std::vector<int> States(TaskTutorial& tutorial, int updates, float dt = 0.125f);

    std::unique_ptr<ScopedGameInfo> state;
    std::unique_ptr<GlobalLogCapture> log;
    std::unique_ptr<WorkingFolder> folder;
    std::unique_ptr<TutorialOwner> owner;
};
