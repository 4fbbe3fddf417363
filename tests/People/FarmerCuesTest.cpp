// What the farmer's animation frames cue, on a clock of frames: his steps
// (panned by where he stands, numbered by the hall's web), the broom, the
// clap, the newspaper and the poker, each once while a frame rests; the
// broom's dust by arrow; the grain thrown while he feeds the hens; and the
// dialog timers of his update, which stand still while he is invisible.
#include <fstream>
#include <numeric>

#include <AL/al.h>

#include "FarmerTestSupport.h"
#include "PersonAnimationFixtures.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"
#include "Support/HeadlessDevice.h"
#include "Support/ToneSamples.h"
#include "math/Random.h"

namespace {

// The samples the cues play, long enough to outlast a test.
const char* const kCueSamples[] = {"PeopleWalk1", "PeopleWalk3", "PeopleWalk5", "Broom0",    "Broom1",
                                   "Broom2",      "Hlopaet",     "Newspaper1",  "Newspaper2", "Djo_Kamin_1",
                                   "Djo_Kamin_2"};

class FarmerCues : public FarmerTest
{
public:
    // An animation's frame picture is shared by every animation of its size
    // and reaches only a device that exists when it is made: the program's
    // one device is opened first, so the drawing tests after these find it.
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }

protected:
    void SetUp() override
    {
        FarmerTest::SetUp();
        for (const char* sample : kCueSamples)
            ASSERT_TRUE(RegisterTone(sample, 20.0)) << sample;
        MM::Manager::Instance().Stop();
        math::SeedRandom(7);
    }
    void TearDown() override
    {
        MM::Manager::Instance().Stop();
        FarmerTest::TearDown();
    }
    // Voices of the sample; "Broom" counts the three broom samples.
    static int Played(const std::string& sample)
    {
        // A sample never played has no count at all (-1).
        const auto voices = [](const std::string& name) {
            return std::max(0, MM::Manager::Instance().voiceCountOf(name));
        };
        if (sample == "Broom")
            return voices("Broom0") + voices("Broom1") + voices("Broom2");
        return voices(sample);
    }
    // The animation shows each frame of the list in turn, the cues asked
    // after each.
    static void Show(Farmer& farmer, Render::StreamingAnimation& animation, const std::vector<int>& frames)
    {
        for (int frame : frames) {
            animation.SetFrame(frame);
            farmer.PlayAnimSounds();
        }
    }
};

TEST_F(FarmerCues, EachCuePlaysOnceWhileItsFrameRests)
{
    const struct
    {
        const char* animation;
        bool walking;
        bool reversed;
        std::vector<int> frames;
        std::vector<std::pair<const char*, int>> played;
    } cases[] = {
        {"Radur_InGarden_Walk2", true, false, {0, 1, 2, 2, 2, 3, 14, 15, 15, 0, 1, 2, 2}, {{"PeopleWalk1", 3}}},
        {"Neytral2", true, false, {0, 1, 2, 2, 15}, {{"PeopleWalk1", 0}}},
        {"Broom_Work_Walk1", true, false, {0, 1, 1, 2, 3, 1}, {{"Broom", 2}, {"PeopleWalk1", 1}}},
        {"Broom_Work2", false, false, {0, 1, 1, 1, 2, 1}, {{"Broom", 2}, {"PeopleWalk1", 0}}},
        {"Hlopaet1", false, false, {1, 1, 0, 1}, {{"Hlopaet", 2}}},
        {"TakeNewspaperStay1", false, false, {0, 1, 1, 15}, {{"Newspaper1", 1}, {"Newspaper2", 0}}},
        {"TakeNewspaperSit1", false, true, {15, 15, 1}, {{"Newspaper2", 1}, {"Newspaper1", 0}}},
        {"PokerMoveTwo3", false, false, {0, 1, 1}, {{"Djo_Kamin_2", 1}, {"Djo_Kamin_1", 0}}},
        {"Stay2", false, false, {0, 1, 2, 15}, {{"Broom", 0}, {"Hlopaet", 0}}},
    };
    for (const auto& c : cases) {
        MM::Manager::Instance().Stop();
        Farmer farmer;
        auto animation = OneColour(std::string("Cue") + c.animation, 100, 2, 8, 16);
        (c.walking ? farmer._walkAnims : farmer._animations)[c.animation] = animation;
        farmer._walking = c.walking;
        farmer._reversePlayback = c.reversed;
        farmer._currentAnim = c.animation;
        Show(farmer, *animation, c.frames);
        for (const auto& sample : c.played)
            EXPECT_EQ(Played(sample.first), sample.second) << c.animation << ": " << sample.first;
    }
}

