// The shaking and turning items on a step clock: the rocking car and the
// part that turns with it, the telephone's ring and its silence once found,
// the washing machine's spin states, the fan's two speeds, the compass
// needle, the cloud's restart, the glow's brightness and the pump's rest,
// and the pictures a kind cannot be made without.
#include <cmath>

#include "ISpy/ISpyCar.h"
#include "ISpy/ISpyCarChild.h"
#include "ISpy/ISpyCloud.h"
#include "ISpy/ISpyKompas.h"
#include "ISpy/ISpyLamp.h"
#include "ISpy/ISpyPhone.h"
#include "ISpy/ISpyPlopeller.h"
#include "ISpy/ISpyPump.h"
#include "ISpy/ISpyWashingMachine.h"
#include "ItemTestSupport.h"

namespace {

// A kind that keeps the sounds it plays and fades.
template <class Item>
class Heard : public Item
{
public:
    using Item::Item;
    // Names in the order they were started. An entry's position, counted from 1, is also the voice
    // id given to the item.
    std::vector<std::string> played;
    // The voice id and the fade time in seconds of each fade.
    std::vector<std::pair<int, float>> faded;

protected:
    // Ids start at 1, so a fade of voice 1 in the tests means the first loop the item started. The
    // base version is not called, here or in the fade.
    int playLoop(const std::string& name) override
    {
        played.push_back(name);
        return int(played.size());
    }
    void fadeVoice(int id, float seconds) override { faded.emplace_back(id, seconds); }
};

// A 40 x 40 picture "thing" at (100, 100) and its part "thing_part".
class ShakingItems : public ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        picture("thing", 40, 40);
        picture("thing_part", 10, 10);
        picture("needle", 4, 30);
    }

    // For kinds that are expected to be made; the caller gets the concrete type and can read its
    // state.
    template <class Item>
    std::unique_ptr<Item> item(const std::string& type, const std::string& attributes)
    {
        return make<Item>("<picture textureId='thing' x='100' y='100' objectId='thing1' name='Thing'>"
                          "<attributes type='" + type + "' " + attributes + "/></picture>");
    }
    // For kinds that may be refused: the result is empty when the board makes no item, and the
    // tests then look for the reason in the log.
    ISpyItemPtr created(const std::string& type, const std::string& attributes)
    {
        PictureXml element("<picture textureId='thing' x='100' y='100' objectId='thing1' name='Thing'>"
                           "<attributes type='" + type + "' " + attributes + "/></picture>");
        bool findable = false;
        return board.CreateItem(element.root(), findable);
    }
    // The number and the length of the updates are separate because some rules count updates and
    // others count seconds.
    static void run(ISpyItem& item, int updates, float dt)
    {
        for (int i = 0; i < updates; ++i)
            item.Update(dt);
    }
};

// The middle of the picture, which covers 100 to 140 both ways, and a point far outside it.
const IPoint kOver(120, 120);
const IPoint kAway(400, 400);

TEST_F(ShakingItems, ACarRocksUpToItsLargestAndDecaysAfter)
{
    auto car = item<ISpyCar>("Car", "ampMax='20' freq='7'");
    car->MouseMove(kOver);
    run(*car, 10, 0.1f);
    EXPECT_NEAR(car->shake, 10.0f, 1e-4f) << "10 a second";
    float widest = 0.0f;
    // Two more seconds at 10 a second would bring the shake to 30, so this run passes the limit of
    // 20. The rocking goes both ways, hence the absolute value.
    for (int i = 0; i < 200; ++i) {
        car->Update(0.01f);
        widest = std::max(widest, std::fabs(car->kindValue));
    }
    EXPECT_NEAR(car->shake, 20.0f, 0.15f);
    EXPECT_LE(0.1f * widest, 2.0f + 0.02f) << "the picture turns by a tenth: 2 degrees";

    car->MouseMove(kAway);
    const float before = car->shake;
    // The long step is deliberate: a decay reckoned by time would lose far more than 2 % in half a
    // second.
    car->Update(0.5f);
    EXPECT_FLOAT_EQ(car->shake, before * 0.98f) << "2 % an update, whatever its length";

    // A part hung on the car needs the car to be made.
    EXPECT_FALSE(created("CarChild", "TranslationPointX='1' TranslationPointY='1'"));
    EXPECT_TRUE(logHas("\"thing1\" names no parent: it makes no item")) << logged();
    // The attribute alone is enough for the part to be made; this test creates no item with the id
    // "car".
    EXPECT_TRUE(created("CarChild", "parentID='car' TranslationPointX='1' TranslationPointY='1'"));
}

