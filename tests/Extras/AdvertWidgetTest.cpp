// The advertising banner with a recording hall and shop: inert without
// "need_free_coin", the banners it keeps and the one it shows, the order of
// what "Show", "Reward" and "Cancel" tell the hall, the shop and the script,
// one reward per offer, the arrows' cross-fade, and the reward timer's text.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/Layer.h"
#include "Core/LuaHost.h"
#include "Core/ResourceManagerImpl.h"
#include "Extras/AdvertWidget.h"
#include "MoreGamesTestSupport.h"
#include "Support/GameScripting.h"
#include "Support/RecordingLauncher.h"
#include "Support/TestTexts.h"

namespace {

// The banners swap their red and blue values, so an even mix of the two, (130, 40, 130), is like
// neither of them nor the panel.
constexpr Rgb kPanel{90, 60, 30}, kFirst{220, 40, 40}, kSecond{40, 40, 220}, kCoin{240, 220, 40};

// Every message it is handed, as "<its name> <publisher>", in one log shared
// with the script's "AdvertFunc".
class Recorder : public GUI::Widget
{
public:
    // The log is held by reference, so it has to outlive the recorder; several recorders write to
    // the same one, which is what keeps the order between hall, shop and script visible.
    Recorder(const std::string& name_, std::vector<std::string>& log_) : GUI::Widget(name_), own(name_), log(log_) {}
    // Only the publisher is written down, so the expected lists say nothing about a message's
    // data.
    void AcceptMessage(const Message& message) override { log.push_back(own + " " + message.getPublisher()); }

private:
    std::string own;
    std::vector<std::string>& log;
};

// The middle picture names a link that the fixture never registers, so it is the one to be
// dropped. The money's x of 600.5 shows that its place keeps a fraction.
const char* const kSettings = "<Advert>"
                              "<img id='AdFirst' link='AdOrchard'/><img id='AdGone' link='AdNowhere'/>"
                              "<img id='AdSecond' link='AdMarket'/>"
                              "<text id='AdOffer' x='350' y='250'/>"
                              "<money texId='AdCoin' x='600.5' y='200'/><posTime x='100' y='120'/></Advert>";

class Advert : public MoreGamesTest
{
protected:
    static void SetUpTestSuite()
    {
        // This function hides the base's, so the base has to be called by name. If its set-up
        // fails, the macro returns before any picture is made.
        ASSERT_NO_FATAL_FAILURE(MoreGamesTest::SetUpTestSuite());
        SolidPicture("AdPanel", 500, 400, kPanel);
        SolidPicture("AdFirst", 200, 100, kFirst);
        SolidPicture("AdSecond", 200, 100, kSecond);
        SolidPicture("AdCoin", 20, 20, kCoin);
        EnsureGameScripting();
        RegisterBlockFont("Stat_Text", 255);
        RegisterBlockFont("Stat_Money", 255);
    }
    void SetUp() override
    {
        MoreGamesTest::SetUp();
        // Each layer holds a recorder of its own name, because the script below finds its recorder
        // by layer and widget name, both 'Hall'.
        for (const char* layerName : {"Hall", "Shop"}) {
            Layer* layer = new Layer(layerName);
            layer->addWidget(new Recorder(layerName, log));
            Core::guiManager.addLayer(layer);
        }
        // The script answers by sending the hall's recorder a message named after the one it got,
        // so a "Show" that reaches it is logged as "Hall AdvertFunc:Show", in line with the
        // messages sent from C++.
        Core::DoString("function AdvertFunc(m) GUI:getLayer('Hall'):getWidget('Hall')"
                       ":AcceptMessage(Message('AdvertFunc:' .. m:getPublisher())) end");
        game.info.setBool("need_free_coin", true);
        link("AdOrchard", "https://example.org/orchard");
        link("AdMarket", "https://example.org/market");
        writeData("Advert_Settings.xml", kSettings);
        banner = make();
    }
    static std::unique_ptr<AdvertWidget> make()
    {
        XmlText text("<AdvertWidget name='AdvertWidget'><position x='250' y='180'/><texture name='AdPanel'/>"
                     "</AdvertWidget>");
        return std::make_unique<AdvertWidget>("AdvertWidget", text.root());
    }
    // Takes things down in the reverse of their making: first the banner, then the layers whose
    // recorders write to the log, and last the script function, which would otherwise stay defined
    // for later tests.
    void TearDown() override
    {
        banner.reset();
        Core::guiManager.clear();
        Core::DoString("AdvertFunc = nil");
        MoreGamesTest::TearDown();
    }
    // The swap leaves the log empty, so every check sees only what was sent since the one before.
    std::vector<std::string> taken()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    int advert() const { return game.info.getLocalInt("Advert", 0); }
    // The number counts from 0 in the list of banners that were kept, not in the file: with the
    // fixture's settings 1 is "AdSecond", which stands third there.
    static Message init(int number)
    {
        Message m("Init");
        m.getVariables().setInt("Banner", number);
        return m;
    }

