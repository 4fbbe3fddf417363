// The round "ball" button: its layer keys, its commands, the sink, glow and
// pulse over time, and its reports driven through the input state.
#include <gtest/gtest.h>

#include <cmath>

#include "Core/WidgetCreators.h"
#include "Core/WidgetFactory.h"
#include "GUI/RoundButton.h"
#include "KindsTestSupport.h"
#include "SceneGraph/EffectLibrary.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

using Strings = std::vector<std::string>;

// Gives each test the seven layer pictures under the names that ballXml refers to, so they must be
// set up before a button is made. The tests compare the raw pointers with what the button found.
class RoundButtonKind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first pair is the picture's size, the second that of the padded texture holding it.
        // The core's 60 pixels give the ball its radius of 30; core2 is only 40 high, so its quad
        // cannot be mistaken for the core's.
        core = FilePicture("rb_core", 60, 60, 64, 64);
        core2 = FilePicture("rb_core2", 60, 40, 64, 64);
        label = FilePicture("rb_text", 30, 10, 32, 16);
        shadowText = FilePicture("rb_shadowText", 30, 10, 32, 16);
        shadowNormal = FilePicture("rb_shadowN", 70, 70, 128, 128);
        shadowPressed = FilePicture("rb_shadowP", 66, 66, 128, 128);
        board = FilePicture("rb_board", 100, 20, 128, 32);
    }

    // A ball of radius 30 at (100, 100): centre (130, 130).
    static std::string ballXml(const std::string& rootAttrs = "", const std::string& ballAttrs = "")
    {
        // rootAttrs land in the root tag and ballAttrs in the ball tag. The two shadow pictures
        // come in separate shadow elements, so the reader has to take both and not stop at the
        // first.
        return "<RoundButton name='rb' " + rootAttrs +
               "><position x='100' y='100'/><textOffset x='15' y='25'/><pressOffset x='4' y='-6'/>"
               "<ball core='rb_core' core2='#rb_core2' text='rb_text' shadowText='rb_shadowText' " +
               ballAttrs +
               "/><shadow normal='rb_shadowN'/><shadow pressed='rb_shadowP'/>"
               "<board tex='rb_board' x='-20' y='-5'/></RoundButton>";
    }
    static GUI::RoundButton* make(const std::string& text)
    {
        // The parsed text dies when this returns, so the button must have read all it needs in its
        // constructor. The caller has to give the new button an owner: a unique_ptr or a
        // LiveLayer.
        XmlText xml(text);
        return new GUI::RoundButton("rb", xml.root());
    }

    ShapeTexture* core = nullptr;
    ShapeTexture* core2 = nullptr;
    ShapeTexture* label = nullptr;
    ShapeTexture* shadowText = nullptr;
    ShapeTexture* shadowNormal = nullptr;
    ShapeTexture* shadowPressed = nullptr;
    ShapeTexture* board = nullptr;
};

// Texture coordinates start at 0 and end at picture size over texture size: 60 pixels in a texture
// of 64 end at 0.9375, which keeps the padding out of the drawing.
void ExpectQuad(const GUI::BallQuad& q, float w, float h, float uRight, float vTop)
{
    EXPECT_FLOAT_EQ(q.width, w);
    EXPECT_FLOAT_EQ(q.height, h);
    EXPECT_FLOAT_EQ(q.uLeft, 0.0f);
    EXPECT_FLOAT_EQ(q.vBottom, 0.0f);
    EXPECT_FLOAT_EQ(q.uRight, uRight);
    EXPECT_FLOAT_EQ(q.vTop, vTop);
}