TEST_F(ShakingItems, ATelephoneRingsWhileHoveredAndNeverOnceFound)
{
    auto phone = item<Heard<ISpyPhone>>("Phone", "ampMax='20' freq='7' TranslationPointX='5' "
                                                 "TranslationPointY='5' posX='10' posY='10'");
    ASSERT_TRUE(phone->receiver);
    phone->MouseMove(kOver);
    // A second move inside the picture must not start the loop again.
    phone->MouseMove(kOver + IPoint(1, 0));
    EXPECT_EQ(phone->played, std::vector<std::string>{"Telephone"}) << "once on entering";
    phone->Update(0.1f);
    EXPECT_NE(phone->receiverAngle, 0.0f);
    phone->MouseMove(kAway);
    // The size is asserted first because the next line reads the first entry.
    ASSERT_EQ(phone->faded.size(), 1u);
    EXPECT_EQ(phone->faded[0], std::make_pair(1, 0.5f));

    // Once the item is in flight, coming back over it adds no second ring.
    phone->state = ISpyPurchase::Flying;
    phone->MouseMove(kOver);
    EXPECT_EQ(phone->played.size(), 1u);
}

TEST_F(ShakingItems, AWashingMachineSpinsUpRunsAndSpinsDownFromWhereItRose)
{
    const std::string times = "timeBegin='2' timeEnd='4' ampMax='3' freqMax='5' sound='Wash' ";
    auto machine = item<Heard<ISpyWashingMachine>>("WashingMachine", times);
    machine->MouseMove(kOver);
    // One second is half of timeBegin, and the amplitude grows with the square of that share: 0.5
    // * 0.5 * 3 = 0.75.
    run(*machine, 10, 0.1f);
    EXPECT_EQ(machine->spin, ISpyWashingMachine::SpinUp);
    EXPECT_NEAR(machine->amplitude, 0.25f * 3.0f, 1e-4f);
    machine->MouseMove(kAway);
    // An update of no length lets the state change without using up any of the spin-down, so the
    // timer can be read at its starting value. Half of timeEnd's 4 seconds is left.
    machine->Update(0.0f);
    EXPECT_EQ(machine->spin, ISpyWashingMachine::SpinDown);
    EXPECT_NEAR(machine->spinDownTimer, 2.0f, 1e-4f) << "halfway up is halfway down";
    // 2.5 seconds outlast the 2 that remain.
    run(*machine, 25, 0.1f);
    EXPECT_EQ(machine->spin, ISpyWashingMachine::Idle);
    EXPECT_TRUE(machine->played.empty()) << "it never reached its full spin";

    // With the clockwork a spin-up runs to the full spin and its sound.
    auto clockwork = item<Heard<ISpyWashingMachine>>("WashingMachine", times + "clock='true'");
    clockwork->MouseMove(kOver);
    // The spin-up has to begin while the mouse is over the machine; after that the clockwork
    // carries it on alone.
    clockwork->Update(0.1f);
    clockwork->MouseMove(kAway);
    // The loop ends at the update that leaves the spin-up, because with the mouse away the very
    // next one already starts the spin-down. The limit of 100 keeps a machine that never gets
    // there from hanging the test.
    for (int i = 0; i < 100 && clockwork->spin == ISpyWashingMachine::SpinUp; ++i)
        clockwork->Update(0.1f);
    EXPECT_EQ(clockwork->spin, ISpyWashingMachine::Spinning);
    EXPECT_EQ(clockwork->played, std::vector<std::string>{"Wash"});
    clockwork->Update(0.1f);
    EXPECT_EQ(clockwork->spin, ISpyWashingMachine::SpinDown);

    // Found, it stops and its sound fades.
    Message find("FindPurchase");
    find.getVariables().setPoint("pos", IPoint(100, 600));
    clockwork->AcceptMessage(find);
    EXPECT_EQ(clockwork->spin, ISpyWashingMachine::Idle);
    // The list must hold an entry before its last one is read. The last is taken so that an
    // earlier fade would not matter.
    ASSERT_FALSE(clockwork->faded.empty());
    EXPECT_EQ(clockwork->faded.back(), std::make_pair(1, 0.2f));
}

