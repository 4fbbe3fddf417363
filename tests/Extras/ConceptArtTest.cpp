// The concept art page on the headless device: scenes that wrap at both
// ends with their dots, switches refused while a scene flies in or the old
// one flies out, the pauses counted from the moment the old scene is gone,
// a single scene, a sheet that would never arrive, an empty file, and the
// sheets drawn on their curves.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Extras/ConceptArt.h"
#include "ExtrasTestSupport.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"
#include "math/Random.h"

namespace {

constexpr Rgb kFrame = kPanelColour, kBack = kBackColour, kSheet{230, 60, 60}, kSelected{250, 250, 250},
    kNotSelected{90, 90, 90};

// A sheet that rests at (500, 400) (its 100 x 80 picture over 450 .. 549
// and 360 .. 439) and flies out downward off the screen.
std::string Sheet(const std::string& attributes)
{
    // The appear curve ends at the point where the disappear curve begins, so a sheet does not
    // jump when it changes from one to the other.
    return "<List tex='Sheet' " + attributes +
           "><Appear><Angle key='0'/><Scale key='1'/><Pos x='500' y='-200'/><Pos x='500' y='400'/></Appear>"
           "<Disappear><Angle key='0'/><Scale key='1'/><Pos x='500' y='400'/><Pos x='500' y='-200'/></Disappear>"
           "</List>";
}

// With the default values a sheet waits 0.5 s and then flies for 1 / 2 = 0.5 s, so a scene has
// arrived about a second after it starts.
std::string Scenes(int count, const std::string& attributes = "timeScale='2' pause='0.5'")
{
    std::string scenes;
    // Every scene gets two sheets alike, so that a scene counts as shown or hidden only through
    // more than one sheet.
    for (int i = 0; i < count; ++i)
        scenes += "<Scene>" + Sheet(attributes) + Sheet(attributes) + "</Scene>";
    return "<ConceptArt><ButtonPos x='400' y='40'/><WoodPanel texId='Wood' x='200' y='100'/>" + scenes +
           "</ConceptArt>";
}

class ConceptArtPage : public ExtrasDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(ExtrasDeviceTest::SetUpTestSuite());
        FilePageFrame();
        SolidPicture("BackConceptPanel", 10, 10, kFrame);
        SolidPicture("Sheet", 100, 80, kSheet);
        SolidPicture("Wood", 10, 10, kFrame);
        SolidPicture("Selected", 24, 24, kSelected);
        SolidPicture("NotSelected", 20, 20, kNotSelected);
    }
    void SetUp() override
    {
        ExtrasDeviceTest::SetUp();
        // A fixed seed makes whatever the page draws at random the same in every run.
        math::SeedRandom(7);
    }

    // The settings are in place before "FirstStartLayer", the message that makes the page read
    // them and start its first scene.
    std::unique_ptr<ConceptArt> shown(const std::string& settings)
    {
        folder.write("ConceptArt_Settings.xml", settings);
        XmlText text("<ConceptArt name='ConceptArt'/>");
        auto page = std::make_unique<ConceptArt>("ConceptArt", text.root());
        page->AcceptMessage(Message("FirstStartLayer"));
        return page;
    }
    // Until the current scene has arrived, at most a minute.
    static void settle(ConceptArt& page)
    {
        // 1200 steps of 0.05 s are the minute. The limit turns a sheet that never arrives into a
        // failed check instead of an endless loop.
        for (int i = 0; i < 1200 && !page.current->IsShown(); ++i)
            page.Update(0.05f);
        ASSERT_TRUE(page.current->IsShown());
    }
    // Finds the current scene through its view and returns the number kept by that view's dot. The
    // result is -1 when no view holds the scene, as when there is none.
    static int currentNumber(const ConceptArt& page)
    {
        for (const auto& view : page.views)
            if (view->scene == page.current)
                return view->button->number;
        return -1;
    }
    // One state for each scene in the order of the views: 1 for the selected dot and 0 for the
    // others.
    static std::vector<int> dots(const ConceptArt& page)
    {
        std::vector<int> states;
        for (const auto& view : page.views)
            states.push_back(view->button->state);
        return states;
    }
    // The dot of that scene: its centre.
    static void clickDot(ConceptArt& page, int number)
    {
        // The dots start at the "ButtonPos" of the settings, x 400, and stand 39 apart, so they
        // lie at 400, 439 and 478.
        const IPoint at(400 + 39 * number, 40);
        // The click works on the dot that is hovered, so the mouse has to be moved there before
        // the press.
        page.MouseMove(MouseAt(at.x, at.y));
        page.MouseDown(Core::inputState.GetMousePos());
        page.MouseUp(Core::inputState.GetMousePos());
    }

    ScopedGameInfo game;
    WorkingFolder folder;
};

