// The more-games page on the headless device: its three files, the pages of
// six, which page comes first and which next, the arrows, a second "Init",
// clicks on icons through the input state and a recording launcher, the
// TryMore button and the pictures that stand in for it, and the way back.
#include <algorithm>
#include <list>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Core/Layer.h"
#include "Extras/AdvertWidget.h"
#include "Extras/MoreVelmoraGamesWidget.h"
#include "Platform/ScratchFolder.h"
#include "MoreGamesTestSupport.h"
#include "Support/RecordingLauncher.h"

namespace {

// The colours lie far apart, so one pixel read back tells which picture was drawn there.
constexpr Rgb kIcon{200, 60, 60}, kBack{240, 200, 40}, kStandIn{40, 200, 40}, kTryMore{40, 40, 220};
// A sixty-fourth is exact in binary, so the summed steps carry no rounding error: 32 of them are
// exactly half a second.
constexpr float kStep = 1.0f / 64.0f;

// Six places in two rows of three, 120 x 90 pictures; the seventh page's
// single icon in the middle.
const char* const kLayouts = "<Settings>"
                             "<icons count='6'><icon x='100' y='400' dir='right'/><icon x='400' y='400' dir='right'/>"
                             "<icon x='700' y='400' dir='left'/><icon x='100' y='200' dir='right'/>"
                             "<icon x='400' y='200' dir='left'/><icon x='700' y='200' dir='left'/></icons>"
                             "<icons count='1'><icon x='450' y='300' dir='right'/></icons></Settings>";

std::string Name(int i) { return "Game" + std::to_string(i); }

// Tests drive the page by messages and fixed time steps, then look into its public lists. The
// files have to be written before "Init", which reads them.
class MoreGamesPageWidget : public MoreGamesTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base makes the device that the pictures below are filed on, so it runs first, and a
        // fatal failure there ends this set-up too.
        ASSERT_NO_FATAL_FAILURE(MoreGamesTest::SetUpTestSuite());
        for (const char* id : {"Back_Normal", "Back_Active", "Back_Pressed"})
            SolidPicture(id, 60, 40, kBack);
        SolidPicture("MvgStandIn", 100, 50, kStandIn);
        SolidPicture("MvgFront", 10, 10, kTryMore);
        // Every pixel has alpha zero, so neither this picture nor the next can colour a pixel that
        // a test reads.
        FileDevicePicture(*dev, "MVGIconMask", 4, 4, [](int, int) { return 0u; });
        FileDevicePicture(*dev, "RamkaMoreGamesAdd", 4, 4, [](int, int) { return 0u; });
    }
    void SetUp() override
    {
        // This creates the data folder and makes it the working folder; the picture files below
        // need it to exist.
        MoreGamesTest::SetUp();
        pictureFile("icon.png", 120, 90, kIcon);
        for (const char* state : {"normal", "active", "pressed"})
            pictureFile(std::string("try_") + state + ".png", 100, 60, kTryMore);
    }
    // Games 1 to `count` with addresses, and one more in between without.
    void files(int count, const std::string& items = "", const std::string& tryMore = "")
    {
        // The two lists grow together but go to different files: names with addresses to the links
        // file, names with pictures to the page file.
        std::string links, pageLinks;
        for (int i = 1; i <= count; ++i) {
            const std::string address = "https://example.org/" + Name(i);
            links += "<Link name='" + Name(i) + "' value='" + address + "'/>";
            // The address also goes into the game state's table, which is separate from the links
            // file and is asked through GetLink.
            link(Name(i), address);
            // The entry without an address follows Game3, so it appears only with three games or
            // more. It falls inside the first page, where counting it would push Game6 on to the
            // second.
            pageLinks += "<link name='" + Name(i) + "' mainTexture='icon.png'><Description/></link>";
            if (i == 3)
                pageLinks += "<link name='NoAddress' mainTexture='icon.png'/>";
        }
        writeBranding("mvg_links.xml", "<Links>" + links + "</Links>");
        writeBranding("mvg_resources.xml", "<Resources><Page>" + pageLinks + "</Page>" + tryMore + "</Resources>");
        // The layouts cover pages of six and of one only. A test that wants another page size,
        // such as four, writes its own settings over this file.
        writeData("MoreVelmoraGamesWidget_Settings.xml", "<MoreGames>" + items + kLayouts + "</MoreGames>");
    }
    static std::unique_ptr<MoreVelmoraGamesWidget> make()
    {
        // The XML text lives only until make() returns, while the widget lives on.
        XmlText text("<MoreVelmoraGamesWidget name='MoreGames'><position x='0' y='0' width='1024' height='768'/>"
                     "</MoreVelmoraGamesWidget>");
        return std::make_unique<MoreVelmoraGamesWidget>("MoreGames", text.root());
    }
    static std::vector<std::string> shownNames(const MoreVelmoraGamesWidget& page)
    {
        // The list stays empty when there is no current page, so a comparison fails instead of
        // following a null pointer.
        std::vector<std::string> names;
        if (MoreGamesPage* current = page.CurrentPage())
            for (auto& icon : current->icons)
                names.push_back(icon->name);
        return names;
    }
    static std::vector<std::string> names(int first, int last)
    {
        // Both ends count: names(7, 12) gives the six names Game7 to Game12.
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i)
            out.push_back(Name(i));
        return out;
    }
    static void run(MoreVelmoraGamesWidget& page, float seconds)
    {
        // The time is rounded up to whole steps: 0.45 s is 28.8 steps, so 29 updates run, which is
        // 0.453 s.
        for (float t = 0.0f; t < seconds; t += kStep)
            page.Update(kStep);
    }
};