    std::vector<std::string> log;
    std::unique_ptr<AdvertWidget> banner;
};

TEST_F(Advert, WithoutNeedFreeCoinItDrawsNothingAndTakesNoMessage)
{
    // The banner was already made with the setting on, so this also shows that the setting is
    // looked at when messages and drawing come, not just at construction.
    game.info.setBool("need_free_coin", false);
    banner->AcceptMessage(init(0));
    banner->AcceptMessage(Message("Show"));
    banner->AcceptMessage(Message("Reward"));
    banner->AcceptMessage(Message("Cancel", "press"));
    EXPECT_TRUE(taken().empty()) << "no script, no hall, no shop";
    EXPECT_EQ(advert(), 0);
    EXPECT_TRUE(banner->images.empty());
    clear();
    banner->Draw();
    EXPECT_TRUE(near(pixel(260, 190), {0, 0, 0})) << "not even its panel";
    // The point is 10 pixels inside the panel's corner at (250, 180), so the refusal comes from
    // the setting and not from a miss.
    EXPECT_FALSE(banner->MouseDown(IPoint(260, 190)));
}

TEST_F(Advert, ItKeepsTheBannersWhoseLinksAreKnownAndReadsItsTextsMoneyAndTimerPlaces)
{
    // The settings file gives only the id and place of the text; the font and the words come from
    // this entry of the same id.
    LoadTexts({{"AdOffer", "font=AdFont", "Follow the link"}});
    banner->LoadSettings();
    // Three pictures are listed, and "AdGone" falls out because its link is unknown. The two that
    // stay close up, so "AdSecond" moves to index 1.
    ASSERT_EQ(banner->images.size(), 2u);
    EXPECT_EQ(banner->images[0].id, "AdFirst");
    EXPECT_EQ(banner->images[1].link, "AdMarket");
    ASSERT_EQ(banner->texts.size(), 1u);
    EXPECT_EQ(banner->texts[0].position, IPoint(350, 250));
    EXPECT_EQ(banner->texts[0].font, "AdFont");
    EXPECT_EQ(banner->texts[0].text, "Follow the link");
    EXPECT_FLOAT_EQ(banner->moneyPosition.x, 600.5f);
    EXPECT_FLOAT_EQ(banner->timerPosition.y, 120.0f);
    EXPECT_EQ(banner->banner, nullptr) << "loading chooses nothing";

    // A second load replaces what the first one read instead of adding to it: the pictures go, and
    // a missing "posTime" puts the timer back to its default place rather than leaving the old
    // (100, 120).
    writeData("Advert_Settings.xml", "<Advert><money texId='AdCoin' x='1' y='2'/></Advert>");
    banner->LoadSettings();
    EXPECT_TRUE(banner->images.empty());
    EXPECT_FLOAT_EQ(banner->timerPosition.x, 570.0f) << "without posTime";
    EXPECT_FLOAT_EQ(banner->timerPosition.y, 275.0f);

    // The x of 1 comes from the load just before, so a failed read must leave the earlier values
    // standing and not reset them.
    writeData("Advert_Settings.xml", "not xml <");
    banner->LoadSettings();
    EXPECT_FLOAT_EQ(banner->moneyPosition.x, 1.0f) << "a file that cannot be read changes nothing";
}

TEST_F(Advert, ShowChoosesTheFirstBannerAtAdvertTwoElseTheSecondThenOpensAndStopsTheHall)
{
    // Only a count of exactly 2 picks the first banner; 0 lies below it and 5 above it, and both
    // get the second.
    for (int count : {0, 2, 5}) {
        game.info.setLocalInt("Advert", count);
        // A new widget is needed for each count, since one that has already chosen a banner keeps
        // it at the next "Show".
        auto fresh = make();
        fresh->AcceptMessage(Message("Show"));
        EXPECT_EQ(fresh->index, count == 2 ? 0 : 1) << count;
        EXPECT_EQ(taken(), (std::vector<std::string>{"Hall AdvertFunc:Show", "Hall StopAllPers",
                                                     "Hall HideRewardTimer"}));
    }
}

TEST_F(Advert, ASecondShowKeepsTheBannerAndStillCallsTheScriptAndStopsTheHall)
{
    banner->AcceptMessage(Message("Show"));
    // With the file now empty, a second reading would show as an empty list of pictures.
    writeData("Advert_Settings.xml", "<Advert/>");
    taken();
    banner->AcceptMessage(Message("Show"));
    EXPECT_EQ(banner->index, 1);
    EXPECT_EQ(banner->images.size(), 2u) << "not read again";
    EXPECT_EQ(taken(), (std::vector<std::string>{"Hall AdvertFunc:Show", "Hall StopAllPers", "Hall HideRewardTimer"}));
}

TEST_F(Advert, InitChoosesTheBannerItNamesAndAnEntryThereIsNotIsLogged)
{
    banner->AcceptMessage(init(0));
    EXPECT_EQ(banner->index, 0);
    GlobalLogCapture logged;
    // With two banners the valid numbers are 0 and 1, so 2 is the first one past the end. The
    // message after it carries no number at all, and it too must leave the choice alone.
    banner->AcceptMessage(init(2));
    banner->AcceptMessage(Message("Init"));
    EXPECT_EQ(banner->index, 0) << "unchanged";
    EXPECT_NE(logged.logged().find("there is no banner 2 among the 2"), std::string::npos);
    EXPECT_TRUE(taken().empty());

    // The only picture has an unknown link, so the list ends up empty. "Show" then opens nothing,
    // and the "Reward" after it finds no offer to pay for.
    writeData("Advert_Settings.xml", "<Advert><img id='AdFirst' link='AdNowhere'/></Advert>");
    auto none = std::make_unique<AdvertWidget>("AdvertWidget", XmlText("<AdvertWidget/>").root());
    none->AcceptMessage(Message("Show"));
    EXPECT_TRUE(taken().empty()) << "with no banner there is no offer";
    none->AcceptMessage(Message("Reward"));
    EXPECT_TRUE(taken().empty());
}

TEST_F(Advert, RewardOpensTheShownLinkPaysThroughTheShopAndFreesTheHallInOrder)
{
    // Has to exist before "Reward" is sent, because that is when the link is opened and recorded.
    RecordingLauncher launcher;
    // A count of 1 is not 2, so the second banner is shown and its link, the market, is the one to
    // be opened. The reward then raises the count to 2.
    game.info.setLocalInt("Advert", 1);
    banner->AcceptMessage(Message("Show"));
    taken();
    banner->AcceptMessage(Message("Reward"));
    EXPECT_EQ(taken(), (std::vector<std::string>{"Shop Reward", "Hall HideRewardTimer", "Hall StartAllPers"}));
    EXPECT_EQ(advert(), 2);
    EXPECT_EQ(launcher.opened(1), "https://example.org/market\n");
}

TEST_F(Advert, EachOfferPaysOnceAndAdvertGrowsByOneForEachReward)
{
    GlobalLogCapture logged;
    // The fixture only builds the banner, so at this point no offer is open and nothing may be
    // paid or sent.
    banner->AcceptMessage(Message("Reward"));
    EXPECT_TRUE(taken().empty()) << "no offer shown yet";
    EXPECT_NE(logged.logged().find("\"Reward\" with no offer shown is ignored"), std::string::npos);
    // The second "Reward" of each round meets an offer that has been used up. The count therefore
    // runs 1, 2, 3; paying for both would give 2, 4, 6.
    for (int round = 1; round <= 3; ++round) {
        banner->AcceptMessage(Message("Show"));
        banner->AcceptMessage(Message("Reward"));
        banner->AcceptMessage(Message("Reward"));
        EXPECT_EQ(advert(), round);
    }
    // Both ways of ending an offer without a reward are tried, each after a new "Show" and each
    // followed by a "Reward" that must not pay. The count stays at the 3 of the loop.
    banner->AcceptMessage(Message("Show"));
    banner->AcceptMessage(Message("Hide"));
    banner->AcceptMessage(Message("Reward"));
    banner->AcceptMessage(Message("Show"));
    banner->AcceptMessage(Message("Cancel", "press"));
    banner->AcceptMessage(Message("Reward"));
    EXPECT_EQ(advert(), 3) << "hidden or cancelled, the offer is over";
    const std::vector<std::string> all = taken();
    EXPECT_EQ(std::count(all.begin(), all.end(), "Shop Reward"), 3);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Hall AdvertFunc:Hide"), 1);
}

TEST_F(Advert, CancelShowsTheRewardTimerAtAdvertTwoOrFiveAndFreesTheHall)
{
    // The counts 0, 1 and 3 stand beside the two that bring the timer, so a test for "at least 2"
    // would fail here. No "Show" comes first: cancelling frees the hall even when no offer is
    // open.
    for (int count : {0, 1, 2, 3, 5}) {
        game.info.setLocalInt("Advert", count);
        banner->AcceptMessage(Message("Cancel", "down"));
        EXPECT_TRUE(taken().empty()) << "only the press";
        banner->AcceptMessage(Message("Cancel", "press"));
        const bool timer = count == 2 || count == 5;
        const std::vector<std::string> expected =
            timer ? std::vector<std::string>{"Hall ShowRewardTimer", "Hall StartAllPers"}
                  : std::vector<std::string>{"Hall StartAllPers"};
        EXPECT_EQ(taken(), expected) << count;
    }
}

TEST_F(Advert, AScriptErrorInAdvertFuncIsLoggedAndTheHallIsStillStopped)
{
    // Replaces the fixture's function, so the only line missing from the log is the script's own;
    // the messages to the hall must follow in their usual order.
    Core::DoString("function AdvertFunc(m) error('broken') end");
    GlobalLogCapture logged;
    banner->AcceptMessage(Message("Show"));
    EXPECT_NE(logged.logged().find("LUA: Error in call AdvertFunc"), std::string::npos);
    EXPECT_EQ(taken(), (std::vector<std::string>{"Hall StopAllPers", "Hall HideRewardTimer"}));
}

TEST_F(Advert, TheArrowsWrapAndCrossFadeForASecondDuringWhichTheyAreIgnored)
{
    // Starts from a known banner, 0 of two, so that one step left has to wrap to 1.
    banner->AcceptMessage(init(0));
    banner->AcceptMessage(Message("Left_Arrow", "press"));
    EXPECT_EQ(banner->index, 1) << "left of the first is the last";
    EXPECT_EQ(banner->previousBanner, Core::ResourceManagerImpl::Instance().GetTexture("AdFirst"));
    EXPECT_FLOAT_EQ(banner->fadeTime, 1.0f);
    banner->AcceptMessage(Message("Right_Arrow", "press"));
    EXPECT_EQ(banner->index, 1) << "ignored during the fade";

    clear();
    banner->Draw();
    // The point lies inside both banners, which share one place. With the whole second still to
    // run, the old picture covers the new one completely.
    EXPECT_TRUE(near(pixel(400, 350), kFirst)) << "the old picture over the new";
    banner->Update(0.5f);
    clear();
    banner->Draw();
    // At half strength each channel is the mean of the two pictures: (220 + 40) / 2 = 130 for red
    // and for blue, and 40 for green. The wider tolerance allows for rounding in the blend.
    EXPECT_TRUE(near(pixel(400, 350), {130, 40, 130}, 6)) << "half way";
    // The two halves add up to exactly 1 s, which ends the fade, so the arrow at the end of the
    // test is taken again.
    banner->Update(0.5f);
    clear();
    banner->Draw();
    EXPECT_TRUE(near(pixel(400, 350), kSecond));
    // This point and the next stand on either side of the banner's left edge at x 333: 335 is
    // inside it, and 331 still shows the panel.
    EXPECT_TRUE(near(pixel(335, 307), kSecond)) << "at (333, 305)";
    EXPECT_TRUE(near(pixel(331, 307), kPanel));
    EXPECT_TRUE(near(pixel(610, 210), kCoin)) << "the coin at its place";
    EXPECT_TRUE(near(pixel(260, 190), kPanel)) << "the panel at the widget's place";

    banner->AcceptMessage(Message("Right_Arrow", "press"));
    EXPECT_EQ(banner->index, 0) << "right of the last is the first";
}

TEST(AdvertTimer, TheRewardTimerIsWrittenAsMinutesAndTwoDigitSeconds)
{
    struct Case
    {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded: 125.7 is 2 minutes and 5.7 seconds, written "2 : 05", and
    // 59.99 stays at 59 instead of becoming 60. There are no hours, so 3600 reads "60 : 00".
    for (Case c : {Case{125.7f, "2 : 05"}, Case{0.0f, "0 : 00"}, Case{59.99f, "0 : 59"}, Case{3599.5f, "59 : 59"},
                   Case{3600.0f, "60 : 00"}, Case{1200.0f, "20 : 00"}})
        EXPECT_EQ(AdvertWidget::TimerText(c.seconds), c.text) << c.seconds;
}

} // namespace
