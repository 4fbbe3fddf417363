/*
 * Plays a private copy of a library effect, so moving, fading or finishing it leaves the library's
 * original alone. A null effect is a normal state in which drawing and updating do nothing.
 */
#include "SceneGraph/LoEffect.h"

#include "Core/XmlUtils.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"

#include <tinyxml.h>

LoEffect::LoEffect(const TiXmlElement* element)
{
    if (!element || !Core::ElemHasAttr(element, "effect"))
        return;
    effectName = Core::ElemStringAttr(element, "effect");
    copyFromLibrary();
    if (effect)
        effect->Reset();
}

LoEffect::~LoEffect() = default;

// The library reports a name it does not hold; the object then shows nothing
// until a "Reset" finds the effect.
void LoEffect::copyFromLibrary()
{
    if (const ParticleEffect* original = EffectLibrary::Instance().findEffect(effectName))
        effect = std::make_unique<ParticleEffect>(*original);
}

void LoEffect::Draw()
{
    if (!effect)
        return;
    effect->setPosition(FPoint(x, y));
    effect->setSystemsValue(float(color.alpha) / 255.0f);
    effect->Draw();
}

void LoEffect::Update(float dt)
{
    // The effect of a hidden object stands still and goes on from the same state when shown again.
    if (effect && isVisible)
        effect->Update(dt);
}

void LoEffect::Do(const std::string& command)
{
    if (command == "Reset") {
        if (!effect)
            copyFromLibrary();
        if (effect) {
            // The position is set before the restart, so the effect begins at the object's present
            // place.
            effect->setPosition(FPoint(x, y));
            effect->Reset();
        }
    } else if (command == "Finish") {
        effect.reset();
    }
}
