// The person as a scene object and its own operations: its rectangle and
// what it saves, taking and dropping carried objects, the walk into the
// house, putting the person somewhere, the hall's depth zones, and the
// cross-fade clock.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "PeopleTestSupport.h"
#include "Scene/GardenObject.h"
#include "math/Random.h"

namespace {

using PersonBase = PersonTest;

// Truncation and flooring differ only below zero, so y = -3.2 is the telling case: truncated it
// gives -3, floored it would give -4. The 100 x 100 rectangle then ends at (110, 97), which still
// counts as a hit, while x = 111 does not.
TEST_F(PersonBase, TheRectangleStartsAtThePositionTruncatedTowardZero)
{
    Probe probe;
    probe.x = 10.7f;
    probe.y = -3.2f;
    const IRect rect = probe.GetRect();
    EXPECT_EQ(rect.x, 10);
    EXPECT_EQ(rect.y, -3);
    EXPECT_EQ(rect.width, 100);
    EXPECT_EQ(rect.height, 100);
    EXPECT_TRUE(probe.HitTest(IPoint(110, 97))) << "edges included";
    EXPECT_FALSE(probe.HitTest(IPoint(111, 50)));
    // The point lies well inside the rectangle, so the false answer means the base person does not
    // take the click, not that it was missed.
    EXPECT_FALSE(probe.MouseDown(IPoint(50, 50)));
}

// The saved type is fixed: the probe is read from an element of type 'Probe' and still saves
// "littlePeople". A query the person does not know gets a message with an empty name.
TEST_F(PersonBase, APersonIsAnActiveObjectSavedAsLittlePeople)
{
    Probe probe;
    EXPECT_TRUE(probe.activeObject);
    EXPECT_EQ(probe._baseYBound, 30.0f);
    TiXmlElement element("Object");
    probe.SaveSettings(&element);
    EXPECT_STREQ(element.Attribute("type"), "littlePeople");
    EXPECT_STREQ(element.Attribute("name"), "Probe");
    EXPECT_STREQ(element.Attribute("activeObject"), "true");
    EXPECT_EQ(probe.GetActions().size(), 0u);
    EXPECT_EQ(probe.Query(Message("Anything")).getPublisher(), "");
}

TEST_F(PersonBase, TheCrossFadeRunsAQuarterSecond)
{
    Probe probe;
    // The wait outlasts the whole test, so the queue cannot run out and bring in another action
    // while the fade is measured.
    probe.Wait(100.0f);
    probe.RunFor(0.125f);
    // The fade is started by hand: 0 is its beginning and -1 means none is running. Each RunFor
    // below is one step of 0.125 s, so the progress goes from 0 to 0.125 / 0.25 = 0.5, and the
    // next step completes it and resets it to -1.
    probe._blendProgress = 0.0f;
    probe._currentAnim = "Stay4";
    probe.RunFor(0.125f);
    EXPECT_FLOAT_EQ(probe._blendProgress, 0.5f);
    probe.RunFor(0.125f);
    EXPECT_EQ(probe._blendProgress, -1.0f);
}

// ---- taking and dropping

TEST_F(PersonBase, TakingAnObjectWalksToItWithTheObjectsMessages)
{
    // An empty animation name stands for an object taken by the walk alone. `starts` lists the
    // messages due when the last action begins.
    struct Case
    {
        const char* object;
        IPoint target;
        int arrow;
        const char* animation;
        std::vector<std::string> starts;
    } cases[] = {
        {"Broom", IPoint(658, 490), 7, "", {}},
        {"Hay", IPoint(76, 151), 1, "Hay_Take", {}},
        {"Box", IPoint(422, 378), 1, "TakeBox", {"BoxTaken"}},
    };
    for (const Case& c : cases) {
        Probe probe;
        probe.AddTakeAction(c.object);
        const auto& actions = probe.GetActions();
        ASSERT_EQ(actions.size(), *c.animation ? 2u : 1u) << c.object;
        EXPECT_EQ(actions[0].kind, PersonAction::kWalk) << c.object;
        EXPECT_EQ(actions[0].target, c.target) << c.object;
        EXPECT_EQ(actions[0].arrow, c.arrow) << c.object;
        // The last action carries the TakeSimpleObject message, so the object changes hands only
        // when everything before it is done. For the broom the last action is the walk itself; for
        // the others it is the take animation.
        const PersonAction& last = actions.back();
        if (*c.animation) {
            EXPECT_EQ(last.animationName, c.animation) << c.object;
        }
        ASSERT_EQ(last.endMessages.size(), 1u) << c.object;
        EXPECT_EQ(RecordingWidget::describe(last.endMessages[0].message), std::string("TakeSimpleObject/") + c.object);
        std::vector<std::string> starts;
        for (const TimedMessage& m : last.startMessages)
            starts.push_back(m.message.getPublisher());
        EXPECT_EQ(starts, c.starts) << c.object;
    }
}

TEST_F(PersonBase, TheBroomIsTakenFacingArrowSeven)
{
    Probe probe;
    // Standing on the broom's spot already leaves no way to walk, so the arrow must come from the
    // action and not from the last step of a route. The position has to be set before the take is
    // queued, because SetPosition empties the queue.
    probe.SetPosition(IPoint(658, 490));
    probe.AddTakeAction("Broom");
    int facing = -1;
    // `react` runs before the base handles the message, so this is the arrow at the moment of
    // taking. It stays -1 if the message never comes.
    probe.react = [&](const Message& m) {
        if (m.is("TakeSimpleObject"))
            facing = probe.GetArrow();
    };
    probe.RunFor(0.25f);
    EXPECT_EQ(facing, 7);
    EXPECT_NE(probe.TimeOf("TakeSimpleObject/Broom"), -1.0f);
}

// An object with a record in _handObjects has no fixed walk target here. The person sends itself
// WalkToObject, at once if the queue is empty, otherwise as an end message of the last queued
// action, so that it sets off only after the work already queued.
TEST_F(PersonBase, AHandObjectIsWalkedToByTheHandlersMessage)
{
    Probe probe;
    probe._handObjects["Basket"] = PeopleObject();
    probe.AddTakeAction("Basket");
    EXPECT_EQ(probe.received, (std::vector<std::string>{"WalkToObject/Basket"})) << "at once on an empty queue";
    // The first take has already queued a walk; the wait becomes the new last action, and its
    // single end message can only come from the second take.
    probe.Wait(2.0f);
    probe.AddTakeAction("Basket");
    ASSERT_EQ(probe.GetActions().back().endMessages.size(), 1u);
    EXPECT_EQ(RecordingWidget::describe(probe.GetActions().back().endMessages[0].message), "WalkToObject/Basket");

    // The rake has neither a record nor a take of its own. The failed assertion is logged and the
    // call goes on without queueing anything.
    probe.AddTakeAction("Rake");
    EXPECT_NE(log->logged().find("Probe hasn't such object to take: Rake: Assertion failed"), std::string::npos);
    EXPECT_EQ(probe.GetActions().size(), 2u) << "the walk to the basket and the wait, nothing for the rake";
}

TEST_F(PersonBase, DroppingPutsTheObjectBackAtOnceAndWalksThere)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        // The generator is seeded twice with the same number: the first time to see which value
        // the drop will draw, the second so that it draws that same value. Nothing between the
        // second seeding and the drop may use the generator, or `r` would no longer match.
        math::SeedRandom(seed);
        const float r = RandomFloat(0.0f, 1.0f);
        math::SeedRandom(seed);
        Probe probe;
        PeopleObject basket;
        basket.position = IPoint(5, 5);
        basket.placement = 2;
        probe._handObjects["Basket"] = basket;
        probe.AddDropActionInPoint("Basket", "Anywhere", 1.5f);
        // No update has run yet, so the record changes as soon as the drop is queued and not when
        // the person arrives. The old position (5, 5) and placement 2 are overwritten.
        EXPECT_EQ(probe._handObjects["Basket"].position, IPoint(672, 497));
        EXPECT_EQ(probe._handObjects["Basket"].placement, PeopleObject::kAtPlace);
        const auto& actions = probe.GetActions();
        // The draw decides both whether a wait follows the walk and how long it is: 0.7 would add
        // a wait of 0.7 s, 0.3 would add nothing.
        ASSERT_EQ(actions.size(), r >= 0.5f ? 2u : 1u) << seed;
        EXPECT_EQ(actions[0].target, IPoint(672, 497));
        EXPECT_EQ(actions[0].arrow, 1);
        EXPECT_FLOAT_EQ(actions[0].walkSpeed, 1.5f);
        Message drop = actions[0].endMessages.at(0).message;
        EXPECT_EQ(RecordingWidget::describe(drop), "DropObject/Basket");
        EXPECT_EQ(drop.getVariables().getPoint("pos"), IPoint(-500, 0));
        EXPECT_EQ(drop.getVariables().getPoint("posObj"), IPoint(-500, -95));
        EXPECT_EQ(drop.getVariables().getInt("arrow"), 1);
        if (r >= 0.5f) {
            EXPECT_FLOAT_EQ(actions[1].time, r);
        }
    }
}

