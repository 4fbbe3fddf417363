// The game icons of the more-games page and the pages that group them: the
// slides one after another, the overshoot and its mirror, the hover's sound,
// growth and lit frame, the tooltip and its centred description lines, and
// which links a page takes and where it places their icons.
#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Extras/MVGIcon.h"
#include "Extras/MoreGamesPage.h"
#include "MoreGamesTestSupport.h"
#include "Support/RecordingLauncher.h"
#include "Support/TestTexts.h"
#include "Support/ToneSamples.h"

namespace {

// The frame's light is pure blue, so adding it to the icon changes only the blue channel and can
// be told from growth or fading.
constexpr Rgb kIcon{200, 60, 60}, kMaskStripe{250, 250, 250}, kFrameLight{0, 0, 200};
// A power of two, so sums of steps are exact in floating point: 16 steps are exactly 0.25 s, and
// the timing checks do not depend on rounding.
constexpr float kStep = 1.0f / 64.0f;
constexpr int kW = 100, kH = 80;

// Icons here are made from two elements, as on the page: one gives the name and address, the other
// the picture and description. The mask and frame pictures are filed once for the suite, the
// icon's own picture file is written for each test.
class MoreGamesIcons : public MoreGamesTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(MoreGamesTest::SetUpTestSuite());
        // The mask is clear but for a stripe along its top.
        FileDevicePicture(*dev, "MVGIconMask", kW, kH,
                          [](int, int y) { return y >= kH - 4 ? OpaqueArgb(kMaskStripe) : 0u; });
        SolidPicture("RamkaMoreGamesAdd", kW, kH, kFrameLight);
        // Letters are 10 pixels wide in this font and 6 in the next, so lines of the two fonts
        // differ in width by known amounts.
        RegisterBlockFont("MvgWide", 255, 10, 16);
        RegisterBlockFont("MvgNarrow", 255, 6, 16);
    }
    void SetUp() override
    {
        MoreGamesTest::SetUp();
        pictureFile("icon.png", kW, kH, kIcon);
    }
    // An icon placed at (x, y) from a resources "link" element.
    std::shared_ptr<MVGIcon> placed(const std::string& name, IPoint at, const std::string& dir = "right",
                                    float delay = 0.0f, const std::string& description = "")
    {
        // The constructor takes only this element; picture, description, place, direction and
        // delay come with Place below. An icon that was never placed has no picture.
        XmlText linkText("<Link name='" + name + "' value='https://example.org/" + name + "'/>");
        auto icon = std::make_shared<MVGIcon>(linkText.root());
        // The description goes in as XML, so a caller can pass line elements with their own fonts.
        XmlText page("<link name='" + name + "' mainTexture='icon.png'><Description>" + description +
                     "</Description></link>");
        icon->Place(page.root(), at, dir, delay);
        return icon;
    }
    static void run(MVGIcon& icon, float seconds)
    {
        // Only whole steps are run, so the time is rounded up: 0.24 s becomes 16 steps, which is
        // 0.25 s, and 0.36 s becomes 24 steps, which is 0.375 s.
        for (float t = 0.0f; t < seconds; t += kStep)
            icon.Update(kStep);
    }
    std::shared_ptr<MVGIcon> shown(IPoint at)
    {
        auto icon = placed("Orchard", at);
        icon->StartAppear();
        // Half a second is 32 steps, enough for the 0.4 s slide, since the icon is placed without
        // a delay.
        run(*icon, 0.5f);
        EXPECT_TRUE(icon->IsShown());
        return icon;
    }
};

