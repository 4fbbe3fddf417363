// The farmer drawn on the headless device: the walk set of his scene, his
// broom and what he carries with the arrows 5 to 7 mirrored (carried
// objects at the unmirrored place), the bucket at its hold point behind or
// in front of him, only the bucket held while he stands, nothing while the
// map editor is on; and a walk over a web whose drawn frames cue his steps.
#include <gtest/gtest.h>

#include "FarmerDeviceSupport.h"
#include "PersonAnimationFixtures.h"
#include "Render/Primitives.h"
#include "Support/RawPicture.h"
#include "Support/ToneSamples.h"

namespace {

class FarmerDrawing : public FarmerOnDevice
{
protected:
    void SetUp() override
    {
        FarmerOnDevice::SetUp();
        SetWeb({"."}, true);
        SetWeb({"."}, false);
        clear();
    }

    // A farmer at (300, 200) walking a segment toward the arrow.
    static void WalkToward(Farmer& farmer, int arrow)
    {
        farmer.x = 300.0f;
        farmer.y = 200.0f;
        farmer._walking = true;
        farmer._route = {RoutePoint{0, IPoint(300, 200), arrow, 1.0f, 75.0f}, RoutePoint{0, IPoint(375, 200)}};
        farmer._segmentArrow = arrow;
        farmer._segmentProgress = 0.5f;
    }

