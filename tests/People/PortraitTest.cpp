// The talking face: reading "TrainPeople.xml", the talk clock and its
// mouths, the face movements, the mouse in the idle mode, the telephone's
// sway and the mirrored drawing read back from the headless device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "People/Portrait.h"
#include "Render/Texture.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/WorkingFolder.h"
#include "math/Random.h"

namespace {

// The body is 40 x 20: its left half red, its right half blue.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// Builds the XML of one character, "Ann". The mouths are given as picture names parted by spaces,
// and the extra text goes in just before the closing tag.
std::string Face(const std::string& extra = "", const std::string& mouths = "pt_m0 pt_m1 pt_m2")
{
    std::string maps;
    std::string word;
    // The loop goes one step past the last character so that the last name, which has no space
    // after it, is written out too.
    for (std::size_t i = 0; i <= mouths.size(); ++i) {
        if (i == mouths.size() || mouths[i] == ' ') {
            // An empty word writes nothing, so an empty list gives a face with no mouths at all
            // rather than one with a nameless picture.
            if (!word.empty())
                maps += "<Map tex='" + word + "'/>";
            word.clear();
        } else {
            word += mouths[i];
        }
    }
    // Tests below cut pieces out of this text by exact match and length, so a change of spacing or
    // quotes here has to be followed there.
    return "<Ann tex='pt_body' texHead='pt_clear' texPhone='pt_clear'>"
           "<Pos x='100' y='200'/><PosEye x='10' y='20'/><PosHead x='20' y='10'/><PosPhone x='5' y='5'/>"
           "<Eyes texEye='pt_clear' texLeft='pt_clear' texRight='pt_clear'>"
           "<PosLeft x='1' y='1'/><PosRight x='3' y='1'/></Eyes>"
           "<Mouths>" + maps + "</Mouths>"
           "<Action name='Brow' timeScale='2' minPause='1' maxPause='2' upPause='0.5'>"
           "<Map tex='pt_a0'/><Map tex='pt_a1'/><Map tex='pt_a2'/><Map tex='pt_a3'/></Action>"
           "<Action name='Browi' timeScale='1' minPause='1' maxPause='2' upPause='0.5'>"
           "<Map tex='pt_a0'/><Map tex='pt_a1'/></Action>"
           "<Action name='BrowiHmur' timeScale='1' minPause='1' maxPause='2' upPause='0.5'>"
           "<Map tex='pt_a0'/><Map tex='pt_a1'/></Action>"
           "<Action name='Smile' timeScale='1' minPause='1' maxPause='2' upPause='0.5'>"
           "<Map tex='pt_a0'/><Map tex='pt_a1'/></Action>" +
           extra + "</Ann>";
}

class Portraits : public DeviceTest
{
public:
    // Runs once for the whole suite, so the pictures are shared by its tests. Without a device
    // there is nothing to file them on, and it stops early.
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        if (!dev)
            return;
        FileDevicePicture(*dev, "pt_body", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
        // These pictures are fully transparent, so a drawn face shows the body's two colours and
        // nothing over them.
        for (const char* id : {"pt_clear", "pt_m0", "pt_m1", "pt_m2", "pt_a0", "pt_a1", "pt_a2", "pt_a3"})
            FileDevicePicture(*dev, id, 4, 4, [](int, int) { return 0x00000000u; });
    }

protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // The pauses are random, so the generator is seeded before each test to make every run
        // alike, whatever test ran before.
        math::SeedRandom(7);
    }
    void write(const std::string& characters) { folder.write(Portrait::kFileName, "<People>" + characters + "</People>"); }
    // Must not be called for a face without mouths, whose mouth picture is null.
    Render::Texture* shownMouth() const { return portrait.mouthPicture->targetTexture(); }
    void run(float seconds, float step = 0.01f)
    {
        // The half rounds the number of steps: 0.49 / 0.01 may come out just under 49 and would
        // otherwise be cut to 48.
        for (int i = 0; i < int(seconds / step + 0.5f); ++i)
            portrait.Update(step);
    }

    // Members are destroyed in reverse order, so the folder and the log outlive the portrait
    // declared after them.
    WorkingFolder folder;
    GlobalLogCapture log;
    Portrait portrait;
};

