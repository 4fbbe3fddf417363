// The demo's kitchen level as the board's factory makes it: every picture
// finds its texture (the room behind from the level's own list), the shadow
// and the turning child name items of the level, the living kinds are made
// as their classes, the complexity file's points become hint points, and the
// settings give the click limiter its numbers; every item a demo level can
// ask for has a name to show in both languages and, once found, lands at
// the desk.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "ISpy/DustInLight.h"
#include "ISpy/ISpyBubble.h"
#include "ISpy/ISpyBoxAnim2.h"
#include "ISpy/ISpyBoxAnimChild.h"
#include "ISpy/ISpyButterfly.h"
#include "ISpy/ISpyCar.h"
#include "ISpy/ISpyCarChild.h"
#include "ISpy/ISpyClock.h"
#include "ISpy/ISpyConstEffect.h"
#include "ISpy/ISpyGlobus.h"
#include "ISpy/ISpyKompas.h"
#include "ISpy/ISpyLenta.h"
#include "ISpy/ISpyLightRays.h"
#include "ISpy/ISpyMovingPurchase.h"
#include "ISpy/ISpyMovingWithLight.h"
#include "ISpy/ISpyPhone.h"
#include "ISpy/ISpyPlopeller.h"
#include "ISpy/ISpyPump.h"
#include "ISpy/ISpyPurchase.h"
#include "ISpy/ISpyRoll.h"
#include "ISpy/ISpySound.h"
#include "ISpy/ISpyTimeEffect.h"
#include "ISpy/ISpyTree.h"
#include "ISpy/ISpyWashingMachine.h"
#include "ItemTestSupport.h"

namespace {

// A plain function for each class, so that a table can pair an id with the class expected of it.
// The cast accepts derived classes too, and gives false for a null item.
template <class T>
bool Is(ISpyItem* item)
{
    return dynamic_cast<T*>(item) != nullptr;
}

class DemoItems : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // The directory is saved after the base's SetUp, so TearDown returns to the one the base
        // left. The levels and settings are then read by paths relative to the data folder.
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    }
    void TearDown() override
    {
        // The board lets go of its level while the data folder is still current; the directory is
        // restored before the base's TearDown runs.
        board.ClearLevel();
        std::filesystem::current_path(saved_);
        DeviceTest::TearDown();
    }

    static std::string read(const std::string& path)
    {
        std::string text = ReadAll(path);
        // EXPECT and not ASSERT, since googletest allows fatal checks only in functions returning
        // void. The caller goes on with an empty text and must cope with a document that has no
        // root.
        EXPECT_FALSE(text.empty()) << path;
        return text;
    }

    // Every item a demo level may ask for, made by the board from each level
    // file in turn; the number of levels.
    static int forEachAskedItem(ISpyField& on, const std::function<void(const ISpyItemPtr&)>& check)
    {
        int levels = 0;
        // The iterator does not descend, so the complexity files in levels/complex are not taken
        // for levels.
        for (const auto& entry : std::filesystem::directory_iterator("levels")) {
            if (entry.path().extension() != ".xml")
                continue;
            ++levels;
            const std::string file = entry.path().generic_string();
            PictureXml level(read(file));
            EXPECT_TRUE(level.root() && level.root()->first_node("objects")) << file;
            // The failed EXPECT above does not stop the function, so a broken file is skipped here
            // before its nodes are followed. It still counts as a level.
            if (!level.root() || !level.root()->first_node("objects"))
                continue;
            for (auto* picture = level.root()->first_node("objects")->first_node("picture"); picture;
                 picture = picture->next_sibling("picture")) {
                bool isFindable = false;
                // CreateItem reports through isFindable whether a customer may ask for the item.
                // The flag starts as false for each picture, so nothing carries over from the one
                // before.
                const ISpyItemPtr item = on.CreateItem(picture, isFindable);
                EXPECT_TRUE(item) << file;
                if (!item || !isFindable)
                    continue;
                SCOPED_TRACE(file + ": " + item->objectId);
                // The check runs as soon as its item is made, before the later pictures of the
                // level exist. A fatal check inside it leaves that one call, and the walk goes on.
                check(item);
            }
            // The level is cleared before the next file, so that items of different levels never
            // share the board.
            on.ClearLevel();
        }
        return levels;
    }

    // Members are destroyed in reverse order: the board goes first, while the log capture and the
    // game state it was used with still exist.
    ScopedGameInfo state;
    GlobalLogCapture log;
    ISpyField board;

private:
    std::filesystem::path saved_;
};

