// The common timing of the results effects on a step clock: the pause in
// real time, the flight at the time scale, the fly and landing sounds, the
// skip and the closing run.
#include "ResultsTestSupport.h"

#include "Results/TextAppear.h"

namespace {

using EffectTiming = ResultsTest;

// The sounds are assigned after construction because the params here carry only text, font and
// timing; the tests then count plays by these two names.
TextAppear Letter(float pause, float timeScale)
{
    TextAppearParams params;
    params.text = "B";
    params.font = "Stat_Text";
    params.pause = pause;
    params.timeScale = timeScale;
    TextAppear letter(params);
    letter.flySound = "StatFly";
    letter.finishSound = "StatLand";
    return letter;
}

TEST_F(EffectTiming, PauseRunsInRealTimeThenTheFlightAtTheTimeScale)
{
    // Progress starts at minus the pause and gains the bare step until it passes 0, then the step
    // times timeScale. With a pause of 0.4375 and scale 2, four steps of 0.125 give 0.0625, and
    // the fifth adds 0.25 to reach 0.3125. The fly sound waits for the first step that begins at 0
    // or later, so it is absent after step four and present after step five.
    struct Case {
        const char* what;
        float pause, timeScale;
        int steps;
        float progress;
        StatEffect::State state;
        int flyPlays, landPlays;
    } cases[] = {
        {"pause 0 flies from the first update", 0.0f, 1.0f, 1, 0.125f, StatEffect::Playing, 1, 0},
        {"still waiting", 0.5f, 2.0f, 3, -0.125f, StatEffect::Playing, 0, 0},
        {"the step that ends the pause is not scaled", 0.4375f, 2.0f, 4, 0.0625f, StatEffect::Playing, 0, 0},
        {"the next one is", 0.4375f, 2.0f, 5, 0.3125f, StatEffect::Playing, 1, 0},
        {"lands at 1", 0.0f, 2.0f, 4, 1.0f, StatEffect::Shown, 1, 1},
        {"stays landed", 0.0f, 4.0f, 9, 1.0f, StatEffect::Shown, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextAppear letter = Letter(c.pause, c.timeScale);
        letter.Start();
        EXPECT_EQ(letter.progress, -c.pause);
        steps(letter, 0.125f, c.steps);
        EXPECT_FLOAT_EQ(letter.progress, c.progress);
        EXPECT_EQ(letter.state, c.state);
        EXPECT_EQ(letter.IsShown(), c.state == StatEffect::Shown);
        EXPECT_EQ(plays("StatFly"), c.flyPlays);
        EXPECT_EQ(plays("StatLand"), c.landPlays);
        EXPECT_FALSE(letter.IsFinished());
        // The next row counts its plays from zero, so this row's voices must go first.
        sound().Stop();
    }
}

TEST_F(EffectTiming, IdleEffectNeitherMovesNorSounds)
{
    TextAppear letter = Letter(0.0f, 1.0f);
    steps(letter, 0.5f, 4);
    EXPECT_EQ(letter.state, StatEffect::Idle);
    EXPECT_EQ(letter.progress, 0.0f);
    EXPECT_EQ(plays("StatFly"), 0);
}

TEST_F(EffectTiming, SkipShowsTheFinalPictureWithoutTouchingProgress)
{
    TextAppear letter = Letter(1.0f, 1.0f);
    letter.Start();
    // One step moves -1 to -0.75. The eight later steps add up to 2 s, enough to end the wait and
    // fly, so an unchanged progress shows that the skip stopped the clock.
    steps(letter, 0.25f, 1);
    letter.Skip();
    EXPECT_TRUE(letter.IsShown());
    EXPECT_FLOAT_EQ(letter.progress, -0.75f);
    steps(letter, 0.25f, 8);
    EXPECT_FLOAT_EQ(letter.progress, -0.75f);
    EXPECT_EQ(plays("StatFly") + plays("StatLand"), 0);
}

TEST_F(EffectTiming, ClosingRunsOnToOneAndFinishes)
{
    TextAppear letter = Letter(0.0f, 2.0f);
    // Closing is set by hand to start from a known progress: 0.5 plus 0.125 times 2 gives 0.75. It
    // ends in Closed, the state that counts as finished, and without the landing sound.
    letter.state = StatEffect::Closing;
    letter.progress = 0.5f;
    steps(letter, 0.125f, 1);
    EXPECT_FLOAT_EQ(letter.progress, 0.75f);
    EXPECT_FALSE(letter.IsFinished());
    steps(letter, 0.125f, 2);
    EXPECT_EQ(letter.state, StatEffect::Closed);
    EXPECT_EQ(letter.progress, 1.0f);
    EXPECT_TRUE(letter.IsFinished());
    EXPECT_EQ(plays("StatLand"), 0);
}

} // namespace
