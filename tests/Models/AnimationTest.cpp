/*
 * Exercises keyframed animations from the playback clock down to the transform left on a node.
 * Calling advance moves the time, deals with a passed end by the finish mode, fires events, and
 * lets each channel sample its keys and add the weighted difference from the bind pose to its
 * node. Because the channels add, a node has to be reset to its bind pose before each frame. The
 * helpers build nodes and channels, record events as text and read back one coordinate. Durations
 * are given in ticks and current times in seconds, with the tick rate between them.
 */
#include "SceneGraph/Animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace SceneGraph;

namespace {

// Every event of an animation as one line of text, in firing order.
struct Recorder {
    std::vector<std::string> events;

    // The handlers keep a pointer to this recorder, so it must stay alive and in place as long as
    // the animation can fire.
    void attach(Animation& a)
    {
        a.stateChanged.addHandler([this](Animation&, const AnimationStateChangedEventArgs* e) {
            events.push_back("state " + std::to_string(e->oldState) + "->" + std::to_string(e->newState));
        });
        a.started.addHandler([this](Animation&, const AnimationStartedEventArgs*) { events.push_back("started"); });
        a.finished.addHandler([this](Animation&, const AnimationFinishedEventArgs* e) {
            // The flag prints as 1 or 0, so "finished 0 2" means the start was passed, running
            // backward, in mode 2.
            events.push_back("finished " + std::to_string(e->reachedEnd) + " " + std::to_string(e->finishMode));
        });
    }
};

// Local and current transform both begin at the bind pose, so a node nobody has animated yet
// already stands where resetToBind would put it.
SceneNodePtr plainNode(const std::string& name, const Matrix4& bind = Matrix4())
{
    SceneNodePtr node(new SceneNode(name, SceneNodeWeak()));
    node->setLocalTransform(bind);
    node->setCurrentTransform(bind);
    return node;
}

// A channel on the node with position keys (time, x) and the animation linked to it.
KeyFramedAnimationChannelPtr positionChannel(const KeyFramedAnimationPtr& animation, const SceneNodePtr& node,
                                             std::vector<std::pair<double, float>> keys)
{
    KeyFramedAnimationChannelPtr channel(new KeyFramedAnimationChannel(node->name(), animation));
    for (const auto& k : keys)
        channel->addPositionKey(k.first, math::Vector3(k.second, 0, 0));
    // Sorts the keys, so it has to follow the last added key and come before the first sample.
    channel->finish();
    animation->addChannel(node, channel);
    return channel;
}

// The node's local x after one frame: reset to bind, then the animation.
float poseX(const SceneNodePtr& node, Animation& animation, float dt = 0.0f)
{
    // Without the reset, the difference added by the previous call would still be in the transform
    // and the results would pile up.
    node->resetToBind();
    // With the default step of 0 the time stays put and the pose is still applied, even on a
    // stopped animation.
    animation.advance(dt);
    return node->currentTransform().GetTranslation().x;
}

} // namespace

TEST(AnimationPlayback, PlayPauseAndStopFireTheStateChanges)
{
    struct Case {
        const char* what;
        std::vector<const char*> before; // operations that bring the animation to its state
        const char* op;
        std::vector<std::string> events;
        int state;
    };
    // The states are 0 stopped, 1 playing and 2 paused. "started" fires when playing begins from
    // stopped, not on resuming from a pause, and an operation that leaves the state as it is fires
    // nothing.
    const Case cases[] = {
        {"play from stopped", {}, "play", {"state 0->1", "started"}, 1},
        {"play from paused", {"play", "pause"}, "play", {"state 2->1"}, 1},
        {"play while playing", {"play"}, "play", {}, 1},
        {"pause from playing", {"play"}, "pause", {"state 1->2"}, 2},
        {"pause from stopped", {}, "pause", {}, 0},
        {"stop from paused", {"play", "pause"}, "stop", {"state 2->0"}, 0},
        {"stop from stopped", {}, "stop", {}, 0},
    };
    for (const Case& c : cases) {
        KeyFramedAnimation a("a", 2, 1);
        auto run = [&](const std::string& op) {
            if (op == "play")
                a.play();
            else if (op == "pause")
                a.pause();
            else
                a.stop();
        };
        for (const char* op : c.before)
            run(op);
        // Attached after the preparing operations, so their events stay out of the comparison.
        Recorder r;
        r.attach(a);
        run(c.op);
        EXPECT_EQ(r.events, c.events) << c.what;
        EXPECT_EQ(a.state(), c.state) << c.what;
    }
}

