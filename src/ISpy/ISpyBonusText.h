#pragma once
// The two-line popup that rises where the board grants a bonus or takes a
// penalty: the amount on top ("+" or "-", the currency sign and the number)
// and the kind of bonus below. The board keeps one for each of its bonus
// messages, updates and draws it, and adds the money itself.
#include "Interface/LetterTextList.h"
#include "math/IPoint.h"

// The sums the board pays for a bonus; the popups show the same.
constexpr int SpeedBonusMoney = 25;
constexpr int BonusMoney = 10;
constexpr int DoubleBonusMoney = 15;
constexpr int TripleBonusMoney = 25;

class ISpyBonusText : public LetterTextList
{
public:
    // kind 0 the speed bonus, 1 the penalty, 3 to 5 the bonuses of a streak
    // during a hint; any other kind gives two empty lines. The point is a
    // screen point; the popup stays inside the board.
    ISpyBonusText(const IPoint& point, int kind);

    void Update(float dt) { UpdateAll(dt); }
    void Draw() { DrawAll(); }
};
