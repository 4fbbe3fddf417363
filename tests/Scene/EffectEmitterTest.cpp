// Click-effect emitters: what they read and write back, and when and where
// they start an effect.
#include "SceneTestSupport.h"

#include "Scene/EffectEmitter.h"
#include "math/Random.h"

#include <set>
#include <utility>

namespace {

// The child's name is a parameter, but Load is always asked for "EffOnClick". Passing another name
// therefore gives an emitter whose element was not found.
EffectEmitter Loaded(const std::string& attributes, const std::string& child = "EffOnClick")
{
    XmlText xml("<Object><" + child + " " + attributes + "/></Object>");
    EffectEmitter emitter;
    emitter.Load(xml.root(), "EffOnClick");
    return emitter;
}

// Save adds its element under the one it is given, so an emitter that writes nothing leaves a bare
// "<Object />".
std::string SavedEmitter(const EffectEmitter& emitter)
{
    TiXmlElement element("Object");
    emitter.Save(&element);
    return Printed(element);
}

TEST(EffectEmitter, SavesBackExactlyTheKeysItRead)
{
    // The saved keys follow Save's own order, not the order read. A key that was present is
    // written even when its value came out as 0, as with rand_x_diff='x', and disable_fish='7'
    // comes back as 1 because only a flag is kept.
    const struct {
        const char* read;
        const char* saved;
    } cases[] = {
        {"name='Puff' x='10' y='20'", "<Object><EffOnClick name=\"Puff\" x=\"10\" y=\"20\" /></Object>"},
        {"disable_fish='7' interval_between='1.5' name='Puff' rand_y_diff='3'",
         "<Object><EffOnClick name=\"Puff\" rand_y_diff=\"3\" interval_between=\"1.5\" disable_fish=\"1\" />"
         "</Object>"},
        {"name='Puff' num_simult='2' rand_x_diff='x'",
         "<Object><EffOnClick name=\"Puff\" rand_x_diff=\"0\" num_simult=\"2\" /></Object>"},
        // Switched off, or never named: nothing is written.
        {"name='fire-fly' x='1'", "<Object />"},
        {"x='1' y='2'", "<Object />"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        EXPECT_EQ(SavedEmitter(Loaded(c.read)), c.saved);
    }
    EXPECT_EQ(SavedEmitter(Loaded("name='Puff'", "Other")), "<Object />");
}

TEST(EffectEmitter, ReadsItsSettingsAndTheOrigin)
{
    const EffectEmitter e = Loaded("name='Puff' x='10' y='-20' rand_x_diff='4' rand_y_diff='5' num_simult='2' "
                                   "interval_between='0.25' disable_fish='0'");
    EXPECT_EQ(e.effectName, "Puff");
    EXPECT_EQ(e.elementName, "EffOnClick");
    EXPECT_EQ(e.origin, IPoint(10, -20));
    EXPECT_EQ(e.randomSpread, IPoint(4, 5));
    EXPECT_EQ(e.numSimult, 2);
    EXPECT_EQ(e.intervalBetween, 0.25f);
    EXPECT_FALSE(e.disableFish);
    const EffectEmitter defaults = Loaded("name='Puff'");
    // Without the key the limit on running effects is 999, so an emitter that sets none is in
    // practice held back only by its interval.
    EXPECT_EQ(defaults.numSimult, 999);
    EXPECT_EQ(defaults.origin, IPoint(0, 0));
}

TEST(EffectEmitter, RefusesBeyondItsLimits)
{
    EffectScope effects;
    EffectsContainer container;
    EffectEmitter emitter = Loaded("name='Glow' num_simult='2' interval_between='1.5'");
    const IPoint click(0, 0);

    emitter.Emit(container, click); // 0 s since construction: too soon
    EXPECT_TRUE(container.proxies().empty());
    emitter.AddTime(1.5f);
    emitter.Emit(container, click);
    EXPECT_EQ(container.proxies().size(), 1u);
    // An accepted start sets the timer back to 0, so this second counts from the first effect and
    // falls short of 1.5.
    emitter.AddTime(1.0f);
    emitter.Emit(container, click); // one second after the first
    EXPECT_EQ(container.proxies().size(), 1u);
    // The refused try did not reset the timer: 1.0 + 0.5 reaches 1.5, and a wait exactly equal to
    // the interval is enough.
    emitter.AddTime(0.5f);
    emitter.Emit(container, click);
    EXPECT_EQ(container.proxies().size(), 2u);
    // Five seconds are well past the interval, so only num_simult='2' can refuse this start.
    // Nothing updates the container, so both effects still count as running.
    emitter.AddTime(5.0f);
    emitter.Emit(container, click); // two are still running
    EXPECT_EQ(container.proxies().size(), 2u);

    EffectEmitter off = Loaded("name='Glow' disable_fish='1'");
    EffectEmitter retired = Loaded("name='fire-fly'");
    EffectEmitter unknown = Loaded("name='Nowhere'");
    EffectsContainer other;
    // Ten seconds are added and the container is a new one, so neither the interval nor the number
    // of running effects can be the cause of the refusal.
    for (EffectEmitter* e : {&off, &retired, &unknown}) {
        e->AddTime(10.0f);
        e->Emit(other, click);
    }
    EXPECT_TRUE(other.proxies().empty());
}

// The origin is (100, 200) and rand_x_diff='20' is the radius. A click at (150, 200) is 50 away,
// so its offset is scaled by 20 / 50 and the start is (120, 200). A click at (106, 208) is 10
// away, by the offsets 6 and 8, and is kept as it is.
TEST(EffectEmitter, AClickBeyondTheRadiusStartsOnItsCircle)
{
    EffectScope effects;
    const struct {
        IPoint click;
        FPoint start;
    } cases[] = {
        {IPoint(150, 200), FPoint(120, 200)}, // 50 to the right: 20 out
        {IPoint(100, 160), FPoint(100, 180)}, // 40 down: 20 down
        {IPoint(106, 208), FPoint(106, 208)}, // 10 away: at the click
        {IPoint(120, 200), FPoint(120, 200)}, // on the circle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.click.x << "," << c.click.y);
        EffectsContainer container;
        // The spread of 500 in y shows that only the x spread sets the radius. With no
        // interval_between, the first Emit is accepted without any time added.
        EffectEmitter emitter = Loaded("name='Puff' x='100' y='200' rand_x_diff='20' rand_y_diff='500'");
        emitter.Emit(container, c.click);
        const FPoint at = OnlyEffectAt(container);
        EXPECT_NEAR(at.x, c.start.x, 1e-4);
        EXPECT_NEAR(at.y, c.start.y, 1e-4);
        EXPECT_EQ(emitter.timer, 0.0f);
    }
}

TEST(EffectEmitter, WithoutAPointItStartsAtRandomWithinTheSpread)
{
    EffectScope effects;
    EffectEmitter emitter = Loaded("name='Glow' x='100' y='200' rand_x_diff='3' rand_y_diff='2'");
    // A fixed seed makes each run draw the same places, so the count at the end cannot fail by
    // chance.
    math::SeedRandom(5);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 200; ++i) {
        // A fresh container on each pass holds just the one effect whose place is read.
        EffectsContainer container;
        // An x of -1 is enough to mean that there is no point, even though y is 50.
        emitter.Emit(container, IPoint(-1, 50));
        const FPoint at = OnlyEffectAt(container);
        // The places are positive, so the cast to int loses nothing to sign; the offset is taken
        // only afterwards.
        const int dx = static_cast<int>(at.x) - 100, dy = static_cast<int>(at.y) - 200;
        ASSERT_TRUE(dx >= -3 && dx < 3 && dy >= -2 && dy < 2) << dx << "," << dy;
        seen.insert({dx, dy});
    }
    // A spread of 3 gives the six offsets -3 to 2 and a spread of 2 the four offsets -2 to 1, so
    // there are 6 x 4 = 24 places.
    EXPECT_EQ(seen.size(), 24u); // every place of the half-open ranges comes up
}

} // namespace
