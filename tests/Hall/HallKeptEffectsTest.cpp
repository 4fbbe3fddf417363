// The hall's quake dust once the effect observer has deleted it: the hall
// keeps the dust it started, runs the quake to its end and starts the next
// without reading a deleted effect (the address checker fails the run if
// it does).
#include "HallSceneSupport.h"

#include "Support/GameScripting.h"
#include "Support/SelfEndingEffects.h"

namespace {

class HallKeptEffects : public HallScene
{
};

TEST_F(HallKeptEffects, AQuakeOutlivesItsDustAndTheNextOneRaisesMore)
{
    EnsureGameScripting();
    SelfEndingEffects effects({"earthquake"});
    hall->SetMode(Hall::kVevezMode);
    for (int quake = 0; quake < 2; ++quake) {
        send("EarthQuake");
        hall->Update(3.1f);  // the tremor
        hall->Update(10.1f); // the calm
        ASSERT_GT(hall->QuakeTime(), 0.0f) << quake;
        ASSERT_EQ(hall->Effects().proxies().size(), 1u) << "the dust falls";
        effects.dropUndrawn();
        ASSERT_TRUE(hall->Effects().proxies().empty()) << "undrawn, the dust is gone";
        hall->Update(3.0f);
        hall->Update(4.1f);
        EXPECT_EQ(hall->QuakeTime(), 0.0f) << quake;
    }
}

} // namespace
