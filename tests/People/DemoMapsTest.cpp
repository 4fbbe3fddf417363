// The demo's path maps, as persons of the garden and the hall load them
// from the data folder: complete, without a log line, and as the demo's
// hall expects them.
#include <filesystem>

#include <gtest/gtest.h>

#include "PeopleTestSupport.h"

namespace {

using DemoMaps = DemoFolderTest;

TEST_F(DemoMaps, TheGardenAndTheHallLoadTheirMapsWithoutALogLine)
{
    GlobalLogCapture log;
    Probe gardener(true);
    Probe hen(false, PersParent::kHens);
    hen.RefreshPurchaseMaps();
    EXPECT_EQ(log.logged().find("PersParent"), std::string::npos) << log.logged();
    EXPECT_EQ(log.logged().find("Assertion failed"), std::string::npos) << log.logged();

    const PathWeb& garden = PersParent::Shared().garden.nodes;
    ASSERT_GE(garden.size(), 90u);
    for (const auto& row : garden)
        ASSERT_GE(row.size(), 90u);
    const PathWeb& hall = PersParent::Shared().hall.nodes;
    ASSERT_GE(hall.size(), 68u);
    for (int i = 48; i <= 67; ++i)
        for (int j = 3; j <= 20; ++j) {
            ASSERT_EQ(hall[i][j].personNumber, 3) << i << ", " << j;
            ASSERT_TRUE(hall[i][j].walkable) << i << ", " << j;
            ASSERT_TRUE(hen.IsAllowedForPerson(hall[i][j].personNumber));
        }
    EXPECT_FALSE(PersParent::Shared().hallZones.empty());
    EXPECT_FALSE(PersParent::Shared().hallWalkMaps.empty());
    EXPECT_FALSE(hen.GetSoundMaps().empty());
    EXPECT_EQ(gardener.GetSoundMaps().size(), hen.GetSoundMaps().size()) << "both scenes read the hall's sounds";
}

TEST_F(DemoMaps, TheCollectorsEditionHasItsOwnPurchaseMaps)
{
    GlobalLogCapture log;
    info.SetPremium(true);
    Probe hall(false);
    info.SetPremium(false);
    EXPECT_FALSE(hall.GetSoundMaps().empty());
    EXPECT_EQ(log.logged().find("PersParent"), std::string::npos) << log.logged();
}

} // namespace
