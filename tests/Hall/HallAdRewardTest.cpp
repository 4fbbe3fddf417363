// The hall's reward button and advert banner on the headless device: the
// button slides in from the left edge and out again, shows the countdown of
// the player's next free coin, takes the mouse only while it is there, and
// all of it exists only while the option "need_free_coin" is on; the banner
// is started with the player's advert count.
#include "HallTestSupport.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Hall/HallAdReward.h"
#include "Support/GameScripting.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

namespace {

using Reward = Hall::AdReward;

// The banner widget of the layer "AdvertWidget": what it is told, with the
// target layer and the "Banner" it is given.
class RecordingBanner : public GUI::Widget
{
public:
    RecordingBanner() : GUI::Widget("AdvertWidget") {}
    // Keeps one string per message: the publisher, followed by the number and target layer if the
    // message carries a Banner. The results look like "Init 0 to AdvertWidget" or plain "Show".
    void AcceptMessage(const Message& message) override
    {
        std::string call = message.getPublisher();
        if (message.getVariables().findName("Banner")) {
            VariableSet values = message.getVariables();
            call += " " + std::to_string(values.getInt("Banner")) + " to " + message.getTargetLayer();
        }
        told.push_back(call);
    }
    std::vector<std::string> told;
};

// Runs a real hall on the headless device with flat coloured button pictures. Tests drive it
// through messages, mouse calls and updates, then look at the button's state, at a pixel, or at
// the messages sent.
class HallReward : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        EnsureGameScripting();
        // The hall asks this Lua function for a story when it starts. This answer carries no
        // nameHistory, so it does not put an advert off; a test that needs a story defines the
        // function anew.
        Core::DoString("function StartHall() return Message('No Story') end");
        // Red where it rests, green under the mouse, blue pressed: 80 x 60
        // about its centre (60, 650).
        FileDevicePictureAs(*dev, "HallReward", "adreward_normal", 80, 60, [](int, int) { return 0xFFFF0000u; });
        FileDevicePictureAs(*dev, "HallReward", "adreward_active", 80, 60, [](int, int) { return 0xFF00FF00u; });
        FileDevicePictureAs(*dev, "HallReward", "adreward_pressed", 80, 60, [](int, int) { return 0xFF0000FFu; });
        folder.write("Hall_Purchases.xml", HallFile(""));
        game.info.setBool("need_free_coin", true);
        hall = std::make_unique<Hall>("Hall", static_cast<const Core::XmlNode*>(nullptr));
        // Drops whatever was sent while the hall was built, so that reports() returns what the
        // test itself caused.
        while (Core::messageManager.hasMessages())
            Core::messageManager.popMessage();
    }
    void TearDown() override
    {
        // The function is a Lua global and would otherwise outlive this test.
        Core::DoString("StartHall = nil");
        hall.reset();
        // The layer manager and the message queue are globals too. Clearing them keeps a banner
        // layer or an unread message from reaching the next test.
        Core::guiManager.clear();
        while (Core::messageManager.hasMessages())
            Core::messageManager.popMessage();
    }

    Reward& button() { return hall->GetAdReward(); }
    // A frame of the hall; whether the button's picture covers the point.
    bool drawnAt(int x, int y)
    {
        beginFrame();
        clear();
        hall->Draw();
        const Rgba p = pixel(x, y);
        // The three button pictures have one channel at 255 each, so a bright channel shows the
        // button whichever of its states is drawn.
        return p.r > 128 || p.g > 128 || p.b > 128;
    }
    // The widget goes to its layer and the layer to the global manager as plain pointers, and
    // nothing here deletes them. Use the returned reference only within the test, before TearDown
    // clears the manager.
    RecordingBanner& addBanner()
    {
        auto* banner = new RecordingBanner;
        Layer* layer = new Layer("AdvertWidget");
        layer->addWidget(banner);
        Core::guiManager.addLayer(layer);
        return *banner;
    }
    // Empties the queue while reading it, so a second call would return just what was sent since
    // the first.
    static std::vector<std::string> reports()
    {
        std::vector<std::string> out;
        while (Core::messageManager.hasMessages()) {
            const Message m = Core::messageManager.popMessage();
            out.push_back(m.getPublisher() + "/" + m.getData());
        }
        return out;
    }

    WorkingFolder folder;
    GlobalLogCapture log;
    ScopedGameInfo game;
    // Declared last because members are destroyed in reverse order: the hall then goes before the
    // folder, log and game information it works with.
    std::unique_ptr<Hall> hall;
};

