// The talk window and the dream cloud on the headless device: the side the
// window opens to, away from the screen's edge and from a dialog partner close
// on the right, a garden person kept quiet while the farmer talks, the box
// and its tail read back where they belong, a window kept on the screen with
// its tail turned at most 45 degrees, and the cloud's three bubbles growing
// one after another.
#include <cmath>

#include <gtest/gtest.h>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ScreenImpl.h"
#include "Garden/Garden.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "PeopleTestSupport.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "Support/TestTexts.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;

class TalkWindow : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        // The frame solid red, the fill see-through, the tail solid blue:
        // the box reads red wherever the text is not, the tail blue. They
        // take the place of the demo's own, which its garden's tests file
        // first.
        FileDevicePictureAs(*dev, "TalkWindow", "RamkaDialog", 180, 54, [](int, int) { return kRed; });
        FileDevicePictureAs(*dev, "TalkWindow", "InRamkaDialog", 180, 54, [](int, int) { return 0u; });
        FileDevicePictureAs(*dev, "TalkWindow", "RamkaDialog2", 38, 38, [](int, int) { return kBlue; });
        FileDevicePicture(*dev, "twBubble", 20, 20, [](int, int) { return kGreen; });
        RegisterBlockFont("tw-block", 255, 10, 20);
        // 100 x 20 and 10 x 20.
        LoadTexts({{"twHundred", "font=tw-block", "AAAAAAAAAA"}, {"twTen", "font=tw-block", "A"}});
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        EnsureGameScripting();
        game = std::make_unique<ScopedGameInfo>();
        maps = std::make_unique<MapFolder>();
        maps->write(PersParent::kPurchaseMapsFile, "<Maps/>");
        SetWeb({"."});
        clear();
    }
    void TearDown() override
    {
        maps.reset();
        game.reset();
        DeviceTest::TearDown();
    }

    // A person standing at the point with the text's window fully shown.
    static std::unique_ptr<Probe> Talking(IPoint at, const char* id = "twHundred")
    {
        auto probe = std::make_unique<Probe>();
        probe->x = float(at.x);
        probe->y = float(at.y);
        probe->Wait(100.0f);
        probe->AddTalkText(id);
        probe->RunFor(0.5f, 0.05f);
        EXPECT_EQ(probe->_talkState, Probe::kShown);
        return probe;
    }
    // Green showing through, whatever the alpha.
    static bool Lit(int x, int y)
    {
        const Rgba p = pixel(x, y);
        return p.g > 40 && p.r < 40 && p.b < 40;
    }
    static bool Is(uint32_t argb, int x, int y)
    {
        const Rgba p = pixel(x, y);
        return near(Rgb{p.r, p.g, p.b}, Rgb{int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)}, 8);
    }

    std::unique_ptr<ScopedGameInfo> game;
    std::unique_ptr<MapFolder> maps;
};

TEST_F(TalkWindow, TheWindowOpensAwayFromTheNearScreenEdge)
{
    const struct
    {
        IPoint at;
        bool right, above;
    } cases[] = {
        {IPoint(900, 300), false, true},
        {IPoint(50, 300), true, true},
        {IPoint(400, 450), true, false}, // 450 + 80 + 84 passes 560
        {IPoint(400, 0), true, true},
    };
    for (const auto& c : cases) {
        auto probe = Talking(c.at);
        EXPECT_EQ(probe->_talkRight, c.right) << c.at.x << "," << c.at.y;
        EXPECT_EQ(probe->_talkAbove, c.above) << c.at.x << "," << c.at.y;
    }
}

// A person of the real class of its kind, the current one of its kind as
// its constructor makes it, with the talk window's state open to the test.
template <class Kind>
class TalkingPerson : public Kind
{
public:
    explicit TalkingPerson(const std::string& name)
        : Kind(XmlText("<Object x='100' y='200' yBound='30'/>").root(), name, true)
    {
    }
    void RunFor(float seconds, float step)
    {
        for (float done = 0.0f; done + step / 2 < seconds; done += step)
            this->Update(step);
    }
    using Kind::_dialogPlace;
    using Kind::_talkRight;
    using Kind::_talkState;
    using Kind::kClosed;
    using Kind::kOpening;
};