TEST_F(Portraits, AFaceThatCannotBeReadIsRefusedWithTheCharacterAndTheItemLogged)
{
    struct Case {
        std::string file;
        std::string logged;
    };
    std::string noHead = Face();
    // 19 is the length of the attribute with its quotes and the space after it.
    noHead.replace(noHead.find("texHead='pt_clear' "), 19, "");
    // Cuts an element without children out of the face, from its opening bracket to the next "/>".
    // The trailing space in "Pos " keeps that name from matching PosEye and the others that begin
    // alike.
    auto without = [](const std::string& element) {
        std::string text = Face();
        const std::size_t at = text.find("<" + element);
        const std::size_t end = text.find("/>", at);
        return text.erase(at, end + 2 - at);
    };
    const Case cases[] = {
        {"", "TrainPeople.xml"},
        {"<Bob/>", "\"Ann\" has no element"},
        {without("Pos "), "\"Ann\" has no \"Pos\""},
        {without("PosEye"), "\"Ann\" has no \"PosEye\""},
        {without("PosHead"), "\"Ann\" has no \"PosHead\""},
        {without("PosPhone"), "\"Ann\" has no \"PosPhone\""},
        {noHead, "\"Ann\" has no \"texHead\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Each case has its own log, so a message from an earlier case can't satisfy this one.
        GlobalLogCapture caught;
        if (c.file.empty())
            folder.remove(Portrait::kFileName);
        else
            write(c.file);
        Portrait refused;
        EXPECT_FALSE(refused.Load("Ann", false, false));
        EXPECT_NE(caught.logged().find(c.logged), std::string::npos);
    }
    std::string noEyes = Face();
    // The eyes have children, so the helper above would stop at the end of PosLeft and leave
    // broken XML. The block is cut up to its closing tag, whose 7 characters are added to the end.
    const std::size_t at = noEyes.find("<Eyes");
    noEyes.erase(at, noEyes.find("</Eyes>") + 7 - at);
    write(noEyes);
    EXPECT_FALSE(Portrait().Load("Ann", false, false));
}

TEST_F(Portraits, LoadReadsTheFaceAndFlipsTheEyesReferencePoint)
{
    write(Face());
    // The second argument flips the face and the third asks for the telephone.
    ASSERT_TRUE(portrait.Load("Ann", true, false));
    EXPECT_EQ(portrait.pos, IPoint(100, 200));
    // The file gives (10, 20): flipping negates x and leaves y alone, and the position above is
    // not touched.
    EXPECT_EQ(portrait.posEye, IPoint(-10, 20));
    // The size does not stand in the XML; it is that of the body picture.
    EXPECT_EQ(portrait.width, 40);
    EXPECT_EQ(portrait.height, 20);
    EXPECT_EQ(portrait.mouths.size(), 3u);
    EXPECT_EQ(portrait.phoneTexture, nullptr) << "no telephone was asked for";
    EXPECT_EQ(portrait.actions.size(), 4u);
    // The first pause is drawn from zero up to the longest, so it may be shorter than minPause,
    // unlike the pauses between later movements.
    for (auto& named : portrait.actions) {
        EXPECT_EQ(named.second->state, PortraitAction::kPause);
        EXPECT_GE(named.second->timer, 0.0f);
        EXPECT_LT(named.second->timer, named.second->maxPause);
    }
}

TEST_F(Portraits, ATalkWaitsItsDelayPicksAMouthEveryFortiethOfASecondThenSmiles)
{
    write(Face());
    ASSERT_TRUE(portrait.Load("Ann", false, false));
    // The arguments are whether to talk, the delay before it and its length in seconds.
    portrait.Start(true, 0.5f, 2.0f);
    run(0.49f);
    EXPECT_EQ(portrait.mode, Portrait::kWaiting);
    run(0.02f);
    EXPECT_EQ(portrait.mode, Portrait::kTalking);
    std::vector<Render::Texture*> seen;
    int picks = 0;
    float lastTimer = portrait.mouthTimer;
    // 1970 steps of a millisecond make 1.97 s, so the talk of 2 s is still going at the last of
    // them. At 0.04 s a pick that is 1.97 / 0.04, about 49 picks.
    for (int i = 0; i < 1970; ++i) {
        portrait.Update(0.001f);
        // The mouth's timer counts down and is set again at each pick, so a rise between two
        // updates marks one pick.
        if (portrait.mouthTimer > lastTimer)
            ++picks;
        lastTimer = portrait.mouthTimer;
        seen.push_back(shownMouth());
    }
    EXPECT_NEAR(picks, 49, 2) << "a pick once in each 0.04 s for 2 s";
    EXPECT_NE(std::find(seen.begin(), seen.end(), portrait.mouths[1]), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), portrait.mouths[2]), seen.end());
    // The talk has now run 0.01 + 1.97 + 0.05 = 2.03 s and is over.
    run(0.05f);
    EXPECT_EQ(portrait.mode, Portrait::kIdle);
    EXPECT_EQ(shownMouth(), portrait.mouths[0]);
    PortraitAction* smile = portrait.FindAction("Smile");
    EXPECT_EQ(smile->state, PortraitAction::kPause);
    // The steps are longer here to save updates. 19.8 s stays under the smile's 20 s even with the
    // little idle time already passed, and the 0.3 s below takes it over.
    run(19.8f, 0.1f);
    EXPECT_EQ(smile->state, PortraitAction::kPause);
    run(0.3f, 0.1f);
    EXPECT_NE(smile->state, PortraitAction::kPause) << "the smile rises 20 s after the talk";
}

