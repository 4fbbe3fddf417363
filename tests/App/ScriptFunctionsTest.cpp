// The game's global script functions, called from Lua as the game's
// scripts call them.
#include <climits>

#include "App/GameScriptFunctions.h"
#include "App/ReportAssertion.h"
#include "Core/GlobalLogCapture.h"
#include "GameFixture.h"
#include "math/Random.h"

namespace {

// The searches below compare the log's markup letter by letter, so the spelling and the case of
// the colour names matter.
const char* const kRed = "<Font Size = 1 Color = Red Face = Verdana>";
const char* const kGreen = "<Font Size = 1 Color = green Face = Verdana>";

// A fresh game with one player, Ann, whose local values the tests set and read through info.
class ScriptFunctions : public FreshGame
{
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        info.AddNewPlayer("Ann");
    }
    // The value of one Lua expression.
    template <class T>
    T eval(const std::string& expression)
    {
        // The expression is pasted behind an assignment, so it must be a Lua expression and not a
        // statement. Each call overwrites sf_value.
        Core::DoString("sf_value = " + expression);
        return LuaGlobal<T>("sf_value");
    }
};

TEST_F(ScriptFunctions, SmallUtilities)
{
    // A zero divisor gives the dividend back, and quotients are cut toward zero: -7 / 2 is -3, not
    // -4. The lowest int divided by -1 would be 2147483648, one more than an int holds, and gives
    // INT_MAX instead.
    struct IntCase
    {
        const char* expression;
        int expected;
    } ints[] = {
        {"Div(7, 0)", 7}, {"Div(-7, 2)", -3}, {"Div(7, -2)", -3}, {"Div(9, 3)", 3},
        {"Div(-2147483647 - 1, -1)", INT_MAX}, // the one quotient an int cannot hold
        {"AddPoints(IPoint(1, 2), IPoint(10, -20)).x", 11}, {"AddPoints(IPoint(1, 2), IPoint(10, -20)).y", -18},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(eval<int>(c.expression), c.expected) << c.expression;

    // Only blanks count as spaces here: a tab makes the text count as filled. The doubled
    // backslash leaves the escape for Lua to read.
    struct BoolCase
    {
        const char* expression;
        bool expected;
    } bools[] = {
        {"IsStringConsistsNotOnlySpaces('')", false}, {"IsStringConsistsNotOnlySpaces('   ')", false},
        {"IsStringConsistsNotOnlySpaces('\\t')", true}, {"IsStringConsistsNotOnlySpaces('  a ')", true},
        {"IsRain()", false},
    };
    for (const BoolCase& c : bools)
        EXPECT_EQ(eval<bool>(c.expression), c.expected) << c.expression;
}

TEST_F(ScriptFunctions, MemoryTextIsInMegabytesAndPaddedKilobytes)
{
    // 157286400 is 150 * 1048576, so no kilobytes remain and they are written as 000.
    EXPECT_EQ(MemoryUsageText(157286400), "Used memory: 150 000K");
    // The 1023 bytes beyond the seven whole kilobytes are dropped, not rounded up to 8.
    EXPECT_EQ(MemoryUsageText(157286400 + 7 * 1024 + 1023), "Used memory: 150 007K");
    // Three digits are the least width, not the most: 1023 kilobytes stay below one megabyte and
    // are written with all four digits.
    EXPECT_EQ(MemoryUsageText(1023 * 1024), "Used memory: 0 1023K");
    EXPECT_EQ(MemoryUsageText(1048576), "Used memory: 1 000K");
    // This process uses some memory, and the script sees the same form.
    const std::string text = eval<std::string>("GetMemSize()");
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(text.rfind("Used memory: ", 0), 0u) << text;
    EXPECT_EQ(text.back(), 'K');
}

TEST_F(ScriptFunctions, LuaAssertIsLoggedInRedAndCounted)
{
    GlobalLogCapture log;
    Core::DoString("LuaAssert('m')\nLuaAssert('again')");
    EXPECT_NE(log.logged().find(std::string(kRed) + "m: Assertion failed\n\n.\\src\\MyApplication, line 140</Font>"),
              std::string::npos)
        << log.logged();
    // The log search looks for the first message only; the counter shows that the second was
    // handled too.
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 2);
}

