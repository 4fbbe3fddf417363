// The load screen's swaying pictures, falling leaves and effects: the tree
// and its branches, the leaf clusters' spring under the pointer, the leaves
// that fall on their sagging curve, and the effects that advance only while
// drawn.
#include "LoadScreenTestSupport.h"

#include <cmath>

#include "Core/EffectsContainer.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"
#include "Screens/LSBackPartition.h"
#include "Screens/LSLeaf.h"
#include "Screens/LSLeaves.h"
#include "Screens/LSTree.h"
#include "Screens/LSWind.h"
#include "math/MathUtils.h"

namespace {

// Drives the swaying, falling and effect pieces of the load screen by hand, one update at a time,
// and checks their inner state, with pixel samples where drawing matters. The fixtures build on
// one another: the base makes trees and leaf clusters from XML text, one adds falling leaves, and
// one adds an effect library entry and an observer. Pieces belong to the fixture and tests get
// references to them. Random starting values are checked by range or read back, and tests
// overwrite timers and positions to reach a given moment directly.
class LoadScreenSwayTest : public LoadScreenObjectTest
{
protected:
    template <class Piece>
    Piece& make(const std::string& element)
    {
        xmls.push_back(std::make_unique<XmlText>(element));
        auto made = std::make_unique<Piece>(xmls.back()->root());
        // The reference is taken before the move empties the pointer. It stays valid when the list
        // grows, because the list moves only the owning pointers and not the pieces.
        Piece& piece = *made;
        pieces.push_back(std::move(made));
        return piece;
    }
    LSTree& tree(const std::string& element)
    {
        xmls.push_back(std::make_unique<XmlText>(element));
        trees.push_back(std::make_unique<LSTree>(xmls.back()->root(), &wind));
        return *trees.back();
    }
    // "cloud" 60 x 40 with its pivot at the middle of its upper edge, at
    // (100, 100) on the screen.
    LSLeaves& cluster(const std::string& timeScale = "1")
    {
        return make<LSLeaves>("<Object type=\"Leave\" texID=\"cloud\" x=\"100\" y=\"100\" bound=\"1\" timeScale=\"" +
                              timeScale + "\" amp=\"2\" dx=\"1\" dy=\"1\"><PosCenter x=\"30\" y=\"40\"/></Object>");
    }

