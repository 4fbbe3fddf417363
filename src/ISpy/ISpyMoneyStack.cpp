/*
 * Runs a pile of coins by one signed clock, collectTimer. A payment starts it below 0 and refuses
 * Collect until it gets there; Collect sets it back to 0, and the next Update with a positive dt
 * sends the coins off. Found coins start out collected and take the same path without a click.
 * Until collection Update times the jumps and glitter; it also removes finished coins, and its
 * return of 0 lets the counter drop the stack.
 */
#include "ISpy/ISpyMoneyStack.h"

#include <algorithm>

#include "ISpy/ISpyMoneyCounter.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Random.h"

namespace {

const int kNormalBlend = 0;
const int kAdditiveBlend = 2;
const int kPaymentCoins = 4;
const int kFoundCoinId = -1;
// A customer's coins may be taken once the last of them has dropped in.
const float kPaymentSettles = 2.3f;
const float kMaxGlow = 0.2f;
const float kSpinImpulse = 128.0f;
// Each coin leaves this much (in flight phase) after the next one.
const float kFlyStagger = 0.2f;
const IPoint kGlitterShift(83, 32);

// (height, tilt) of each of a payment's coins when the stack jumps.
const float kJumps[kPaymentCoins][2] = {{40.0f, 30.0f}, {40.0f, -30.0f}, {60.0f, 40.0f}, {80.0f, -50.0f}};

float NextJump() { return RandomFloatBetween(10.0f, 20.0f); }

} // namespace

ISpyMoneyStack::ISpyMoneyStack(int id_, int amount, int count, int x, int y) : id(id_), place(x, y)
{
    jumpTimer = NextJump();
    glitterTimer = RandomFloatBetween(5.0f, 8.0f);
    // The count is tested first, so four coins make a payment whatever the id. The largest wait
    // equals kPaymentSettles, so change the two together. With neither a count of 4 nor the id -1
    // there are no coins, and the first Update returns 0.
    if (count == kPaymentCoins) {
        coins.push_back(std::make_unique<ISpyMoneyCoin>(IPoint(x + 100, y + 11), 2.0f, 0.0f, true, amount, false));
        coins.push_back(std::make_unique<ISpyMoneyCoin>(IPoint(x + 68, y + 11), 2.1f, 0.0f, false, 0, false));
        coins.push_back(std::make_unique<ISpyMoneyCoin>(IPoint(x + 68, y + 15), 2.2f, 0.0f, false, 0, false));
        coins.push_back(std::make_unique<ISpyMoneyCoin>(IPoint(x + 90, y + 20), 2.3f, -20.0f, true, 0, false));
        collectTimer = -kPaymentSettles;
    } else if (id == kFoundCoinId) {
        const IPoint at(x - 17, y - 16);
        for (int i = 0; i < count; ++i) {
            // The first carries the amount; the first, third and fifth trail.
            const bool trail = i % 2 == 0;
            coins.push_back(std::make_unique<ISpyMoneyCoin>(at, 0.0f, 0.0f, trail, i == 0 ? amount : 0, true));
        }
        // Found coins fly to the panel at once.
        collected = true;
        // Collect returns early for a stack already collected, so the impulse is added here.
        MoneySpin += kSpinImpulse;
    }
}

ISpyMoneyStack::~ISpyMoneyStack() { effects.MarkAllFinished(); }

void ISpyMoneyStack::Collect()
{
    if (collectTimer < 0.0f || collected)
        return;
    MM::Manager::Instance().PlaySample("ISpyMoneyClick", false);
    MoneySpin += kSpinImpulse;
    collected = true;
    hovered = false;
    collectTimer = 0.0f;
}

int ISpyMoneyStack::Update(float dt)
{
    if (!collected && jumpTimer > 0.0f) {
        jumpTimer -= dt;
        if (jumpTimer < 0.0f) {
            MM::Manager::Instance().PlaySample("ISpyMoneyJump", false);
            // Keeps the glitter about a second or more behind a jump; the glitter below holds the
            // next jump off for 4 seconds in the same way.
            glitterTimer = std::max(glitterTimer, 1.0f);
            jumpTimer = NextJump();
            // kJumps has one row per payment coin, so the size check keeps i inside the table.
            if (coins.size() == std::size_t(kPaymentCoins)) {
                int i = 0;
                for (auto& coin : coins) {
                    coin->Jump(kJumps[i][0], kJumps[i][1]);
                    ++i;
                }
            }
        }
    }
    if (!collected && glitterTimer > 0.0f) {
        glitterTimer -= dt;
        if (glitterTimer < 0.0f) {
            jumpTimer = std::max(jumpTimer, 4.0f);
            glitterTimer = RandomFloatBetween(10.0f, 20.0f);
            // A data set without the effect glitters unseen.
            if (ParticleEffect* glitter = effects.AddEffect("glitter")) {
                glitter->setPosition(FPoint(place + kGlitterShift + CoinStackOffset));
                glitter->Reset();
            }
        }
    }
    collectTimer += dt;
    // Picks out the first step after the clock stood at 0, which makes it equal to dt; the step
    // after that makes it larger, so the coins are started once.
    if (collected && collectTimer > 0.0f && collectTimer <= dt) {
        // The last coin leaves first, the one with the amount last.
        int later = int(coins.size());
        // Four coins get the delays 0.8, 0.6, 0.4 and 0.2, which StartFly takes as half that in
        // seconds, so the first coin, with the amount, leaves after 0.4 s.
        for (auto& coin : coins)
            coin->StartFly(float(later--) * kFlyStagger);
    }
    // The glow is fade clock and alpha in one: it grows by dt, so its limit of 0.2 is reached
    // after 0.2 s of hovering.
    glow = hovered ? std::min(glow + dt, kMaxGlow) : std::max(glow - dt, 0.0f);
    for (auto it = coins.begin(); it != coins.end();)
        it = (*it)->Update(dt) ? coins.erase(it) : std::next(it);
    return int(coins.size());
}

void ISpyMoneyStack::Draw()
{
    for (auto& coin : coins) {
        coin->Draw();
        // The second, additive pass brightens the coin; normal blending has to be back before the
        // next coin and the effects are drawn.
        if (glow > 0.0f) {
            Render::device->SetBlendMode(kAdditiveBlend);
            Render::PushAlpha(glow);
            coin->Draw();
            Render::PopAlpha();
            Render::device->SetBlendMode(kNormalBlend);
        }
    }
    effects.DrawAll();
}