TEST_F(MoreGamesPageWidget, ThirteenGamesMakePagesOfSixSixAndOneAndTheSecondComesFirst)
{
    // Thirteen is two full pages and one left over, which uses both layouts: 6 + 6 + 1.
    files(13);
    auto page = make();
    page->AcceptMessage(Message("Init"));
    // A fatal check, because the lines below index three pages.
    ASSERT_EQ(page->pages.size(), 3u);
    EXPECT_EQ(page->pages[0]->GetLinkCount(), 6) << "the game without an address does not count";
    EXPECT_EQ(page->pages[1]->GetLinkCount(), 6);
    EXPECT_EQ(page->pages[2]->GetLinkCount(), 1);
    EXPECT_EQ(page->icons.size(), 13u);

    page->AcceptMessage(Message("Appear"));
    page->Update(kStep);
    // Names 7 to 12 are the page at index 1, so the page at index 0 is not the one the player sees
    // first.
    EXPECT_EQ(shownNames(*page), names(7, 12));
    // The sixth icon starts after half a second, so a full second lets the whole page come to
    // rest. Until then an arrow would be ignored.
    run(*page, 1.0f);
    ASSERT_TRUE(page->CurrentPage()->AllShown());
    page->AcceptMessage(Message("RightArrow", "press"));
    // The longer run has to cover the old page sliding out as well as the new one sliding in.
    run(*page, 1.5f);
    EXPECT_EQ(shownNames(*page), names(13, 13));
    EXPECT_TRUE(page->CurrentPage()->AllShown()) << "the next page slides in by itself";
    // From the last page the next is the first again. A step back would have shown Game7 to
    // Game12, so the names tell the two apart.
    page->AcceptMessage(Message("LeftArrow", "press"));
    run(*page, 1.5f);
    EXPECT_EQ(shownNames(*page), names(1, 6)) << "both arrows go on to the next page";
}

TEST_F(MoreGamesPageWidget, WithoutAppearTheFirstUpdateMovesOnToTheThirdPage)
{
    files(13);
    auto page = make();
    page->AcceptMessage(Message("Init"));
    // "Init" leaves index 1 current, and without "Appear" a single update already makes index 2
    // current. "Appear" therefore has to come before the first frame if the second page is to be
    // seen.
    page->Update(kStep);
    EXPECT_EQ(shownNames(*page), names(13, 13));
    EXPECT_EQ(page->CurrentPage()->icons[0]->state, MVGIcon::kAppearing);
}

