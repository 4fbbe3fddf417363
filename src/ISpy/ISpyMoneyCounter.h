#pragma once
// The money panel of a hidden-object level: the money earned in the level,
// drawn as a number that runs toward the total, a coin icon that spins when
// money comes in, and the stacks of coins lying on the desk until the
// player collects them. The customers' desk owns one for its whole life.
#include <list>
#include <memory>

#include "ISpy/ISpyMoneyStack.h"
#include "math/IPoint.h"

namespace Render {
class Animation;
}

class ISpyMoneyCounter
{
public:
    ISpyMoneyCounter();
    ISpyMoneyCounter(const ISpyMoneyCounter&) = delete;
    ISpyMoneyCounter& operator=(const ISpyMoneyCounter&) = delete;
    ~ISpyMoneyCounter();

    // The money to 0 and every stack gone.
    void Clear();
    // A negative amount never takes the money below 0; the number shown
    // gets there within a second.
    void Add(int amount);
    void AddCoinMoney(int amount) { coinMoney += amount; }
    int GetMoney() const { return money; }
    int GetCoinMoney() const { return coinMoney; }
    // A new stack: id -1 with count 5 for a found coin item, a customer's
    // place y with count 4 for its payment.
    void AddCoins(int id, int amount, int count, int x, int y);
    // The first stack of that id; an id no stack has does nothing.
    void Collect(int id);
    void SetHover(int id, bool hovered);
    // Every stack whose coins lie; younger ones stay.
    void CollectAll();
    void Update(float dt);
    // In the owner's current transform.
    void Draw();

    // The number drawn now.
    int ShownMoney() const { return int(float(money) - pending); }
    // Every amount on the desk has reached the panel and the number drawn
    // has run up to the money.
    bool IsSettled() const;

    // ---- state, in declaration order
    int money = 0;
    int coinMoney = 0;
    float pending = 0.0f;     // not shown yet; runs toward 0
    float pendingRate = 0.0f; // per second
    std::list<std::unique_ptr<ISpyMoneyStack>> stacks;
    std::shared_ptr<Render::Animation> icon; // "ISpyMoneyAnim2", a copy of its own
    float spinFrame = 0.0f;

private:
    ISpyMoneyStack* find(int id) const;
};

// Where a coin rests, the stack's glitter and the desk's hit box for a
// stack lie, from the points they are given.
extern const IPoint CoinStackOffset;
// The spin impulse of the panel's coin icon; a collection adds to it.
extern float MoneySpin;