TEST_F(MoreGamesIcons, AnIconIsOffUntilItAppearsThenSlidesForFourTenthsOfASecondAfterItsDelay)
{
    auto icon = placed("Orchard", IPoint(300, 300), "right", 0.25f);
    EXPECT_EQ(icon->name, "Orchard");
    EXPECT_TRUE(icon->IsOff());
    clear();
    icon->Draw();
    EXPECT_TRUE(near(pixel(350, 340), {0, 0, 0})) << "off draws nothing";

    icon->StartAppear();
    // This runs exactly 0.25 s, the whole delay, and the slide has still not begun.
    run(*icon, 0.24f);
    EXPECT_EQ(icon->fadeTimer, 0.0f) << "still waiting";
    // Now 0.375 s of the slide have passed, just under its 0.4 s; the four steps that follow bring
    // it to 0.4375 s and finish it.
    run(*icon, 0.36f);
    EXPECT_EQ(icon->state, MVGIcon::kAppearing);
    run(*icon, 0.06f);
    EXPECT_TRUE(icon->IsShown());
    // A delay of -1 marks that the wait is over, which 0 could not do because it is also a valid
    // delay.
    EXPECT_EQ(icon->delay, -1.0f);

    // Disappearing runs the same timer backwards, from fadeTime down to 0. The 43 steps below
    // leave room for the 0.25 s delay as well as the slide.
    icon->StartDisappear();
    EXPECT_EQ(icon->fadeTimer, icon->fadeTime);
    run(*icon, 0.25f + 0.42f);
    EXPECT_TRUE(icon->IsOff());
    EXPECT_EQ(icon->fadeTimer, 0.0f);
}

TEST_F(MoreGamesIcons, FromTheLeftWithAThreePixelOvershootOrMirroredFromTheRight)
{
    auto right = placed("A", IPoint(300, 300), "right");
    auto left = placed("B", IPoint(300, 300), "left");
    // The direction word names the way the icon moves: "right" starts 40 pixels left of its place,
    // passes it by 3 and settles back. "left" has the same frames with the opposite sign, which
    // side stands for.
    for (auto [icon, side] : {std::pair(right, 1.0f), std::pair(left, -1.0f)}) {
        EXPECT_FLOAT_EQ(icon->slide.getGlobalFrame(0.0f), side * -40.0f);
        EXPECT_FLOAT_EQ(icon->slide.getGlobalFrame(0.5f), side * 3.0f);
        EXPECT_FLOAT_EQ(icon->slide.getGlobalFrame(1.0f), 0.0f);
        EXPECT_FLOAT_EQ(icon->swing.getGlobalFrame(0.0f), side * -3.0f);
        EXPECT_FLOAT_EQ(icon->swing.getGlobalFrame(1.0f), 0.0f);
    }

    // Half way (eased 0.5): 3 pixels past its place at half alpha.
    right->StartAppear();
    // The timer is set straight to half of the 0.4 s slide, so the picture can be checked at one
    // known moment.
    right->fadeTimer = 0.2f;
    clear();
    right->Draw();
    // The left edge is at 300 + 3 = 303, so x = 301 is still black and x = 306 shows the icon's
    // colour halved over black: 200 and 60 become 100 and 30.
    EXPECT_TRUE(near(pixel(301, 340), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(306, 340), {100, 30, 30}, 4));
    left->StartAppear();
    left->fadeTimer = 0.2f;
    // Both icons share one place, so the first has to be wiped before the mirrored one is checked;
    // that one starts at 300 - 3 = 297.
    clear();
    left->Draw();
    EXPECT_TRUE(near(pixel(298, 340), {100, 30, 30}, 4)) << "mirrored: 3 pixels short of its place";
}

TEST_F(MoreGamesIcons, ShownItDrawsItsPictureUnderItsMaskAtItsPlace)
{
    auto icon = shown(IPoint(300, 300));
    clear();
    icon->Draw();
    // At (300, 300) the 100 x 80 picture ends at x = 399 and y = 379, and the mask's stripe fills
    // its top four rows, 376 to 379.
    EXPECT_TRUE(near(pixel(301, 301), kIcon));
    EXPECT_TRUE(near(pixel(398, 340), kIcon));
    EXPECT_TRUE(near(pixel(350, 378), kMaskStripe)) << "the mask over the picture";
    EXPECT_TRUE(near(pixel(299, 340), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(401, 340), {0, 0, 0}));
}

