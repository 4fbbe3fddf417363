/*
 * Adds a second angle, sway, to the turn of the rolling ball. Update lets the base roll first,
 * then works out tilt and sway from the velocity that step left; DrawTexture hands sway to
 * drawRolled.
 */
#include "ISpy/ISpyRollRotateWater.h"

#include <cmath>

#include "ISpy/ItemAttributes.h"

namespace {

// Serves two tests: a speed no greater than this counts as rest, and at rest a tilt smaller than
// this becomes exactly 0.
const float kMoving = 0.001f;

} // namespace

ISpyRollRotateWater::ISpyRollRotateWater(const Core::XmlNode* picture, ISpyField* board)
    : ISpyRollRotate(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    speedScale = Core::GetFloatAttrOr(attributes, "speed_scale", 1.0f);
    pathScale = Core::GetFloatAttrOr(attributes, "path_scale", 1.0f);
}

ISpyRollRotateWater::~ISpyRollRotateWater() = default;

void ISpyRollRotateWater::Update(float dt)
{
    ISpyRollRotate::Update(dt);
    // The sway runs on the whole frame, not the capped rolling step.
    if (std::fabs(velocity) > kMoving) {
        if (velocity < 0.0f) {
            tilt -= dt * speedScale;
            if (tilt < 0.0f)
                tilt = 0.0f;
        } else {
            tilt += dt * speedScale;
            if (tilt > 0.0f)
                tilt = 0.0f;
        }
    } else {
        tilt = TowardZero(tilt, dt);
        if (std::fabs(tilt) < kMoving)
            tilt = 0.0f;
    }
    sway = tilt * dt * pathScale;
}

void ISpyRollRotateWater::DrawTexture() { drawRolled(sway); }
