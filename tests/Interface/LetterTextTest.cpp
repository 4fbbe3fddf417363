// Animated letter texts: their curve kinds, the fifteenth read from
// "LevelComplete.xml", delay and show, what they draw (read back from the
// headless device), the shop's money text holder and the board's list.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "Interface/LetterText.h"
#include "Interface/LetterTextHolder.h"
#include "Interface/LetterTextList.h"
#include "Render/TextTable.h"
#include "math/Random.h"

namespace {

// "AA" in the font "lt-block" is 20 x 20, white.
class LetterTexts : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        RegisterBlockFont("lt-block", 255, 10, 20);
    }
    // A time below zero is a delay still to run, and from 0 to 1 the text shows. The curves are
    // filled by InitCurves, so each call with a random kind draws new keys.
    static LetterText Text(int kind, float time = 0.0f, float speed = 1.0f)
    {
        LetterText text("AA", IPoint(500, 400), IPoint(0, 0), time, speed);
        text.SetFont("lt-block");
        text.InitCurves(kind);
        return text;
    }
    static int grey(int x, int y) { return pixel(x, y).r; }
};

TEST_F(LetterTexts, TheKindsKeysRunFromStartToEnd)
{
    const struct
    {
        int kind;
        // A pointer to member lets each case name the curve it checks, read below with
        // "text.*c.curve".
        SceneGraph::SplinePath<float> LetterText::*curve;
        float start, end;
    } cases[] = {
        {8, &LetterText::sizeCurve, 0.0f, 5.0f},   {8, &LetterText::alphaCurve, 0.0f, 0.0f},
        {10, &LetterText::dyCurve, 0.0f, 12.0f},   {10, &LetterText::kxCurve, 0.3f, 1.0f},
        {1, &LetterText::sizeCurve, 0.5f, 0.5f},   {12, &LetterText::sizeCurve, 3.0f, 0.5f},
        {13, &LetterText::sizeCurve, 0.0f, 0.5f},  {14, &LetterText::kxCurve, 1.3f, 1.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        LetterText text = Text(c.kind);
        EXPECT_EQ(text.curveKind, c.kind);
        const auto& curve = text.*c.curve;
        // The argument is the share of the whole curve, 0 for its first key and 1 for its last.
        EXPECT_FLOAT_EQ(curve.getGlobalFrame(0.0f), c.start);
        EXPECT_FLOAT_EQ(curve.getGlobalFrame(1.0f), c.end);
    }
    // Kind 8 has alpha 0 at both ends, so the table above could not tell it from a text that never
    // shows.
    EXPECT_FLOAT_EQ(Text(8).alphaCurve.getGlobalFrame(0.5f), 1.0f) << "shown between its fades";
}

TEST_F(LetterTexts, RandomKeysAreDrawnOnceInTheirRangesFromTheGenerator)
{
    math::SeedRandom(7);
    const LetterText five = Text(5);
    const LetterText nine = Text(9);
    math::SeedRandom(7);
    // Kind 5 comes first after both seedings, so it draws the same numbers. Making another random
    // text before it would break the match.
    const LetterText fiveAgain = Text(5);
    EXPECT_FLOAT_EQ(five.angleCurve.getGlobalFrame(0.0f), fiveAgain.angleCurve.getGlobalFrame(0.0f));
    EXPECT_FLOAT_EQ(five.angleCurve.getGlobalFrame(1.0f), fiveAgain.angleCurve.getGlobalFrame(1.0f));
    EXPECT_LE(std::abs(five.angleCurve.getGlobalFrame(0.0f)), 80.0f);
    EXPECT_LE(std::abs(five.angleCurve.getGlobalFrame(1.0f)), 20.0f);
    // The middle key is fixed; only the outer two are drawn, within 80 and 20 either way.
    EXPECT_FLOAT_EQ(five.angleCurve.keys()[1].value, 5.0f);
    for (const auto* curve : {&nine.dxCurve, &nine.dyCurve}) {
        EXPECT_LE(std::abs(curve->getGlobalFrame(1.0f)), 250.0f);
        EXPECT_NE(curve->getGlobalFrame(1.0f), 0.0f);
    }
    // Each axis gets a draw of its own, so the text does not simply drift along the diagonal.
    EXPECT_NE(nine.dxCurve.getGlobalFrame(1.0f), nine.dyCurve.getGlobalFrame(1.0f));
}

TEST_F(LetterTexts, KindFifteenReadsTheFileAtEveryUseAndSkipsKeylessEntries)
{
    WorkingFolder folder;
    GlobalLogCapture log;
    // Covers each way an entry can be read: several keys, a missing "key", an angle whose key is
    // the limit of a random draw to either side, and a range. The "Dx" range from 10 to 10 leaves
    // one possible value, and "Dy" without "keyMax" adds no key.
    folder.write("LevelComplete.xml", "<LevelComplete><SizeX key='2'/><SizeX key='3'/><Alpha key='1'/><Alpha/>"
                                      "<Angle key='30'/><Angle key='30'/><Dx keyMin='10' keyMax='10'/>"
                                      "<Dy keyMin='5'/></LevelComplete>");
    LetterText first = Text(15);
    EXPECT_FLOAT_EQ(first.sizeCurve.getGlobalFrame(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(first.sizeCurve.getGlobalFrame(1.0f), 3.0f);
    EXPECT_EQ(first.alphaCurve.keys().size(), 1u) << "the Alpha without a key is skipped";
    EXPECT_TRUE(first.kxCurve.keys().empty());
    EXPECT_TRUE(first.dyCurve.keys().empty());
    EXPECT_FLOAT_EQ(first.dxCurve.getGlobalFrame(0.5f), 10.0f);
    ASSERT_EQ(first.angleCurve.keys().size(), 2u);
    EXPECT_LE(std::abs(first.angleCurve.keys()[0].value), 30.0f);
    EXPECT_NE(first.angleCurve.keys()[0].value, first.angleCurve.keys()[1].value) << "drawn for each key";
    EXPECT_NE(log.logged().find(R"("Alpha" without "key")"), std::string::npos) << log.logged();
    EXPECT_NE(log.logged().find(R"("Dy" without "keyMax")"), std::string::npos) << log.logged();

    folder.write("LevelComplete.xml", "<LevelComplete><SizeX key='4'/></LevelComplete>");
    // The same text is filled again from the changed file. "Dx" is gone from it, so an empty curve
    // shows that old keys are cleared and not added to.
    first.InitCurves(15);
    EXPECT_FLOAT_EQ(first.sizeCurve.getGlobalFrame(0.5f), 4.0f);
    EXPECT_TRUE(first.dxCurve.keys().empty());
}

// Neutral curves: size 1, alpha 1, no stretch, turn or drift.
TEST_F(LetterTexts, AKindWithoutKeysShowsThePlainTextAtItsPosition)
{
    // No "LevelComplete.xml" is written here, so kind 15 gets no keys and must look like the
    // unknown kind 99.
    WorkingFolder noFile;
    for (int kind : {99, 15}) {
        SCOPED_TRACE(kind);
        LetterText text = Text(kind, 0.5f);
        // The shadow would reach (514, 400), which has to stay black for the size check.
        text.DisableShadow();
        clear();
        text.Draw();
        EXPECT_NEAR(grey(500, 400), 255, 2);
        EXPECT_NEAR(grey(492, 392), 255, 2);
        EXPECT_EQ(grey(514, 400), 0);
        EXPECT_EQ(grey(500, 414), 0);
    }
}

TEST_F(LetterTexts, TheShadowIsLargerFainterAndLiesRightOfAndBelowTheText)
{
    WorkingFolder noFile;
    LetterText text = Text(99, 0.5f);
    // The shadow darkens what lies behind it and would not show on black. On white it leaves 255 *
    // (1 - 1 / 2.4), about 149.
    WhiteScreen(*dev);
    text.Draw();
    // 24 x 24 around (506, 394), alpha 255 / 2.4: grey 149.
    EXPECT_NEAR(grey(515, 385), 149, 3);
    EXPECT_NEAR(grey(500, 400), 255, 2) << "the text over its shadow";
    EXPECT_NEAR(grey(485, 400), 255, 2);
    text.DisableShadow();
    WhiteScreen(*dev);
    text.Draw();
    EXPECT_NEAR(grey(515, 385), 255, 2);
}

TEST_F(LetterTexts, TheDelayCountsRealSecondsAndTheShowTheSpeed)
{
    LetterText text = Text(1, -0.5f, 2.0f);
    // Two steps of 0.25 use up the delay at the plain pace; after that each step counts double,
    // 0.25 * 2 = 0.5. Reaching exactly 1 already counts as finished.
    const float times[] = {-0.25f, 0.0f, 0.5f, 1.0f};
    for (float want : times) {
        EXPECT_FALSE(text.IsFinished());
        text.Update(0.25f);
        EXPECT_FLOAT_EQ(text.time, want);
    }
    EXPECT_TRUE(text.IsFinished());

    LetterText waiting = Text(99, -0.1f);
    clear();
    waiting.Draw();
    EXPECT_EQ(grey(500, 400), 0) << "nothing while waiting";
    // The time is set directly to a value past the end. No clear is needed, since the waiting text
    // drew nothing.
    waiting.time = 1.01f;
    waiting.Draw();
    EXPECT_EQ(grey(500, 400), 0) << "nothing after the show";
}

class MoneyTexts : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { LoadTexts({{"MoneyPrefix", "", "$"}, {"MoneySuffix", "", "c"}}); }
};

TEST_F(MoneyTexts, TheMoneyTextShowsTheSpendingAndReplacesTheOneRunning)
{
    LetterTextHolder holder;
    holder.ShowMoney(250, IPoint(300, 200), 0.5f);
    ASSERT_TRUE(holder.active);
    ASSERT_NE(holder.text, nullptr);
    // The minus comes before the prefix: "-", "$", 250, "c".
    EXPECT_EQ(holder.text->text, "-$250c");
    EXPECT_EQ(holder.text->font, "BigMoney");
    EXPECT_EQ(holder.text->curveKind, 13);
    EXPECT_EQ(holder.text->align, 2);
    EXPECT_EQ(holder.text->position, IPoint(300, 200));
    EXPECT_FLOAT_EQ(holder.text->time, -0.5f);

    holder.Update(0.25f);
    // The running text stands at -0.25 by now, so a time of 0 can only come from a new one.
    holder.ShowMoney(7, IPoint(1, 2), 0.0f);
    EXPECT_EQ(holder.text->text, "-$7c");
    EXPECT_FLOAT_EQ(holder.text->time, 0.0f) << "a new text, not the old one moved on";
}

TEST_F(MoneyTexts, AfterItsDelayAndOneSecondTheTextIsDeletedOnTheUpdateThatEndsIt)
{
    LetterTextHolder holder;
    holder.ShowMoney(10, IPoint(0, 0), 0.5f);
    // Starting at -0.5, five updates of 0.25 bring the time to 0.75, still showing. The sixth
    // reaches 1 and deletes the text in that same call.
    for (int i = 1; i <= 5; ++i) {
        holder.Update(0.25f);
        EXPECT_TRUE(holder.active) << "update " << i;
    }
    holder.Update(0.25f);
    EXPECT_FALSE(holder.active);
    EXPECT_EQ(holder.text, nullptr);

    // Clear drops a text that is still running, without waiting for its end.
    holder.ShowMoney(10, IPoint(0, 0), 0.0f);
    holder.Clear();
    EXPECT_FALSE(holder.active);
    EXPECT_EQ(holder.text, nullptr);
}

TEST_F(MoneyTexts, ToggleKindAlternatesBetweenTwelveAndOne)
{
    LetterTextHolder holder;
    std::vector<int> kinds{holder.kind};
    for (int i = 0; i < 3; ++i) {
        holder.ToggleKind();
        kinds.push_back(holder.kind);
    }
    // The starting kind 13 is left at the first toggle and does not come back.
    EXPECT_EQ(kinds, (std::vector<int>{13, 12, 1, 12}));
    // The kind is read when a text is shown, so the last toggle decides it.
    holder.ShowMoney(1, IPoint(0, 0), 0.0f);
    EXPECT_EQ(holder.text->curveKind, 12);
}

TEST(MoneyTextWithoutTexts, MissingPrefixAndSuffixLeaveTheMinusAndTheAmount)
{
    GlobalLogCapture log;
    // The text table is shared by the whole program and may still hold the prefix and suffix that
    // another test loaded.
    Render::TheTextTable().ClearTexts();
    LetterTextHolder holder;
    holder.ShowMoney(42, IPoint(0, 0), 0.0f);
    EXPECT_EQ(holder.text->text, "-42");
    EXPECT_NE(log.logged().find("Not found text: MoneyPrefix"), std::string::npos);
}

TEST(LetterTextLists, CopiesRunOnTheirOwnAndAFinishedOneGoesWithoutAnotherUpdate)
{
    LetterTextList list;
    LetterText early("A", IPoint(0, 0), IPoint(0, 0), 0.9f, 1.0f);
    LetterText late("B", IPoint(0, 0), IPoint(0, 0), 0.0f, 1.0f);
    list.Add(early);
    list.Add(late);
    // Changed after Add, to show that the list holds a copy.
    early.SetText("changed");
    ASSERT_EQ(list.texts.size(), 2u);
    EXPECT_EQ(list.texts.front().text, "A");
    list.UpdateAll(0.2f);
    // The update that carries a text past 1 leaves it in the list, here at 0.9 + 0.2 = 1.1. The
    // next UpdateAll removes it, while the other text moves on from 0.2 to 0.4.
    EXPECT_FLOAT_EQ(list.texts.front().time, 1.1f);
    EXPECT_FLOAT_EQ(early.time, 0.9f) << "the caller's text stays";
    list.UpdateAll(0.2f);
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts.front().text, "B");
    EXPECT_FLOAT_EQ(list.texts.front().time, 0.4f);
    list.Clear();
    EXPECT_TRUE(list.texts.empty());
}

} // namespace
