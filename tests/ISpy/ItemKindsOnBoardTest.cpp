// A level holding one item of each ambient, effect, mesh, grid, rolling,
// swinging, shaking and turning kind,
// loaded through the game's own load: each kind is made by the factory,
// takes mouse moves, updates and draws on the board, and every item the
// customers may ask for flies off and lands, while the kinds that never fly
// are never asked for.
#include <iterator>
#include <map>
#include <set>

#include "ISpy/DustInLight.h"
#include "ISpy/ISpyBubble.h"
#include "ISpy/ISpyCar.h"
#include "ISpy/ISpyCarChild.h"
#include "ISpy/ISpyClickEffect.h"
#include "ISpy/ISpyClock.h"
#include "ISpy/ISpyCloud.h"
#include "ISpy/ISpyConstEffect.h"
#include "ISpy/ISpyDef.h"
#include "ISpy/ISpyGlobus.h"
#include "ISpy/ISpyKompas.h"
#include "ISpy/ISpyLamp.h"
#include "ISpy/ISpyLenta.h"
#include "ISpy/ISpyLightRays.h"
#include "ISpy/ISpyMovingPurchase.h"
#include "ISpy/ISpyMovingPurchase2.h"
#include "ISpy/ISpyMovingWithLight.h"
#include "ISpy/ISpyPhone.h"
#include "ISpy/ISpyPlopeller.h"
#include "ISpy/ISpyPump.h"
#include "ISpy/ISpyRoll.h"
#include "ISpy/ISpyRollRotateWater.h"
#include "ISpy/ISpySound.h"
#include "ISpy/ISpySpray.h"
#include "ISpy/ISpyTimeEffect.h"
#include "ISpy/ISpyTree.h"
#include "ISpy/ISpyWashingMachine.h"
#include "ISpy/ISpyWind.h"
#include "LevelTestSupport.h"

