// What the shop answers to queries, the level's money moved into the
// counter (and saved once), the start of the vevez game in a scene, and a
// tutorial step placed to point at the screen.
#include <filesystem>

#include <gtest/gtest.h>

#include "ShopFlowSupport.h"
#include "Tasks/TutorialStep.h"

namespace {

// Calls the shop's query and money methods directly and reads the answers, the stored values and
// the save file.
class ShopQueries : public ShopFlowTest
{
protected:
    std::string ask(const std::string& name, const std::string& data = "")
    {
        // The text of an answer travels in the message's publisher field. GetState answers with an
        // integer, so its test reads the message itself.
        return shop->QueryState(Message(name, data)).getPublisher();
    }
    bool saveExists() const { return std::filesystem::exists(GameInfo::SaveFilePath()); }
};

// The eye, the variants and the story mode share the number 0, so an asker cannot tell these three
// apart.
TEST_F(ShopQueries, GetStateNamesTheModeAsANumberAndTheOtherModesAnEmptyAnswer)
{
    makeHall();
    make();
    struct Case
    {
        ShopMode mode;
        int number;
    };
    const Case cases[] = {{ModeShop, 1},    {ModeDesign, 2},   {ModeMainMenu, 3}, {ModeVevez, 5},
                          {ModeEye, 0},     {ModeVariants, 0}, {ModeStory, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        shop->mode = c.mode;
        const Message answer = shop->QueryState(Message("GetState"));
        EXPECT_EQ(answer.getPublisher(), "");
        EXPECT_EQ(answer.getIntegerParam(), c.number);
    }
}

// The query counts slots from 1: "1" is slots[0] and "20" is slots[19].
TEST_F(ShopQueries, GetPriceAnswersAPageSlotsPriceAndAnEmptyNameOutsideTheSlots)
{
    makeHall();
    make();
    EXPECT_EQ(ask("GetPrice", "1"), std::to_string(shop->slots[0].GetPrice()));
    EXPECT_EQ(ask("GetPrice", "20"), std::to_string(shop->slots[19].GetPrice()));
    // The numbers just outside both ends, no data, and data that is no number. Each must also
    // leave a log line with the query's name.
    for (const char* data : {"0", "21", "", "many"}) {
        SCOPED_TRACE(data);
        GlobalLogCapture log;
        EXPECT_EQ(ask("GetPrice", data), "");
        EXPECT_NE(log.logged().find("\"GetPrice\""), std::string::npos);
    }
    EXPECT_EQ(ask("NoSuchQuery"), "");
}

// The mode decides whether the time is told, while gardenTime itself stays: 12.25 in the shop and
// the eye mode, "0" in the main menu.
TEST_F(ShopQueries, GetGardenTimeCountsInTheShopAndTheEyeModeOnly)
{
    makeHall();
    make();
    shop->gardenTime = 12.25f;
    EXPECT_EQ(ask("GetGardenTime"), "12.25");
    shop->mode = ModeEye;
    EXPECT_EQ(ask("GetGardenTime"), "12.25");
    shop->mode = ModeMainMenu;
    EXPECT_EQ(ask("GetGardenTime"), "0");
    shop->mode = ModeShop;
    shop->gardenTime = 1.0f / 3.0f;
    EXPECT_EQ(ask("GetGardenTime"), "0.333333") << "six significant digits";
    // The mode is ModeShop here, so the "0" that follows comes from the time being set back and
    // not from the mode.
    shop->CollectLevelMoney(false);
    EXPECT_EQ(ask("GetGardenTime"), "0") << "right after a level";
}

// The two scenes have different answers ready, so the text shows which one was asked. A layer that
// is neither scene gives an empty answer.
TEST_F(ShopQueries, GetHintPositionIsTheVevezSceneOnScreensAnswer)
{
    makeHall().record.answers["GetHintPosition"] = Message("hall point");
    makeGarden().record.answers["GetHintPosition"] = Message("garden point");
    make();
    showScene("Hall");
    EXPECT_EQ(ask("GetHintPosition"), "") << "outside the vevez game";
    shop->mode = ModeVevez;
    EXPECT_EQ(ask("GetHintPosition"), "hall point");
    showScene("Garden");
    EXPECT_EQ(ask("GetHintPosition"), "garden point");
    showScene("Elsewhere");
    EXPECT_EQ(ask("GetHintPosition"), "");
}

// Moves 300 from the level into a counter of 200, then collects again to show that nothing is left
// to add.
TEST_F(ShopQueries, TheLevelsMoneyCountsUpAfterASecondAndIsSavedOnceAndAddedOnce)
{
    makeHall();
    make();
    const auto frames = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            shop->moneyCounter.Draw(FPoint(0.0f, 0.0f));
            shop->moneyCounter.Update(0.05f);
        }
    };
    giveMoney(200);
    // Lets the shown sum catch up with the 200 first, so that a later change in it can come from
    // the level's money alone.
    frames(5.0f);
    ASSERT_EQ(shop->moneyCounter.GetShownMoney(), 200);
    game.info.setLocalInt("MoneyInLevel", 300);
    ASSERT_FALSE(saveExists());
    shop->CollectLevelMoney(false);
    EXPECT_EQ(shop->moneyCounter.GetMoney(), 500);
    EXPECT_EQ(game.info.getLocalInt("Cash", 0), 500);
    // The defaults here and below (-1, true) differ from the expected values, so a value that was
    // never stored fails the check.
    EXPECT_EQ(game.info.getLocalInt("MoneyInLevel", -1), 0);
    EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", -1), 300);
    EXPECT_FALSE(game.info.getLocalBool("FirstInNewIter", true));
    EXPECT_TRUE(saveExists());

