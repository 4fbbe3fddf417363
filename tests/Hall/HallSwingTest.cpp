// The hall's lantern and pendulum: the damped swing of one update, the
// mouse's push with its touch and speed limits, the design strip that
// holds a lantern still, the hard push, the wind alone, the flame two
// clicks light and end, and which of the two a "mirror" of "false" flips.
#include <cmath>
#include <memory>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "GUI/Widget.h"
#include "Hall/HallDynamicLantern.h"
#include "Hall/HallPendulum.h"
#include "Scene/FittingsTestSupport.h"
#include "Scene/SceneDrawingTest.h"

namespace {

// The fittings keep their angles in degrees, while std::sin and std::cos take radians.
const float kRadians = 3.14159265358979f / 180.0f;

// A shop whose "GetState" answers the state the test gives.
class StateShop : public GUI::Widget
{
public:
    explicit StateShop(int state_) : GUI::Widget("Shop"), state(state_) {}
    Message QueryState(const Message& message) override
    {
        // The state travels as the message's integer; a query of another name gets an empty
        // message.
        return message.is("GetState") ? Message("State", state) : Message();
    }
    int state;
};

class ShopInState
{
public:
    explicit ShopInState(int state)
    {
        Layer* layer = new Layer("Shop");
        layer->addWidget(new StateShop(state));
        Core::guiManager.addLayer(layer);
    }
    // This clears every layer of the manager, not just the shop's, so two of these must not
    // overlap. Copying is forbidden because the copy's end would clear them too.
    ~ShopInState() { Core::guiManager.clear(); }
    ShopInState(const ShopInState&) = delete;
    ShopInState& operator=(const ShopInState&) = delete;
};

// A 20 x 40 picture hung at (100, 200) by its pivot (10, 40): the hit
// rectangle of the shifted point (pointer - (10, 40)) is (90, 160) to
// (110, 200), below the lantern's y.
std::string Element(const std::string& type, const std::string& more = "", const std::string& inner = "")
{
    // The text in more becomes attributes of Object, and the text in inner becomes attributes of
    // AddParameters. A test that needs a child element such as posEffect has to write its own XML.
    return "<Object type='" + type + "' texID='hs-pic' x='100' y='200' yBound='0' " + more +
           "><AddParameters base_point_x='10' base_point_y='40' " + inner + "/></Object>";
}

template <class Kind>
std::unique_ptr<Kind> Make(const std::string& xmlText)
{
    XmlText xml(xmlText);
    // Of the numbers, 30 is the widest angle in degrees, 100 the most speed a touch may give and
    // 1.01 the divisor applied to the speed in each update. The XML is destroyed on return, so the
    // fitting must not go on using its element.
    return std::make_unique<Kind>(xml.root(), "Swing", 30.0f, 1.0f, 100.0f, 1.01f, 5.0f);
}

// The pointer whose shifted point is p.
IPoint Pointer(int px, int py)
{
    // Adding the pivot undoes the shift, so tests can name points in the hit rectangle's own
    // terms: Pointer(100, 180) is really (110, 220).
    return IPoint(px + 10, py + 40);
}

class HallSwing : public testing::Test
{
protected:
    // The picture has to be there before a fitting is made, and its 20 x 40 size gives the hit
    // rectangle the tests rely on.
    void SetUp() override { FileMask("hs-pic", 20, 40); }
    GameScope game;
};

TEST_F(HallSwing, OneUpdateTurnsByTheSpeedThenPullsBackAndDividesOnce)
{
    struct Case
    {
        const char* type;
        float gravity;
    };
    for (const Case& c : {Case{"HallDynamicLantern", 2000.0f}, Case{"Pendulum", 50.0f}}) {
        SCOPED_TRACE(c.type);
        // Both kinds share this base and the same formula; only their gravity differs, 2000
        // against 50.
        std::unique_ptr<HallSwingingFitting> swing;
        if (std::string(c.type) == "Pendulum")
            swing = Make<HallPendulum>(Element(c.type));
        else
            swing = Make<HallDynamicLantern>(Element(c.type));
        EXPECT_FLOAT_EQ(swing->gravity, c.gravity);
        swing->angle = 10.0f;
        swing->speed = 40.0f;
        swing->Update(0.01f);
        const float angle = 10.0f + 0.01f * 40.0f;
        EXPECT_FLOAT_EQ(swing->angle, angle);
        // The pull uses the angle already turned, 10.4 degrees and not 10. For the lantern that is
        // (40 - 20 * 0.1805) / 1.01, about 36.03; for the pendulum about 39.51.
        EXPECT_NEAR(swing->speed, (40.0f - 0.01f * c.gravity * std::sin(angle * kRadians)) / 1.01f, 1e-4f);
        // The damping is per update, whatever its length: without gravity
        // a second of a thousand updates keeps far less speed than a second
        // of ten, so the swing dies with the frame rate.
        swing->gravity = 0.0f;
        for (int updates : {10, 1000}) {
            swing->speed = 100.0f;
            for (int i = 0; i < updates; ++i)
                swing->Update(1.0f / float(updates));
            // Ten updates leave about 90.5 of the 100, a thousand only about 0.005.
            EXPECT_NEAR(swing->speed, 100.0f / std::pow(1.01f, float(updates)), 1e-3f) << updates;
        }
    }
}

TEST_F(HallSwing, AFarPushAboveTheLanternIsCutToTheTouchLimitAndThenToTheSpeedLimit)
{
    auto lantern = Make<HallDynamicLantern>(Element("HallDynamicLantern"));
    // The first move falls outside the rectangle, so it pushes nothing and only sets the place the
    // next push is measured from.
    lantern->MouseMove(Pointer(-400, 180));
    EXPECT_FALSE(lantern->IsUnderMouse());
    lantern->MouseMove(Pointer(100, 180));
    EXPECT_TRUE(lantern->IsUnderMouse());
    EXPECT_TRUE(lantern->IsHighlighted());
    // The pointer went 500 to the right, and the touch limit cuts that to 100. At angle 0 the
    // speed limit is 2000 * (1 - cos 30), about 268, so it does not cut further. The sign is
    // negative because the pointer is above the lantern's y.
    EXPECT_FLOAT_EQ(lantern->speed, -100.0f);

    // Near the widest angle the limit is tighter than the push.
    const float limit = 2000.0f * (std::cos(28.0f * kRadians) - std::cos(30.0f * kRadians));
    lantern->speed = 0.0f;
    lantern->angle = 28.0f;
    lantern->MouseMove(Pointer(-400, 180));
    lantern->MouseMove(Pointer(100, 180));
    // The push is first cut to 100 and then to the speed limit, which at 28 degrees is only about
    // 33.8.
    EXPECT_NEAR(lantern->speed, -limit, 1e-3f);
    // At the widest angle every move stops it.
    lantern->angle = 30.0f;
    lantern->speed = 50.0f;
    // This move does not touch the lantern, yet the speed limit still applies, and at 30 degrees
    // it is 0.
    lantern->MouseMove(Pointer(-400, 180));
    EXPECT_NEAR(lantern->speed, 0.0f, 1e-3f);
}

TEST_F(HallSwing, ThePushTurnsTheOtherWayBelowTheLanternsY)
{
    XmlText xml("<Object type='HallDynamicLantern' texID='hs-pic' x='100' y='200' yBound='0'/>");
    // The lantern is built by hand because Element always writes a pivot.
    HallDynamicLantern lantern(xml.root(), "Low", 30.0f, 1.0f, 100.0f, 1.01f, 5.0f);
    // No pivot: the hit rectangle is (100, 200) to (120, 240).
    lantern.MouseMove(Pointer(95, 220));
    lantern.MouseMove(Pointer(110, 220));
    // The pointer moved from 95 to 110, and 15 is under both limits. Its y of 220 lies below the
    // lantern's 200, so the speed is positive.
    EXPECT_FLOAT_EQ(lantern.speed, 15.0f);
}

TEST_F(HallSwing, WhileTheShopShowsItsDesignStripABrushStopsTheLanternAndKeepsTheLastPointer)
{
    auto lantern = Make<HallDynamicLantern>(Element("HallDynamicLantern"));
    lantern->MouseMove(Pointer(-400, 180));
    lantern->speed = 70.0f;
    {
        // State 2 is the design strip. The inner scope removes this shop before the one with state
        // 1 is added.
        ShopInState strip(2);
        lantern->MouseMove(Pointer(100, 180));
        EXPECT_FLOAT_EQ(lantern->speed, 0.0f);
        EXPECT_TRUE(lantern->IsUnderMouse());
        EXPECT_EQ(lantern->lastPointer, IPoint(-400, 180));
    }
    // Once the strip is gone the next push measures from the older place.
    ShopInState page(1);
    lantern->MouseMove(Pointer(100, 181));
    // From the kept pointer at -400 the push is 500, cut to 100. Had the brush stored its own
    // place, x would not have changed and there would be no push.
    EXPECT_FLOAT_EQ(lantern->speed, -100.0f);
}

TEST_F(HallSwing, AHardPushIsNotLimitedUntilTheNextMouseMove)
{
    auto lantern = Make<HallDynamicLantern>(Element("HallDynamicLantern"));
    lantern->angle = 29.0f;
    lantern->AcceptMessage(Message("AddBroken"));
    // At 29 degrees the speed limit is only about 17.2, so a speed of 100 shows that the message
    // skips it. The move that follows applies it, although the pointer is far from the lantern.
    EXPECT_FLOAT_EQ(lantern->speed, 100.0f);
    lantern->MouseMove(Pointer(-400, 0));
    EXPECT_LT(lantern->speed, 100.0f);
}

TEST_F(HallSwing, WithRotationOffOnlyTheWindSwaysIt)
{
    auto lantern = Make<HallDynamicLantern>(Element("HallDynamicLantern", "", "disable_rotate='false'"));
    // A disable_rotate of "false" still ends with the rotation disabled.
    EXPECT_TRUE(lantern->rotationDisabled);
    lantern->AcceptMessage(Message("AddBroken"));
    for (int i = 0; i < 50; ++i)
        lantern->Update(0.02f);
    // One second of updates after a hard push leaves the angle at 0.
    EXPECT_FLOAT_EQ(lantern->angle, 0.0f);
    EXPECT_FLOAT_EQ(lantern->DrawAngle(), 0.0f);

    Message wind("SetWindVector");
    wind.getVariables().setFPoint("WindVector", FPoint(0.6f, 0.8f));
    lantern->AcceptMessage(wind);
    // The clock and phase are read from the lantern itself, so the test does not depend on where
    // its sway starts. No update comes between the message and the check: the wind enters through
    // DrawAngle, not through the angle.
    const float expected = std::sin((lantern->clock + lantern->phase) * 5.0f) * 10.0f;
    EXPECT_NEAR(lantern->DrawAngle(), expected, 1e-4f);

    // The pendulum takes no wind: only its swing turns it.
    auto pendulum = Make<HallPendulum>(Element("Pendulum"));
    pendulum->AcceptMessage(wind);
    EXPECT_FLOAT_EQ(pendulum->DrawAngle(), 0.0f);
}

TEST_F(HallSwing, TheFirstClickLightsTheFlameAndTheSecondEndsItWithTheSoundEachTime)
{
    // The effects and sounds are declared before the lantern, so they exist when it is made and
    // outlive it.
    FittingEffects effects({}, {"Flame"});
    FittingSounds sounds({"LightOn"});
    auto lantern = Make<HallDynamicLantern>(
        "<Object type='HallDynamicLantern' texID='hs-pic' x='100' y='200' yBound='0' effect='Flame'>"
        "<posEffect x='4' y='6'/><AddParameters base_point_x='10' base_point_y='40'/></Object>");
    // The click lights the flame and still returns false, so the return value does not tell
    // whether the lantern reacted.
    EXPECT_FALSE(lantern->MouseDown(Pointer(100, 180)));
    ASSERT_NE(lantern->runningEffect, nullptr);
    EXPECT_EQ(OnlyEffectAt(lantern->lightEffects), FPoint(4, 6));
    EXPECT_EQ(sounds.voices("LightOn"), 1);

    // The pointer is kept here because the second click sets runningEffect to null. The effect
    // itself is only finished by that click, not yet deleted, so it can still be asked.
    ParticleEffect* flame = lantern->runningEffect;
    EXPECT_FALSE(lantern->MouseDown(Pointer(100, 180)));
    EXPECT_EQ(lantern->runningEffect, nullptr);
    EXPECT_TRUE(flame->isFinished());
    EXPECT_EQ(sounds.voices("LightOn"), 2);
    // A click beside it does nothing.
    EXPECT_FALSE(lantern->MouseDown(Pointer(300, 180)));
    EXPECT_EQ(sounds.voices("LightOn"), 2);
}

TEST_F(HallSwing, AFlameThatWentOutByItselfIsLitAgainByTheNextClick)
{
    FittingEffects effects({"Spark"});
    FittingSounds sounds({"LightOn"});
    auto lantern = Make<HallDynamicLantern>(
        "<Object type='HallDynamicLantern' texID='hs-pic' x='100' y='200' yBound='0' effect='Spark'>"
        "<posEffect x='0' y='0'/><AddParameters base_point_x='10' base_point_y='40'/></Object>");
    lantern->MouseDown(Pointer(100, 180));
    ASSERT_NE(lantern->runningEffect, nullptr);
    // The spark ends by itself and the observer deletes it.
    for (int i = 0; i < 40; ++i) {
        // Forty rounds of 0.1 make four seconds, enough for the spark to run out and its proxy to
        // go.
        lantern->lightEffects.DrawAll();
        effects.update(0.1f);
    }
    EXPECT_TRUE(lantern->lightEffects.proxies().empty());
    lantern->MouseDown(Pointer(100, 180));
    // Since the spark is gone, this click counts as a first one again; it does not end anything.
    EXPECT_NE(lantern->runningEffect, nullptr);
    EXPECT_EQ(lantern->lightEffects.proxies().size(), 1u);
}

TEST_F(HallSwing, APendulumWithoutAnEffectIgnoresClicksAndIsNeverHighlighted)
{
    FittingSounds sounds({"LightOn"});
    auto pendulum = Make<HallPendulum>(Element("Pendulum"));
    EXPECT_FALSE(pendulum->MouseDown(Pointer(100, 180)));
    EXPECT_EQ(sounds.voices("LightOn"), 0);
    pendulum->MouseMove(Pointer(-400, 180));
    pendulum->MouseMove(Pointer(100, 180));
    // The same pointer position puts a lantern under the mouse; a pendulum denies it but is still
    // pushed.
    EXPECT_FALSE(pendulum->IsUnderMouse());
    EXPECT_FALSE(pendulum->IsHighlighted());
    // Pushed like a lantern, then held by its much lower speed limit.
    EXPECT_NEAR(pendulum->speed, -50.0f * (1.0f - std::cos(30.0f * kRadians)), 1e-3f);
}

TEST_F(HallSwing, ItFadesInOverTheLastHalfSecondOfItsDelay)
{
    auto lantern = Make<HallDynamicLantern>(Element("HallDynamicLantern"));
    lantern->ResetAlpha(1.0f);
    EXPECT_FLOAT_EQ(lantern->lightAlpha, 0.0f);
    lantern->Update(0.25f);
    EXPECT_FLOAT_EQ(lantern->lightAlpha, 0.0f);
    lantern->Update(0.35f);
    // After this update 0.4 of the delay is left, inside the last half second. The whole step then
    // counts, 0.35 / 0.5 = 0.7, even the part before that half second began.
    EXPECT_NEAR(lantern->lightAlpha, 0.7f, 1e-4f);
    lantern->Update(0.5f);
    // Another 0.5 would carry the alpha past 1 and the delay below 0, so both are held at their
    // ends.
    EXPECT_FLOAT_EQ(lantern->lightAlpha, 1.0f);
    EXPECT_FLOAT_EQ(lantern->lightDelay, 0.0f);
    lantern->StartBuying(true, -1000.0f);
    EXPECT_FLOAT_EQ(lantern->speed, 20.0f);
}

TEST_F(HallSwing, SavedSettingsReadBackTheSame)
{
    auto lantern = Make<HallDynamicLantern>(
        "<Object type='HallDynamicLantern' texID='hs-pic' x='100' y='200' yBound='0' effect='Flame'>"
        "<posEffect x='4' y='6'/><AddParameters name='hs-pic' x='3' y='5' max_wind_angle='7' base_point_x='10'"
        " base_point_y='40' mirror='false' random_vector='1'/></Object>");
    const std::string saved = Saved(*lantern);
    // The mirror given as "false" is saved as "true", and reading "true" gives the same setting,
    // so the second saving matches the first.
    EXPECT_NE(saved.find("mirror=\"true\""), std::string::npos);
    EXPECT_NE(saved.find("random_vector=\"true\""), std::string::npos);
    // A setting that the element did not give is not written either.
    EXPECT_EQ(saved.find("max_ang_on_touch"), std::string::npos);
    XmlText again(saved);
    // The arguments repeat those of Make, so whatever the text leaves out starts from the same
    // values.
    HallDynamicLantern copy(again.root(), "Swing", 30.0f, 1.0f, 100.0f, 1.01f, 5.0f);
    // Comparing the two texts covers each setting that is written, but a setting lost in the first
    // saving would not show here.
    EXPECT_EQ(Saved(copy), saved);
}

class HallSwingDrawing : public SceneDrawingTest
{
};

TEST_F(HallSwingDrawing, AMirrorOfFalseFlipsALanternButNotAPendulum)
{
    GameScope game;
    // White in its left half, clear in its right.
    FileDevicePicture(*dev, "hs-half", 20, 10, [](int px, int) { return px < 10 ? 0xFFFFFFFFu : 0u; });
    const std::string inner = "<AddParameters mirror='false'/>";
    struct Case
    {
        const char* type;
        bool flipped;
    };
    for (const Case& c : {Case{"HallDynamicLantern", true}, Case{"Pendulum", false}}) {
        SCOPED_TRACE(c.type);
        XmlText xml(std::string("<Object type='") + c.type + "' texID='hs-half' x='100' y='100' yBound='0'>" +
                    inner + "</Object>");
        std::unique_ptr<GardenObject> swing;
        if (std::string(c.type) == "Pendulum")
            swing = std::make_unique<HallPendulum>(xml.root(), "P", 30.0f, 1.0f, 100.0f, 1.01f, 5.0f);
        else
            swing = std::make_unique<HallDynamicLantern>(xml.root(), "L", 30.0f, 1.0f, 100.0f, 1.01f, 5.0f);
        // Both kinds are drawn at the same place, so the first one's pixels must go before the
        // second is drawn.
        clear();
        swing->Draw();
        // The picture covers x from 100 to 119, so 104 lies in its left half and 115 in its right.
        // Unflipped, the white is at 104; flipped, it is at 115.
        EXPECT_EQ(grey(104, 105), c.flipped ? 0 : 255);
        EXPECT_EQ(grey(115, 105), c.flipped ? 255 : 0);
    }
}

} // namespace