TEST_F(ShakingItems, AFansBladesSpeedUpUnderTheMouseAndSlowDownAfter)
{
    auto fan = item<ISpyPlopeller>("Plopeller", "tex_lopasti='thing_part' speed_0='0.5' speed_1='3' x='60' y='20'");
    // One second at speed_0, half a turn a second, gives 180 degrees.
    run(*fan, 10, 0.1f);
    EXPECT_NEAR(fan->bladeAngle, 180.0f, 1e-3f);
    // The blades' square, beyond the picture, answers the mouse.
    fan->MouseMove(IPoint(162, 122));
    EXPECT_TRUE(fan->mouseOver);
    run(*fan, 10, 0.1f);
    EXPECT_NEAR(fan->speedMix, 1.0f, 1e-5f);
    // Measured after the mix has reached 1, so the slower turning of the run-up is left out. Three
    // turns in one second are 1080 degrees, a difference that an angle wrapped at 360 could not
    // show.
    const float before = fan->bladeAngle;
    run(*fan, 10, 0.1f);
    EXPECT_NEAR(fan->bladeAngle - before, 1080.0f, 1e-2f);
    fan->MouseMove(kAway);
    // Two of the four seconds bring the mix from 1 down to 0.5.
    run(*fan, 20, 0.1f);
    EXPECT_NEAR(fan->speedMix, 0.5f, 1e-5f) << "four seconds to slow down";
}

TEST_F(ShakingItems, ACompassNeedlePointsAtANearMouse)
{
    auto compass = item<ISpyKompas>("Kompas", "strelka='needle' x='20' y='20'");
    compass->MouseMove(IPoint(120, 121)); // straight along y from the pivot
    // Two seconds in fine steps let the needle settle before it is read.
    run(*compass, 2000, 0.001f);
    EXPECT_NEAR(compass->needleAngle + 90.0f, 180.0f, 0.5f);

    compass->MouseMove(IPoint(110, 120)); // to the left
    run(*compass, 2000, 0.001f);
    // The needle may arrive by either way round, so the angle is compared within one turn. The 720
    // is added because fmod keeps the sign of a negative argument.
    EXPECT_NEAR(std::fmod(compass->needleAngle + 720.0f, 360.0f), 180.0f, 3.0f);
}

TEST_F(ShakingItems, ACloudOnAFarArcStartsOverTenTimesSlower)
{
    // The two drops stand on either side of the change in speed: with 450 the speed lies between
    // 0.6 and 1.3, with 2500 between 0.06 and 0.13.
    for (const char* drop : {"450", "2500"}) {
        auto cloud = item<ISpyCloud>("Cloud", std::string("angleBegin='10' angleEnd='20' heightBegin='100' "
                                                          "heightEnd='200' heightDown='") + drop + "'");
        EXPECT_GE(cloud->arcAngle, 10.0f);
        EXPECT_LE(cloud->arcRadius, 200.0f);
        // Placed at the arc's end by hand, so that one update is enough to start it over.
        cloud->arcAngle = 20.0f;
        cloud->Update(0.1f);
        EXPECT_LE(cloud->arcAngle, 10.0f) << "it starts over before the arc";
        const float scale = std::string(drop) == "450" ? 1.0f : 0.1f;
        EXPECT_GE(cloud->arcSpeed, 0.6f * scale);
        EXPECT_LE(cloud->arcSpeed, 1.3f * scale);
    }
}

