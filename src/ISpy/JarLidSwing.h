#pragma once
// The moves a hint jar's lid makes when a butterfly leaves, shared by the
// board's jar and the vevez game's jar: off along an arc with a wobbling
// lean while the cord hanging from it swings, hanging a while with the cord
// calming, back along the arc, and settling on the jar. Each lid keeps its
// own pose and states and gives its own lean.
#include "math/FPoint.h"

// The lid's offset from its place on the jar and its angles in degrees:
// the spin about its own middle, the tilt, the swing of the hanging cord.
struct JarLidPose
{
    FPoint offset;
    float spin = 0.0f;
    float tilt = 0.0f;
    float cordAngle = 0.0f;
};

// The pose at progress p (0 to 1) of the move from `from` to `to` at the
// wobble's clock. `lift` is the arc's height and `lean` the spin the lid
// has leant by where it is off the jar; `back` is the way back, on which
// the tilt swings once more and the lean and the cord's swing run in
// reverse.
JarLidPose SwingJarLid(FPoint from, FPoint to, float p, float clock, float lift, float lean, bool back);

// The cord of the hanging lid at progress p of the hang: it swings about
// the angle the move left it at, less and less.
float HangingJarCord(float cordBase, float p, float clock);

// Each part of the pose a share p of the way to rest on the jar.
void SettleJarLid(FPoint& offset, float& spin, float& tilt, float& cordAngle, float p);
