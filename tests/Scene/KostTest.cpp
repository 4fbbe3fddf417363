// The dog's bone: its start delay and pop-in, being eaten over three
// seconds, pausing, and its answer to "IsActive".
#include "SceneTestSupport.h"

#include "Scene/GardenKost.h"

namespace {

// The picture's mask is written before a bone is made. Run defaults to steps of 0.01, so frame
// counts there read as hundredths of a second.
class Kost : public testing::Test
{
protected:
    void SetUp() override { FileMask("DogMeat", 16, 8); }
    static std::string Answer(GardenKost& bone) { return bone.Query(Message("IsActive")).getPublisher(); }
    static void Run(GardenKost& bone, int frames, float dt = 0.01f)
    {
        for (int i = 0; i < frames; ++i)
            bone.Update(dt);
    }
};

TEST_F(Kost, ItIsAwayForItsDelayThenPopsInWithinAFewHundredthsOfASecond)
{
    GardenKost bone(30, 40, 5.2f);
    EXPECT_EQ(bone.name, "Kost");
    EXPECT_FLOAT_EQ(bone.x, 30.0f);
    EXPECT_FLOAT_EQ(bone.yBound, 0.0f);
    EXPECT_FALSE(bone.activeObject);
    // 519 steps make 5.19 of the 5.2 seconds, so the clock, which runs up from below zero, is
    // still just negative.
    Run(bone, 519);
    EXPECT_EQ(Answer(bone), "NoActive");
    EXPECT_LT(bone.clock, 0.0f);
    Run(bone, 6); // 5.25 s
    EXPECT_FLOAT_EQ(bone.visibility, 1.0f);
    EXPECT_EQ(Answer(bone), "Active");
    EXPECT_EQ(bone.Query(Message("Other")).getPublisher(), "");
}

// StartEat overrides the 10 seconds of delay at once. Visibility then falls by a third per second:
// 1.5 seconds leave 0.5, and at 3.1 seconds it is held at 0 instead of going negative.
TEST_F(Kost, EatingEndsTheDelayAndShrinksItAwayOverThreeSeconds)
{
    GardenKost bone(0, 0, 10.0f);
    bone.AcceptMessage(Message("StartEat"));
    Run(bone, 1, 0.1f);
    EXPECT_NEAR(bone.visibility, 1.0f - 0.1f / 3.0f, 1e-5f);
    EXPECT_EQ(Answer(bone), "Active");
    Run(bone, 14, 0.1f);
    EXPECT_NEAR(bone.visibility, 0.5f, 1e-4f);
    Run(bone, 16, 0.1f);
    EXPECT_FLOAT_EQ(bone.visibility, 0.0f);
    EXPECT_EQ(Answer(bone), "NoActive");
}

TEST_F(Kost, APauseHoldsTheEatingWhereItIsUntilEatingGoesOn)
{
    GardenKost bone(0, 0, 0.0f);
    bone.AcceptMessage(Message("Pause")); // not eating yet: no effect
    Run(bone, 10);
    EXPECT_FLOAT_EQ(bone.visibility, 1.0f);

    bone.AcceptMessage(Message("StartEat"));
    Run(bone, 10, 0.1f);
    const float eaten = bone.visibility;
    bone.AcceptMessage(Message("Pause"));
    Run(bone, 50, 0.1f);
    EXPECT_FLOAT_EQ(bone.visibility, eaten);

    // Eating resumes without starting over.
    bone.AcceptMessage(Message("StartEat"));
    Run(bone, 1, 0.1f);
    EXPECT_LT(bone.visibility, eaten);
    // One second of eating plus this step gives 1.1. A restart would show 0.1, and a clock running
    // through the pause would show 6.1.
    EXPECT_NEAR(bone.clock, 1.1f, 1e-4f);
}

} // namespace
