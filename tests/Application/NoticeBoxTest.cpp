// The game's own box for what the player must be told: its text laid out
// in lines that fit the panel, the answers it takes from window events (OK
// only for a click that starts and ends on its button, or Enter, Space,
// Escape pressed and released on it; a quit request or a closed window
// always), the loop that shows it,
// and its panel drawn over the frame.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Core/NoticeBox.h"
#include "Platform/Keys.h"
#include "Render/Font.h"
#include "Support/HeadlessDevice.h"
#include "Support/PlatformEvents.h"
#include "Support/TestTexts.h"

namespace {

using Answer = Core::NoticeBox::Answer;
using Platform::EventType;

// Every letter the texts use, each 8 pixels wide: the panel's 592 pixels of
// text take 74 of them.
const char* const kLetters = " .,abcdefghijklmnopqrstuvwxyzOKT";

class NoticeBoxTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        RegisterBlockFont(Core::NoticeBox::kFontName, 255, 8, 16, kLetters);
    }

    // A word of the letter, n long.
    static std::string word(char letter, int n) { return std::string(std::size_t(n), letter); }
    IPoint centreOf(const IRect& r) const { return IPoint(r.x + r.width / 2, r.y + r.height / 2); }
};

TEST_F(NoticeBoxTest, TheTextIsBrokenAtSpacesIntoLinesThatFitItsOwnBreaksKept)
{
    Core::NoticeBox box;
    // 36 + 1 + 36 = 73 letters fit; a third word goes on the next line.
    const std::string a = word('a', 36), b = word('b', 36), c = word('c', 36);
    ASSERT_TRUE(box.Layout(a + " " + b + " " + c + "\nthe end."));
    EXPECT_EQ(box.Lines(), (std::vector<std::string>{a + " " + b, c, "the end."}));
    // A word longer than a line is not cut.
    const std::string longWord = word('d', 90);
    ASSERT_TRUE(box.Layout("ok " + longWord + " ok"));
    EXPECT_EQ(box.Lines(), (std::vector<std::string>{"ok", longWord, "ok"}));

    // More lines make a taller panel, still centred, its button inside it.
    Core::NoticeBox one;
    ASSERT_TRUE(one.Layout("ok"));
    EXPECT_GT(box.PanelRect().height, one.PanelRect().height);
    for (const Core::NoticeBox* b2 : {&box, &one}) {
        const IRect panel = b2->PanelRect(), button = b2->ButtonRect();
        EXPECT_EQ(panel.x + panel.width / 2, 512);
        EXPECT_NEAR(panel.y + panel.height / 2, 384, 1);
        EXPECT_TRUE(button.x > panel.x && button.x + button.width < panel.x + panel.width &&
                    button.y > panel.y && button.y + button.height < panel.y + panel.height);
    }
}

TEST_F(NoticeBoxTest, OkComesFromAClickOnTheButtonOrEnterSpaceEscapeAndAQuitOrCloseAlways)
{
    Core::NoticeBox box;
    ASSERT_TRUE(box.Layout("the text"));
    const IPoint on = centreOf(box.ButtonRect());
    const IPoint off(box.ButtonRect().x - 20, on.y);
    Platform::Event repeated = KeyEvent(EventType::KeyDown, Platform::VK::Return);
    repeated.repeat = true;
    const struct
    {
        const char* what;
        std::vector<std::pair<Platform::Event, IPoint>> events;
        Answer last;
    } cases[] = {
        {"a click on the button",
         {{MouseEvent(EventType::LeftButtonDown, 0, 0), on}, {MouseEvent(EventType::LeftButtonUp, 0, 0), on}},
         Answer::Ok},
        {"pressed beside it, released on it",
         {{MouseEvent(EventType::LeftButtonDown, 0, 0), off}, {MouseEvent(EventType::LeftButtonUp, 0, 0), on}},
         Answer::None},
        {"pressed on it, released beside it",
         {{MouseEvent(EventType::LeftButtonDown, 0, 0), on}, {MouseEvent(EventType::LeftButtonUp, 0, 0), off}},
         Answer::None},
        {"a release alone", {{MouseEvent(EventType::LeftButtonUp, 0, 0), on}}, Answer::None},
        {"Enter", {{KeyEvent(EventType::KeyDown, Platform::VK::Return), off}, {KeyEvent(EventType::KeyUp, Platform::VK::Return), off}},
         Answer::Ok},
        {"Space", {{KeyEvent(EventType::KeyDown, Platform::VK::Space), off}, {KeyEvent(EventType::KeyUp, Platform::VK::Space), off}},
         Answer::Ok},
        {"Escape", {{KeyEvent(EventType::KeyDown, Platform::VK::Escape), off}, {KeyEvent(EventType::KeyUp, Platform::VK::Escape), off}},
         Answer::Ok},
        {"Enter still held", {{KeyEvent(EventType::KeyDown, Platform::VK::Return), off}}, Answer::None},
        {"Enter held from before the box, released", {{KeyEvent(EventType::KeyUp, Platform::VK::Return), off}},
         Answer::None},
        {"Escape pressed, Enter released",
         {{KeyEvent(EventType::KeyDown, Platform::VK::Escape), off}, {KeyEvent(EventType::KeyUp, Platform::VK::Return), off}},
         Answer::None},
        {"a held Enter repeating", {{repeated, off}}, Answer::None},
        {"another key", {{KeyEvent(EventType::KeyDown, Platform::VK::KeyA), off}}, Answer::None},
        {"the right button", {{MouseEvent(EventType::RightButtonUp, 0, 0), on}}, Answer::None},
        {"Alt+F4", {{KeyEvent(EventType::SysKeyDown, Platform::VK::F1 + 3), off}}, Answer::Close},
        {"Alt+Enter", {{KeyEvent(EventType::SysKeyDown, Platform::VK::Return), off}}, Answer::None},
        {"the window's close box", {{KeyEvent(EventType::Close, 0), off}}, Answer::Close},
        {"SIGTERM's quit", {{KeyEvent(EventType::Quit, 0), off}}, Answer::Quit},
    };
    for (const auto& c : cases) {
        Core::NoticeBox fresh;
        ASSERT_TRUE(fresh.Layout("the text"));
        Answer answer = Answer::None;
        for (const auto& [event, mouse] : c.events)
            answer = fresh.Take(event, mouse);
        EXPECT_EQ(answer, c.last) << c.what;
    }
}

