// The shop's catalogue: rows in file order, prices multiplied once by the
// truncated "priceMul", the price kinds, the lowest price and the price
// range text, design indexes past the last, and rows that are wrong kept in
// their place with a log line; a purchase past the table answers empty.
#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "Platform/ScratchFolder.h"
#include "Render/Texture.h"
#include "Shop/SlotIcons.h"
#include "Support/ScopedGameInfo.h"
#include "Support/TestTexts.h"

namespace {

// Checks the price catalogue through tables loaded from XML written to a scratch folder. Icon and
// Purchase compose the rows, load() writes and reads them and hands the table back, and the tests
// query it by purchase and design index. Two shared settings shape the answers: "priceMul" in the
// game info, which the price tests set before load(), and the money texts, which SetUp files and
// GetPriceText looks up afresh. Tests of wrong input start capturing the log first, since some
// faults are reported while loading and others when a row is asked for.
std::string Icon(const std::string& tex, int price, int designPrice, const std::string& text = "t")
{
    return "<Icon tex=\"" + tex + "\" text=\"" + text + "\" posTriangle=\"0.25\" price=\"" + std::to_string(price) +
           "\" designPrice=\"" + std::to_string(designPrice) + "\"/>";
}

// The extra text replaces the default as a whole, so a caller that adds "widthText" has to give
// "numObjects" again.
std::string Purchase(const std::string& name, const std::string& icons, const std::string& extra = "numObjects=\"4\"")
{
    return "<Purchase Name=\"" + name + "\" StateToolTip=\"Top\" " + extra +
           "><PosIcons x=\"300\" y=\"200\"/><PosToolTip x=\"310\" y=\"420\"/>" + icons + "</Purchase>";
}

class SlotIconsTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadTexts({{"MoneyPrefix", "", "$"}, {"MoneySuffix", "", "c"}}); }

    SlotIcons load(const std::string& purchases, const std::string& file = "SlotIcons.xml")
    {
        const std::string path = folder.write(file, "<Root><Purchases>" + purchases + "</Purchases></Root>");
        SlotIcons table;
        table.LoadFile(path);
        return table;
    }

    testsupport::ScratchFolder folder;
    ScopedGameInfo game;
};

TEST_F(SlotIconsTest, RowsAndDesignsAreReadInFileOrderWithEveryKey)
{
    const SlotIcons table = load(Purchase("Well", Icon("wellA", 10, 4, "WellA") + Icon("wellB", 12, 5, "WellB"),
                                          "numObjects=\"2\" widthText=\"180\"") +
                                 Purchase("Barn", Icon("barn", 30, 6)));
    ASSERT_EQ(table.GetPurchaseCount(), 2);
    EXPECT_EQ(table.GetName(0), "Well");
    EXPECT_EQ(table.GetName(1), "Barn");
    EXPECT_EQ(table.GetIconCount(0), 2);
    EXPECT_EQ(table.GetTailSide(0), "Top");
    EXPECT_EQ(table.GetTextWidth(0), 180);
    EXPECT_EQ(table.GetTextWidth(1), 0) << "no \"widthText\"";
    EXPECT_EQ(table.GetIconsPos(0), IPoint(300, 200));
    EXPECT_EQ(table.GetTooltipPos(0), IPoint(310, 420));
    EXPECT_EQ(table.GetText(0, 1), "WellB");
    EXPECT_FLOAT_EQ(table.GetTailFactor(0, 0), 0.25f);
    ASSERT_NE(table.GetIcon(0, 0), nullptr);
    EXPECT_EQ(table.GetIcon(0, 0)->path, "wellA");
    EXPECT_EQ(table.GetIcon(0, 0)->GetAddressMode(), 1) << "clamped";
    // Design 2 of two is one past the end and gives design 1; the Barn has a single design, so 5
    // gives 0.
    EXPECT_EQ(table.GetIcon(0, 2), table.GetIcon(0, 1)) << "past the last design: the last";
    EXPECT_EQ(table.GetIcon(1, 5), table.GetIcon(1, 0));
}

