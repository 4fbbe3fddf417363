// The player signs on a screen layer, with the mouse given through the
// engine's input state: presses put under the sign's name, the hover order,
// the lift of a grown sign read back from the device, the seeded swing, and
// the widget's position moving the drawn signs only.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Menus/PlayersButtons.h"
#include "Support/CountingCursor.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "WidgetKinds/KindsTestSupport.h"
#include "math/Random.h"

namespace {

// Each sign 52 x 80, so that neighbours overlap: Delete spans y 63-143,
// Rename 120-200, New 177-257, all x 267-318.
constexpr int kSignWidth = 52;
constexpr int kSignHeight = 80;

struct SignColours
{
    const char* sign;
    Rgb normal, active, pressed;
};
const SignColours kColours[] = {
    {"Delete", {200, 40, 40}, {250, 120, 120}, {120, 20, 20}},
    {"Rename", {40, 200, 40}, {120, 250, 120}, {20, 120, 20}},
    {"New", {40, 40, 200}, {120, 120, 250}, {20, 20, 120}},
};
constexpr Rgb kCordColour{250, 250, 250};

class PlayerSigns : public DeviceTest
{
public:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        for (const SignColours& c : kColours) {
            const std::string sign = c.sign;
            for (const auto& [kind, colour] : {std::make_pair("Normal", c.normal), std::make_pair("Active", c.active),
                                               std::make_pair("Pressed", c.pressed)}) {
                const uint32_t value = OpaqueArgb(colour);
                FileDevicePicture(*dev, sign + "Player" + kind, kSignWidth, kSignHeight,
                                  [value](int, int) { return value; });
            }
            for (const char* side : {"Left", "Right"}) {
                FileDevicePicture(*dev, std::string("front") + side + sign + "Cord", 4, 36,
                                  [](int, int) { return OpaqueArgb(kCordColour); });
                FileDevicePicture(*dev, std::string("back") + side + sign + "Cord", 6, 36,
                                  [](int, int) { return 0xFF808080u; });
            }
        }
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
        savedCursor = GUI::Widget::cursorHandler();
        GUI::Widget::setCursorHandler(&cursor);
    }
    void TearDown() override
    {
        screen.reset();
        GUI::Widget::setCursorHandler(savedCursor);
        DeviceTest::TearDown();
    }

    // The signs on a layer of their own; `position` is the widget's element content.
    PlayersButtons& make(const std::string& position = "")
    {
        XmlText element("<PlayersButtons name=\"Signs\">" + position + "</PlayersButtons>");
        // The screen before lets go of the input state first.
        screen.reset();
        screen = std::make_unique<LiveLayer>("PlayerSelect");
        signs = screen->add(new PlayersButtons("Signs", element.root()));
        return *signs;
    }
    // No swing, so that drawings stand still.
    void still()
    {
        for (PlayersButtons::Sign s : {PlayersButtons::Delete, PlayersButtons::Rename, PlayersButtons::New}) {
            signs->GetSign(s).ax = signs->GetSign(s).ay = 0.0f;
        }
        signs->Update(0.001f);
    }
    // The one sign hovered, or "" for none.
    std::string hovered() const
    {
        std::string name;
        for (PlayersButtons::Sign s : {PlayersButtons::Delete, PlayersButtons::Rename, PlayersButtons::New})
            if (signs->GetSign(s).hovered)
                name += signs->GetSign(s).name;
        return name;
    }

    CountingCursor cursor;
    Core::CursorHandler* savedCursor = nullptr;
    std::unique_ptr<LiveLayer> screen;
    PlayersButtons* signs = nullptr;
};

TEST_F(PlayerSigns, ASignIsPutAsPressedOnlyWhenReleasedOverIt)
{
    struct Case
    {
        const char* name;
        IPoint press, moveTo, release;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"New", {293, 240}, {293, 241}, {293, 241}, {"New/press"}},
        {"Rename", {293, 160}, {293, 160}, {293, 160}, {"Rename/press"}},
        {"Delete", {293, 80}, {300, 75}, {300, 75}, {"Delete/press"}},
        {"leaving first", {293, 240}, {600, 600}, {600, 600}, {}},
        {"onto another sign", {293, 240}, {293, 160}, {293, 160}, {}},
        {"pressed beside", {200, 240}, {293, 240}, {293, 240}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        screen->down(c.press.x, c.press.y);
        screen->move(c.moveTo.x, c.moveTo.y);
        screen->up(c.release.x, c.release.y);
        EXPECT_EQ(TakeReports(), c.reports);
    }
}