TEST_F(ConceptArtPage, TheArrowsWrapAtBothEndsAndTheDotsFollow)
{
    auto page = shown(Scenes(3));
    ASSERT_EQ(page->views.size(), 3u);
    EXPECT_EQ(dots(*page), (std::vector<int>{1, 0, 0}));
    // A switch is refused until the scene has arrived, so every step of this test first lets it
    // settle.
    settle(*page);
    page->AcceptMessage(Message("Left_Arrow_Press"));
    EXPECT_EQ(currentNumber(*page), 2) << "left of the first is the last";
    EXPECT_EQ(dots(*page), (std::vector<int>{0, 0, 1}));
    settle(*page);
    page->AcceptMessage(Message("Right_Arrow_Press"));
    EXPECT_EQ(currentNumber(*page), 0) << "right of the last is the first";
    EXPECT_EQ(dots(*page), (std::vector<int>{1, 0, 0}));
    settle(*page);
    page->MouseWheel(-1);
    EXPECT_EQ(currentNumber(*page), 1) << "the wheel turned down is next";
    settle(*page);
    // The page is at scene 1 here, so "previous" gives 0; a turn of 0 is not passed over.
    page->MouseWheel(0);
    EXPECT_EQ(currentNumber(*page), 0) << "any other turn is previous";
}