    // Trees are given this object's address. Members are destroyed in reverse order, so standing
    // first keeps it alive until the trees are gone.
    LSWind wind;
    std::vector<std::unique_ptr<XmlText>> xmls;
    std::vector<std::unique_ptr<LSObject>> pieces;
    std::vector<std::unique_ptr<LSTree>> trees;
};

TEST_F(LoadScreenSwayTest, ATreeDrawsItsTrunkAndItsBranchesWhereTheirPivotsStand)
{
    LSTree& bare = tree("<Object type=\"LSTree\" texID=\"green\" x=\"100\" y=\"50\" bound=\"4\"/>");
    EXPECT_TRUE(bare.branches.empty());
    bare.Update(1.0f);
    drawOnly(bare);
    EXPECT_TRUE(isNear(110, 55, kGreenArgb)) << "the trunk alone";
    EXPECT_TRUE(logged().empty()) << logged();

    // A still branch (amplitudes 0) of "red" whose pivot (20, 10) stands at
    // (300, 200) + (20, 10).
    LSTree& t = tree("<Object type=\"LSTree\" texID=\"green\" x=\"100\" y=\"50\" bound=\"4\">"
                     "<Branch texID=\"red\" timeScale=\"1\" amp=\"0\" dx=\"0\" dy=\"0\"><Pos x=\"300\" y=\"200\"/>"
                     "<PosCenter x=\"20\" y=\"10\"/></Branch>"
                     "<Branch texID=\"blue\" timeScale=\"1\" amp=\"20\" dx=\"0\" dy=\"0\"><Pos x=\"500\" y=\"200\"/>"
                     "<PosCenter x=\"0\" y=\"0\"/></Branch></Object>");
    ASSERT_EQ(t.branches.size(), 2u);
    drawOnly(t);
    EXPECT_TRUE(isNear(110, 55, kGreenArgb));
    // The red picture covers x 300 to 339 and y 200 to 219, so these two samples near opposite
    // corners show that it is neither shifted nor turned.
    EXPECT_TRUE(isNear(302, 202, kRedArgb));
    EXPECT_TRUE(isNear(337, 217, kRedArgb));
    const float phase = t.branches[1].phase;
    t.Update(0.5f);
    EXPECT_FLOAT_EQ(t.branches[1].phase, phase + 0.5f);
}

TEST_F(LoadScreenSwayTest, TimeScaleZeroFreezesEachPictureInItsOwnRandomStartingPose)
{
    LSLeaves& a = cluster("0");
    LSLeaves& b = cluster("0");
    EXPECT_NE(a.sway.phase, b.sway.phase) << "two clusters do not move in step";
    const float pose = a.sway.Rotation();
    // Five seconds in all, far more than the phase's starting range of 0 to 3, so any leftover
    // movement would show.
    for (int i = 0; i < 100; ++i)
        a.Update(0.05f);
    EXPECT_FLOAT_EQ(a.sway.Rotation(), pose);
    for (const LSLeaves* c : {&a, &b}) {
        EXPECT_GE(c->sway.phase, 0.0f);
        EXPECT_LT(c->sway.phase, 3.0f);
    }
}

TEST_F(LoadScreenSwayTest, TheSpringOfALeafClusterAnswersOnlySidewaysMovementsOfThePointerOverIt)
{
    struct Case
    {
        const char* name;
        std::vector<IPoint> moves; // one a frame
        bool pushed;
    };
    const Case cases[] = {
        {"standing still over it", {{120, 120}, {120, 120}, {120, 120}, {120, 120}}, false},
        {"moving only up and down over it", {{120, 110}, {120, 120}, {120, 130}, {120, 115}}, false},
        {"moving sideways beside it", {{10, 120}, {20, 120}, {30, 120}, {40, 120}}, false},
        {"moving sideways over it", {{120, 120}, {130, 120}, {140, 120}, {150, 120}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LSLeaves& leaves = cluster();
        // Puts the last known pointer x at the first move's x while y 700 keeps it off the
        // cluster. Without this the first move would count as a sideways jump from x 0 and push
        // even the case that stands still.
        leaves.TrackMouse(IPoint(c.moves.front().x, 700));
        leaves.Update(0.01f);
        for (const IPoint& m : c.moves) {
            leaves.TrackMouse(m);
            leaves.Update(0.01f);
        }
        EXPECT_EQ(leaves.springPos != 0.0f, c.pushed) << leaves.springPos;
        // The spring runs from -1 to 1 and the angle is ten degrees for each unit, so 0.5 would
        // give 5 degrees.
        EXPECT_FLOAT_EQ(leaves.angle, leaves.springPos * 10.0f);
    }
}

TEST_F(LoadScreenSwayTest, ALongFrameMovesTheSpringAsOneHundredthButTheSwayByTheWholeFrame)
{
    LSLeaves& longFrame = cluster();
    LSLeaves& shortFrame = cluster();
    // Each cluster draws its own random phase. Sharing one leaves the frame length as the only
    // difference between the two.
    shortFrame.sway.phase = longFrame.sway.phase;
    const float phase = longFrame.sway.phase;
    for (LSLeaves* l : {&longFrame, &shortFrame}) {
        l->TrackMouse(IPoint(120, 120));
        l->TrackMouse(IPoint(130, 120));
    }
    longFrame.Update(0.05f);
    shortFrame.Update(0.01f);
    // Equal results from 0.05 s and 0.01 s show that the spring's step is capped at 0.01 s, while
    // the phase below still gains the full 0.05.
    EXPECT_FLOAT_EQ(longFrame.springPos, shortFrame.springPos);
    EXPECT_FLOAT_EQ(longFrame.springVel, shortFrame.springVel);
    EXPECT_NE(longFrame.springPos, 0.0f);
    EXPECT_FLOAT_EQ(longFrame.sway.phase, phase + 0.05f);
}

TEST_F(LoadScreenSwayTest, OnTheFirstFrameTheMovementCountsFromTheLeftEdgeOfTheScreen)
{
    LSLeaves& leaves = cluster();
    // No earlier pointer position is given, so all of x 120 counts as movement. The push is 120 *
    // 0.01 * 0.01 * 1000 = 12, and friction brings the speed to about 11.9.
    leaves.TrackMouse(IPoint(120, 120));
    leaves.Update(0.01f);
    // 120 pixels at 0.01 a pixel over 0.01 s, times 1000; then the friction.
    EXPECT_NEAR(leaves.springVel, 12.0f - 0.01f * 1.5f * 5.0f - 0.05f, 0.05f);
    EXPECT_GT(leaves.springPos, 0.0f);
}

TEST_F(LoadScreenSwayTest, TheSpringStopsDeadAtTenDegreesEitherWay)
{
    for (float side : {1.0f, -1.0f}) {
        LSLeaves& leaves = cluster();
        leaves.springPos = 0.99f * side;
        // Uncapped, one step would carry the spring from 0.99 to about 1.99. It must land exactly
        // on 1 and lose its speed there, or it would go on pressing against the stop.
        leaves.springVel = 100.0f * side;
        leaves.Update(0.01f);
        EXPECT_FLOAT_EQ(leaves.springPos, side);
        EXPECT_FLOAT_EQ(leaves.springVel, 0.0f);
        EXPECT_FLOAT_EQ(leaves.angle, 10.0f * side);
        // Back from the stop under the restoring force, settling in the end.
        for (int i = 0; i < 3000; ++i)
            leaves.Update(0.01f);
        // After 30 simulated seconds the spring has to be within 0.2 of rest, which is two
        // degrees.
        EXPECT_LT(std::fabs(leaves.springPos), 0.2f);
    }
}

class LoadScreenLeafTest : public LoadScreenSwayTest
{
protected:
    LSLeaf& leaf() { return make<LSLeaf>("<Object type=\"Leaf\" texID=\"red\" bound=\"2\"/>"); }
    // Updates until the leaf starts to fall; the seconds it waited.
    static float untilFalling(LSLeaf& l, float limit)
    {
        float seconds = 0.0f;
        // The limit ends the loop for a leaf that never starts, so a caller that depends on the
        // fall has to check the state afterwards.
        while (l.state == LSLeaf::Waiting && seconds < limit) {
            l.Update(0.05f);
            seconds += 0.05f;
        }
        return seconds;
    }
};

TEST_F(LoadScreenLeafTest, ALeafWaitsUnseenThenFallsFromAboveTheTopWithinFourSeconds)
{
    LSLeaf& l = leaf();
    float seconds = 0.0f;
    while (l.state == LSLeaf::Waiting && seconds < 10.0f) {
        // Places the leaf over the sampled pixel before each draw, so a dark pixel means it was
        // not drawn and not merely that it was elsewhere.
        l.position = math::Vector3(300.0f, 300.0f, 0.0f);
        drawOnly(l);
        ASSERT_TRUE(isNear(310, 305, 0xFF000000u)) << "unseen while it waits";
        l.Update(0.05f);
        seconds += 0.05f;
    }
    // The wait is at most four seconds, and stepping by 0.05 can notice its end up to one step
    // late.
    EXPECT_LE(seconds, 4.05f);
    ASSERT_EQ(l.state, LSLeaf::Falling);
    EXPECT_GE(l.start.x, 400.0f);
    EXPECT_LT(l.start.x, 800.0f);
    EXPECT_GE(l.start.y, 800.0f);
    EXPECT_FLOAT_EQ(l.end.x, -50.0f);
    EXPECT_GE(l.end.y, 300.0f);
    EXPECT_LT(l.end.y, 600.0f);
}

TEST_F(LoadScreenLeafTest, HalfWayThePathSagsOneHundredAndFiftyBelowTheStraightLine)
{
    LSLeaf& l = leaf();
    untilFalling(l, 10.0f);
    ASSERT_EQ(l.state, LSLeaf::Falling);
    // The timer grows by the frame time times the leaf's speed, so starting one such step short
    // makes the next update land on 0.5 and compute the position there.
    l.timer = 0.5f - 0.01f * l.speed;
    l.Update(0.01f);
    ASSERT_NEAR(l.timer, 0.5f, 1e-5f);
    const float e = ease(0.5f, 0.0f, 0.5f);
    // The straight line is followed by the eased value, not by the timer. A leaf going from x 600
    // to -50 is at about 600 - 650 * 2 / 3 = 167 when the timer stands at one half.
    EXPECT_NEAR(l.position.x, Lerp(l.start.x, l.end.x, e), 0.01f);
    EXPECT_NEAR(l.position.y, Lerp(l.start.y, l.end.y, e) - 150.0f, 0.01f);
    // The ease runs at 4/3 of the speed over the first half.
    EXPECT_NEAR(e, 2.0f / 3.0f, 0.01f);
}

TEST_F(LoadScreenLeafTest, AFallEndsUndrawnInTheUpdateWhoseTimerPassesOne)
{
    LSLeaf& l = leaf();
    untilFalling(l, 10.0f);
    l.timer = 0.5f;
    l.Update(0.01f);
    // Set after the update, because an update of a falling leaf writes the position from its path
    // and would undo it.
    l.position = math::Vector3(300.0f, 300.0f, 0.0f);
    drawOnly(l);
    EXPECT_TRUE(isNear(310, 305, kRedArgb)) << "drawn while it falls";
    l.timer = 0.999f;
    // Even the slowest leaf gains 0.1 * 0.08 = 0.008 here, taking the timer from 0.999 to 1.007,
    // so one update is sure to end the fall.
    l.Update(0.1f);
    EXPECT_EQ(l.state, LSLeaf::Waiting);
    EXPECT_FLOAT_EQ(l.timer, 0.0f);
    l.position = math::Vector3(300.0f, 300.0f, 0.0f);
    drawOnly(l);
    EXPECT_TRUE(isNear(310, 305, 0xFF000000u));
    // The wait between falls is drawn from 2 to 6 seconds, unlike the first one, which lasts at
    // most four.
    EXPECT_GE(l.wait, 2.0f);
    EXPECT_LT(l.wait, 6.0f);
}

TEST_F(LoadScreenLeafTest, TwoLeavesFallEachAtItsOwnFixedSpeed)
{
    LSLeaf& a = leaf();
    LSLeaf& b = leaf();
    const float speedA = a.speed, speedB = b.speed;
    EXPECT_NE(speedA, speedB);
    for (LSLeaf* l : {&a, &b}) {
        EXPECT_GE(l->speed, 0.08f);
        EXPECT_LT(l->speed, 0.15f);
        // Two falls, each taking 1 / speed seconds.
        for (int fall = 0; fall < 2; ++fall) {
            untilFalling(*l, 10.0f);
            float seconds = 0.0f;
            // Speeds from 0.08 to 0.15 mean falls of about 6.7 to 12.5 seconds, so the limit of 20
            // only stops a leaf that never lands. The second fall shows that the speed is not
            // drawn anew.
            while (l->state == LSLeaf::Falling && seconds < 20.0f) {
                l->Update(0.05f);
                seconds += 0.05f;
            }
            EXPECT_NEAR(seconds, 1.0f / l->speed, 0.1f);
        }
    }
    EXPECT_FLOAT_EQ(a.speed, speedA);
    EXPECT_FLOAT_EQ(b.speed, speedB);
}

class LoadScreenEffectTest : public LoadScreenSwayTest
{
protected:
    void SetUp() override
    {
        LoadScreenSwayTest::SetUp();
        // The observer is a global shared with other tests, so the previous one is kept and put
        // back in TearDown.
        savedObserver = Core::effectObserver;
        observer = new Core::EffectObserver();
        Core::effectObserver = observer;
        // Added to the library beside what other suites of this program
        // loaded there, which they keep.
        WriteAll(folder->file("effects.xml"),
                 "<Effects version='2'><Effect name='Puff'><ParticleSystem name='s' numOfParticles='2' "
                 "lifeInitial='0.5' startTime='0.5'/></Effect></Effects>");
        ASSERT_TRUE(EffectLibrary::Instance().loadXml(folder->file("effects.xml"), "LoadScreenTest"));
    }
    void TearDown() override
    {
        // The partitions go first, while the observer they ran under still exists and is still
        // installed. The base fixture would otherwise destroy them only after it was deleted.
        pieces.clear();
        delete observer;
        Core::effectObserver = savedObserver;
        LoadScreenSwayTest::TearDown();
    }
    LSBackPartition& partition(const std::string& extra = "", const std::string& name = "Puff")
    {
        return make<LSBackPartition>("<Object type=\"LSPartition\" name=\"" + name +
                                     "\" x=\"10.5\" y=\"20\" bound=\"1\" " + extra + "/>");
    }
    Core::EffectObserver* observer = nullptr;
    Core::EffectObserver* savedObserver = nullptr;
};

TEST_F(LoadScreenEffectTest, AnEffectAdvancesOnlyInFramesInWhichItWasDrawnAndEachPartitionHasItsOwnCopy)
{
    LSBackPartition& a = partition();
    LSBackPartition& b = partition();
    ASSERT_NE(a.effect, nullptr);
    ASSERT_NE(b.effect, nullptr);
    EXPECT_NE(a.effect, b.effect);
    EXPECT_FLOAT_EQ(a.effect->getPosition().x, 10.5f);
    EXPECT_FLOAT_EQ(a.effect->getPosition().y, 20.0f);
    observer->Update(0.1f); // both count as drawn once made
    a.Draw();
    observer->Update(0.1f);
    observer->Update(0.1f);
    // Both effects gain 0.1 in the first update. The draw lets a gain 0.1 more in the second,
    // which uses that draw up, so the third adds nothing to either.
    EXPECT_NEAR(a.effect->time, 0.2f, 1e-5f) << "drawn before the first of the two updates only";
    EXPECT_NEAR(b.effect->time, 0.1f, 1e-5f);
    a.Update(1.0f);
    EXPECT_NEAR(a.effect->time, 0.2f, 1e-5f) << "its own update does nothing";
}

TEST_F(LoadScreenEffectTest, AnEffectHeldForTheEndOfLoadingStartsWithLoaded)
{
    LSBackPartition& held = partition("StartAfterLoading=\"\"");
    for (int i = 0; i < 5; ++i) {
        // Drawn in every frame, so the time that stays at zero comes from the hold and not from a
        // missing draw.
        held.Draw();
        observer->Update(0.1f);
    }
    EXPECT_FLOAT_EQ(held.effect->time, 0.0f);
    held.OnMessage(Message("Loaded"));
    held.Draw();
    observer->Update(0.1f);
    EXPECT_NEAR(held.effect->time, 0.1f, 1e-5f);
}

TEST_F(LoadScreenEffectTest, AnUnknownEffectIsLoggedAndNothingIsDrawn)
{
    LSBackPartition& none = partition("", "NoSuchEffect");
    EXPECT_EQ(none.effect, nullptr);
    EXPECT_NE(logged().find("NoSuchEffect"), std::string::npos) << logged();
    // With no effect to work on, drawing, the message and the observer's update must all simply
    // pass. Nothing is compared after them; getting to the end is the check.
    none.Draw();
    none.OnMessage(Message("Loaded"));
    observer->Update(0.1f);
}

} // namespace