TEST_F(MoreGamesIcons, HoverPlaysItsSoundOnceGrowsToOnePointZeroFiveAndLightsTheFrameToHalf)
{
    // The sound must be registered before the first move, or the hover would have no sample to
    // play.
    ASSERT_TRUE(RegisterTone("ButtonOnMouseBonus", 20.0));
    auto icon = shown(IPoint(300, 300));
    // Voices other tests left would fill the sample's eight.
    for (int id : VoiceIds())
        MM::Manager::Instance().StopSample(id);
    // Only the difference is compared, so voices of other samples that are still sounding do not
    // matter.
    const std::size_t before = VoiceIds().size();
    // Both moves are inside the icon, so only the first enters it; a sound started on each move
    // would give two voices.
    icon->MouseMove(MouseAt(350, 340));
    icon->MouseMove(MouseAt(360, 330));
    EXPECT_EQ(VoiceIds().size() - before, 1u) << "once on entering";
    EXPECT_TRUE(icon->hovered);
    EXPECT_TRUE(icon->tooltip->IsShown());
    // This runs 13 steps, a little over 0.2 s, and the timer has to stop at hoverTime and not run
    // past it.
    run(*icon, 0.2f);
    EXPECT_FLOAT_EQ(icon->hoverTimer, icon->hoverTime);
    clear();
    icon->Draw();
    // Half of the frame's blue 200 is added to the icon's 60, which gives 160; red and green stay
    // at 200 and 60.
    EXPECT_TRUE(near(pixel(350, 340), {200, 60, 160}, 4)) << "the frame added at half alpha";
    // Growing 100 pixels by 5 percent adds 2.5 on each side, so the left edge moves from 300 to
    // 297.5: x = 298 is lit and x = 296 is not.
    EXPECT_TRUE(near(pixel(298, 340), {200, 60, 160}, 4)) << "grown by 2.5 pixels each side";
    EXPECT_TRUE(near(pixel(296, 340), {0, 0, 0}));

    icon->MouseMove(MouseAt(100, 100));
    EXPECT_FALSE(icon->hovered);
    EXPECT_FALSE(icon->tooltip->IsShown());
    run(*icon, 0.2f);
    EXPECT_EQ(icon->hoverTimer, 0.0f);
    clear();
    icon->Draw();
    EXPECT_TRUE(near(pixel(350, 340), kIcon));
    // The voices are stopped again so that this test does not use up the sample's limit for later
    // ones.
    for (int id : VoiceIds())
        MM::Manager::Instance().StopSample(id);
}

TEST_F(MoreGamesIcons, OnlyAShownIconHearsTheMouse)
{
    auto icon = placed("Orchard", IPoint(300, 300));
    icon->StartAppear();
    // One step leaves the icon in the middle of its slide, where it ignores the mouse although the
    // point lies over its place.
    icon->Update(kStep);
    icon->MouseMove(MouseAt(350, 340));
    EXPECT_FALSE(icon->hovered);
    EXPECT_FALSE(icon->MouseDown(IPoint(350, 340)));
    // HitTest looks only at the rectangle and not at the state, so it says yes even now. Its
    // bounds are strict on both sides: 301 is inside, while x = 300 and y = 380 are not.
    EXPECT_TRUE(icon->HitTest(IPoint(301, 301)));
    EXPECT_FALSE(icon->HitTest(IPoint(300, 340))) << "the edges are outside";
    EXPECT_FALSE(icon->HitTest(IPoint(350, 380)));
}

TEST_F(MoreGamesIcons, APressOrAReleaseCountsOnlyOnTheIconWhateverTheLastMoveSaid)
{
    RecordingLauncher launcher;
    // This address differs by one letter's case from the one in the icon's own element, and this
    // one is expected at the launcher: the icon finds its address by name when it opens.
    link("Orchard", "https://example.org/orchard");
    auto icon = shown(IPoint(300, 300));
    icon->MouseMove(MouseAt(350, 340));
    // The point passed with the press decides, not the hover left by the last move.
    EXPECT_FALSE(icon->MouseDown(IPoint(500, 500))) << "hovered a moment ago, pressed elsewhere";
    EXPECT_TRUE(icon->MouseDown(IPoint(350, 340)));
    // A release off the icon drops the press, so the release over it that follows has nothing to
    // complete.
    icon->MouseUp(IPoint(500, 500));
    EXPECT_FALSE(icon->pressed);
    icon->MouseUp(IPoint(350, 340));
    EXPECT_EQ(launcher.opened(), "") << "the press ended with the release elsewhere";
    EXPECT_TRUE(icon->MouseDown(IPoint(350, 340)));
    // The release only has to be over the icon, not on the very pixel that was pressed.
    icon->MouseUp(IPoint(351, 341));
    EXPECT_EQ(launcher.opened(1), "https://example.org/orchard\n");
    Core::messageManager.ClearAll();
}

