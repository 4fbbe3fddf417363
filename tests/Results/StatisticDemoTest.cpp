// The demo's own results screen description: both layouts build every
// effect the screen addresses, the fly-ins and the "Continue" button from
// the demo's pictures and texts, with nothing missing in the log.
#include "StatisticTestSupport.h"

#include "Render/TextTable.h"

namespace {

using StatisticDemo = StatisticTest;

TEST_F(StatisticDemo, BothLayoutsBuildEveryEffectTheScreenAddresses)
{
    // The coin the fly-ins draw belongs to the common pictures; the fixture's
    // stands in for it (the demo's own is checked with the effects' data).
    describeCoinAnimation();
    std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    Core::ResourceManagerImpl::Instance().LoadDescription("StatisticResources.xml");
    ASSERT_TRUE(Render::TheTextTable().LoadTextTableXml("text/Statistic.xml", true));
    for (const char* kind : {"iSpy", "collector"}) {
        SCOPED_TRACE(kind);
        makeScreen();
        info().setLocalString("next level type", kind);
        send("start level");
        send("show");
        EXPECT_EQ(screen->SectionName(), std::string(kind) == "iSpy" ? "normal_relaxed" : "collector_timed");
        for (const char* key : {"cell", "coin", "hint", "total", "tip"})
            EXPECT_NE(screen->Effect(key), nullptr) << key;
        EXPECT_NE(screen->buttons.Find("Continue"), nullptr);
        EXPECT_GT(screen->buttonDelay, 0.0f);
    }
    EXPECT_EQ(count(logged(), "Statistics.xml"), 0u) << logged();
    EXPECT_EQ(count(logged(), "not found"), 0u) << logged();
    EXPECT_EQ(count(logged(), "Not found"), 0u) << logged();
}

} // namespace
