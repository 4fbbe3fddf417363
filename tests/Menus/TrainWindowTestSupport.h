#pragma once
// Fixtures for the hint window: its pictures on the shared device (the
// frame's pieces told apart by colour, an aura opaque in one corner), texts
// of known size in a block font, windows read from the text of their
// element, and a scene widget that writes down what it is sent and takes
// the presses it is offered.
#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "GUI/Widget.h"
#include "Menus/TrainWindow.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

// "HintWindow" is 256 x 256: its red level tells the column (0x40 the left
// 83, 0x80 the middle, 0xC0 the right 35), its green level the row (0x40
// the 90 image rows drawn lowest, 0x80 the middle, 0xC0 the last 35).
constexpr int kHintFrameSize = 256;
int HintFrameLevel(int coordinate, int lowBorder, int highBorder);
constexpr uint32_t kHintShadeColour = 0xFF303030u;
constexpr uint32_t kHintCircleColour = 0xFFFFFF00u;
constexpr uint32_t kHintPanelColour = 0xFF00A000u;
constexpr uint32_t kHintButtonColour = 0xFF2080FFu;
// "ARROW", 64 x 128: the arrow white on its left half, the shadow blue.
constexpr uint32_t kHintArrowColour = 0xFFFFFFFFu;
// "trainAura", 100 x 100: opaque (orange) only in its lower left quarter.
constexpr uint32_t kHintAuraColour = 0xFFFF8000u;

// Texts in the block font (8 x 16 per "A"): "trShort" ("AA"), "trWide"
// (40 "A"), "trTall" (five lines of 2).
void LoadHintTexts();

// A scene beneath the window: it writes down every message it is sent and
// every press it is offered, and takes the presses.
class SceneRecorder : public GUI::Widget
{
public:
    using GUI::Widget::Widget;
    bool MouseDown(IPoint point) override;
    void MouseMove(IPoint point) override;
    void AcceptMessage(const Message& message) override { seen.push_back(message.getPublisher()); }

    std::vector<std::string> seen;
    std::vector<IPoint> presses;
    std::vector<IPoint> moves;
};

// The shared device with the pictures, the font and the texts; a game state
// with a player, the log captured and the message queue emptied.
class TrainWindowTest : public DeviceTest
{
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // A window read from the text of its element, named "TrainWindow".
    static std::unique_ptr<TrainWindow> Window(const std::string& elementXml);
    // "publisher/data" of every queued message, the queue emptied.
    static std::vector<std::string> Queued();
    // Updates of dt until the clock has run that many real seconds.
    static void Run(TrainWindow& window, float seconds, float dt = 0.02f);

    std::unique_ptr<ScopedGameInfo> state;
    std::unique_ptr<GlobalLogCapture> log;
};
