// The tips box on a step clock: which tip a showing picks and what it
// stores for the player, the letters and sweeps it lays out line by line,
// the line ticks, the fly voice, skipping, paging with the arrows and its
// cross-fade, and what a missing tip does.
#include "ResultsTestSupport.h"

#include "GUI/TText.h"
#include "Results/Tips.h"
#include "SceneGraph/ParticleEffect.h"
#include "Support/ScopedGameInfo.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

std::string TipsXml(float pause, const std::string& extra = "")
{
    // The extra text lands inside the opening tag, so it must be written as attributes, such as
    // the fly sound's name.
    return "<Tips pause=\"" + std::to_string(pause) + "\" timeScale=\"3\" " + extra +
           "><Pos x=\"400\" y=\"300\"/></Tips>";
}

class TipsTest : public ResultsTest
{
protected:
    // A box of numOfTips tips for a player who has reached currentTips
    // (none stored when negative).
    std::unique_ptr<Tips> make(int numOfTips, int currentTips, float pause = 0.0f, const std::string& extra = "")
    {
        // The counts go into the game state before the box is made and started, since the choice
        // of tip depends on them.
        game.info.setGlobalInt("NumOfTips", numOfTips);
        if (currentTips >= 0)
            game.info.setLocalInt("CurrentTips", currentTips);
        auto tips = std::make_unique<Tips>();
        initFrom(*tips, TipsXml(pause, extra));
        return tips;
    }

    // The default of -1 tells a player with nothing stored from one whose stored count is 0.
    int stored() const { return game.info.getLocalInt("CurrentTips", -1); }
    static std::string last(const RecordingWidget* widget)
    {
        // An arrow's new state arrives as the message's publisher, "Enable" or "Disable". An empty
        // result means that nothing came since the list was last cleared.
        return widget->received.empty() ? std::string() : widget->received.back().getPublisher();
    }
    static std::string shown(TText* tip) { return tip ? tip->getText() : std::string("(none)"); }

    // Pages with an arrow message and runs the cross-fade out.
    static void page(Tips& tips, const char* arrow)
    {
        tips.AcceptMessage(Message(arrow));
        // The fade runs at four per second, so four steps of 1/16 s add up to exactly 1. Both
        // numbers are exact in binary, and no rounding leaves the fade one step short.
        steps(tips, 0.0625f, 4);
    }

    ScopedGameInfo game;
};

// The tip is the one after the stored count, held at the last tip: a count of 2 gives tip 3, while
// 1 of 1 gives tip 1 again. The right arrow stays disabled in all these cases because the tip
// shown is the farthest one reached.
TEST_F(TipsTest, EachShowingTakesTheNextTipAndStoresHowFarThePlayerGot)
{
    struct Case {
        int numOfTips, currentTips;
        int tip, storedAfter;
        const char *left, *right; // the arrows once the tip is written
    } cases[] = {
        {5, 0, 1, 1, "Disable", "Disable"}, // a new player
        {5, 2, 3, 3, "Enable", "Disable"},
        {5, 4, 5, 5, "Enable", "Disable"}, // the fifth results screen
        {1, 0, 1, 1, "Disable", "Disable"},
        {1, 1, 1, 1, "Disable", "Disable"}, // one tip, seen: always that one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("NumOfTips " + std::to_string(c.numOfTips) + ", CurrentTips " + std::to_string(c.currentTips));
        std::unique_ptr<Tips> tips = make(c.numOfTips, c.currentTips);
        // Making the box may already have sent messages; clearing here leaves those of the start
        // and after.
        leftArrow->received.clear();
        rightArrow->received.clear();
        tips->Start();
        EXPECT_EQ(tips->tipNumber, c.tip);
        // Tips are numbered from 1 and the array of texts from 0.
        EXPECT_EQ(shown(tips->CurrentTipText()), kTipTexts[c.tip - 1]);
        EXPECT_EQ(stored(), c.storedAfter);
        EXPECT_EQ(last(leftArrow), "Disable") << "nothing pages while the tip is written";
        EXPECT_EQ(last(rightArrow), "Disable");
        // Five seconds is ample for writing any of these tips, and the arrows are given their
        // final state once the writing is done.
        steps(*tips, 0.125f, 40);
        ASSERT_TRUE(tips->IsShown());
        EXPECT_EQ(last(leftArrow), c.left);
        EXPECT_EQ(last(rightArrow), c.right);
        EXPECT_EQ(stored(), c.storedAfter) << "one step per showing";
    }
}

