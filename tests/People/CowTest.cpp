// The cow: the shares of its random animations, the moo of a click or of
// "CowMoo" and the click that comes while it moos, its hover box, the names
// it ignores, the sound its own moo cues, and the drop-in when it is bought.
#include <map>

#include "ChickenTestSupport.h"
#include "PersonAnimationFixtures.h"
#include "Support/HeadlessDevice.h"
#include "Support/ToneSamples.h"
#include "math/Random.h"

namespace {

// Checks the cow by filling or clearing its action queue, stepping it with updates and reading
// back the queue, the current animation and the number of moo voices. A click, the "CowMoo"
// message, a cue inside the moo animation and the landing after a purchase can each lead to a moo,
// so most tests compare that number before and after. Sounds are stopped and the random seed fixed
// at the start, which makes the counts begin at nothing and the random choices repeat.
class CowTest : public PersonTest
{
public:
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }

protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        // All three samples need to exist, since a moo may use one or another and the total is
        // taken over the three.
        for (const char* sample : {"ClickOnCow1", "ClickOnCow2", "ClickOnCow3"})
            ASSERT_TRUE(RegisterTone(sample, 20.0));
        MM::Manager::Instance().Stop();
        math::SeedRandom(17);
    }
    void TearDown() override
    {
        MM::Manager::Instance().Stop();
        PersonTest::TearDown();
    }
    static int Moos()
    {
        int n = 0;
        // A negative count is taken as none, so that it cannot cancel out a voice of another
        // sample.
        for (const char* sample : {"ClickOnCow1", "ClickOnCow2", "ClickOnCow3"})
            n += std::max(0, MM::Manager::Instance().voiceCountOf(sample));
        return n;
    }
    // The cow's four animations, `frames` long at eight a second.
    static void GivePictures(TestCow& cow, int frames)
    {
        // The names already carry the 7 that ends the cow's animation keys, so the pictures
        // replace the entries it looks up.
        for (const char* name : {"Cow_Stand7", "Cow_Moo7", "Cow_Head7", "Cow_Chew7"})
            cow._animations[name] = OneColour(std::string("cow-") + name, 60, 2, 8, frames);
    }
    static std::vector<std::string> Names(const std::vector<PersonAction>& q)
    {
        std::vector<std::string> out;
        for (const PersonAction& a : q)
            out.push_back(a.animationName);
        return out;
    }
};

TEST_F(CowTest, HalfTheSequencesAreStandingAndAQuarterChewing)
{
    TestCow cow;
    std::map<std::string, int> seen;
    const int choices = 6000;
    for (int n = 0; n < choices; ++n) {
        // Emptied before each choice, so that the front action is the one just chosen.
        cow.actions().clear();
        cow.ChooseAnimation();
        ASSERT_EQ(cow.actions().size(), 1u);
        const PersonAction& a = cow.actions().front();
        ++seen[a.animationName + " x" + std::to_string(a.count)];
    }
    // Has to come before the lookups below, because indexing the map with a missing name would add
    // an entry.
    EXPECT_EQ(seen.size(), 4u) << testing::PrintToString(seen);
    // The weights are 30, 15, 8 and 7 out of 60. Over 6000 choices a share of one half strays by
    // about 0.0065, so 0.02 is some three times that.
    EXPECT_NEAR(seen["Cow_Stand x5"] / double(choices), 30.0 / 60, 0.02);
    EXPECT_NEAR(seen["Cow_Chew x10"] / double(choices), 15.0 / 60, 0.02);
    EXPECT_NEAR(seen["Cow_Head x1"] / double(choices), 8.0 / 60, 0.015);
    EXPECT_NEAR(seen["Cow_Moo x1"] / double(choices), 7.0 / 60, 0.015);
}

TEST_F(CowTest, AClickWhileChewingMoosAtOnceAndOneWhileMooingDoesNothing)
{
    TestCow cow; // at (600, 250)
    GivePictures(cow, 24);
    cow.actions().clear();
    cow.PlayAnim("Cow_Chew", 1.0f, 10);
    // The queued chew becomes the current animation only with an update.
    cow.Update(0.125f);
    ASSERT_EQ(cow._currentAnim, "Cow_Chew7");
    const IPoint over(560, 220);
    cow.MouseMove(over);
    ASSERT_TRUE(cow.IsUnderMouse());
    EXPECT_TRUE(cow.MouseDown(over));
    EXPECT_EQ(Names(cow.actions()), (std::vector<std::string>{"Cow_Moo7", "Cow_Head7"}));
    EXPECT_EQ(Moos(), 1);
    cow.Update(0.125f);
    EXPECT_EQ(cow._currentAnim, "Cow_Moo7");

    EXPECT_TRUE(cow.MouseDown(over)) << "the click is taken";
    EXPECT_EQ(Names(cow.actions()), (std::vector<std::string>{"Cow_Moo7", "Cow_Head7"}));
    // New actions from a second click would carry the same two names, so the started mark is
    // needed to show that the first moo was left alone.
    EXPECT_TRUE(cow.actions().front().started) << "the moo goes on";
    EXPECT_EQ(Moos(), 1);

    cow.AcceptMessage(Message("CowMoo"));
    EXPECT_EQ(Moos(), 1) << "nor does the hall's moo";
}

