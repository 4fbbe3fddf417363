// The fireplace's fire and its crackle, the ice's opening and closing, the
// clock's hands on a fixed local time, the tractor's puff, and the dog's
// stick on its way from the throw to where it lies.
#include <cmath>
#include <ctime>
#include <memory>

#include "Hall/GardenPalka.h"
#include "Hall/HallClock.h"
#include "Hall/HallIce.h"
#include "Hall/HallKamin.h"
#include "Hall/HallTractor.h"
#include "Scene/FittingsTestSupport.h"
#include "Scene/SceneDrawingTest.h"

namespace {

// Runs the fireplace, its effects and the sound manager for the time.
void Burn(HallKamin& kamin, FittingEffects& effects, float seconds, float dt = 0.05f)
{
    // The margin stops rounding from adding a frame, so 0.35 s is seven steps of 0.05. The
    // fireplace is updated before its effects and the sound manager, and so reacts to what the
    // frame before left behind.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
        kamin.Update(dt);
        kamin.fireEffects.DrawAll();
        effects.update(dt);
        MM::Manager::Instance().Update(dt);
    }
}

// Each test makes its own fireplace with two effects: embers, which its XML starts at once, and a
// fire that waits for the "StartKaminFire" message. The tests follow the fire through its timer,
// its fade and the end of its sound, while the embers stay as they are.
class HallFireplace : public testing::Test
{
protected:
    std::unique_ptr<HallKamin> make()
    {
        // There are two places called posEffect: the outer one belongs to the fire, and the one
        // inside Attributes to the embers.
        XmlText xml("<Object type='HallKamin' texID='' x='60' y='200' yBound='0' effect='Fire'>"
                    "<posEffect x='30' y='20'/><Attributes effect='Embers'><posEffect x='5' y='6'/></Attributes>"
                    "</Object>");
        // The XML text ends with this function, so the fireplace may not keep pointers into it.
        return std::make_unique<HallKamin>(xml.root(), "Kamin_first");
    }
    // The time is the number of seconds the fire burns before it starts to fade. Zero means no
    // limit.
    static Message Light(float time)
    {
        Message message("StartKaminFire");
        message.getVariables().setFloat("time", time);
        return message;
    }
    GameScope game;
    FittingEffects effects{{}, {"Fire", "Embers"}};
    FittingSounds sounds{{"fireplace"}};
};

TEST_F(HallFireplace, TheEmbersBurnFromTheStartAndTheFireWhereItsPlaceIsInTheScene)
{
    auto kamin = make();
    EXPECT_EQ(EffectNames(kamin->fireEffects), std::vector<std::string>{"Embers"});
    // The embers do not count as a burning fire, so the scripts hear "No" until it is lit.
    EXPECT_EQ(kamin->Query(Message("IsOn")).getPublisher(), "No");
    kamin->AcceptMessage(Light(10.0f));
    EXPECT_EQ(EffectNames(kamin->fireEffects), (std::vector<std::string>{"Embers", "Fire"}));
    // The fire's place is given relative to the fireplace: 60 + 30 and 200 + 20.
    EXPECT_EQ(kamin->fireEffect->getPosition(), FPoint(90, 220));
    EXPECT_EQ(kamin->Query(Message("IsOn")).getPublisher(), "Yes");
    // A question the fireplace does not know gets an empty message, not a "No".
    EXPECT_EQ(kamin->Query(Message("Other")).getPublisher(), "");
}