// The garden on the screen; its current farmer and Tom are the persons the
// talk windows ask about.
class GardenTalk : public TalkWindow
{
protected:
    void SetUp() override
    {
        TalkWindow::SetUp();
        garden = std::make_unique<Garden>("Garden", static_cast<const Core::XmlNode*>(nullptr));
        Layer* layer = new Layer("Garden");
        Core::guiManager.addLayer(layer);
        Core::screen.pushLayer(layer);
    }
    void TearDown() override
    {
        Core::screen.reset();
        Core::guiManager.clear();
        garden.reset();
        TalkWindow::TearDown();
    }
    // A person of the garden (which owns it) standing at the point.
    template <class Kind>
    TalkingPerson<Kind>* person(const std::string& name, IPoint at)
    {
        auto* made = new TalkingPerson<Kind>(name);
        made->x = float(at.x);
        made->y = float(at.y);
        made->Wait(100.0f);
        garden->objects[name] = made;
        return made;
    }
    static TText* text() { return Core::ResourceManagerImpl::Instance().GetText("twHundred"); }

    GlobalLogCapture log;
    std::unique_ptr<Garden> garden;
};

TEST_F(GardenTalk, InADialogTheWindowKeepsOffAPartnerCloseOnTheRight)
{
    const struct
    {
        int partnerDx;
        bool right;
    } cases[] = {{100, false}, {149, false}, {150, true}, {200, true}, {0, true}, {-100, true}};
    auto* tom = person<Tom>("Tom", IPoint(300, 300));
    auto* farmer = person<LittlePeople>("LittlePeople", IPoint(300, 300));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partnerDx);
        for (int place : {1, 2}) {
            tom->_dialogPlace = place;
            farmer->_dialogPlace = 3 - place;
            farmer->x = 300.0f + float(c.partnerDx);
            tom->OpenTalkWindow(text(), 5.0f);
            EXPECT_EQ(tom->_talkState, Probe::kOpening);
            EXPECT_EQ(tom->_talkRight, c.right) << "place " << place;
        }
    }
    // Nobody in the other place: the window opens as outside a dialog.
    tom->_dialogPlace = 1;
    farmer->_dialogPlace = 0;
    tom->OpenTalkWindow(text(), 5.0f);
    EXPECT_TRUE(tom->_talkRight);
    EXPECT_NE(log.logged().find("No such dialog person us 2"), std::string::npos) << log.logged();
}

TEST_F(GardenTalk, AGardenPersonWaitsWithItsWindowWhileTheFarmerTalks)
{
    auto* farmer = person<LittlePeople>("LittlePeople", IPoint(600, 300));
    auto* tom = person<Tom>("Tom", IPoint(300, 300));
    farmer->AddTalkText("twHundred");
    farmer->RunFor(0.5f, 0.05f);
    ASSERT_TRUE(farmer->IsTalk());

    tom->OpenTalkWindow(text(), 5.0f);
    EXPECT_EQ(tom->_talkState, Probe::kClosed) << "the farmer has the word";
    // In a dialog each speaks in turn.
    tom->_dialogPlace = 1;
    farmer->_dialogPlace = 2;
    tom->OpenTalkWindow(text(), 5.0f);
    EXPECT_EQ(tom->_talkState, Probe::kOpening);
    tom->_talkState = Probe::kClosed;
    tom->_dialogPlace = farmer->_dialogPlace = 0;

    farmer->FinishTalk();
    farmer->RunFor(0.3f, 0.05f);
    ASSERT_FALSE(farmer->IsTalk());
    tom->OpenTalkWindow(text(), 5.0f);
    EXPECT_EQ(tom->_talkState, Probe::kOpening);
}

TEST_F(TalkWindow, TheBoxAndItsTailStandAboveAndRightOfTheAnchor)
{
    // Anchor (15, 80): the box from (315, 380), 100 - 10 + 30 wide and
    // 20 - 7 + 30 high; the tail's corner 23 along its base, 19 either side.
    auto probe = Talking(IPoint(300, 300));
    probe->DrawEffects();
    EXPECT_TRUE(Is(kRed, 316, 421)) << "upper left corner";
    EXPECT_TRUE(Is(kRed, 434, 421)) << "upper right corner";
    EXPECT_TRUE(Is(kRed, 434, 381)) << "lower right corner";
    EXPECT_TRUE(Is(0, 313, 400)) << "left of the box";
    EXPECT_TRUE(Is(0, 437, 400)) << "right of the box";
    EXPECT_TRUE(Is(0, 400, 425)) << "above the box";
    EXPECT_TRUE(Is(kBlue, 338, 370)) << "the tail hangs below the box";
    EXPECT_TRUE(Is(0, 338, 358));
    EXPECT_TRUE(Is(0, 400, 370)) << "beside the tail";
}

