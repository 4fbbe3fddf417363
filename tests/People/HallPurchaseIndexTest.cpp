/*
 * Checks the lookup between a hall purchase's name and its index in both directions, and when a
 * failed lookup is reported. Each sample pair goes through both functions, so a purchase moved in
 * one direction only fails here. Names that match nothing give kNoHallPurchase, and the flag
 * passed with the name decides whether that is also logged and counted.
 */
#include <gtest/gtest.h>

#include "App/GameInfo.h"
#include "Core/GlobalLogCapture.h"
#include "People/HallPurchaseIndex.h"

namespace {

TEST(HallPurchaseIndex, NamesAndIndexesOfTheHallsPurchases)
{
    struct Case
    {
        const char* name;
        int index;
    } cases[] = {{"Roof", 0}, {"Kennel", 4}, {"Stairs", 6}, {"WallDecor", 14}, {"Milker", 23}};
    for (const Case& c : cases) {
        EXPECT_EQ(HallPurchaseIndex(c.name, false), c.index) << c.name;
        EXPECT_EQ(HallPurchaseName(c.index), c.name) << c.index;
    }
    // The paint box has an index but gives no name back.
    EXPECT_EQ(HallPurchaseIndex("PaintBox", false), 24);
    for (int index : {24, 25, -1})
        EXPECT_EQ(HallPurchaseName(index), "") << index;
}

TEST(HallPurchaseIndex, UnknownNamesAreReportedOnlyWhenAsked)
{
    GameInfo info;
    info.AddNewPlayer("Ann");
    // The report is counted in the current game, so a local one takes its place; the old pointer
    // must return before info is destroyed.
    GameInfo* previous = gameInfo;
    gameInfo = &info;
    GlobalLogCapture log;
    EXPECT_EQ(HallPurchaseIndex("roof", false), kNoHallPurchase) << "names compare exactly";
    EXPECT_EQ(log.logged().find("No such purchase"), std::string::npos);
    EXPECT_EQ(HallPurchaseIndex("Spaceship", true), kNoHallPurchase);
    EXPECT_NE(log.logged().find("No such purchase: Spaceship: Assertion failed"), std::string::npos);
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 1);
    gameInfo = previous;
}

} // namespace