TEST_F(FarmerCues, AStepIsPannedByWhereHeStandsAndNumberedByTheHallsWeb)
{
    std::vector<std::string> hallRow(3, "x='0' y='0' t='1' numSound='5'");
    maps->write(PersParent::kHallPathMapFile, PathMapXml({hallRow}));
    const struct
    {
        bool inGarden;
        float x;
        const char* sample;
    } cases[] = {{true, 256.0f, "PeopleWalk1"}, {true, 768.0f, "PeopleWalk1"}, {false, 512.0f, "PeopleWalk5"}};
    for (const auto& c : cases) {
        MM::Manager::Instance().Stop();
        Farmer farmer(c.inGarden);
        const std::string walk = c.inGarden ? "Radur_InGarden_Walk0" : "Radur_Walk0";
        auto animation = OneColour("Step" + walk, 100, 2, 8, 16);
        farmer._walkAnims[walk] = animation;
        farmer._walking = true;
        farmer._currentAnim = walk;
        farmer.x = c.x;
        Show(farmer, *animation, {2});
        ASSERT_EQ(Played(c.sample), 1) << c.sample;
        const std::vector<int> voices = VoiceIds();
        ASSERT_EQ(voices.size(), 1u);
        MM::Manager& sound = MM::Manager::Instance();
        std::lock_guard<std::recursive_mutex> guard(sound.lock());
        ALfloat px = 0, py = 0, pz = 0;
        alGetSource3f(sound.outputOf(voices[0])->source(), AL_POSITION, &px, &py, &pz);
        const float pan = (c.x - 512.0f) / 512.0f;
        EXPECT_NEAR(px, std::sin(pan * 3.1415927f / 2.0f), 1e-4f) << c.x;
    }
}

// Effects of the names the farmer plays, each without particles.
void LoadNamedEffects(const std::vector<std::string>& names)
{
    std::string xml = "<Effects version=\"2\">";
    for (const std::string& name : names)
        xml += "<Effect name=\"" + name + "\"/>";
    std::ofstream("farmer-effects.xml") << xml << "</Effects>";
    ASSERT_TRUE(EffectLibrary::Instance().LoadEffects("farmer-effects.xml", "Common"));
}

// The effects the container holds, in the order they were added (the
// effects without particles count as finished at once, so all are kept).
std::vector<EffectProxyPtr> Held(const EffectsContainer& container)
{
    return std::vector<EffectProxyPtr>(container.proxies().begin(), container.proxies().end());
}

TEST_F(FarmerCues, TheBroomRaisesItsDustOnFrameThreeBesideHimByArrow)
{
    std::vector<std::string> dusts;
    for (int arrow = 0; arrow < 8; ++arrow)
        dusts.push_back("Broom_" + std::to_string(arrow));
    LoadNamedEffects(dusts);
    const struct
    {
        const char* animation;
        bool walking;
        int arrow;
        FPoint at;
    } cases[] = {{"Broom_Work1", false, 1, FPoint(-18, -15)},
                 {"Broom_Work_Walk2", true, 6, FPoint(25, 0)},
                 {"Broom_Work2", false, 4, FPoint(0, 25)}};
    for (const auto& c : cases) {
        Farmer farmer;
        auto animation = OneColour(std::string("Dust") + c.animation, 100, 2, 8, 6);
        (c.walking ? farmer._walkAnims : farmer._animations)[c.animation] = animation;
        farmer._currentAnim = c.animation;
        farmer._arrow = c.arrow;
        for (int frame : {2, 3, 3, 4, 3}) {
            animation->SetFrame(frame);
            farmer.UpdateBroomDust();
        }
        const auto dust = Held(farmer._groundEffects);
        ASSERT_EQ(dust.size(), 2u) << c.animation << ": once each time the broom comes to frame 3";
        EXPECT_EQ(dust[0]->name, "Broom_" + std::to_string(c.arrow));
        EXPECT_EQ(dust[0]->effect->getPosition().x, c.at.x) << c.animation;
        EXPECT_EQ(dust[0]->effect->getPosition().y, c.at.y) << c.animation;
    }
}

