// The level-complete splash on a step clock: when its sprites are drawn,
// where and in what colour along their curves, the hiding that waits for
// every sprite, and what a file lacking parts gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/TempFolder.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "Results/CompleteLevelEffect.h"
#include "Support/HeadlessDevice.h"

namespace {

// Where a sprite's picture landed: the centre of its 20 x 10 picture on
// the screen, how wide it stood and the colour it was drawn in.
struct Drawn
{
    float x, y, width;
    Color colour;
};

// The list lives outside the sprite because the texture map holds the sprite across tests, so one
// test's draws would still be there in the next. The fixture's draw() empties it before each use.
std::vector<Drawn>& Draws()
{
    static std::vector<Drawn> draws;
    return draws;
}

// Takes the place of a real picture in the texture map. DrawAt ignores the point it is given and
// puts the picture's own corners through the device's world matrix, so what gets recorded is the
// move and scale the effect has set up at that moment.
class RecordingSprite : public Render::Texture
{
public:
    RecordingSprite()
    {
        // The size has to agree with DrawAt, which takes (10, 5) as the centre and x from 0 to 20
        // as the width.
        bitmapWidth_ = textureWidth_ = 20;
        bitmapHeight_ = textureHeight_ = 10;
    }
    void Bind(int, int) override {}
    void DrawAt(const IPoint&) override
    {
        const Matrix4 m = Render::device->GetWorldMatrix();
        // Points are row vectors here: rows 0 and 1 of the matrix carry the x and y axes, and row
        // 3 carries the move.
        auto at = [&](float x, float y) { return FPoint(x * m(0, 0) + y * m(1, 0) + m(3, 0), x * m(0, 1) + y * m(1, 1) + m(3, 1)); };
        const FPoint centre = at(10.0f, 5.0f);
        // The width is the difference in x alone between the middles of the left and right edges,
        // so it is the true width only while the sprite isn't turned. The angle curves of these
        // tests stay at 0 for that reason.
        Draws().push_back(Drawn{centre.x, centre.y, at(20.0f, 5.0f).x - at(0.0f, 5.0f).x, Render::TopColor()});
    }
};

// A curve of two keys, at the start and at the end of a phase.
std::string Curve(const char* name, float from, float to)
{
    return std::string("<") + name + "><key time='0' initial='" + std::to_string(from) + "'/><key time='1' initial='" +
           std::to_string(to) + "'/></" + name + ">";
}

// The curves of a phase: the place from `from` to `to`, the size from 1 to
// `grow`, no turn, the alpha from a0 to a1, white.
std::string Phase(const char* name, FPoint from, FPoint to, float grow, float a0, float a1)
{
    return std::string("<") + name + ">" + Curve("splineX", from.x, to.x) + Curve("splineY", from.y, to.y) +
           Curve("xSize", 1.0f, grow) + Curve("ySize", 1.0f, grow) + Curve("angle", 0.0f, 0.0f) +
           Curve("a", a0, a1) + Curve("r", 255.0f, 255.0f) + Curve("g", 255.0f, 255.0f) + Curve("b", 255.0f, 255.0f) +
           "</" + name + ">";
}

// A sprite coming in from (10, 20) to (30, 40), doubling and going from
// alpha 100 to 200, and going out from (100, 0) to (200, 0) fading from
// 250 to 0.
std::string Sprite(float appearPause, float appearTime = 1.0f, float hidePause = 0.25f, float hideTime = 0.5f)
{
    // The curves of the two phases don't join: the sprite ends its coming in at (30, 40) and
    // begins its going out at (100, 0). A test can therefore tell from the place alone which phase
    // was drawn.
    return "<OneParticle textureId='cl-sprite' appearTime='" + std::to_string(appearTime) + "' hideTime='" +
           std::to_string(hideTime) + "' pauseAppear='" + std::to_string(appearPause) + "' pauseHide='" +
           std::to_string(hidePause) + "'>" + Phase("AppearSplines", FPoint(10, 20), FPoint(30, 40), 2.0f, 100, 200) +
           Phase("HideSplines", FPoint(100, 0), FPoint(200, 0), 1.0f, 250, 0) + "</OneParticle>";
}

// Each test writes a small splash file, loads it, moves the effect on by hand and looks at the
// recorded draws and the layers' states. The states are 0 idle, 1 coming in, 2 in, 3 going out and
// 4 hidden.
class CompleteLevel : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, so the device is set up only if it
        // is called here. The assertion stops the set-up when that fails.
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
        // The resource manager is a singleton, so the sprite may still be there when the suite
        // runs again in the same process.
        if (!textures.Contains("cl-sprite"))
            textures.Add("cl-sprite", new RecordingSprite, "cl-sprite", "CompleteLevelTest");
    }

    // The splash of the sprites, drawn at (500, 300).
    void load(const std::string& sprites)
    {
        // The place given to Load is added to the curve values: a key of 10 on splineX is drawn at
        // 510.
        WriteAll(folder.file("Splash.xml"), "<Splash><CompleteLevelEffect>" + sprites + "</CompleteLevelEffect></Splash>");
        effect.Load(folder.file("Splash.xml"), IPoint(500, 300));
    }
    std::vector<Drawn> draw()
    {
        Draws().clear();
        effect.Draw();
        return Draws();
    }
    // Most tests step by 0.125, which a float holds exactly. Sums such as 8 x 0.125 = 1 have no
    // rounding error, so the tests can stand precisely on a time limit.
    void steps(float dt, int n)
    {
        for (int i = 0; i < n; ++i)
            effect.Update(dt);
    }
    std::vector<int> states() const
    {
        std::vector<int> result;
        for (const auto& layer : effect.layers)
            result.push_back(layer->state);
        return result;
    }

    TempFolder folder;
    CompleteLevelEffect effect;
};