namespace {

// Runs one table of item kinds through a whole board. SetUp turns the rows into a level file, a
// complexity file and one small effect, and the test loads them and compares the board with the
// same rows. The test then sweeps the mouse, checks the customers' requests and sends the items
// flying, in that order, because the flight takes the items off the board's hands. Rows and board
// objects are matched by index first and by objectId afterwards.
struct Kind
{
    // Serves as the type, as the name and, with "_1" added, as the objectId, so it must be unique
    // in the table: the maps and sets of the test are keyed by that id.
    const char* word;
    // Pasted as it stands behind the type inside the attributes element, so the values carry
    // single quotes.
    const char* attributes;
    bool flies; // a customer may ask for it
    bool (*madeAs)(ISpyItem*);
};

// A class derived from T passes too: a row proves that its item is at least a T, not exactly one.
template <class T>
bool Is(ISpyItem* item)
{
    return dynamic_cast<T*>(item) != nullptr;
}

// The order counts, since row i is compared with board.objects[i]. Rows also lean on each other's
// names: CarChild finds its parent under "Car_1", the id built from the Car row, and eff_name must
// be the effect that SetUp loads.
const Kind kKinds[] = {
    {"DustInLight", "Mask='p' Dot='p' N='5'", false, &Is<DustInLight>},
    {"LightRays", "downX='0'", false, &Is<ISpyLightRays>},
    {"Clock", "tx='2' ty='2' addY='0' Radius='2'", false, &Is<ISpyClock>},
    {"Effect", "eff_name='Puff'", true, &Is<ISpyClickEffect>},
    {"Spray", "eff_name='Puff' onClick='true'", true, &Is<ISpySpray>},
    {"ConstEffect", "eff_name='Puff'", true, &Is<ISpyConstEffect>},
    {"TimeEffect", "eff_name='Puff' time='0.1'", true, &Is<ISpyTimeEffect>},
    {"Sound", "sample0='NoSuchSample'", true, &Is<ISpySound>},
    {"Wind", "", true, &Is<ISpyWind>},
    {"Tree", "", true, &Is<ISpyTree>},
    {"Deformation", "maxScale='1.5' minScale='0.5'", true, &Is<ISpyDef>},
    {"Globus", "mapTexture='p' angleX='0' angleY='0' angleZ='0' shift_x='2' shift_y='2' scale='1'", true,
     &Is<ISpyGlobus>},
    {"DeformationSetka", "WidthQuad='1' HeightQuad='1'", true, &Is<ISpyPurchaseSetkaWithMoving>},
    {"Lenta", "WidthQuad='1' HeightQuad='1'", true, &Is<ISpyLenta>},
    {"Roll", "pos0_x='0' pos0_y='0' pos1_x='30' pos1_y='0' vibration='2'", true, &Is<ISpyRoll>},
    {"RollRotate", "pos0_x='0' pos0_y='0' pos1_x='30' pos1_y='0' blick='p'", true, &Is<ISpyRollRotate>},
    {"RollRotateWater", "pos0_x='0' pos0_y='0' pos1_x='30' pos1_y='0' speed_scale='-1'", true,
     &Is<ISpyRollRotateWater>},
    {"Bubble", "pos0_x='0' pos0_y='0' pos1_x='0' pos1_y='30' cord_tex='p'", true, &Is<ISpyBubble>},
    {"Moving", "AddV='1' TranslationPointX='2' TranslationPointY='0' ten='p'", true, &Is<ISpyMovingPurchase>},
    {"Moving2", "angle_max='20'", true, &Is<ISpyMovingPurchase2>},
    {"MovingWithLight", "angle_max='20' light='p' tongue='p' tongue_x='2' tongue_y='0'", true,
     &Is<ISpyMovingWithLight>},
    {"Car", "ampMax='20' freq='5'", true, &Is<ISpyCar>},
    {"CarChild", "parentID='Car_1' TranslationPointX='2' TranslationPointY='2'", true, &Is<ISpyCarChild>},
    {"Phone", "ampMax='20' freq='5' TranslationPointX='2' TranslationPointY='2' posX='0' posY='0'", true,
     &Is<ISpyPhone>},
    {"WashingMachine", "timeBegin='0.5' timeEnd='0.5' sound='NoSuchSample'", true, &Is<ISpyWashingMachine>},
    {"Plopeller", "tex_lopasti='p' speed_0='0.5' speed_1='3'", true, &Is<ISpyPlopeller>},
    {"Kompas", "strelka='p'", true, &Is<ISpyKompas>},
    {"Pump", "maxHeight='10' posX='0' posY='0'", true, &Is<ISpyPump>},
    // A glow and a cloud never fly, so they are never asked for.
    {"Lamp", "method='onMove'", false, &Is<ISpyLamp>},
    {"Cloud", "angleBegin='0' angleEnd='30' heightBegin='10' heightEnd='20'", false, &Is<ISpyCloud>},
};

class ItemKindsOnBoard : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        // The receiver of the telephone and the handle of the pump.
        picture("p_part");
        // The global is only borrowed: TearDown puts this pointer back, because the fixture's own
        // observer dies with the test.
        savedObserver_ = Core::effectObserver;
        observer = std::make_unique<Core::EffectObserver>();
        Core::effectObserver = observer.get();
        EffectLibrary::Instance().clear();
        write("kinds.xml", "<Effects version='2'><Effect name='Puff'><ParticleSystem name='p' numOfParticles='4' "
                           "lifeInitial='0.5' startTime='1'/></Effect></Effects>");
        // A failure here skips the test body, but TearDown still runs; the observer is already in
        // place by then, so it can be undone.
        ASSERT_TRUE(EffectLibrary::Instance().loadXml("kinds.xml", "Kinds"));