TEST_F(HallFireplace, LightingABurningFireOnlyResetsItsTimerAndItThenFadesWithItsSound)
{
    auto kamin = make();
    kamin->AcceptMessage(Light(10.0f));
    Burn(*kamin, effects, 5.0f);
    // Kept because the fireplace forgets its voice when the fire is out, and the test still needs
    // the number to look at the fading sound.
    const int voice = kamin->fireVoice;
    EXPECT_TRUE(MM::Manager::Instance().IsPlaying(voice));
    kamin->AcceptMessage(Light(10.0f));
    EXPECT_EQ(EffectNames(kamin->fireEffects), (std::vector<std::string>{"Embers", "Fire"}));
    // Five seconds were left, so 10 shows that the timer is set anew. Adding the times would give
    // 15.
    EXPECT_FLOAT_EQ(kamin->fireTimer, 10.0f);

    // Stops just short of the ten seconds, and the next 0.2 s crosses them. The timer alone must
    // start the fade, with no message.
    Burn(*kamin, effects, 9.9f);
    EXPECT_FALSE(kamin->fading);
    Burn(*kamin, effects, 0.2f);
    EXPECT_TRUE(kamin->fading);
    // A fading fire still counts as burning for the scripts. The answer turns to "No" when the
    // effect is gone.
    EXPECT_EQ(kamin->Query(Message("IsOn")).getPublisher(), "Yes");
    // Half a second of fading, a tenth of it gone.
    Burn(*kamin, effects, 0.35f);
    EXPECT_TRUE(kamin->fading);
    Burn(*kamin, effects, 0.1f);
    EXPECT_EQ(kamin->Query(Message("IsOn")).getPublisher(), "No");
    // The crackle is fading to silence over 0.2 s.
    {
        // The lock is held while the voice's fields are read, so that the sound manager cannot
        // change or drop the voice in between. It is recursive, so a call that takes it again on
        // this thread does not block.
        std::lock_guard<std::recursive_mutex> lock(MM::Manager::Instance().lock());
        const MM::Voice* fading = MM::Manager::Instance().voiceOf(voice);
        ASSERT_NE(fading, nullptr);
        EXPECT_FLOAT_EQ(fading->fadeTarget, 0.0f);
        EXPECT_FLOAT_EQ(fading->fadeTime, 0.2f);
    }
    // The number is dropped at once, although the sound itself still has its 0.2 s to fade.
    EXPECT_EQ(kamin->fireVoice, -1);
    EXPECT_EQ(EffectNames(kamin->fireEffects), std::vector<std::string>{"Embers"});
}

TEST_F(HallFireplace, AFireWithoutTimeBurnsUntilPutOutAndATimerAfterThatTouchesNothing)
{
    auto kamin = make();
    kamin->AcceptMessage(Light(0.0f));
    Burn(*kamin, effects, 3.0f);
    EXPECT_EQ(kamin->Query(Message("IsOn")).getPublisher(), "Yes");
    kamin->AcceptMessage(Message("StopKaminFire"));
    // Longer than the half-second fade, so the fire is surely out before the second stop.
    Burn(*kamin, effects, 0.6f);
    EXPECT_EQ(kamin->Query(Message("IsOn")).getPublisher(), "No");
    // The fire is gone from the container: stopping again starts no fade.
    kamin->AcceptMessage(Message("StopKaminFire"));
    EXPECT_FALSE(kamin->fading);
}

TEST(HallIceTest, ATriggerOpensAClosedIceClosesAnOpenOneAndLeavesAMovingOneAlone)
{
    GameScope game;
    FittingSounds sounds({"IceOpen", "IceClose"});
    XmlText xml("<Object type='HallIce' texID='NoSuchIce' x='0' y='0' yBound='0'/>");
    HallIce ice(xml.root(), "Ice_first");
    EXPECT_EQ(ice.state, HallIce::kClosed);
    ice.AcceptMessage(Message("IceTrigger"));
    EXPECT_EQ(ice.state, HallIce::kOpening);
    EXPECT_EQ(sounds.voices("IceOpen"), 1);
    // A trigger during the movement is dropped, not kept for later: the state stays and no second
    // sound starts.
    ice.AcceptMessage(Message("IceTrigger"));
    EXPECT_EQ(ice.state, HallIce::kOpening);
    EXPECT_EQ(sounds.voices("IceOpen"), 1);
    // Opening waits 0.3 s before the animation runs.
    ice.Update(0.2f);
    EXPECT_EQ(ice.state, HallIce::kOpening);
    // Together with the first update this makes 0.4 s, which is past the 0.3 s wait. The short
    // update after it lets the animation run to its end.
    ice.Update(0.2f);
    ice.Update(0.05f);
    EXPECT_EQ(ice.state, HallIce::kOpen);
    ice.AcceptMessage(Message("IceTrigger"));
    EXPECT_EQ(ice.state, HallIce::kClosing);
    ice.AcceptMessage(Message("IceTrigger"));
    EXPECT_EQ(ice.state, HallIce::kClosing);
    EXPECT_EQ(sounds.voices("IceClose"), 1);
    // Closing has no wait of its own, so a single short update is enough here.
    ice.Update(0.05f);
    EXPECT_EQ(ice.state, HallIce::kClosed);
}