TEST_F(MoreGamesPageWidget, IconsSlideInATenthOfASecondApartAndArrowsWaitForTheLast)
{
    files(13);
    auto page = make();
    page->AcceptMessage(Message("Init"));
    page->AcceptMessage(Message("Appear"));
    // The reference stays with this page's own icons, so the checks below do not depend on which
    // page is current later.
    const auto& icons = page->CurrentPage()->icons;
    ASSERT_EQ(icons.size(), 6u);
    // One step is 1/64 s, enough for the first icon's timer to leave zero while the others still
    // wait their tenths.
    page->Update(kStep);
    EXPECT_GT(icons[0]->fadeTimer, 0.0f) << "the first starts at once";
    // With the step above, 30 steps have run, 0.469 s: just short of the 0.5 s at which the sixth
    // icon starts.
    run(*page, 0.45f);
    EXPECT_EQ(icons[5]->fadeTimer, 0.0f);
    EXPECT_TRUE(icons[0]->IsShown());
    page->AcceptMessage(Message("RightArrow", "press"));
    EXPECT_EQ(icons[0]->state, MVGIcon::kShown) << "an arrow during the slide-in does nothing";
    // Seven more steps make 37, or 0.578 s, so the sixth icon is on its way but not yet at rest.
    run(*page, 0.1f);
    EXPECT_GT(icons[5]->fadeTimer, 0.0f) << "the sixth starts 0.5 s after the first";
    EXPECT_FALSE(icons[5]->IsShown());
    // Now 63 steps have run, 0.984 s, and the last icon has had nearly half a second for its
    // slide.
    run(*page, 0.4f);
    EXPECT_TRUE(icons[5]->IsShown());
    // This has to come before the press: once the icons are leaving, a "down" without effect could
    // no longer be told from a refused one.
    page->AcceptMessage(Message("RightArrow", "down"));
    EXPECT_TRUE(page->CurrentPage()->AllShown()) << "only the press counts";
    page->AcceptMessage(Message("RightArrow", "press"));
    EXPECT_EQ(icons[0]->state, MVGIcon::kDisappearing);
}

TEST_F(MoreGamesPageWidget, ASecondInitWithoutReleaseAddsASecondSetOfIconsAndReleaseEmptiesThePage)
{
    files(13);
    auto page = make();
    page->AcceptMessage(Message("Init"));
    // The list of icons is added to, 13 + 13, while the map holds one entry for a name and the
    // pages are built anew.
    page->AcceptMessage(Message("Init"));
    EXPECT_EQ(page->icons.size(), 26u);
    EXPECT_EQ(page->iconMap.size(), 13u);
    EXPECT_EQ(page->pages.size(), 3u);
    EXPECT_EQ(page->CurrentPage()->icons[0], page->iconMap[Name(7)]) << "the pages use the newest set";
    // Index 6 in the list is Game7 of the first set: the same name as the icon on the page, but
    // another object.
    EXPECT_NE(page->CurrentPage()->icons[0], page->icons[6]);

    page->AcceptMessage(Message("Release"));
    EXPECT_TRUE(page->icons.empty() && page->iconMap.empty() && page->pages.empty() && page->items.empty());
    EXPECT_FALSE(page->backButton);
    EXPECT_EQ(page->CurrentPage(), nullptr);
    // Updating and drawing after "Release" must cope with no pages, no icons and no back button.
    // Nothing is compared here; getting through is the test.
    page->Update(kStep);
    page->Draw();
}

TEST_F(MoreGamesPageWidget, OfTwoLinksOfOneNameTheFirstIsTheIcon)
{
    // This writes all three files, so the links file with the doubled name has to be written after
    // it.
    files(1);
    writeBranding("mvg_links.xml", "<Links><Link name='Game1' value='https://example.org/first'/>"
                                   "<Link name='Game1' value='https://example.org/second'/></Links>");
    auto page = make();
    page->AcceptMessage(Message("Init"));
    // Both links become icons, but the map keeps the first within one load. That differs from a
    // second "Init", where the newer icon takes over the name.
    ASSERT_EQ(page->icons.size(), 2u);
    EXPECT_EQ(page->iconMap["Game1"], page->icons[0]);
    EXPECT_EQ(page->CurrentPage()->icons[0], page->icons[0]);
}

