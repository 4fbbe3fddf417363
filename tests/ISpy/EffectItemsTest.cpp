// The effect and sound kinds on a step clock: when a hover or a click starts
// the effect, how leaving fades it, when it freezes, the spray's hand, the
// constant and the timed effects, and the sound item's voices through a
// sound manager of the test's own.
#include <algorithm>
#include <cmath>

#include "ISpy/ISpyClickEffect.h"
#include "ISpy/ISpyConstEffect.h"
#include "ISpy/ISpySound.h"
#include "ISpy/ISpySpray.h"
#include "ISpy/ISpyTimeEffect.h"
#include "ItemTestSupport.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

// The effects of a container that still play.
int Playing(const EffectsContainer& effects)
{
    // Finished effects can stay in the container, so this may be lower than proxies().size(). The
    // pointer is tested first because a proxy may hold no effect.
    return int(std::count_if(effects.proxies().begin(), effects.proxies().end(),
                             [](const EffectProxyPtr& p) { return p->effect && !p->effect->isFinished(); }));
}

// A 40 x 40 picture at (100, 100); "NotFound" runs until it is ended.
class EffectItems : public ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        picture("p", 40, 40);
    }

    template <class Item>
    std::unique_ptr<Item> item(const std::string& type, const std::string& attributes)
    {
        // The type attribute and the Item argument have to name the same kind. The object id is
        // fixed to "item", which the log texts and the find message below rely on, and textureId
        // 'p' needs the picture SetUp filed.
        return make<Item>("<picture textureId='p' x='100' y='100' objectId='item' name='Thing'><attributes type='" +
                          type + "' " + attributes + "/></picture>");
    }

    // The middle of the picture, which covers 100 to 140 on both axes; away lies well outside it.
    const IPoint over{120, 120};
    const IPoint away{300, 300};
};

TEST_F(EffectItems, AHoverStartsTheEffectOnceAfterTheDelay)
{
    auto effect = item<ISpyClickEffect>("Effect", "eff_name='NotFound' x='5' y='6'");
    // A new item's clock does not begin at zero: at 0.4 it is just short of the default delay, so
    // the tests below need only a 0.2 s update (0.6 in all) before a hover or click can start
    // something.
    EXPECT_FLOAT_EQ(effect->sinceStart, 0.4f);
    effect->MouseMove(over);
    EXPECT_EQ(Playing(effect->container.effects), 0) << "0.4 s is not past the delay of 0.5";

    // 0.4 + 0.15 = 0.55 s, now past the delay, so the same hover starts the effect.
    effect->Update(0.15f);
    effect->MouseMove(over);
    ASSERT_EQ(Playing(effect->container.effects), 1);
    EXPECT_EQ(effect->runningEffect->getPosition(), FPoint(5.0f, 6.0f));
    // Ten steps add a full second, twice the delay, so the clock would allow another start; only
    // the effect still running holds it back.
    for (int i = 0; i < 10; ++i) {
        effect->Update(0.1f);
        effect->MouseMove(over);
    }
    EXPECT_EQ(Playing(effect->container.effects), 1) << "not again while it plays";
    EXPECT_FALSE(effect->MouseDown(over)) << "the click goes on to the board";
}

TEST_F(EffectItems, AHoverWaitsTimeForStartOnTheItemAndLeavingResetsTheCount)
{
    auto effect = item<ISpyClickEffect>("Effect", "eff_name='NotFound' timeForStart='2'");
    effect->MouseMove(over);
    // With timeForStart the start comes from Update, not from the mouse move: three steps make 1.5
    // s of the 2 needed.
    for (int i = 0; i < 3; ++i)
        effect->Update(0.5f);
    EXPECT_EQ(Playing(effect->container.effects), 0);
    effect->MouseMove(away);
    effect->MouseMove(over);
    // Had the first 1.5 s been kept, these steps would bring the count to 3 s and start the
    // effect. Counted afresh they reach 1.5 s, and the fourth step below reaches exactly 2, which
    // is enough.
    for (int i = 0; i < 3; ++i)
        effect->Update(0.5f);
    EXPECT_EQ(Playing(effect->container.effects), 0) << "the count began again";
    effect->Update(0.5f);
    EXPECT_EQ(Playing(effect->container.effects), 1);
}

