// The board as built and as a level leaves it: its starting values, the
// program-wide pointer to it, and what clearing a level empties and keeps.
#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>

#include <rapidxml.hpp>

#include "ISpy/ISpyField.h"

namespace {

// Fills every list a level fills, each item held by the board alone.
void FillLevel(ISpyField& board)
{
    // The parser writes into this text and its nodes point into it, so the string must be writable
    // and outlive every use of the document.
    std::string xml = "<picture textureId=\"t\" x=\"0\" y=\"0\" objectId=\"a\"/>";
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    // Each call builds a separate item from the same node, so no two lists share one.
    auto item = [&] { return ISpyItemPtr(new ISpyItem(document.first_node(), nullptr)); };
    for (auto* list : {&board.objects, &board.showHintItems, &board.termoHintItems, &board.photoHintItems,
                       &board.coinItems})
        list->push_back(item());
    ItemRequest request;
    request.name = "Hat";
    // This request shares the first object, giving that item a second owner: it can only die if
    // both the object list and the requests are emptied.
    request.items.push_back(board.objects.front());
    board.requests.push_back(request);
    board.pairs.emplace_back("Cup", "Mug");
    // The two group tables differ only in the capital letter, so a test can tell them apart.
    board.itemGroups[0]["Fruit"] = {"apple"};
    board.itemGroups[1]["Fruit"] = {"Apple"};
    board.complexityByName["Cup"] = {"Cup", 0.5f};
    // These two items are in no list, so emptying the lists cannot release them.
    board.lightItem = item();
    board.tutorialItem = item();
    board.photoFlash = 1.0f;
}

TEST(Board, ANewBoardHoldsNoLevelAndNoStreak)
{
    ISpyField board;
    EXPECT_EQ(theBoard, &board);
    EXPECT_EQ(board.selectedIndex, -1);
    // The starting value lies far above the streak window of 1.5 checked below.
    EXPECT_FLOAT_EQ(board.timeSinceFind, 100.0f);
    // A new board starts at the negative of its full photo duration.
    EXPECT_FLOAT_EQ(board.photoTimeLeft, -7.0f);
    EXPECT_FLOAT_EQ(board.photoDuration, 7.0f);
    EXPECT_FLOAT_EQ(board.streakWindow, 1.5f);
    EXPECT_FLOAT_EQ(board.boardClock, 0.0f);
    EXPECT_EQ(board.findStreak, 0);
    EXPECT_TRUE(board.drawAboveSelected && board.drawBelowSelected);
    EXPECT_EQ(board.currentLevel, nullptr);
    EXPECT_TRUE(board.objects.empty() && board.requests.empty());
}

TEST(Board, ClearingALevelEmptiesItsItemsAndRequestsButKeepsItsPairsAndGroups)
{
    ISpyField board;
    FillLevel(board);
    // A weak pointer watches the item without keeping it alive, so it expires only when the last
    // real owner lets go.
    const boost::weak_ptr<ISpyItem> first = board.objects.front();
    board.ClearLevel();
    for (const auto* list : {&board.objects, &board.showHintItems, &board.termoHintItems, &board.photoHintItems,
                             &board.coinItems})
        EXPECT_TRUE(list->empty());
    EXPECT_TRUE(board.requests.empty());
    EXPECT_TRUE(first.expired()) << "the items go with the board's last pointer";
    EXPECT_FLOAT_EQ(board.photoFlash, 0.0f);
    // The next load refills these.
    EXPECT_EQ(board.pairs.size(), 1u);
    EXPECT_EQ(board.itemGroups[0].at("Fruit"), std::vector<std::string>{"apple"});
    EXPECT_EQ(board.itemGroups[1].at("Fruit"), std::vector<std::string>{"Apple"});
    EXPECT_EQ(board.complexityByName.size(), 1u);
    EXPECT_TRUE(board.lightItem && board.tutorialItem);

    board.ClearLevel();
    EXPECT_TRUE(board.objects.empty() && board.requests.empty()) << "clearing an empty board";
}

TEST(Board, ReadingTheSettingsClearsTheLevel)
{
    ISpyField board;
    FillLevel(board);
    // The element has no children, so the clearing cannot depend on any setting being present.
    std::string settings = "<ISpySettings/>";
    rapidxml::xml_document<char> document;
    document.parse<0>(settings.data());
    board.LoadSettings(document.first_node());
    EXPECT_TRUE(board.objects.empty() && board.requests.empty());
}

TEST(Board, TheProgramWidePointerFollowsTheLiveBoard)
{
    {
        // The inner scope ends the board's life before the last check. The board goes while still
        // full, without a ClearLevel first.
        ISpyField board;
        FillLevel(board);
        ASSERT_EQ(theBoard, &board);
    }
    EXPECT_EQ(theBoard, nullptr);
}

} // namespace
