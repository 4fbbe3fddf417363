/*
 * Waits out a delay, then moves one particle effect in a straight line and finishes it. Between
 * the start and the end the effect is reached through LiveEffect, since the container may have
 * dropped it meanwhile.
 */
#include "Results/TipLineSweep.h"

#include "SceneGraph/ParticleEffect.h"
#include "math/FPoint.h"
#include "math/MathUtils.h"

namespace {

const float kSweepSpeed = 1.7f; // lines per second

} // namespace

void TipLineSweep::Update(float dt)
{
    if (delay > 0.0f) {
        delay -= dt;
        if (delay <= 0.0f) {
            effect = effects.AddEffect("TipEff");
            if (effect) {
                effect->setPosition(FPoint(float(start.x), float(start.y)));
                effect->Reset();
            }
        }
        // The movement begins with the next update; time left over from the delay is not carried
        // into progress.
        return;
    }
    // The way takes 1 / 1.7, about 0.59 seconds, whatever the line's length.
    progress += dt * kSweepSpeed;
    if (progress < 1.0f) {
        if (ParticleEffect* live = LiveEffect())
            live->setPosition(FPoint(Lerp(float(start.x), float(end.x), progress),
                                     Lerp(float(start.y), float(end.y), progress)));
    } else {
        Stop();
    }
}

void TipLineSweep::Draw() { effects.DrawAll(); }

void TipLineSweep::Stop()
{
    if (ParticleEffect* live = LiveEffect())
        live->Finish();
    // Once forgotten, the effect is not finished again by the updates that follow the end.
    effect = nullptr;
}

ParticleEffect* TipLineSweep::LiveEffect()
{
    if (effect && !effects.IsEffectActive(effect))
        effect = nullptr;
    return effect;
}
