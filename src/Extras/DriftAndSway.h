#pragma once
// The two motions the decorative items of the extras and more-games screens
// share: a cloud's drift to the left with its return from beyond the right
// edge, and a branch's irregular sway.

// The offset after dt of a picture of that width at x drifting left at
// speed pixels a second: once x + offset has passed minus the width, it
// becomes the render target's width plus the picture's width.
float DriftOffset(float offset, int x, float speed, int width, float dt);

// Degrees for the phase: amplitude x sin(phase + 0.5) x sin(4 phase + 1),
// never as much as the amplitude.
float SwayAngle(float phase, float amplitude);

// A branch's random sway speed in [0.1, 0.3) and amplitude in [2, 3), each
// drawn from the program's generator, the speed first.
void DrawSway(float& speed, float& amplitude);