    static int Grey(int x, int y) { return pixel(x, y).g; }
};

// From (300, 200) the frame stands at his offset (-110, -95), mirrored at
// (-120, -95); the box of innerX 2 and width 8 lies 2 from the frame's left
// (192 .. 199) or, mirrored, 6 from it (186 .. 193 or, at the unmirrored
// offset, 196 .. 203), rows 111 .. 118.
TEST_F(FarmerDrawing, WalkingTowardSixShowsTheSetsDirectionTwoMirrored)
{
    const struct
    {
        bool inGarden;
        const char* held;
        int walkStyle;
        const char* base;
        int boxLeft;
    } cases[] = {
        {false, "", 2, "Radur_Walk", 186},
        {true, "", 2, "Radur_InGarden_Walk", 186},
        {false, "", 3, "Broom_Work_Walk", 186},
        {false, "Basket", 2, "Basket_Walk", 196},
        {false, "Lamp", 2, "WalkLamp", 196},
    };
    for (const auto& c : cases) {
        clear();
        Farmer farmer(c.inGarden);
        for (int n = 0; n < 5; ++n)
            farmer._walkAnims[c.base + std::to_string(n)] = OneColour(c.base + std::to_string(n), 40 * (n + 1));
        farmer._handObject = c.held;
        farmer._walkStyle = c.walkStyle;
        WalkToward(farmer, 6);
        farmer.Draw();
        EXPECT_EQ(farmer._currentAnim, c.base + std::string("2")) << c.base;
        EXPECT_TRUE(farmer._mirrored) << c.base;
        EXPECT_NEAR(Grey(c.boxLeft, 115), 120, 3) << c.base;
        EXPECT_NEAR(Grey(c.boxLeft + 7, 115), 120, 3) << c.base;
        EXPECT_EQ(Grey(c.boxLeft - 1, 115), 0) << c.base;
        EXPECT_EQ(Grey(c.boxLeft + 8, 115), 0) << c.base;
    }
}

// The bucket's picture, 8 x 8, has its corner at (-110, -95) from the point
// where it is held: held at (4, 8) from (300, 200) it covers 194 .. 201 and
// rows 113 .. 120, over the farmer's box (192 .. 199, 111 .. 118).
TEST_F(FarmerDrawing, TheBucketHangsAtItsHoldPointInFrontOfHimOrBehindWhenHeWalksAway)
{
    Render::Texture* bucket = FileDevicePicture(*dev, "FarmerTestBucket", 8, 8, [](int, int) { return 0xFFFAFAFAu; });
    const struct
    {
        int arrow;
        int overlap;
    } cases[] = {{3, 250}, {6, 100}, {0, 250}, {7, 100}};
    for (const auto& c : cases) {
        clear();
        Farmer farmer(false);
        const std::string walk = "WalkWithObject" + std::to_string(c.arrow);
        farmer._walkAnims[walk] = OneColour("Bucket" + walk, 100);
        PeopleObject& record = farmer._handObjects["Vedro"];
        record.inHandTextures.assign(8, bucket);
        record.walkOffsets.assign(8, {FPoint(4.0f, 8.0f)});
        farmer._handObject = "Vedro";
        WalkToward(farmer, c.arrow);
        farmer.Draw();
        EXPECT_EQ(farmer._currentAnim, walk) << "every arrow has its own, unmirrored";
        EXPECT_NEAR(Grey(196, 115), c.overlap, 3) << "arrow " << c.arrow;
        EXPECT_NEAR(Grey(192, 111), 100, 3) << "arrow " << c.arrow;
        EXPECT_NEAR(Grey(201, 120), 250, 3) << "arrow " << c.arrow;
        EXPECT_EQ(Grey(202, 120), 0) << "arrow " << c.arrow;
        EXPECT_EQ(Grey(201, 121), 0) << "arrow " << c.arrow;
    }
}

TEST_F(FarmerDrawing, StandingHeHoldsOnlyTheBucketAndTheEditorHidesHim)
{
    GlobalLogCapture log;
    Render::Texture* bucket = FileDevicePicture(*dev, "FarmerTestBucket", 8, 8, [](int, int) { return 0xFFFAFAFAu; });
    Farmer farmer(false);
    farmer.x = 300.0f;
    farmer.y = 200.0f;
    farmer._animations["StayWithObject2"] = OneColour("StayWithObject2", 100);
    farmer._currentAnim = "StayWithObject2";
    farmer._arrow = 2;
    PeopleObject& record = farmer._handObjects["Vedro"];
    record.inHandTextures.assign(8, bucket);
    record.stayOffsets.assign(8, FPoint(4.0f, 8.0f));

    farmer._handObject = "Box";
    farmer.Draw();
    EXPECT_NE(log.logged().find("Radur can't stay with object Box"), std::string::npos) << log.logged();
    EXPECT_EQ(Grey(192, 111), 0) << "nothing drawn";

    farmer._handObject = "Vedro";
    farmer.Draw();
    EXPECT_NEAR(Grey(192, 111), 100, 3);
    EXPECT_NEAR(Grey(201, 120), 250, 3) << "the bucket at its stay offset";

    clear();
    farmer._editorActive = true;
    farmer.Draw();
    EXPECT_EQ(Grey(192, 111), 0) << "the map editor hides him";
}

TEST_F(FarmerDrawing, HeWalksOverTheWebAndEachDrawnStepSoundsOnce)
{
    ASSERT_TRUE(RegisterTone("PeopleWalk1", 20.0));
    MM::Manager::Instance().Stop();
    SetWeb({".", ".", ".", ".", ".", ".", ".", "."}, true, 40);
    std::string rates;
    for (int i = 0; i < 5; ++i)
        rates += "<WalkAnimVOne v='75'/>";
    maps->write(LittlePeople::kSettingsFile, FarmerSettingsXml({{"WalkAnimV", rates}}));
    Farmer farmer;
    for (int n = 0; n < 5; ++n) {
        const std::string walk = "Radur_InGarden_Walk" + std::to_string(n);
        farmer._walkAnims[walk] = OneColour("Steps" + walk, 90, 2, 8, 16);
    }
    farmer.SetPosition(WebPoint(0, 0, 40));
    farmer.WalkTo(WebPoint(7, 0, 40).x, WebPoint(7, 0, 40).y, 2, 1.0f);
    // At 75 pixels a second and a rate of 75 the walk's 16 frames run at
    // their own 8 a second: 2.1 s pass frames 2 and 15 once, each drawn on
    // several frames of the clock, and end before frame 2 comes again.
    for (int step = 0; step < 105; ++step) {
        farmer.Update(0.02f);
        clear();
        farmer.Draw();
    }
    EXPECT_TRUE(farmer.IsWalking());
    EXPECT_EQ(farmer._currentAnim.rfind("Radur_InGarden_Walk", 0), 0u) << farmer._currentAnim;
    EXPECT_EQ(MM::Manager::Instance().voiceCountOf("PeopleWalk1"), 2);
    MM::Manager::Instance().Stop();
}

// A walk's frames move on by the distance over the rate of the drawn
// direction; without a positive rate they stand still instead of racing.
TEST_F(FarmerDrawing, TheWalkMovesOnByTheDistanceOverItsRateAndStandsWithoutOne)
{
    const struct
    {
        std::vector<float> rates;
        int frame;
    } cases[] = {{{}, 0}, {{50, 50, 0, 50, 50}, 0}, {{50, 50, -5, 50, 50}, 0}, {{25, 25, 50, 25, 25}, 4}};
    int serial = 0;
    for (const auto& c : cases) {
        Farmer farmer;
        farmer._walkAnimRates = c.rates;
        auto walk = OneColour("Rate" + std::to_string(++serial), 90, 2, 8, 16);
        farmer._walkAnims["Radur_InGarden_Walk2"] = walk;
        walk->Update(0.0f); // an animation's first update only starts its clock
        // Arrow 6 is drawn as 2: 25 pixels at a rate of 50 are half a second,
        // four frames at eight a second.
        farmer.SetWalkFrame(6, 25.0f);
        EXPECT_EQ(walk->currentFrame, c.frame) << "case " << serial;
    }
}

} // namespace