TEST_F(PersonBase, DroppingAnObjectThePersonLacksIsReportedAndStillWalks)
{
    Probe probe;
    probe.AddDropAction("Vase");
    EXPECT_NE(log->logged().find("Probe has't Such Object: Vase: Assertion failed"), std::string::npos);
    ASSERT_FALSE(probe.GetActions().empty());
    EXPECT_EQ(probe.GetActions()[0].target, IPoint(672, 497));
    // Looking up a missing name with operator[] on a map would insert an empty record, so the map
    // is checked to be still empty.
    EXPECT_TRUE(probe._handObjects.empty()) << "no record made up for it";
}

// The queue is read without being run: a wait with the spoken text, the walk to the house, the
// stay inside, the action that turns the window light off, and the walk back. The random times are
// checked as ranges, not as exact values.
TEST_F(PersonBase, GoingIntoTheHouseLightsTheWindowAndComesBack)
{
    math::SeedRandom(3);
    Probe probe;
    probe.x = 250.8f;
    probe.y = 300.0f;
    probe.RunGoInHouse("Bye", -1.0f);
    const auto& a = probe.GetActions();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(RecordingWidget::describe(a[0].startMessages.at(0).message), "TalkText/Bye");
    EXPECT_GE(a[0].time, 1.0f);
    EXPECT_LT(a[0].time, 3.0f);
    EXPECT_EQ(a[1].target, IPoint(512, 722));
    EXPECT_EQ(RecordingWidget::describe(a[1].startMessages.at(0).message), "SetBehaviour/GoInHouse");
    EXPECT_GE(a[2].time, 15.0f) << "a negative time stays 15 to 25 s";
    EXPECT_LT(a[2].time, 25.0f);
    // The light comes on by a timed message 0.5 to 1 s into the stay, and goes off when the next
    // action starts.
    EXPECT_EQ(a[2].timedMessages.at(0).message.getPublisher(), "LightOnWindow");
    EXPECT_GE(a[2].timedMessages[0].delay, 0.5f);
    EXPECT_LT(a[2].timedMessages[0].delay, 1.0f);
    EXPECT_EQ(a[3].startMessages.at(0).message.getPublisher(), "LightOffWindow");
    EXPECT_EQ(a[4].target, IPoint(250, 300)) << "back where it was, truncated";

    Probe quiet;
    quiet.RunGoInHouse("", 4.0f);
    ASSERT_EQ(quiet.GetActions().size(), 4u) << "no text, no first wait";
    // Without the first wait every action moves up by one, so the stay is now at index 1. A time
    // that is not negative is used as given.
    EXPECT_EQ(quiet.GetActions()[1].time, 4.0f);
}