TEST_F(EffectItems, ClicksStartOverlappingEffectsOnlyFartherApartThanTheDelay)
{
    // Both gaps are measured against the default delay of 0.5 s: a second click after 0.6 s adds
    // an effect beside the first, one after 0.3 s is dropped.
    const struct
    {
        float apart;
        int effects;
    } cases[] = {{0.6f, 2}, {0.3f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apart);
        auto effect = item<ISpyClickEffect>("Effect", "eff_name='NotFound' onClick='true'");
        effect->MouseMove(over);
        effect->Update(0.2f);
        EXPECT_EQ(Playing(effect->container.effects), 0) << "a hover starts nothing";
        EXPECT_FALSE(effect->MouseDown(away));
        EXPECT_FALSE(effect->MouseDown(over));
        effect->Update(c.apart);
        EXPECT_FALSE(effect->MouseDown(over));
        EXPECT_EQ(Playing(effect->container.effects), c.effects);
    }
}

TEST_F(EffectItems, LeavingWithEndFadesTheEffectOutAndIgnoresTheMouseMeanwhile)
{
    auto effect = item<ISpyClickEffect>("Effect", "eff_name='NotFound' withEnd='true' finishTime='1'");
    effect->Update(0.2f);
    effect->MouseMove(over);
    ASSERT_EQ(Playing(effect->container.effects), 1);
    effect->MouseMove(away);
    // Leaving does not end the effect at once; it loads the timer with finishTime, which Update
    // then runs down.
    EXPECT_FLOAT_EQ(effect->endTimer, 1.0f);
    effect->Update(0.5f);
    effect->MouseMove(over);
    EXPECT_FALSE(effect->mouseOver) << "coming back within the fade is ignored";
    // 0.5 + 0.6 = 1.1 s, past the finishTime of 1, so the effect has ended and the item has let go
    // of its pointer.
    effect->Update(0.6f);
    EXPECT_EQ(Playing(effect->container.effects), 0);
    EXPECT_EQ(effect->runningEffect, nullptr);
}

TEST_F(EffectItems, AnEffectFreezesAfterPauseUnderTheMouseAndGoesOnWhenItLeaves)
{
    auto effect = item<ISpyClickEffect>("Effect", "eff_name='NotFound' pause='1.5'");
    effect->Update(0.2f);
    effect->MouseMove(over);
    ASSERT_TRUE(effect->runningEffect);
    // Fourteen steps stop one short of the pause, so the next single step shows the freeze comes
    // at 1.5 s and not before.
    for (int i = 0; i < 14; ++i)
        effect->Update(0.1f);
    EXPECT_FALSE(effect->runningEffect->paused) << "1.4 s";
    effect->Update(0.1f);
    EXPECT_TRUE(effect->runningEffect->paused) << "1.5 s";
    effect->MouseMove(away);
    effect->Update(0.1f);
    EXPECT_FALSE(effect->runningEffect->paused);
}

TEST_F(EffectItems, TheFindOfTheItemEndsItsEffects)
{
    auto effect = item<ISpyClickEffect>("Effect", "eff_name='NotFound' onClick='true'");
    effect->Update(0.2f);
    effect->MouseDown(over);
    // The message carries the id of the item found, and another item's find must leave this effect
    // playing.
    effect->AcceptMessage(Message("OnFindISpyItem", "other"));
    EXPECT_EQ(Playing(effect->container.effects), 1);
    effect->AcceptMessage(Message("OnFindISpyItem", "item"));
    EXPECT_EQ(Playing(effect->container.effects), 0);
    EXPECT_EQ(effect->runningEffect, nullptr);
}