TEST_F(RoundButtonKind, LayerKeysBuildTheBallFromItsPictures)
{
    // The common widget keys are not read: "static" and "freeze" stay as the
    // round button sets them.
    std::unique_ptr<GUI::RoundButton> b(make(ballXml("visible='1' active='true' static='true' freeze='false'")));
    EXPECT_TRUE(b->freeze);
    EXPECT_FALSE(b->isStatic);
    EXPECT_TRUE(b->visible);
    EXPECT_TRUE(b->active);
    EXPECT_EQ(b->position, IPoint(100, 100));
    // The size comes from the core picture alone, not from the larger shadows or the board; the
    // centre is the position plus the radius, 100 + 30.
    EXPECT_EQ(b->rectangle, IRect(100, 100, 60, 60));
    EXPECT_EQ(b->radius, 30);
    EXPECT_EQ(b->centre, IPoint(130, 130));
    EXPECT_EQ(b->textOffset, IPoint(15, 25));
    EXPECT_EQ(b->pressOffset, IPoint(4, -6));
    EXPECT_EQ(b->boardOffset, IPoint(-20, -5));

    EXPECT_EQ(b->coreTexture, core);
    EXPECT_EQ(b->core2Texture, core2); // the leading "#" is dropped
    EXPECT_EQ(b->textTexture, label);
    EXPECT_EQ(b->shadowTextTexture, shadowText);
    EXPECT_EQ(b->shadowNormalTexture, shadowNormal);
    EXPECT_EQ(b->shadowPressedTexture, shadowPressed);
    EXPECT_EQ(b->boardTexture, board);
    // Quads cover the picture inside its padded texture.
    ExpectQuad(b->coreQuad, 60, 60, 60.0f / 64, 60.0f / 64);
    ExpectQuad(b->core2Quad, 60, 40, 60.0f / 64, 40.0f / 64);
    ExpectQuad(b->textQuad, 30, 10, 30.0f / 32, 10.0f / 16);
    ExpectQuad(b->shadowTextQuad, 30, 10, 30.0f / 32, 10.0f / 16);
    ExpectQuad(b->shadowNormalQuad, 70, 70, 70.0f / 128, 70.0f / 128);
    ExpectQuad(b->shadowPressedQuad, 66, 66, 66.0f / 128, 66.0f / 128);
    ExpectQuad(b->boardQuad, 100, 20, 100.0f / 128, 20.0f / 32);

    EXPECT_FLOAT_EQ(b->fillFactor, 0.0f);
    EXPECT_EQ(b->magicEffect, nullptr);
    EXPECT_EQ(b->activeMagicEffect, nullptr);
}

TEST_F(RoundButtonKind, RootFlagsAndAngle)
{
    struct Case
    {
        const char* root;
        const char* ball;
        bool visible, active, rotate;
        float angle;
    };
    // Absent flags count as true, but a flag that is present is true only as "1" or "true" here:
    // "yes" and "TRUE" switch it off. An angle is stored as given, yet turns rotation on only
    // above 1, so 1.0 does not rotate and 1.01 does.
    const Case cases[] = {
        {"", "", true, true, false, 0.0f},
        {"visible='0' active='false'", "angle='45'", false, false, true, 45.0f},
        {"visible='yes' active='TRUE'", "angle='1.0'", false, false, false, 1.0f},
        {"visible='true' active='1'", "angle='1.01'", true, true, true, 1.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + c.ball);
        std::unique_ptr<GUI::RoundButton> b(make(ballXml(c.root, c.ball)));
        EXPECT_EQ(b->visible, c.visible);
        EXPECT_EQ(b->active, c.active);
        EXPECT_EQ(b->rotate, c.rotate);
        EXPECT_FLOAT_EQ(b->angle, c.angle);
    }
}

TEST_F(RoundButtonKind, PositionAfterTheBallStillPlacesIt)
{
    // The core's size is known before the position here, so the rectangle and centre must not be
    // settled until both are read: 10 + 30 and 20 + 30.
    std::unique_ptr<GUI::RoundButton> b(
        make("<RoundButton><ball core='rb_core'/><position x='10' y='20'/></RoundButton>"));
    EXPECT_EQ(b->rectangle, IRect(10, 20, 60, 60));
    EXPECT_EQ(b->centre, IPoint(40, 50));
}

