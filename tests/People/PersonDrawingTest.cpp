// A person drawn on the headless device: where its animation lands, the
// arrows 5 to 7 drawn mirrored, the cross-fade's two alphas, the person's
// own alpha, nothing but ground effects below the scene, where each of the
// three effect containers is drawn, the blend of two walk directions, and
// the portrait pose.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "PeopleTestSupport.h"
#include "PersonAnimationFixtures.h"
#include "Render/Primitives.h"
#include "Render/StreamingAnimation.h"
#include "SceneGraph/ParticleEffect.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

namespace {

// Draws a 4 x 4 white square around its position at the current transform,
// where a particle effect would show its particles.
class Marker : public ParticleEffect
{
public:
    // The square is filled in the current colour with texturing off, and texturing is switched on
    // again so that pictures drawn later keep their texture. At position (300, 200) it covers x
    // 298 .. 301 and y 198 .. 201, so a test can read the position's own pixel.
    void Draw() override
    {
        Render::device->EnableTexturing(false);
        Render::DrawRectF(posX - 2.0f, posY - 2.0f, 4.0f, 4.0f);
        Render::device->EnableTexturing(true);
    }
    bool hasEndlessSystem() const override { return true; }
};

class PersonDrawing : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        EnsureGameScripting();
        game = std::make_unique<ScopedGameInfo>();
        maps = std::make_unique<MapFolder>();
        maps->write(PersParent::kPurchaseMapsFile, "<Maps/>");
        SetWeb({"."});
        savedObserver = Core::effectObserver;
        // The global pointer now refers to a member of this fixture, so TearDown must put the
        // saved one back before the fixture is destroyed.
        Core::effectObserver = &observer;
        clear();
    }
    // Undoes SetUp in reverse: the observer first, then the map folder and the game info, and the
    // device last.
    void TearDown() override
    {
        Core::effectObserver = savedObserver;
        maps.reset();
        game.reset();
        DeviceTest::TearDown();
    }

    // A person at (300, 200) showing `animation` with the offset (10, 20),
    // (30, 20) mirrored.
    static void Show(Probe& probe, const std::string& animation, int level, int innerX = 2, int width = 8)
    {
        probe.x = 300.0f;
        probe.y = 200.0f;
        // Calls add up: each one stores another animation under its own name and leaves the last
        // one current. The cross-fade and arrow tests rely on this to set up several pictures on
        // one person.
        probe._animations[animation] = OneColour(animation, level, innerX, width);
        probe._animOffsets[animation] = {IPoint(10, 20), IPoint(30, 20)};
        probe._currentAnim = animation;
    }

    // Reads the green channel alone, which is enough because the pictures and markers in these
    // tests are grey or white.
    static int Grey(int x, int y) { return pixel(x, y).g; }

    std::unique_ptr<ScopedGameInfo> game;
    std::unique_ptr<MapFolder> maps;
    Core::EffectObserver observer;
    Core::EffectObserver* savedObserver = nullptr;
};

// The person at (300, 200) draws from (224, 145); with the offset (10, 20)
// the box of innerX 2 covers x 236 .. 243 and y 171 .. 178.
TEST_F(PersonDrawing, TheAnimationLandsAtThePositionShiftedByTheDrawShiftAndItsOffset)
{
    Probe probe;
    Show(probe, "Glow2", 200);
    probe.Draw();
    EXPECT_TRUE(near(pixel(236, 171), Rgb{200, 200, 200}));
    EXPECT_TRUE(near(pixel(243, 178), Rgb{200, 200, 200}));
    // One pixel beyond each of the four edges, so a box shifted or grown by a single pixel fails.
    for (const IPoint& outside : {IPoint(235, 175), IPoint(244, 175), IPoint(240, 170), IPoint(240, 179)})
        EXPECT_EQ(Grey(outside.x, outside.y), 0) << outside.x << ", " << outside.y;
}

TEST_F(PersonDrawing, OnlyThePersonsAboveTheSceneBottomAreDrawnAndWithTheirAlpha)
{
    // Two rows straddle the limit: y 699 is drawn and y 700 is not. Half alpha brings the level
    // 200 down to 100.
    const struct
    {
        float y;
        float alpha;
        int walkStyle;
        int level;
    } cases[] = {
        {699.0f, 1.0f, PeopleParent::kIdleStyle, 200},
        {700.0f, 1.0f, PeopleParent::kIdleStyle, 0},
        {699.0f, 0.5f, PeopleParent::kStayStyle, 100},
        {699.0f, 1.0f, 2, 0}, // a walk style while not walking
    };
    for (const auto& c : cases) {
        // The cases share one screen, so the box of the case before must be wiped or an undrawn
        // person would seem to show.
        clear();
        Probe probe;
        Show(probe, "Glow2", 200);
        probe.y = c.y;
        probe.appearAlpha = c.alpha;
        probe._walkStyle = c.walkStyle;
        probe.Draw();
        // The draw shift takes 55 off y, the offset adds 20, and 10 is a row inside the box, which
        // fills rows 6 .. 13 of the frame. For y 699 this gives 674.
        const int boxY = int(c.y) - 55 + 20 + 10;
        EXPECT_NEAR(Grey(240, boxY), c.level, 3) << c.y << ", alpha " << c.alpha << ", style " << c.walkStyle;
    }
}

