/*
 * Shows one heart of a customer and plays its joy or its breaking. Joy and Break set the state and
 * timers, Update runs them down, and Draw both paints the heart and ends a break. Effects start at
 * the position of the last Draw, so a heart should have been drawn before it rejoices.
 */
#include "ISpy/CustomerHeart.h"

#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "MM/Manager.h"
#include "Render/Render.h"
#include "Render/Texture.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"

namespace {
const float kPi = 3.14159265f;
}

CustomerHeart::CustomerHeart(int x, int y) : offset(x, y)
{
    texture = Core::ResourceManagerImpl::Instance().GetTexture("ISpyHeart", true);
    if (texture)
        halfSize = IPoint(texture->GetBitmapRect().width / 2, texture->GetBitmapRect().height / 2);
}

CustomerHeart::~CustomerHeart() = default;

void CustomerHeart::Reset()
{
    effect.reset();
    alive = true;
    state = Shown;
    joyPending = false;
}

void CustomerHeart::Joy(float delay)
{
    // The joy starts once the timer falls below joyLead, which is after the delay alone. A zero
    // delay starts it here without waiting for Update.
    joyTimer = joyLead + delay;
    joyPending = true;
    if (delay == 0.0f)
        startJoy();
}

void CustomerHeart::startJoy()
{
    alive = true;
    state = Rejoicing;
    joyPending = false;
    startEffect("Hearts's Joy");
}

void CustomerHeart::Break(float t)
{
    // A second call doesn't restart a break that is under way.
    if (state == Breaking)
        return;
    // -1 stands for the full breakTime.
    breakTimer = t == -1.0f ? breakTime : t;
    state = Breaking;
}

void CustomerHeart::Update(float dt)
{
    if (state == Breaking)
        breakTimer -= dt;
    if (joyPending) {
        joyTimer -= dt;
        if (joyTimer < joyLead)
            startJoy();
    }
    if (effect) {
        effect->Update(dt);
        if (effect->isFinished())
            effect.reset();
    }
}

void CustomerHeart::Draw(const IPoint& base)
{
    if (alive) {
        drawPos = base + offset;
        if (state == Breaking)
            drawBreaking();
        else
            drawTexture(drawPos);
    }
    if (effect) {
        if (state == Rejoicing) {
            drawPos = base + offset;
            drawTexture(drawPos);
        }
        effect->Draw();
    }
}

void CustomerHeart::drawBreaking()
{
    // Falls from 1 to 0 over a full break. The three sines together shake the heart by at most one
    // pixel to either side.
    const float t = breakTimer / breakTime;
    if (t > 0.0f) {
        const int dx = int((std::sin(37 * kPi * t) + std::sin(79 * kPi * t) + std::sin(117 * kPi * t)) / 3 * 1.75f);
        const int dy = int((std::sin(31 * kPi * t) + std::sin(67 * kPi * t) + std::sin(147 * kPi * t)) / 3 * 0.5f);
        drawTexture(drawPos + IPoint(dx, dy));
        return;
    }
    // Reached only from Draw, so an undrawn heart doesn't explode even when its time is up. It
    // then stays hidden until Reset or a joy.
    state = Shown;
    alive = false;
    startEffect("Heart's Explosion");
    MM::Manager::Instance().PlaySample("heart_explosion", false);
}

void CustomerHeart::startEffect(const char* name)
{
    effect.reset();
    if (ParticleEffect* original = EffectLibrary::Instance().findEffect(name)) {
        // Each heart runs its own copy, leaving the library's effect untouched for the others.
        effect = std::make_unique<ParticleEffect>(*original);
        effect->setPosition(FPoint(drawPos + halfSize + IPoint(0, 4)));
        effect->Reset();
    }
}

void CustomerHeart::drawTexture(const IPoint& at)
{
    if (texture)
        texture->Draw(at.x, at.y);
}