TEST_F(DemoItems, TheKitchenLevelMakesEveryItemWithItsPictureAndHints)
{
    PictureXml level(read("levels/Kitchen_1.xml"));
    PictureXml complexity(read("levels/complex/Kitchen_1_complex.xml"));
    ASSERT_TRUE(level.root() && complexity.root());
    // The level's own textures are loaded before any item is created, because the room's picture
    // is found among them.
    board.LoadLevelTextures(level.root());

    std::map<std::string, ISpyItemPtr> items;
    std::set<std::string> askedFor;
    for (auto* picture = level.root()->first_node("objects")->first_node("picture"); picture;
         picture = picture->next_sibling("picture")) {
        bool isFindable = false;
        const ISpyItemPtr item = board.CreateItem(picture, isFindable);
        ASSERT_TRUE(item) << Core::GetStringAttr(picture, "objectId");
        EXPECT_TRUE(item->GetTexture()) << item->objectId;
        if (isFindable)
            askedFor.insert(item->objectId);
        // Kept by id for the checks below. A repeated id would replace the earlier item here, and
        // askedFor holds each id once, so the 16 counted below are different names.
        items[item->objectId] = item;
    }
    // A search text that differs from the logged one would also give npos, so the two must stay
    // the same letter for letter.
    EXPECT_EQ(log.logged().find("Textrue not found"), std::string::npos) << log.logged();
    EXPECT_EQ(askedFor.size(), 16u);

    for (auto* entry = complexity.root()->first_node("picture"); entry; entry = entry->next_sibling("picture")) {
        const std::string name = Core::GetStringAttr(entry, "name");
        // Looking up an unknown name with [] would add an empty pointer and the next line would
        // follow it, so the name is checked first and the test stops there.
        ASSERT_TRUE(items.count(name)) << name;
        items[name]->LoadHitPoints(entry);
        // The points go to the texture unchanged, so they are relative to the picture, not the
        // board. Each must hit the picture itself and not an empty part of it.
        for (const IPoint& p : items[name]->hitPoints)
            EXPECT_TRUE(items[name]->GetTexture()->HitTest(p)) << name << " hint at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(items["cup_1"]->GetHintPoints().size(), 2u);

    EXPECT_TRUE(dynamic_cast<ISpyShade*>(items["cup_1_shade"].get()));
    EXPECT_EQ(items["cup_1_shade"]->shade, "cup_1");
    EXPECT_TRUE(dynamic_cast<ISpyPurchase*>(items["apple_1"].get()));
    EXPECT_TRUE(dynamic_cast<DustInLight*>(items["dust_1"].get()));
    EXPECT_FALSE(static_cast<DustInLight&>(*items["dust_1"]).motes.empty()) << "the mask has room for motes";
    EXPECT_TRUE(dynamic_cast<ISpyLightRays*>(items["rays_1"].get()));
    ASSERT_TRUE(dynamic_cast<ISpyClock*>(items["clock_1"].get()));
    EXPECT_FALSE(static_cast<ISpyClock&>(*items["clock_1"]).drawnHands);
    EXPECT_TRUE(dynamic_cast<ISpyGlobus*>(items["globe_1"].get()));
    EXPECT_TRUE(dynamic_cast<ISpyConstEffect*>(items["pot_1"].get()));
    EXPECT_TRUE(dynamic_cast<ISpyLenta*>(items["cloth_1"].get()));
    EXPECT_TRUE(dynamic_cast<ISpyTree*>(items["plant_1"].get()));
    EXPECT_TRUE(dynamic_cast<ISpyTimeEffect*>(items["tap_1"].get()));
    EXPECT_TRUE(dynamic_cast<ISpySound*>(items["sink_1"].get()));
    EXPECT_TRUE(dynamic_cast<ISpyBoxAnim2*>(items["drawer_shut_1"].get()));
    EXPECT_TRUE(dynamic_cast<ISpyBoxAnim*>(items["cupboard_open_1"].get()));
    // The exact class is checked before the parent's name. That name is the id of the cupboard
    // checked just above, so the child really has a parent in this level.
    ASSERT_TRUE(dynamic_cast<ISpyBoxAnimChild*>(items["jar_1"].get()));
    EXPECT_EQ(items["jar_1"]->parentName, "cupboard_open_1");
    for (const char* id : {"butterfly_1", "butterfly_2"}) {
        auto* fly = dynamic_cast<ISpyButterfly*>(items[id].get());
        ASSERT_TRUE(fly) << id;
        EXPECT_GT(fly->pointCount, 2) << id;
        EXPECT_TRUE(fly->shadow) << id;
        // The living butterflies are the room's: one waits unseen in the
        // tin, the other flies off under the mouse, and a card naming one
        // would send the player after the other.
        EXPECT_FALSE(askedFor.count(id)) << id << " is asked for";
    }
    // The box is named by id only, so the next line makes sure that an item with that id exists;
    // an unknown id would give an empty pointer and fail.
    EXPECT_EQ(static_cast<ISpyButterfly&>(*items["butterfly_1"]).parentBox, "tin_lid_1");
    EXPECT_TRUE(items["tin_lid_1"]);
    // The function pointers let one loop check many classes. An id the level lacks yields a null
    // item, for which Is returns false, so the row fails without a crash.
    const std::pair<const char*, bool (*)(ISpyItem*)> moving[] = {
        {"toy_car_1", &Is<ISpyCar>},          {"car_aerial_1", &Is<ISpyCarChild>}, {"rolling_pin_1", &Is<ISpyRoll>},
        {"balloon_1", &Is<ISpyBubble>},       {"ladle_1", &Is<ISpyMovingPurchase>}, {"lantern_1", &Is<ISpyMovingWithLight>},
        {"phone_1", &Is<ISpyPhone>},          {"washer_1", &Is<ISpyWashingMachine>}, {"fan_1", &Is<ISpyPlopeller>},
        {"compass_1", &Is<ISpyKompas>},       {"pump_1", &Is<ISpyPump>},
    };
    for (const auto& [id, is] : moving)
        EXPECT_TRUE(is(items[id].get())) << id;
    EXPECT_EQ(static_cast<ISpyRoll&>(*items["rolling_pin_1"]).wheels.size(), 2u);
    EXPECT_TRUE(static_cast<ISpyMovingWithLight&>(*items["lantern_1"]).tongueTexture);
    // This comes last, so it covers the complaints logged while the items were made and while
    // their hint points were loaded.
    EXPECT_EQ(log.logged().find(" has no "), std::string::npos) << "every kind has what it needs" << log.logged();
}

TEST_F(DemoItems, TheSettingsLimitQuickClicks)
{
    PictureXml settings(read("ISpySettings.xml"));
    board.LoadSettings(settings.root());
    // The limiter is there only once the settings are loaded, and it is checked before the lines
    // below follow the pointer. They test ranges and not exact values, so the settings can be
    // tuned freely within them.
    ASSERT_TRUE(board.clickModerator);
    EXPECT_GT(board.clickModerator->maxClicks, 0);
    EXPECT_LT(board.clickModerator->maxClicks, 100);
    EXPECT_GT(board.clickModerator->controlPeriod, 0.0f);
    EXPECT_GT(board.clickModerator->penaltyTime, 0.0f);
}

TEST_F(DemoItems, EveryItemALevelAsksForHasItsNameInBothLanguages)
{
    const int levels = forEachAskedItem(board, [](const ISpyItemPtr& item) {
        EXPECT_FALSE(item->GetText(0).empty());
        EXPECT_FALSE(item->GetText(1).empty()) << "the customer's card would show only the price";
    });
    // Without any level the lambda would never run and its checks would pass, so the number of
    // files is checked too.
    EXPECT_GE(levels, 2);
}

TEST_F(DemoItems, EveryItemALevelAsksForFliesToTheDeskWhenFound)
{
    // A found item that never lands serves nobody: its customer would wait
    // for it to the level's end.
    RecordingBoard recording;
    int asked = 0;
    forEachAskedItem(recording, [&](const ISpyItemPtr& item) {
        ++asked;
        auto* purchase = dynamic_cast<ISpyPurchase*>(item.get());
        ASSERT_TRUE(purchase);
        // The find is sent straight to the item, with no customer or mouse involved, so the flight
        // is tested by itself.
        Message find("FindPurchase");
        find.getVariables().setPoint("pos", IPoint(900, 600));
        item->OnMessage(find);
        // At most 600 frames of 1/60 s, which is ten seconds. An item that never arrives fails the
        // check below instead of hanging the test.
        for (int frame = 0; frame < 600 && purchase->state != ISpyPurchase::Gone; ++frame)
            item->Update(1.0f / 60.0f);
        EXPECT_EQ(purchase->state, ISpyPurchase::Gone);
        // The message carries the objectId, by which a customer tells which of its items has
        // landed.
        EXPECT_TRUE(std::any_of(recording.received.begin(), recording.received.end(), [&](const Message& m) {
            return m.is("OnEndFlyItem") && m.getData() == item->objectId;
        })) << "the desk hears that it has landed";
        // Ids can repeat between levels, so an earlier landing must not be left to answer for a
        // later item.
        recording.received.clear();
    });
    // Guards against a run in which few or no items were findable and the checks above hardly ran.
    EXPECT_GT(asked, 50);
}

} // namespace