TEST_F(MoreGamesPageWidget, OnePageIsShownFirstAndNoPageAtAllIsNoCrash)
{
    files(4);
    // The common layouts have none for four icons, so this file replaces the one just written.
    writeData("MoreVelmoraGamesWidget_Settings.xml",
              "<M><Settings><icons count='4'><icon x='100' y='100'/><icon x='300' y='100'/><icon x='500' y='100'/>"
              "<icon x='700' y='100'/></icons></Settings></M>");
    auto page = make();
    page->AcceptMessage(Message("Init"));
    ASSERT_EQ(page->pages.size(), 1u);
    // Index 1 would be the usual start; with a single page it becomes 1 % 1 = 0.
    EXPECT_EQ(page->currentPage, 0) << "the start page wraps to the pages there are";
    page->AcceptMessage(Message("Appear"));
    run(*page, 1.0f);
    EXPECT_TRUE(page->CurrentPage()->AllShown());
    page->AcceptMessage(Message("LeftArrow", "press"));
    // Two seconds leave room for the page to slide out and, being its own successor, in again.
    run(*page, 2.0f);
    EXPECT_TRUE(page->CurrentPage()->AllShown()) << "the one page comes back";

    // The files are now empty lists. The addresses of the four earlier games stay in the link
    // table, but no page entry names them.
    files(0);
    auto empty = make();
    empty->AcceptMessage(Message("Init"));
    EXPECT_TRUE(empty->pages.empty());
    EXPECT_EQ(empty->CurrentPage(), nullptr);
    empty->AcceptMessage(Message("Appear"));
    empty->AcceptMessage(Message("RightArrow", "press"));
    empty->Update(kStep);
    empty->MouseMove(MouseAt(500, 400));
    EXPECT_FALSE(empty->MouseDown(IPoint(500, 400)));
    empty->MouseUp(IPoint(500, 400));
    // Cleared first, so that the pixel below can only come from this page's drawing.
    clear();
    empty->Draw();
    EXPECT_TRUE(near(pixel(93, 38), kBack)) << "the way back is there";
}

TEST_F(MoreGamesPageWidget, MissingFilesAreLoggedAndTheWayBackStays)
{
    GlobalLogCapture log;
    // No test file was written here, so the data folder holds just the pictures from SetUp and all
    // three reads fail.
    auto page = make();
    page->AcceptMessage(Message("Init"));
    for (const char* file : {"MoreVelmoraGamesWidget_Settings.xml", "mvg_links.xml", "mvg_resources.xml"})
        EXPECT_NE(log.logged().find(file), std::string::npos) << file;
    EXPECT_TRUE(page->pages.empty() && page->icons.empty() && page->items.empty());
    // The back button does not depend on the files, so the player can leave even when nothing
    // could be loaded.
    ASSERT_TRUE(page->backButton);

    // A file that is there but lacks its page element is a different case from a missing file and
    // has its own log line.
    writeBranding("mvg_resources.xml", "<Resources/>");
    page->AcceptMessage(Message("Init"));
    EXPECT_NE(log.logged().find("has no \"Page\""), std::string::npos);
}

class MoreGamesClicks : public MoreGamesPageWidget
{
protected:
    // Loaded, appeared and at rest on a layer of the screen that hears the
    // input state; the first icon of the page shown stands at (100, 400).
    MoreVelmoraGamesWidget* shown(LiveLayer& live)
    {
        // Thirteen games put Game7 first on the page shown, which is why the clicks expect that
        // address.
        files(13);
        auto* page = live.add(make().release());
        page->AcceptMessage(Message("Init"));
        page->AcceptMessage(Message("Appear"));
        run(*page, 1.5f);
        EXPECT_TRUE(page->CurrentPage()->AllShown());
        // A frame drawn, as every frame is: the buttons take the mouse where
        // they were drawn.
        clear();
        page->Draw();
        return page;
    }
    // It is a fixture member, so it is in place before a test's body makes its page, and opened()
    // returns what was launched as lines of text.
    RecordingLauncher launcher;
};

