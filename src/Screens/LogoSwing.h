#pragma once
// The damped pendulum on which every swinging piece of the title logo hangs,
// and the mouse push that sets it going: moving the mouse sideways across a
// piece gives it angular speed in the direction of the movement, and the
// piece swings back and settles at exactly 0. Angles are radians.
#include "math/FPoint.h"
#include "math/IPoint.h"

class LogoSettingsReader;

namespace Render {
class Texture;
}

class LogoSwing
{
public:
    LogoSwing() = default;
    LogoSwing(float mouseK, float maxAngleSpeed, float frequency, float friction, float weight);

    // "mouseK", "maxAngleSpeed", "frequency", "friction" and "weight".
    void Load(LogoSettingsReader& params);

    // One step of h seconds on a piece's angle and speed.
    void Step(float& angle, float& angularSpeed, float h) const;

    // A mouse move that lies on the piece. A move with a new x, later than
    // 0.001 s after the last one taken, is taken: it pushes (true) when there
    // was a last point, and becomes the last point. Any other move forgets
    // the last point, so that the next one starts afresh.
    bool Push(const IPoint& mouse, IPoint& lastMouse, float& timeSinceMouse, float& angularSpeed) const;
    float Clamped(float angularSpeed) const;

    // Draws a board's picture turned by angle about its pivot: translated by
    // offset, position and pivot, turned, translated back by the pivot. The
    // matrix is left so, for what else the board carries; the caller pushes
    // and pops it.
    static void DrawBoard(Render::Texture* texture, const FPoint& offset, const FPoint& position,
                          const FPoint& rotatePos, float angle);
    // Where the board-frame point o of such a board lies. The point turns
    // about rotatePos alone while the picture turns about offset + position
    // + rotatePos: the two agree while the board rests at the origin or hangs
    // straight, and the ropes are drawn to this point as it always was.
    static FPoint BoardPoint(const FPoint& o, const FPoint& offset, const FPoint& position, const FPoint& rotatePos,
                             float angle);

    // Whether the mouse lies on a board's resting rectangle (its picture at
    // the truncated root + position, edges included): the swing and the
    // flight do not move it. Never without a picture.
    static bool OnBoard(Render::Texture* texture, const IPoint& root, const FPoint& position, const IPoint& mouse);

    static const IPoint kNoMouse; // (-1, -1): no last point

    float mouseK = 0.0f;        // push strength
    float maxAngleSpeed = 0.0f; // speed limit right after a push
    float frequency = 0.0f;     // strength of the restoring pull
    float friction = 0.0f;
    float weight = 0.0f;        // how fast the speed turns into angle
};
