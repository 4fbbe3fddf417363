/*
 * Evaluates the key curves of a clip object over time and fires its triggers as time passes them.
 * The constructor reads both from the object's element, update moves the current time and reports
 * passed triggers to the owner, and the getters compute each value afresh at that time. Trigger
 * times are fractions of the clip's length, on the same scale as the time given to update. The
 * derived kinds load further curves from the same element.
 */
#include "SceneGraph/ObjectInterpolator.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "SceneGraph/MoviePlayerObject.h"

namespace {

const float kMinZoom = 0.001f;

// A curve the element leaves out (or gives no keys) holds its property's
// neutral value, so an object without a zoom or alpha curve still shows.
float valueOr(const SceneGraph::MoviePlayerKeyCurve& curve, float time, float neutral)
{
    return curve.keys().empty() ? neutral : curve.value(time);
}

const TiXmlElement* child(const TiXmlElement* element, const char* name)
{
    // A null element and a missing child both come out as null, so callers need no check of their
    // own.
    return element != nullptr ? element->FirstChildElement(name) : nullptr;
}

unsigned char channelByte(float value)
{
    // 0.5 gives 127.5 and rounds to 128, and 1.2 is held at 255. Infinities are clamped here as
    // well, but a NaN passes through clamp, so the next line turns it into 0.
    const float scaled = std::clamp(value * 255.0f, 0.0f, 255.0f);
    return static_cast<unsigned char>(std::lround(std::isfinite(scaled) ? scaled : 0.0f));
}

} // namespace

ObjectInterpolator::ObjectInterpolator(const TiXmlElement* element, MoviePlayerObject* owner, int frameCount)
    : frameCount_(std::max(frameCount, 2)), owner_(owner)
{
    if (const TiXmlElement* list = child(element, "triggers"))
    {
        for (const TiXmlElement* t = list->FirstChildElement("trigger"); t != nullptr;
             t = t->NextSiblingElement("trigger"))
        {
            // A trigger without a "t" belongs to frame 0.
            int frame = 0;
            t->QueryIntAttribute("t", &frame);
            auto trigger = boost::shared_ptr<Trigger>(new Trigger);
            trigger->owner = owner;
            if (const char* command = t->Attribute("command"))
                trigger->command = command;
            // A multimap inserts equal keys after the ones present, so
            // triggers of one frame keep their file order.
            triggers_.emplace(frameTime(frame), trigger);
        }
    }
    x_.load(child(element, "x"), frameCount);
    y_.load(child(element, "y"), frameCount);
    centerX_.load(child(element, "centerX"), frameCount);
    centerY_.load(child(element, "centerY"), frameCount);
    xZoom_.load(child(element, "xZoom"), frameCount);
    yZoom_.load(child(element, "yZoom"), frameCount);
    alpha_.load(child(element, "alpha"), frameCount);
    red_.load(child(element, "red"), frameCount);
    green_.load(child(element, "green"), frameCount);
    blue_.load(child(element, "blue"), frameCount);
    angle_.loadAngles(child(element, "angle"), frameCount);
}

ObjectInterpolator::~ObjectInterpolator() = default;

float ObjectInterpolator::frameTime(int frame) const
{
    // The first frame is 0 and the last is 1: of 31 frames, frame 15 lies at 0.5. The minimum of 2
    // frames keeps the divisor from being 0.
    return static_cast<float>(frame) / static_cast<float>(frameCount_ - 1);
}

void ObjectInterpolator::update(float time)
{
    // After a jump back both bounds below are equal and nothing fires. Without this, begin could
    // lie past end and the loop would run off the map.
    if (time < currentTime_)
        currentTime_ = time;
    // upper_bound on both sides leaves out triggers at the current time and takes in those at the
    // new one, so going from 0.2 to 0.5 and on to 0.8 fires a trigger at 0.5 once.
    auto begin = triggers_.upper_bound(currentTime_);
    auto end = triggers_.upper_bound(time);
    for (auto it = begin; it != end; ++it)
        if (owner_ != nullptr)
            owner_->onTrigger(*it->second);
    onTime(time);
    // Set last, so during onTrigger and onTime the getters still give values at the earlier time,
    // and a reset made from either is overwritten here.
    currentTime_ = time;
}

FPoint ObjectInterpolator::position() const
{
    return FPoint(valueOr(x_, currentTime_, 0.0f), valueOr(y_, currentTime_, 0.0f));
}

FPoint ObjectInterpolator::center() const
{
    return FPoint(valueOr(centerX_, currentTime_, 0.0f), valueOr(centerY_, currentTime_, 0.0f));
}

float ObjectInterpolator::angle() const
{
    return angle_.keys().empty() ? 0.0f : angle_.angle(currentTime_);
}

float ObjectInterpolator::xZoom() const
{
    // The lower limit keeps the zoom positive: a curve value of 0 or -1 gives 0.001, so a negative
    // key cannot mirror the object.
    return std::max(valueOr(xZoom_, currentTime_, 1.0f), kMinZoom);
}

float ObjectInterpolator::yZoom() const
{
    return std::max(valueOr(yZoom_, currentTime_, 1.0f), kMinZoom);
}

float ObjectInterpolator::alpha() const
{
    return std::clamp(valueOr(alpha_, currentTime_, 1.0f), 0.0f, 1.0f);
}

Color ObjectInterpolator::color() const
{
    // A channel without keys counts as 1.0, or 255, so an object without color curves is white.
    // The alpha curve is not mixed in; alpha gives it separately.
    return Color(channelByte(valueOr(red_, currentTime_, 1.0f)), channelByte(valueOr(green_, currentTime_, 1.0f)),
                 channelByte(valueOr(blue_, currentTime_, 1.0f)), 255);
}

AnimationInterpolator::AnimationInterpolator(const TiXmlElement* element, MoviePlayerObject* owner, int frameCount)
    : ObjectInterpolator(element, owner, frameCount)
{
    fps_.load(child(element, "fps"), frameCount);
}

float AnimationInterpolator::fps() const
{
    // The neutral rate is 0, unlike the 1 of zoom and alpha.
    return valueOr(fps_, currentTime_, 0.0f);
}

EffectInterpolator::EffectInterpolator(const TiXmlElement* element, MoviePlayerObject* owner, int frameCount)
    : ObjectInterpolator(element, owner, frameCount)
{
    emitterPosX_.load(child(element, "emitterPosX"), frameCount);
    emitterPosY_.load(child(element, "emitterPosY"), frameCount);
}

FPoint EffectInterpolator::emitterPosition() const
{
    return FPoint(valueOr(emitterPosX_, currentTime_, 0.0f), valueOr(emitterPosY_, currentTime_, 0.0f));
}
