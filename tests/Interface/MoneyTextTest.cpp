// Money as the player reads it: the table's prefix and suffix around the
// amount, blanks included, and a missing entry logged once rather than on
// every frame that shows money.
#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "Interface/MoneyText.h"
#include "Render/TextTable.h"
#include "Support/TestTexts.h"

namespace {

TEST(MoneyText, PrefixAndSuffixKeepTheirBlanks)
{
    LoadTexts({{"MoneyPrefix", "", "$"}, {"MoneySuffix", "", " coins"}});
    EXPECT_EQ(MoneyText(150), "$150 coins");
    LoadTexts({{"MoneyPrefix", "", ""}, {"MoneySuffix", "", "  c"}});
    EXPECT_EQ(MoneyText(-7), "-7  c");
}

TEST(MoneyText, AMissingEntryIsLoggedOnceUntilTheTablesChange)
{
    GlobalLogCapture log;
    Render::TheTextTable().ClearTexts();
    LoadTexts({{"MoneyPrefix", "", "$"}});
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(MoneyText(3), "$3");
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "Not found text: MoneySuffix"), 1u) << log.logged();
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "Not found text: MoneyPrefix"), 0u);

    // Tables read again may still lack it: said once more.
    Render::TheTextTable().ClearTexts();
    MoneyText(3);
    MoneyText(3);
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "Not found text: MoneySuffix"), 2u);
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "Not found text: MoneyPrefix"), 1u);
}

} // namespace