TEST_F(HallReward, ShownItStandsAtTheLeftEdgeAndTakesAClick)
{
    EXPECT_FALSE(drawnAt(60, 650)) << "hidden after the hall is made";
    button().Show(true);
    // Half a second is the whole length of the slide, so one update brings the button to rest.
    hall->Update(0.5f);
    EXPECT_EQ(button().GetState(), Reward::kShown);
    EXPECT_TRUE(drawnAt(60, 650));
    // The picture is 60 high around y 650 and so covers about 620 to 680; 500 is well above it.
    EXPECT_FALSE(drawnAt(60, 500));

    hall->MouseMove(IPoint(60, 650));
    EXPECT_TRUE(button().IsMouseOver());
    hall->MouseDown(IPoint(60, 650));
    hall->MouseUp(IPoint(60, 650));
    EXPECT_EQ(reports(), (std::vector<std::string>{"AdReward/down", "AdReward/press", "AdReward/up"}));
}

TEST_F(HallReward, WithTheOptionOffItIsNeverDrawnNorTakesTheMouseWhateverItsState)
{
    button().Show(true);
    hall->Update(0.5f);
    ASSERT_EQ(button().GetState(), Reward::kShown);
    // The option is switched off after the button has come to rest, which shows that it is looked
    // up in use and not just when the hall is made.
    game.info.setBool("need_free_coin", false);
    EXPECT_FALSE(drawnAt(60, 650));
    hall->MouseMove(IPoint(60, 650));
    hall->MouseDown(IPoint(60, 650));
    hall->MouseUp(IPoint(60, 650));
    EXPECT_FALSE(button().IsMouseOver());
    EXPECT_TRUE(reports().empty());
    // Nor does it move or change.
    button().Show(false);
    // Half a second would normally finish the slide out, but with the option off the state stays
    // frozen at shown.
    hall->Update(0.5f);
    EXPECT_EQ(button().GetState(), Reward::kShown);

    // An edition without the option never shows it at all.
    hall->AcceptMessage(Message("HideRewardTimer"));
    // Advert 2 is a value that shows the button when the option is on, so the empty pixel below is
    // the option's doing.
    game.info.setLocalInt("Advert", 2);
    hall->AcceptMessage(Message("ShowRewardTimer"));
    hall->Update(0.5f);
    EXPECT_FALSE(drawnAt(60, 650));
}

TEST_F(HallReward, ItSlidesInAndOutInHalfASecond)
{
    button().Show(true);
    hall->Update(0.25f);
    EXPECT_EQ(button().GetState(), Reward::kSlidingIn);
    EXPECT_FLOAT_EQ(button().GetSlide(), 0.5f);
    // Half way in it stands 75 pixels to the left of its place.
    EXPECT_TRUE(drawnAt(10, 650));
    // The centre is now at 60 - 75 = -15 and the picture, 80 wide, reaches from -55 to 25. That
    // covers x 10 but not x 60.
    EXPECT_FALSE(drawnAt(60, 650));
    hall->Update(0.25f);
    EXPECT_EQ(button().GetState(), Reward::kShown);
    EXPECT_FLOAT_EQ(button().GetSlide(), 1.0f);

    button().Show(false);
    // Show changes the state at once; the slide value moves with the updates that follow.
    EXPECT_EQ(button().GetState(), Reward::kSlidingOut);
    hall->Update(0.5f);
    EXPECT_EQ(button().GetState(), Reward::kHidden);
    EXPECT_FLOAT_EQ(button().GetSlide(), 0.0f);
    EXPECT_FALSE(drawnAt(10, 650));
}