TEST_F(TipsTest, WithEveryTipSeenAnyButTheLastComesAndTheCountStays)
{
    struct Case {
        int numOfTips, currentTips, reachable;
    } cases[] = {
        {5, 5, 5},
        {3, 7, 3}, // a count past the last tip counts as all seen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("NumOfTips " + std::to_string(c.numOfTips) + ", CurrentTips " + std::to_string(c.currentTips));
        std::vector<int> picks;
        // One seed before the loop makes the thirty picks repeatable, so the later check that both
        // the lowest and the highest pick turn up does not hang on luck.
        math::SeedRandom(7);
        for (int showing = 0; showing < 30; ++showing) {
            // Each turn stores the count afresh and builds a new box, so the showings are
            // independent of one another.
            std::unique_ptr<Tips> tips = make(c.numOfTips, c.currentTips);
            tips->Start();
            EXPECT_GE(tips->tipNumber, 1);
            // The last tip is left out of the draw: with five tips the pick is 1 to 4, and with
            // three it is 1 or 2.
            EXPECT_LT(tips->tipNumber, c.numOfTips);
            EXPECT_EQ(stored(), c.currentTips);
            picks.push_back(tips->tipNumber);
        }
        EXPECT_GT(std::count(picks.begin(), picks.end(), 1), 0);
        EXPECT_GT(std::count(picks.begin(), picks.end(), c.numOfTips - 1), 0);

        // Paging forward goes as far as the last tip and no further.
        math::SeedRandom(1);
        std::unique_ptr<Tips> tips = make(c.numOfTips, c.currentTips);
        tips->Start();
        tips->Skip();
        // Eight presses are more than the four needed from tip 1 to tip 5, so the surplus ones
        // test the refusal at the end.
        for (int i = 0; i < 8; ++i)
            page(*tips, "Right_Arrow_Press");
        // Paging is limited by the number of tips, not by the stored count: with 3 tips and a
        // count of 7 it stops at 3.
        EXPECT_EQ(tips->tipNumber, c.reachable);
        EXPECT_EQ(shown(tips->CurrentTipText()), kTipTexts[c.reachable - 1]);
        EXPECT_FALSE(tips->CanNext());
        EXPECT_EQ(last(rightArrow), "Disable");
        EXPECT_EQ(count(logged(), "Not found text"), 0u);
        // A refused arrow message leaves no log line, unlike a direct call to NextTip or PrevTip
        // past the end.
        EXPECT_EQ(count(logged(), "Try to set"), 0u);
    }
}

TEST_F(TipsTest, ArrowsPageWithACrossFadeThatEndsAtOne)
{
    std::unique_ptr<Tips> tips = make(5, 4);
    tips->Start();
    tips->Skip();
    ASSERT_EQ(tips->tipNumber, 5);
    leftArrow->received.clear();
    rightArrow->received.clear();

    tips->AcceptMessage(Message("Left_Arrow_Press"));
    EXPECT_TRUE(tips->fading);
    // The number moves as soon as the arrow is accepted, while the old text stays current until
    // the fade ends. Until then the new tip is found through NextTipText.
    EXPECT_EQ(tips->tipNumber, 4);
    EXPECT_EQ(shown(tips->NextTipText()), kTipTexts[3]);
    EXPECT_EQ(last(rightArrow), "Enable");
    EXPECT_TRUE(leftArrow->received.empty()) << "tip 3 is still there to page to";
    tips->AcceptMessage(Message("Left_Arrow_Press"));
    EXPECT_EQ(tips->tipNumber, 4) << "no paging during a cross-fade";

    // Four per second, whatever the frame time: three steps of 1/16 s leave it running.
    steps(*tips, 0.0625f, 3);
    EXPECT_TRUE(tips->fading);
    // Three steps of 0.0625 s at four per second give 0.75.
    EXPECT_FLOAT_EQ(tips->fadeT, 0.75f);
    EXPECT_EQ(shown(tips->CurrentTipText()), kTipTexts[4]);
    tips->Update(0.0625f);
    EXPECT_FALSE(tips->fading);
    // The fade value returns to 0 and the next text becomes the current one in the same update, so
    // there is no frame with the fade complete but the old tip still current.
    EXPECT_EQ(tips->fadeT, 0.0f);
    EXPECT_EQ(shown(tips->CurrentTipText()), kTipTexts[3]);

    page(*tips, "Right_Arrow_Press");
    EXPECT_EQ(tips->tipNumber, 5);
    EXPECT_EQ(last(rightArrow), "Disable");
    EXPECT_EQ(last(leftArrow), "Enable");
    page(*tips, "Right_Arrow_Press");
    EXPECT_EQ(tips->tipNumber, 5) << "refused at the last tip reached";

    // Four presses lead from tip 5 to tip 1; the other two must be refused without a report.
    for (int i = 0; i < 6; ++i)
        page(*tips, "Left_Arrow_Press");
    EXPECT_EQ(tips->tipNumber, 1);
    EXPECT_EQ(last(leftArrow), "Disable");
    EXPECT_EQ(count(logged(), "Try to set"), 0u);
}

