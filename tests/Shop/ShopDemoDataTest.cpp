// The demo's shop data reads cleanly: the catalogue's rows are the hall's
// purchases by their index, with one to four designs whose pictures
// and texts exist, and the banner's pictures are described and open links
// the links file names.
#include <gtest/gtest.h>

#include <map>

#include "Core/GlobalLogCapture.h"
#include "Core/ResourceManagerImpl.h"
#include "People/HallPurchaseIndex.h"
#include "Platform/ScratchFolder.h"
#include "Render/ImageLoader.h"
#include "Render/TextTable.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"
#include "Shop/Banner.h"
#include "Shop/PurchaseSlot.h"
#include "Shop/SlotIcons.h"
#include "Shop/VariantButton.h"
#include "Support/ScopedGameInfo.h"

namespace {

// The shop's description is read here rather than into the program's
// resource manager, whose pictures the drawing tests file themselves.
class ShopDemoData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Render::TheTextTable().LoadTextTableAnyForm("text/Shop.xml", false);
        const DescriptionFile description("ShopResources.xml", "ShopDemoData");
        ASSERT_NE(description.root(), nullptr);
        for (const Core::XmlNode* group = description.root()->first_node(); group; group = group->next_sibling())
            for (const Core::XmlNode* t = group->first_node("texture"); t; t = t->next_sibling("texture"))
                pictures[Core::GetStringAttr(t, "id")] =
                    Core::GetStringAttr(group, "basePath") + Core::GetStringAttr(t, "path");
    }
    // Described, and its picture is a file.
    bool described(const std::string& id)
    {
        auto it = pictures.find(id);
        int width = 0, height = 0;
        bool alpha = false;
        return it != pictures.end() && Render::GetPictureInfo(it->second, width, height, alpha);
    }
    // An icon the catalogue asked for by id: the manager made it under that id.
    bool isDescribedPicture(const Render::Texture* texture) { return texture && described(texture->path); }

    testsupport::WorkingFolder cwd{std::string(ORCHAVEL_SOURCE_DIR) + "/data"};
    std::map<std::string, std::string> pictures;
    GlobalLogCapture log;
    ScopedGameInfo game;
};

TEST_F(ShopDemoData, TheCatalogueSellsHallPurchasesByTheirIndexWithOneToFourDesigns)
{
    SlotIcons table;
    table.Load();
    ASSERT_EQ(table.GetPurchaseCount(), 4);
    for (int p = 0; p < table.GetPurchaseCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(table.GetName(p), "Slot_" + HallPurchaseName(p)) << "slot numbers are hall purchase indexes";
        EXPECT_TRUE(Core::ResourceManagerImpl::Instance().HasText(table.GetName(p)));
        EXPECT_EQ(table.GetIconCount(p), p + 1);
        for (int d = 0; d <= p; ++d) {
            EXPECT_TRUE(isDescribedPicture(table.GetIcon(p, d))) << d;
            EXPECT_TRUE(Core::ResourceManagerImpl::Instance().HasText(table.GetText(p, d))) << d;
        }
    }
    for (const char* id : {"DesignLock", "DesignLock2", "MoneySpace"})
        EXPECT_TRUE(described(id)) << id;
    EXPECT_EQ(log.logged().find("SlotIcons"), std::string::npos) << log.logged();
}

TEST_F(ShopDemoData, EveryPurchasesDesignsOpenInOneRowWithTheirTooltipBesideIt)
{
    SlotIcons table;
    table.Load();
    ASSERT_GT(table.GetPurchaseCount(), 0);
    // The second design stands on the purchase's point, the others in steps
    // of VariantButton::kSpacing around it.
    const auto firstX = [&](int p) { return table.GetIconsPos(p).x - VariantButton::kSpacing; };
    const auto lastX = [&](int p) {
        return table.GetIconsPos(p).x + (table.GetIconCount(p) - 2) * VariantButton::kSpacing;
    };
    const int middle = (firstX(0) + lastX(0)) / 2;
    for (int p = 0; p < table.GetPurchaseCount(); ++p) {
        SCOPED_TRACE(table.GetName(p));
        EXPECT_EQ(table.GetIconsPos(p).y, table.GetIconsPos(0).y) << "one height for every purchase";
        EXPECT_NEAR((firstX(p) + lastX(p)) / 2, middle, 1) << "one middle for every purchase";
        // Any side but "Top", "Bottom" and "Right" stands the box right of
        // its point, which must lie right of the row's last cell.
        for (const char* side : {"Top", "Bottom", "Right"})
            EXPECT_NE(table.GetTailSide(p), side);
        EXPECT_GE(table.GetTooltipPos(p).x, lastX(p) + PurchaseSlot::kCellWidth / 2);
    }
}

TEST_F(ShopDemoData, TheBannersPicturesAreDescribedAndTheirLinksAreKnown)
{
    {
        // The game reads its links in the install folder, before it enters data/.
        testsupport::WorkingFolder install(ORCHAVEL_SOURCE_DIR);
        game.info.LoadLinks();
    }
    const DescriptionFile settings("Shop_Settings.xml", "ShopDemoData");
    ASSERT_NE(settings.section("Banner"), nullptr);
    ASSERT_NE(Banner::Load(settings.section("Banner")), nullptr);
    int pictures = 0;
    const Core::XmlNode* banner = settings.section("Banner");
    EXPECT_TRUE(described(Core::GetStringAttr(banner, "tex")));
    for (const Core::XmlNode* img = banner->first_node("Img"); img; img = img->next_sibling("Img"), ++pictures) {
        const std::string link = game.info.GetLink(Core::GetStringAttr(img, "id"));
        EXPECT_EQ(link.rfind("https://", 0), 0u) << Core::GetStringAttr(img, "id");
        EXPECT_TRUE(described(Core::GetStringAttr(img, "tex")));
    }
    EXPECT_EQ(pictures, 2);
}

} // namespace