TEST(HallIceTest, ABoughtIceArrivesOpenAndClosesOnceItHasAppeared)
{
    GameScope game;
    FittingSounds sounds({"IceOpen", "IceClose"});
    XmlText xml("<Object type='HallIce' texID='NoSuchIce' x='0' y='0' yBound='0' buyPause='0.5'/>");
    HallIce ice(xml.root(), "Ice_first");
    // The pause passed in replaces the buyPause of 0.5 from the XML.
    ice.StartBuying(true, 0.2f);
    EXPECT_EQ(ice.state, HallIce::kOpen);
    EXPECT_FLOAT_EQ(ice.buyPause, 0.2f);
    EXPECT_FLOAT_EQ(ice.buyTimeScale, 0.7f);
    // Half of the 0.2 s pause. The next update takes the total to 0.3 s, but the purchase goes on
    // for that whole update.
    ice.Update(0.1f);
    EXPECT_TRUE(ice.buying);
    // The update that ends the pause is the last one that waits.
    ice.Update(0.2f);
    EXPECT_TRUE(ice.buying);
    ice.Update(0.05f);
    EXPECT_FALSE(ice.buying);
    // The same update ends the purchase and starts the closing with its sound, so no trigger
    // message is needed.
    EXPECT_EQ(ice.state, HallIce::kClosing);
    EXPECT_EQ(sounds.voices("IceClose"), 1);
}

std::tm At(int hour, int minute)
{
    // The braces set the other fields to zero, so the seconds and the date are the same for each
    // case.
    std::tm time{};
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}

class HallClockDrawing : public SceneDrawingTest
{
protected:
    void TearDown() override
    {
        // The clock function is shared by all HallClock objects and would outlive the test. The
        // one set below refers to the test's own variables, so it has to be taken away before
        // anything else draws a clock.
        HallClock::SetLocalClock(nullptr);
        SceneDrawingTest::TearDown();
    }
};

TEST_F(HallClockDrawing, TheHandsShowTheLocalTimeOfTheInjectedClock)
{
    GameScope game;
    White("hc-hand", 4, 20);
    XmlText xml("<Object type='HallClock' texID='' x='500' y='300' yBound='0'>"
                "<AddParameters texArrow='hc-hand' timeArrow='2'><posArrow x='10' y='10'/>"
                "<centerArrow x='2' y='0'/></AddParameters></Object>");
    HallClock clock(xml.root(), "Clock");
    EXPECT_TRUE(clock.handsShown);
    struct Case
    {
        int hour, minute;
        float hourAngle, minuteAngle;
    };
    // The hour hand turns 30 degrees an hour and half a degree a minute, the minute hand 6 a
    // minute. At 13:30 the hour counts as 1, giving 30 + 15 = 45, and at 23:45 as 11, giving 330 +
    // 22.5. Noon is not reduced and reads 360, while midnight reads 0.
    for (const Case& c : {Case{13, 30, 45.0f, 180.0f}, Case{0, 0, 0.0f, 0.0f}, Case{0, 20, 10.0f, 120.0f},
                          Case{12, 0, 360.0f, 0.0f}, Case{23, 45, 352.5f, 270.0f}}) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        // Holds the case by reference, which is valid during this pass of the loop, where the
        // drawing asks for the time.
        HallClock::SetLocalClock([&] { return At(c.hour, c.minute); });
        // Drawing works out the angles and also moves the fade on, so the five cases leave the
        // hands at 0.5.
        clock.Draw();
        EXPECT_FLOAT_EQ(clock.drawnHourAngle, c.hourAngle);
        EXPECT_FLOAT_EQ(clock.drawnMinuteAngle, c.minuteAngle);
    }
    // The hands fade in by a tenth per drawn frame.
    EXPECT_NEAR(clock.handsAlpha, 0.5f, 1e-5f);
}

