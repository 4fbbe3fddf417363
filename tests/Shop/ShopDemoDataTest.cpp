// The demo's shop data reads cleanly: the catalogue's rows are the hall's
// purchases by their index, each edition's whole count of them, with as
// many designs as the hall has looks and their pictures and texts; the
// pages the player's progress turns to offer every one of them, and so every
// purchase of the garden, which takes the look of its hall namesake; and the
// banner's pictures are described and open links the links file names.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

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

// The bought looks of each purchase of a scene's purchase file (its
// "Specimen" elements past the first), by hall purchase name in file order.
std::vector<std::pair<std::string, int>> BoughtLooks(const std::string& file)
{
    std::vector<std::pair<std::string, int>> looks;
    const DescriptionFile purchases(file);
    if (!purchases.section("Purchases"))
        return looks;
    for (const Core::XmlNode* p = purchases.section("Purchases")->first_node("Purchase"); p;
         p = p->next_sibling("Purchase")) {
        int count = -1;
        for (const Core::XmlNode* v = p->first_node("Specimen"); v; v = v->next_sibling("Specimen"))
            ++count;
        // A garden purchase goes by the hall purchase it is the side of.
        const std::string hall = Core::GetStringAttr(p, "hall");
        looks.emplace_back(hall.empty() ? Core::GetStringAttr(p, "name") : hall, count);
    }
    return looks;
}

// What a player meets buying the catalogue through: the rows of each page the
// shop turns to (four from 4 x the garden iteration - 4, the iteration
// coming from the purchases bought), the page's rows bought one by one.
std::set<int> OfferedRows(GameInfo& info, int rows)
{
    std::set<int> offered;
    std::string progress = info.GetGardenProgress();
    for (int bought = 0; bought < rows; ++bought) {
        const int first = 4 * info.getGardenIter() - 4;
        for (int row = first; row < first + 4 && row < rows; ++row)
            offered.insert(row);
        const std::size_t next = progress.find('0');
        if (next == std::string::npos || int(next) < first)
            break;
        progress[next] = '1';
        info.SetGardenProgress(progress);
    }
    return offered;
}

struct Edition
{
    const char* name;
    bool premium;
    const char* hallFile;
    const char* gardenFile;
    int purchases;
};

const Edition kEditions[] = {
    {"standard", false, "Hall_Purchases.xml", "Purchases.xml", 20},
    {"collector's", true, "Premium/Hall_Purchases.xml", "Premium/Purchases.xml", 24},
};

TEST_F(ShopDemoData, EachEditionSellsAllItsHallPurchasesByTheirIndexWithTheirLooks)
{
    for (const Edition& edition : kEditions) {
        SCOPED_TRACE(edition.name);
        game.info.premium = edition.premium;
        SlotIcons table;
        table.Load();
        ASSERT_EQ(table.GetPurchaseCount(), edition.purchases) << "one row a digit of the player's progress";
        const auto hall = BoughtLooks(edition.hallFile);
        ASSERT_GE(int(hall.size()), table.GetPurchaseCount());
        for (int p = 0; p < table.GetPurchaseCount(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(table.GetName(p), "Slot_" + HallPurchaseName(p)) << "slot numbers are hall purchase indexes";
            EXPECT_EQ(hall[p].first, HallPurchaseName(p));
            EXPECT_TRUE(Core::ResourceManagerImpl::Instance().HasText(table.GetName(p)));
            // Design k is the hall's look k + 1: a design past its looks
            // would buy a look the hall does not have.
            EXPECT_GE(table.GetIconCount(p), 1);
            EXPECT_LE(table.GetIconCount(p), hall[p].second);
            for (int d = 0; d < table.GetIconCount(p); ++d) {
                EXPECT_TRUE(isDescribedPicture(table.GetIcon(p, d))) << d;
                EXPECT_TRUE(Core::ResourceManagerImpl::Instance().HasText(table.GetText(p, d))) << d;
            }
        }
    }
    for (const char* id : {"DesignLock", "DesignLock2", "MoneySpace"})
        EXPECT_TRUE(described(id)) << id;
    EXPECT_EQ(log.logged().find("SlotIcons"), std::string::npos) << log.logged();
}

TEST_F(ShopDemoData, ThePagesOfTheProgressOfferEveryGardenPurchaseThroughItsHallNamesake)
{
    for (const Edition& edition : kEditions) {
        SCOPED_TRACE(edition.name);
        game.info.premium = edition.premium;
        game.info.SetGardenProgress(std::string(edition.purchases, '0'));
        SlotIcons table;
        table.Load();
        const std::set<int> offered = OfferedRows(game.info, table.GetPurchaseCount());
        EXPECT_EQ(int(offered.size()), table.GetPurchaseCount()) << "every row comes up on a page";
        const auto garden = BoughtLooks(edition.gardenFile);
        EXPECT_EQ(garden.size(), 20u);
        std::set<std::string> sides;
        for (const auto& purchase : garden) {
            SCOPED_TRACE(purchase.first);
            EXPECT_TRUE(sides.insert(purchase.first).second) << "only the first side would take the look";
            const int row = HallPurchaseIndex(purchase.first, false);
            EXPECT_TRUE(offered.count(row)) << "no page offers it";
            EXPECT_GE(purchase.second, 1) << "it has a bought look to show";
            if (row < table.GetPurchaseCount()) {
                EXPECT_TRUE(isDescribedPicture(table.GetIcon(row, 0)));
            }
        }
    }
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