TEST_F(TipsTest, PagingPastTheEndsDirectlyReportsAndPagesAnyway)
{
    // A new player has reached tip 1 alone, so paging is closed in both directions.
    std::unique_ptr<Tips> tips = make(5, 0);
    tips->Start();
    tips->Skip();
    tips->PrevTip();
    EXPECT_EQ(count(logged(), "Try to set prev Tip, but can't: Assertion failed"), 1u);
    EXPECT_EQ(tips->tipNumber, 0);
    EXPECT_TRUE(tips->fading);
    steps(*tips, 0.0625f, 4);
    tips->Draw(); // the missing tip is an empty text

    // The number is set back by hand to the one tip reached, so that the step forward is out of
    // bounds as well.
    tips->tipNumber = 1;
    tips->NextTip();
    EXPECT_EQ(count(logged(), "Try to set next Tip, but can't: Assertion failed"), 1u);
    EXPECT_EQ(tips->tipNumber, 2);
    // Each of the two reports also adds one to a counter in the game state.
    EXPECT_EQ(game.info.getLocalInt("NumOfAssert", 0), 2);
}

TEST_F(TipsTest, LinesAreLaidOutOneAfterAnotherFromTheAnchorDown)
{
    std::unique_ptr<Tips> tips = make(5, 2, 0.5f); // tip 3: "ABC", "DEFG", "HI", 30 high
    tips->Start();
    ASSERT_EQ(tips->sweeps.size(), 3u);
    ASSERT_EQ(tips->letters.size(), 9u);
    EXPECT_EQ(tips->auxCounter, 3);
    // A line starts 0.4 s after the one before, however many letters it has. Its origin lies 30
    // lower each time, 27 above the bottom of its row: 273, 243 and 213.
    struct Line {
        std::size_t firstLetter;
        int letters;
        float start;
        int originY;
    } lines[] = {
        {0, 3, 0.5f, 300 - 30 + 27},
        {3, 4, 0.9f, 300 - 60 + 27},
        {7, 2, 1.3f, 300 - 90 + 27},
    };
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE("line " + std::to_string(m));
        const Line& line = lines[m];
        const int width = line.letters * kTipGlyph;
        // Each line is centred on the anchor's x by its own width, so shorter lines begin further
        // right.
        const IPoint origin(400 - width / 2, line.originY);
        const TipLineSweep& sweep = tips->sweeps[std::size_t(m)];
        EXPECT_FLOAT_EQ(sweep.delay, line.start);
        // The sweep runs level, 15 above the letters' origin, from the line's left edge to its
        // right.
        EXPECT_EQ(sweep.start, origin + IPoint(0, 15));
        EXPECT_EQ(sweep.end, origin + IPoint(width, 15));
        EXPECT_EQ(sweep.effect, nullptr);
        for (int i = 0; i < line.letters; ++i) {
            const TextAppear& letter = tips->letters[line.firstLetter + std::size_t(i)];
            // The letters leave out the break between lines but the source text has it, so the
            // index moves on by one per earlier line: the second line's first letter is number 3
            // in the list and number 3 + 1 = 4 in the text.
            EXPECT_EQ(letter.text, std::string(1, kTipTexts[2][line.firstLetter + std::size_t(m + i)]));
            EXPECT_EQ(letter.font, "TextInPanel");
            EXPECT_EQ(letter.pos, origin + IPoint(i * kTipGlyph, 0));
            // The wait is not multiplied by the time scale of 4. The third letter of the second
            // line waits 0.9 + 2 * 0.025 = 0.95.
            EXPECT_FLOAT_EQ(letter.progress, -(line.start + float(i) * 0.025f)) << "started with its own wait";
            EXPECT_EQ(letter.timeScale, 4.0f);
        }
    }
}

