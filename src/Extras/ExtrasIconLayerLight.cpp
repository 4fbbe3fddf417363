/*
 * Update moves a light value between 0 and 1 by the owner's hover, and Draw turns it into the
 * alpha around the plain layer's drawing.
 */
#include "Extras/ExtrasIconLayerLight.h"

#include <algorithm>

#include "Extras/ExtrasIcon.h"
#include "Render/Primitives.h"
#include "math/MathUtils.h"

namespace {
constexpr float kFadeRate = 5.0f;
}

void ExtrasIconLayerLight::Update(float dt)
{
    ExtrasIconLayer::Update(dt);
    if (owner && owner->IsUnderMouse())
        light = std::min(1.0f, light + kFadeRate * dt);
    else
        light = std::max(0.0f, light - kFadeRate * dt);
}

void ExtrasIconLayerLight::Draw()
{
    // A light of 0.5 gives alpha 0.25.
    Render::PushAlpha(Lerp(0.0f, 0.5f, light));
    ExtrasIconLayer::Draw();
    Render::PopAlpha();
}