TEST_F(CompleteLevel, ASpriteWaitsItsAppearPauseUndrawnThenComesInAlongItsCurves)
{
    load(Sprite(0.5f));
    EXPECT_TRUE(draw().empty()) << "idle before the start";
    effect.Start(CompleteLevelEffect::kAppear);
    steps(0.125f, 3);
    EXPECT_TRUE(draw().empty()) << "0.375 s into a pause of 0.5 s";

    // The fourth step uses up the pause, 4 x 0.125 = 0.5, and the sprite shows at its first keys:
    // 500 + 10 across, 300 + 20 down, 20 wide, alpha 100.
    steps(0.125f, 1);
    std::vector<Drawn> drawn = draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].x, 510.0f);
    EXPECT_FLOAT_EQ(drawn[0].y, 320.0f);
    EXPECT_FLOAT_EQ(drawn[0].width, 20.0f);
    EXPECT_EQ(drawn[0].colour.alpha, 100);

    // Eight steps make 1 s, which equals the appear time. The state changes only once the time has
    // gone past it, hence the extra update below.
    steps(0.125f, 8);
    EXPECT_EQ(states(), std::vector<int>{1}) << "at the appear time exactly it is still coming in";
    effect.Update(0.125f);
    EXPECT_EQ(states(), std::vector<int>{2});
    drawn = draw();
    ASSERT_EQ(drawn.size(), 1u);
    // The last keys: 500 + 30 across, 300 + 40 down, and 20 x 2 = 40 wide. The centre follows the
    // curve whatever the size.
    EXPECT_FLOAT_EQ(drawn[0].x, 530.0f);
    EXPECT_FLOAT_EQ(drawn[0].y, 340.0f);
    EXPECT_FLOAT_EQ(drawn[0].width, 40.0f) << "grown about its centre";
    EXPECT_EQ(drawn[0].colour.alpha, 200);
    // Being in is not the end of the effect, which finishes once its sprites are hidden.
    EXPECT_FALSE(effect.IsFinished());
}