TEST_F(TipsTest, TenLettersTakeNineLetterDelaysAndAQuarterSecond)
{
    std::unique_ptr<Tips> tips = make(5, 0, 0.25f); // tip 1: ten letters
    tips->Start();
    const float dt = 0.005f;
    float t = 0.0f;
    // The limit of 5 s ends the loop if the tip never finishes, and the time check below then
    // fails.
    while (!tips->IsShown() && t < 5.0f) {
        tips->Update(dt);
        t += dt;
    }
    // The last letter starts after 0.25 + 0.225 s and takes 0.25 s at a time scale of 4, which
    // makes 0.725 s in all.
    EXPECT_NEAR(t, 0.25f + 9 * 0.025f + 0.25f, 2 * dt);
    EXPECT_TRUE(tips->letters.back().IsShown());
}

TEST_F(TipsTest, EachLineTicksAsItStartsUnlessSkipped)
{
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped at 0.7 s" : "written out");
        sound().Stop();
        std::unique_ptr<Tips> tips = make(5, 2, 0.5f); // three lines
        tips->Start();
        std::vector<float> ticks;
        const float dt = 0.05f;
        for (int i = 1; i <= 60; ++i) {
            const int before = plays("StatisticLineTips");
            tips->Update(dt);
            if (plays("StatisticLineTips") > before)
                ticks.push_back(float(i) * dt);
            // Step 14 is 0.7 s, between the first tick at 0.5 and the second at 0.9. Updates then
            // go on to 3 s, so a tick that outlived the skip would be caught.
            if (skip && i == 14)
                tips->Skip();
        }
        const std::vector<float> expected = skip ? std::vector<float>{0.5f} : std::vector<float>{0.5f, 0.9f, 1.3f};
        ASSERT_EQ(ticks.size(), expected.size());
        for (std::size_t k = 0; k < ticks.size(); ++k)
            EXPECT_NEAR(ticks[k], expected[k], dt + 0.001f);
    }
}

TEST_F(TipsTest, SweepsGlintAlongTheirLinesButNotOneThatNeverWaits)
{
    std::unique_ptr<Tips> tips = make(5, 2, 0.0f); // three lines from 0, 0.4 and 0.8 s
    tips->Start();
    const float dt = 0.02f;
    bool secondStarted = false;
    for (int i = 1; i <= 100; ++i) {
        tips->Update(dt);
        tips->Draw();
        observer->Update(dt);
        EXPECT_EQ(tips->sweeps[0].effect, nullptr) << "a sweep without delay never starts";
        EXPECT_TRUE(tips->sweeps[0].effects.proxies().empty());
        const TipLineSweep& second = tips->sweeps[1];
        if (second.effect) {
            secondStarted = true;
            // The glint's place follows from the sweep's own progress, so it must be moved in the
            // same update that advances the progress.
            const float x = Lerp(float(second.start.x), float(second.end.x), second.progress);
            EXPECT_FLOAT_EQ(second.effect->getPosition().x, x);
            EXPECT_EQ(second.effect->getPosition().y, float(second.start.y));
        }
        // The second sweep is due at step 20, exactly 0.4 s; looking one step later keeps rounding
        // out of the check.
        if (i == 21) {
            EXPECT_NE(second.effect, nullptr) << "started at 0.4 s";
        }
        // The run lasts 1 / 1.7 = 0.59 s and so ends near 0.99 s, while step 51 is at 1.02 s.
        if (i == 21 + 30) {
            EXPECT_EQ(second.effect, nullptr) << "stopped at the line's end, 1 / 1.7 s later";
        }
    }
    EXPECT_TRUE(secondStarted);
}

TEST_F(TipsTest, SkipShowsTheWholeTipAtOnceAndStopsTheRest)
{
    std::unique_ptr<Tips> tips = make(5, 3, 0.2f, "fly_effect_sound=\"StatFly\""); // tip 4, one line
    tips->Start();
    EXPECT_EQ(plays("StatFly"), 1);
    // A quarter of a second is just past the 0.2 s wait, so the tip is partly written when the
    // skip comes.
    steps(*tips, 0.05f, 5);
    ASSERT_EQ(tips->sweeps.size(), 1u);
    ASSERT_FALSE(tips->IsShown());
    // Tip 4 has a single line, so a second sweep is added by hand to give the skip a running glint
    // to stop. Its delay of 0.01 s is shorter than the next update of 0.02 s, which starts it.
    TipLineSweep running = tips->sweeps[0]; // a second line, just started
    running.delay = 0.01f;
    tips->sweeps.push_back(running);
    tips->Update(0.02f);
    ASSERT_NE(tips->sweeps.back().effect, nullptr);
    // Counted after the added sweep has started, so that a tick of its own is not blamed on the
    // skip.
    const int ticks = plays("StatisticLineTips");

    tips->Skip();
    EXPECT_TRUE(tips->IsShown());
    EXPECT_EQ(tips->soundId, -1);
    EXPECT_EQ(tips->sweeps.back().effect, nullptr);
    EXPECT_EQ(last(leftArrow), "Enable");
    EXPECT_EQ(last(rightArrow), "Disable");
    steps(*tips, 0.1f, 20);
    EXPECT_EQ(plays("StatisticLineTips"), ticks);
}

