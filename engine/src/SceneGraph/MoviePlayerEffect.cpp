/*
 * Runs a particle effect inside a clip object and keeps its emitter on curves of its own. Each
 * step advances the particles and then places the emitter in the object's local space, which the
 * base's draw turns back into clip space.
 */
#include "SceneGraph/MoviePlayerEffect.h"

#include <cmath>

#include "Core/XmlUtils.h"
#include "SceneGraph/MoviePlayerResourceManager.h"
#include "math/MathUtils.h"

namespace {
const float kDegToRad = math::Pi / 180.0f;
}

MoviePlayerEffect::MoviePlayerEffect(const TiXmlElement* element, int frameCount,
                                     MoviePlayer::ResourceManager& resources)
    : MoviePlayerDynamicObject(element)
{
    effect_ = resources.getEffect(Core::ElemStringAttr(element, "resId"));
    interpolator_.reset(new EffectInterpolator(element, this, frameCount));
    // Needs both the effect and the interpolator in place; it sets the emitter before the reset
    // below starts the effect over.
    advanceContent(0.0f);
    effect_.Reset();
}

void MoviePlayerEffect::reset()
{
    MoviePlayerDynamicObject::reset();
    effect_.Reset();
}

void MoviePlayerEffect::drawContent()
{
    effect_.Draw();
}

void MoviePlayerEffect::advanceContent(float dt)
{
    effect_.Update(dt);
    // The object's transform undone (without the script's offsets), so the
    // emitter is drawn where the curves put it in clip space.
    const auto& in = static_cast<const EffectInterpolator&>(*interpolator_);
    const FPoint e = in.emitterPosition();
    const FPoint p = in.position();
    const float dx = e.x - p.x;
    const float dy = e.y - p.y;
    const float a = in.angle() * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const FPoint center = in.center();
    // With angle 90, both zooms 2, center (0, 0) and e - p = (0, 10) this gives (5, 0), which draw
    // scales to (10, 0) and turns to (0, 10).
    effect_.setPosition(FPoint((dx * c + dy * s) / in.xZoom() + center.x, (dy * c - dx * s) / in.yZoom() + center.y));
}

void MoviePlayerEffect::start()
{
    effect_.Reset();
}

void MoviePlayerEffect::stop()
{
    effect_.Finish();
}
