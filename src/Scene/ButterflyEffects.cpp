/*
 * Runs a butterfly's trail through containers that the caller owns. The caller's trail pointer is
 * the only state carried from call to call, and a null one means there is nothing to follow.
 */
#include "Scene/ButterflyEffects.h"

#include "Core/EffectsContainer.h"
#include "Render/RenderDeviceInterface.h"
#include "SceneGraph/ParticleEffect.h"

namespace Scene {

ParticleEffect* StartButterflyTrail(EffectsContainer& effects, FPoint at)
{
    ParticleEffect* trail = effects.AddEffect("ShleifButterfly");
    if (trail) {
        trail->setPosition(at);
        trail->Reset();
    }
    return trail;
}

void FollowButterflyTrail(EffectsContainer& effects, ParticleEffect*& trail, FPoint at)
{
    if (!trail)
        return;
    if (effects.IsEffectActive(trail))
        trail->setPosition(at);
    else
        trail = nullptr;
}

void EndButterflyTrail(EffectsContainer& effects, ParticleEffect*& trail)
{
    // The call names no single effect: it goes to the container as a whole, before the pointer is
    // dropped.
    effects.MarkAllFinished();
    trail = nullptr;
}

void DrawButterflyEffects(const math::Vector3& origin, EffectsContainer& trail, EffectsContainer& cover)
{
    Render::RenderDeviceInterface& dev = *Render::device;
    dev.PushMatrix();
    dev.Translate(origin);
    trail.DrawAll();
    cover.DrawAll();
    dev.PopMatrix();
}

} // namespace Scene