TEST_F(PersonDrawing, ArrowSixReadsBackAsArrowTwoMirrored)
{
    Probe probe;
    for (int n = 0; n < 5; ++n)
        Show(probe, "Glow" + std::to_string(n), 40 * (n + 1));
    // The loop left "Glow4" current, at level 200. The arrow has to be set before
    // SetAnimationByDirection, which picks the picture from it; level 120 below belongs to
    // "Glow2".
    probe._arrow = 6;
    probe.SetAnimationByDirection("Glow");
    probe.Draw();
    // From (224 + 30, 165) mirrored: the box covers x 260 .. 267.
    EXPECT_TRUE(near(pixel(261, 175), Rgb{120, 120, 120}));
    EXPECT_TRUE(near(pixel(267, 175), Rgb{120, 120, 120}));
    // In a frame 16 wide, columns 2 .. 9 turn into 6 .. 13, hence 254 + 6 = 260 to 267. Unmirrored
    // at the same offset the box would cover 256 .. 263, so a dark pixel here shows that the
    // picture itself is flipped and not just moved.
    EXPECT_EQ(Grey(259, 175), 0);
    EXPECT_EQ(Grey(268, 175), 0);
}

TEST_F(PersonDrawing, HalfwayThroughTheCrossFadeBothAnimationsShowWithTheirEasedAlphas)
{
    Probe probe;
    // The previous box on the left half of the frame, the current on the right.
    Show(probe, "Before0", 200, 1, 4);
    // The boxes cover x 235 .. 238 and 243 .. 248. As they don't overlap, each pixel read below
    // carries the alpha of one animation alone.
    Show(probe, "After0", 200, 9, 6);
    probe._previousAnim = "Before0";
    probe._blendProgress = 0.5f;
    probe.Draw();
    const float outgoing = 1.0f - PeopleParent::EaseIn(PeopleParent::EaseIn(0.5f));
    const float incoming = PeopleParent::EaseOut(0.5f);
    // The two literals pin the easing curves themselves; the pixel checks alone would still pass
    // if a curve changed, since they use the same functions. The levels come to about 179 and 141.
    EXPECT_NEAR(outgoing, 0.8960f, 1e-3f);
    EXPECT_NEAR(incoming, 0.7071f, 1e-3f);
    EXPECT_NEAR(Grey(236, 175), 200.0f * outgoing, 3);
    EXPECT_NEAR(Grey(244, 175), 200.0f * incoming, 3);

    clear();
    // A negative progress means that no fade runs. The previous animation's name stays set on
    // purpose, to show that the progress decides and not the name.
    probe._blendProgress = -1.0f;
    probe.Draw();
    EXPECT_EQ(Grey(236, 175), 0) << "no fade, no previous animation";
    EXPECT_NEAR(Grey(244, 175), 200, 3);
}

TEST_F(PersonDrawing, GroundEffectsFollowThePersonBodyAndFrontEffectsStandInTheScene)
{
    Probe probe;
    probe.x = 300.0f;
    probe.y = 200.0f;
    // The ground marker is placed relative to the person, so (0, 0) lands on (300, 200). The other
    // two are given places in the scene.
    probe._groundEffects.AddMadeEffect(new Marker, "Shadow")->setPosition(FPoint(0, 0));
    probe._bodyEffects.AddMadeEffect(new Marker, "Sparkle")->setPosition(FPoint(500, 400));
    probe._frontEffects.AddMadeEffect(new Marker, "Dust")->setPosition(FPoint(600, 500));
    probe.Draw();
    EXPECT_EQ(Grey(300, 200), 255) << "the ground effect under the person";
    EXPECT_EQ(Grey(500, 400), 255) << "the body effect where it was put in the scene";
    // This is (500 + 224, 400 + 145), where the body effect would land if the person's draw origin
    // were added to its place.
    EXPECT_EQ(Grey(724, 545), 0) << "not moved with the person";
    EXPECT_EQ(Grey(600, 500), 0) << "front effects wait for the second pass";
    probe.DrawEffects();
    EXPECT_EQ(Grey(600, 500), 255);

    clear();
    probe.y = 700.0f;
    probe.Draw();
    EXPECT_EQ(Grey(300, 700), 255) << "the ground effect below the scene";
    EXPECT_EQ(Grey(500, 400), 0) << "no body effect there";
}