TEST_F(HallReward, ShowingAgainRestartsTheSlideAndHidingDuringItSlidesOutFromFullyIn)
{
    struct Step
    {
        const char* what; // "show", "hide" or an update of that many seconds
        int state;
        float slide;
    };
    // The slide runs at 2 per second, so 0.3 seconds give 0.6. Hiding at 0.4 jumps to 1 before
    // sliding out, and 0.1 seconds later it is at 0.8; showing during that starts again from 0. An
    // update longer than the slide stops at its end. Showing a shown button or hiding a hidden one
    // changes nothing.
    const Step steps[] = {
        {"show", Reward::kSlidingIn, 0.0f}, {"0.3", Reward::kSlidingIn, 0.6f},
        {"show", Reward::kSlidingIn, 0.0f}, {"0.2", Reward::kSlidingIn, 0.4f},
        {"hide", Reward::kSlidingOut, 1.0f}, {"0.1", Reward::kSlidingOut, 0.8f},
        {"show", Reward::kSlidingIn, 0.0f}, {"1", Reward::kShown, 1.0f},
        {"show", Reward::kShown, 1.0f},     {"hide", Reward::kSlidingOut, 1.0f},
        {"1", Reward::kHidden, 0.0f},       {"hide", Reward::kHidden, 0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Copied to a string so that the comparisons below look at the text and not at pointers.
        const std::string what = step.what;
        if (what == "show" || what == "hide")
            button().Show(what == "show");
        else
            hall->Update(std::stof(what));
        EXPECT_EQ(button().GetState(), step.state);
        EXPECT_NEAR(button().GetSlide(), step.slide, 1e-5f);
    }
}

TEST(HallRewardTimer, TheCountdownShowsWholeMinutesAndSeconds)
{
    // Fractions are cut off, not rounded: 59.99 shows 00:59. 307 seconds are 5 * 60 + 7, and
    // minutes do not roll over into hours, so 3600 shows 60:00.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"}, {3599.5f, "59:59"}, {307.0f, "05:07"}, {59.99f, "00:59"}, {3600.0f, "60:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hall::AdReward::TimerText(c.first), c.second) << c.first;
}

TEST_F(HallReward, TheRewardTimerFollowsThePlayersAdvertState)
{
    struct Case
    {
        const char* message;
        int advert;
        int mode;
        bool shownBefore;
        bool shownAfter;
    };
    // Advert values 2 and 5 let the button appear, 1 and 3 do not. HideRewardTimer hides it even
    // at 3, whereas StartMainMenuMode at 3 leaves it as it was.
    const Case cases[] = {
        {"ShowRewardTimer", 2, Hall::kNormalMode, false, true},
        {"ShowRewardTimer", 5, Hall::kNormalMode, false, true},
        {"ShowRewardTimer", 3, Hall::kNormalMode, false, false},
        {"HideRewardTimer", 3, Hall::kNormalMode, true, false},
        {"EndMainMenuMode", 2, Hall::kMainMenuMode, false, true},
        {"EndMainMenuMode", 1, Hall::kMainMenuMode, false, false},
        {"EndMainMenuMode", 5, Hall::kVevezMode, false, true},
        // The menu hides a running countdown only; a spent one was hidden.
        {"StartMainMenuMode", 2, Hall::kNormalMode, true, false},
        {"StartMainMenuMode", 3, Hall::kNormalMode, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " with Advert " + std::to_string(c.advert));
        hall->SetMode(c.mode);
        button().Show(c.shownBefore);
        // One second is twice the slide time, so the button has settled in its starting state
        // before the message arrives. The update after the message settles the result in the same
        // way.
        hall->Update(1.0f);
        game.info.setLocalInt("Advert", c.advert);
        hall->AcceptMessage(Message(c.message));
        hall->Update(1.0f);
        EXPECT_EQ(button().GetState(), c.shownAfter ? Reward::kShown : Reward::kHidden);
    }
}

TEST_F(HallReward, TheSpentCountdownOfThePlayerHidesTheButton)
{
    game.info.setLocalInt("Advert", 2);
    hall->AcceptMessage(Message("ShowRewardTimer"));
    hall->Update(1.0f);
    ASSERT_EQ(button().GetState(), Reward::kShown);
    // The first step leaves 0.1 seconds and changes nothing. The second passes zero, which moves
    // Advert from 2 to 3 and starts the slide out. No hall update follows, so the button is still
    // sliding.
    game.info.activePlayer->rewTimer = 0.5f;
    game.info.UpdateAdvertTimers(0.4f);
    EXPECT_EQ(button().GetState(), Reward::kShown);
    game.info.UpdateAdvertTimers(0.2f);
    EXPECT_EQ(game.info.getLocalInt("Advert", 0), 3);
    EXPECT_EQ(button().GetState(), Reward::kSlidingOut);
}

TEST_F(HallReward, EachAdvertSendsThePlayersCountAsTheBannerAndCountsUp)
{
    RecordingBanner& banner = addBanner();
    hall->ShowAdvert();
    hall->ShowAdvert();
    // The count is sent before it is raised: the first banner gets 0, the second gets 1, and the
    // player is left at 2.
    EXPECT_EQ(banner.told, (std::vector<std::string>{"Init 0 to AdvertWidget", "Init 1 to AdvertWidget"}));
    EXPECT_EQ(game.info.getLocalInt("Advert", 0), 2);

    game.info.setBool("need_free_coin", false);
    // With the option off the call has no effect at all: no message is sent and the count stays at
    // 2.
    hall->ShowAdvert();
    EXPECT_EQ(banner.told.size(), 2u);
    EXPECT_EQ(game.info.getLocalInt("Advert", 0), 2);
}

TEST_F(HallReward, AnAdvertWithoutItsBannerIsLoggedAndCountedStill)
{
    // No banner layer was added in this test, so there is no widget to take the message. The count
    // must rise all the same.
    hall->ShowAdvert();
    EXPECT_EQ(game.info.getLocalInt("Advert", 0), 1);
    EXPECT_NE(log.logged().find("AdvertWidget"), std::string::npos) << log.logged();
}

TEST_F(HallReward, TheBannerDueAfterALevelShowsASecondAfterTheHallStarts)
{
    RecordingBanner& banner = addBanner();
    hall->SetMode(Hall::kNormalMode);
    game.info.setLocalBool("ShowAdvert", true);
    game.info.setLocalInt("Advert", 1);
    // Starting the hall prepares the banner at once with the current count, 1. Show follows
    // separately after a second of updates: 0.6 is too early, 1.2 is enough.
    hall->AcceptMessage(Message("InitHall"));
    EXPECT_EQ(banner.told, std::vector<std::string>{"Init 1 to AdvertWidget"});
    hall->Update(0.6f);
    EXPECT_EQ(banner.told.size(), 1u);
    EXPECT_TRUE(game.info.getLocalBool("ShowAdvert", false));
    hall->Update(0.6f);
    EXPECT_EQ(banner.told, (std::vector<std::string>{"Init 1 to AdvertWidget", "Show"}));
    // The fallback is true here, and false in the check before it, so a flag that is not set at
    // all would fail both checks. Clearing the flag goes with sending Show, and the further update
    // below sends nothing more.
    EXPECT_FALSE(game.info.getLocalBool("ShowAdvert", true));
    hall->Update(1.0f);
    EXPECT_EQ(banner.told.size(), 2u);
    // The banner counted the player on to 2: the reward's countdown shows
    // with the next start of the hall.
    game.info.setLocalBool("ShowAdvert", false);
    hall->AcceptMessage(Message("InitHall"));
    hall->Update(1.0f);
    EXPECT_EQ(button().GetState(), Reward::kShown);
}

TEST_F(HallReward, AStoryToTellPutsTheDueAdvertOff)
{
    RecordingBanner& banner = addBanner();
    hall->SetMode(Hall::kNormalMode);
    struct Case
    {
        const char* story; // the Lua that makes the story
        int banners;       // "Init"s the banner gets
    };
    // What makes a story is the variable nameHistory, not the message's name: the second answer is
    // also called Story but lacks the variable, so the banner is prepared as usual.
    const Case cases[] = {
        {"local m = Message('Story') m:getVariables():setString('nameHistory', 'Farm') return m", 0},
        {"return Message('Story')", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // The banner is shared by both cases, so its record is emptied before the next count.
        banner.told.clear();
        Core::DoString(std::string("function StartHall() ") + c.story + " end");
        game.info.setLocalBool("ShowAdvert", true);
        hall->AcceptMessage(Message("InitHall"));
        EXPECT_EQ(int(banner.told.size()), c.banners);
        // A story clears the ShowAdvert flag without a banner. Without one the flag is still set
        // at this point, since no update has run and Show has not been sent yet.
        EXPECT_EQ(game.info.getLocalBool("ShowAdvert", false), c.banners == 1);
    }
}

} // namespace