TEST_F(MoreGamesClicks, APressAndAReleaseOnOneIconOpenItsLinkOnce)
{
    LiveLayer live("MoreGames");
    shown(live);
    // The middle of the first icon: it stands at (100, 400) and its picture is 120 x 90, so 100 +
    // 60 and 400 + 45.
    live.click(160, 445);
    EXPECT_EQ(launcher.opened(1), "https://example.org/Game7\n");
    // A move inside the icon after the release must not launch again.
    live.move(170, 450);
    EXPECT_EQ(launcher.opened(), "https://example.org/Game7\n") << "once";
}

TEST_F(MoreGamesClicks, APressOrAReleaseOutsideTheIconOpensNothing)
{
    LiveLayer live("MoreGames");
    shown(live);
    // The icons of this row cover x from 100 to 220 and from 400 to 520, so 300 touches neither. A
    // link opens only when press and release hit the same icon.
    live.click(300, 445);    // between two icons
    live.down(300, 445);     // pressed between,
    live.up(160, 445);       // released on one
    live.down(160, 445);     // pressed on one,
    live.up(460, 445);       // released on another
    live.down(160, 445);     // pressed on one,
    live.up(300, 445);       // released beside it
    EXPECT_EQ(launcher.opened(), "");
}

TEST_F(MoreGamesClicks, WithAdvertisementOffIconsHoverButAClickOpensNothing)
{
    // Hovering is checked as well as the click, so an icon that never heard the mouse would not
    // pass for one that declined to open.
    game.info.setBool("advertisement", false);
    LiveLayer live("MoreGames");
    MoreVelmoraGamesWidget* page = shown(live);
    live.move(160, 445);
    EXPECT_TRUE(page->CurrentPage()->icons[0]->hovered);
    live.click(160, 445);
    EXPECT_EQ(launcher.opened(), "");
}

TEST_F(MoreGamesClicks, TheBackButtonReportsItsPress)
{
    LiveLayer live("MoreGames");
    shown(live);
    // Loading and appearing may have queued messages; they are dropped so that the reports come
    // from the click alone.
    Core::messageManager.ClearAll();
    live.click(93, 38);
    const std::vector<std::string> reports = TakeReports();
    // The press is searched for, since a click can report more than this one message.
    EXPECT_NE(std::find(reports.begin(), reports.end(), "MoreVelmoraGamesBack/press"), reports.end());
}

class MoreGamesButton : public MoreGamesPageWidget
{
protected:
    void SetUp() override
    {
        MoreGamesPageWidget::SetUp();
        files(2, "<Item type='IfNoButtonTexture' x='800' y='600' yBound='0' textureId='MvgStandIn'/>",
              "<TryMoreBig x='0' y='0' yBound='5' frontTex='MvgFront' texX='0' texY='0'>"
              "<Textures normal='try_normal.png' active='try_active.png' pressed='try_pressed.png'/></TryMoreBig>");
        game.info.SetShowMoreGames(true);
        game.info.SetGlobalString("mvg_type", "Big");
    }
    // Whether the page draws the TryMore button and the stand-in picture.
    std::pair<bool, bool> drawn()
    {
        // A fresh page for each call, because a change to the game state has to be there when
        // "Init" runs.
        auto page = make();
        page->AcceptMessage(Message("Init"));
        clear();
        page->Draw();
        return {bool(near(pixel(518, 110), kTryMore)), bool(near(pixel(850, 625), kStandIn))};
    }
};