TEST_F(RoundButtonKind, OnTheBallMeansInsideTheCircleEdgesIncluded)
{
    std::unique_ptr<GUI::RoundButton> b(make(ballXml()));
    struct Case
    {
        IPoint p;
        bool on;
    };
    // A point is on the ball while dx² + dy² is at most 30² = 900. (148, 154) gives 324 + 576 =
    // 900, exactly on the edge; (151, 151) gives 882 and is in; (152, 152) gives 968 and is out,
    // as is (101, 101), though inside the rectangle.
    const Case cases[] = {
        {{130, 130}, true}, {{160, 130}, true},  {{161, 130}, false}, {{100, 130}, true},
        {{130, 160}, true}, {{130, 100}, true},  {{130, 161}, false}, {{151, 151}, true},
        {{152, 152}, false}, {{101, 101}, false}, {{159, 159}, false}, {{148, 154}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(b->onBall(c.p), c.on);
    }
}

TEST_F(RoundButtonKind, WithoutACoreItIsNeverHit)
{
    LiveLayer live("round0");
    auto* b = live.add(make("<RoundButton name='rb'><position x='100' y='100'/></RoundButton>"));
    EXPECT_EQ(b->radius, 0);
    EXPECT_EQ(b->rectangle, IRect(100, 100, 0, 0));
    // With radius 0 a plain "distance at most radius" would still accept the one point at the
    // centre, so an empty ball has to be refused separately.
    EXPECT_FALSE(b->onBall(IPoint(100, 100)));
    live.click(100, 100);
    EXPECT_FALSE(b->hover);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(RoundButtonKind, ClickOnTheBallGivesDownThenPress)
{
    LiveLayer live("round1");
    auto* b = live.add(make(ballXml()));
    live.move(130, 130);
    EXPECT_TRUE(b->hover);
    live.down(130, 130);
    EXPECT_TRUE(b->pressed);
    // Taking the reports also empties the list, so each check sees only what came since the one
    // before.
    EXPECT_EQ(TakeReports(), (Strings{"rb/down"}));
    live.up(130, 130);
    EXPECT_FALSE(b->pressed);
    // The release, not the press, starts the click animation and sends "press".
    EXPECT_TRUE(b->clickAnimation);
    EXPECT_EQ(TakeReports(), (Strings{"rb/press"}));

    // A corner of the picture is off the ball: no hover, no report.
    live.click(102, 102);
    // (102, 102) is inside the 60 x 60 rectangle, but 28² + 28² = 1568 is over 900.
    EXPECT_FALSE(b->hover);
    EXPECT_TRUE(TakeReports().empty());

    // Pressed on a corner and released in place, with no move between.
    live.down(102, 102);
    Core::inputState.OnLeftButtonUp();
    EXPECT_FALSE(b->pressed);
    EXPECT_TRUE(TakeReports().empty());

    // Released off the ball: the press is lost.
    live.down(130, 130);
    live.up(300, 300);
    EXPECT_EQ(TakeReports(), (Strings{"rb/down"}));

    // A press that reaches the ball before any move over it: not hovered
    // yet, so no "down", but the press hovers and its release reports.
    EXPECT_FALSE(b->hover);
    // Called on the button itself, so the input state does not get to hover it first.
    EXPECT_TRUE(b->MouseDown(IPoint(130, 130)));
    EXPECT_TRUE(b->hover);
    EXPECT_TRUE(TakeReports().empty());
    b->MouseUp(IPoint(130, 130));
    EXPECT_EQ(TakeReports(), (Strings{"rb/press"}));
}

TEST_F(RoundButtonKind, RightButtonHeldAndStaticTakeNoPress)
{
    LiveLayer live("round2");
    auto* b = live.add(make(ballXml()));
    live.move(130, 130);
    // The right button stays down for the whole left click, which must then give neither "down"
    // nor "press".
    Core::inputState.OnRightButtonDown();
    live.click(130, 130);
    Core::inputState.OnRightButtonUp();
    EXPECT_TRUE(TakeReports().empty());

    b->setStatic(true);
    // The mouse leaves first, so the hover gained before the button became static is gone and the
    // click has to show that no new one starts.
    live.move(300, 300);
    live.click(130, 130);
    EXPECT_FALSE(b->hover);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(RoundButtonKind, ActiveCommandSwitchesPressesAndFollowsTheMouse)
{
    LiveLayer live("round3");
    auto* b = live.add(make(ballXml()));
    // The command's number is the switch: 0 turns presses and hovering off, 1 turns them on.
    b->AcceptMessage(Message("Active", 0));
    EXPECT_FALSE(b->active);
    live.move(130, 130);
    EXPECT_FALSE(b->hover);
    live.click(130, 130);
    EXPECT_TRUE(TakeReports().empty());

    // Made active under the mouse, it is hovered at once.
    b->AcceptMessage(Message("Active", 1));
    // The mouse has rested at (130, 130) since the last click, so the hover must come from the
    // command itself, without waiting for a move. Without it the next click would give no "down".
    EXPECT_TRUE(b->active);
    EXPECT_TRUE(b->hover);
    live.click(130, 130);
    EXPECT_EQ(TakeReports(), (Strings{"rb/down", "rb/press"}));

    // Unknown commands change nothing.
    b->AcceptMessage(Message("Disable"));
    EXPECT_TRUE(b->active);
}

TEST_F(RoundButtonKind, BlendFactorFillsTheSecondCoreFromTheBottom)
{
    std::unique_ptr<GUI::RoundButton> b(make(ballXml()));
    struct Case
    {
        int param;
        float fill;
    };
    // The parameter is a level out of 255, clamped at both ends: 128 gives about 0.502, 400 gives
    // 1 and -3 gives 0.
    const Case cases[] = {{128, 128.0f / 255}, {0, 0.0f}, {255, 1.0f}, {400, 1.0f}, {-3, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        b->AcceptMessage(Message("BlendFactor", c.param));
        EXPECT_FLOAT_EQ(b->fillFactor, c.fill);
        // Height and vTop shrink by the same factor, so the picture is cut off and not squashed:
        // at 128 about 20.1 of 40 pixels remain and vTop falls from 0.625 to about 0.314. vBottom
        // stays 0, which keeps the fill standing on the bottom edge.
        const GUI::BallQuad drawn = b->core2Quad.filledTo(b->fillFactor);
        EXPECT_FLOAT_EQ(drawn.height, 40.0f * c.fill);
        EXPECT_FLOAT_EQ(drawn.vTop, 40.0f / 64 * c.fill);
        EXPECT_FLOAT_EQ(drawn.width, 60.0f);
        EXPECT_FLOAT_EQ(drawn.uRight, 60.0f / 64);
        EXPECT_FLOAT_EQ(drawn.vBottom, 0.0f);
    }
    // The quad itself keeps its full height for the next draw.
    EXPECT_FLOAT_EQ(b->core2Quad.height, 40.0f);
}

TEST_F(RoundButtonKind, HeldPressSinksTheBallAndLettingGoRaisesIt)
{
    LiveLayer live("round4");
    auto* b = live.add(make(ballXml()));
    live.down(130, 130);
    b->Update(0.1f);
    // The press phase moves by 5 a second, so 0.1 s is half the way down.
    EXPECT_FLOAT_EQ(b->pressPhase, 0.5f);
    // One eased value drives both shifts and the shade, so they move together. The shade is cut to
    // a whole number, not rounded, and the expected value is cast in the same way.
    const float e = ease(0.5f, 0.3f, 0.3f);
    EXPECT_FLOAT_EQ(b->pressShiftX, 4.0f * e);
    EXPECT_FLOAT_EQ(b->pressShiftY, -6.0f * e);
    EXPECT_EQ(b->pressBlend, uint8_t(255.0f * e));
    b->Update(0.3f);
    // 0.5 + 0.3 x 5 would be 2.0; a held press is clamped at 1 and does not run on into the way
    // back up.
    EXPECT_FLOAT_EQ(b->pressPhase, 1.0f); // held at the bottom
    EXPECT_EQ(b->pressBlend, 255);
    EXPECT_FLOAT_EQ(b->pressShiftX, 4.0f);

    // Sliding off the ball while held lets it rise.
    live.move(300, 300);
    b->Update(0.1f);
    // It rises at the speed it sank: 1 - 0.1 x 5.
    EXPECT_FLOAT_EQ(b->pressPhase, 0.5f);
    b->Update(1.0f);
    EXPECT_FLOAT_EQ(b->pressPhase, 0.0f);
    EXPECT_EQ(b->pressBlend, 0);
    EXPECT_FLOAT_EQ(b->pressShiftY, 0.0f);
    live.up(300, 300);
    // A release away from the ball is no click, so nothing may sink it again.
    EXPECT_FALSE(b->clickAnimation);
}

TEST_F(RoundButtonKind, ClickAnimationSinksForAFifthOfASecondAndReturns)
{
    LiveLayer live("round5");
    auto* b = live.add(make(ballXml()));
    live.click(130, 130);
    ASSERT_TRUE(b->clickAnimation);
    struct Step
    {
        float phase;
        float value;
        bool running;
    };
    // After a click the phase runs from 0 to 2 at 5 a second. Up to 1 it is the depth itself,
    // beyond that the depth is 2 - phase, so 1.5 stands for 0.5. On reaching 2, after 0.4 s, the
    // phase goes back to 0 and the animation ends.
    const Step steps[] = {{0.5f, 0.5f, true}, {1.0f, 1.0f, true}, {1.5f, 0.5f, true}, {0.0f, 0.0f, false}};
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++i);
        b->Update(0.1f);
        EXPECT_FLOAT_EQ(b->pressPhase, s.phase);
        EXPECT_EQ(b->clickAnimation, s.running);
        EXPECT_EQ(b->pressBlend, uint8_t(255.0f * ease(s.value, 0.3f, 0.3f)));
    }
}

TEST_F(RoundButtonKind, GlowRisesFastFallsSlowlyAndTheLabelPhaseRuns)
{
    // The generator is seeded twice with the same number: once to work out the expected phase,
    // once so that the button draws that same value. Any other draw between the second seeding and
    // the button's constructor would break the match.
    math::SeedRandom(11);
    const float startPhase = float(math::Rand()) / 32768.0f * 3.14f;
    math::SeedRandom(11);
    LiveLayer live("round6");
    auto* b = live.add(make(ballXml()));
    EXPECT_FLOAT_EQ(b->magicPhase, startPhase);
    EXPECT_GE(b->magicPhase, 0.0f);
    EXPECT_LT(b->magicPhase, 3.14f);

    live.move(130, 130);
    // The glow rises by 5 a second and stops at 1.
    const float glowAfter[] = {0.5f, 1.0f, 1.0f};
    for (float g : glowAfter) {
        b->Update(0.1f);
        EXPECT_FLOAT_EQ(b->hoverGlow, g);
    }
    live.move(300, 300);
    b->Update(0.1f);
    // It falls at half that speed, 2.5 a second, so 0.1 s costs 0.25.
    EXPECT_FLOAT_EQ(b->hoverGlow, 0.75f);
    b->Update(1.0f);
    EXPECT_FLOAT_EQ(b->hoverGlow, 0.0f);
    // The label phase gains 4 a second whether the ball is hovered or not. The updates add up to 3
    // x 0.1 + 0.1 + 1.0 = 1.4 s, and the sum of 5.6 is not wrapped.
    EXPECT_NEAR(b->magicPhase, startPhase + 4.0f * 1.4f, 1e-4);
}

// Loads the effect descriptions once for the whole suite into the shared library; the pictures are
// still set up afresh for each test by the base class.
class RoundButtonEffects : public RoundButtonKind
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(EffectLibrary::Instance().LoadEffects(std::string(ORCHAVEL_SOURCE_DIR) + "/data/effects/Demo.xml",
                                                          "Common"));
    }
};

