// The level widget itself: what its construction sets, what its end leaves,
// its settings file "ISpySettings.xml" with the default count and the two
// size curves, and the messages it takes so far.
#include <gtest/gtest.h>

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/TText.h"
#include "ISpy/ISpyWidget.h"
#include "ISpyTestSupport.h"

namespace {

// Each test writes small XML files, builds a level widget, drives it by messages or by
// LoadSettings, and compares its fields, the run's globals and the log. Construction puts the
// globals at their starting values and the destructor clears the pointers to the widget. The
// message "FirstStartLayer" and LoadSettings both read the level list first and the settings file
// after it, so a setting can only reach the levels at the next load. The globals outlive a widget,
// so several tests put stale values in them before they act.
class LevelWidget : public ISpyTest
{
protected:
    // "plain" has no count and so shows the default in force when the list was read, while
    // "counted" must keep its own 4 through every load.
    void SetUp() override { write("Levels.xml", LevelsXml(Level("plain") + Level("counted", "count=\"4\""))); }
};

TEST_F(LevelWidget, ConstructionSetsTheScreensValuesAndTakesItsCounterText)
{
    // These values differ from the expected ones, so the checks below pass only if the constructor
    // itself sets them.
    LevelState = LevelState::Finished;
    ISpyCollectorLevel = 1;
    ISpyDefaultCount = 3;
    // The tutorial file has to exist before the widget does, because its step is looked up with no
    // load in between.
    write("Tutorial_HO.xml", "<Tutorial><tutorials><tutorial_info name='TrainISpyHello1'/></tutorials></Tutorial>");
    ISpyWidget widget("ISpyField");
    EXPECT_EQ(CurrentISpyWidget, &widget);
    EXPECT_EQ(CurrentISpyTutorial, &widget.tutorial);
    EXPECT_NE(widget.tutorial.FindStep("TrainISpyHello1"), nullptr) << "the level's tutorial file is read";
    EXPECT_EQ(theBoard, &widget.field);
    EXPECT_EQ(LevelState, LevelState::Idle);
    EXPECT_EQ(ISpyCollectorLevel, 0);
    EXPECT_EQ(ISpyDefaultCount, 20);
    EXPECT_EQ(ISpyFieldShiftX, 0) << "without an application the screen is 1024 wide";
    EXPECT_EQ(widget.fieldActive, 1);
    EXPECT_EQ(widget.name, "ISpyField");
    EXPECT_TRUE(widget.levels.empty());
    ASSERT_NE(widget.customersText, nullptr);
    // The text is still the pattern, with its two placeholders not yet replaced by numbers.
    EXPECT_EQ(widget.customersText->getSource(), "Served #customer# of #customers#");
}

TEST_F(LevelWidget, AMissingCounterTextIsLoggedAndGivesTheEmptyText)
{
    // The texts must go before the widget is built, as the constructor is what looks the counter
    // text up.
    Core::ResourceManagerImpl::Instance().ClearTexts();
    ISpyWidget widget("ISpyField");
    EXPECT_TRUE(logHas("Not found text: ISpyCustomers")) << logged();
    ASSERT_NE(widget.customersText, nullptr);
    EXPECT_TRUE(widget.customersText->getSource().empty());
}

TEST_F(LevelWidget, ItsEndLeavesNoPointerToItAndThePlayersProgressAlone)
{
    gameInfo->setLocalString("LevelName", "Barn");
    gameInfo->setLocalInt("LevelNumber", 2);
    {
        // The inner block ends the widget's life, so its destructor has run before the pointers
        // are checked.
        ISpyWidget widget("ISpyField");
        widget.AcceptMessage(Message("FirstStartLayer"));
    }
    EXPECT_EQ(CurrentISpyWidget, nullptr);
    EXPECT_EQ(CurrentISpyTutorial, nullptr);
    EXPECT_EQ(theBoard, nullptr);
    EXPECT_EQ(gameInfo->getLocalString("LevelName", ""), "Barn");
    EXPECT_EQ(gameInfo->getLocalInt("LevelNumber", 0), 2);
    EXPECT_FALSE(gameInfo->getLocalBool("FastFinishLevel", false));
}

TEST_F(LevelWidget, TheDefaultCountReachesLevelsFromTheSecondLoadOn)
{
    const struct
    {
        // A value that is no number counts as 0 and does not fall back to 20.
        const char* value;
        int count;
    } cases[] = {{"7", 7}, {"many", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        write("ISpySettings.xml", SettingsXml(c.value));
        // A new widget for each case puts the default back to 20, so the second case does not
        // start from the 7 of the first.
        ISpyWidget widget("ISpyField");
        widget.AcceptMessage(Message("FirstStartLayer"));
        EXPECT_EQ(widget.levels["plain"].count, 20) << "the list is read before the settings";
        EXPECT_EQ(widget.levels["counted"].count, 4);
        EXPECT_EQ(ISpyDefaultCount, c.count);
        // With "7", the first load reads "plain" with 20 and then sets the default to 7; this
        // second load reads the list again and gives "plain" 7.
        widget.AcceptMessage(Message("FirstStartLayer"));
        EXPECT_EQ(widget.levels["plain"].count, c.count);
        EXPECT_EQ(widget.levels["counted"].count, 4);
    }
}

TEST_F(LevelWidget, SettingsStartFromAnEmptyLevelListAndResetTheRunsState)
{
    write("ISpySettings.xml", SettingsXml());
    ISpyWidget widget("ISpyField");
    // The level list file has no such level. If the load only added to the list, the size would be
    // 3 instead of 2.
    widget.levels["stale"] = LevelInfo();
    widget.locked = true;
    widget.servedCustomers = 5;
    widget.helloTutorialPending = widget.termoTutorialPending = true;
    gameInfo->setBool("TEST_ISPY_MODE", true);
    widget.LoadSettings();
    EXPECT_EQ(widget.levels.count("stale"), 0u);
    EXPECT_EQ(widget.levels.size(), 2u);
    EXPECT_FALSE(widget.locked);
    EXPECT_EQ(widget.servedCustomers, 0);
    EXPECT_FALSE(widget.helloTutorialPending || widget.termoTutorialPending);
    EXPECT_TRUE(ISpyTestMode);
    // The ids keep the order of the file; sorted by name, "counted" would come first.
    EXPECT_EQ(widget.testLevelIds, (std::vector<std::string>{"plain", "counted"}));
    gameInfo->setBool("TEST_ISPY_MODE", false);
    // Loading again with the switch off shows that the test mode is set from it each time and does
    // not stay on.
    widget.LoadSettings();
    EXPECT_FALSE(ISpyTestMode);
    EXPECT_EQ(otherErrors(), 0) << logged();
}

TEST_F(LevelWidget, TheSizeCurvesTakeThePointsInOrder)
{
    write("ISpySettings.xml",
          "<Root><DefaultCount value=\"8\"/><Interface/>"
          "<ScaleSpline><Point x=\"0\"/><Point x=\"2\"/><Point x=\"4\"/></ScaleSpline>"
          "<FlyScaleSpline><Point x=\"1\"/><Point/></FlyScaleSpline></Root>");
    ISpyWidget widget("ISpyField");
    widget.LoadSettings();
    ASSERT_EQ(ISpyScaleSpline.keys().size(), 3u);
    // The keys are spread evenly over 0 to 1, so 0.5 falls on the second of three, with the value
    // 2, and 0.25 lies half way between the keys 0 and 2.
    EXPECT_FLOAT_EQ(ISpyScaleSpline.getGlobalFrame(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ISpyScaleSpline.getGlobalFrame(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(ISpyScaleSpline.getGlobalFrame(1.0f), 4.0f);
    // The ends take the whole difference to their neighbour: a straight line.
    EXPECT_FLOAT_EQ(ISpyScaleSpline.getGlobalFrame(0.25f), 1.0f);
    ASSERT_EQ(ISpyFlyScaleSpline.keys().size(), 2u);
    EXPECT_FLOAT_EQ(ISpyFlyScaleSpline.keys()[1].value, 0.0f) << "a point without \"x\"";
    EXPECT_TRUE(logHas("a \"Point\" of \"FlyScaleSpline\" has no \"x\" and counts as 0")) << logged();

    // The second load has to drop the old keys: an empty element leaves no key of the former
    // three, and one point leaves one key, not three.
    write("ISpySettings.xml", "<Root><DefaultCount value=\"8\"/><Interface/><ScaleSpline/>"
                              "<FlyScaleSpline><Point x=\"1\"/></FlyScaleSpline></Root>");
    widget.LoadSettings();
    EXPECT_TRUE(ISpyScaleSpline.keys().empty());
    EXPECT_EQ(ISpyFlyScaleSpline.keys().size(), 1u);
}

TEST_F(LevelWidget, AMissingSettingsFileIsReportedOnceTheLevelListIsRead)
{
    ISpyWidget widget("ISpyField");
    // A completed load clears this flag, so finding it still set shows that the load stopped at
    // the report.
    widget.helloTutorialPending = true;
    widget.AcceptMessage(Message("FirstStartLayer"));
    EXPECT_TRUE(logHas("File ISpySettings.xml not found: Assertion failed")) << logged();
    EXPECT_EQ(assertions(), 1);
    EXPECT_EQ(widget.levels.size(), 2u);
    EXPECT_EQ(ISpyDefaultCount, 20);
    EXPECT_TRUE(widget.helloTutorialPending) << "nothing after the report runs";
}

TEST_F(LevelWidget, MissingSettingsAreLoggedAndKeepTheirDefaults)
{
    write("ISpySettings.xml", "<Root><DefaultCount/></Root>");
    ISpyWidget widget("ISpyField");
    // This leftover key shows that a missing curve element empties the curve, whereas a missing
    // count leaves the old number.
    ISpyScaleSpline.addKey(3.0f);
    widget.LoadSettings();
    for (const char* missing : {"has no \"DefaultCount\" with a \"value\": levels without \"count\" keep 20",
                                "has no \"Interface\"", "has no \"ScaleSpline\"", "has no \"FlyScaleSpline\""})
        EXPECT_TRUE(logHas(std::string("ISpySettings.xml ") + missing)) << missing << "\n" << logged();
    EXPECT_EQ(ISpyDefaultCount, 20);
    EXPECT_TRUE(ISpyScaleSpline.keys().empty());
    // Unlike a missing file, missing elements are only logged and the load goes on past each of
    // them.
    EXPECT_EQ(assertions(), 0);

    // The root is never closed. Its tag takes six characters, so the parser meets the end of the
    // data at column 7.
    write("ISpySettings.xml", "<Root>");
    widget.LoadSettings();
    EXPECT_TRUE(logHas("ISpySettings.xml: line 1, column 7: unexpected end of data")) << logged();
}

TEST_F(LevelWidget, ArrivingMoneyReachesTheBoardsPanelAndKillMoneyEmptiesIt)
{
    ISpyWidget widget("ISpyField");
    ISpyMoneyCounter& panel = widget.field.GetMoneyCounter();
    Message pay("AddISpyMoney");
    pay.getVariables().setInt("money", 40);
    widget.AcceptMessage(pay);
    // Amounts are added with their sign: 40 and then -15 leave 25.
    pay.getVariables().setInt("money", -15);
    widget.AcceptMessage(pay);
    EXPECT_EQ(panel.GetMoney(), 25);

    Message wrong("AddISpyMoney");
    // The text "40" is not converted to a number; like the message with no amount at all, it is
    // logged and leaves the sum at 25.
    wrong.getVariables().setString("money", "40");
    widget.AcceptMessage(wrong);
    widget.AcceptMessage(Message("AddISpyMoney"));
    EXPECT_EQ(panel.GetMoney(), 25);
    EXPECT_EQ(GlobalLogCapture::count(logged(), "\"AddISpyMoney\" without an int \"money\""), 2u) << logged();

    // Coin money and coin stacks join the 25 already there, so that the message has all three to
    // clear.
    panel.AddCoinMoney(5);
    panel.AddCoins(200, 10, 4, 100, 200);
    widget.AcceptMessage(Message("KillMoney"));
    EXPECT_EQ(panel.GetMoney(), 0);
    EXPECT_EQ(panel.GetCoinMoney(), 0);
    EXPECT_TRUE(panel.stacks.empty());
}

} // namespace
