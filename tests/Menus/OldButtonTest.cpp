// The game's older button through the engine's input state: its pictures
// and fonts by state, the events it posts and refuses, and the keys of its
// layer element, drawn on the headless device.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/InputState.h"
#include "Menus/OldButton.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/TestTexts.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

// Builds OldButton objects from small XML elements, moves and clicks the mouse through the input
// state, and checks pixels, posted reports and fields. The pictures and fonts differ in colour by
// state, so one pixel tells which of them was drawn. The drawing and event tests use show(), which
// puts a fresh button on a live layer; the tests of the element's keys construct the button
// directly and never draw it. The input state is shared by the cases, so a mouse button held in
// one has to be let go before the next.
constexpr Rgb kNormal{200, 40, 40};
constexpr Rgb kHover{40, 200, 40};
constexpr Rgb kPressed{40, 40, 200};
constexpr Rgb kOff{120, 120, 0};
// The grey levels of the fonts the states write in.
constexpr int kFontNormal = 0x40, kFontHover = 0x80, kFontPressed = 0xC0, kFontOff = 0xF0;

// One layer holding the button at (200, 300), 100 x 40, its text "AA"
// centred on (250, 320).
class OldButtonTest : public DeviceTest
{
public:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        const auto solid = [](Rgb c) { return [v = OpaqueArgb(c)](int, int) { return v; }; };
        FileDevicePicture(*dev, "obNormal", 100, 40, solid(kNormal));
        FileDevicePicture(*dev, "obHover", 100, 40, solid(kHover));
        FileDevicePicture(*dev, "obPressed", 100, 40, solid(kPressed));
        FileDevicePicture(*dev, "obOff", 100, 40, solid(kOff));
        RegisterBlockFont("obFontNormal", kFontNormal);
        RegisterBlockFont("obFontHover", kFontHover);
        RegisterBlockFont("obFontPressed", kFontPressed);
        RegisterBlockFont("obFontOff", kFontOff);
    }
    void TearDown() override
    {
        screen.reset();
        DeviceTest::TearDown();
    }

    // The argument becomes the attributes of the state element, so a test can leave pictures out.
    // The text is a child element named AA because this constructor takes the caption from an
    // element's name.
    static std::string element(const std::string& states)
    {
        return "<OldOldButton name='Go' freeze='true'><position x='200' y='300'/>"
               "<font normal='obFontNormal' active='obFontHover' pressed='obFontPressed' deactive='obFontOff'/>"
               "<state " +
               states + "/><text><AA/></text></OldOldButton>";
    }
    // Use the returned button only until the next show() or TearDown, since both drop the layer it
    // was added to.
    OldButton* show(const std::string& xml)
    {
        // The old screen goes first: its end unhooks the input state.
        screen.reset();
        screen = std::make_unique<LiveLayer>("OldButtonTest");
        XmlText text(xml);
        OldButton* button = screen->add(new OldButton("Go", text.root()));
        // Discards what was posted during the building, so a test's first reports are its own.
        TakeReports();
        return button;
    }
    void draw(OldButton& button)
    {
        clear();
        button.Draw();
    }
    // The first column of the text's row, and the lowest row of its column.
    static int textLeft(int grey)
    {
        // The greys lie at least 48 apart (0xC0 to 0xF0) against a tolerance of 8, so one state's
        // font is not taken for another's. The result is -1 when the row holds no such grey.
        for (int x = 230; x < 270; ++x)
            if (near(pixel(x, 320), Rgb{uint8_t(grey), uint8_t(grey), uint8_t(grey)}, 8))
                return x;
        return -1;
    }
    static int textBottom(int grey)
    {
        // y grows upwards here, so the scan from 300 meets the lowest row first, and a text moved
        // down gives a smaller number.
        for (int y = 300; y < 340; ++y)
            if (near(pixel(250, y), Rgb{uint8_t(grey), uint8_t(grey), uint8_t(grey)}, 8))
                return y;
        return -1;
    }
    static Rgb grey(int level) { return Rgb{uint8_t(level), uint8_t(level), uint8_t(level)}; }

    std::unique_ptr<LiveLayer> screen;
};

const char* const kAllStates = "normal='obNormal' active='obHover' pressed='obPressed' deactive='obOff'";