TEST(HallClockTest, ABoughtClockShowsItsHandsOnlyAfterTheirDelay)
{
    GameScope game;
    FittingSounds sounds({"Clock"});
    XmlText xml("<Object type='HallClock' texID='' x='0' y='0' yBound='0'>"
                "<AddParameters texArrow='hc-none' timeArrow='1.5'><posArrow x='1' y='2'/>"
                "<centerArrow x='3' y='4'/></AddParameters></Object>");
    HallClock clock(xml.root(), "Clock");
    // A clock read from its file shows its hands from the start. Buying it hides them again until
    // the 1.5 s of timeArrow have passed: after 1.0 s they are still hidden, after 1.6 s they
    // show.
    clock.StartBuying(true, -1000.0f);
    EXPECT_FALSE(clock.handsShown);
    clock.Update(1.0f);
    EXPECT_FALSE(clock.handsShown);
    clock.Update(0.6f);
    EXPECT_TRUE(clock.handsShown);
    // It ticks all the while, one voice at a time.
    EXPECT_EQ(sounds.voices("Clock"), 1);
}

// Missing parameters are no reason to fail: the clock is still made, just without hands, and the
// log names the object so that its entry can be found.
TEST(HallClockTest, AClockWithoutItsParametersHasNoHandsAndSaysSo)
{
    GameScope game;
    GlobalLogCapture log;
    XmlText xml("<Object type='HallClock' texID='' x='0' y='0' yBound='0'/>");
    HallClock clock(xml.root(), "OldClock");
    EXPECT_FALSE(clock.handsShown);
    EXPECT_NE(log.logged().find("\"OldClock\" has no \"AddParameters\""), std::string::npos);
}

TEST(HallTractorTest, AClickOnTheTractorPuffsOnceAtATime)
{
    GameScope game;
    FittingEffects effects({}, {"Puff2"});
    XmlText xml("<Object type='HallTractor' texID='' x='100' y='50' yBound='0' effect='Puff2'>"
                "<posEffect x='7' y='8'/></Object>");
    HallTractor tractor(xml.root(), "Tractor");
    EXPECT_TRUE(tractor.activeObject);
    // MouseDown returns false with or without a puff, so its result does not tell whether the
    // tractor was hit.
    EXPECT_FALSE(tractor.MouseDown(IPoint(0, 0)));
    EXPECT_TRUE(tractor.puffEffects.proxies().empty());
    // The click depends on this flag, which the mouse's movement normally sets, and not on the
    // point passed, which stays (0, 0).
    tractor.underMouse = true;
    EXPECT_FALSE(tractor.MouseDown(IPoint(0, 0)));
    // The tractor's place plus its posEffect: 100 + 7 and 50 + 8.
    EXPECT_EQ(OnlyEffectAt(tractor.puffEffects), FPoint(107, 58));
    // The first puff has not ended, as nothing was updated in between, so this click must not add
    // another.
    tractor.MouseDown(IPoint(0, 0));
    EXPECT_EQ(tractor.puffEffects.proxies().size(), 1u);
}