TEST(AnimationPlayback, PassingAnEndFollowsTheFinishMode)
{
    struct Case {
        // Mode 0 stops and rewinds, 1 pauses, 2 wraps round and 3 turns the direction.
        int mode;
        bool reversed;
        double start;
        // From 1.5 s, one more second gives 2.5. Mode 2 takes off the length of 2 and lands on
        // 0.5, while modes 1 and 3 keep 2.5 beyond the end. Backward from 0.5 the time reaches
        // -0.5, which mode 2 wraps to 1.5 and mode 3 keeps.
        double time;
        int state;
        bool reversedAfter;
        // Where the state changes, its event comes before "finished", so a handler of "finished"
        // already sees the new state.
        std::vector<std::string> events;
    };
    // A 2-second animation advanced by 1 s past one of its ends.
    const Case cases[] = {
        {2, false, 1.5, 0.5, 1, false, {"finished 1 2"}},
        {0, false, 1.5, 0.0, 0, false, {"state 1->0", "finished 1 0"}},
        {1, false, 1.5, 2.5, 2, false, {"state 1->2", "finished 1 1"}},
        {3, false, 1.5, 2.5, 1, true, {"finished 1 3"}},
        {2, true, 0.5, 1.5, 1, true, {"finished 0 2"}},
        {3, true, 0.5, -0.5, 1, false, {"finished 0 3"}},
    };
    for (const Case& c : cases) {
        KeyFramedAnimation a("a", 2, 1);
        a.setFinishMode(c.mode);
        a.play();
        a.setCurrentTime(c.start);
        // Turning backward at time 0 would jump to the end. The starts used here are 0.5 and 1.5,
        // so the time stays as set.
        a.setReversed(c.reversed);
        Recorder r;
        r.attach(a);
        a.advance(1.0f);
        EXPECT_NEAR(a.currentTime(), c.time, 1e-6) << "mode " << c.mode << " reversed " << c.reversed;
        EXPECT_EQ(a.state(), c.state) << "mode " << c.mode;
        EXPECT_EQ(a.reversed(), c.reversedAfter) << "mode " << c.mode;
        EXPECT_EQ(r.events, c.events) << "mode " << c.mode << " reversed " << c.reversed;
    }
}

// Wrapping by taking off the length again and again would never end for a zero or negative length
// or an infinite step. A mistake there would show as a hang, not as a failed check.
TEST(AnimationPlayback, LoopingEndsForAnyLengthAndStep)
{
    struct Case {
        double duration, ticks;
        float dt;
        // Bounds instead of one value, because a huge step may fold to either end of the range.
        double low, high;
    };
    const Case cases[] = {
        {0, 0, 1.0f, 0, 0},          // no length: nothing to loop over
        {-5, 1, 1.0f, 0, 0},         // negative length
        {2, 1, 1e9f, 0, 2},          // a huge step folds in a few steps
        {2, 1, INFINITY, 0, 0},      // a broken clock
    };
    for (const Case& c : cases) {
        KeyFramedAnimation a("a", c.duration, c.ticks);
        a.play();
        a.advance(c.dt);
        EXPECT_GE(a.currentTime(), c.low) << c.duration << " " << c.dt;
        EXPECT_LE(a.currentTime(), c.high) << c.duration << " " << c.dt;
        EXPECT_EQ(a.state(), 1);
    }
}

