// Loading a level into the board: the level's own files, the candidate
// requests and the pairs, the hint items and coins trimmed by the tuning and
// the player's hints, the tutorial's items, parents, the light, the loose
// textures and the atlas, and the level test mode's whole load.
#include <algorithm>
#include <set>

#include "ISpy/LevelHistory.h"
#include "ISpy/LevelPaths.h"
#include "LevelTestSupport.h"
#include "Support/FileOpens.h"

namespace {

// Twelve pictures: three singles in the window and one outside, a pair, a
// group of two, an item with two names, a golf ball, a show-hint item, a
// coin, and a wall that names itself as its parent; a light; a loose texture.
const char* const kDenLevel =
    "<level><Resources><texture2D id='wallpaper' path='Den3\\wallpaper.png'/></Resources>"
    "<pairs><pair objectId1='spoon_1' objectId2='spoon_2'/></pairs>"
    "<groups><group name='Nuts'><numeral value='Nuesse' value2='Nuts'/><numeral value='Nuss'/></group></groups>"
    "<multinames><multiname objectId='cup'><name value='Mug'/></multiname></multinames>"
    "<objects>"
    "<picture textureId='p' x='0' y='0' objectId='cup'><text1 value='Cup'/></picture>"
    "<picture textureId='p' x='0' y='0' objectId='plate' name='Plate'/>"
    "<picture textureId='p' x='0' y='0' objectId='fork' name='Fork'/>"
    "<picture textureId='p' x='0' y='0' objectId='spoon_1' name='Spoon'/>"
    "<picture textureId='p' x='0' y='0' objectId='spoon_2' name='Spoon'/>"
    "<picture textureId='p' x='0' y='0' objectId='nut_1' group='Nuts'/>"
    "<picture textureId='p' x='0' y='0' objectId='nut_2' group='Nuts'/>"
    "<picture textureId='p' x='0' y='0' objectId='hat'><text1 value='Hat'/><text1 value='Cap'/></picture>"
    "<picture textureId='p' x='0' y='0' objectId='ball' name='Ball'><attributes type='GolfBall'/></picture>"
    "<picture textureId='p' x='0' y='0' objectId='hint_1'><attributes type='ShowHint'/></picture>"
    "<picture textureId='p' x='0' y='0' objectId='coin_1'><attributes type='Coin'/></picture>"
    "<picture textureId='wallpaper' x='0' y='0' objectId='wall'><attributes parentID='wall'/></picture>"
    "</objects><light textureId='p' x='0' y='0' objectId='lamp_light'/></level>";

const char* const kDenComplexity =
    "<complexity><picture name='cup' complex='0.5'><PointInTex x='1' y='1'/></picture>"
    "<picture name='cup' complex='0.9'/><picture name='plate' complex='0.5'/><picture name='fork' complex='0.1'/>"
    "<picture name='spoon_1' complex='0.5'/><picture name='spoon_2' complex='0.5'/>"
    "<picture name='ball' complex='0.5'/><picture name='hat' complex='0.5'/></complexity>";

// The board is given the address of "level", and a load writes the number of requests it really
// made back into level.count. A test that loads twice and cares about the count must set it again
// in between.
class LevelLoading : public LevelTest
{
protected:
    // The base comes first, as the tuning is changed on top of what it sets up. The count of 10 is
    // more than the den can supply, so a load has to lower it.
    void SetUp() override
    {
        LevelTest::SetUp();
        level.id = "Den_3";
        level.path = "levels/Den_3.xml";
        level.count = 10;
        tuning("customerAtLevel = 10, groupCustomer = 1, accCount = 1, interestingCount = 1");
    }

    void writeDen()
    {
        write("levels/Den_3.xml", kDenLevel);
        write("levels/complex/Den_3_complex.xml", kDenComplexity);
        // These paths are relative, so the test's folder must be the current one. The level file
        // writes the same path with a backslash, so loading the wallpaper also covers that
        // spelling.
        std::filesystem::create_directories("Den3");
        WritePicture(*dev, "Den3/wallpaper.png", 2, 2, [](int, int) { return ~0u; });
    }
    // A level of these pictures (of "p") and an empty complexity file.
    void writeLevel(const std::string& pictures)
    {
        // With no "Resources" element there are no loose textures, and with an empty complexity
        // file no picture has a complexity of its own. The files replace those of writeDen(),
        // since the names are the same.
        write("levels/Den_3.xml", "<level><objects>" + pictures + "</objects></level>");
        write("levels/complex/Den_3_complex.xml", "<complexity/>");
    }
    // The item gets neither a name nor a group, just its type.
    static std::string hintItem(const std::string& objectId, const std::string& type)
    {
        return "<picture textureId='p' x='0' y='0' objectId='" + objectId + "'><attributes type='" + type +
               "'/></picture>";
    }

