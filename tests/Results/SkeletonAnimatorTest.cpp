// The skeleton animator on a step clock: loading, playing, blending from
// one animation into the next, texture steps, and the files it refuses.
#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "SkeletonFixture.h"

namespace {

// "Idle" holds the head at 0; "Wave" turns it from 30 to 90 degrees over
// 1 s and moves the body up 8.
const std::string kIdleAndWave =
    "<SkeletalAnimation name='Wave' time='1'>" +
    AngleTrack("Head", "<step time='0' angle='30'/><step time='1' angle='90'/>") +
    "<OneBoneAnimation nameBone='Body'><angle/><x/><y><step time='0' y='0'/><step time='1' y='8'/></y>"
    "</OneBoneAnimation></SkeletalAnimation>"
    "<SkeletalAnimation name='Idle' time='1'>" +
    AngleTrack("Head", "<step time='0' angle='0'/><step time='1' angle='0'/>") + "</SkeletalAnimation>";

// A freshly loaded figure is in programmable mode, so Update leaves both the animation clock and
// the bones alone until EndProgrammable, SetAnimation or a Play call releases it. Tests that need
// movement therefore make one of these calls before they run the clock.
TEST(SkeletonAnimator, AfterLoadingItStaysInTheFilePoseUntilReleased)
{
    LoadedFigure figure(kIdleAndWave);
    ASSERT_TRUE(figure.loaded);
    EXPECT_FALSE(figure.animator.IsFree());
    // Wave is written before Idle in the text, so this tells name order apart from file order.
    EXPECT_EQ(figure.animator.GetAnimationName(), "Idle") << "the first in name order";
    EXPECT_TRUE(figure.animator.HasAnimation("Wave"));
    EXPECT_FALSE(figure.animator.HasAnimation("Neitr"));

    // Both values are ones an update would change: Idle would turn the head to 0 and the fade
    // would lift alpha from 0. Three still updates therefore prove that neither the track nor the
    // bone ran.
    figure.bone("Head").animAngle = 5.0f;
    figure.bone("Head").SetAlpha(0.0f, 1.0f);
    figure.run(3, 0.5f);
    EXPECT_EQ(figure.bone("Head").animAngle, 5.0f);
    EXPECT_EQ(figure.bone("Head").alpha, 0.0f) << "not even the bones update";
    EXPECT_FALSE(figure.animator.IsFinished());

    figure.animator.EndProgrammable();
    EXPECT_TRUE(figure.animator.IsFree());
    // One released update of 0.5 s does both jobs at once: Idle's track overwrites the hand-set 5
    // with 0, and the fade brings alpha to 0.5.
    figure.run(1, 0.5f);
    EXPECT_EQ(figure.bone("Head").animAngle, 0.0f);
    EXPECT_EQ(figure.bone("Head").alpha, 0.5f);
}

// Play keeps the old animation current and only records the new one as pending. The blend moves
// the shown pose to the new animation's first pose, and the name changes on the update after the
// blend is complete.
TEST(SkeletonAnimator, PlayBlendsForThreeTenthsThenStartsTheNewAnimationFromItsStart)
{
    LoadedFigure figure(kIdleAndWave);
    Bone& head = figure.bone("Head");
    figure.animator.SetAnimation("Idle");
    figure.run(1, 0.1f);

    figure.animator.Play("Wave");
    EXPECT_EQ(figure.animator.GetPendingName(), "Wave");
    figure.run(1, 0.15f); // half the blend: eased half way from 0 to 30
    EXPECT_NEAR(head.animAngle, 15.0f, 1e-4f);
    EXPECT_EQ(figure.animator.GetAnimationName(), "Idle");
    // The second 0.15 s fills the 0.3 s blend, so the head stands on Wave's first angle, 30, while
    // Idle is still the current name. Code that waits for the new name needs one more update.
    figure.run(1, 0.15f);
    EXPECT_NEAR(head.animAngle, 30.0f, 1e-4f);
    EXPECT_TRUE(figure.animator.IsBlendDone());
    EXPECT_EQ(figure.animator.GetAnimationName(), "Idle");
    EXPECT_FALSE(figure.animator.IsFinished()) << "a blend never counts as finished";

    // The update after the blend switches and already runs the new one.
    figure.run(1, 0.25f);
    // The switching update spends its whole 0.25 s on Wave. The easing has covered 0.1875 of the
    // way after a quarter of the time, so the head is at 30 + 60 * 0.1875 = 41.25 and the body has
    // moved 1.5.
    EXPECT_EQ(figure.animator.GetAnimationName(), "Wave");
    EXPECT_NEAR(head.animAngle, 30.0f + 60.0f * 0.1875f, 1e-4f);
    EXPECT_NEAR(figure.bone("Body").shift.y, 8.0f * 0.1875f, 1e-4f);
    EXPECT_NEAR(figure.animator.GetProgress(), 0.25f, 1e-6f);

    // Quarter-second steps add up to exactly 1 in floating point, so the fourth one lands on the
    // end of the animation with no rounding error.
    figure.run(3, 0.25f);
    EXPECT_NEAR(head.animAngle, 90.0f, 1e-4f);
    EXPECT_TRUE(figure.animator.IsFinished());
    figure.run(2, 0.25f);
    EXPECT_NEAR(head.animAngle, 90.0f, 1e-4f) << "a finished animation stays on its last pose";
    EXPECT_TRUE(figure.animator.IsFinished());
}

// A second Play starts a fresh 0.3 s blend from the angle on show, not from either animation's own
// pose. The head stands at 15 when interrupted, so halfway back to Idle's 0 it is at 7.5.
TEST(SkeletonAnimator, ANewPlayDuringABlendBlendsOnFromThePoseShown)
{
    LoadedFigure figure(kIdleAndWave);
    Bone& head = figure.bone("Head");
    figure.animator.SetAnimation("Idle");
    figure.animator.Play("Wave");
    figure.run(1, 0.15f);
    ASSERT_NEAR(head.animAngle, 15.0f, 1e-4f);

    // Idle is still the current animation here, because the first blend never completed, yet
    // playing it is not ignored: it becomes pending and blends like any other.
    figure.animator.Play("Idle");
    EXPECT_EQ(figure.animator.GetPendingName(), "Idle");
    figure.run(1, 0.15f); // half way from 15 back to 0
    EXPECT_NEAR(head.animAngle, 7.5f, 1e-4f);
    figure.run(1, 0.15f);
    EXPECT_NEAR(head.animAngle, 0.0f, 1e-4f);
}

// SetAnimation also ends programmable mode, so no EndProgrammable is needed after loading. There
// is no blend time to wait out: 0.5 s later Wave is already halfway, at 30 + 60 * 0.5 = 60.
TEST(SkeletonAnimator, SetAnimationJumpsWithoutABlend)
{
    LoadedFigure figure(kIdleAndWave);
    figure.animator.SetAnimation("Wave");
    EXPECT_TRUE(figure.animator.IsFree());
    EXPECT_EQ(figure.animator.GetAnimationName(), "Wave");
    figure.run(1, 0.5f);
    EXPECT_NEAR(figure.bone("Head").animAngle, 60.0f, 1e-4f);

    figure.animator.StartProgrammable();
    figure.animator.SetAnimation("Nothing");
    EXPECT_TRUE(figure.animator.IsFree()) << "an unknown name still releases the figure";
    // The unknown name leaves the current animation as it was; only the programmable mode changes.
    EXPECT_EQ(figure.animator.GetAnimationName(), "Wave");
}

TEST(SkeletonAnimator, PlayingAnUnknownAnimationIsAFailedCheckThatChangesNothingElse)
{
    // The check counter and the log capture are set up before the figure, so the single failure
    // counted below also shows that loading and the valid Play raised none.
    CountedChecks checks;
    GlobalLogCapture log;
    LoadedFigure figure(kIdleAndWave);
    figure.animator.SetAnimation("Idle");
    figure.animator.Play("Wave");
    figure.run(1, 0.15f);
    figure.animator.StartProgrammable();

    figure.animator.Play("Neitr_Happy");
    EXPECT_NE(log.logged().find("Call to undefined skeletal animation: Neitr_Happy: Assertion failed"),
              std::string::npos)
        << log.logged();
    EXPECT_EQ(checks.count(), 1);
    // The failed call still releases the figure. Without that the blend, frozen by
    // StartProgrammable at 0.15 s, could not run its remaining 0.15 s and reach 30 below.
    EXPECT_TRUE(figure.animator.IsFree());
    EXPECT_EQ(figure.animator.GetPendingName(), "Wave");
    figure.run(1, 0.15f);
    EXPECT_NEAR(figure.bone("Head").animAngle, 30.0f, 1e-4f) << "the running blend goes on";

    // PlayQuiet takes the same unknown name without raising a check, so the count stays at 1.
    figure.animator.PlayQuiet("Neitr_Happy");
    EXPECT_EQ(checks.count(), 1);
}

// The restart happens in the very update that reaches the end: after four quarters progress reads
// 0, not 1, and IsFinished is false. A caller waiting for IsFinished would miss the end of a
// looping animation.
TEST(SkeletonAnimator, LoopModeRestartsAFinishedAnimation)
{
    LoadedFigure figure(kIdleAndWave);
    figure.animator.SetAnimation("Wave");
    figure.animator.SetLoopMode(1);
    figure.run(4, 0.25f);
    EXPECT_FALSE(figure.animator.IsFinished());
    EXPECT_NEAR(figure.animator.GetProgress(), 0.0f, 1e-6f);
    figure.run(1, 0.5f);
    EXPECT_NEAR(figure.bone("Head").animAngle, 60.0f, 1e-4f);
}

// Wave has tracks for Head and Body but not for Mouth. Update clears the animated angle and shift
// of such a bone as well, so values set by hand do not survive a running animation.
TEST(SkeletonAnimator, ABoneTheAnimationLeavesAloneKeepsOnlyItsRestAngle)
{
    LoadedFigure figure(kIdleAndWave);
    Bone& mouth = figure.bone("Mouth");
    mouth.animAngle = 12.0f;
    mouth.shift = FPoint(3, 4);
    figure.animator.SetAnimation("Wave");
    figure.run(1, 0.5f);
    EXPECT_EQ(mouth.animAngle, 0.0f);
    EXPECT_EQ(mouth.shift, FPoint(0, 0));
    EXPECT_EQ(mouth.yBound, 0.0f);
    // TotalAngle adds the bone's rest angle, 10 for the head, to the animated 60; animAngle alone
    // leaves the rest angle out.
    EXPECT_EQ(figure.bone("Head").TotalAngle(), 10.0f + 60.0f);
}

TEST(SkeletonAnimator, TextureStepsFireOnceTheClockIsStrictlyPastThem)
{
    // A 1 s animation: the mouth opens at the start and shuts at the end.
    LoadedFigure figure("<SkeletalAnimation name='Talk' time='1'>" +
                        AngleTrack("Mouth", "", TextureSteps({"open@0", "shut@1"})) + "</SkeletalAnimation>");
    figure.animator.SetAnimation("Talk");
    figure.run(1, 0.0f);
    EXPECT_EQ(figure.picture("Mouth"), "shut") << "no time has passed";
    figure.run(1, 0.25f);
    EXPECT_EQ(figure.picture("Mouth"), "open");

    // Once fired a step stays quiet.
    figure.animator.GetRoot()->AcceptMessage(TextureMessage("Program Change Bone's Texture", "Mouth", "shut"));
    // The picture was changed behind the animator's back, so if the step at 0 fired again on
    // either update, "open" would return. The clock is at 0.75 s afterwards.
    figure.run(2, 0.25f);
    EXPECT_EQ(figure.picture("Mouth"), "shut");
    figure.animator.GetRoot()->AcceptMessage(TextureMessage("Program Change Bone's Texture", "Mouth", "open"));
    figure.run(1, 0.25f); // exactly at the end: the last step waits
    EXPECT_EQ(figure.picture("Mouth"), "open");
    EXPECT_TRUE(figure.animator.IsFinished());
    // The clock runs on after the animation is finished, here to 1.25 s. A step placed exactly at
    // the end depends on this, since at 1.0 s it is not yet strictly past.
    figure.run(1, 0.25f); // past the end
    EXPECT_EQ(figure.picture("Mouth"), "shut");
}

TEST(SkeletonAnimator, DuringABlendTheStepsOfTheAnimationLeftFireAgain)
{
    LoadedFigure figure("<SkeletalAnimation name='Talk' time='1'>" +
                        AngleTrack("Mouth", "", TextureSteps({"open@0.1", "shut@0.5"})) +
                        "</SkeletalAnimation><SkeletalAnimation name='Zz' time='1'/>");
    figure.animator.SetAnimation("Talk");
    figure.run(1, 0.6f);
    ASSERT_EQ(figure.picture("Mouth"), "shut");

    figure.animator.Play("Zz");
    figure.run(1, 0.2f);
    EXPECT_EQ(figure.picture("Mouth"), "open") << "re-armed by the blend";
    figure.run(1, 0.1f);
    EXPECT_EQ(figure.picture("Mouth"), "open") << "the blend stops at 0.3 s, before the later step";
    figure.run(1, 0.1f);
    EXPECT_EQ(figure.animator.GetAnimationName(), "Zz");
}

// The four angles 1 to 4 mark each combination of animation and track. Only 3, the first Head
// track of the second Nod, fits both rules.
TEST(SkeletonAnimator, AnimationsTakeTheFirstTrackOfABoneAndTheLastAnimationOfAName)
{
    LoadedFigure figure("<SkeletalAnimation name='Nod' time='1'>" +
                        AngleTrack("Head", "<step time='0' angle='1'/><step time='1' angle='1'/>") +
                        AngleTrack("Head", "<step time='0' angle='2'/><step time='1' angle='2'/>") +
                        "</SkeletalAnimation><SkeletalAnimation name='Nod' time='1' CanBeProgrammble='true'>" +
                        AngleTrack("Head", "<step time='0' angle='3'/><step time='1' angle='3'/>") +
                        AngleTrack("Head", "<step time='0' angle='4'/><step time='1' angle='4'/>") +
                        "</SkeletalAnimation>");
    figure.animator.SetAnimation("Nod");
    figure.run(1, 0.5f);
    EXPECT_NEAR(figure.bone("Head").animAngle, 3.0f, 1e-5f);
    EXPECT_TRUE(figure.animator.CanBeProgrammable());
    // One bone animation per bone of the drawing order, mentioned or not.
    EXPECT_EQ(figure.animator.GetCurrent()->boneAnimations.size(), 3u);
}

// With a length of 0, progress is reported as 1 and the pose is taken from the last step, 9,
// whatever time has passed.
TEST(SkeletonAnimator, AnAnimationOfNoLengthIsFinishedAtOnce)
{
    LoadedFigure figure("<SkeletalAnimation name='Blink' time='0'>" +
                        AngleTrack("Head", "<step time='0' angle='5'/><step time='1' angle='9'/>") +
                        "</SkeletalAnimation>");
    figure.animator.SetAnimation("Blink");
    figure.run(1, 0.1f);
    EXPECT_TRUE(figure.animator.IsFinished());
    EXPECT_NEAR(figure.bone("Head").animAngle, 9.0f, 1e-5f) << "its last pose, not a division by 0";
    EXPECT_EQ(figure.animator.GetProgress(), 1.0f);
}

TEST(SkeletonAnimator, FilesWithoutAnAnimationOrADrawingOrderAreRefused)
{
    // Cuts the whole drawing order out of a valid figure; 12 is the length of "</DrawOrder>", so
    // the closing tag goes too.
    const std::string noOrder = [] {
        std::string text = FigureXml("<SkeletalAnimation name='Idle' time='1'/>");
        const auto from = text.find("<DrawOrder>");
        return text.erase(from, text.find("</DrawOrder>") + 12 - from);
    }();
    const struct
    {
        const char* what;
        std::string xml;
        const char* logged;
    } cases[] = {
        {"no animation", FigureXml(""), "refused: it has no \"SkeletalAnimation\""},
        {"no drawing order", noOrder, "refused: it has no \"DrawOrder\" entry"},
        {"no skeleton", "<Figure><DrawOrder/></Figure>", "refused: no \"Skeleton\" with a \"Bone\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own log, so a message from an earlier refusal cannot satisfy a later
        // one.
        GlobalLogCapture log;
        XmlText xml(c.xml);
        SkeletonAnimator animator;
        EXPECT_FALSE(animator.Load(xml.root()));
        EXPECT_NE(log.logged().find(c.logged), std::string::npos) << log.logged();
        // A refused animator must stay usable: it counts as finished, has no name and no root, and
        // the calls below do nothing, even though "Idle" is an animation in the text without a
        // drawing order.
        EXPECT_TRUE(animator.IsFinished());
        EXPECT_EQ(animator.GetAnimationName(), "");
        EXPECT_EQ(animator.GetRoot(), nullptr);
        animator.SetAnimation("Idle");
        animator.Update(0.1f);
        EXPECT_EQ(Traced([&] { animator.Draw(); }), std::vector<std::string>{});
    }
}

// The path starts with the bone itself and climbs to the root. An unknown bone gives an empty path
// and a null pointer, so callers must test the pointer before using it.
TEST(SkeletonAnimator, BonesAreFoundByTheirFirstNameAndTheirPathToTheRoot)
{
    LoadedFigure figure(kIdleAndWave);
    SkeletonAnimator& animator = figure.animator;
    EXPECT_EQ(animator.GetBonePath("Mouth"), (std::vector<std::string>{"Mouth", "Head", "Body"}));
    EXPECT_EQ(animator.GetBonePath("Body"), std::vector<std::string>{"Body"});
    EXPECT_TRUE(animator.GetBonePath("Tail").empty());
    EXPECT_EQ(animator.GetBone("Tail"), nullptr);
    EXPECT_EQ(animator.GetBoneGlobalPosition("Mouth"), IPoint(6, 36));
    EXPECT_EQ(animator.GetBoneGlobalPosition("Body"), IPoint(0, 0));
}

// The animator passes on "Change Rotation Point" and "Change Bone's Texture" and drops the rest.
// "Program Change Bone's Texture" does work when sent to the root bone directly, which is how the
// texture step test changes pictures by hand.
TEST(SkeletonAnimator, OnlyTheTwoBoneMessagesReachTheBones)
{
    LoadedFigure figure(kIdleAndWave);
    Message turn("Change Rotation Point", "Mouth");
    turn.getVariables().setPoint("shift", IPoint(1, 2));
    figure.animator.AcceptMessage(turn);
    EXPECT_EQ(figure.bone("Mouth").GetRotationPoint(), IPoint(1, 2));

    figure.animator.AcceptMessage(TextureMessage("Change Bone's Texture", "Body", "smile"));
    EXPECT_EQ(figure.picture("Body"), "smile");

    figure.animator.AcceptMessage(Message("Start Programmable Animation"));
    EXPECT_FALSE(figure.bone("Body").programmable);
    figure.animator.AcceptMessage(TextureMessage("Program Change Bone's Texture", "Body", "plain"));
    EXPECT_EQ(figure.picture("Body"), "smile");
}

} // namespace
