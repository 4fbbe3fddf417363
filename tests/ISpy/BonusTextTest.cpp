// The bonus popups: the two lines of each kind with the text table's
// currency sign and titles, where they stand on the board, and how they
// start and run.
#include <string>

#include <gtest/gtest.h>

#include "Core/ResourceManagerImpl.h"
#include "Core/TempFolder.h"
#include "ISpy/ISpyBonusText.h"
#include "ISpy/ISpyField.h"

namespace {

// Builds one table row: the id goes in the first cell, the second stays empty and the text goes in
// the third.
std::string Row(const std::string& id, const std::string& text)
{
    return "<Row><Cell><Data>" + id + "</Data></Cell><Cell/><Cell><Data>" + text + "</Data></Cell></Row>";
}

class BonusTexts : public ::testing::Test
{
protected:
    // The texts go into a program-wide resource manager, so the destructor has to clear them or
    // later tests would see them.
    BonusTexts()
    {
        WriteAll(folder_.file("texts.xml"),
                 "<Workbook><Worksheet><Table>" + Row("id", "English") + Row("Baks", "$") +
                     Row("SpeedBonus", "Quick!") + Row("Penalty", "Too many clicks") + Row("Bonus", "Bonus") +
                     Row("DoubleBonus", "Double") + Row("TripleBonus", "Triple") + "</Table></Worksheet></Workbook>");
        EXPECT_TRUE(Core::ResourceManagerImpl::Instance().LoadTextTableXml(folder_.file("texts.xml"), false));
    }
    ~BonusTexts() override { Core::ResourceManagerImpl::Instance().ClearTexts(); }

    // Steps from the front of the list: 0 is the amount and 1 the title. The index must be below
    // the list's size, which callers check or rely on.
    static const LetterText& line(const ISpyBonusText& popup, int i) { return *std::next(popup.texts.begin(), i); }

private:
    TempFolder folder_;
};

TEST_F(BonusTexts, EachKindHasItsAmountAndTitle)
{
    const struct
    {
        int kind;
        const char* amount;
        const char* title;
    } cases[] = {
        {0, "+$25", "Quick!"}, {1, "-$5", "Too many clicks"}, {2, "", ""},         {3, "+$10", "Bonus"},
        {4, "+$15", "Double"}, {5, "+$25", "Triple"},          {7, "", ""},         {-1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const ISpyBonusText popup(IPoint(500, 400), c.kind);
        // Kinds without a text (2, 7 and -1 here) still make two lines, both empty, so the lines
        // can be read without a further check.
        ASSERT_EQ(popup.texts.size(), 2u);
        EXPECT_EQ(line(popup, 0).text, c.amount);
        EXPECT_EQ(line(popup, 1).text, c.title);
    }
}

TEST_F(BonusTexts, APopupStandsOnTheBoardWithItsTitleBelow)
{
    const struct
    {
        IPoint screen;
        IPoint shown;
    } cases[] = {
        {IPoint(100, 760), IPoint(50, 750)},  // left of the board and above its top
        {IPoint(253, 40), IPoint(50, 70)},    // just left of x 254, below the bottom
        {IPoint(600, 300), IPoint(396, 300)}, // inside: only moved by the board's offset
        {IPoint(1000, 500), IPoint(750, 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "," + std::to_string(c.screen.y));
        const ISpyBonusText popup(c.screen, 0);
        // The expected points follow from taking 204 off x, then holding x within 50 to 750 and y
        // within 70 to 750. For example, 253 becomes 49 and is raised to 50, while 1000 becomes
        // 796 and is cut to 750.
        EXPECT_EQ(line(popup, 0).position, c.shown);
        EXPECT_EQ(line(popup, 1).position, c.shown - IPoint(0, 25));
    }
}

TEST_F(BonusTexts, BothLinesStartATenthLateRunSlowInTheMoneyFontAndOnlyTheAmountHasAShadow)
{
    ISpyBonusText popup(IPoint(500, 400), 3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The negative start time is the delay: the line has to count up to 0 first.
        EXPECT_FLOAT_EQ(line(popup, i).time, -0.1f);
        EXPECT_FLOAT_EQ(line(popup, i).speed, 0.6f);
        EXPECT_EQ(line(popup, i).font, "BigMoney");
        EXPECT_EQ(line(popup, i).align, 2);
        EXPECT_EQ(line(popup, i).curveKind, 1);
    }
    EXPECT_FALSE(line(popup, 0).noShadow);
    EXPECT_TRUE(line(popup, 1).noShadow);
    // 0.1 s of delay, then 1 / 0.6 s of show.
    for (int i = 0; i < 170; ++i)
        popup.Update(0.01f);
    // After 1.7 s both lines are still there, since they end at 0.1 + 1.67 = 1.77 s. The ten
    // further steps reach 1.8 s, by which time the popup has removed them itself.
    EXPECT_EQ(popup.texts.size(), 2u);
    for (int i = 0; i < 10; ++i)
        popup.Update(0.01f);
    EXPECT_TRUE(popup.texts.empty());
}

} // namespace
