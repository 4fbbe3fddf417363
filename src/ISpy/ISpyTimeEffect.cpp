/*
 * Starts a particle effect each time a random countdown has run out, and draws the container's
 * effects over the item. The countdown is tested before it is reduced, so a start falls in the
 * Update after the one that takes it below 0.
 */
#include "ISpy/ISpyTimeEffect.h"

#include "math/Random.h"

ISpyTimeEffect::ISpyTimeEffect(const Core::XmlNode* picture, ISpyField* board)
    : ISpyPurchase(picture, board), container(picture)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (Core::HasAttr(attributes, "x") && Core::HasAttr(attributes, "y"))
        effectPos = FPoint(Core::GetFloatAttr(attributes, "x"), Core::GetFloatAttr(attributes, "y"));
    time = Core::GetFloatAttrOr(attributes, "time", 1.0f);
    deltaTime = Core::GetFloatAttrOr(attributes, "deltaTime", 0.0f);
    // Needs time and deltaTime, so it must come after both are read.
    countdown = nextInterval();
}

// With time 2 and deltaTime 0.5 the interval lies between 1.5 and 2.5 seconds.
float ISpyTimeEffect::nextInterval() const { return RandomFloatBetween(-deltaTime, deltaTime) + time; }

void ISpyTimeEffect::Update(float dt)
{
    if (countdown < 0.0f && !container.name.empty()) {
        runningEffect = container.Start(effectPos);
        countdown = nextInterval();
    }
    countdown -= dt;
    ISpyPurchase::Update(dt);
}

void ISpyTimeEffect::DrawTexture()
{
    ISpyItem::DrawTexture();
    container.effects.DrawAll();
}
