#pragma once
// The key curves and triggers of one clip object: fires the triggers passed
// since the last update and gives every property's value at the current
// time. The picture, animation and effect kinds add their own curves.
#include <map>

#include <boost/shared_ptr.hpp>

#include "SceneGraph/MoviePlayerKeyCurve.h"
#include "SceneGraph/Trigger.h"
#include "math/Color.h"
#include "math/FPoint.h"

class TiXmlElement;
class MoviePlayerObject;

class ObjectInterpolator
{
public:
    // Reads the triggers and the curves of an object element (null reads
    // nothing). A frameCount below 2 counts as 2.
    ObjectInterpolator(const TiXmlElement* element, MoviePlayerObject* owner, int frameCount);
    virtual ~ObjectInterpolator();
    ObjectInterpolator(const ObjectInterpolator&) = delete;
    ObjectInterpolator& operator=(const ObjectInterpolator&) = delete;

    // Fires, in time order, every trigger in (current, time]; a time below
    // the current one fires nothing. The current time becomes time.
    void update(float time);
    // Current time -1: triggers at frame 0 fire on the next update.
    void reset() { reset(-1.0f); }
    // The current time set without firing anything: triggers up to it are
    // taken as passed.
    void reset(float time) { currentTime_ = time; }
    virtual void onTime(float) {}

    FPoint position() const;
    FPoint center() const;
    float angle() const;
    // At least 0.001.
    float xZoom() const;
    float yZoom() const;
    // Clamped to [0, 1].
    float alpha() const;
    // The channels as bytes, alpha 255.
    Color color() const;

    float currentTime() const { return currentTime_; }
    int frameCount() const { return frameCount_; }
    const std::multimap<float, boost::shared_ptr<Trigger>>& triggers() const { return triggers_; }

protected:
    float frameTime(int frame) const;

    std::multimap<float, boost::shared_ptr<Trigger>> triggers_;
    float currentTime_ = -1.0f;
    int frameCount_ = 2;
    MoviePlayerObject* owner_; // not owned
    SceneGraph::MoviePlayerKeyCurve angle_, x_, y_, xZoom_, yZoom_, centerX_, centerY_, alpha_, red_, green_,
        blue_;
};

class PictureInterpolator : public ObjectInterpolator
{
public:
    using ObjectInterpolator::ObjectInterpolator;
};

class AnimationInterpolator : public ObjectInterpolator
{
public:
    AnimationInterpolator(const TiXmlElement* element, MoviePlayerObject* owner, int frameCount);
    // Frames per second at the current time.
    float fps() const;

private:
    SceneGraph::MoviePlayerKeyCurve fps_;
};

class EffectInterpolator : public ObjectInterpolator
{
public:
    EffectInterpolator(const TiXmlElement* element, MoviePlayerObject* owner, int frameCount);
    // Where the emitter stands in clip pixels at the current time.
    FPoint emitterPosition() const;

private:
    SceneGraph::MoviePlayerKeyCurve emitterPosX_, emitterPosY_;
};