TEST(AnimationPlayback, TimeSettersAndProgress)
{
    // A rate of 0 is replaced by the duration itself: 30 ticks at 30 per second last one second.
    KeyFramedAnimation noRate("a", 30, 0);
    EXPECT_DOUBLE_EQ(noRate.ticksPerSecond(), 30);
    EXPECT_DOUBLE_EQ(noRate.length(), 1.0);

    KeyFramedAnimation a("a", 2, 1);
    a.setReversed(true);
    EXPECT_DOUBLE_EQ(a.currentTime(), 2.0) << "backward from the start begins at the end";
    a.setReversed(false);
    a.setCurrentTime(1.0);
    a.setReversed(true);
    EXPECT_DOUBLE_EQ(a.currentTime(), 1.0);
    a.play();
    // Running backward, the step is subtracted: 1.0 - 0.25 = 0.75, which is 0.375 of the 2-second
    // length.
    a.advance(0.25f);
    EXPECT_DOUBLE_EQ(a.currentTime(), 0.75);
    EXPECT_FLOAT_EQ(a.progress(), 0.375f);

    // 20 ticks at 10 per second make 2 seconds. Frame 25 wraps to tick 5, which is 0.5 s.
    KeyFramedAnimation frames("f", 20, 10);
    frames.setFrame(25); // beyond the duration: modulo 20
    EXPECT_DOUBLE_EQ(frames.currentTime(), 0.5);
    frames.setFrame(10);
    EXPECT_DOUBLE_EQ(frames.currentTime(), 1.0);
    // 5 s is past the 2-second length and would give 2.5, but progress is capped at 1.
    frames.setCurrentTime(5.0);
    EXPECT_FLOAT_EQ(frames.progress(), 1.0f);
    frames.stop();
    EXPECT_DOUBLE_EQ(frames.currentTime(), 0.0) << "stop rewinds even when stopped";

    KeyFramedAnimation empty("e", 0.3, 1); // rounds to a zero duration
    // With a zero duration there is nothing to take the modulo by. The check asks for a finite
    // time, not for a certain value.
    empty.setFrame(7);
    EXPECT_TRUE(std::isfinite(empty.currentTime()));
    EXPECT_FLOAT_EQ(KeyFramedAnimation("z", 0, 0).progress(), 0.0f);
}

TEST(KeyFramedChannel, TracksLoopBackToTheFirstKeyAndExtrapolateBeforeIt)
{
    // Keys at ticks 0 and 10 (x = 0 and 4) in an animation of 20 ticks at 10 per second.
    struct Case {
        int frame;
        float x;
    };
    // Up to tick 10 the value climbs by 0.4 per tick, so tick 5 gives 2. After the last key it
    // heads back to the first one, which it reaches at tick 20, so tick 15 is halfway down at 2.
    const Case cases[] = {{0, 0.0f}, {5, 2.0f}, {10, 4.0f}, {15, 2.0f}, {20, 0.0f}};
    SceneNodePtr node = plainNode("n");
    KeyFramedAnimationPtr a(new KeyFramedAnimation("a", 20, 10));
    positionChannel(a, node, {{10, 4.0f}, {0, 0.0f}}); // out of order: finish sorts
    for (const Case& c : cases) {
        a->setCurrentTime(c.frame / 10.0);
        EXPECT_NEAR(poseX(node, *a), c.x, 1e-5) << "tick " << c.frame;
    }

    // Before the first key the value runs on along the first two keys.
    SceneNodePtr late = plainNode("late");
    KeyFramedAnimationPtr b(new KeyFramedAnimation("b", 20, 10));
    // The two keys rise by 0.2 per tick, so five ticks before the first one the value is 1 - 5 *
    // 0.2 = 0.
    positionChannel(b, late, {{5, 1.0f}, {10, 2.0f}});
    EXPECT_NEAR(poseX(late, *b), 0.0f, 1e-5);
}

