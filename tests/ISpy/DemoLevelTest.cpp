// The demo's pantry level through the game's load, on the demo's own tuning
// script: every picture is found (loose, from the level's folder, from the
// board's pictures or from the atlas), the board fills, the history is
// written and a replay asks for other items.
#include <algorithm>
#include <set>

#include "../App/GameFixture.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/LevelHistory.h"
#include "LevelTestSupport.h"

namespace {

class DemoLevel : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        UseDemoPantry(state, level);
    }
    void TearDown() override
    {
        ReleaseDemoPantry();
        LevelTest::TearDown();
    }

    std::set<std::string> askedIds() const
    {
        std::set<std::string> ids;
        for (const ItemRequest& r : board.requests)
            ids.insert(r.items.front()->objectId);
        return ids;
    }
    void expectEveryPictureFound()
    {
        EXPECT_EQ(logged().find("Textrue not found"), std::string::npos) << logged();
        EXPECT_EQ(logged().find("no maker"), std::string::npos) << logged();
        for (const ISpyItemPtr& item : board.objects)
            EXPECT_TRUE(item->GetTexture()) << item->objectId;
    }

    LevelInfo level;
};

TEST_F(DemoLevel, ThePantryFillsTheBoardAndAReplayAsksForOtherItems)
{
    board.Init(&level);
    EXPECT_EQ(board.objects.size(), 17u);
    expectEveryPictureFound();
    EXPECT_TRUE(board.looseTextures.count("pantry_room") && board.looseTextures.count("pantry_shelf") &&
                board.looseTextures.count("window_light"));
    EXPECT_EQ(levelTextureFolder, "levels\\Kitchen_2\\");
    ASSERT_TRUE(board.lightItem);
    EXPECT_EQ(board.coinItems.size(), 1u) << "the tuning keeps one coin";
    EXPECT_FALSE(board.requests.empty());
    EXPECT_EQ(level.count, int(board.requests.size()));
    for (const ItemRequest& r : board.requests)
        EXPECT_FALSE(r.name.empty()) << r.items.front()->objectId;
    // Every picture a customer may ask for is opaque at its middle, where a
    // player's click on it (and a headless test's) lands.
    for (const ISpyItemPtr& item : board.objects) {
        if (!dynamic_cast<ISpyPurchase*>(item.get()) || item->GetTextCount() == 0)
            continue;
        const IRect r = item->GetRect();
        EXPECT_TRUE(item->IsPointInside(IPoint(r.x + r.width / 2, r.y + r.height / 2))) << item->objectId;
    }

    LevelHistory history;
    ASSERT_TRUE(history.Load(LevelHistory::PathFor("Ann", "FirePlace2")));
    const std::set<std::string> asked = askedIds();
    EXPECT_FALSE(history.singles.empty());
    for (const std::string& id : history.singles)
        EXPECT_TRUE(asked.count(id)) << id << " is written but not asked for";

    level.count = 7;
    board.Init(&level);
    for (const std::string& id : askedIds())
        EXPECT_EQ(std::count(history.singles.begin(), history.singles.end(), id), 0)
            << id << " was asked for last time";
    EXPECT_FALSE(board.requests.empty()) << "the group, the pair and the pot are still asked for";
}

TEST_F(DemoLevel, WithTheAtlasOnEveryPictureComesFromTheLevelsGroup)
{
    Core::ResourceManagerImpl::Instance().LoadDescription("ISpyResources.xml");
    state.info.setBool("load_atlas", true);
    board.Init(&level);
    EXPECT_EQ(board.atlasGroup, "HO_Kitchen_2");
    expectEveryPictureFound();
    EXPECT_TRUE(board.looseTextures.empty());
    EXPECT_TRUE(board.fileTextures.empty()) << "nothing read from a picture file";
    auto& resources = Core::ResourceManagerImpl::Instance();
    EXPECT_TRUE(resources.HasTexture("HO_Kitchen_2_jar"));
}

} // namespace