TEST_F(PlayerSigns, TheFirstSignInTheOrderDeleteRenameNewTakesTheMouseAtItsRestPlace)
{
    make();
    signs->Update(1.3f); // swung and wide: the hit tests stay where the signs rest
    struct Case
    {
        IPoint at;
        const char* hovered;
    };
    const Case cases[] = {
        {{293, 130}, "Delete"}, // Delete over Rename
        {{293, 190}, "Rename"}, // Rename over New
        {{293, 250}, "New"},    {{267, 250}, "New"},  {{318, 250}, "New"},
        {{266, 250}, ""},       {{320, 250}, ""},     {{293, 40}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
        const int activeBefore = cursor.active;
        screen->move(c.at.x, c.at.y);
        EXPECT_EQ(hovered(), c.hovered);
        EXPECT_EQ(cursor.active - activeBefore, *c.hovered ? 1 : 0) << "the cursor shows the hover";
    }
    const int pressedBefore = cursor.pressed;
    screen->down(293, 250);
    screen->move(293, 251);
    EXPECT_EQ(cursor.pressed - pressedBefore, 2) << "the press, then the hover of a pressed sign";
    screen->up(293, 251);
}

TEST_F(PlayerSigns, AGrownSignLiftsTheSignsBelowIt)
{
    make();
    still();
    const FPoint restNew = signs->CarryOfNew();
    EXPECT_EQ(restNew.y, 0.0f);
    clear();
    signs->DrawTree();
    // Rename is drawn over New: its top edge is the line between them.
    EXPECT_TRUE(near(pixel(293, 199), kColours[1].normal)) << pixel(293, 199);
    EXPECT_TRUE(near(pixel(293, 201), kColours[2].normal)) << pixel(293, 201);

    screen->move(293, 250);
    signs->Update(0.05f);
    signs->Update(0.05f);
    EXPECT_FLOAT_EQ(signs->GetSign(PlayersButtons::New).scale, 1.075f);
    EXPECT_NEAR(signs->CarryOfNew().y, 1.875f, 1e-5f) << "25 x 0.075";
    EXPECT_FLOAT_EQ(signs->CarryOfRename().y, 0.0f);
    signs->Update(0.5f); // the cross-fade to the active picture is done
    clear();
    signs->DrawTree();
    EXPECT_TRUE(near(pixel(293, 201), kColours[1].normal)) << "Rename 1.875 higher: " << pixel(293, 201);
    EXPECT_TRUE(near(pixel(293, 203), kColours[2].active)) << pixel(293, 203);

    // Pressed, the sign shrinks from its hover size: 1.075 x 0.95.
    screen->down(293, 250);
    signs->Update(0.1f);
    EXPECT_NEAR(signs->CarryOfNew().y, 25.0f * (1.075f * 0.95f - 1.0f), 1e-4f);
}

TEST_F(PlayerSigns, ASeededSwingStartsAtThreeTimesItsAmplitudeAndSettlesWithinFourSeconds)
{
    math::SeedRandom(11);
    make();
    const CordButton& sign = signs->GetSign(PlayersButtons::Rename);
    const float ax = sign.ax, fx = sign.fx, px = sign.px;
    EXPECT_GE(ax, 0.75f);
    EXPECT_LT(ax, 0.95f);
    EXPECT_GE(sign.ay, 0.15f);
    EXPECT_LT(sign.ay, 0.25f);
    EXPECT_GE(fx, 1.5f);
    EXPECT_LT(fx, 2.5f);
    EXPECT_GE(sign.fy, 0.9f);
    EXPECT_LT(sign.fy, 1.5f);
    EXPECT_GE(px, 0.0f);
    EXPECT_LT(px, 6.2832f);

    // The same seed gives the same swing.
    math::SeedRandom(11);
    PlayersButtons again("Again", static_cast<const Core::XmlNode*>(nullptr));
    EXPECT_EQ(again.GetSign(PlayersButtons::Rename).ax, ax);
    EXPECT_EQ(again.GetSign(PlayersButtons::Rename).px, px);

    // The amplitude: 3.2 ax at the start, ax from 4 s on, straight between.
    struct Case
    {
        float at, amplitude;
    };
    const Case cases[] = {{0.001f, 3.2f}, {2.0f, 2.1f}, {4.0f, 1.0f}, {6.5f, 1.0f}};
    float now = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        signs->Update(c.at - now);
        now = c.at;
        EXPECT_NEAR(sign.swingOffset.x, std::sin(fx * now + px) * c.amplitude * ax, 2e-3f);
    }

    signs->AcceptMessage(Message("Rand"));
    EXPECT_EQ(sign.swingTime, 0.0f);
    EXPECT_NE(sign.ax, ax) << "new values";
}

TEST_F(PlayerSigns, TheWidgetsPositionMovesTheDrawnSignsButNotTheCordsOrTheHitTests)
{
    make("<position x=\"200\" y=\"0\"/>");
    still();
    clear();
    signs->DrawTree();
    EXPECT_TRUE(near(pixel(493, 250), kColours[2].normal)) << "New drawn 200 to the right: " << pixel(493, 250);
    EXPECT_TRUE(near(pixel(293, 250), {0, 0, 0})) << pixel(293, 250);
    // New's left front cord hangs from the ceiling at x 265-268, y 227-262.
    EXPECT_TRUE(near(pixel(266, 250), kCordColour)) << pixel(266, 250);

    screen->move(293, 250);
    EXPECT_EQ(hovered(), "New");
    screen->move(493, 250);
    EXPECT_EQ(hovered(), "");
}

} // namespace