TEST_F(OldButtonTest, EachStateShowsItsPictureAndItsFont)
{
    // The flags over and down describe how a case ends, not its steps: "pressed, the mouse gone"
    // must press on the button first and then leave it.
    struct Case
    {
        const char* what;
        bool over, down, enabled;
        Rgb picture;
        int font;
    };
    const Case cases[] = {
        {"away", false, false, true, kNormal, kFontNormal},
        {"under the mouse", true, false, true, kHover, kFontHover},
        {"pressed", true, true, true, kPressed, kFontPressed},
        {"pressed, the mouse gone", false, true, true, kNormal, kFontNormal},
        {"off", true, false, false, kOff, kFontOff},
        {"off and pressed", true, true, false, kOff, kFontOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OldButton* button = show(element(kAllStates));
        button->AcceptMessage(Message("Active", c.enabled ? 1 : 0));
        // A press has to land on the button, so a case with down set starts at 250 wherever the
        // mouse ends. The move after the press goes to 251, still on the button, or to 600, off it
        // with the mouse button held.
        screen->move(c.over || c.down ? 250 : 600, 320);
        if (c.down) {
            screen->down(250, 320);
            screen->move(c.over ? 251 : 600, 320);
        }
        draw(*button);
        // This point lies 5 pixels inside the button's corner, clear of the text around x 250, so
        // it shows the picture alone.
        EXPECT_TRUE(near(pixel(205, 305), c.picture)) << pixel(205, 305);
        EXPECT_NE(textLeft(c.font), -1) << "the text in its state's font";
        // Without this release the next case would begin with the mouse button still held.
        Core::inputState.OnLeftButtonUp();
    }
}

TEST_F(OldButtonTest, WithOnlyANormalPictureHoverAndPressShowNoneWhileTheFontStillChanges)
{
    OldButton* button = show(element("normal='obNormal'"));
    draw(*button);
    EXPECT_TRUE(near(pixel(205, 305), kNormal));
    const int left = textLeft(kFontNormal), bottom = textBottom(kFontNormal);
    // If the text were never found, the hover check below would compare -1 with -1 and pass.
    ASSERT_NE(left, -1);

    screen->move(250, 320);
    draw(*button);
    EXPECT_TRUE(near(pixel(205, 305), Rgb{0, 0, 0})) << "no hover picture: " << pixel(205, 305);
    EXPECT_EQ(textLeft(kFontHover), left);

    screen->down(250, 320);
    draw(*button);
    EXPECT_TRUE(near(pixel(205, 305), Rgb{0, 0, 0})) << "no pressed picture: " << pixel(205, 305);
    EXPECT_EQ(textLeft(kFontPressed), left + 1) << "a pressed text moves right";
    EXPECT_EQ(textBottom(kFontPressed), bottom - 1) << "and down";
}

TEST_F(OldButtonTest, APressAndItsReleasePostDownAndPress)
{
    show(element(kAllStates));
    // TakeReports() empties the queue, so a check sees the events since the one before: "down"
    // comes at the press, "press" waits for the release.
    screen->down(250, 320);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"Go/down"});
    screen->up(250, 320);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"Go/press"});

    screen->down(250, 320);
    screen->up(600, 320);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"Go/down"}) << "released away from it: no press";
    // The last column and row of the button: 200 + 100 - 1 = 299 and 300 + 40 - 1 = 339.
    screen->click(299, 339);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"Go/down", "Go/press"})) << "its edges are on it";
}