TEST_F(MoreGamesIcons, TheDescriptionCentresEveryLineInTheWidthOfTheWidestAndTheTooltipStandsUnderTheIcon)
{
    auto icon = placed("Orchard", IPoint(300, 300), "right", 0.0f,
                       "<line font='MvgWide'>AAAA</line><line font='MvgNarrow'>AA</line>");
    ASSERT_EQ(icon->description->getLines().size(), 2u);
    const IPoint size = icon->description->getSize();
    // The tooltip is anchored by its lower left corner: from the icon's middle at x = 350 it goes
    // left by half the description's width and 15 more, and down by its height and 24, since y
    // grows upward.
    EXPECT_EQ(icon->tooltip->anchor, IPoint(300 + kW / 2 - size.x / 2 - 15, 300 - size.y - 24));

    clear();
    icon->description->Draw(200.0f, 300.0f);
    // The lit span of every row: both lines share one middle.
    std::set<std::pair<int, int>> spans;
    for (int y = 200; y < 400; ++y) {
        // -1 stands for no lit pixel, so blank rows above, between and below the lines add no
        // span.
        int low = -1, high = -1;
        for (int x = 150; x < 350; ++x)
            if (pixel(x, y).r > 128) {
                if (low < 0)
                    low = x;
                high = x;
            }
        if (low >= 0)
            spans.insert({low, high});
    }
    ASSERT_EQ(spans.size(), 2u);
    // Pairs sort by their left edge by default, so the spans are compared by width instead.
    const auto byWidth = [](auto a, auto b) { return a.second - a.first < b.second - b.first; };
    const auto wide = *std::max_element(spans.begin(), spans.end(), byWidth);
    const auto narrow = *std::min_element(spans.begin(), spans.end(), byWidth);
    // Four letters of 10 pixels and two of 6. The narrow line is centred by starting 14 pixels in,
    // (40 - 12) / 2, and the check on the middles allows one pixel for rounding.
    EXPECT_EQ(wide.second - wide.first + 1, 40);
    EXPECT_EQ(narrow.second - narrow.first + 1, 12);
    EXPECT_NEAR((wide.first + wide.second) / 2.0, (narrow.first + narrow.second) / 2.0, 1.0);
}

class MoreGamesPages : public MoreGamesIcons
{
protected:
    // The icon goes into the map without being placed, so it has no picture until a page's Layout
    // places it; a second icon of the same name would replace the first.
    std::shared_ptr<MVGIcon> icon(const std::string& name)
    {
        XmlText text("<Link name='" + name + "' value='x'/>");
        return map[name] = std::make_shared<MVGIcon>(text.root());
    }
    std::map<std::string, std::shared_ptr<MVGIcon>> map;
};

TEST_F(MoreGamesPages, APageTakesSixLinksWithAddressesAndSkipsThoseWithout)
{
    for (const char* name : {"G1", "G2", "G3", "G4", "G5", "G6", "G7"})
        link(name, std::string("https://example.org/") + name);
    MoreGamesPage page;
    XmlText unknown("<link name='Nowhere'/>");
    // The result says whether the page had room, not whether it gained a link: a link without an
    // address is passed over with true, and the count stays 0.
    EXPECT_TRUE(page.AddLink(unknown.root()));
    EXPECT_EQ(page.GetLinkCount(), 0) << "taken, not added";
    for (const char* name : {"G1", "G2", "G3", "G4", "G5", "G6"}) {
        XmlText link(std::string("<link name='") + name + "'/>");
        EXPECT_TRUE(page.AddLink(link.root()));
    }
    XmlText seventh("<link name='G7'/>");
    EXPECT_FALSE(page.AddLink(seventh.root()));
    // The same link was answered with true above, so being full is checked before the address.
    EXPECT_FALSE(page.AddLink(unknown.root())) << "full is full";
    EXPECT_EQ(page.GetLinkCount(), 6);
    EXPECT_EQ(page.linkNames, (std::list<std::string>{"G1", "G2", "G3", "G4", "G5", "G6"}));
}