TEST_F(TipsTest, FlyVoiceStaysSilentThroughTheWaitThenSwells)
{
    std::unique_ptr<Tips> tips = make(5, 0, 0.5f, "fly_effect_sound=\"StatFly\"");
    tips->Start();
    ASSERT_NE(tips->soundId, -1);
    const int voice = tips->soundId;
    // Half of the 0.5 s wait has passed: the voice is already playing, but at volume zero.
    steps(*tips, 0.25f, 1);
    EXPECT_EQ(sound().GetSampleVolume(voice), 0.0f);
    steps(*tips, 0.25f, 2); // 0.25 s into the writing
    EXPECT_NEAR(sound().GetSampleVolume(voice), 0.7071f, 0.01f);
    EXPECT_EQ(plays("StatFly"), 1) << "one looping voice";
    // Two more seconds finish the writing, after which the box no longer holds a voice.
    steps(*tips, 0.25f, 8);
    EXPECT_TRUE(tips->IsShown());
    EXPECT_EQ(tips->soundId, -1);
}

TEST_F(TipsTest, MissingTipIsAnEmptyBoxThatStandsAtOnce)
{
    std::unique_ptr<Tips> tips = make(9, 6); // "Tip7" is not in the tables
    tips->Start();
    EXPECT_EQ(count(logged(), "Not found text: Tip7"), 1u);
    EXPECT_TRUE(tips->letters.empty());
    EXPECT_TRUE(tips->sweeps.empty());
    // With no pause and no letters there is nothing to wait for, so one tiny step is enough for
    // the box to count as shown.
    tips->Update(0.01f);
    EXPECT_TRUE(tips->IsShown());
    steps(*tips, 0.5f, 4);
    EXPECT_EQ(plays("StatisticLineTips"), 0);
    tips->Draw();
}

TEST_F(TipsTest, ATipShownWhileTheTablesAreReadAgainShowsTheNewTextAndAPageToAGoneTipShowsNothing)
{
    std::unique_ptr<Tips> tips = make(5, 3);
    tips->Start();
    tips->Skip();
    ASSERT_EQ(tips->tipNumber, 4);

    // The tables as a language change leaves them: tip 4 reworded, tip 3 gone.
    Render::TheTextTable().ClearTexts();
    // The new table holds Tip4 alone, so tip 3, the next one to the left, has no text any more.
    WriteAll(folder->file("reread.xml"),
             "<Workbook xmlns:ss='urn:schemas-microsoft-com:office:spreadsheet'><ss:Worksheet><Table>"
             "<Row><Cell><Data>id</Data></Cell><Cell><Data>markup</Data></Cell><Cell><Data>English</Data></Cell></Row>"
             "<Row><Cell><Data>Tip4</Data></Cell><Cell><Data>font=TextInPanel</Data></Cell><Cell><Data>JIH</Data></Cell>"
             "</Row></Table></ss:Worksheet></Workbook>");
    ASSERT_TRUE(Render::TheTextTable().LoadTextTableXml(folder->file("reread.xml"), true));
    // The new words show without another start, so the text is looked up in the table when asked
    // for and not kept from the showing.
    EXPECT_EQ(shown(tips->CurrentTipText()), "JIH");
    tips->Draw();

    tips->AcceptMessage(Message("Left_Arrow_Press"));
    EXPECT_EQ(shown(tips->NextTipText()), "(none)");
    tips->Draw();
    // The fade runs to its end, so the absent tip is drawn both as the next text and as the
    // current one.
    steps(*tips, 0.0625f, 4);
    EXPECT_EQ(shown(tips->CurrentTipText()), "(none)");
    tips->Draw();
    EXPECT_EQ(count(logged(), "Not found text"), 0u) << "drawing a gone tip logs nothing, frame after frame";

    // The fixture's own texts are put back, so that the reworded table does not outlast this test.
    Render::TheTextTable().ClearTexts();
    ASSERT_TRUE(Render::TheTextTable().LoadTextTableXml(folder->file("texts.xml"), true));
}

} // namespace