TEST_F(RoundButtonEffects, MagicEffectsPlayOnTheBallAndEndWithIt)
{
    std::unique_ptr<GUI::RoundButton> b(make(ballXml("", "magic='Sparkle' activeMagic='Smoke'")));
    ASSERT_NE(b->magicEffect, nullptr);
    ASSERT_NE(b->activeMagicEffect, nullptr);
    EXPECT_EQ(b->magicEffect->name, "Sparkle");
    EXPECT_EQ(b->activeMagicEffect->name, "Smoke");
    // The effect sits at (0, 0) and not at the ball's centre (130, 130), so its place does not
    // depend on where the button stands.
    EXPECT_EQ(b->magicEffect->getPosition(), FPoint(0.0f, 0.0f));
    EXPECT_EQ(b->ballEffects.proxies().size(), 2u);
    EXPECT_TRUE(b->ballEffects.IsEffectActive(b->activeMagicEffect));
    // Not among the widget's own effects, which are drawn at its corner.
    EXPECT_TRUE(b->effects->proxies().empty());

    // The pointer is copied out because the button is about to go. The effect outlives it, marked
    // as finished, until RemoveFinished; after that call the pointer must not be used.
    ParticleEffect* magic = b->magicEffect;
    b.reset();
    EXPECT_TRUE(magic->isFinished()); // the observer deletes it at its next update
    Core::effectObserver->RemoveFinished();
}