        std::string objects, complexity;
        for (const Kind& kind : kKinds) {
            const std::string id = std::string(kind.word) + "_1";
            // Every item gets the same corner, so one short mouse sweep passes over them all. The
            // Roll row becomes objectId='Roll_1' name='Roll'.
            objects += "<picture textureId='p' x='100' y='100' objectId='" + id + "' name='" + kind.word +
                       "'><attributes type='" + kind.word + "' " + kind.attributes + "/></picture>";
            // The entry's name holds the objectId, "Roll_1", and not the item's name.
            complexity += "<picture name='" + id + "' complex='0.5'/>";
        }
        write("levels/Den_3.xml", "<level><objects>" + objects + "</objects></level>");
        write("levels/complex/Den_3_complex.xml", "<complexity>" + complexity + "</complexity>");
        level.id = "Den_3";
        level.path = "levels/Den_3.xml";
        level.count = 20;
        tuning("customerAtLevel = 20");
    }
    void TearDown() override
    {
        // The base goes down while the effect library and the observer still live; both are let go
        // only after it.
        LevelTest::TearDown();
        EffectLibrary::Instance().clear();
        observer.reset();
        Core::effectObserver = savedObserver_;
    }

    // Init gets the address, so the level sits in the fixture and outlives the call.
    LevelInfo level;
    std::unique_ptr<Core::EffectObserver> observer;

private:
    Core::EffectObserver* savedObserver_ = nullptr;
};

TEST_F(ItemKindsOnBoard, EveryKindIsMadeMovesAndDrawsAndEveryRequestedOneFliesToItsCustomer)
{
    board.Init(&level);
    // Fatal, because the loop below indexes board.objects by row and would run past the end if an
    // item were missing.
    ASSERT_EQ(board.objects.size(), std::size(kKinds)) << logged();
    std::map<std::string, ISpyItemPtr> byId;
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const ISpyItemPtr& item = board.objects[i];
        EXPECT_TRUE(kKinds[i].madeAs(item.get())) << kKinds[i].word;
        byId[item->objectId] = item;
    }
    EXPECT_FALSE(logHas("no maker")) << logged();

    // The mouse sweeps across the items while the board runs and draws.
    for (int frame = 0; frame < 60; ++frame) {
        // x runs from 90 to 109 past the field's offset and starts over, so 60 frames make three
        // sweeps from left of the items' corner at 100 to right of it.
        board.MouseMove(IPoint(int(fieldOffsetX) + 90 + frame % 20, 102));
        for (const ISpyItemPtr& item : board.objects)
            item->Update(0.05f);
        // The observer is stepped by hand with the same time as the items; 60 steps of 0.05 make 3
        // seconds.
        observer->Update(0.05f);
        clear();
        board.DrawItems();
    }

    std::set<std::string> flying, asked;
    for (const Kind& kind : kKinds)
        if (kind.flies)
            flying.insert(std::string(kind.word) + "_1");
    for (const ItemRequest& request : board.requests)
        for (const ISpyItemPtr& item : request.items) {
            EXPECT_TRUE(flying.count(item->objectId)) << item->objectId << " is asked for and would never fly";
            asked.insert(item->objectId);
        }
    // Which kinds are asked for is left to the board, so one is enough here, and the flights below
    // go over the table's ids instead of this set.
    EXPECT_FALSE(asked.empty());

    // Each kind that may be asked for flies to the point the desk names and
    // reports its landing.
    for (const std::string& id : flying) {
        Message find("FindPurchase");
        find.getVariables().setPoint("pos", IPoint(100, 600));
        // Goes straight to the item, past the board, and the item must count as taken at once,
        // before any update.
        byId[id]->OnMessage(find);
        EXPECT_TRUE(byId[id]->IsTaken()) << id;
    }
    // 300 steps of 0.02 give each flight 6 seconds to land.
    for (int frame = 0; frame < 300; ++frame) {
        for (const ISpyItemPtr& item : board.objects)
            item->Update(0.02f);
        observer->Update(0.02f);
        clear();
        board.DrawShadowsAndFlash();
        board.DrawItems();
        board.DrawTop();
    }
    std::set<std::string> landed;
    for (const Message& m : board.received)
        if (m.is("OnEndFlyItem"))
            landed.insert(m.getData());
    // Equality checks both ways: a kind that does not land fails, and so does a landing by one
    // that should not fly. Being a set, it does not notice a landing reported twice.
    EXPECT_EQ(landed, flying);
}

} // namespace
