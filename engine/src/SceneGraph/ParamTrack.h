#pragma once
// The curve of one property of one version-3 particle over its life: the
// drawn curve, the current value and the normalised time (0 at birth, 1 at
// the end of the life).
#include "GUI/ParamCurve.h"

namespace SceneGraph {

struct ParamTrack
{
    float value = 0.0f;
    float span = 1.0f; // the particle's life in seconds
    float time = 0.0f;

    // Starts the track at time 0 of a life of `life` seconds on the curve as
    // its keys now stand. Whoever rewrites the keys of a track that has
    // advanced calls this before advancing it again.
    void start(float life);
    // Moves the time on by dt seconds of a life of `span` (dt is taken modulo
    // the span) and reads the value there; nothing once time has passed 1, so
    // a track stops one step after the end, at the last key's value.
    // Inline for the usual step: one shorter than the life (its own remainder)
    // that stays inside the piece; every particle takes a dozen a frame.
    void advance(float dt)
    {
        if (time > 1.0f)
            return;
        if (!usualStep(dt))
        {
            advanceOther(dt);
            return;
        }
        advanceBy(dt / span);
    }
    // True for the usual step of dt seconds, which advanceBy takes.
    bool usualStep(float dt) const { return span > 0.0f && dt >= 0.0f && dt < span; }
    // The usual step, as a part of the life already divided out (dt / span):
    // the tracks of one particle share their span, so the division is made
    // once for all of them.
    void advanceBy(float step)
    {
        if (time > 1.0f)
            return;
        time += step;
        value = piece_.covers(time) ? piece_.valueAt(time) : valueOffPiece();
    }
    // The curve's slope at the track's time.
    float gradient() const { return curve.getGradient(time); }

private:
    // advance for a step of no life, a broken one, or one to take modulo the life.
    void advanceOther(float dt);
    // The value at the time outside the piece kept, keeping the piece there.
    float valueOffPiece();
    // The stretch of the curve the time was last read in: every particle
    // reads up to a dozen curves every frame, and the time mostly stays in
    // the same segment, so the key search and the segment's terms are kept.
    GUI::ParamCurvePiece piece_;

public:
    // Last: a step reads it only where it leaves a piece.
    GUI::ParamCurve curve;
};

} // namespace SceneGraph