TEST_F(NoticeBoxTest, TheLoopDrawsUntilAnsweredAndHandsTheOtherEventsOn)
{
    Core::NoticeBox box;
    ASSERT_TRUE(box.Layout("the text"));
    const IPoint on = centreOf(box.ButtonRect());
    struct Script
    {
        std::deque<Platform::Event> events;
        std::vector<EventType> passed;
        int draws = 0;
        IPoint mouse;
    };
    const auto run = [&](Script& s) {
        return box.Run([&] { ++s.draws; },
                       [&](Platform::Event& e) {
                           if (s.events.empty())
                               return false;
                           e = s.events.front();
                           s.events.pop_front();
                           return true;
                       },
                       [&](const Platform::Event& e) {
                           s.passed.push_back(e.type);
                           // The window moves the pointer as it takes the event.
                           if (e.type == EventType::MouseMove || e.type == EventType::LeftButtonDown ||
                               e.type == EventType::LeftButtonUp)
                               s.mouse = IPoint(e.x, e.y);
                       },
                       [&] { return s.mouse; });
    };

    // Moved onto the button and clicked there: each press counts where the
    // pointer has just gone.
    Script click;
    click.events = {KeyEvent(EventType::Activate, 0), MouseEvent(EventType::MouseMove, 10, 10),
                    MouseEvent(EventType::LeftButtonDown, on.x, on.y), MouseEvent(EventType::LeftButtonUp, on.x, on.y),
                    KeyEvent(EventType::KeyDown, Platform::VK::Return)};
    EXPECT_EQ(run(click), Answer::Ok);
    EXPECT_EQ(click.draws, 4) << "drawn at first and after each event not answering it";
    EXPECT_EQ(click.passed, (std::vector<EventType>{EventType::Activate, EventType::MouseMove,
                                                   EventType::LeftButtonDown, EventType::LeftButtonUp}));
    EXPECT_EQ(click.events.size(), 1u) << "the Enter after the click is the game's again";

    // Escape answers the box, and the character it types is the box's too:
    // the game under it would take that for an Escape of its own and leave
    // its screen.
    Script escape;
    escape.events = {KeyEvent(EventType::KeyDown, Platform::VK::Escape), CharEvent(27),
                     KeyEvent(EventType::KeyUp, Platform::VK::Escape), MouseEvent(EventType::MouseMove, 10, 10)};
    EXPECT_EQ(run(escape), Answer::Ok);
    ASSERT_EQ(escape.events.size(), 1u) << "the key, its character and its release are the box's";
    EXPECT_EQ(escape.events.front().type, EventType::MouseMove);

    // A quit while it waits ends the loop; so does a window that gives no
    // more events.
    Script quit;
    quit.events = {MouseEvent(EventType::MouseMove, on.x, on.y), KeyEvent(EventType::Quit, 0)};
    EXPECT_EQ(run(quit), Answer::Quit);
    Script none;
    EXPECT_EQ(run(none), Answer::Quit);
}

TEST_F(NoticeBoxTest, ThePanelAndItsButtonAreDrawnOverAVeiledFrame)
{
    Core::NoticeBox box;
    ASSERT_TRUE(box.Layout("the text"));
    beginFrame();
    fillScreen(0xFFFFFFFF);
    const IRect panel = box.PanelRect(), button = box.ButtonRect();
    box.Draw(IPoint(0, 0));
    // The frame under the veil is darker but still shows.
    const Rgba veiled = pixel(10, 10);
    EXPECT_LT(veiled.r, 140);
    EXPECT_GT(veiled.r, 60);
    EXPECT_TRUE(near(pixel(panel.x + 1, panel.y + panel.height / 2), Rgb{222, 196, 140}));
    EXPECT_TRUE(near(pixel(panel.x + 10, panel.y + panel.height - 10), Rgb{92, 62, 36}));
    const Rgb still = pixel(button.x + 6, button.y + 6);
    EXPECT_TRUE(near(still, Rgb{132, 90, 48}));
    // Under the mouse the button lights.
    box.Draw(IPoint(button.x + 6, button.y + 6));
    EXPECT_TRUE(near(pixel(button.x + 6, button.y + 6), Rgb{168, 118, 60}));
}

} // namespace
