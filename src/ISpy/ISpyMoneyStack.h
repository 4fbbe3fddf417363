#pragma once
// A stack of coins on the desk: a served customer's payment (four coins
// that drop in one after another and may be collected once they lie), or
// the five coins of a found coin item, which fly off at once. While it waits
// it jumps and glitters now and then, lights up under the mouse, and once
// collected sends its coins to the money panel, the last one first.
#include <list>
#include <memory>

#include "Core/EffectsContainer.h"
#include "ISpy/ISpyMoneyCoin.h"
#include "math/IPoint.h"

class ISpyMoneyStack
{
public:
    // count 4: a customer's payment at its place (x, y); id -1: a found
    // coin item's five coins, collected at once. The amount rides on one
    // coin.
    ISpyMoneyStack(int id, int amount, int count, int x, int y);
    ISpyMoneyStack(const ISpyMoneyStack&) = delete;
    ISpyMoneyStack& operator=(const ISpyMoneyStack&) = delete;
    ~ISpyMoneyStack();

    int GetId() const { return id; }
    void SetHover(bool on) { hovered = on; }
    // Ignored until the coins lie (collectTimer below 0) and once collected.
    void Collect();
    // The number of coins left.
    int Update(float dt);
    void Draw();

    // ---- state, in declaration order
    int id;
    bool hovered = false;
    std::list<std::unique_ptr<ISpyMoneyCoin>> coins;
    float collectTimer = 0.0f;
    float glow = 0.0f;
    float jumpTimer = 0.0f;
    float glitterTimer = 0.0f;
    bool collected = false;
    IPoint place;
    EffectsContainer effects;
};