TEST_F(ScriptFunctions, AssertionsAreSilentWhileAnExceptionUnwinds)
{
    // Its destructor runs while the exception is on its way to the handler, which is the moment
    // the test needs. The object therefore has to exist before the throw.
    struct CheckOnTheWayOut
    {
        ~CheckOnTheWayOut() { ReportAssertion("during unwinding", kAssertionFailed, ".\\src\\Hall", 120); }
    };
    GlobalLogCapture log;
    try {
        CheckOnTheWayOut check;
        throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(log.logged().find("during unwinding"), std::string::npos);
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 0);

    // The same report, made once the exception has been handled, is logged and counted again: the
    // silence lasts only as long as the unwinding.
    ReportAssertion("no exception", kAssertionFailed, ".\\src\\Hall", 120);
    EXPECT_NE(log.logged().find("no exception: Assertion failed\n\n.\\src\\Hall, line 120"), std::string::npos);
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 1);
}

TEST_F(ScriptFunctions, AnAssertionWithoutAGameStateIsLoggedAlone)
{
    GlobalLogCapture log;
    // Without a game state there is no NumOfAssert to raise, so only the log can show the report.
    gameInfo = nullptr; // the fixture puts its own back
    ReportAssertion("too early", kAssertionFailed, ".\\src\\Hall", 7);
    EXPECT_NE(log.logged().find("too early: Assertion failed\n\n.\\src\\Hall, line 7"), std::string::npos)
        << log.logged();
}

TEST_F(ScriptFunctions, UnknownPersonsAreReportedAndEveryPersonIsNilForNow)
{
    GlobalLogCapture log;
    // All three answers are nil, so nil does not tell a script whether the name is known. Only the
    // unknown 'X' leaves a report, which is why the counter ends at 1.
    Core::DoString("sf_x = GetPers('X')\nsf_tom = GetPers('Tom')\nsf_dialog = GetPersByIndexDialog(1)");
    for (const char* name : {"sf_x", "sf_tom", "sf_dialog"})
        EXPECT_EQ(luabind::type(luabind::globals(Core::MainLuaState)[name]), LUA_TNIL) << name;
    EXPECT_NE(log.logged().find("No such person us X: Assertion failed\n\n.\\src\\MyApplication, line 579"),
              std::string::npos)
        << log.logged();
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 1) << "the known name is no failure";
}

TEST_F(ScriptFunctions, PricesComeFromTheShopOutsideTheScreensaver)
{
    EXPECT_EQ(eval<int>("GetPrice(3)"), 0) << "no shop loaded: nothing read";
    // The last argument is the text the widget answers to a query. It arrives in the script as the
    // number 250, and the question is recorded with its argument behind a slash.
    RecordingWidget* shop = RegisterRecordingLayer("Shop", "Shop", "250");
    EXPECT_EQ(eval<int>("GetPrice(3)"), 250);
    EXPECT_EQ(shop->queried, std::vector<std::string>{"GetPrice/3"});

    shop->answer = "none";
    // An answer that is no number counts as 0.
    EXPECT_EQ(eval<int>("GetPrice(4)"), 0);

    info.SetScreenSaverMode(true);
    EXPECT_EQ(eval<int>("GetPrice(5)"), 1000);
    // The two recorded questions are those for 3 and 4; the first call came before the shop was
    // registered.
    EXPECT_EQ(shop->queried.size(), 2u) << "the screensaver asks nobody";
}