TEST_F(MoreGamesButton, TheButtonOfTheKindShowsOnlyWithMoreGamesAndAdvertisementOn)
{
    // The starting case has all conditions met; the cases after it take away one at a time and put
    // it back, so each is tested alone.
    EXPECT_EQ(drawn(), std::make_pair(true, false));

    game.info.SetGlobalString("mvg_type", "Small");
    EXPECT_EQ(drawn(), std::make_pair(false, true)) << "no element for the kind";
    game.info.SetGlobalString("mvg_type", "Big");

    game.info.SetShowMoreGames(false);
    EXPECT_EQ(drawn(), std::make_pair(false, true));
    game.info.SetShowMoreGames(true);

    game.info.setBool("advertisement", false);
    EXPECT_EQ(drawn(), std::make_pair(false, true));
}

TEST_F(MoreGamesButton, ByDefaultNoButtonIsMadeAndTheStandInDraws)
{
    // A second game state on top of the fixture's, in which "mvg_type" was never set.
    ScopedGameInfo fresh;
    fresh.info.SetShowMoreGames(true);
    // The links are carried over so that the two games keep their addresses and the missing kind
    // is the difference under test.
    fresh.info.links = game.info.links;
    auto page = make();
    page->AcceptMessage(Message("Init"));
    EXPECT_FALSE(page->button);
    EXPECT_EQ(page->buttonKind, "not_draw");
    clear();
    page->Draw();
    EXPECT_TRUE(near(pixel(850, 625), kStandIn));
}

TEST_F(MoreGamesButton, TheButtonOpensTryMoreGames)
{
    RecordingLauncher launcher;
    link("try-more-games", "https://example.org/more");
    LiveLayer live("MoreGames");
    auto* page = live.add(make().release());
    page->AcceptMessage(Message("Init"));
    // A fatal check, because the next line follows the button pointer.
    ASSERT_TRUE(page->ButtonShown());
    EXPECT_EQ(page->button->links, (std::list<std::string>{"try-more-games"}));
    clear();
    // Drawn before the click, because the button takes the mouse where it was last drawn.
    page->Draw();
    live.click(518, 110);
    EXPECT_EQ(launcher.opened(1), "https://example.org/more\n");
}

} // namespace

namespace {

// The demo's own page and banner read cleanly: every game has its address,
// twelve make two full pages, so the page shown first is full too, and both
// banners lead somewhere.
TEST_F(MoreGamesPageWidget, TheDemosPageAndBannerReadWithoutAFault)
{
    {
        // The links are loaded with the source folder as the working folder. The inner block ends
        // that before the data folder is entered below.
        testsupport::WorkingFolder top(ORCHAVEL_SOURCE_DIR);
        game.info.LoadLinks();
    }
    testsupport::WorkingFolder data(std::string(ORCHAVEL_SOURCE_DIR) + "/data");
    // Capturing starts after the links are loaded, so the log check at the end covers the page and
    // the banner only.
    GlobalLogCapture log;
    auto page = make();
    page->AcceptMessage(Message("Init"));
    ASSERT_EQ(page->pages.size(), 2u);
    EXPECT_EQ(page->pages[0]->icons.size(), 6u);
    EXPECT_EQ(page->pages[1]->icons.size(), 6u);
    for (const auto& shownPage : page->pages)
        for (const auto& icon : shownPage->icons) {
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the address begins with the scheme. An unknown name fails here too.
            EXPECT_EQ(game.info.GetLink(icon->name).rfind("https://", 0), 0u) << icon->name;
            EXPECT_EQ(icon->picture->GetBitmapRect(), IRect(0, 0, 150, 110)) << icon->name;
        }

    AdvertWidget banner("AdvertWidget", XmlText("<AdvertWidget/>").root());
    banner.LoadSettings();
    EXPECT_EQ(banner.images.size(), 2u);
    // Messages naming either widget count as faults; lines from other parts do not matter to this
    // test.
    for (const char* owner : {"MoreVelmoraGamesWidget", "AdvertWidget"})
        EXPECT_EQ(log.logged().find(owner), std::string::npos) << log.logged();
}

} // namespace