TEST(KeyFramedChannel, PoseIsAddedAsADifferenceFromTheBindTransform)
{
    // The bind pose has x = 1 and a scale of 2, so a pose that ignores it or counts it twice gives
    // different numbers below.
    SceneNodePtr node = plainNode("n", Matrix4::Scaling(2, 2, 2) * Matrix4::Translation(1, 2, 3));
    KeyFramedAnimationPtr a(new KeyFramedAnimation("a", 10, 10));
    KeyFramedAnimationChannelPtr channel = positionChannel(a, node, {{0, 5.0f}});

    EXPECT_NEAR(poseX(node, *a), 5.0f, 1e-5) << "weight 1 leaves exactly the pose, even when stopped";
    EXPECT_NEAR(node->currentTransform().GetTranslation().y, 0.0f, 1e-5) << "the track gives the whole translation";
    EXPECT_NEAR(node->currentTransform()(0, 0), 2.0f, 1e-5) << "empty tracks keep the bind scale";

    // The pose is at 5 and the bind at 1, a difference of 4. Half of it gives 1 + 2 = 3.
    a->setWeight(0.5f);
    EXPECT_NEAR(poseX(node, *a), 3.0f, 1e-5);
    a->setWeight(0.0f);
    EXPECT_NEAR(poseX(node, *a), 1.0f, 1e-5) << "weight 0 switches applying off";

    // A second animation on the same node adds its own difference.
    a->setWeight(1.0f);
    KeyFramedAnimationPtr b(new KeyFramedAnimation("b", 10, 10));
    positionChannel(b, node, {{0, 2.0f}});
    // One reset for both animations: the bind x of 1 gets 5 - 1 = 4 from a and 2 - 1 = 1 from b,
    // which makes 6. A reset between them would lose the part of a.
    node->resetToBind();
    a->advance(0);
    b->advance(0);
    EXPECT_NEAR(node->currentTransform().GetTranslation().x, 6.0f, 1e-5);

    // The transform track wins over the others.
    channel->addTransformKey(0, Matrix4::Translation(0, 9, 0));
    // Called again because a key was added after the channel had been finished.
    channel->finish();
    node->resetToBind();
    a->advance(0);
    // The position track still holds x = 5, so 0 shows that it is passed over and not mixed in.
    EXPECT_NEAR(node->currentTransform().GetTranslation().x, 0.0f, 1e-5);
    EXPECT_NEAR(node->currentTransform().GetTranslation().y, 9.0f, 1e-5);
}

TEST(KeyFramedChannel, GoneNodesAndAnimationsApplyNothing)
{
    KeyFramedAnimationPtr a(new KeyFramedAnimation("a", 10, 10));
    SceneNodePtr kept = plainNode("kept");
    positionChannel(a, kept, {{0, 5.0f}});
    {
        // This node goes away at the end of the block while its channel stays bound. Advancing has
        // to skip it and still move the other node.
        SceneNodePtr gone = plainNode("gone");
        positionChannel(a, gone, {{0, 5.0f}});
    }
    a->play();
    EXPECT_NEAR(poseX(kept, *a, 0.1f), 5.0f, 1e-5);

    KeyFramedAnimationChannelPtr orphan;
    SceneNodePtr node = plainNode("n");
    {
        KeyFramedAnimationPtr shortLived(new KeyFramedAnimation("s", 10, 10));
        // The channel outlives its animation here, so it has no time to sample by and must leave
        // the node at its bind pose.
        orphan = positionChannel(shortLived, node, {{0, 5.0f}});
    }
    node->resetToBind();
    // Applied directly, since there is no animation left to advance.
    orphan->apply(node, 0);
    EXPECT_EQ(node->currentTransform(), Matrix4());
}

TEST(KeyFramedChannel, CloneSamplesItsOwnTimeAndSharesTheKeys)
{
    SceneNodePtr node = plainNode("n");
    KeyFramedAnimationPtr a(new KeyFramedAnimation("a", 20, 10));
    a->setFinishMode(0);
    positionChannel(a, node, {{0, 0.0f}, {10, 4.0f}});
    a->setCurrentTime(0.5);
    a->play();
    AnimationPtr copy = a->clone();
    Recorder r;
    r.attach(*a);
    ASSERT_EQ(copy->bindings().size(), 1u);
    EXPECT_EQ(copy->state(), 1);
    EXPECT_EQ(copy->finishMode(), 0);
    EXPECT_EQ(copy->started.handlerCount(), 0u);

    auto* keyed = dynamic_cast<KeyFramedAnimation*>(copy.get());
    ASSERT_NE(keyed, nullptr);
    // At 10 ticks per second, 0.25 s is tick 2.5, where x is 4 * 2.5 / 10 = 1. A channel still
    // tied to the original at 0.5 s would give 2.
    keyed->setCurrentTime(0.25);
    EXPECT_NEAR(poseX(node, *copy), 1.0f, 1e-5) << "the clone's channel follows the clone";
    EXPECT_DOUBLE_EQ(a->currentTime(), 0.5);
    auto channel = boost::dynamic_pointer_cast<KeyFramedAnimationChannel>(copy->bindings().begin()->second);
    auto original = boost::dynamic_pointer_cast<KeyFramedAnimationChannel>(a->bindings().begin()->second);
    // Compares addresses, not contents: both channels use one key list, so cloning does not
    // duplicate the keys.
    EXPECT_EQ(&channel->positions(), &original->positions());
    // Setting the time of the clone and advancing it fired nothing on the original.
    EXPECT_TRUE(r.events.empty());
}