TEST_F(CowTest, TheMouseIsOverTheCowInItsBoxBelowAndLeftOfItsPosition)
{
    TestCow cow; // at (600, 250)
    // With the cow at (600, 250) the box runs from 515 up to but not including 625 in x, and from
    // 190 up to but not including 250 in y.
    const struct
    {
        IPoint p;
        bool over;
    } cases[] = {
        {IPoint(515, 190), true},  {IPoint(624, 249), true},  {IPoint(625, 249), false},
        {IPoint(514, 200), false}, {IPoint(560, 189), false}, {IPoint(560, 250), false},
    };
    for (const auto& c : cases) {
        cow.MouseMove(c.p);
        EXPECT_EQ(cow.IsUnderMouse(), c.over) << c.p.x << "," << c.p.y;
        EXPECT_EQ(cow.IsHighlighted(), c.over);
    }
    cow.MouseMove(IPoint(900, 600));
    EXPECT_FALSE(cow.MouseDown(IPoint(900, 600)));
    // The rectangle is a separate measure from the hover box: it starts at the position itself and
    // is 230 each way.
    EXPECT_EQ(cow.GetRect(), IRect(600, 250, 230, 230));
}

TEST_F(CowTest, PersonMessagesAreIgnored)
{
    TestCow cow;
    // One update first, so that the queue compared below is that of a cow already under way.
    cow.Update(0.125f);
    const auto before = Names(cow.actions());
    for (const char* name : {"TalkText", "Rotate", "ClearAction", "BeginShopping", "WalkTo"})
        cow.AcceptMessage(Message(name, "Hello"));
    EXPECT_EQ(Names(cow.actions()), before);
    EXPECT_TRUE(cow._talkQueue.empty());
    EXPECT_EQ(Moos(), 0);
}

TEST_F(CowTest, ARandomMooSoundsOnItsThirdFrameOnceAndAgainAfterItsTwentiethFrame)
{
    TestCow cow;
    // At 24 frames the moo outlasts the twentieth frame, after which its sound may come again, and
    // two of them fit in the 50 updates below.
    GivePictures(cow, 24);
    cow.actions().clear();
    cow.PlayAnim("Cow_Moo", 1.0f, 1);
    cow.PlayAnim("Cow_Moo", 1.0f, 1);
    std::vector<int> soundedAt;
    for (int frame = 0; frame < 50; ++frame) {
        const int before = Moos();
        cow.Update(0.125f);
        if (Moos() > before)
            soundedAt.push_back(frame);
    }
    ASSERT_EQ(soundedAt.size(), 2u) << "one moo for each of the two";
    EXPECT_GE(soundedAt[1] - soundedAt[0], 20);
    EXPECT_EQ(MM::Manager::Instance().voiceCountOf("ClickOnCow2"), 2);
}

TEST_F(CowTest, ABoughtCowWaitsOutItsPauseFallsFourHundredPixelsAndMoosOnLanding)
{
    TestCow cow;
    GivePictures(cow, 8);
    // A long chew, so that no moo of its own comes during the fall.
    cow.actions().clear();
    cow.PlayAnim("Cow_Chew7", 1.0f, 10);
    cow.buyPause = 0.5f;
    cow.buyTimeScale = 1.0f;
    cow.StartBuying(true, -1000.0f);
    cow.RunFor(0.5f);
    EXPECT_EQ(cow.appearAlpha, 0.0f) << "hidden through its pause";
    cow.Update(0.125f);
    EXPECT_EQ(cow.appearAlpha, 1.0f);
    // The fall of 400 takes one second: after 0.125 s there are 400 x 7/8 = 350 left, and after
    // 0.625 s 400 x 3/8 = 150.
    EXPECT_FLOAT_EQ(cow._buyOffset.y, 350.0f) << "an eighth of the way down";
    cow.RunFor(0.5f);
    EXPECT_FLOAT_EQ(cow._buyOffset.y, 150.0f);
    EXPECT_EQ(Moos(), 0);
    // This takes the fall to 1.125 s, past its end, so the landing and its moo lie within this
    // stretch.
    cow.RunFor(0.5f);
    EXPECT_FALSE(cow.buying);
    EXPECT_FLOAT_EQ(cow._buyOffset.y, 0.0f);
    EXPECT_EQ(Moos(), 1) << "it moos as it lands";
    EXPECT_EQ(Names(cow.actions()).front(), "Cow_Moo7");
}

TEST_F(CowTest, TheCowTakesItsAnimationsByNameAndSavesItsType)
{
    TestCow cow;
    // The four entries are there although no pictures were given to this cow.
    EXPECT_EQ(cow._animations.size(), 4u);
    for (const char* name : {"Cow_Stand7", "Cow_Moo7", "Cow_Head7", "Cow_Chew7"})
        EXPECT_EQ(cow._animations.count(name), 1u) << name;
    EXPECT_EQ(cow._currentAnim, "Cow_Chew7");
    EXPECT_TRUE(cow.activeObject);
    TiXmlElement saved("Object");
    cow.SaveSettings(&saved);
    EXPECT_STREQ(saved.Attribute("type"), "Cow");
    cow.RunFor(3.0f); // without its pictures every animation ends at once
    EXPECT_FALSE(cow.actions().empty());
}

} // namespace