TEST_F(SlotIconsTest, PricesAreMultipliedByTheTruncatedPriceMultiplierDefaultFive)
{
    // The unset case must come first, as the global stays set for the later rows. By default 30 x
    // 5 = 150; 2.7 is cut to 2 before multiplying, so the price is 60 and not 81.
    const struct { float multiplier; bool set; int price; } cases[] = {
        {0, false, 150}, {2.7f, true, 60}, {5, true, 150}};
    for (const auto& c : cases) {
        if (c.set)
            game.info.setGlobalFloat("priceMul", c.multiplier);
        const SlotIcons table = load(Purchase("Barn", Icon("barn", 30, 10)));
        EXPECT_EQ(table.GetPrice(0, 0, SlotIcons::kFirstPrice), c.price) << c.multiplier;
    }
}

TEST_F(SlotIconsTest, PriceKindsAndTheLowestPrice)
{
    game.info.setGlobalFloat("priceMul", 1);
    const SlotIcons table = load(Purchase("Fence", Icon("a", 300, 50) + Icon("b", 200, 80) + Icon("c", 100, 70)));
    // The object price divides the design price by the four objects in whole numbers and adds 1
    // even when nothing is left over: 80 / 4 = 20 gives 21. The kinds 7, 1000 and -1 are none of
    // the three and give 1000.
    const struct { int design, kind, price; } cases[] = {
        {0, 0, 300}, {0, 1, 50}, {0, 2, 13}, // 50 / 4 objects = 12.5: 12, plus 1
        {1, 2, 21}, {2, 7, 1000}, {2, 1000, 1000}, {2, -1, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.GetPrice(0, c.design, c.kind), c.price) << c.design << " kind " << c.kind;
    // The lowest first price is in the last design and the lowest design price in the first, so
    // the search has to cover the whole row.
    EXPECT_EQ(table.GetMinPrice(0, false), 100);
    EXPECT_EQ(table.GetMinPrice(0, true), 50);
}

TEST_F(SlotIconsTest, ThePriceTextIsOnePriceOrTheRangeWhateverTheOrderOfTheDesigns)
{
    game.info.setGlobalFloat("priceMul", 1);
    const SlotIcons table = load(Purchase("Fence", Icon("a", 300, 50) + Icon("b", 200, 80) + Icon("c", 100, 70)) +
                                 Purchase("Barn", Icon("barn", 30, 6)));
    // The designs run from 300 down to 100, yet the range puts the lowest first; the Barn's one
    // design makes both ends equal and leaves a single price.
    EXPECT_EQ(table.GetPriceText(0, false), "$100c - $300c");
    EXPECT_EQ(table.GetPriceText(0, true), "$50c - $80c");
    EXPECT_EQ(table.GetPriceText(1, false), "$30c");

    LoadTexts({{"MoneyPrefix", "", ""}, {"MoneySuffix", "", ""}});
    EXPECT_EQ(table.GetPriceText(1, true), "6") << "the entries are read on every call";
}

TEST_F(SlotIconsTest, WrongRowsAreLoggedAndKeptSoLaterRowsKeepTheirIndex)
{
    GlobalLogCapture log;
    game.info.setGlobalFloat("priceMul", 1);
    // The rows have, in turn, no designs, no objects and a bad width, nothing but a name, and
    // everything needed. Dropping one of the first three would move the Barn from index 3, and
    // callers ask by index.
    const SlotIcons table = load(Purchase("Empty", "") +
                                 Purchase("NoObjects", Icon("a", 10, 40), "numObjects=\"0\" widthText=\"wide\"") +
                                 "<Purchase Name=\"Bare\"/>" + Purchase("Barn", Icon("barn", 30, 6)));
    ASSERT_EQ(table.GetPurchaseCount(), 4);
    EXPECT_EQ(table.GetName(3), "Barn");
    EXPECT_EQ(table.GetMinPrice(0, false), SlotIcons::kNoPrice);
    EXPECT_EQ(table.GetIcon(0, 0), nullptr);
    // Zero objects would divide by zero; counted as one they give 40 / 1 + 1 = 41.
    EXPECT_EQ(table.GetPrice(1, 0, SlotIcons::kObjectPrice), 41) << "no objects counts as one";
    EXPECT_EQ(table.GetTextWidth(1), 0) << "a width that is no number";
    const std::string logged = log.logged();
    EXPECT_NE(logged.find("purchase 0 (Empty): no \"Icon\""), std::string::npos);
    EXPECT_NE(logged.find("purchase 1 (NoObjects): \"numObjects\" must be at least 1"), std::string::npos);
    EXPECT_NE(logged.find("purchase 2: Purchase has no \"StateToolTip\""), std::string::npos);
    EXPECT_NE(logged.find("purchase 2: no \"PosIcons\""), std::string::npos);
}

TEST_F(SlotIconsTest, APurchasePastTheTableAnswersEmptyAndIsLoggedOnce)
{
    GlobalLogCapture log;
    const SlotIcons table = load(Purchase("Barn", Icon("barn", 30, 6)));
    // 1 comes twice to prove that a second round of calls adds no log line; -1 covers the other
    // side of the range.
    for (int p : {1, -1, 1}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(table.GetIconCount(p), 0);
        EXPECT_EQ(table.GetIcon(p, 0), nullptr);
        EXPECT_EQ(table.GetText(p, 0), "");
        EXPECT_FLOAT_EQ(table.GetTailFactor(p, 0), 0.0f);
        EXPECT_EQ(table.GetName(p), "");
        EXPECT_EQ(table.GetTailSide(p), "");
        EXPECT_EQ(table.GetTextWidth(p), 0);
        EXPECT_EQ(table.GetIconsPos(p), IPoint(0, 0));
        EXPECT_EQ(table.GetTooltipPos(p), IPoint(0, 0));
        for (int kind : {SlotIcons::kFirstPrice, SlotIcons::kDesignPrice, SlotIcons::kObjectPrice})
            EXPECT_EQ(table.GetPrice(p, 0, kind), SlotIcons::kNoPrice);
        EXPECT_EQ(table.GetMinPrice(p, true), SlotIcons::kNoPrice);
        EXPECT_EQ(table.GetPriceText(p, false), "");
    }
    EXPECT_EQ(table.GetName(0), "Barn") << "the rows there answer as before";
    const std::string logged = log.logged();
    // This text cannot match the line for -1, where a minus stands before the number, so a second
    // hit would be a repeated report.
    const std::string line = "no purchase 1 in the catalogue of 1";
    const std::size_t first = logged.find(line);
    ASSERT_NE(first, std::string::npos) << logged;
    EXPECT_EQ(logged.find(line, first + 1), std::string::npos) << "once for each purchase";
    EXPECT_NE(logged.find("no purchase -1 in the catalogue of 1"), std::string::npos);
}

TEST_F(SlotIconsTest, AMissingFileGivesAnEmptyTableWithoutAMessageAndTheEditionChoosesTheFile)
{
    GlobalLogCapture log;
    // Filled first, so that the empty table after the failed load shows that the old rows were
    // dropped.
    SlotIcons table = load(Purchase("Barn", Icon("barn", 30, 6)));
    table.LoadFile(folder.path() + "/none.xml");
    EXPECT_EQ(table.GetPurchaseCount(), 0);
    EXPECT_EQ(log.logged().find("none.xml"), std::string::npos);

    // These two calls are made for the files they leave, and the first overwrites the Barn's; the
    // returned tables are thrown away.
    load(Purchase("Plain", Icon("p", 1, 1)));
    load(Purchase("Premium", Icon("p", 1, 1)) + Purchase("Extra", Icon("p", 1, 1)), "Premium/SlotIcons.xml");
    // Load() takes no path and finds its file from the working directory, so this must come before
    // it.
    testsupport::WorkingFolder cwd(folder.path());
    table.Load();
    ASSERT_EQ(table.GetPurchaseCount(), 1);
    EXPECT_EQ(table.GetName(0), "Plain");
    // The edition is looked up again on the next Load(), and the row counts, 1 and 2, tell the two
    // files apart.
    game.info.premium = true;
    table.Load();
    ASSERT_EQ(table.GetPurchaseCount(), 2);
    EXPECT_EQ(table.GetName(0), "Premium");
}

} // namespace