TEST_F(OldButtonTest, ARightButtonPressIsIgnoredEntirely)
{
    OldButton* button = show(element(kAllStates));
    screen->move(250, 320);
    Core::inputState.OnRightButtonDown();
    EXPECT_FALSE(button->pressed);
    // The mouse is over the button, so the held right button is the one thing that stops this
    // press.
    Core::inputState.OnLeftButtonDown();
    EXPECT_FALSE(button->pressed) << "not while the right button is held";
    Core::inputState.OnLeftButtonUp();
    Core::inputState.OnRightButtonUp();
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(OldButtonTest, APressOnADisabledButtonPostsNoDown)
{
    OldButton* button = show(element(kAllStates));
    button->AcceptMessage(Message("Active", 0));
    screen->down(250, 320);
    EXPECT_TRUE(button->pressed) << "the widget's own press state still follows";
    EXPECT_EQ(button->ShownTexture(), button->disabledTexture);
    EXPECT_EQ(button->ShownFont(), "obFontOff");
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(OldButtonTest, BeingEnabledAgainLooksWhetherTheMouseIsOverIt)
{
    OldButton* button = show(element(kAllStates));
    button->AcceptMessage(Message("Active", 0));
    screen->move(250, 320);
    // Clearing the flag by hand makes it disagree with the mouse, which stays at (250, 320). With
    // no further move, hover can come back only if the "Active" message itself looks up where the
    // mouse is.
    button->hover = false;
    button->AcceptMessage(Message("Active", 1));
    EXPECT_TRUE(button->hover);
    EXPECT_EQ(button->ShownTexture(), button->hoverTexture);
}

TEST_F(OldButtonTest, TheDefaultFontsAndTheDisabledOne)
{
    XmlText text("<OldOldButton name='b'><state normal='obNormal' deactive='obOff'/><text><Go/></text></OldOldButton>");
    OldButton button("b", text.root());
    EXPECT_EQ(button.caption, "Go");
    EXPECT_EQ(button.ShownFont(), "ButtonNormal");
    // The flags pile up: pressed outranks hover, and disabled outranks both, which are still true
    // at the last two checks.
    button.hover = true;
    EXPECT_EQ(button.ShownFont(), "ButtonActive");
    button.pressed = true;
    EXPECT_EQ(button.ShownFont(), "ButtonPress");
    button.AcceptMessage(Message("Active", 0));
    EXPECT_EQ(button.ShownFont(), "ButtonNormalBW");
    EXPECT_EQ(button.ShownTexture(), button.disabledTexture);
}

TEST_F(OldButtonTest, TheElementsKeysInFileOrder)
{
    // The sizes differ in both directions, so the rectangle tells which picture set it: with
    // "obTall" as the pressed one it is 60 x 90, and the text goes to the centre, (30, 45).
    FilePicture("obWide", 120, 30);
    FilePicture("obTall", 60, 90);
    struct Case
    {
        const char* children;
        IRect rectangle;
        IPoint textPosition;
        int orientation;
    };
    // The rectangles read x, y, width, height. A turn of 90 or 270 swaps 100 x 40 into 40 x 100,
    // whether "orient" comes before or after, while the text position stays the centre of the
    // unturned size, (50, 20). The rectangle's own x and y add to the position: 10 + 5 and 20 + 6
    // give (15, 26). An angle of 45 counts as no turn.
    const Case cases[] = {
        {"<position x='10' y='20'/><rectangle width='100' height='40'/><orient angle='90'/>", IRect(10, 20, 40, 100),
         IPoint(50, 20), 1},
        {"<position x='10' y='20'/><rectangle x='5' y='6' width='100' height='40'/><orient angle='180'/>",
         IRect(15, 26, 100, 40), IPoint(50, 20), 2},
        {"<orient angle='270'/><rectangle width='100' height='40'/>", IRect(0, 0, 40, 100), IPoint(50, 20), 3},
        {"<orient angle='45'/><rectangle width='100' height='40'/>", IRect(0, 0, 100, 40), IPoint(50, 20), 0},
        // The last sizing picture given sizes it; the disabled one never does.
        {"<position x='10' y='20'/><state normal='obWide' pressed='obTall' deactive='obWide'/>", IRect(10, 20, 60, 90),
         IPoint(30, 45), 0},
        {"<state deactive='obWide'/>", IRect(0, 0, 0, 0), IPoint(0, 0), 0},
        // A later child overrides an earlier one.
        {"<state normal='obWide'/><textPosition x='3' y='4'/>", IRect(0, 0, 120, 30), IPoint(3, 4), 0},
        {"<textPosition x='3' y='4'/><state normal='obWide'/>", IRect(0, 0, 120, 30), IPoint(60, 15), 0},
        {"<rectangle width='100' height='40'/><position x='7' y='8'/>", IRect(7, 8, 100, 40), IPoint(50, 20), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        XmlText text(std::string("<OldOldButton name='b'>") + c.children + "</OldOldButton>");
        OldButton button("b", text.root());
        EXPECT_EQ(button.rectangle, c.rectangle);
        EXPECT_EQ(button.textPosition, c.textPosition);
        EXPECT_EQ(button.orientation, c.orientation);
    }
}

TEST_F(OldButtonTest, TheTinyXmlFormReadsTheSameKeysAndPlainText)
{
    const char* const xml = "<OldOldButton name='b'><position x='10' y='20'/><font scale='2' active='obFontHover'/>"
                            "<rectangle width='100' height='40'/><orient angle='90'/><text>Main menu</text>"
                            "</OldOldButton>";
    TiXmlDocument document;
    document.Parse(xml);
    OldButton tiny("b", document.RootElement());
    EXPECT_EQ(tiny.rectangle, IRect(10, 20, 40, 100));
    EXPECT_EQ(tiny.textScale, 2.0f);
    EXPECT_EQ(tiny.fontHover, "obFontHover");
    // The element names the hover font alone, so the normal one keeps its default.
    EXPECT_EQ(tiny.fontNormal, "ButtonNormal");
    EXPECT_EQ(tiny.caption, "Main menu");

    XmlText rapid(xml);
    OldButton fast("b", rapid.root());
    EXPECT_EQ(fast.rectangle, tiny.rectangle);
    EXPECT_EQ(fast.caption, "") << "the RapidXml form takes only an element's name";
}

} // namespace