TEST_F(ShakingItems, AGlowFollowsTheMouseNearnessOrAClickOnItsParent)
{
    auto glow = item<ISpyLamp>("Lamp", "method='onMove'");
    // The offset of 30 and 40 is a distance of 50, which gives a target of about 0.495. At a
    // distance of 100, further down, the glow is already out.
    glow->MouseMove(glow->GetTopLeft() + IPoint(30, 40));
    EXPECT_TRUE(glow->lit);
    EXPECT_NEAR(glow->brightnessTarget, 50.0f / 101.0f, 1e-5f);
    glow->Update(0.5f);
    EXPECT_NEAR(glow->brightness, 0.25f, 1e-5f) << "0.5 a second";
    // Another second at this rate would reach 0.75, so the brightness has to stop near its target.
    // The tolerance leaves room for one step of 0.1 * 0.5 = 0.05.
    run(*glow, 10, 0.1f);
    EXPECT_NEAR(glow->brightness, 50.0f / 101.0f, 0.06f);
    glow->MouseMove(glow->GetTopLeft() + IPoint(100, 0));
    EXPECT_FALSE(glow->lit);
    EXPECT_FLOAT_EQ(glow->brightnessTarget, 0.0f);

    // Without the method the glow waits for a click on its parent. Having none, it neither takes
    // the click nor lights up.
    auto parentless = item<ISpyLamp>("Lamp", "");
    EXPECT_FALSE(parentless->MouseDown(kOver));
    EXPECT_FALSE(parentless->lit);
}

TEST_F(ShakingItems, APumpHandleRestsOffItsStops)
{
    // Without maxHeight the handle has no travel to speak of, yet it still settles at the rest
    // height of 0.1.
    auto flat = item<ISpyPump>("Pump", "posX='5' posY='5'");
    run(*flat, 20, 0.02f);
    EXPECT_FLOAT_EQ(flat->handleLift, 0.1f);

    auto pump = item<ISpyPump>("Pump", "maxHeight='30' posX='5' posY='5'");
    // The rectangle starts at the picture's corner plus posX and posY. The point tested next,
    // (130, 120), is on the picture but outside this rectangle.
    EXPECT_EQ(pump->pushRect, IRect(105, 105, 10, 10));
    EXPECT_FALSE(pump->IsPointInside(kOver + IPoint(10, 0))) << "only the handle answers";
    // Three points inside the rectangle, each 2 further down, make the stroke that lifts the
    // handle.
    pump->MouseMove(IPoint(108, 108));
    pump->MouseMove(IPoint(108, 110));
    pump->MouseMove(IPoint(108, 112));
    run(*pump, 5, 0.02f);
    EXPECT_GT(pump->handleLift, 0.1f);
    // Four seconds with the mouse left on the handle must not bring it to the upper stop at 30.
    run(*pump, 200, 0.02f);
    EXPECT_LT(pump->handleLift, 30.0f);
    pump->MouseMove(kAway);
    run(*pump, 300, 0.02f);
    EXPECT_FLOAT_EQ(pump->handleLift, 0.1f) << "it falls back to rest";
}

TEST_F(ShakingItems, AKindWithoutThePictureItTurnsMakesNoItem)
{
    const struct
    {
        const char* type;
        const char* attributes;
        const char* missing;
    } cases[] = {
        {"Plopeller", "speed_0='1' speed_1='2'", "tex_lopasti"},
        {"Kompas", "x='1' y='1'", "strelka"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_FALSE(created(c.type, c.attributes));
        EXPECT_TRUE(logHas(std::string("\"thing1\" has no \"") + c.missing + "\": it makes no item")) << logged();
        // The same attributes with just the missing one added do make the item, so the refusal
        // above had no other cause.
        EXPECT_TRUE(created(c.type, std::string(c.attributes) + " " + c.missing + "='thing_part'"));
    }
}

} // namespace
