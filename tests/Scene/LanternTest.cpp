// The swinging lanterns: the pendulum and its damping, the wind's sway, the
// mouse's push and its limit, the light a click toggles, what the
// parameters change, what a lantern saves, and a mouse move that reaches a
// lantern through a live screen.
#include "FittingsTestSupport.h"

#include <cmath>

#include "Core/ScreenImpl.h"
#include "GUI/Widget.h"
#include "Scene/VevezDynamicLantern.h"
#include "Scene/VevezStaticLantern.h"

namespace {

// The two tunings of the scenes' factories.
struct Tuning
{
    const char* what;
    float touch, push, limit, damping, wind;
};
const Tuning kLantern{"lantern", 30.0f, 1.0f, 100.0f, 1.01f, 5.0f};
const Tuning kCabbage{"cabbage", 4.0f, 0.5f, 5.0f, 1.03f, 2.0f};

// A 20 x 40 picture at (100, 200): the shifted mouse point (p.x - 10,
// p.y - 40) must lie in (100, 200) to (120, 240).
class Lantern : public testing::Test
{
protected:
    void SetUp() override { FileMask("ln-pic", 20, 40); }
    std::unique_ptr<VevezDynamicLantern> make(const Tuning& t = kLantern, const std::string& inner = "")
    {
        XmlText xml("<Object type='VevezDynamicLantern' texID='ln-pic' x='100' y='200' yBound='0'>" + inner +
                    "</Object>");
        return std::make_unique<VevezDynamicLantern>(xml.root(), "Lantern", t.touch, t.push, t.limit, t.damping,
                                                     t.wind);
    }
    // The widest swing over the time.
    static float Widest(VevezDynamicLantern& lantern, float seconds, float dt = 0.01f)
    {
        float widest = 0.0f;
        for (float t = 0.0f; t < seconds; t += dt) {
            lantern.Update(dt);
            widest = std::max(widest, std::fabs(lantern.swing));
        }
        return widest;
    }
};

TEST_F(Lantern, AtRestItHangsStillAndABrokenOneSwingsAndDiesAway)
{
    auto lantern = make();
    EXPECT_FALSE(lantern->clickSound);
    EXPECT_FLOAT_EQ(Widest(*lantern, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(lantern->DrawAngle(), 0.0f);

    lantern->AcceptMessage(Message("AddBroken"));
    EXPECT_FLOAT_EQ(lantern->speed, 100.0f);
    const float first = Widest(*lantern, 1.0f);
    EXPECT_GT(first, 5.0f);
    Widest(*lantern, 8.0f);
    EXPECT_LT(Widest(*lantern, 1.0f), first / 10.0f);
}

TEST_F(Lantern, WithoutDampingTheSwingIsAPendulumOfAboutOnePointZeroSixSeconds)
{
    auto lantern = make({"undamped", 30.0f, 1.0f, 100.0f, 1.0f, 5.0f});
    lantern->speed = 20.0f;
    // Two upward zero crossings of the swing a period apart.
    std::vector<float> crossings;
    float t = 0.0f, last = lantern->swing;
    const float dt = 0.001f;
    while (crossings.size() < 3 && t < 5.0f) {
        lantern->Update(dt);
        t += dt;
        if (last < 0.0f && lantern->swing >= 0.0f)
            crossings.push_back(t);
        last = lantern->swing;
    }
    ASSERT_EQ(crossings.size(), 3u);
    EXPECT_NEAR(crossings[2] - crossings[1], 2.0f * 3.14159f / std::sqrt(2000.0f * 3.14159f / 180.0f), 0.01f);
}

TEST_F(Lantern, TheWindSwaysItByTheWindAngleAtTheKindsFrequency)
{
    for (const Tuning& tuning : {kLantern, kCabbage}) {
        auto lantern = make(tuning);
        Message wind("SetWindVector");
        wind.getVariables().setFPoint("WindVector", FPoint(1.0f, 0.0f));
        lantern->AcceptMessage(wind);
        float widest = 0.0f;
        for (int i = 0; i < 1000; ++i) {
            lantern->time = 0.01f * float(i);
            widest = std::max(widest, std::fabs(lantern->DrawAngle()));
            // A period later the angle is the same.
            const float now = lantern->DrawAngle();
            lantern->time += 2.0f * 3.14159265f / tuning.wind;
            EXPECT_NEAR(lantern->DrawAngle(), now, 0.01f) << tuning.what;
        }
        EXPECT_NEAR(widest, 10.0f, 0.01f) << tuning.what;
    }
}

TEST_F(Lantern, AtRestAnyMouseMoveHoldsTheSpeedToTheTouchLimit)
{
    const struct
    {
        Tuning tuning;
        float held;
    } cases[] = {{kLantern, 267.95f}, {kCabbage, 4.87f}};
    for (const auto& c : cases) {
        for (float sign : {1.0f, -1.0f}) {
            auto lantern = make(c.tuning);
            lantern->speed = sign * 1000.0f;
            lantern->MouseMove(IPoint(0, 0)); // far from it
            EXPECT_NEAR(lantern->speed, sign * c.held, 0.01f) << c.tuning.what;
        }
    }
}

TEST_F(Lantern, TheMousePushesItByItsSidewaysTravelWithinTheLimit)
{
    auto lantern = make();
    lantern->MouseMove(IPoint(112, 242)); // shifted (102, 202): inside
    EXPECT_TRUE(lantern->underMouse);
    EXPECT_TRUE(lantern->highlighted);
    lantern->speed = 0.0f;
    lantern->MouseMove(IPoint(117, 242)); // 5 to the right, above its y
    EXPECT_FLOAT_EQ(lantern->speed, 5.0f);
    lantern->MouseMove(IPoint(300, 242)); // outside: no push
    EXPECT_FALSE(lantern->underMouse);
    EXPECT_FLOAT_EQ(lantern->speed, 5.0f);

    // The push is limited per move (the cabbage's 5 at half the travel).
    auto cabbage = make(kCabbage);
    cabbage->MouseMove(IPoint(110, 245));
    cabbage->MouseMove(IPoint(129, 245));
    EXPECT_NEAR(cabbage->speed, 4.87f, 0.01f); // a push of 5, then the touch limit
    cabbage->speed = 0.0f;
    cabbage->stiffness = 1e6f; // lifts the touch limit
    cabbage->MouseMove(IPoint(110, 245));
    EXPECT_FLOAT_EQ(cabbage->speed, -5.0f);
}

TEST_F(Lantern, AClickTogglesTheLightWithItsSampleBothWays)
{
    FittingEffects effects({}, {"Glow2"});
    FittingSounds sounds({"LightOn"});
    auto lantern = make(kLantern, "<EffConst name='Glow'/><EffConst2 name='Glow2'/>");
    EXPECT_FALSE(lantern->MouseDown(IPoint(115, 250)));
    EXPECT_TRUE(lantern->lit);
    EXPECT_EQ(EffectNames(lantern->lightEffects), (std::vector<std::string>{"Glow", "Glow2"}));
    EXPECT_EQ(sounds.voices("LightOn"), 1);

    lantern->MouseDown(IPoint(115, 250));
    EXPECT_FALSE(lantern->lit);
    EXPECT_TRUE(lantern->lightEffects.proxies().empty());
    EXPECT_EQ(sounds.voices("LightOn"), 2);

    // A click beside it, or on it while it is bought, leaves the light.
    lantern->MouseDown(IPoint(300, 250));
    lantern->StartBuying(true, 0.0f);
    EXPECT_FLOAT_EQ(lantern->speed, 20.0f);
    lantern->MouseDown(IPoint(115, 250));
    EXPECT_FALSE(lantern->lit);
    EXPECT_EQ(sounds.voices("LightOn"), 2);
}

// The lights put out are let go at once and deleted at the observer's next
// update: a lantern gone before that is not reached through them (the
// address checker fails the run if it is).
TEST_F(Lantern, LightsPutOutOutliveTheLanternThatLetThemGo)
{
    FittingEffects effects({}, {"Glow2"});
    FittingSounds sounds({"LightOn"});
    auto lantern = make(kLantern, "<EffConst name='Glow'/><EffConst2 name='Glow2'/>");
    lantern->MouseDown(IPoint(115, 250));
    lantern->MouseDown(IPoint(115, 250));
    ASSERT_FALSE(lantern->lit);
    ASSERT_EQ(effects.observer->proxies().size(), 2u);
    lantern.reset();
    effects.update(0.01f);
    EXPECT_TRUE(effects.observer->proxies().empty());
}

TEST_F(Lantern, TheParametersMirrorPivotAndStopTheSwing)
{
    auto plain = make();
    EXPECT_FALSE(plain->mirrored);
    EXPECT_FALSE(plain->rotationDisabled);
    EXPECT_FLOAT_EQ(plain->maxTouchAngle, 30.0f);

    auto set = make(kLantern, "<AddParameters mirror='false' disable_rotate='no' base_point_x='3' base_point_y='4'"
                              " max_wind_angle='6' max_ang_on_touch='12'/>");
    EXPECT_TRUE(set->mirrored); // whatever the value says
    EXPECT_TRUE(set->rotationDisabled);
    EXPECT_FLOAT_EQ(set->pivotX, 3.0f);
    EXPECT_FLOAT_EQ(set->pivotY, 4.0f);
    EXPECT_FLOAT_EQ(set->maxWindAngle, 6.0f);
    EXPECT_FLOAT_EQ(set->maxTouchAngle, 12.0f);
    set->AcceptMessage(Message("AddBroken"));
    EXPECT_FLOAT_EQ(Widest(*set, 1.0f), 0.0f);

    // The pivot moves the area the mouse finds it in.
    set->MouseMove(IPoint(108, 237)); // shifted (98, 197): inside (97, 196) to (117, 236)
    EXPECT_TRUE(set->underMouse);
}

TEST_F(Lantern, ItSavesItsParametersAndLightsButNotItsTouchAngle)
{
    auto lantern = make(kLantern, "<AddParameters mirror='' base_point_x='2.5' max_ang_on_touch='12'/>"
                                  "<EffConst name='Glow'/>");
    const std::string saved = Saved(*lantern);
    EXPECT_NE(saved.find("<AddParameters max_wind_angle=\"10\" base_point_x=\"2.5\" base_point_y=\"0\" "
                         "mirror=\"true\" />"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<EffConst name=\"Glow\""), std::string::npos);
    EXPECT_EQ(saved.find("max_ang_on_touch"), std::string::npos);
    EXPECT_EQ(saved.find("disable_rotate"), std::string::npos);

    XmlText still("<Object type='VevezStaticLantern' texID='ln-pic' x='1' y='2' yBound='0' mirror='false'/>");
    VevezStaticLantern staticLantern(still.root(), "Still");
    EXPECT_TRUE(staticLantern.mirrored);
    EXPECT_NE(Saved(staticLantern).find("mirror=\"true\""), std::string::npos);
}

// A scene of one lantern on a layer of the screen, fed the screen's mouse.
class LanternScene : public GUI::Widget
{
public:
    explicit LanternScene(std::unique_ptr<VevezDynamicLantern> hung)
        : GUI::Widget("LanternScene"), lantern(std::move(hung))
    {
        rectangle = IRect(0, 0, 1024, 768);
    }
    void MouseMove(IPoint point) override { lantern->MouseMove(point); }
    std::unique_ptr<VevezDynamicLantern> lantern;
};

TEST_F(Lantern, AMouseMoveThroughTheScreenPushesTheLantern)
{
    LiveLayer live("lantern-scene");
    auto* scene = live.add(new LanternScene(make()));
    VevezDynamicLantern& lantern = *scene->lantern;
    live.move(50, 242); // beside it: shifted (40, 202)
    EXPECT_FALSE(lantern.underMouse);
    live.move(112, 242); // over it: shifted (102, 202)
    EXPECT_TRUE(lantern.underMouse);
    EXPECT_FLOAT_EQ(lantern.speed, 62.0f);
    lantern.Update(0.1f);
    EXPECT_GT(lantern.swing, 0.0f);
}

} // namespace
