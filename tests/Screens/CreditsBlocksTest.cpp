// The credits' text blocks and leaves on a step clock: the block's wait,
// flight, hold and flight back, a reset on its way back, where it is drawn;
// a leaf's rest, its hop, a leaf of one way point and one sent on mid-flight.
#include "CreditsTestSupport.h"

namespace {

// Builds blocks and leaves straight from small XML texts, with no Credits widget around them, so
// the test alone decides when time passes. The checks read state, t, path and points directly, so
// a change in what those members mean has to be carried into the tests.
class CreditsBlocks : public CreditsTest
{
protected:
    // The block comes back loaded but Idle, so a test calls Start before it steps the clock.
    // sceneTime goes into the hold at the end of the path.
    Credits::TextBlock block(const std::string& attributes, float sceneTime)
    {
        XmlText element(Block(attributes));
        Credits::TextBlock b;
        b.Load(element.root(), sceneTime);
        return b;
    }
    static Credits::Leaf leaf(const std::vector<FPoint>& points)
    {
        std::string text = "<Leave texId=\"CreditsLeaf\">";
        for (const FPoint& p : points)
            text += "<Pos x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) + "\" angle=\"0\"/>";
        XmlText element(text + "</Leave>");
        return Credits::Leaf(element.root());
    }
    // A sixteenth is exact in binary, so sums of steps carry no rounding error: eight of them are
    // exactly 0.5.
    static constexpr float kStep = 1.0f / 16.0f;
    // Rounds up to whole steps: 0.55 runs nine steps, 0.5625 s, and 1.2 runs twenty, 1.25 s. The
    // small slack keeps a rounding error in seconds from costing one step more.
    static void run(Credits::TextBlock& b, float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep)
            b.Update(kStep);
    }
    // How long the block stays in the state it is in, on steps of kStep.
    static float secondsIn(Credits::TextBlock& b)
    {
        const int state = b.state;
        float t = 0.0f;
        // The change is seen only after the step that made it, so the result can be up to one step
        // long; callers allow kStep for that. The cap ends the loop for a block that never changes
        // state.
        while (b.state == state && t < 100.0f) {
            b.Update(kStep);
            t += kStep;
        }
        return t;
    }
};

TEST_F(CreditsBlocks, APauseOfNothingFliesOnTheNextUpdate)
{
    Credits::TextBlock b = block("pause=\"0\"", 1.0f);
    EXPECT_EQ(b.state, Credits::TextBlock::Idle);
    b.Start();
    b.Update(0.25f);
    EXPECT_EQ(b.state, Credits::TextBlock::FlyingIn);
    EXPECT_FLOAT_EQ(b.t, 0.25f);
}

TEST_F(CreditsBlocks, APauseIsWaitedOutAndTheRestOfTheStepDropped)
{
    Credits::TextBlock b = block("pause=\"0.3\"", 1.0f);
    b.Start();
    b.Update(0.2f);
    // During the wait t runs up from minus the pause: -0.3 + 0.2 = -0.1. The next step would reach
    // 0.1 but stops at 0, and only the third counts towards the flight.
    EXPECT_FLOAT_EQ(b.t, -0.1f);
    b.Update(0.2f);
    EXPECT_FLOAT_EQ(b.t, 0.0f);
    b.Update(0.2f);
    EXPECT_FLOAT_EQ(b.t, 0.2f);
}

// Without "pauseDisappear" a block holds its pause plus the scene's time at
// its end, then flies back in half a second.
TEST_F(CreditsBlocks, ABlockHoldsItsPauseAndTheScenesTimeThenFliesBackInHalfASecond)
{
    struct Case {
        const char* attributes;
        float hold;
    };
    // The first hold is 0.5 + 2 = 2.5 s. An explicit "pauseDisappear" of 0 takes the place of the
    // pause, which leaves the scene's 2 s.
    const Case cases[] = {{"pause=\"0.5\"", 0.5f + 2.0f}, {"pause=\"0.5\" pauseDisappear=\"0\"", 2.0f}};
    for (const Case& c : cases) {
        Credits::TextBlock b = block(c.attributes, 2.0f);
        b.Start();
        // Each call of secondsIn leaves the block in its next state, so the three measurements
        // work only in this order.
        EXPECT_NEAR(secondsIn(b), 0.5f + 1.0f, kStep) << c.attributes << ": the pause, then the flight";
        ASSERT_EQ(b.state, Credits::TextBlock::Holding) << c.attributes;
        EXPECT_NEAR(secondsIn(b), c.hold, kStep) << c.attributes;
        ASSERT_EQ(b.state, Credits::TextBlock::FlyingBack) << c.attributes;
        EXPECT_NEAR(secondsIn(b), 0.5f, kStep) << c.attributes;
        EXPECT_TRUE(b.IsFinished()) << c.attributes;
        EXPECT_FLOAT_EQ(b.points.front().x, 100.0f) << "the path is the right way round again";
    }
}