TEST_F(MoreGamesPages, TheLayoutOfThePagesCountPlacesItsIconsInPageOrderATenthOfASecondApart)
{
    for (const char* name : {"G1", "G2", "G3"}) {
        link(name, "https://example.org/g");
        icon(name);
    }
    icon("Other");
    // The layout is chosen by its count, not by its position: the page has two links, so the
    // second is used, and neither the first nor the one without a count serves in its place.
    XmlText settings("<Settings><icons count='3'><icon x='1' y='1' dir='right'/></icons>"
                     "<icons count='2'><icon x='100' y='500' dir='right'/><icon x='300' y='500' dir='left'/></icons>"
                     "<icons><icon x='9' y='9'/></icons></Settings>");
    // This order decides the places, not the order of AddLink: G3 comes before G1 here and gets
    // the first place. Other and G2 are not on the page and use up no place.
    XmlText resources("<Page><link name='G3' mainTexture='icon.png'/><link name='Other' mainTexture='icon.png'/>"
                      "<link name='G1' mainTexture='icon.png'/><link name='G2' mainTexture='icon.png'/></Page>");
    MoreGamesPage page;
    for (const char* name : {"G1", "G3"}) {
        XmlText link(std::string("<link name='") + name + "'/>");
        page.AddLink(link.root());
    }
    page.Layout(resources.root(), map, settings.root());
    ASSERT_EQ(page.icons.size(), 2u);
    EXPECT_EQ(page.icons[0], map["G3"]) << "in the order of the page element";
    EXPECT_EQ(page.icons[0]->position, IPoint(100, 500));
    EXPECT_FLOAT_EQ(page.icons[0]->startDelay, 0.0f);
    EXPECT_FLOAT_EQ(page.icons[0]->slide.getGlobalFrame(0.0f), -40.0f);
    EXPECT_EQ(page.icons[1], map["G1"]);
    EXPECT_EQ(page.icons[1]->position, IPoint(300, 500));
    // Each icon waits a tenth of a second longer than the one before it, so the second starts at
    // 0.1.
    EXPECT_FLOAT_EQ(page.icons[1]->startDelay, 0.1f);
    EXPECT_FLOAT_EQ(page.icons[1]->slide.getGlobalFrame(0.0f), 40.0f);
    EXPECT_FALSE(map["Other"]->picture) << "not on this page";

    EXPECT_TRUE(page.AllGone());
    EXPECT_FALSE(page.AllShown());
    page.Start();
    // 40 steps are 0.625 s, enough for the last icon's 0.1 s delay and 0.4 s slide.
    for (int i = 0; i < 40; ++i)
        page.Update(kStep);
    EXPECT_TRUE(page.AllShown());
    page.Hide();
    for (int i = 0; i < 40; ++i)
        page.Update(kStep);
    EXPECT_TRUE(page.AllGone());
    MoreGamesPage empty;
    // With no icons there is nothing left to wait for, so both answers are yes at once.
    EXPECT_TRUE(empty.AllShown() && empty.AllGone());
}

TEST_F(MoreGamesPages, APageWithoutItsLayoutOrWithTooFewPlacesIsLoggedAndShowsWhatItCan)
{
    for (const char* name : {"G1", "G2"}) {
        link(name, "https://example.org/g");
        icon(name);
    }
    XmlText resources("<Page><link name='G1' mainTexture='icon.png'/><link name='G2' mainTexture='icon.png'/></Page>");
    // Each case needs a page of its own, but both use the same icons from the map.
    const auto pageOfTwo = [&] {
        auto page = std::make_unique<MoreGamesPage>();
        for (const char* name : {"G1", "G2"}) {
            XmlText link(std::string("<link name='") + name + "'/>");
            page->AddLink(link.root());
        }
        return page;
    };
    GlobalLogCapture log;
    // The only layout is for three icons and the page has two. It is not borrowed, so no icon is
    // placed and the page's count is logged.
    XmlText none("<Settings><icons count='3'/></Settings>");
    auto unplaced = pageOfTwo();
    unplaced->Layout(resources.root(), map, none.root());
    EXPECT_TRUE(unplaced->icons.empty());
    EXPECT_NE(log.logged().find("no \"icons\" layout for a page of 2"), std::string::npos);

    // The count matches but there is one place for two icons: G1 takes it, and G2 is left out and
    // named in the log.
    XmlText short_("<Settings><icons count='2'><icon x='10' y='10' dir='right'/></icons></Settings>");
    auto half = pageOfTwo();
    half->Layout(resources.root(), map, short_.root());
    ASSERT_EQ(half->icons.size(), 1u);
    EXPECT_EQ(half->icons[0]->name, "G1");
    EXPECT_NE(log.logged().find("\"G2\" is not shown"), std::string::npos);
}

} // namespace
