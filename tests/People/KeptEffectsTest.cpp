// The effects a person keeps after starting them, once the effect observer
// has deleted them: the farmer's grain and the dog's sleep are self-ending,
// and a person who stops drawing them (or outlives them) must not read them
// afterwards. Under the address checker a read of a deleted effect fails
// the run.
#include "DogTestSupport.h"
#include "FarmerTestSupport.h"
#include "PersonAnimationFixtures.h"
#include "Support/HeadlessDevice.h"
#include "Support/SelfEndingEffects.h"

namespace {

class KeptEffects : public PersonTest
{
public:
    // The frame pictures of an animation reach only a device that exists
    // when it is made.
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }

protected:
    void writeFarmerFiles()
    {
        DefineIdleFarmerLogic();
        maps->write(LittlePeople::kSettingsFile, FarmerSettingsXml());
        maps->write(LittlePeople::kPhoneDialogFile, "<DialogsFile/>");
    }
    // The farmer throwing grain: his feeding animation at the frame of the
    // throw, the grain started on a straight path.
    static std::shared_ptr<Render::StreamingAnimation> startThrow(Farmer& farmer)
    {
        auto animation = OneColour("KeptGrain", 100, 2, 8, 30);
        farmer._animations["FeedHen7"] = animation;
        farmer._currentAnim = "FeedHen7";
        SceneGraph::SplinePath<FPoint>& path = farmer._feedHenPaths["FeedHen7"];
        path.addKey(FPoint(20, 30));
        path.addKey(FPoint(120, 30));
        path.CalculateGradient(false);
        animation->SetFrame(7);
        farmer.UpdateFeedHenEffect();
        return animation;
    }
};

TEST_F(KeptEffects, TheFarmerLeavesGrainThatHasRunOutAloneWhereverHeReadsItNext)
{
    writeFarmerFiles();
    const struct
    {
        const char* next;
        int frame; // of the feeding animation; -1: his behaviour is broken off
    } cases[] = {
        {"moved along its path", 12},
        {"stopped past the throw", 26},
        {"stopped with his behaviour", -1},
    };
    for (const auto& c : cases) {
        SelfEndingEffects effects({"FeedHen"});
        Farmer farmer;
        auto animation = startThrow(farmer);
        ASSERT_NE(farmer._feedHenEffect, nullptr) << c.next;

        effects.dropUndrawn();
        ASSERT_TRUE(effects.empty()) << "undrawn, the grain is gone";
        if (c.frame >= 0) {
            animation->SetFrame(c.frame);
            farmer.UpdateFeedHenEffect();
        } else {
            farmer._behaviourName = "FeedHen";
            farmer.FastFinishCurrentBehaviuor(false);
        }
        EXPECT_EQ(farmer._feedHenEffect, nullptr) << c.next;
        EXPECT_TRUE(farmer._bodyEffects.proxies().empty()) << c.next;
    }
}

TEST_F(KeptEffects, TheFarmerStillFinishesGrainThatFlies)
{
    writeFarmerFiles();
    SelfEndingEffects effects({"FeedHen"});
    Farmer farmer;
    auto animation = startThrow(farmer);
    ParticleEffect* grain = farmer._feedHenEffect;
    ASSERT_NE(grain, nullptr);
    animation->SetFrame(12);
    farmer.UpdateFeedHenEffect();
    EXPECT_EQ(farmer._feedHenEffect, grain) << "still held, it follows the path";
    farmer._behaviourName = "FeedHen";
    farmer.FastFinishCurrentBehaviuor(false);
    EXPECT_EQ(farmer._feedHenEffect, nullptr);
    ASSERT_EQ(farmer._bodyEffects.proxies().size(), 1u);
    EXPECT_EQ(farmer._bodyEffects.proxies().front()->effect, grain) << "asked to run out, not dropped";
}

class SleepingDog : public TestDog
{
public:
    using Dog::_bodyEffects;
    using Dog::_sleepEffect;
    using Dog::UpdateSleepEffect;
};

TEST_F(KeptEffects, TheDogForgetsASleepThatHasRunOutAndStartsAnotherWhileItSleeps)
{
    maps->write(PersParent::kHallPathMapFile, GridMapXml(3, 3));
    maps->write(AnimalSettings::kFile, AnimalSettingsXml(ThreeBallPoints()));
    Core::DoString("function Dog_Logic() end function Dog_RandomWalking() end");
    const struct
    {
        const char* next;
        const char* animation; // the one it shows next; null: it is moved
        bool sleepsOn;
    } cases[] = {
        {"sleeping on", "Dog_Sleep1", true},
        {"woken up", "Dog_Laet1", false},
        {"moved", nullptr, false},
    };
    for (const auto& c : cases) {
        SelfEndingEffects effects({"DogSleep"});
        SleepingDog dog;
        dog.giveStays({"Dog_Sleep1", "Dog_Laet1"});
        dog._currentAnim = "Dog_Sleep1";
        dog.UpdateSleepEffect();
        ParticleEffect* first = dog._sleepEffect;
        ASSERT_NE(first, nullptr) << c.next;

        effects.dropUndrawn();
        ASSERT_TRUE(effects.empty()) << "undrawn, the sleep is gone";
        if (c.animation) {
            dog._currentAnim = c.animation;
            dog.UpdateSleepEffect();
        } else {
            dog.SetPosition(IPoint(100, 100));
        }
        EXPECT_EQ(dog._sleepEffect != nullptr, c.sleepsOn) << c.next;
        EXPECT_EQ(dog._bodyEffects.proxies().size(), c.sleepsOn ? 1u : 0u) << c.next;
    }
}

} // namespace
