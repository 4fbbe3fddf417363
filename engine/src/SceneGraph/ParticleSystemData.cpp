/*
 * Steps a particle's sprite frame and travelled offset; startFrames comes first, because
 * advanceFrames averages the new rate with the stored one.
 */
#include "SceneGraph/ParticleSystemData.h"

#include <cmath>

namespace SceneGraph {

void LegacyParticle::startFrames(float fps)
{
    frameAccumulator = 0.0f;
    previousFps = fps;
    frame = firstFrame;
}

void LegacyParticle::advanceFrames(float fps, float dt)
{
    // Rates of 10 then 20 over 0.1 give 1.5 frames: one step, with 0.5 kept.
    const float s = (previousFps + fps) * dt / 2.0f;
    frameAccumulator += s;
    previousFps = fps;
    // An infinite sum would never leave the loops below.
    if (!std::isfinite(frameAccumulator))
    {
        frameAccumulator = 0.0f;
        return;
    }
    if (s > 0.0f)
    {
        while (frameAccumulator >= 1.0f)
        {
            frameAccumulator -= 1.0f;
            frame = frame >= lastFrame ? firstFrame : frame + 1;
        }
    }
    else
    {
        while (frameAccumulator < 0.0f)
        {
            frameAccumulator += 1.0f;
            frame = frame <= 0 ? lastFrame : frame - 1;
        }
    }
}

void LegacyParticle::travel(float speed, float turn, float dt)
{
    const float a = direction + turn;
    travelled.x += std::cos(a) * speed * dt;
    travelled.y += std::sin(a) * speed * dt;
}

} // namespace SceneGraph
