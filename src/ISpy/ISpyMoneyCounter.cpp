/*
 * Keeps the earned sum apart from the number drawn for it: Add changes money at once and puts the
 * same amount into pending, and Update drains pending so that the drawn number catches up. Update
 * also runs the stacks, drops those with no coins left and turns the icon by the shared MoneySpin,
 * which the stacks raise.
 */
#include "ISpy/ISpyMoneyCounter.h"

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Render/Animation.h"
#include "Render/Font.h"

#include <algorithm>
#include <cmath>

const IPoint CoinStackOffset(40, 15);
float MoneySpin = 0.0f;

namespace {

const float kBaseSpin = 32.0f; // frames per second while the impulse lasts
const int kCentred = 2;

} // namespace

ISpyMoneyCounter::ISpyMoneyCounter() : icon(Core::ResourceManagerImpl::Instance().GetAnimation("ISpyMoneyAnim2")) {}

ISpyMoneyCounter::~ISpyMoneyCounter() = default;

void ISpyMoneyCounter::Clear()
{
    money = 0;
    coinMoney = 0;
    pending = 0.0f;
    stacks.clear();
}

void ISpyMoneyCounter::Add(int amount)
{
    if (money + amount < 0)
        amount = -money;
    money += amount;
    pending += float(amount);
    // Spreads the whole backlog over one second from now: with 100 shown, Add(50) sets pending and
    // the rate to 50, so half a second later 125 is shown.
    pendingRate = pending;
}

void ISpyMoneyCounter::AddCoins(int id, int amount, int count, int x, int y)
{
    stacks.push_back(std::make_unique<ISpyMoneyStack>(id, amount, count, x, y));
}

ISpyMoneyStack* ISpyMoneyCounter::find(int id) const
{
    for (const auto& stack : stacks)
        if (stack->GetId() == id)
            return stack.get();
    return nullptr;
}

void ISpyMoneyCounter::Collect(int id)
{
    if (ISpyMoneyStack* stack = find(id))
        stack->Collect();
}

void ISpyMoneyCounter::SetHover(int id, bool hovered)
{
    if (ISpyMoneyStack* stack = find(id))
        stack->SetHover(hovered);
}

void ISpyMoneyCounter::CollectAll()
{
    for (auto& stack : stacks)
        stack->Collect();
}

bool ISpyMoneyCounter::IsSettled() const
{
    // The exact comparison works because Update clamps pending to 0.
    if (pending != 0.0f)
        return false;
    for (const auto& stack : stacks)
        for (const auto& coin : stack->coins)
            if (coin->amount != 0 && coin->state != ISpyMoneyCoin::Done)
                return false;
    return true;
}

void ISpyMoneyCounter::Update(float dt)
{
    for (auto it = stacks.begin(); it != stacks.end();)
        it = (*it)->Update(dt) == 0 ? stacks.erase(it) : std::next(it);

    // The shown sum creeps towards the paid one and stops there; a rate left
    // over from an earlier payment must not push it past zero.
    const float step = std::fabs(pendingRate) * dt;
    pending = pending > 0.0f ? std::max(0.0f, pending - step) : std::min(0.0f, pending + step);

    // What leaves MoneySpin goes into spinFrame: from 128 with dt 0.1, 3.2 and then 12.48 move
    // across, leaving 112.32. The turn slows as the impulse shrinks, and the update after it is
    // used up puts the icon back to frame 0.
    if (MoneySpin > 0.0f) {
        const float e = kBaseSpin * dt;
        spinFrame += e;
        MoneySpin -= e;
        spinFrame += MoneySpin * dt;
        MoneySpin -= MoneySpin * dt;
    } else {
        spinFrame = 0.0f;
        MoneySpin = 0.0f;
    }
    if (icon)
        icon->SetFrame(int(spinFrame));
}

void ISpyMoneyCounter::Draw()
{
    Render::SetCurrentFont("BigMoney");
    Render::PrintStringAt(126, 19, Core::IntToString(ShownMoney()), 1.0f, kCentred, false, true);
    for (auto& stack : stacks)
        stack->Draw();
    // Drawn last, so coins reaching the panel pass under the icon.
    if (icon)
        icon->DrawAt(IPoint(65, 19));
}
