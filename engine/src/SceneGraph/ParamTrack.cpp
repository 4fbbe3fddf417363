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

void ParamTrack::advanceOther(float dt)
{
    if (!(span > 0.0f) || !std::isfinite(dt))
    {
        // A life of no length (or a broken step) is over at once: end at the
        // last value instead of dividing by zero and running on with NaN.
        time = 2.0f;
        value = curve.getValue(1.0f);
        return;
    }
    float step = std::fmod(dt, span);
    if (step < 0.0f)
        step += span;
    time += step / span;
    value = piece_.covers(time) ? piece_.valueAt(time) : valueOffPiece();
}

float ParamTrack::valueOffPiece()
{
    return curve.pieceAt(time, piece_) ? piece_.valueAt(time) : curve.getValue(time);
}

} // namespace SceneGraph
