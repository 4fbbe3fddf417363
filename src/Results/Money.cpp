/*
 * Takes one amount through waiting, flight, count-up and standing. AcceptMessage sets or raises
 * the amount, Update moves the progress and the number, and Draw prints what DisplayText returns.
 * Progress is negative during the wait and runs from 0 to 1 in flight; at 1 the state becomes
 * Counted, and countFactor then scales the number up. The skip flag is shared by the Money
 * objects, so the order in which they update decides which of them it reaches.
 */
#include "Results/Money.h"

#include <algorithm>

#include "Core/StringUtils.h"
#include "Render/Font.h"
#include "Results/StatElementReader.h"

bool StatMoneySkipFlag = false;

namespace {

const float kCountUpRate = 0.9f;         // of the value per second, after landing
const float kAddMoneyRate = 1.6f;        // an added amount counts on in 1 / 1.6 s
const float kBoardLead = 0.8f;           // the amount leaves the board this long before the flight
const float kZeroAmountShortcut = 0.7f;  // seconds an amount of 0 takes off the wait
const int kRightAligned = 1;

} // namespace

Money::Money() : field("ISpyField", "ISpyField") {}

void Money::Init(const Core::XmlNode* element)
{
    StatEffect::Init(element);
    StatElementReader reader(element);
    name = reader.String("name");
    drawBacks = reader.BoolOr("drawBacks", true);
    font = reader.RequiredString("font");
    ReadTiming(reader);
    progress = 0.0f;
    countFactor = 0.0f;
    state = Idle;
    current = 0.0f;
    target = 0;
    speed = 100.0f;
}

void Money::Update(float dt)
{
    if (state == Idle)
        return;

    // With 100 shown, "AddMoney" 50 makes the target 150 and the speed 80, so the count takes
    // 0.625 s. The target returns to 0 once it is passed, which marks that no count is running.
    if (current < float(target) && progress >= 0.0f) {
        current += dt * speed;
        if (current > float(target)) {
            current = float(target);
            target = 0;
        }
    }

    if (StatMoneySkipFlag) {
        progress = 1.0f;
        countFactor = 1.0f;
        state = Counted;
        // The hint reward leaves the flag for the next effect, which empties the board.
        if (TouchesBoard()) {
            field.Send(Message("KillMoney"));
            StatMoneySkipFlag = false;
        }
    }

    if (state == Counted)
        countFactor = std::min(1.0f, countFactor + dt * kCountUpRate);

    if (state == Playing) {
        if (progress < 0.0f) {
            progress += dt;
            // addSent keeps the amount from being taken again on the next update. The amount is
            // read at this moment, so "SetMoney" has to arrive before it.
            if (progress > -kBoardLead && !addSent && TouchesBoard()) {
                addSent = true;
                Message take("AddISpyMoney");
                // Negative, because the message adds to the board's money.
                take.getVariables().setInt("money", -static_cast<int>(current));
                field.Send(take);
            }
        } else {
            progress += dt * timeScale;
        }
        if (progress >= 1.0f) {
            state = Counted;
            progress = 1.0f;
            PlayOnce(finishSound);
        }
    } else if (state == Closing) {
        progress -= dt * timeScale;
        if (progress <= 0.0f) {
            current = float(target);
            state = Playing;
            progress = 0.0f;
        }
    }
}

void Money::Skip()
{
    if (current < float(target))
        current = float(target);
    state = Shown;
}

void Money::AcceptMessage(const Message& message)
{
    if (message.is("SetMoney")) {
        const int amount = Core::StrToInt(message.getData());
        current = float(amount);
        target = 0;
        // Moves a waiting effect forward: progress -2 becomes -1.3.
        if (amount == 0)
            progress += kZeroAmountShortcut;
    } else if (message.is("AddMoney")) {
        // The speed follows from the difference, so small and large additions take equally long.
        target = static_cast<int32_t>(float(Core::StrToInt(message.getData())) + current);
        speed = (float(target) - current) * kAddMoneyRate;
    }
}

// Without drawBacks the full number stands from the moment of landing, since countFactor is not
// applied.
std::string Money::DisplayText() const
{
    if (state == Counted) {
        if (!drawBacks)
            return Core::IntToString(static_cast<int>(current));
        return MoneyText(static_cast<int>(current * countFactor));
    }
    if (state == Shown) {
        const int value = static_cast<int>(current);
        return drawBacks ? MoneyText(value) : Core::IntToString(value);
    }
    return std::string();
}

void Money::Draw()
{
    if (state != Counted && state != Shown)
        return;
    Render::SetCurrentFont(font);
    Render::PrintString(pos, DisplayText(), 1.0f, kRightAligned, false, true);
}
