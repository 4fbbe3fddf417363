#pragma once
// The sparkle that runs along one line of the tips box while the line is
// written: it waits for the line to start, bursts "TipEff" at the line's
// left end, sweeps to its right end and then stops emitting.
#include "Core/EffectsContainer.h"
#include "math/IPoint.h"

class ParticleEffect;

class TipLineSweep
{
public:
    // A copy shares its effects with the original (see EffectsContainer);
    // the tips box only copies sweeps before they have started.
    void Update(float dt);
    void Draw();
    // Stops emitting now, as at the end of the line.
    void Stop();

    IPoint start;
    IPoint end;
    float delay = 0.0f; // seconds until the line starts
    float progress = 0.0f;
    EffectsContainer effects;
    ParticleEffect* effect = nullptr; // held by effects; none until the line starts

private:
    // The effect while its container still holds it: an effect nobody drew
    // is thrown away by the effect observer.
    ParticleEffect* LiveEffect();
};