TEST(HallFittingReading, AMissingPlaceBesideAnEffectIsLoggedWithTheFittingsNameAndReadsZero)
{
    GameScope game;
    GlobalLogCapture log;
    // The effect is named but has no posEffect beside it. The fitting is still made and uses (0,
    // 0), and the log must give both its name and the missing node.
    XmlText xml("<Object type='HallTractor' texID='' x='0' y='0' yBound='0' effect='Puff2'/>");
    HallTractor tractor(xml.root(), "RedTractor");
    EXPECT_EQ(tractor.effectPosition, IPoint(0, 0));
    EXPECT_NE(log.logged().find("RedTractor"), std::string::npos);
    EXPECT_NE(log.logged().find("posEffect"), std::string::npos);
}

// The stick's phase and progress after each time, from its throw on.
TEST(HallStick, AThrowOfOneHundredTwentyFivePixelsWaitsFliesHopsAndLies)
{
    GardenPalka stick(IPoint(100, 100), IPoint(225, 100), 40);
    // The speed is the progress gained per second of flight, so this throw needs half a second in
    // the air.
    EXPECT_FLOAT_EQ(stick.speed, 2.0f);
    EXPECT_EQ(stick.direction, -1);
    // The flight ends short of the target: 100 of the 125 pixels are flown, and the hop covers the
    // last 25.
    EXPECT_EQ(stick.middle, IPoint(200, 100));
    struct Step
    {
        float dt;
        int phase;
        float progress;
    };
    // The wait runs from -1 to 0 in one second. The flight gains 2 a second, so 0.25 s gives 0.5
    // and the next 0.25 s ends it, with progress back at 0 for the hop. The hop gains 3 a second
    // and takes a third of a second. Progress then starts from 0 again for the lying stick.
    const Step steps[] = {
        {0.5f, GardenPalka::kFlying, -0.5f}, {0.5f, GardenPalka::kFlying, 0.0f},
        {0.25f, GardenPalka::kFlying, 0.5f},   {0.25f, GardenPalka::kHopping, 0.0f},
        {1.0f / 6.0f, GardenPalka::kHopping, 0.5f}, {1.0f / 6.0f, GardenPalka::kLying, 0.0f},
        {5.0f, GardenPalka::kLying, 1.0f},
    };
    for (const Step& s : steps) {
        stick.Update(s.dt);
        EXPECT_EQ(stick.phase, s.phase);
        EXPECT_NEAR(stick.progress, s.progress, 1e-4f);
    }
    // The depth given with the throw was 40. Once the stick lies on the ground it has a depth of
    // its own.
    EXPECT_FLOAT_EQ(stick.yBound, 5.0f);
}

TEST(HallStick, AStickThrownStraightTurnsOneWayAndOneThrownNowhereLiesAtItsTarget)
{
    GardenPalka up(IPoint(100, 100), IPoint(100, 300), 0);
    // The throw to the right above gave -1. With no sideways movement the direction must still be
    // one of the two and not 0, or the stick would not turn.
    EXPECT_EQ(up.direction, 1);
    // One and a half turns by the end of the path.
    EXPECT_FLOAT_EQ(up.turnPath.getGlobalFrame(1.0f), 540.0f);

    // A throw of no length would divide by zero when its speed is worked out, so the stick skips
    // the wait, the flight and the hop and lies at once.
    GardenPalka nowhere(IPoint(80, 90), IPoint(80, 90), 0);
    EXPECT_EQ(nowhere.phase, GardenPalka::kLying);
    nowhere.Update(0.1f);
    EXPECT_EQ(nowhere.phase, GardenPalka::kLying);
    // Infinity or not-a-number would show up here if the zero length had reached the progress.
    EXPECT_TRUE(std::isfinite(nowhere.progress));
    EXPECT_EQ(IPoint(int(nowhere.x), int(nowhere.y)), IPoint(80, 90));
}

} // namespace
