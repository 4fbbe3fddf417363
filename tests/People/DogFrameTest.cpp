// The dog's frame: the hover box over its position (its y grows upward on
// the screen), the hall's kennel where it cannot be pointed at, the pause
// between clicks, "ActiveDog" switching its update off but not its clicks,
// and the barks its "Dog_Laet" frames sound.
#include "DogTestSupport.h"
#include "PersonAnimationFixtures.h"
#include "Support/HeadlessDevice.h"
#include "Support/ToneSamples.h"
#include "math/Random.h"

namespace {

// Pointer and click tests use a dog built from XML and move time on with RunFor, while the bark
// test sets frames by hand and counts voices in the sound manager. That manager is shared between
// tests, so its voices are stopped on both sides of each one.
class DogFrame : public DogTest
{
public:
    // The bark animation's frames reach only a device that exists.
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }

protected:
    void SetUp() override
    {
        DogTest::SetUp();
        // Barks are counted by this sound's name, so without the tone there is nothing to count
        // and the test ends here.
        ASSERT_TRUE(RegisterTone("ClickOnDog3", 20.0));
        MM::Manager::Instance().Stop();
        math::SeedRandom(3);
    }
    void TearDown() override
    {
        // Done before the base tears down, so that no voice outlives the test that started it.
        MM::Manager::Instance().Stop();
        DogTest::TearDown();
    }
    // A negative count from the manager reads as no barks.
    static int Barks() { return std::max(0, MM::Manager::Instance().voiceCountOf("ClickOnDog3")); }
    // Moving the pointer comes first, since both answers depend on it. The two must agree for a
    // hover: the dog knows the pointer is over it and is also drawn highlighted.
    static bool Hovered(Dog& dog, const IPoint& p)
    {
        dog.MouseMove(p);
        return dog.IsUnderMouse() && dog.highlighted;
    }
};

TEST_F(DogFrame, ThePointerIsOverTheDogWithinItsBoxAboveItsFeet)
{
    TestDog dog; // at (400, 300)
    // The pairs stand on either side of each edge. Sideways the pointer must be less than 40 away,
    // and upward more than 0 and less than 50, so (361, 301) is in while (360, 301) and (361, 300)
    // are out.
    const struct
    {
        IPoint p;
        bool over;
        const char* what;
    } cases[] = {
        {IPoint(361, 301), true, "39 left, 1 up the screen"},
        {IPoint(360, 301), false, "40 left"},
        {IPoint(361, 300), false, "level with the feet"},
        {IPoint(439, 349), true, "39 right, 49 up"},
        {IPoint(400, 350), false, "50 up"},
        {IPoint(400, 299), false, "below the feet"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hovered(dog, c.p), c.over) << c.what;
}

TEST_F(DogFrame, InTheHallsKennelNothingIsHighlightedInTheGardenItIs)
{
    // Two opposite corners of the kennel, both belonging to it, and the place where the dog sits.
    // The pointer is 10 above the feet each time, well within the hover box, so only the hall can
    // be the reason for a refusal; the garden dog proves it.
    for (const IPoint at : {IPoint(290, 510), IPoint(460, 600), IPoint(375, 574)}) {
        const std::string xml =
            "<Object type='Dog' x='" + std::to_string(at.x) + "' y='" + std::to_string(at.y) + "'/>";
        TestDog hall(false, xml);
        EXPECT_FALSE(Hovered(hall, at + IPoint(0, 10))) << at.x << "," << at.y;
        TestDog garden(true, xml);
        EXPECT_TRUE(Hovered(garden, at + IPoint(0, 10))) << at.x << "," << at.y;
    }
    TestDog outside(false, "<Object type='Dog' x='289' y='510'/>");
    EXPECT_TRUE(Hovered(outside, IPoint(289, 520))) << "one pixel left of the kennel";
}

TEST_F(DogFrame, AClickIsTakenTwoSecondsAfterTheLastEvenWhileTheDogIsSwitchedOff)
{
    TestDog dog;
    ASSERT_TRUE(Hovered(dog, IPoint(400, 320)));
    EXPECT_FALSE(dog.MouseDown(IPoint(400, 320))) << "the first click waits two seconds from the start";
    // The click's wait runs down although the dog itself is switched off, which the untouched
    // logic counter shows.
    dog.RunFor(2.5f);
    EXPECT_EQ(LuaGlobal<int>("dogLogic"), 0) << "never switched on, the dog does not update";
    EXPECT_TRUE(dog.actions().empty());
    EXPECT_TRUE(dog.MouseDown(IPoint(400, 320)));
    EXPECT_EQ(LuaGlobal<int>("dogClicks"), 1);
    // The refused click does not start the wait again. It comes 1.5 seconds after the accepted
    // one; the next, 2.5 seconds after that one but only 1 after the refusal, is taken.
    dog.RunFor(1.5f);
    EXPECT_FALSE(dog.MouseDown(IPoint(400, 320))) << "within two seconds";
    dog.RunFor(1.0f);
    EXPECT_TRUE(dog.MouseDown(IPoint(400, 320)));
    EXPECT_EQ(LuaGlobal<int>("dogClicks"), 2);

    info.setLocalBool("ActiveDog", true);
    // One short step is enough: the queue is empty, so the first update already asks for something
    // to do.
    dog.RunFor(0.125f);
    EXPECT_EQ(LuaGlobal<int>("dogLogic"), 1) << "switched on, its empty queue asks its logic";
}

TEST_F(DogFrame, EachBarkFrameSoundsOncePerPassAndNothingWhileWalking)
{
    TestDog dog;
    auto bark = OneColour("dog-laet", 90, 2, 8, 14);
    dog._animations["Dog_Laet1"] = bark;
    dog._currentAnim = "Dog_Laet1";
    // Frames repeat as they do when the screen is drawn faster than the animation moves. The run
    // 3, 3, 3 may bark only once, and going back to 0 begins a new pass in which 3 barks again.
    const std::vector<int> frames = {0, 3, 3, 3, 4, 7, 7, 8, 12, 12, 13, 0, 3, 3};
    for (int frame : frames) {
        bark->SetFrame(frame);
        dog.PlayBarkSounds();
    }
    EXPECT_EQ(Barks(), 4) << "3, 7 and 12 of the first pass and 3 of the next";

    // Clears the four voices of the first pass; otherwise they would be counted as barks of the
    // walking dog.
    MM::Manager::Instance().Stop();
    dog._walking = true;
    for (int frame : frames) {
        bark->SetFrame(frame);
        dog.PlayBarkSounds();
    }
    EXPECT_EQ(Barks(), 0);
}

} // namespace