TEST_F(CompleteLevel, DuringTheHidePauseTheSpriteStandsAtTheStartOfItsHideCurves)
{
    load(Sprite(0.0f, 0.25f, 0.25f, 0.5f));
    effect.Start(CompleteLevelEffect::kAppear);
    // Two steps reach the appear time of 0.25 and the third passes it.
    steps(0.125f, 3);
    ASSERT_EQ(states(), std::vector<int>{2});
    effect.Start(CompleteLevelEffect::kHide);
    effect.Update(0.125f);
    ASSERT_EQ(states(), std::vector<int>{3});
    // The pause is kept as negative time that counts up to 0, and the update that starts the
    // hiding already counts its own step: 0.125 - 0.25 = -0.125.
    EXPECT_FLOAT_EQ(effect.layers[0]->time, 0.125f - 0.25f);
    std::vector<Drawn> drawn = draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].x, 600.0f);
    EXPECT_FLOAT_EQ(drawn[0].y, 300.0f);
    EXPECT_EQ(drawn[0].colour.alpha, 250);

    // From -0.125 five steps lead to 0.5, exactly the hide time.
    steps(0.125f, 5);
    EXPECT_EQ(states(), std::vector<int>{3}) << "at the hide time exactly it is still going";
    effect.Update(0.125f);
    EXPECT_EQ(states(), std::vector<int>{4});
    EXPECT_TRUE(effect.IsFinished());
    drawn = draw();
    ASSERT_EQ(drawn.size(), 1u) << "a hidden sprite still draws its last look";
    EXPECT_FLOAT_EQ(drawn[0].x, 700.0f);
    EXPECT_EQ(drawn[0].colour.alpha, 0);

    // Reset brings the sprite back to idle, and idle sprites aren't drawn, unlike hidden ones.
    effect.Reset();
    EXPECT_EQ(states(), std::vector<int>{0});
    EXPECT_EQ(effect.layers[0]->time, 0.0f);
    EXPECT_TRUE(draw().empty());
}

TEST_F(CompleteLevel, AHideAskedForEarlyStartsTheUpdateAfterTheLastSpriteIsIn)
{
    // The first sprite is in after 3 updates (0.375 is past 0.25). The second starts at -0.5 and
    // needs 7, as its sixth update only reaches 0.25.
    load(Sprite(0.0f, 0.25f) + Sprite(0.5f, 0.25f));
    effect.Start(CompleteLevelEffect::kAppear);
    effect.Start(CompleteLevelEffect::kHide);
    EXPECT_TRUE(effect.hideRequested);
    int updates = 0;
    // The limit of 100 keeps a sprite that never gets in from hanging the test; the assertion
    // after the loop then fails.
    while (states() != std::vector<int>{2, 2} && updates < 100) {
        effect.Update(0.125f);
        ++updates;
        if (states() != std::vector<int>{2, 2}) {
            EXPECT_NE(states()[0], 3) << "the first sprite waits for the second, update " << updates;
        }
    }
    ASSERT_EQ(states(), (std::vector<int>{2, 2}));
    // The update that brings the last sprite in does not start the hiding. The request stays set
    // until the next one, which sends both sprites off together and clears it.
    EXPECT_TRUE(effect.hideRequested);
    effect.Update(0.125f);
    EXPECT_EQ(states(), (std::vector<int>{3, 3}));
    EXPECT_FALSE(effect.hideRequested);
}

TEST_F(CompleteLevel, ASplashWithoutSpritesIsFinishedAtOnce)
{
    // With no layers there is nothing to wait for, so neither a missing Load nor a Start may leave
    // the caller waiting.
    EXPECT_TRUE(effect.IsFinished()) << "never loaded";
    load("");
    EXPECT_TRUE(effect.layers.empty());
    EXPECT_TRUE(effect.IsFinished());
    effect.Start(CompleteLevelEffect::kAppear);
    effect.Start(CompleteLevelEffect::kHide);
    effect.Update(0.1f);
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_TRUE(draw().empty());
}