// ---- putting the person somewhere

TEST_F(PersonBase, SettingThePositionEmptiesTheQueueAndPutsBackWhatIsCarried)
{
    // This replaces the fixture's 3 x 3 map before a person is made. From (45, 3) the node at (50,
    // 0) is about 6 pixels away and the one at (0, 0) about 45, so the height taken is -4 and not
    // 7.
    maps->write(PersParent::kGardenPathMapFile,
                PathMapXml({{"x='0' y='0' t='1' h='7'", "x='50' y='0' t='1' h='-4'"}}));
    Probe probe;
    probe._handObjects["Basket"] = PeopleObject();
    probe._handObjects["Basket"].placement = 1;
    // The hand holds a name that has no record of its own; the record under "Basket" is the one
    // that must be put back.
    probe._handObject = "EmptyBasket";
    probe._iceClose = true;
    probe.Wait(5.0f);
    probe.SetPosition(IPoint(45, 3));
    EXPECT_TRUE(probe.GetActions().empty());
    EXPECT_TRUE(probe._queueChanged);
    EXPECT_EQ(probe.GetPos(), IPoint(45, 3));
    EXPECT_EQ(probe._nodeHeight, -4.0f) << "the height of the nearest node";
    EXPECT_EQ(probe._handObject, "");
    EXPECT_EQ(probe._handObjects["Basket"].placement, PeopleObject::kAtPlace) << "an empty basket is the basket";
    EXPECT_EQ(probe._handObjects["Basket"].position, IPoint(672, 497));
    EXPECT_EQ(probe.received, (std::vector<std::string>{"IceClose"}));
    // The probe's clearsOnFinish is left false, so its override does not clear the queue itself
    // and only counts that the running behaviour was finished once.
    EXPECT_EQ(probe.finishedBehaviours, 1);
}