TEST_F(ConceptArtPage, ADotJumpsToItsSceneAndTheSelectedDotDoesNothing)
{
    auto page = shown(Scenes(3));
    settle(*page);
    clickDot(*page, 0);
    EXPECT_EQ(page->previous, nullptr) << "the selected dot is never hovered";
    EXPECT_TRUE(page->current->IsShown());
    // From scene 0 straight to 2. One step at a time would need two switches, and the second would
    // be refused while the first is under way.
    clickDot(*page, 2);
    EXPECT_EQ(currentNumber(*page), 2);
    EXPECT_EQ(dots(*page), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(page->previous, page->views[0]->scene);
    // The old sheets change to disappearing at the switch itself, before any frame has run, even
    // though they still have a pause to wait.
    EXPECT_EQ(page->previous->lists.front()->state, ConceptArt::List::kDisappearing);
}

TEST_F(ConceptArtPage, NoSwitchIsTakenWhileTheSceneFliesInOrTheOldOneFliesOut)
{
    auto page = shown(Scenes(3));
    // Tries every way to switch. The dot of scene 2 is not the selected one at either call, so
    // only the flight can be the reason for refusing it.
    const auto tryAll = [&] {
        page->AcceptMessage(Message("Right_Arrow_Press"));
        page->AcceptMessage(Message("Left_Arrow_Press"));
        page->MouseWheel(-1);
        page->MouseWheel(1);
        clickDot(*page, 2);
    };
    // 0.2 s is still within the first sheets' pause of 0.5 s, so the wait before the flight blocks
    // a switch as well.
    Frames(*page, 0.2f);
    tryAll();
    EXPECT_EQ(currentNumber(*page), 0) << "during the appear";
    EXPECT_EQ(dots(*page), (std::vector<int>{1, 0, 0}));
    settle(*page);
    page->AcceptMessage(Message("Right_Arrow_Press"));
    ASSERT_EQ(currentNumber(*page), 1);
    // The old sheets need 0.5 s of pause and 0.5 s of flight to be gone, so after 0.2 s the
    // previous scene is still there.
    Frames(*page, 0.2f);
    ASSERT_FALSE(page->previous->IsHidden());
    tryAll();
    EXPECT_EQ(currentNumber(*page), 1) << "during the old scene's disappear";
    EXPECT_EQ(dots(*page), (std::vector<int>{0, 1, 0}));
}

TEST_F(ConceptArtPage, TheNewScenesPauseCountsFromTheMomentTheOldOneIsGone)
{
    // A "timeScale" of 0.5 makes a flight last 1 / 0.5 = 2 s, and the pause is 2 s, long enough to
    // look into each stage with frames of ordinary length.
    auto page = shown(Scenes(2, "timeScale='0.5' pause='2'"));
    Frames(*page, 4.0f);
    settle(*page);
    page->AcceptMessage(Message("Right_Arrow_Press"));
    // The two sheets are picked up right after the switch, so the same pair is followed through
    // the whole change.
    const ConceptArt::List& oldSheet = *page->previous->lists.front();
    const ConceptArt::List& sheet = *page->current->lists.front();
    // Without "pauseDisappear" the old sheet waits "pause" seconds, then
    // flies out for two.
    Frames(*page, 1.9f);
    EXPECT_EQ(oldSheet.state, ConceptArt::List::kDisappearing);
    // A disappearing sheet stays at 0 while it waits. An appearing one instead starts at minus its
    // pause and counts up to 0.
    EXPECT_FLOAT_EQ(oldSheet.time, 0.0f) << "still waiting";
    for (int i = 0; i < 100 && !page->previous->IsHidden(); ++i)
        page->Update(0.05f);
    ASSERT_TRUE(page->previous->IsHidden());
    EXPECT_EQ(sheet.state, ConceptArt::List::kAppearing);
    // The sheet's clock still stands at its starting value, give or take the one frame in which
    // the old scene went. Had both scenes run together, it would be about 4 s further on.
    EXPECT_NEAR(sheet.time, -2.0f, 0.051f) << "the new scene did not move while the old one left";

    clear();
    page->Draw();
    EXPECT_FALSE(near(pixel(500, 400), kSheet)) << "hidden";
    // -2 + 1.85 leaves the clock just short of 0, so the sheet must still be hidden. The next 0.2
    // s take it past 0, and the flight begins.
    Frames(*page, 1.85f);
    clear();
    page->Draw();
    EXPECT_LT(sheet.time, 0.0f);
    EXPECT_FALSE(near(pixel(500, 400), kSheet)) << "hidden for two seconds";
    Frames(*page, 0.2f);
    EXPECT_GE(sheet.time, 0.0f);
    // About 1.7 s of the 2 s flight have now passed; the 0.4 s that follow take it over the end.
    Frames(*page, 1.6f);
    EXPECT_EQ(sheet.state, ConceptArt::List::kAppearing) << "the flight takes two seconds";
    Frames(*page, 0.4f);
    EXPECT_EQ(sheet.state, ConceptArt::List::kShown);
    clear();
    page->Draw();
    EXPECT_TRUE(near(pixel(500, 400), kSheet));
    // The 100 x 80 picture centred on (500, 400) starts at (450, 360), so this point is just
    // inside its corner and x 445 is just outside.
    EXPECT_TRUE(near(pixel(451, 361), kSheet)) << "the curve's point is the picture's centre";
    EXPECT_FALSE(near(pixel(445, 400), kSheet));
}

TEST_F(ConceptArtPage, ASheetWaitsItsOwnDisappearPauseWhenItHasOne)
{
    auto page = shown(Scenes(2, "timeScale='2' pause='0.5' pauseDisappear='1.5'"));
    settle(*page);
    page->AcceptMessage(Message("Right_Arrow_Press"));
    const ConceptArt::List& oldSheet = *page->previous->lists.front();
    // After 1.4 s the ordinary pause of 0.5 s is long over, so a sheet still at 0 must be waiting
    // for its own 1.5 s. The next 0.2 s take it past that.
    Frames(*page, 1.4f);
    EXPECT_FLOAT_EQ(oldSheet.time, 0.0f);
    Frames(*page, 0.2f);
    EXPECT_GT(oldSheet.time, 0.0f);
}

TEST_F(ConceptArtPage, WithOneSceneTheArrowsMakeItsSheetsVanishAndFlyInAgain)
{
    auto page = shown(Scenes(1));
    settle(*page);
    for (const Message& m : {Message("Right_Arrow_Press"), Message("Left_Arrow_Press")}) {
        page->AcceptMessage(m);
        // The only scene is both the one that leaves and the one that comes, so it has to be kept
        // from being updated or drawn as two.
        EXPECT_EQ(page->current, page->previous);
        for (const auto& sheet : page->current->lists) {
            EXPECT_EQ(sheet->state, ConceptArt::List::kAppearing) << "no disappear";
            EXPECT_FLOAT_EQ(sheet->time, -0.5f);
        }
        clear();
        page->Draw();
        EXPECT_FALSE(near(pixel(500, 400), kSheet)) << "gone at once";
        // The clock goes from -0.5 to about -0.05. If the scene were moved once as the current and
        // once as the previous one, it would already be near 0.4.
        Frames(*page, 0.45f);
        EXPECT_LT(page->current->lists.front()->time, 0.0f) << "moved once a frame";
        EXPECT_GT(page->current->lists.front()->time, -0.1f);
        // Together with the 0.45 s before, this covers the pause and the flight of 0.5 s each. The
        // scene is at rest again, so the second message is not refused.
        Frames(*page, 0.6f);
        EXPECT_EQ(page->current->lists.front()->state, ConceptArt::List::kShown);
        EXPECT_EQ(dots(*page), std::vector<int>{1});
    }
}

TEST_F(ConceptArtPage, ATimeScaleOfNoneIsLoggedAndReadAsOneSoThePageStillSwitches)
{
    // Started before the page is made, because the bad value is logged while the settings are
    // being read.
    GlobalLogCapture log;
    auto page = shown(Scenes(2, "timeScale='0' pause='0'"));
    EXPECT_NE(log.logged().find("\"timeScale\" of 0 or less"), std::string::npos);
    EXPECT_FLOAT_EQ(page->current->lists.front()->timeScale, 1.0f);
    // Read as 1, the flight takes one second with no pause before it. With a scale of 0 the sheet
    // would never get to the end of its curve, and every switch would be refused for good.
    Frames(*page, 1.1f);
    EXPECT_TRUE(page->current->IsShown());
    page->AcceptMessage(Message("Right_Arrow_Press"));
    EXPECT_EQ(currentNumber(*page), 1);
}

TEST_F(ConceptArtPage, WithoutScenesItIsLoggedAndOnlyTheFrameAndTheBackButtonWork)
{
    GlobalLogCapture log;
    auto page = shown("<ConceptArt><ButtonPos x='400' y='40'/><WoodPanel texId='Wood' x='0' y='0'/></ConceptArt>");
    EXPECT_NE(log.logged().find("has no \"Scene\""), std::string::npos);
    EXPECT_EQ(page->current, nullptr);
    // There is no current scene to leave or to go to, so switches, frames and drawing all have to
    // work with a null one.
    page->AcceptMessage(Message("Right_Arrow_Press"));
    page->AcceptMessage(Message("Left_Arrow_Press"));
    page->MouseWheel(-1);
    Frames(*page, 0.5f);
    clear();
    page->Draw();
    EXPECT_TRUE(near(pixel(10, 400), kFrame));
    EXPECT_TRUE(near(pixel(93, 38), kBack));
    page->MouseMove(MouseAt(93, 38));
    EXPECT_TRUE(page->MouseDown(Core::inputState.GetMousePos()));
    page->MouseUp(Core::inputState.GetMousePos());
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"BonusBack/down", "BonusBack/press", "BonusBack/up"}));
}