TEST_F(FarmerCues, TheGrainFliesFromFrameSevenAlongItsPathMirroredWhenHeIs)
{
    LoadNamedEffects({"FeedHen"});
    for (bool mirrored : {false, true}) {
        Farmer farmer;
        auto animation = OneColour("Grain", 100, 2, 8, 30);
        farmer._animations["FeedHen7"] = animation;
        farmer._currentAnim = "FeedHen7";
        farmer._mirrored = mirrored;
        SceneGraph::SplinePath<FPoint>& path = farmer._feedHenPaths["FeedHen7"];
        path.addKey(FPoint(20, 30));
        path.addKey(FPoint(120, 30));
        path.CalculateGradient(false);
        const float startX = mirrored ? 220.0f - 20.0f : 20.0f;

        animation->SetFrame(6);
        farmer.UpdateFeedHenEffect();
        EXPECT_TRUE(Held(farmer._bodyEffects).empty()) << "nothing before frame 7";
        animation->SetFrame(7);
        farmer.UpdateFeedHenEffect();
        ParticleEffect* grain = farmer._feedHenEffect;
        ASSERT_NE(grain, nullptr);
        EXPECT_EQ(grain->getPosition().x, 400.0f + startX - 110.0f) << mirrored;
        EXPECT_EQ(grain->getPosition().y, 300.0f + 30.0f - 95.0f);
        farmer.UpdateFeedHenEffect();
        EXPECT_EQ(farmer._feedHenEffect, grain) << "one throw while the frame rests";
        EXPECT_EQ(Held(farmer._bodyEffects).size(), 1u);

        animation->SetFrame(17);
        farmer.UpdateFeedHenEffect();
        const float along = path.getGlobalFrame(10.0f / 25.0f).x;
        EXPECT_NEAR(grain->getPosition().x, 400.0f + (mirrored ? 220.0f - along : along) - 110.0f, 1e-3f);
        animation->SetFrame(26);
        farmer.UpdateFeedHenEffect();
        EXPECT_EQ(farmer._feedHenEffect, nullptr) << "past the throw";
    }
}

TEST_F(FarmerCues, TheDialogTimersCallTheirScriptOnceAndStandStillWhileHeIsInvisible)
{
    Core::DoString("phoneCalls = 0 simpleCalls = 0 "
                   "function StartPhoneDialog() phoneCalls = phoneCalls + 1 end "
                   "function StartSimpleDialog() simpleCalls = simpleCalls + 1 end");
    Farmer farmer;
    farmer._phoneDialogDelay = 0.5f;
    farmer._simpleDialogDelay = 0.5f;
    farmer.appearAlpha = 0.0f;
    farmer.Update(0.3f);
    farmer.Update(0.3f);
    EXPECT_EQ(LuaGlobal<int>("phoneCalls"), 0) << "invisible, he runs no timer";
    EXPECT_EQ(farmer._phoneDialogDelay, 0.5f);
    farmer.appearAlpha = 1.0f;
    farmer.Update(0.3f);
    EXPECT_EQ(LuaGlobal<int>("phoneCalls"), 0);
    farmer.Update(0.3f);
    EXPECT_EQ(LuaGlobal<int>("phoneCalls"), 1) << "on the second update";
    EXPECT_EQ(LuaGlobal<int>("simpleCalls"), 1);
    farmer.RunFor(2.0f);
    EXPECT_EQ(LuaGlobal<int>("phoneCalls"), 1) << "never again until set anew";
    EXPECT_EQ(LuaGlobal<int>("simpleCalls"), 1);
}

} // namespace
