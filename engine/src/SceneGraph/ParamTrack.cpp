#include "SceneGraph/ParamTrack.h"

#include <cmath>

namespace SceneGraph {

void ParamTrack::start(float life)
{
    piece_ = GUI::ParamCurvePiece();
    value = curve.getValue(0.0f);
    span = life;
    time = 0.0f;
}

void ParamTrack::advance(float dt)
{
    if (time > 1.0f)
        return;
    if (!(span > 0.0f) || !std::isfinite(dt))
    {
        // A life of no length (or a broken step) is over at once: end at the
        // last value instead of dividing by zero and running on with NaN.
        time = 2.0f;
        value = curve.getValue(1.0f);
        return;
    }
    // A step shorter than the life is its own remainder (fmod is exact), and
    // it is the usual one: the call is left for the rest.
    float step = dt >= 0.0f && dt < span ? dt : std::fmod(dt, span);
    if (step < 0.0f)
        step += span;
    time += step / span;
    if (piece_.covers(time) || curve.pieceAt(time, piece_))
        value = piece_.valueAt(time);
    else
        value = curve.getValue(time);
}

} // namespace SceneGraph
