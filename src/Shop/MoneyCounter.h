#pragma once
// The player's money and its display: the sole writer of the active
// player's "Cash", and a number that counts toward it, glowing while it
// counts and flashing when money comes in. A plain member of its owner,
// which calls Update and Draw from its own.
#include "math/FPoint.h"

namespace Render {
class Texture;
}

class MoneyCounter
{
public:
    // Shows the stored total at once, without counting.
    MoneyCounter();

    // Reads the total again from "Cash" (default: the global "StartCash");
    // the display counts from what it showed to the new total.
    void Reset();
    void Set(int value);
    // The amount may be negative; seconds of delay hold the whole animation.
    void Add(int amount, float delay);
    // Does not check that the money suffices: that is the caller's test.
    void Spend(int price, float delay);
    // The money a finished level left in the player's "MoneyInLevel" (0
    // when absent) becomes "LastLevelMoney"; when it is not 0 it is added
    // after a second, "MoneyInLevel" is cleared and the game saved. Returns
    // the amount.
    int BankLevelMoney();

    int GetMoney() const { return money; }
    int GetShownMoney() const { return shownMoney; }

    // Runs only after a draw at the origin, so extra copies drawn elsewhere
    // neither speed it up nor keep it going alone.
    void Update(float dt);
    void Draw(FPoint offset);

    float GetDelay() const { return delay; }
    float GetCountGlow() const { return countGlow; }
    float GetPulseAlpha() const { return pulseAlpha; }
    float GetPulseLevel() const { return pulseLevel; }

private:
    void store();

    Render::Texture* background;
    int shownMoney = 0;
    float stepTime = 0.0f;
    int money = 0;
    float delay = 0.0f;
    float countGlow = 0.0f;
    float pulseAlpha = 0.0f;
    float pulseLevel = 1.0f;
    bool updateArmed = true;
};
