// Rain drops and puddles: the splash kind of each rain point, the splash
// effect by kind and purchases, a drop's fall and restart, drops without
// points, and the puddles' filling, rings, clicks and answers to the dog.
#include "FittingsTestSupport.h"

#include <set>

#include "Garden/Garden.h"
#include "Scene/GardenPuddle.h"
#include "Scene/GardenRainDrop.h"
#include "math/Random.h"

namespace {

// A garden whose rain the test sets.
class Rain : public testing::Test
{
protected:
    void SetUp() override
    {
        // Drops and puddles draw random numbers; the fixed seed makes each run repeat the same
        // ones.
        math::SeedRandom(7);
        garden = std::make_unique<Garden>("Garden", static_cast<const Core::XmlNode*>(nullptr));
        FileMask("RainDrop", 8, 8);
        // Transparent in its left quarter.
        FileMask("puddle-pic", 40, 20, [](int px, int) { return px >= 10; });
    }
    // Drops and puddles are not handed the garden, yet they follow it, so writing its fields is
    // enough to steer them.
    void rain(bool on, float strength)
    {
        garden->rainRunning = on;
        garden->rainStrength = strength;
    }
    // Point i is (10i, 3i), so x / 10 gives the index back. A list of one holds just (0, 0).
    static std::vector<IPoint> Points(int n)
    {
        std::vector<IPoint> points;
        for (int i = 0; i < n; ++i)
            points.push_back(IPoint(10 * i, 3 * i));
        return points;
    }
    std::unique_ptr<GardenPuddle> puddle(float level)
    {
        auto made = std::make_unique<GardenPuddle>("GardenPuddle");
        made->SetTexture("puddle-pic");
        made->x = 100;
        made->y = 100;
        // Set last, so it replaces whatever level the puddle was made with.
        made->level = level;
        return made;
    }