TEST_F(CompleteLevel, OtherKindsDoNothingAndAStartAgainComesInAfresh)
{
    load(Sprite(0.0f, 0.25f));
    // Kinds other than kAppear and kHide are ignored, so the sprite is still idle after the
    // update.
    for (int kind : {0, 2, 4, -1})
        effect.Start(kind);
    effect.Update(0.125f);
    EXPECT_EQ(states(), std::vector<int>{0});
    effect.Start(CompleteLevelEffect::kAppear);
    steps(0.125f, 3);
    // By now the sprite is in. Starting again takes it back to state 1 at time 0 without a Reset
    // in between.
    effect.Start(CompleteLevelEffect::kAppear);
    EXPECT_EQ(states(), std::vector<int>{1});
    EXPECT_EQ(effect.layers[0]->time, 0.0f);
}

TEST_F(CompleteLevel, ColoursAreClampedAndAPhaseOfNoLengthShowsItsEndAtOnce)
{
    // With an appear time of 0 the first update is already past the end, so the last keys count:
    // 500 + 8 = 508 across.
    load("<OneParticle textureId='cl-sprite' appearTime='0' hideTime='0' pauseAppear='0' pauseHide='0'>"
         "<AppearSplines>" +
         Curve("splineX", 0, 8) + Curve("splineY", 0, 4) + Curve("xSize", 1, 1) + Curve("ySize", 1, 1) +
         Curve("angle", 0, 0) + Curve("a", 0, 300) + Curve("r", 0, -20) + Curve("g", 0, 255.9f) +
         Curve("b", 0, 128) + "</AppearSplines>" + Phase("HideSplines", FPoint(0, 0), FPoint(50, 0), 1, 0, 0) +
         "</OneParticle>");
    effect.Start(CompleteLevelEffect::kAppear);
    effect.Update(0.01f);
    EXPECT_EQ(states(), std::vector<int>{2});
    const std::vector<Drawn> drawn = draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].x, 508.0f) << "the end of the curves, never a division by zero";
    // Values outside 0 to 255 stop at the nearer limit: 300 gives 255 and -20 gives 0. The green
    // of 255.9 loses its fraction and neither rounds up nor wraps to 0.
    EXPECT_EQ(drawn[0].colour.alpha, 255);
    EXPECT_EQ(drawn[0].colour.red, 0);
    EXPECT_EQ(drawn[0].colour.green, 255);
    EXPECT_EQ(drawn[0].colour.blue, 128);
}

TEST_F(CompleteLevel, AFileLackingPartsIsLoggedAndAMissingFileKeepsTheSprites)
{
    // The capture has to stand before the load whose messages it collects.
    GlobalLogCapture log;
    load("<OneParticle textureId='cl-sprite' appearTime='1'><AppearSplines>" + Curve("splineX", 0, 8) +
         "</AppearSplines></OneParticle>");
    ASSERT_EQ(effect.layers.size(), 1u);
    const std::string logged = log.logged();
    // Missing attributes and phases are logged by their quoted names, a missing curve by its phase
    // and name together.
    for (const char* missing : {"\"hideTime\"", "\"pauseAppear\"", "\"pauseHide\"", "\"HideSplines\"",
                                "\"AppearSplines/splineY\"", "\"AppearSplines/b\""})
        EXPECT_NE(logged.find(missing), std::string::npos) << missing << "\n" << logged;
    // A missing time counts as 0.
    EXPECT_EQ(effect.layers[0]->hidePause, 0.0f);
    effect.Start(CompleteLevelEffect::kAppear);
    effect.Update(0.5f);
    // Most curves of this sprite are missing. Only getting through the draw is checked, not where
    // the sprite lands.
    EXPECT_NO_FATAL_FAILURE(draw());

    // The new place is taken even though the file can't be read, while the layers stay.
    effect.Load(folder.file("NoSuchSplash.xml"), IPoint(7, 8));
    EXPECT_EQ(effect.layers.size(), 1u) << "an unreadable file leaves the sprites as they were";
    EXPECT_EQ(effect.position, IPoint(7, 8));
    EXPECT_NE(log.logged().find("NoSuchSplash.xml"), std::string::npos);
}

} // namespace