TEST_F(Portraits, WithoutTalkingItStaysWaitingAndAStopMidTalkShowsTheFirstMouth)
{
    write(Face());
    ASSERT_TRUE(portrait.Load("Ann", false, false));
    // The delay of 0.5 s runs out well within the 5 s, but a start that isn't a talk does not
    // leave the waiting mode.
    portrait.Start(false, 0.5f, 2.0f);
    run(5.0f);
    EXPECT_EQ(portrait.mode, Portrait::kWaiting);

    // A second Start on the same portrait replaces the first, here with no delay, so 0.3 s falls
    // in the middle of the talk.
    portrait.Start(true, 0.0f, 2.0f);
    run(0.3f);
    ASSERT_EQ(portrait.mode, Portrait::kTalking);
    portrait.Stop();
    EXPECT_FALSE(portrait.talking);
    EXPECT_EQ(shownMouth(), portrait.mouths[0]);
}

TEST_F(Portraits, TheMouthFollowsTheTalkCurveAndIsCappedAtTheLast)
{
    // With three mouths the index follows 2 x m: 2 x 0.707 = 1.41 gives mouth 1, 2 x 1.422 = 2.84
    // gives mouth 2, and 3.15 would pass the end and is held at 2. With one mouth the index is 0
    // whatever m is.
    struct Case {
        std::string mouths;
        float t;
        int expected;
    };
    // m at 0.3 is 0.707, at 0.5 is 1.422 and at 1.5 is 1.573 (2 x m = 3.15).
    const Case cases[] = {
        {"pt_m0", 0.5f, 0}, {"pt_m0", 1.5f, 0},          {"pt_m0 pt_m1 pt_m2", 0.0f, 0},
        {"pt_m0 pt_m1 pt_m2", 0.3f, 1}, {"pt_m0 pt_m1 pt_m2", 0.5f, 2}, {"pt_m0 pt_m1 pt_m2", 1.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouths + " at " + std::to_string(c.t));
        write(Face("", c.mouths));
        Portrait face;
        ASSERT_TRUE(face.Load("Ann", false, false));
        // The state is set by hand so that the talk clock stands exactly at the time of the case;
        // the long talk time keeps the talk from ending.
        face.mode = Portrait::kTalking;
        face.talking = true;
        face.talkTime = 10.0f;
        face.talkTimer = c.t;
        // A timer below zero makes a pick due at the next update, and the update of 0 s below
        // brings it about without moving the clock.
        face.mouthTimer = -1.0f;
        // The other mouth first, so that a pick shows.
        face.mouthPicture->SetTexture(face.mouths.back());
        face.Update(0.0f);
        EXPECT_EQ(face.mouthPicture->targetTexture(), face.mouths[std::size_t(c.expected)]);
    }
}