TEST_F(EffectItems, AnUnknownOrMissingEffectPlaysNothingAndIsLoggedOnce)
{
    auto effect = item<ISpyClickEffect>("Effect", "eff_name='Nowhere'");
    // The clock is put past the delay so that each of the five hovers is free to try a start; the
    // single log line then shows that repeated failures are not logged again.
    effect->Update(1.0f);
    for (int i = 0; i < 5; ++i)
        effect->MouseMove(over);
    EXPECT_EQ(effect->runningEffect, nullptr);
    EXPECT_EQ(GlobalLogCapture::count(logged(), "the effect \"Nowhere\" of the picture \"item\" is not loaded"), 1u)
        << logged();

    // A constant effect starts as it is made, so these cases check runningEffect without any
    // update or mouse move.
    auto steady = item<ISpyConstEffect>("ConstEffect", "eff_name='Nowhere'");
    EXPECT_EQ(steady->runningEffect, nullptr);
    auto unnamed = item<ISpyConstEffect>("ConstEffect", "");
    EXPECT_EQ(unnamed->runningEffect, nullptr);
    EXPECT_TRUE(logHas("the constant effect \"item\" has no \"eff_name\"")) << logged();

    auto known = item<ISpyConstEffect>("ConstEffect", "eff_name='NotFound' x='7' y='8' back='true'");
    ASSERT_TRUE(known->runningEffect);
    EXPECT_TRUE(known->behind);
    EXPECT_EQ(known->runningEffect->getPosition(), FPoint(7.0f, 8.0f));
    EXPECT_EQ(Playing(known->container.effects), 1) << "the preloaded copy does not play";
}

TEST_F(EffectItems, TheSprayHandPressesAndComesBackWithinTheDelay)
{
    auto spray = item<ISpySpray>("Spray", "eff_name='NotFound' onClick='true' delay='1'");
    // Brings the clock to 1.4 s, past this item's longer delay of 1, so the click below is
    // accepted.
    spray->Update(1.0f);
    EXPECT_FLOAT_EQ(spray->HandAngle(), 0.0f);
    spray->MouseDown(over);
    // The angle rises evenly to 40 degrees at half the delay and falls back evenly: a quarter of
    // the way gives 20, three quarters 20 again, and the whole delay 0.
    const struct
    {
        float step, angle;
    } steps[] = {{0.25f, 20.0f}, {0.25f, 40.0f}, {0.25f, 20.0f}, {0.25f, 0.0f}};
    for (const auto& s : steps) {
        spray->Update(s.step);
        EXPECT_NEAR(spray->HandAngle(), s.angle, 1e-3f) << spray->sinceStart;
    }
}

TEST_F(EffectItems, ATimedEffectRestartsAtIntervalsOfTheTimeGiveOrTakeItsDelta)
{
    // A fixed seed keeps the random intervals the same from run to run.
    math::SeedRandom(5);
    auto timed = item<ISpyTimeEffect>("TimeEffect", "eff_name='NotFound' time='3' deltaTime='1'");
    std::vector<float> starts;
    const float dt = 0.01f;
    float now = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        // A start shows only as a new proxy in the container. This works because "NotFound" never
        // finishes by itself, so earlier proxies keep counting.
        const int before = int(timed->container.effects.proxies().size());
        timed->Update(dt);
        if (int(timed->container.effects.proxies().size()) > before)
            starts.push_back(now);
        now += dt;
    }
    // The loop covers 40 s, and even intervals of the longest length, 4 s and a little, fit nine
    // times into it.
    ASSERT_GE(starts.size(), 9u);
    float shortest = 10.0f, longest = 0.0f;
    // Starting from zero holds the wait before the first start to the same bounds as the later
    // intervals.
    float previous = 0.0f;
    for (float start : starts) {
        const float interval = start - previous;
        // Starts are seen only on whole steps, and now is read before it advances, so the bounds
        // of 3 - 1 and 3 + 1 s get a step or two of slack.
        EXPECT_GE(interval, 2.0f - dt) << start;
        EXPECT_LT(interval, 4.0f + 2.0f * dt) << start;
        shortest = std::min(shortest, interval);
        longest = std::max(longest, interval);
        previous = start;
    }
    EXPECT_GT(longest - shortest, 0.5f) << "the intervals vary";
    EXPECT_EQ(Playing(timed->container.effects), int(starts.size())) << "earlier effects play out";
}

