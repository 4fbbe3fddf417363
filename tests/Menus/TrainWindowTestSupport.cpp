/*
 * Prepares what the hint window tests share and gives them short ways to build, run and watch a
 * window. SetUpTestSuite files the test pictures on the shared device and loads the texts once per
 * process, while SetUp and TearDown renew the game state, the log capture and the message queue
 * around each test. A test then builds a window from XML with Window, lets time pass with Run and
 * reads what was sent with Queued. The message queue is global, so it is emptied at both ends of a
 * test.
 */
#include "TrainWindowTestSupport.h"

#include <cmath>

#include "Core/MessageManager.h"
#include "Support/RawPicture.h"
#include "Support/TestTexts.h"
#include "WidgetKinds/KindsTestSupport.h"

// With borders 83 and 35, coordinates 0 to 82 give 0x40, 83 to 220 give 0x80 and 221 to 255 give
// 0xC0.
int HintFrameLevel(int coordinate, int lowBorder, int highBorder)
{
    if (coordinate < lowBorder)
        return 0x40;
    if (coordinate >= kHintFrameSize - highBorder)
        return 0xC0;
    return 0x80;
}

void LoadHintTexts()
{
    RegisterBlockFont("trBlock", 0x60);
    LoadTexts({{"trShort", "font=trBlock", "AA"},
               {"trWide", "font=trBlock", std::string(40, 'A')},
               {"trTall", "font=trBlock", "AA&#10;AA&#10;AA&#10;AA&#10;AA"}});
}

bool SceneRecorder::MouseDown(IPoint point)
{
    // Returning true takes the press, so it is not offered any further.
    presses.push_back(point);
    return true;
}

void SceneRecorder::MouseMove(IPoint point) { moves.push_back(point); }

void TrainWindowTest::SetUpTestSuite()
{
    DeviceTest::SetUpTestSuite();
    static bool ready = false;
    // More than one suite uses this fixture, but the pictures stay on the shared device, so the
    // first run is enough. Without a device the flag stays unset and the next suite tries again.
    if (ready || !dev)
        return;
    ready = true;
    auto file = [](const std::string& id, int w, int h, const std::function<uint32_t(int, int)>& argb) {
        FileDevicePictureAs(*dev, "trainTest", id, w, h, argb);
    };
    auto solid = [](uint32_t argb) { return [argb](int, int) { return argb; }; };
    file("HintWindow", kHintFrameSize, kHintFrameSize, [](int x, int y) {
        return 0xFF000000u | uint32_t(HintFrameLevel(x, 83, 35)) << 16 | uint32_t(HintFrameLevel(y, 90, 35)) << 8;
    });
    file("HintWindowShade", kHintFrameSize, kHintFrameSize, solid(kHintShadeColour));
    file("circle_frame", 64, 64, solid(kHintCircleColour));
    file("CancelPanel", 200, 60, solid(kHintPanelColour));
    file("ARROW", 64, 128, [](int x, int) { return x < 32 ? kHintArrowColour : 0xFF0000FFu; });
    file("trainAura", 100, 100, [](int x, int y) { return x < 50 && y < 50 ? kHintAuraColour : 0x00000000u; });
    for (const char* id : {"SkipTutorialNormal", "SkipTutorialActive", "SkipTutorialPressed", "Ok_Normal", "Ok_Active",
                           "Ok_Pressed", "trainButton"})
        file(id, 40, 20, solid(kHintButtonColour));
    LoadHintTexts();
}

void TrainWindowTest::SetUp()
{
    DeviceTest::SetUp();
    state = std::make_unique<ScopedGameInfo>();
    log = std::make_unique<GlobalLogCapture>();
    Core::messageManager.ClearAll();
}

void TrainWindowTest::TearDown()
{
    // The reverse order of SetUp; the base fixture goes last because the others were built on top
    // of it.
    Core::messageManager.ClearAll();
    log.reset();
    state.reset();
    DeviceTest::TearDown();
}

std::unique_ptr<TrainWindow> TrainWindowTest::Window(const std::string& elementXml)
{
    // The parsed text lives only until the return, so the window is built from it here.
    XmlText xml(elementXml);
    return std::make_unique<TrainWindow>("TrainWindow", xml.root());
}

std::vector<std::string> TrainWindowTest::Queued()
{
    std::vector<std::string> out;
    while (Core::messageManager.hasMessages()) {
        const Message m = Core::messageManager.popMessage();
        out.push_back(m.getPublisher() + "/" + m.getData());
    }
    return out;
}

void TrainWindowTest::Run(TrainWindow& window, float seconds, float dt)
{
    // Rounds to the nearest number of steps, so a quotient just under a whole number does not lose
    // one: 1.0 / 0.02 gives 50 updates.
    for (int i = 0, n = int(std::lround(seconds / dt)); i < n; ++i)
        window.Update(dt);
}