TEST_F(PersonBase, ACarriedObjectWithoutARecordIsSimplyDropped)
{
    Probe probe;
    probe._handObject = "Ghost";
    probe.SetPosition(IPoint(0, 0));
    EXPECT_EQ(probe._handObject, "");
    EXPECT_TRUE(probe._handObjects.empty());
}

TEST_F(PersonBase, TheFarmerStandsNeutralWhenPutSomewhere)
{
    XmlText xml("<Object type='littlePeople' x='0' y='0' yBound='0'/>");
    // Probe always passes its own name to the base, so a bare person is built here under the name
    // that gets the neutral pose.
    struct Farmer : PeopleParent
    {
        explicit Farmer(const Core::XmlNode* e) : PeopleParent(e, "LittlePeople", kPeople, true) {}
        const std::string& anim() const { return _currentAnim; }
    } farmer(xml.root());
    farmer.SetPosition(IPoint(10, 10));
    EXPECT_EQ(farmer.anim(), "Neytral1");
}

TEST_F(PersonBase, SettingsNameTheAnimationListsAndTheClickSound)
{
    struct Reader : Probe
    {
        using PeopleParent::_clickSoundCount;
        using PeopleParent::_clickSoundDelay;
        using PeopleParent::_clickSoundPrefix;
    } probe;
    // The idle animations are split by other elements on purpose: each list gathers its own kind
    // in file order, and the Walk element lands in none of them.
    XmlText first("<Settings><IdleAnim name='Yawn0'/><ContinueAnim name='Sweep0'/><Walk/>"
                  "<IdleAnim name='Nod1'/><TutorialAnim name='Tutorial1'/><sound prefix='Moo' count='3' delay='1.5'/>"
                  "</Settings>");
    probe.ReadAnimNameLists(first.root());
    probe.ReadClickSound(first.root());
    EXPECT_EQ(probe._idleAnims, (std::vector<std::string>{"Yawn0", "Nod1"}));
    EXPECT_EQ(probe._continueAnims, (std::vector<std::string>{"Sweep0"}));
    EXPECT_EQ(probe._tutorialAnims, (std::vector<std::string>{"Tutorial1"}));
    EXPECT_EQ(probe._clickSoundPrefix, "Moo");
    EXPECT_EQ(probe._clickSoundCount, 3);
    EXPECT_FLOAT_EQ(probe._clickSoundDelay, 1.5f);

    // The lists and the sound treat a missing element differently: a list with no entries in the
    // new settings becomes empty, while the sound keeps its earlier values.
    XmlText reload("<Settings><IdleAnim name='Stretch0'/></Settings>");
    probe.ReadAnimNameLists(reload.root());
    probe.ReadClickSound(reload.root());
    EXPECT_EQ(probe._idleAnims, (std::vector<std::string>{"Stretch0"})) << "a reload replaces the lists";
    EXPECT_TRUE(probe._continueAnims.empty());
    EXPECT_EQ(probe._clickSoundPrefix, "Moo") << "no sound element keeps the sound";
}

// ---- depth zones of the hall