// The sound item with the sound manager's calls kept, each new voice taking
// the id the test sets.
class HeardSound : public ISpySound
{
public:
    using ISpySound::ISpySound;
    // Zero is a valid voice id here; a test sets -1 for a sample that does not play.
    int nextVoice = 0;
    std::vector<std::string> played;
    std::vector<int> faded;
    std::vector<float> volumes;

protected:
    int playSample(const std::string& name) override
    {
        // The name is kept even when the voice returned is -1, so failed tries are counted too.
        played.push_back(name);
        return nextVoice;
    }
    void fadeSample(int id, float seconds, float volume) override
    {
        // Checked on each call, so any test that reaches a fade also proves it takes 0.2 s and
        // goes down to silence.
        EXPECT_FLOAT_EQ(seconds, 0.2f);
        EXPECT_FLOAT_EQ(volume, 0.0f);
        faded.push_back(id);
    }
    void setVolume(int, float volume) override { volumes.push_back(volume); }
};

TEST_F(EffectItems, ASoundSwellsFadesAndStartsAgainWhileTheMouseStaysEvenOnVoiceZero)
{
    auto sound = item<HeardSound>("Sound", "sample1='drip'");
    sound->MouseMove(over);
    sound->Update(0.05f);
    ASSERT_EQ(sound->played, std::vector<std::string>{"drip"});
    EXPECT_EQ(sound->voice, 0);
    int updates = 1;
    // The cap of 200 updates, 10 s, makes a sound that never fades fail the check below instead of
    // hanging the test.
    while (sound->faded.empty() && updates < 200) {
        sound->Update(0.05f);
        ++updates;
    }
    ASSERT_EQ(sound->faded, std::vector<int>{0}) << "voice 0 is faded like any other";
    // At 0.05 s an update, the fade has to come between the 40th and the 102nd.
    EXPECT_GE(updates * 0.05f, 2.0f);
    EXPECT_LE(updates * 0.05f, 5.1f);
    const auto loudest = std::max_element(sound->volumes.begin(), sound->volumes.end());
    EXPECT_GT(*loudest, 0.95f);
    EXPECT_LT(sound->volumes.front(), 0.2f) << "it swells";
    EXPECT_LT(sound->volumes.back(), 0.2f) << "and fades";
    // The peak may not fall in the first quarter of the volumes, which rules out a sound that
    // jumps to full at once.
    EXPECT_GT(loudest - sound->volumes.begin(), int(sound->volumes.size()) / 4);

    // The mouse is not moved again: the item remembers that it is over the picture.
    sound->Update(0.05f);
    EXPECT_EQ(sound->played.size(), 2u) << "the next sample starts in the update after";
}

TEST_F(EffectItems, ASoundPlaysOnlyOnItsPictureWhileItIsInPlaceAndNeedsASample)
{
    // A transparent hole of radius 8 round the middle. The point (120, 120) is (20, 20) in the
    // picture, inside the hole; (105, 105) is (5, 5), about 21 from the middle and opaque.
    picture("ring", 40, 40, [](int x, int y) { return std::hypot(x - 20, y - 20) < 8 ? 0u : 0xFFFFFFFFu; });
    auto sound = make<HeardSound>("<picture textureId='ring' x='100' y='100' objectId='ring'><attributes "
                                  "type='Sound' sample0='a' sample2='c'/></picture>");
    sound->nextVoice = -1;
    sound->MouseMove(IPoint(120, 120)); // the hole
    sound->Update(0.05f);
    EXPECT_TRUE(sound->played.empty());
    sound->MouseMove(IPoint(105, 105));
    sound->Update(0.05f);
    sound->Update(0.05f);
    EXPECT_EQ(sound->played.size(), 2u) << "a sample that does not play is tried again";
    // The choice among the samples is left open, and the gap at sample1 does not stop sample2 from
    // being used.
    EXPECT_TRUE(sound->played[0] == "a" || sound->played[0] == "c");
    // The mouse is still over the picture and no voice plays, so another update would try again if
    // hiding did not stop it.
    sound->Hide();
    sound->Update(0.05f);
    EXPECT_EQ(sound->played.size(), 2u);

    auto mute = item<HeardSound>("Sound", "");
    mute->MouseMove(over);
    mute->Update(0.05f);
    EXPECT_TRUE(mute->played.empty());
    EXPECT_TRUE(logHas("the sound item \"item\" names no sample: it plays nothing")) << logged();
}

} // namespace