TEST_F(TalkWindow, OnTheLeftTheBoxIsMirroredAboutThePerson)
{
    auto probe = Talking(IPoint(900, 300));
    probe->DrawEffects();
    // From 900 - 15 leftwards, 120 wide.
    EXPECT_TRUE(Is(kRed, 884, 421));
    EXPECT_TRUE(Is(kRed, 766, 421));
    EXPECT_TRUE(Is(0, 887, 400));
    EXPECT_TRUE(Is(0, 763, 400));
    EXPECT_TRUE(Is(kBlue, 862, 370)) << "the tail mirrored too";
}

TEST_F(TalkWindow, AWindowPushedBackFromASideStopsInsideTheScreensFrame)
{
    // Opened on one side, then the person stands near that side's edge: the
    // 120-wide box ends 30 pixels inside the screen, clear of the frames
    // drawn over the screen's sides, with the text inside it.
    const struct
    {
        int openedAt, standsAt;
        int boxLeft;
    } cases[] = {{900, 100, 30}, {900, 60, 30}, {50, 950, 874}, {50, 1000, 874}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standsAt);
        auto probe = Talking(IPoint(c.openedAt, 300));
        probe->x = float(c.standsAt);
        clear();
        probe->DrawEffects();
        EXPECT_TRUE(Is(kRed, c.boxLeft + 1, 421)) << "upper left corner";
        EXPECT_TRUE(Is(0, c.boxLeft - 1, 421)) << "left of the box";
        EXPECT_TRUE(Is(kRed, c.boxLeft + 118, 421)) << "upper right corner";
        EXPECT_TRUE(Is(0, c.boxLeft + 121, 421)) << "right of the box";
    }
}

TEST_F(TalkWindow, AWindowPastTheTopMovesDownWithItsTailTurnedAtMost45Degrees)
{
    // Opened above a person who then stands higher up, and opened below a
    // person near the top; the placement follows the person every frame.
    const struct
    {
        int openedAt, standsAt;
        bool above;
    } cases[] = {{300, 660, true}, {300, 700, true}, {300, 740, true}, {745, 745, false}, {760, 760, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standsAt);
        auto probe = Talking(IPoint(300, c.openedAt));
        probe->y = float(c.standsAt);
        ASSERT_EQ(probe->_talkAbove, c.above);
        const PeopleParent::TalkLayout layout = probe->GetTalkLayout();
        // A 100 x 20 text: the box is 40 high and its top stays at 768.
        const int bottom = int(float(c.standsAt) + layout.ay + layout.dy);
        EXPECT_EQ(bottom + 40, 768);
        EXPECT_LT(layout.dy, 0.0f);
        EXPECT_NE(layout.tailDegrees, 0.0f);
        EXPECT_LE(std::fabs(layout.tailDegrees), 45.0f + 1e-3f);
        clear();
        probe->DrawEffects();
        // The box's right end, clear of the text and the tail: the box
        // follows the tail's shift.
        const int right = 315 + int(layout.dx) + 115;
        EXPECT_TRUE(Is(kRed, right, 766)) << "the box reaches the top of the screen";
        EXPECT_TRUE(Is(kRed, right, bottom + 1));
        EXPECT_TRUE(Is(0, right, bottom - 1));
        EXPECT_TRUE(Is(0, right + 6, bottom + 1));
    }
    auto low = Talking(IPoint(300, 300));
    EXPECT_EQ(low->GetTalkLayout().tailDegrees, 0.0f);
}

TEST_F(TalkWindow, TheCloudsBubblesGrowOneAfterAnother)
{
    Probe probe;
    probe.x = 300.0f;
    probe.y = 300.0f;
    Render::Texture* bubble = Core::ResourceManagerImpl::Instance().GetTexture("twBubble");
    probe._cloudBubbles[0] = probe._cloudBubbles[1] = probe._cloudBubbles[2] = bubble;
    probe.Wait(100.0f);
    probe.PushDreamPicture(3.0f, bubble);
    probe.RunFor(0.05f, 0.05f);
    ASSERT_EQ(probe._dreamState, Probe::kOpening);
    // Bubble i starts at a timer of 0.25 i and is fully there at
    // 0.5 + 0.25 i, at 3 per second.
    probe.RunFor(0.1f, 0.05f);
    clear();
    probe.DrawEffects();
    // The small bubble at (324, 370) give or take its sway; the big one at
    // (363, 417) not yet.
    EXPECT_TRUE(Lit(324, 370));
    EXPECT_TRUE(Is(0, 363, 417));
    probe.RunFor(0.3f, 0.05f);
    clear();
    probe.DrawEffects();
    EXPECT_TRUE(Is(kGreen, 363, 417));
    EXPECT_EQ(probe._dreamState, Probe::kShown);
}

} // namespace