TEST(PersonWalkBlend, NearASegmentsEndsTwoWalkDirectionsBlend)
{
    // This test has no fixture and reads no pixels: the probe notes the walk animations it is
    // asked for, so the game info, the maps and the web are set up here, before a person is made.
    ScopedGameInfo game;
    MapFolder maps;
    maps.write(PersParent::kPurchaseMapsFile, "<Maps/>");
    SetWeb({"."});
    const float outgoing = 1.0f - PeopleParent::EaseIn(PeopleParent::EaseIn(0.5f));
    const float incoming = PeopleParent::EaseOut(0.5f);
    // A segment of speed 1: the blends cover 0.055 of it at each end.
    const struct
    {
        const char* what;
        float progress;
        // -1 stands for no segment on that side, and then there is nothing to blend with.
        int previous, next;
        // The calls are listed in drawing order, the outgoing direction first. A joint between two
        // segments is the middle of its blend, so both the start and the end use the alphas for
        // 0.5. The end's blend begins at 1 - 0.055 = 0.945, which leaves 0.94 just outside.
        std::vector<Probe::WalkCall> calls;
    } cases[] = {
        {"mid-segment", 0.5f, 3, 7, {{5, 1.0f}}},
        {"at the start", 0.0f, 3, 7, {{3, outgoing}, {5, incoming}}},
        {"at the start of the first segment", 0.0f, -1, 7, {{5, 1.0f}}},
        {"just before the end's blend", 0.94f, 3, 7, {{5, 1.0f}}},
        {"at the end", 1.0f, 3, 7, {{5, outgoing}, {7, incoming}}},
        {"at the end of the last segment", 1.0f, 3, -1, {{5, 1.0f}}},
    };
    for (const auto& c : cases) {
        Probe probe;
        probe._route = {RoutePoint{0, IPoint(0, 0), 5, 1.0f, 75.0f}, RoutePoint{0, IPoint(75, 0), -1, 0.0f, 0.0f}};
        probe._segmentArrow = 5;
        probe._prevArrow = c.previous;
        probe._nextArrow = c.next;
        probe._segmentProgress = c.progress;
        probe.DrawWalkAnim();
        ASSERT_EQ(probe.walkAnims.size(), c.calls.size()) << c.what;
        for (std::size_t k = 0; k < c.calls.size(); ++k) {
            EXPECT_EQ(probe.walkAnims[k].arrow, c.calls[k].arrow) << c.what;
            // The tolerance is one step of an eight-bit alpha.
            EXPECT_NEAR(probe.walkAnims[k].value, c.calls[k].value, 1.0f / 255.0f) << c.what;
        }
    }
}

TEST_F(PersonDrawing, ThePortraitPoseIsDrawnAtItsPlaceAndOnlyItAdvances)
{
    Probe probe;
    probe._animations["Pose0"] = OneColour("Pose0", 200, 2, 8, 2);
    probe._animOffsets["Pose0"] = {IPoint(0, 0), IPoint(0, 0)};
    probe._posedAnim = "Pose0";
    probe._posed = true;
    // No Draw follows before the pixels are read, so the picture checked below comes from this
    // call.
    probe.ResetScreenPos();
    EXPECT_EQ(probe.GetPos(), IPoint(500, 350));
    EXPECT_EQ(probe.GetYBound(), -4000.0f);
    EXPECT_EQ(probe._currentAnim, "Pose0");
    // The box starts at column 2 and row 6 of the frame, so 500 + 2 and 350 + 6. With the draw
    // shift it would start at x 426.
    EXPECT_TRUE(near(pixel(502, 356), Rgb{200, 200, 200})) << "without the draw shift";
    EXPECT_TRUE(near(pixel(509, 363), Rgb{200, 200, 200}));

    // Another name is put in to show that Update brings the pose back. The two steps make 0.4 s,
    // enough for the second of the pose's two frames.
    probe._currentAnim = "Stay0";
    probe.Update(0.2f);
    probe.Update(0.2f);
    EXPECT_EQ(probe._currentAnim, "Pose0");
    EXPECT_EQ(probe._animations["Pose0"]->currentFrame, 1);
    EXPECT_TRUE(probe.GetActions().empty()) << "no action runs while posed";
}

} // namespace