TEST_F(ScriptFunctions, TalkAboutSellingNeedsTheDrawAndEnoughGardenTime)
{
    // A garden time of 30.5 is enough for 30 but not for 31. Chances 0 and 1 both let the talk
    // through, so only the time decides in this loop.
    RecordingWidget* shop = RegisterRecordingLayer("Shop", "Shop", "30.5");
    for (int chance : {0, 1}) {
        EXPECT_TRUE(eval<bool>("MakeTalkAboutSell(30, " + std::to_string(chance) + ")")) << chance;
        EXPECT_FALSE(eval<bool>("MakeTalkAboutSell(31, " + std::to_string(chance) + ")")) << chance;
    }
    EXPECT_EQ(shop->queried.back(), "GetGardenTime");

    // One in two: each call's draw decides.
    math::SeedRandom(5);
    // The expected draws are taken first from the same seeded generator. Seeding again below lets
    // the script calls meet the same numbers, which works only while each call takes exactly one
    // draw over the same range.
    std::vector<bool> draws;
    for (int i = 0; i < 40; ++i)
        draws.push_back(RandomBetween(0, 2) == 0);
    math::SeedRandom(5);
    int talked = 0;
    for (bool drawn : draws) {
        // The time asked for is 0, so the shop's 30.5 cannot refuse and the draw alone decides.
        const bool talks = eval<bool>("MakeTalkAboutSell(0, 2)");
        EXPECT_EQ(talks, drawn);
        talked += talks;
    }
    // Keeps the comparison meaningful: with draws that were nearly all alike, a function with a
    // constant answer could almost pass.
    EXPECT_GT(talked, 8);
    EXPECT_LT(talked, 32);

    info.SetScreenSaverMode(true);
    // With chance 1 and no time needed this would be true outside the screensaver.
    EXPECT_FALSE(eval<bool>("MakeTalkAboutSell(0, 1)"));
}

TEST_F(ScriptFunctions, PurchasesExistByTheirDigitOfTheGardenProgress)
{
    // One digit for each purchase. Kennel gets a 2, so a digit other than 1 also counts as bought,
    // while Roof keeps its 0.
    std::string progress(20, '0');
    progress[4] = '2'; // "Kennel"
    info.SetGardenProgress(progress);
    GlobalLogCapture log;
    EXPECT_TRUE(eval<bool>("IsPurchaseExist('Kennel')"));
    EXPECT_FALSE(eval<bool>("IsPurchaseExist('Roof')"));
    // No hall purchase: reported, and its index lies past the digits.
    EXPECT_FALSE(eval<bool>("IsPurchaseExist('Spaceship')"));
    EXPECT_NE(log.logged().find("No such purchase: Spaceship: Assertion failed"), std::string::npos);
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 1);
}

TEST_F(ScriptFunctions, SceneChoiceAndTimes)
{
    Core::DoString("SelectGarden()");
    // The default is the opposite of the expected value, here and for the hall, so a value that
    // was never written fails the check.
    EXPECT_TRUE(info.getLocalBool("isNextVevez", false));
    Core::DoString("SelectHall()");
    EXPECT_FALSE(info.getLocalBool("isNextVevez", true));
    EXPECT_FALSE(eval<bool>("IsHall()")) << "no hall, so no hall farmer";

    Core::DoString("sf_now = GetCurTime()");
    const int month = eval<int>("sf_now:getInt('Month')");
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    const int second = eval<int>("CheckTime()");
    EXPECT_GE(second, 0);
    // The C library's seconds may reach 60 in a leap second.
    EXPECT_LE(second, 60);

    // The previous time is the player's, field by field, the current one where missing.
    info.setLocalInt("Day", 31);
    // A stored 0 is a value and not a missing one, so it must come back instead of the current
    // minute.
    info.setLocalInt("Minute", 0);
    Core::DoString("sf_prev = GetPrevTime()");
    EXPECT_EQ(eval<int>("sf_prev:getInt('Day')"), 31);
    EXPECT_EQ(eval<int>("sf_prev:getInt('Minute')"), 0);
    EXPECT_EQ(eval<int>("sf_prev:getInt('Month')"), eval<int>("sf_now:getInt('Month')"));

    Core::DoString("sf_pond = GetPondPos()");
    EXPECT_EQ(eval<int>("sf_pond:getPoint('Pos').x"), -1);
    EXPECT_EQ(eval<int>("sf_pond:getPoint('Pos').y"), -1);
    EXPECT_FALSE(eval<bool>("sf_pond:getBool('FindPoint')"));
}

TEST_F(ScriptFunctions, TheScriptTimerAndTheGreenLog)
{
    GlobalLogCapture log;
    Core::DoString("StartTimer()\nsf_none = GetTime('t=')\nLog_WriteMessage('hello')");
    EXPECT_EQ(luabind::type(luabind::globals(Core::MainLuaState)["sf_none"]), LUA_TNIL);
    const std::string text = log.logged();
    const std::size_t at = text.find(std::string(kGreen) + "t=");
    ASSERT_NE(at, std::string::npos) << text;
    // Skips the markup and the two characters of "t="; stof then stops by itself at the first
    // character that is no part of the number.
    const float seconds = std::stof(text.substr(at + std::string(kGreen).size() + 2));
    EXPECT_GE(seconds, 0.0f);
    EXPECT_LT(seconds, 5.0f);
    EXPECT_NE(text.find(std::string(kGreen) + "hello</Font>"), std::string::npos);
}

