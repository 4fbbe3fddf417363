/*
 * Builds the popup from a table indexed by kind. The constructor moves the screen point into board
 * coordinates, then adds the amount line and the title line; Text() gives both the same start time
 * and speed, so they stay together as they move.
 */
#include "ISpy/ISpyBonusText.h"

#include <algorithm>
#include <string>

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"
#include "ISpy/ISpyField.h"

namespace {

const float kStartTime = -0.1f;
const float kSpeed = 0.6f;
const int kTitleDrop = 25;
const int kCentred = 2;

struct Line
{
    const char* sign; // null: an empty popup
    int amount;
    const char* title;
};

// By kind; the penalty always reads 5, whatever the board takes.
const Line kLines[] = {
    {"+", SpeedBonusMoney, "SpeedBonus"}, {"-", 5, "Penalty"},      {nullptr, 0, nullptr},
    {"+", BonusMoney, "Bonus"},           {"+", DoubleBonusMoney, "DoubleBonus"},
    {"+", TripleBonusMoney, "TripleBonus"},
};

std::string Entry(const char* id) { return Core::ResourceManagerImpl::Instance().GetText(id)->getText(); }

LetterText Text(const std::string& text, const IPoint& at)
{
    LetterText line(text, at, IPoint(0, 0), kStartTime, kSpeed);
    line.SetFont("BigMoney");
    line.SetAlign(kCentred);
    return line;
}

} // namespace

ISpyBonusText::ISpyBonusText(const IPoint& point, int kind)
{
    IPoint at(point.x - GetFieldOffsetX(), point.y);
    // Clamping follows the shift to board coordinates: a board x of 20 becomes 50, and 780 becomes
    // 750.
    at.x = std::clamp(at.x, 50, 750);
    at.y = std::clamp(at.y, 70, 750);

    std::string amount, title;
    // The range is tested before the table is read; otherwise both strings stay empty.
    if (kind >= 0 && kind < int(sizeof kLines / sizeof kLines[0]) && kLines[kind].sign) {
        const Line& line = kLines[kind];
        amount = line.sign + Entry("Baks") + Core::IntToString(line.amount);
        title = Entry(line.title);
    }
    Add(Text(amount, at));
    // y grows upwards, so an amount at y 70 has its title at 45.
    LetterText second = Text(title, at - IPoint(0, kTitleDrop));
    second.DisableShadow();
    Add(second);
}