class DepthZones : public PersonTest
{
protected:
    // The base set-up must run first, since it creates the folder these files are written to.
    void SetUp() override
    {
        PersonTest::SetUp();
        // A 6 x 6 web, node (i, j) at (10 j, 10 i); two zones overlapping
        // over the cells (2..3, 2..3).
        maps->write(PersParent::kHallPathMapFile, GridMapXml(6, 6));
        // Zones are given in cells, not pixels, and their edges do not belong to them: the first
        // holds cells 1 to 3 each way, the second 2 to 4.
        maps->write(PersParent::kDepthZonesFile,
                    "<Zones><IRect x='0' y='0' width='4' height='4' yBound='500'/>"
                    "<IRect x='1' y='1' width='4' height='4' yBound='900'/></Zones>");
    }
};

// Inside a zone the depth is the zone's yBound less the person's y: cell (3, 2) puts the person at
// y = 30, and the later zone gives 900 - 30 = 870. Outside every zone it is the person's own 30.
TEST_F(DepthZones, AZoneHoldsTheCellsStrictlyInsideItTheLaterWinning)
{
    struct Case
    {
        const char* what;
        IPoint cell;
        float yBound;
    } cases[] = {
        {"inside the first only", IPoint(1, 1), 500.0f - 10.0f},
        {"inside both", IPoint(3, 2), 900.0f - 30.0f},
        {"inside the second only", IPoint(4, 4), 900.0f - 40.0f},
        {"on the first's edge", IPoint(0, 2), 30.0f},
        {"on the second's far edge", IPoint(5, 3), 30.0f},
    };
    for (const Case& c : cases) {
        Probe probe(false);
        // A cell is written as (row, column), so its second number gives x and its first gives y.
        probe.x = static_cast<float>(10 * c.cell.y);
        probe.y = static_cast<float>(10 * c.cell.x);
        probe.UpdateYBound();
        EXPECT_FLOAT_EQ(probe.GetYBound(), c.yBound) << c.what;
    }
}

TEST_F(DepthZones, LeavingAZoneRestoresTheDepthAndTheGardenHasNone)
{
    Probe probe(false);
    probe.x = 20.0f;
    probe.y = 20.0f;
    probe.UpdateYBound();
    EXPECT_FLOAT_EQ(probe.GetYBound(), 880.0f);
    probe.y = 0.0f;
    probe.UpdateYBound();
    EXPECT_FLOAT_EQ(probe.GetYBound(), 30.0f);

    // The node looked up lies the person's node height lower: cell (3, 2),
    // not (5, 2).
    probe.y = 58.0f;
    probe._nodeHeight = 30.0f;
    probe.UpdateYBound();
    // The node height only shifts the lookup, to 58 - 30 = 28 and so to row 3. The depth is still
    // taken from the real y: 900 - 58 = 842.
    EXPECT_FLOAT_EQ(probe.GetYBound(), 842.0f);

    // The garden gets the same web and the person the same spot that gave 880 in the hall, so only
    // the place can explain the unchanged depth.
    maps->write(PersParent::kGardenPathMapFile, GridMapXml(6, 6));
    Probe gardener(true);
    gardener.x = 20.0f;
    gardener.y = 20.0f;
    gardener.UpdateYBound();
    EXPECT_FLOAT_EQ(gardener.GetYBound(), 30.0f);
}

TEST_F(PersonBase, AReversedBasketTakeShowsTheEmptyBasketWhenTheBasketSaysSo)
{
    struct Basket : GardenObject
    {
        Basket() : GardenObject("Basket") {}
        Message Query(const Message& m) override { return m.is("IsEmpty") ? Message(empty ? "true" : "false") : Message(); }
        bool empty = true;
    } basketObject;
    for (bool empty : {true, false}) {
        basketObject.empty = empty;
        Probe probe;
        probe._handObjects["Basket"].sceneObject = &basketObject;
        probe.PlayReversedAnim("Basket_Take1", 1.0f, 1);
        // The action is started directly, without an update, so the name is checked as it was
        // chosen at the start.
        probe.StartCurrentAction();
        EXPECT_EQ(probe._currentAnim, empty ? "EmptyBasket_Take1" : "Basket_Take1");
    }
}

} // namespace