    // Gives a null pointer for an unknown id. Tests that go on to dereference the result check the
    // number of objects first.
    ISpyItemPtr object(const std::string& objectId) const
    {
        for (const ISpyItemPtr& item : board.objects)
            if (item->objectId == objectId)
                return item;
        return ISpyItemPtr();
    }
    // Flattens the requests into one set of object ids. A group's request holds several items, so
    // the set can be larger than the number of requests; repeated ids fall together, which is why
    // the tests check the requests' number separately.
    std::set<std::string> askedIds() const
    {
        std::set<std::string> ids;
        for (const ItemRequest& r : board.requests)
            for (const ISpyItemPtr& item : r.items)
                ids.insert(item->objectId);
        return ids;
    }

    LevelInfo level;
};

// The first folder is replaced by "levels/complex/", whatever its name, and folders below it stay.
// The two names cut the extension differently: for "Den.v2.xml" the complexity file keeps
// "Den.v2", cut at the last dot, while the atlas group keeps "Den", cut at the first.
TEST(LevelPaths, TheComplexityFileAndTheAtlasFollowTheLevelPath)
{
    struct Case
    {
        const char* level;
        const char* complexity;
        const char* atlas;
    };
    const Case cases[] = {
        {"levels/level_12.xml", "levels/complex/level_12_complex.xml", "HO_level_12"},
        {"levels/a/L2.xml", "levels/complex/a/L2_complex.xml", "HO_a/L2"},
        {"premium/Den.v2.xml", "levels/complex/Den.v2_complex.xml", "HO_Den"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComplexityFilePath(c.level), c.complexity) << c.level;
        EXPECT_EQ(AtlasGroupName(c.level), c.atlas) << c.level;
    }
}

TEST_F(LevelLoading, TheGameLoadsTheLevelAndAsksForWhatTheQuotasAllow)
{
    writeDen();
    board.Init(&level);
    // The twelve are the "picture" elements; the light is held apart in lightItem. Stopping here
    // on a failure keeps the lookups below from dereferencing null.
    ASSERT_EQ(board.objects.size(), 12u) << logged();
    EXPECT_EQ(CountNamed(board.received, "LoadLevelTextures"), 1);
    EXPECT_TRUE(board.looseTextures.count("wallpaper"));
    EXPECT_EQ(levelTextureFolder, "Den3\\");

    // One spoon is asked for, the other switched off but kept.
    const std::set<std::string> asked = askedIds();
    // Which spoon is asked for is left to chance, so the test finds out and then expects the
    // opposite of the other. Comparing the two answers for inequality means exactly one was
    // chosen.
    const bool firstSpoon = asked.count("spoon_1") > 0;
    EXPECT_NE(firstSpoon, asked.count("spoon_2") > 0);
    EXPECT_FALSE(IsOn(object(firstSpoon ? "spoon_2" : "spoon_1")));
    EXPECT_TRUE(IsOn(object(firstSpoon ? "spoon_1" : "spoon_2")));

    // Four singles (the reserve's fork too), the group, the pair and the
    // item of two names: fewer than ten, so the count drops.
    EXPECT_EQ(asked, (std::set<std::string>{"cup", "plate", "fork", "ball", "nut_1", "nut_2", "hat",
                                            firstSpoon ? "spoon_1" : "spoon_2"}));
    // Four singles, one group, one pair and one item of two names make 7 requests, but 8 ids,
    // because the group brings both nuts.
    EXPECT_EQ(board.requests.size(), 7u);
    EXPECT_EQ(level.count, 7);
    // The lowered count goes to the widget as the last message of the load, so the widget and
    // level.count agree on 7.
    EXPECT_EQ(widget->received.back().getPublisher(), "SetCustParams");
    EXPECT_EQ(widget->received.back().getIntegerParam(), 7);
    for (const ItemRequest& r : board.requests) {
        // An index from 0 up marks a group's request. Its texts come from "value2" of each
        // numeral, and the second numeral has none, which leaves an empty string in its place.
        if (r.index >= 0) {
            EXPECT_EQ(r.texts, (std::vector<std::string>{"Nuts", ""})) << "the English numerals";
        }
    }

    // Hints 3 keep the one show-hint item; no coin is allowed.
    EXPECT_EQ(board.showHintItems.size(), 1u);
    EXPECT_TRUE(board.coinItems.empty());
    EXPECT_FALSE(IsOn(object("coin_1")));
    // An item that is switched off is also reported to the widget by its id.
    EXPECT_EQ(widgetMessages("HideHintShadow"), std::vector<std::string>{"coin_1"});
    EXPECT_EQ(state.info.getLocalInt("HintsCount", -1), 3);

    // The picture's own text comes first and the name from "multinames" is added after it.
    EXPECT_EQ(object("cup")->texts[1], (std::vector<std::string>{"Cup", "Mug"}));
    EXPECT_EQ(object("cup")->hitPoints.size(), 1u) << "the first entry of a name";
    EXPECT_FLOAT_EQ(board.complexityByName["cup"].complexity, 0.5f);
    // The wall gives itself as its parent. The link is dropped, so following parents cannot
    // circle.
    EXPECT_FALSE(object("wall")->parent);
    ASSERT_TRUE(board.lightItem);
    EXPECT_EQ(board.lightItem->objectId, "lamp_light");
    EXPECT_TRUE(logHas("ISpyField::Init::Loading resources...")) << logged();

    // The replay remembers the singles and asks for none of them.
    LevelHistory history;
    // The first load has already written the history file; it is read back here under the player
    // and the level's id.
    ASSERT_TRUE(history.Load(LevelHistory::PathFor("Ann", "Den_3")));
    EXPECT_EQ(std::set<std::string>(history.singles.begin(), history.singles.end()),
              (std::set<std::string>{"cup", "plate", "fork", "ball"}));
    EXPECT_EQ(history.groups, std::vector<int>{0});
    // The first load lowered the count to 7. It is raised again so that the count after the replay
    // comes from the replay alone.
    level.count = 10;
    board.Init(&level);
    const std::set<std::string> replay = askedIds();
    for (const std::string& id : history.singles)
        EXPECT_FALSE(replay.count(id)) << id;
    EXPECT_TRUE(IsOn(object("cup"))) << "a remembered item stays on the board";
    // Seven requests less the four remembered singles leave three: the group, the pair and the
    // item of two names.
    EXPECT_EQ(level.count, 3);
}

// The test mode passes over the quotas and the pairs. Both spoons are asked for separately, so six
// single items and one group make the 7 requests.
TEST_F(LevelLoading, TheTestModeAsksForEveryFindableItemAndLeavesTheGolfBallOut)
{
    writeDen();
    board.InitForEditor(&level);
    // Twelve pictures less the golf ball.
    EXPECT_EQ(board.objects.size(), 11u);
    EXPECT_FALSE(object("ball"));
    EXPECT_EQ(askedIds(), (std::set<std::string>{"cup", "plate", "fork", "spoon_1", "spoon_2", "hat", "nut_1",
                                                 "nut_2"}));
    ASSERT_EQ(board.requests.size(), 7u);
    EXPECT_EQ(board.requests.back().name, "Nuts") << "the group comes last";
    EXPECT_EQ(level.count, 7);
    ASSERT_EQ(CountNamed(widget->received, "CalcCountCostumers"), 1);
    const Message& count = widget->received.back();
    EXPECT_EQ(count.getIntegerParam(), 0);
    // The constness is cast away to reach getVariables(); the message is only read. The number of
    // requests travels in "max_count", while the message's own parameter is 0.
    EXPECT_EQ(const_cast<Message&>(count).getVariables().getInt("max_count"), 7);
    // The game's load switches this coin off, as no coin is allowed. Here it stays on.
    EXPECT_TRUE(IsOn(object("coin_1")));
    EXPECT_EQ(board.selectedIndex, 0);
    EXPECT_FALSE(exists("user/levels")) << "no history is used";
    EXPECT_TRUE(logHas("ISpyField::Init::Reading objects")) << logged();
}

TEST_F(LevelLoading, WithoutItsComplexityFileOnlyTheTestModeLoadsTheLevel)
{
    writeDen();
    // The level file itself stays in place, so what differs between the two loads below is how
    // each takes the missing complexity file.
    std::filesystem::remove("levels/complex/Den_3_complex.xml");
    board.Init(&level);
    EXPECT_TRUE(board.objects.empty());
    EXPECT_TRUE(board.requests.empty());
    EXPECT_TRUE(logHas("levels/complex/Den_3_complex.xml")) << logged();
    // The game's load gives up before it tells the widget anything.
    EXPECT_TRUE(widget->received.empty());

    board.InitForEditor(&level);
    EXPECT_EQ(board.objects.size(), 11u);

    // An unreadable level file is named and leaves the board empty.
    level.path = "levels/Nowhere.xml";
    // The board still holds the 11 objects of the load above, so finding it empty shows that a
    // failed load clears the old level.
    board.Init(&level);
    EXPECT_TRUE(board.objects.empty());
    EXPECT_TRUE(logHas("levels/Nowhere.xml")) << logged();
}

TEST_F(LevelLoading, EachLoadOpensTheLevelFileOnceAndTakesItsTexturesFromThatRead)
{
    writeDen();
    // The watch begins after writeDen(), so that writing the file is not counted.
    FileOpens opens("levels/Den_3.xml");
    // Where opens cannot be watched, the counts below would mean nothing, so the test stops.
    ASSERT_TRUE(opens.watching());
    board.Init(&level);
    ASSERT_EQ(board.objects.size(), 12u) << logged();
    EXPECT_EQ(CountNamed(board.received, "LoadLevelTextures"), 1);
    EXPECT_TRUE(board.looseTextures.count("wallpaper"));
    // taken() gives the opens since it was last asked, which is why each step expects 1 and not a
    // growing sum.
    EXPECT_EQ(opens.taken(), 1) << "the game's load";

    board.InitForEditor(&level);
    EXPECT_EQ(board.objects.size(), 11u);
    EXPECT_TRUE(board.looseTextures.count("wallpaper"));
    EXPECT_EQ(opens.taken(), 1) << "the test mode's load";

    // Asked for outside a load, the board reads the level's file itself.
    board.AcceptMessage(Message("LoadLevelTextures"));
    EXPECT_EQ(opens.taken(), 1);
}

TEST_F(LevelLoading, ThePlayersHintsDecideHowManyShowHintItemsStay)
{
    writeLevel(hintItem("h1", "ShowHint") + hintItem("h2", "ShowHint") + hintItem("h3", "ShowHint"));
    // Pairs of the player's hints and the show-hint items kept out of three. Up to five hints, the
    // items kept bring the sum to five: 3 + 2, 4 + 1, 5 + 0. With seven hints two items stay
    // again, so the number does not simply fall as the hints rise.
    const std::pair<int, int> cases[] = {{3, 2}, {4, 1}, {5, 0}, {7, 2}};
    for (const auto& c : cases) {
        // Cleared for each row, so that the hidden ids read below belong to this load alone.
        widget->received.clear();
        state.info.setLocalInt("HintsCount", c.first);
        board.Init(&level);
        EXPECT_EQ(int(board.showHintItems.size()), c.second) << "HintsCount " << c.first;
        const std::vector<std::string> hidden = widgetMessages("HideHintShadow");
        // Kept and hidden items together make three, so each item dropped from the list is
        // reported once.
        EXPECT_EQ(int(hidden.size()), 3 - c.second);
        for (const std::string& id : hidden)
            EXPECT_FALSE(IsOn(object(id))) << id;
    }

    ISpyEditorMode = true;
    widget->received.clear();
    // Five hints kept no item in the table above, so keeping three here can come only from the
    // editor mode.
    state.info.setLocalInt("HintsCount", 5);
    board.Init(&level);
    EXPECT_EQ(board.showHintItems.size(), 3u) << "the editor keeps every item";
    EXPECT_TRUE(widgetMessages("HideHintShadow").empty());
}

TEST_F(LevelLoading, ThePhotoTutorialHoldsItsLampBackAndTheTuningTrimsTheRest)
{
    writeLevel(hintItem("Lampa_c29", "PhotoHint") + hintItem("Lampa_c30", "PhotoHint") +
               hintItem("Magnet_2_c60", "TermoHint") + hintItem("Magnet_3", "TermoHint") +
               hintItem("coin_a", "Coin") + hintItem("coin_b", "Coin"));
    write("tut.xml", "<Tutorial><tutorials><tutorial_info name='TrainISpyPhoto1'/></tutorials></Tutorial>");
    TaskTutorial tutorial(nullptr, nullptr);
    tutorial.LoadTutorials("tut.xml");
    // The tutorial must be running before the load, since the board looks at the current tutorial
    // while it sorts the items.
    ASSERT_TRUE(tutorial.AddTutorial("TrainISpyPhoto1", true));
    TaskTutorial* saved = CurrentISpyTutorial;
    CurrentISpyTutorial = &tutorial;
    tuning("countMagnetHint = 1, countCoins = 1");
    board.Init(&level);
    // The global points at a local object, so it is put back right after the load. An ASSERT below
    // may leave the test early, and by then the pointer no longer refers to the local.
    CurrentISpyTutorial = saved;

    ASSERT_TRUE(board.tutorialItem);
    EXPECT_EQ(board.tutorialItem->objectId, "Lampa_c29");
    EXPECT_TRUE(IsOn(board.tutorialItem));
    // The tutorial's lamp is held in tutorialItem and not among the photo hints, so that list is
    // empty although one lamp is still on.
    EXPECT_TRUE(board.photoHintItems.empty());
    EXPECT_FALSE(IsOn(object("Lampa_c30")));
    EXPECT_EQ(board.termoHintItems.size(), 1u);
    EXPECT_EQ(board.coinItems.size(), 1u);
    // One lamp, one of the two magnets and one of the two coins are hidden.
    EXPECT_EQ(widgetMessages("HideHintShadow").size(), 3u);
}

TEST_F(LevelLoading, ALevelWithoutALightHasNone)
{
    writeDen();
    // A level with a light goes first, so that the second load must drop the old light and not
    // merely fail to find a new one.
    board.Init(&level);
    ASSERT_TRUE(board.lightItem);
    writeLevel("<picture textureId='p' x='0' y='0' objectId='a'/>");
    board.Init(&level);
    EXPECT_FALSE(board.lightItem);
}

TEST_F(LevelLoading, LooseTexturesReloadInPlaceAndGoBackWithTheLevel)
{
    writeDen();
    // Init() is not called in this test, so the level whose textures are to be loaded is set by
    // hand.
    board.currentLevel = &level;
    board.LoadLevelTextures();
    ASSERT_EQ(board.looseTextures.size(), 1u);
    // The bare address is enough to see whether a later load put another texture under the same
    // id.
    Render::Texture* first = board.looseTextures["wallpaper"].get();
    board.LoadLevelTextures();
    EXPECT_EQ(board.looseTextures["wallpaper"].get(), first) << "no second texture for an id";
    // A loose texture is found by its id before a file is looked for. "p" is not a loose id, so it
    // goes to fileTextures instead.
    EXPECT_EQ(board.GetItemTexture("wallpaper").get(), first);

    const ItemTexturePtr fromFile = board.GetItemTexture("p");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(board.fileTextures.size(), 1u) << "kept for the level";
    board.ReleaseLevelTextures();
    EXPECT_TRUE(board.looseTextures.empty());
    EXPECT_TRUE(board.fileTextures.empty());

    // An unreadable level file changes nothing.
    level.path = "levels/Nowhere.xml";
    // A marker value: had the failed load touched the folder, it would no longer read so.
    levelTextureFolder = "Kept\\";
    board.LoadLevelTextures();
    EXPECT_TRUE(board.looseTextures.empty());
    EXPECT_EQ(levelTextureFolder, "Kept\\");
    // The folder is a global and would otherwise carry the marker into later tests.
    levelTextureFolder.clear();
}

TEST_F(LevelLoading, WithTheAtlasOnTheLevelsGroupIsNamedAfterItsFile)
{
    // The wallpaper is still written to disk, so the empty looseTextures below is the atlas
    // setting's doing and not that of a missing picture.
    writeDen();
    state.info.setBool("load_atlas", true);
    // The group's name follows the path and not the id, which stays "Den_3". The complexity file's
    // name follows the path as well, so both files are written again under the new name.
    level.path = "levels/level_12.xml";
    write("levels/level_12.xml", kDenLevel);
    write("levels/complex/level_12_complex.xml", kDenComplexity);
    board.Init(&level);
    EXPECT_EQ(board.atlasGroup, "HO_level_12");
    EXPECT_EQ(CountNamed(board.received, "LoadLevelTextures"), 0);
    EXPECT_TRUE(board.looseTextures.empty());
    board.ReleaseLevelTextures();
    EXPECT_EQ(board.atlasGroup, "HO_level_12") << "the group keeps its name";
}

} // namespace