TEST_F(ScriptFunctions, RandomIsTheGameStatesNamedStream)
{
    math::SeedRandom(7);
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i)
        drawn.push_back(eval<int>("Random('greeting', 1, 4)"));
    std::vector<int> sorted = drawn;
    std::sort(sorted.begin(), sorted.end());
    // Four draws from 1 to 4 give each number once: the stream runs through its range without
    // repeats. Independent draws would rarely do that. The order is left to chance, hence the
    // sorting.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4}));
    // The sequence is kept in the game state under the name the script gave.
    EXPECT_EQ(info.randomSequences.count("greeting"), 1u);
}

// A screen with the given layers, bottom first.
void stackLayers(std::initializer_list<Layer*> layers)
{
    // Adds on top of what is there and clears nothing; a test that wants another bottom layer has
    // to clear the stack first.
    for (Layer* layer : layers)
        Core::screen.stack.push_back(layer);
}

TEST_F(ScriptFunctions, TheTrainingWindowOpensOverTheShopOrTheField)
{
    RecordingWidget* shop = RegisterRecordingLayer("Shop", "Shop");
    RecordingWidget* window = RegisterRecordingLayer("Train", "TrainWindow");
    stackLayers({Core::guiManager.getLayer("Shop")});

    Core::DoString("ShowTrainWindow('Train')");
    EXPECT_EQ(shop->accepted, std::vector<std::string>{"OnShowWindow"});
    EXPECT_EQ(window->accepted, std::vector<std::string>{"Init"}) << "no text id: only Init";
    // The window was registered but not stacked above, so its place on top comes from the script
    // call.
    EXPECT_EQ(Core::screen.getMainLayerName(), "Train");
    EXPECT_EQ(eval<std::string>("GetWidgetNameUnderTrain()"), "Shop");

    // Over a field: the field hears it, and the name beneath is the field's.
    Core::screen.stack.clear();
    RecordingWidget* field = RegisterRecordingLayer("ISpyField", "ISpyField");
    stackLayers({Core::guiManager.getLayer("ISpyField")});
    Core::DoString("ShowTrainWindow('Train')");
    EXPECT_EQ(field->accepted, std::vector<std::string>{"OnShowWindow"});
    EXPECT_EQ(eval<std::string>("GetWidgetNameUnderTrain()"), "ISpyField");

    GlobalLogCapture log;
    Core::DoString("ShowTrainWindow('NoSuchLayer')"); // the registry logs it; nothing is pushed
    // Still the window from the call before: a failed opening leaves the stack as it was.
    EXPECT_EQ(Core::screen.getMainLayerName(), "Train");
    EXPECT_NE(log.logged().find("NoSuchLayer"), std::string::npos);
}

TEST_F(ScriptFunctions, NameUnderTheTrainingWindowNeedsALayerBeneath)
{
    EXPECT_EQ(eval<std::string>("GetWidgetNameUnderTrain()"), "");
    RegisterRecordingLayer("Shop", "Shop");
    Layer plain("Plain");
    stackLayers({Core::guiManager.getLayer("Shop")});
    EXPECT_EQ(eval<std::string>("GetWidgetNameUnderTrain()"), "") << "the shop is on top, nothing beneath";
    // The stack is now Shop, Plain, Plain. Only the layer directly beneath the top counts, so the
    // shop two places down is not named.
    stackLayers({&plain, &plain});
    EXPECT_EQ(eval<std::string>("GetWidgetNameUnderTrain()"), "");
}

TEST_F(ScriptFunctions, ClearLayerEmptiesTheRegistry)
{
    RegisterRecordingLayer("Shop", "Shop");
    Core::DoString("ClearLayer()");
    EXPECT_FALSE(Core::guiManager.hasLayer("Shop"));
}

} // namespace
