// Every level of the demo's level lists plays a board of its own, and the
// game's load finds each board whole in the demo's data folder: a room
// picture fills the play field behind every item, every item has its
// picture (the rooms and items are composed by the build's makers, without
// the clip-art package as stand-ins), each thing a customer may ask for
// shows somewhere a click lands, and the level has requests.
#include <filesystem>
#include <map>
#include <typeinfo>

#include "ISpy/ISpyPurchase.h"
#include "LevelTestSupport.h"

namespace {

// The board file each level id of a level list names, in id order.
std::map<std::string, std::string> BoardsOf(const std::string& list)
{
    std::map<std::string, std::string> boards;
    PictureXml levels(ReadAll(list));
    const Core::XmlNode* map = levels.root() ? levels.root()->first_node("LevelMap") : nullptr;
    EXPECT_TRUE(map) << list;
    for (const Core::XmlNode* level = map ? map->first_node("level") : nullptr; level;
         level = level->next_sibling("level"))
        boards[Core::GetStringAttr(level, "id")] = Core::GetStringAttr(level, "path");
    EXPECT_FALSE(boards.empty()) << list;
    return boards;
}

// Whether some point of the item's picture takes a click.
bool ShowsSomewhere(ISpyItem& item)
{
    const IRect r = item.GetRect();
    for (int y = r.y; y < r.y + r.height; y += 2)
        for (int x = r.x; x < r.x + r.width; x += 2)
            if (item.IsPointInside(IPoint(x, y)))
                return true;
    return false;
}

class DemoBoards : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        LevelInfo unused;
        UseDemoPantry(state, unused);
    }
};

TEST_F(DemoBoards, EachLevelOfBothListsNamesABoardFileOfItsOwn)
{
    const std::map<std::string, std::string> standard = BoardsOf("Levels.xml");
    for (const char* list : {"Levels.xml", "Premium/Levels.xml"}) {
        SCOPED_TRACE(list);
        std::map<std::string, std::string> levelOf;
        for (const auto& [id, path] : BoardsOf(list)) {
            EXPECT_TRUE(std::filesystem::is_regular_file(path)) << id << ": " << path;
            const auto [other, fresh] = levelOf.emplace(path, id);
            EXPECT_TRUE(fresh) << id << " plays the board of " << other->second << ", " << path;
            EXPECT_EQ(path, standard.count(id) ? standard.at(id) : std::string())
                << id << " plays the board the standard edition gives it";
        }
    }
}

TEST_F(DemoBoards, EveryBoardLoadsWholeWithItsRoomBehindItsItems)
{
    for (const auto& [id, path] : BoardsOf("Levels.xml")) {
        SCOPED_TRACE(id + ": " + path);
        const std::size_t before = logged().size();
        LevelInfo level;
        level.id = id;
        level.path = path;
        level.count = 5;
        board.Init(&level);
        const std::string log = logged().substr(before);
        EXPECT_EQ(log.find("Textrue not found"), std::string::npos) << log;
        ASSERT_FALSE(board.objects.empty()) << log;

        // The last picture is drawn behind all the others.
        const IRect room = board.objects.back()->GetRect();
        EXPECT_TRUE(room.x <= 0 && room.y <= 0 && room.x + room.width >= 820 && room.y + room.height >= 768)
            << board.objects.back()->objectId << " covers " << room.x << ", " << room.y << ", " << room.width
            << " x " << room.height << " of the 820 x 768 play field";
        for (const ISpyItemPtr& item : board.objects) {
            ASSERT_TRUE(item->GetTexture()) << item->objectId;
            // Plain things; the living kinds and those in boxes show as they move or open.
            const ISpyItem& shown = *item;
            if (typeid(shown) == typeid(ISpyPurchase) && item->GetTextCount() > 0) {
                EXPECT_TRUE(ShowsSomewhere(*item)) << item->objectId << " is not to be seen";
            }
        }
        EXPECT_FALSE(board.requests.empty());
        EXPECT_EQ(level.count, int(board.requests.size()));
        board.ClearLevel();
    }
}

} // namespace