TEST_F(CreditsBlocks, ABlockIsDrawnOnItsPathAndRetracesItBackward)
{
    Credits::TextBlock b = block("pause=\"0\"", 1.0f);
    b.Start();
    b.Update(0.5f);
    clear();
    b.Draw();
    // Half way from (100, 100) to (300, 200), the 20 x 10 picture centred.
    EXPECT_TRUE(near(pixel(200, 150), kBlockRed, 8)) << pixel(200, 150);
    EXPECT_TRUE(near(pixel(100, 100), kBlack, 8));
    // Nine steps on top of the 0.5 s make 1.0625 s, just past the flight of one second.
    run(b, 0.55f);
    ASSERT_EQ(b.state, Credits::TextBlock::Holding);
    clear();
    b.Draw();
    EXPECT_TRUE(near(pixel(300, 200), kBlockRed, 8)) << "held at the end: " << pixel(300, 200);
    while (b.state == Credits::TextBlock::Holding)
        b.Update(kStep);
    ASSERT_EQ(b.state, Credits::TextBlock::FlyingBack);
    // One step is an eighth of the half second back. At an even speed that is x = 275, still well
    // on the end's side of 250.
    b.Update(kStep);
    clear();
    b.Draw();
    const FPoint at = b.path.getGlobalFrame(b.t);
    EXPECT_GT(at.x, 250.0f) << "coming back from the end";
    EXPECT_TRUE(near(pixel(int(at.x), int(at.y)), kBlockRed, 8));
}

TEST_F(CreditsBlocks, AResetOnTheWayBackFliesTheNextRunFromThePathsStart)
{
    Credits::TextBlock b = block("pause=\"0\"", 0.0f);
    b.Start();
    // With no pause and a scene time of 0 the flight ends at 1 s and the way back at about 1.5 s;
    // 1.25 s falls between them.
    run(b, 1.2f);
    ASSERT_EQ(b.state, Credits::TextBlock::FlyingBack);
    b.Reset();
    EXPECT_EQ(b.state, Credits::TextBlock::Idle);
    b.Start();
    b.Update(0.01f);
    // A path still turned round for the way back would begin at x = 300.
    EXPECT_NEAR(b.path.getGlobalFrame(0.0f).x, 100.0f, 0.01f);
}

TEST_F(CreditsBlocks, ALeafRestsAtTheEndOfItsFirstHopAndHopsInOneSecond)
{
    Credits::Leaf l = leaf({FPoint(100, 100), FPoint(200, 120), FPoint(150, 300)});
    // A new leaf has its first hop behind it: t is at the end and current names the second way
    // point, so nothing moves until NextFlight.
    EXPECT_FLOAT_EQ(l.t, 1.0f);
    EXPECT_EQ(l.current, 1u);
    EXPECT_NEAR(l.path.getGlobalFrame(l.t).x, 200.0f, 0.01f);
    l.NextFlight();
    EXPECT_EQ(l.current, 2u);
    ASSERT_EQ(l.path.keys().size(), 3u);
    // |dy| > |dx|: from (200, 120) to (150, 300) the middle lies 1.9 times
    // the step along x and half of it along y away.
    EXPECT_NEAR(l.path.keys()[1].value.x, 200.0f - 1.9f * 50.0f, 0.01f);
    EXPECT_NEAR(l.path.keys()[1].value.y, 120.0f + 0.5f * 180.0f, 0.01f);
    const float swell = l.scale.keys()[1].value;
    EXPECT_GE(swell, 1.2f);
    EXPECT_LT(swell, 1.4f);
    // Nine steps make 0.9, still in flight; the 0.5 after them would give 1.4, so t has to stop at
    // 1.
    for (int i = 0; i < 9; ++i)
        l.Update(0.1f);
    EXPECT_LT(l.t, 1.0f);
    l.Update(0.5f);
    EXPECT_FLOAT_EQ(l.t, 1.0f);
    EXPECT_NEAR(l.path.getGlobalFrame(l.t).y, 300.0f, 0.01f);
    l.NextFlight();
    EXPECT_EQ(l.current, 0u) << "back to the first after the last";
    clear();
    l.Update(1.0f);
    l.Draw();
    EXPECT_TRUE(near(pixel(100, 100), kLeafBlue, 8)) << pixel(100, 100);
}

TEST_F(CreditsBlocks, ALeafOfOneWayPointFliesToItself)
{
    Credits::Leaf l = leaf({FPoint(40, 50)});
    l.NextFlight();
    // Start, middle and end must all coincide, since both differences between the way points are
    // 0.
    for (float t : {0.0f, 0.5f, 1.0f}) {
        const FPoint at = l.path.getGlobalFrame(t);
        EXPECT_NEAR(at.x, 40.0f, 0.01f) << t;
        EXPECT_NEAR(at.y, 50.0f, 0.01f) << t;
    }
}

TEST_F(CreditsBlocks, ALeafSentOnMidFlightStartsAtOnceFromItsTarget)
{
    Credits::Leaf l = leaf({FPoint(0, 0), FPoint(100, 0), FPoint(100, 100)});
    l.NextFlight(); // 1 -> 2
    l.Update(0.4f);
    l.NextFlight(); // 2 -> 0, from way point 2
    // The new hop does not go on from where the leaf was at 0.4: it begins at way point 2, (100,
    // 100), the target of the hop cut short.
    EXPECT_FLOAT_EQ(l.t, 0.0f);
    EXPECT_NEAR(l.path.getGlobalFrame(0.0f).x, 100.0f, 0.01f);
    EXPECT_NEAR(l.path.getGlobalFrame(0.0f).y, 100.0f, 0.01f);
    EXPECT_NEAR(l.path.getGlobalFrame(1.0f).x, 0.0f, 0.01f);
}

} // namespace