TEST_F(Portraits, WithoutMouthsTheHeadStillTalksAndNoMouthIsDrawn)
{
    write(Face("", ""));
    ASSERT_TRUE(portrait.Load("Ann", false, false));
    EXPECT_EQ(portrait.mouthPicture, nullptr);
    portrait.Start(true, 0.0f, 2.0f);
    run(0.5f);
    EXPECT_EQ(portrait.mode, Portrait::kTalking);
    EXPECT_NE(portrait.headAngle, 0.0f);
    beginFrame();
    // There is nothing to compare here: drawing has to get past the null mouth picture, within a
    // frame that was begun first.
    portrait.Draw();
}

TEST_F(Portraits, AnimatedFramesClimbOnlyRisingAndFallOnlyFalling)
{
    std::vector<Render::Texture*> frames;
    for (const char* id : {"pt_a0", "pt_a1", "pt_a2", "pt_a3"})
        frames.push_back(FileDevicePicture(*dev, id, 4, 4, [](int, int) { return 0u; }));
    // After the frames come the time scale, the shortest and longest pause, the time held up, and
    // whether the frames are animated.
    PortraitAction action("Brow", frames, 2.0f, 1.0f, 2.0f, 0.3f, true);
    action.Start(0.0f, false);
    std::vector<int> rising, falling;
    // The action begins in its pause, so the loop ends at a pause once some falling frames were
    // seen. The 200 steps, 2 s, are a limit in case it never gets back.
    for (int i = 0; i < 200 && !(action.state == PortraitAction::kPause && !falling.empty()); ++i) {
        action.Update(0.01f);
        if (action.state == PortraitAction::kRising)
            rising.push_back(action.frame);
        if (action.state == PortraitAction::kFalling)
            falling.push_back(action.frame);
    }
    ASSERT_FALSE(rising.empty());
    ASSERT_FALSE(falling.empty());
    EXPECT_TRUE(std::is_sorted(rising.begin(), rising.end()));
    // Read from the back, the falling frames must not decrease, which means they do not climb in
    // the order seen.
    EXPECT_TRUE(std::is_sorted(falling.rbegin(), falling.rend()));
    // The last frame, 3, belongs to the hold, so the rise ends at 2 and the fall starts from 3.
    EXPECT_EQ(rising.back(), 2);
    EXPECT_EQ(falling.front(), 3) << "it holds the last frame before falling";
    EXPECT_EQ(action.frame, 0);
    // Back at rest the action has drawn a new pause between its shortest, 1 s, and its longest, 2
    // s.
    EXPECT_GE(action.timer, 1.0f);
    EXPECT_LT(action.timer, 2.0f);
}

TEST_F(Portraits, AStillActionOfOneFrameShowsItAndOneWithoutFramesNeverMoves)
{
    Render::Texture* only = FileDevicePicture(*dev, "pt_a0", 4, 4, [](int, int) { return 0u; });
    PortraitAction still("Browi", {only}, 1.0f, 1.0f, 2.0f, 0.3f, false);
    still.Start(0.0f, false);
    still.Update(0.01f);
    still.Update(0.01f);
    EXPECT_EQ(still.state, PortraitAction::kHolding);
    EXPECT_EQ(still.frame, 0);

    // With no frames there is no picture, so Start must leave both the state and the timer as they
    // were, even when asked to go straight up.
    PortraitAction empty("Veki", {}, 1.0f, 1.0f, 2.0f, 0.3f, true);
    const float timer = empty.timer;
    empty.Start(0.0f, true);
    // 100 steps of 0.05 s are 5 s, well past the longest pause of 2 s, so a working action would
    // have moved.
    for (int i = 0; i < 100; ++i)
        empty.Update(0.05f);
    EXPECT_EQ(empty.state, PortraitAction::kPause);
    EXPECT_EQ(empty.timer, timer);
    EXPECT_EQ(empty.picture, nullptr);
    empty.Draw();
}

TEST_F(Portraits, WhileTheBrowIsUpTheOtherBrowsStandStill)
{
    write(Face());
    ASSERT_TRUE(portrait.Load("Ann", false, false));
    PortraitAction* brow = portrait.FindAction("Brow");
    PortraitAction* browi = portrait.FindAction("Browi");
    PortraitAction* frown = portrait.FindAction("BrowiHmur");
    // Starts the brow already up and holding for 5 s, longer than the second run below.
    brow->Start(5.0f, true);
    const float browiTimer = browi->timer, frownTimer = frown->timer;
    run(1.0f);
    // The comparison is exact on purpose: the timers are not advanced at all, and go on from the
    // same value later.
    EXPECT_EQ(browi->timer, browiTimer);
    EXPECT_EQ(frown->timer, frownTimer);
    EXPECT_LT(brow->timer, 5.0f);
}

