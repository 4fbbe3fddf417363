#include "Results/StatCoinFly.h"

#include <algorithm>

#include "Core/ResourceManagerImpl.h"
#include "Render/Animation.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Results/Money.h"
#include "Results/StatEffect.h"
#include "Results/StatElementReader.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

// The spinning frames of "chip_coin", looped forward.
const int kFirstCoinFrame = 18;
const int kLastCoinFrame = 35;
const int kLoopForward = 4;
const float kAnimationSpeed = 3.0f;

const int kCoinsPerAmount = 20; // one coin per 20 of the amount
const int kFewestCoins = 10;
const int kMostCoins = 20;

const float kSkipStep = 30.0f; // seconds, three times: past every pause, delay and flight
const int kCoinHalf = 23;      // the coin is drawn about its centre
const float kStartSize = 1.6f; // a coin shrinks from this to its curve size
const float kShrinkUntil = 0.6f;

} // namespace

void StatCoinFly::Load(const Core::XmlNode* element)
{
    // The engine logs an animation missing from the resources; the coins
    // then fly unseen, with their sounds.
    coinAnimation = Core::ResourceManagerImpl::Instance().GetAnimation("chip_coin");
    const int firstFrame = RandomBetween(kFirstCoinFrame, kLastCoinFrame);
    if (coinAnimation) {
        coinAnimation->SetFirstFrame(kFirstCoinFrame);
        coinAnimation->SetLastFrame(kLastCoinFrame);
        coinAnimation->SetPlayback(kLoopForward);
        coinAnimation->Play(true);
        coinAnimation->SetFrame(firstFrame);
    }

    if (!element) {
        pause = 0.0f;
        timeScale = 1.0f;
        timer = -10.0f;
        counterTimer = -10.0f;
        xCurve.clear();
        yCurve.clear();
        sizeCurve.clear();
        alphaCurve.clear();
        disabled = true;
        return;
    }
    disabled = false;
    StatElementReader reader(element);
    pause = reader.RequiredFloat("pause");
    timeScale = reader.RequiredFloat("timeScale");
    const float effTime = reader.RequiredFloat("eff_time");
    timer = -pause;
    counterTimer = -pause - effTime;
    reader.ReadCurve("SplineX", xCurve);
    reader.ReadCurve("SplineY", yCurve);
    reader.ReadCurve("SplineSize", sizeCurve);
    reader.ReadCurve("SplineAlpha", alphaCurve);
}

void StatCoinFly::Start(int amount)
{
    Clear();
    if (amount == 0)
        return;
    const int n = std::min(kMostCoins, std::max(kFewestCoins, amount / kCoinsPerAmount));
    for (int i = 0; i < n; ++i)
        coins.push_back(std::make_unique<StatFlyCoin>());
}

void StatCoinFly::Update(float dt)
{
    if (disabled)
        return;
    // Each sound marks the end of a wait: a stream read with "pause" 0
    // starts with its timer at 0 and never plays the fly sound, nor the
    // counter's when "eff_time" is 0 as well. Kept so, as the stream has
    // always behaved; data that wants the sounds gives the stream a pause.
    if (timer < 0.0f) {
        timer += dt;
        if (timer >= 0.0f)
            StatEffect::PlayOnce("StatisticsMoneyFly");
    } else {
        if (coinAnimation)
            coinAnimation->Update(kAnimationSpeed * dt);
        for (auto it = coins.begin(); it != coins.end();) {
            (*it)->Advance(dt * timeScale);
            it = (*it)->IsArrived() ? coins.erase(it) : it + 1;
        }
    }
    if (counterTimer < 0.0f) {
        counterTimer += dt;
        // Only while coins fly: a stream that has landed stays quiet.
        if (counterTimer >= 0.0f && !coins.empty())
            StatEffect::PlayOnce("StatisticCounter");
    }
}

void StatCoinFly::Draw()
{
    if (disabled || timer < 0.0f || !Render::device)
        return;
    for (const std::unique_ptr<StatFlyCoin>& coin : coins) {
        const float p = coin->Progress();
        const float x = xCurve.getValue(p) + coin->OffsetX();
        const float y = yCurve.getValue(p) + coin->OffsetY();
        const float size = sizeCurve.getValue(p);
        const float alpha = math::clamp(0.0f, 1.0f, alphaCurve.getValue(p));
        Render::PushAlpha(alpha);
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(x, y, 0.0f));
        Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), coin->Angle());
        Render::device->ScaleUniform(size * (kStartSize - std::min(p, kShrinkUntil)));
        if (coinAnimation)
            coinAnimation->DrawAt(IPoint(-kCoinHalf, -kCoinHalf));
        Render::device->PopMatrix();
        Render::PopAlpha();
    }
}

void StatCoinFly::Skip()
{
    for (int i = 0; i < 3; ++i)
        Update(kSkipStep);
    StatMoneySkipFlag = true;
}

void StatCoinFly::Clear() { coins.clear(); }
