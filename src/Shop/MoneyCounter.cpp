/*
 * Keeps two totals: the real one, which Set, Add and Spend change and write to "Cash" at once, and
 * the shown one, which Update moves toward it in steps. Draw prints the shown total with a glow or
 * flash over it and, at a zero offset, arms the next Update. The two calls must therefore
 * alternate for the count to move; a second Update before another such draw does nothing.
 */
#include "Shop/MoneyCounter.h"

#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "Garden/SceneGlobals.h"
#include "Interface/MoneyText.h"
#include "MM/Manager.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

constexpr float kRiseStep = 0.025f;
constexpr float kFallStep = 0.015f;
constexpr float kGlowPeak = 0.5f;
constexpr float kMaxPulseAlpha = 0.33f;
constexpr float kMaxPulseLevel = 1.35f;
constexpr int kNormalBlend = 0;
constexpr int kAdditiveBlend = 2;
constexpr int kRightAligned = 1;

void printAdditive(const IPoint& at, const std::string& text, float alpha)
{
    if (!Render::device)
        return;
    Render::device->SetBlendMode(kAdditiveBlend);
    Render::PushAlpha(alpha);
    Render::PrintString(at, text, 1.0f, kRightAligned, false, false);
    Render::PopAlpha();
    Render::device->SetBlendMode(kNormalBlend);
}

} // namespace

MoneyCounter::MoneyCounter() : background(Core::ResourceManagerImpl::Instance().GetTexture("#MoneySpace", true))
{
    // Reset leaves shownMoney alone, so it is copied afterwards; otherwise the display would count
    // up from 0.
    Reset();
    shownMoney = money;
}

void MoneyCounter::store()
{
    // Without gameInfo the total lives in memory only.
    if (gameInfo)
        gameInfo->setLocalInt("Cash", money);
}

void MoneyCounter::Reset()
{
    countGlow = 0.0f;
    money = gameInfo ? gameInfo->getLocalInt("Cash", gameInfo->getInt("StartCash")) : 0;
}

void MoneyCounter::Set(int value)
{
    countGlow = 0.0f;
    money = value;
    store();
}

void MoneyCounter::Add(int amount, float delay_)
{
    // The flash gains a hundredth of the amount: from rest 20 gives 0.2, and 33 or more reaches
    // the cap. The new delay replaces whatever was left of an earlier one.
    money += amount;
    delay = delay_;
    // Money taken away gives no flash.
    pulseAlpha = std::clamp(pulseAlpha + float(amount) / 100.0f, 0.0f, kMaxPulseAlpha);
    pulseLevel = std::min(kMaxPulseLevel, pulseLevel + 0.045f);
    store();
}

int MoneyCounter::BankLevelMoney()
{
    if (!gameInfo)
        return 0;
    const int amount = gameInfo->getLocalInt("MoneyInLevel", 0);
    gameInfo->setLocalInt("LastLevelMoney", amount);
    if (amount != 0) {
        Add(amount, 1.0f);
        // Clearing the sum keeps it from being paid twice: a second call finds 0 and sets
        // "LastLevelMoney" to 0 as well.
        gameInfo->setLocalInt("MoneyInLevel", 0);
        gameInfo->Save();
    }
    return amount;
}

void MoneyCounter::Spend(int price, float delay_)
{
    money -= price;
    delay = delay_;
    store();
}

void MoneyCounter::Update(float dt)
{
    if (!updateArmed)
        return;
    updateArmed = false;

    // The update that uses up the delay returns too, so counting starts with the next one.
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }

    // The glow climbs to 0.5, where the sine in Draw peaks, and holds there while counting; then
    // it runs on to 1, fading, and drops to 0.
    if (money != shownMoney) {
        countGlow = std::min(kGlowPeak, countGlow + dt);
    } else if (countGlow > 0.0f) {
        countGlow += dt;
        if (countGlow > 1.0f)
            countGlow = 0.0f;
    }

    if (money != shownMoney) {
        stepTime += dt;
        const float period = shownMoney > money ? kFallStep : kRiseStep;
        // At most one step per update; time left over counts toward the next.
        if (stepTime > period) {
            stepTime -= period;
            // A gap of 250 closes by 25, the remaining 225 by 22; from 10 down it closes by 1,
            // since a tenth would truncate to 0 below 10 and the count would stall.
            const int diff = money - shownMoney;
            shownMoney += std::abs(diff) > 10 ? diff / 10 : (diff > 0 ? 1 : -1);
            if (MM::soundManager)
                MM::soundManager->PlaySample("ChangeMoney", false);
        }
    }

    if (pulseLevel > 1.0f || pulseAlpha > 0.0f) {
        pulseLevel = std::max(1.0f, pulseLevel - 0.35f * dt);
        pulseAlpha = std::max(0.0f, pulseAlpha - 0.4f * dt);
    }
}

void MoneyCounter::Draw(FPoint offset)
{
    const std::string text = MoneyText(shownMoney);
    const IPoint at = offset.ToIPoint() + IPoint(285, 13);
    Render::SetCurrentFont("Stat_Text");
    Render::PrintString(at, text, 1.0f, kRightAligned, false, false);
    // The flash, while it lasts, stands in for the count glow.
    if (delay <= 0.0f && (pulseAlpha > 0.0f || pulseLevel > 1.0f))
        printAdditive(at, text, pulseAlpha);
    else if (countGlow > 0.0f)
        printAdditive(at, text, std::max(0.0f, 0.7f * std::sin(math::Pi * countGlow)));

    if (shiningNames.count("MoneyCounter") && background && Render::device) {
        // The shine marks the counter's place on the shop's frame, which
        // does not move with the offset.
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(175.0f, 10.0f, 0.0f));
        const IRect size = background->GetTextureRect();
        Render::DrawTextureBlick(*background, size.width / 10, size.height / 5, 5.0f,
                                 sceneClock - std::trunc(sceneClock), 150, 255, 255, 255, false);
        Render::device->PopMatrix();
    }

    if (offset.x == 0.0f && offset.y == 0.0f)
        updateArmed = true;
}
