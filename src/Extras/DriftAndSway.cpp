/*
 * Computes a cloud's drift and a branch's sway from plain numbers, with no item type involved.
 */
#include "Extras/DriftAndSway.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "math/Random.h"

float DriftOffset(float offset, int x, float speed, int width, float dt)
{
    offset -= dt * speed;
    if (float(x) + offset < -float(width)) {
        // With x 100 and width 200, an offset of -301 is past the limit; a target 800 wide then
        // gives 1000.
        const int target = Render::device ? Render::device->GetWidth() : 0;
        offset = float(target) + float(width);
    }
    return offset;
}

float SwayAngle(float phase, float amplitude) { return std::sin(phase + 0.5f) * amplitude * std::sin(4.0f * phase + 1.0f); }

void DrawSway(float& speed, float& amplitude)
{
    speed = RandomFloatBetween(0.1f, 0.3f);
    amplitude = RandomFloatBetween(2.0f, 3.0f);
}
