#pragma once
// The curve of one property of one version-3 particle over its life: the
// drawn curve, the current value and the normalised time (0 at birth, 1 at
// the end of the life).
#include "GUI/ParamCurve.h"

namespace SceneGraph {

struct ParamTrack
{
    GUI::ParamCurve curve;
    float value = 0.0f;
    float span = 1.0f; // the particle's life in seconds
    float time = 0.0f;

    // Moves the time on by dt seconds of a life of `span` (dt is taken modulo
    // the span) and reads the value there; nothing once time has passed 1, so
    // a track stops one step after the end, at the last key's value.
    void advance(float dt);
    // The curve's slope at the track's time.
    float gradient() const { return curve.getGradient(time); }
};

} // namespace SceneGraph