TEST_F(RoundButtonEffects, AnUnknownEffectLeavesTheBallWithoutIt)
{
    std::unique_ptr<GUI::RoundButton> b(make(ballXml("", "magic='NoSuchEffect'")));
    // An effect name the library does not know costs only the effect: the pointer stays null,
    // nothing is queued for drawing, and the core is still read.
    EXPECT_EQ(b->magicEffect, nullptr);
    EXPECT_TRUE(b->ballEffects.proxies().empty());
    EXPECT_EQ(b->radius, 30);
}

TEST(RoundButtonRegistration, TheLayerFileWordMakesARoundButton)
{
    // The factory's table is shared by the whole program, so it is emptied before the engine's
    // creators are registered, whatever earlier tests left there.
    WidgetFactory::clear();
    Core::RegisterEngineWidgetCreators();
    XmlText xml("<RoundButton name='ball'><position x='3' y='4'/></RoundButton>");
    // The root element's word alone selects the class. No pictures are named, so this also shows
    // that a ball can be built without them.
    std::unique_ptr<GUI::Widget> w(WidgetFactory::create(xml.root()));
    ASSERT_NE(dynamic_cast<GUI::RoundButton*>(w.get()), nullptr);
    EXPECT_EQ(w->name, "ball");
    EXPECT_EQ(w->position, IPoint(3, 4));
}

} // namespace
