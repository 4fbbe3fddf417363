// The game's own box for what the player must be told: its text laid out
// in lines that fit the panel, the answers it takes from window events (OK
// only for a click that starts and ends on its button, or Enter, Space,
// Escape; a quit request or a closed window always), the loop that shows it,
// and its panel drawn over the frame, grown for a long text up to the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
const char* const kLetters = " .,/abcdefghijklmnopqrstuvwxyzOKT";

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
    // A word longer than a line widens the panel and is not cut.
    const std::string longWord = word('d', 90);
    ASSERT_TRUE(box.Layout("ok " + longWord + " ok"));
    EXPECT_EQ(box.Lines(), (std::vector<std::string>{"ok", longWord, "ok"}));
    EXPECT_EQ(box.PanelRect().width, 90 * 8 + 48);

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
        // What the answering key types, which the game must not get too.
        unsigned typed = 0;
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
        {"Enter", {{KeyEvent(EventType::KeyDown, Platform::VK::Return), off}}, Answer::Ok, 13},
        {"Space", {{KeyEvent(EventType::KeyDown, Platform::VK::Space), off}}, Answer::Ok, ' '},
        {"Escape", {{KeyEvent(EventType::KeyDown, Platform::VK::Escape), off}}, Answer::Ok, 27},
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
        EXPECT_EQ(fresh.TypedCharacter(), c.typed) << c.what;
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

    // A quit while it waits ends the loop; so does a window that gives no
    // more events.
    Script quit;
    quit.events = {MouseEvent(EventType::MouseMove, on.x, on.y), KeyEvent(EventType::Quit, 0)};
    EXPECT_EQ(run(quit), Answer::Quit);
    Script none;
    EXPECT_EQ(run(none), Answer::Quit);
}

// The largest difference of red, green and blue.
int Contrast(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

TEST_F(NoticeBoxTest, ThePanelStandsOutFromTheVeiledFrameAndTheButtonFromThePanel)
{
    Core::NoticeBox box;
    ASSERT_TRUE(box.Layout("the text"));
    beginFrame();
    fillScreen(0xFFFFFFFF);
    const IRect panel = box.PanelRect(), button = box.ButtonRect();
    box.Draw(IPoint(0, 0));
    // The frame under the veil is darker but still shows.
    const Rgb veiled = pixel(10, 10);
    EXPECT_LT(veiled.r, 140);
    EXPECT_GT(veiled.r, 60);
    const Rgb rim = pixel(panel.x + 1, panel.y + panel.height / 2);
    const Rgb inside = pixel(panel.x + 10, panel.y + panel.height - 10);
    const Rgb still = pixel(button.x + 6, button.y + 6);
    EXPECT_GE(Contrast(inside, veiled), 30) << inside << " on " << veiled;
    EXPECT_GE(Contrast(rim, inside), 30) << rim << " round " << inside;
    EXPECT_GE(Contrast(still, inside), 30) << still << " on " << inside;
    // Under the mouse the button lights.
    box.Draw(IPoint(button.x + 6, button.y + 6));
    const Rgb hot = pixel(button.x + 6, button.y + 6);
    EXPECT_GE(Contrast(hot, still), 30) << hot << " after " << still;
    EXPECT_GT(hot.r + hot.g + hot.b, still.r + still.g + still.b);
}

// Texts longer than the panel holds: a word wider than the screen (a path
// is cut after its separators), more lines than the screen is high, a long
// paragraph. Every line lies inside the panel above its button, the panel
// within the screen; what does not fit is cut off with "...". Drawn on
// black, the text's white letters show nowhere else.
TEST_F(NoticeBoxTest, ALongTextStaysInsideItsPanelGrownUpToTheScreen)
{
    std::string manyLines, paragraph;
    for (int i = 0; i < 100; ++i)
        manyLines += "line " + std::to_string(i % 10) + "\n";
    for (int i = 0; i < 250; ++i)
        paragraph += "a few words ";
    std::string path;
    for (int i = 0; i < 40; ++i)
        path += "folder/";
    const struct
    {
        const char* what;
        std::string text;
        int panelWidth;
        bool cut;
    } cases[] = {
        {"a word wider than the screen", "ok " + word('e', 200), 1024, false},
        {"a path wider than the screen", path + "file", 1024, false},
        {"a hundred lines", manyLines, 1024, true},
        {"a long paragraph", paragraph, 1024, false},
    };
    for (const auto& c : cases) {
        Core::NoticeBox box;
        ASSERT_TRUE(box.Layout(c.text)) << c.what;
        const IRect panel = box.PanelRect(), button = box.ButtonRect();
        EXPECT_EQ(panel.width, c.panelWidth) << c.what;
        EXPECT_TRUE(panel.x >= 0 && panel.y >= 0 && panel.x + panel.width <= 1024 && panel.y + panel.height <= 768)
            << c.what;
        for (const std::string& line : box.Lines())
            EXPECT_LE(Render::GetStringWidthInFont(line, Core::NoticeBox::kFontName), panel.width - 48)
                << c.what << ": " << line;
        if (c.text == path + "file") {
            ASSERT_EQ(box.Lines().size(), 3u);
            EXPECT_EQ(box.Lines()[0], box.Lines()[1]) << "whole folders on each line";
            EXPECT_EQ(box.Lines()[0].back(), '/');
        }
        EXPECT_EQ(box.Lines().back().size() >= 3 && box.Lines().back().substr(box.Lines().back().size() - 3) == "...",
                  c.cut)
            << c.what << ": " << box.Lines().back();

        beginFrame();
        fillScreen(0xFF000000);
        box.Draw(IPoint(0, 0));
        std::vector<uint8_t> bgra;
        ASSERT_TRUE(dev->ReadPixels(0, 0, 1024, 768, bgra));
        // The text's room: inside the padding, above the button; the button's
        // own label in its middle.
        const IRect text(panel.x + 24, button.y + button.height, panel.width - 48,
                         panel.y + panel.height - 24 - (button.y + button.height));
        const IRect label(button.x, button.y + 8, button.width, button.height - 16);
        int letters = 0, astray = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                const uint8_t* p = &bgra[(std::size_t(767 - y) * 1024 + std::size_t(x)) * 4];
                if (p[0] < 240 || p[1] < 240 || p[2] < 240)
                    continue;
                const IPoint at(x, y);
                if (text.Contains(at))
                    ++letters;
                else if (!label.Contains(at))
                    ++astray;
            }
        EXPECT_GT(letters, 0) << c.what;
        EXPECT_EQ(astray, 0) << c.what << ": letters outside the panel's text or over its button";
    }
}

} // namespace