    // Members are destroyed in reverse order: the garden goes first, while the game state and the
    // log are still there.
    GlobalLogCapture log;
    GameScope game;
    std::unique_ptr<Garden> garden;
};

TEST_F(Rain, ThePointsNearTheEndOfTheListSplashWithTheHigherKinds)
{
    const std::vector<IPoint> points = Points(50);
    GardenRainDrop drop("GardenDrop0", points);
    std::map<int, int> kindOf; // point index -> kind
    // With 50 points, 3000 draws leave practically no chance that one is missed.
    for (int i = 0; i < 3000; ++i) {
        drop.Reset();
        kindOf[static_cast<int>(drop.target.x) / 10] = drop.kind;
        // A drop starts 50 to the right of its point and 500 above it, so it falls at a slant.
        EXPECT_FLOAT_EQ(drop.start.x, drop.target.x + 50.0f);
        EXPECT_FLOAT_EQ(drop.start.y, drop.target.y + 500.0f);
    }
    // A point that was not drawn would read as kind 0 below, so the test stops here if one is
    // missing.
    ASSERT_EQ(kindOf.size(), 50u);
    const struct
    {
        // The ranges are counted from the end of the list: the last 11 points are kind 4, the 28
        // before them kind 3, the 8 before those kind 2, and the 3 left over kind 1.
        int first, last, kind;
    } ranges[] = {{0, 2, 1}, {3, 10, 2}, {11, 38, 3}, {39, 49, 4}};
    for (const auto& r : ranges)
        for (int i = r.first; i <= r.last; ++i)
            EXPECT_EQ(kindOf[i], r.kind) << "point " << i;

    // Eleven points all fall within the last 11, so a short list gives kind 4 throughout.
    const std::vector<IPoint> few = Points(11);
    GardenRainDrop short_("GardenDrop1", few);
    for (int i = 0; i < 200; ++i) {
        short_.Reset();
        EXPECT_EQ(short_.kind, 4);
    }
}

TEST_F(Rain, TheSplashDependsOnTheKindAndTheGardensPurchases)
{
    const std::vector<IPoint> points = Points(1);
    GardenRainDrop drop("GardenDrop0", points);
    // Entries 10 and 13 are written below, so the list needs at least 14.
    garden->purchases.resize(14);
    const struct
    {
        int kind;
        // Kinds 1 and 2 keep their splash whatever was bought. Kind 3 turns to water with variant
        // 2 of purchase 13, and kind 4 turns from water to "DropPart" with variant 1 of purchase
        // 10.
        int variant10, variant13;
        const char* splash;
    } cases[] = {
        {1, 0, 0, "DropPart"},  {1, 1, 1, "DropPart"},  {2, 0, 0, "DropWater"}, {2, 1, 1, "DropWater"},
        {3, 0, 0, "DropPart"},  {3, 0, 2, "DropWater"}, {4, 0, 0, "DropWater"}, {4, 1, 0, "DropPart"},
    };
    for (const auto& c : cases) {
        // The kind is set directly, because Reset would choose it from the point drawn.
        drop.kind = c.kind;
        garden->purchases[10].chosenVariant = c.variant10;
        garden->purchases[13].chosenVariant = c.variant13;
        EXPECT_EQ(drop.SplashEffect(), c.splash) << c.kind << " " << c.variant10 << " " << c.variant13;
    }
}

TEST_F(Rain, ADropFallsOntoItsPointSplashesThereAndStartsAgain)
{
    FittingEffects effects({"DropWater", "DropPart"});
    // The rain has to be set before the drop is made, since the speed checked below is already
    // chosen in its constructor.
    rain(true, 1.0f);
    const std::vector<IPoint> points = Points(1);
    GardenRainDrop drop("GardenDrop0", points);
    // At full strength the fall takes between 2/3 s and 1 s.
    EXPECT_GE(drop.speed, 1.0f);
    EXPECT_LT(drop.speed, 1.5f);
    EXPECT_GE(drop.thickness, 0.1f);
    EXPECT_LT(drop.thickness, 0.2f);

    float t = 0.0f;
    // Progress grows by speed x time, 0.01 to 0.015 a step here, so 0.9 is reached within a
    // second. The check at the top of the loop sees that no splash came earlier.
    while (drop.progress < 0.9f && t < 2.0f) {
        EXPECT_TRUE(drop.effects.proxies().empty());
        drop.Update(0.01f);
        t += 0.01f;
    }
    EXPECT_EQ(EffectNames(drop.effects), std::vector<std::string>{"DropWater"}); // one point: kind 4
    // The splash appears at the target although the drop still has a tenth of its way to go.
    const FPoint at = OnlyEffectAt(drop.effects);
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    while (drop.state == GardenRainDrop::kFalling && t < 3.0f) {
        drop.Update(0.01f);
        t += 0.01f;
    }
    // The steps from 0.9 to the end of the fall could each have started another splash; the
    // splashed flag prevents it.
    EXPECT_EQ(drop.effects.proxies().size(), 1u); // one splash per fall

    // Splashing until the effect has gone; then a new fall.
    drop.Update(0.01f);
    EXPECT_EQ(drop.state, GardenRainDrop::kSplashing);
    // The observer runs 1.5 s, which ends the effect. The drop notices in its own next update, and
    // that update restarts it without moving it, so progress is exactly 0.
    for (int i = 0; i < 3; ++i)
        effects.update(0.5f);
    drop.Update(0.01f);
    EXPECT_EQ(drop.state, GardenRainDrop::kFalling);
    EXPECT_FLOAT_EQ(drop.progress, 0.0f);
    EXPECT_FALSE(drop.splashed);
}

TEST_F(Rain, WithoutRainPointsADropStaysIdle)
{
    FittingEffects effects({"DropWater", "DropPart"});
    // With no point to aim at, five seconds of updates must neither advance the drop nor start a
    // splash.
    const std::vector<IPoint> none;
    GardenRainDrop drop("GardenDrop0", none);
    for (int i = 0; i < 100; ++i)
        drop.Update(0.05f);
    EXPECT_FLOAT_EQ(drop.progress, 0.0f);
    EXPECT_TRUE(drop.effects.proxies().empty());
    drop.Draw(); // draws nothing, so needs no device
}

TEST_F(Rain, APuddleAnswersItsAlphaByItsLevel)
{
    const struct
    {
        float level;
        // The level is held within 0 to 1, multiplied by 210 and cut to a whole number: 0.5 gives
        // 105, 1.4 gives 210, and 0.01 gives 2.1, so 2.
        int alpha;
    } cases[] = {{0.5f, 105}, {-0.3f, 0}, {0.0f, 0}, {1.0f, 210}, {1.4f, 210}, {0.01f, 2}};
    for (const auto& c : cases) {
        auto p = puddle(c.level);
        Message answer = p->Query(Message("GetAlpha"));
        EXPECT_EQ(answer.getPublisher(), "Alpha");
        EXPECT_EQ(answer.getVariables().getInt("alpha"), c.alpha) << c.level;
    }
}

TEST_F(Rain, APuddleTellsTheDogWhereToStandByWhereItComesFrom)
{
    // The puddle covers (100, 100) to (140, 120).
    const struct
    {
        IPoint dog;
        IPoint pos;
        // Each answer is the middle of one side of the puddle with the direction to face there:
        // bottom 4, right 2, top 0, left 6. A dog exactly at x = 100 counts as being on the left.
        int arrow;
    } cases[] = {
        {{200, 50}, {120, 100}, 4},  // right of and below it
        {{200, 110}, {140, 110}, 2}, // level with it on its right
        {{200, 300}, {120, 120}, 0}, // right of and above it
        {{50, 110}, {100, 110}, 6},  // on its left
        {{100, 110}, {100, 110}, 6}, // exactly at its left edge
    };
    auto p = puddle(1.0f);
    for (const auto& c : cases) {
        Message query("GetPos");
        query.getVariables().setPoint("posDog", c.dog);
        Message answer = p->Query(query);
        // Unlike GetAlpha, this answer has no publisher, so the variables are the sign that there
        // is one.
        EXPECT_EQ(answer.getPublisher(), "");
        EXPECT_EQ(answer.getVariables().getPoint("pos"), c.pos) << c.dog.x << "," << c.dog.y;
        EXPECT_EQ(answer.getVariables().getInt("arrow"), c.arrow) << c.dog.x << "," << c.dog.y;
    }
    // Without the dog's position there is no answer.
    EXPECT_TRUE(p->Query(Message("GetPos")).getVariables().empty());
    EXPECT_NE(log.logged().find("posDog"), std::string::npos);
    EXPECT_TRUE(p->Query(Message("Other")).getVariables().empty());
}

TEST_F(Rain, APuddleFillsInTheRainDriesAfterwardsAndOnlyADryOneIsDrawnAnew)
{
    // The dry puddle gets a negative level as its delay: it has to climb back to 0 before anything
    // shows. The other holds water and so keeps its look.
    auto dry = puddle(0.0f);
    auto full = puddle(0.9f);
    // Set by hand, so that a look drawn anew would show up as a change.
    full->mirror = -1;
    full->angle = 3.0f;
    rain(true, 1.0f);
    dry->Update(0.01f);
    full->Update(0.01f);
    EXPECT_LT(dry->level, 0.0f); // a new delay
    EXPECT_GE(dry->level, -1.0f);
    EXPECT_NEAR(full->level, 0.9f, 0.01f);
    EXPECT_EQ(full->mirror, -1);
    EXPECT_FLOAT_EQ(full->angle, 3.0f);

    // At strength s it fills by s x fill rate a second, up to 1.
    const float before = full->level;
    full->Update(1.0f);
    // Strength and time are both 1 here, which leaves the fill rate alone as the gain, capped at
    // 1.
    EXPECT_NEAR(full->level, std::min(1.0f, before + full->fillRate), 1e-5f);
    for (int i = 0; i < 100; ++i)
        full->Update(0.5f);
    EXPECT_FLOAT_EQ(full->level, 1.0f);

    // The strength stays at 1, yet the puddle dries: whether it rains decides the direction.
    // Drying runs at 0.15 of the fill rate.
    rain(false, 1.0f);
    full->Update(1.0f);
    EXPECT_NEAR(full->level, 1.0f - 0.15f * full->fillRate, 1e-5f);

    full->AcceptMessage(Message("Reset"));
    EXPECT_FLOAT_EQ(full->level, 0.0f);
}

TEST_F(Rain, AFullPuddleRingsAtItsRingPointsAndOneWithoutPointsDoesNot)
{
    FittingEffects effects({}, {"PuddleRing", "PuddleBubble", "RainStar"});
    XmlText element("<Puddle texture='puddle-pic' x='100' y='100'><Ring x='5' y='6'/><Ring x='7' y='8'/>"
                    "</Puddle>");
    auto ringing = puddle(1.0f);
    // Ring points are relative to the puddle's corner: (5, 6) at (100, 100) rings at (105, 106).
    ringing->ReadRings(element.root());
    ASSERT_EQ(ringing->rings.size(), 2u);
    auto bare = puddle(1.0f);
    // A bubble would add another effect name and fail the check that each effect is a
    // "PuddleRing".
    rain(true, 0.5f); // no bubbles below 0.6
    for (int i = 0; i < 100; ++i) {
        ringing->Update(0.1f);
        bare->Update(0.1f);
    }
    EXPECT_TRUE(bare->effects.proxies().empty());
    ASSERT_GT(ringing->effects.proxies().size(), 3u);
    // The set folds repeated rings together, so equality means that both points were used and no
    // other place was.
    std::set<std::pair<float, float>> places;
    for (const auto& proxy : ringing->effects.proxies()) {
        EXPECT_EQ(proxy->name, "PuddleRing");
        places.insert({proxy->effect->getPosition().x, proxy->effect->getPosition().y});
    }
    EXPECT_EQ(places, (std::set<std::pair<float, float>>{{105, 106}, {107, 108}}));
}

TEST_F(Rain, AClickRingsAFilledPuddleOnlyOnAnOpaquePixel)
{
    FittingEffects effects({}, {"PuddleRing"});
    const struct
    {
        // A level of 0.1 is too low to ring. At full level x = 120 is column 20 of the picture and
        // opaque, while x = 105 is column 5, in the transparent quarter.
        float level;
        IPoint point;
        bool taken;
    } cases[] = {
        {1.0f, {120, 110}, true}, {0.1f, {120, 110}, false}, {1.0f, {105, 110}, false}, // transparent
        {1.0f, {100, 110}, false},                                                      // on the edge
        {1.0f, {140, 110}, false},
    };
    for (const auto& c : cases) {
        auto p = puddle(c.level);
        EXPECT_EQ(p->MouseDown(c.point), c.taken) << c.level << " " << c.point.x;
        EXPECT_EQ(p->effects.proxies().size(), c.taken ? 1u : 0u);
        if (c.taken) {
            // The ring starts where the click was; this puddle has no ring points of its own.
            EXPECT_FLOAT_EQ(OnlyEffectAt(p->effects).x, float(c.point.x));
        }
    }
}

} // namespace