TEST_F(Portraits, OnlyTheIdleFaceFollowsTheMouseAndRaisesItsBrowOnAClick)
{
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "plain");
        write(Face());
        Portrait face;
        ASSERT_TRUE(face.Load("Ann", flipped, false));
        const math::Vector3 before = face.eyes.look;
        // The mouse is 300 pixels to the right of the eyes' point, at the same height, so the look
        // may change in x and z but not in y.
        face.OnMouseMove(face.posEye + IPoint(300, 0));
        EXPECT_EQ(face.eyes.look.x, before.x) << "nothing before the talk is over";
        face.mode = Portrait::kIdle;
        face.OnMouseMove(face.posEye + IPoint(300, 0));
        // The look keeps a length of 2, since 1.414 squared twice is 4, and is turned 45 degrees
        // to the side. A flipped face is drawn the other way round, so its x is negated.
        EXPECT_NEAR(face.eyes.look.x, flipped ? -1.414f : 1.414f, 0.01f);
        EXPECT_NEAR(face.eyes.look.y, 0.0f, 0.01f);
        EXPECT_NEAR(face.eyes.look.z, 1.414f, 0.01f);
    }

    write(Face());
    ASSERT_TRUE(portrait.Load("Ann", false, false));
    PortraitAction* brow = portrait.FindAction("Brow");
    // The brow is held up for 9 s, so a click that is taken shows as a change of state and one
    // that is ignored does not.
    brow->Start(9.0f, true);
    portrait.OnMouseDown(portrait.pos + IPoint(1, 1));
    EXPECT_EQ(brow->state, PortraitAction::kHolding) << "not before the idle mode";
    portrait.mode = Portrait::kIdle;
    // The body is 40 x 20 about its position and reaches 10 pixels down, so both points, 50 lower,
    // miss it.
    for (IPoint miss : {IPoint(0, 50), IPoint(70, 50)}) {
        portrait.OnMouseDown(portrait.pos + miss);
        EXPECT_EQ(brow->state, PortraitAction::kHolding);
    }
    // A hit does not raise the brow at once: it puts the action in its pause with no time left,
    // and the next update starts the rise.
    portrait.OnMouseDown(portrait.pos + IPoint(1, 1));
    EXPECT_EQ(brow->state, PortraitAction::kPause);
    EXPECT_EQ(brow->timer, 0.0f);
    portrait.Update(0.01f);
    EXPECT_EQ(brow->state, PortraitAction::kRising);
}

TEST_F(Portraits, TheTelephoneHangsStillForTwoSecondsAfterLoadInAnyMode)
{
    write(Face());
    ASSERT_TRUE(portrait.Load("Ann", false, true));
    ASSERT_NE(portrait.phoneTexture, nullptr);
    // Start is not called in this test, so the telephone's clock must run from Load by itself,
    // also in the waiting mode.
    run(1.99f);
    EXPECT_EQ(portrait.phoneAngle, 0.0f);
    EXPECT_EQ(portrait.mode, Portrait::kWaiting);
    run(0.5f);
    EXPECT_NE(portrait.phoneAngle, 0.0f);
}

TEST_F(Portraits, TheBodyIsDrawnMirroredAboutItsPosition)
{
    write(Face());
    ASSERT_TRUE(portrait.Load("Ann", false, false));
    clear();
    portrait.Draw();
    // pos (100, 200) is the centre of the 40 x 20 body.
    const int y = 200;
    // The face was loaded unflipped, so the mirrored drawing is the normal one. The points lie 10
    // pixels either side of the centre, in the middle of each half and away from the edge between
    // the colours.
    EXPECT_TRUE(near(pixel(90, y), Rgb{0, 0, 255})) << "the right half shows on the left";
    EXPECT_TRUE(near(pixel(110, y), Rgb{255, 0, 0}));
}

} // namespace