TEST_F(ConceptArtPage, TheDotsStandInARowAndShowWhichSceneIsCurrent)
{
    auto page = shown(Scenes(3));
    clear();
    page->Draw();
    EXPECT_TRUE(near(pixel(400, 40), kSelected));
    // The 24 x 24 picture centred on (400, 40) reaches to about (412, 52), so (411, 51) is on it.
    // The 20 x 20 one on (439, 40) ends near y 50, so y 51 is already free.
    EXPECT_TRUE(near(pixel(411, 51), kSelected)) << "the selected picture centred on its place";
    EXPECT_TRUE(near(pixel(439, 40), kNotSelected));
    EXPECT_TRUE(near(pixel(478, 40), kNotSelected));
    EXPECT_FALSE(near(pixel(439, 51), kNotSelected)) << "the smaller picture, centred too";
}

TEST_F(ConceptArtPage, BeforeTheLayerStartsNothingIsReadAndTheReloadKeyWorksOnlyInDeveloperMode)
{
    folder.write("ConceptArt_Settings.xml", Scenes(2));
    XmlText text("<ConceptArt name='ConceptArt'/>");
    // Built here directly, because the helper would send "FirstStartLayer" at once and the page
    // could not be seen before it.
    ConceptArt page("ConceptArt", text.root());
    EXPECT_TRUE(page.views.empty());
    page.AcceptMessage(Message("FirstStartLayer"));
    EXPECT_EQ(page.views.size(), 2u);
    folder.write("ConceptArt_Settings.xml", Scenes(3));
    struct Case
    {
        bool devMode;
        const char* key;
        std::size_t scenes;
    };
    // The two cases that must not reload come first on the same page, while the count is still 2.
    // Only the last may find the third scene.
    for (Case c : {Case{false, "114", 2}, Case{true, "115", 2}, Case{true, "114", 3}}) {
        game.info.setBool("DevMode", c.devMode);
        page.AcceptMessage(Message("KeyPress", c.key));
        EXPECT_EQ(page.views.size(), c.scenes) << c.devMode << " " << c.key;
    }
    // The reload starts over: no scene is left to fly out, and the current one flies in as it does
    // on the first start.
    EXPECT_EQ(page.previous, nullptr);
    EXPECT_EQ(page.current->lists.front()->state, ConceptArt::List::kAppearing);
}

} // namespace