    frames(0.9f);
    EXPECT_EQ(shop->moneyCounter.GetShownMoney(), 200) << "it waits a second";
    // 0.9 + 0.3 = 1.2 s in all, just past the second of waiting, so the shown sum has begun to
    // rise.
    frames(0.3f);
    EXPECT_GT(shop->moneyCounter.GetShownMoney(), 200);

    // Removed so that a second save would be seen by the file coming back.
    std::filesystem::remove(GameInfo::SaveFilePath());
    shop->CollectLevelMoney(true);
    EXPECT_EQ(shop->moneyCounter.GetMoney(), 500) << "added once";
    EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", -1), 0);
    EXPECT_FALSE(saveExists()) << "no money, no save";
}

// An unknown layer still puts the shop in the vevez mode, writes the log line and hides the
// panels; it is just that neither scene is told.
TEST_F(ShopQueries, TheVevezGameStartsInTheNamedSceneAndIsRemembered)
{
    struct Case
    {
        const char* layer;
        bool hallTold;
        bool gardenTold;
    };
    const Case cases[] = {{"Hall", true, false}, {"Garden", false, true}, {"Cellar", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // New scenes for each row, so a start recorded in one row cannot be found in the next.
        makeHall();
        makeGarden();
        make();
        GlobalLogCapture log;
        shop->StartVevez("Attic", c.layer);
        EXPECT_EQ(shop->mode, ModeVevez);
        // What is kept is the level the vevez game took up: the recording
        // scenes load none.
        EXPECT_EQ(game.info.getLocalString("VevezISpy", "?"), "");
        EXPECT_NE(log.logged().find("Color = Green Face = Verdana>StartVevezISpy Attic"), std::string::npos);
        EXPECT_EQ(hall->record.got("StartVevezISpy/Attic"), c.hallTold);
        EXPECT_EQ(garden->record.got("StartVevezISpy/Attic"), c.gardenTold);
        // No time has passed since the call, so a panel still sliding would fail this.
        EXPECT_EQ(shop->shopPanel->GetState(), SlidingPanel::kOut) << "every panel out at once";
    }
}

// From (900, 600) the way to the centre (512, 384) is (-388, -216), about 444 long. Thirty pixels
// along it are (-26, -15), which gives the arrow (874, 585); 120 pixels give the window's y of
// 542, while its x comes out at 450 and not at 795. A target at the centre itself has no
// direction, and both offsets are then taken up and to the left.
TEST_F(ShopQueries, AnArrowStepStandsThirtyPixelsAndItsWindowAHundredAndTwentyTowardTheCentre)
{
    folder.write("Tutorial_Shop.xml", "<Tutorial><tutorials><tutorial_info name=\"TrainDesignFirst\" textId=\"T\" "
                                      "orient=\"right\"><pos x=\"0\" y=\"0\"/></tutorial_info></tutorials></Tutorial>");
    struct Case
    {
        IPoint target;
        IPoint arrow;
        IPoint window;
    };
    const Case cases[] = {
        {IPoint(900, 600), IPoint(874, 585), IPoint(450, 542)},
        {IPoint(512, 384), IPoint(482, 354), IPoint(392, 264)},
        {IPoint(112, 384), IPoint(142, 384), IPoint(232, 384)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x);
        makeHall();
        make();
        Message message("ShowDesignFirst", "TrainDesignFirst");
        // The step in the file stands at (0, 0); the places expected below come from the point and
        // size sent with the message.
        message.getVariables().setPoint("pos", c.target);
        message.getVariables().setPoint("hw", IPoint(40, 20));
        shop->AddArrowTutorial(message);
        ASSERT_EQ(shop->tutorial.QueuedNames(), (std::vector<std::string>{"TrainDesignFirst"}));
        TutorialStep* step = shop->tutorial.FindStep("TrainDesignFirst");
        ASSERT_EQ(step->arrows.size(), 1u);
        EXPECT_EQ(step->arrows[0].position, c.arrow);
        EXPECT_FLOAT_EQ(step->arrows[0].angle, 0.0f);
        EXPECT_EQ(step->dialogPosition, c.window);
        EXPECT_EQ(step->orientation, 1) << "the window on the left-hand rule";
        // The size sent is 40 by 20, and the field leaves 3 pixels on each side: 40 + 6 = 46 wide
        // and 20 + 6 = 26 high.
        EXPECT_EQ(step->field, IRect(c.target.x - 23, c.target.y - 13, 46, 26)) << "around the target";
    }
    // A new shop, since the last row's step would still be queued in the old one.
    makeHall();
    make();
    shop->AddArrowTutorial(Message("ShowDesignFirst", ""));
    EXPECT_TRUE(shop->tutorial.QueuedNames().empty()) << "no name, no step";
}

} // namespace
