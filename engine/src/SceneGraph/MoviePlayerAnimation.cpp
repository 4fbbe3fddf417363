/*
 * Joins a frame animation of the shared resources to the curves of a clip object. The constructor
 * builds the interpolator first, because the animation takes its starting rate from it. From then
 * on an update of the base moves the curves and then steps the frames at the rate they give.
 */
#include "SceneGraph/MoviePlayerAnimation.h"

#include "Core/XmlUtils.h"
#include "SceneGraph/MoviePlayerResourceManager.h"

namespace {
const int kLoopMode = 4;
const int kPingPongLoopMode = 6;
}

MoviePlayerAnimation::MoviePlayerAnimation(const TiXmlElement* element, int frameCount,
                                           MoviePlayer::ResourceManager& resources)
    : MoviePlayerDynamicObject(element)
{
    pingpong_ = Core::ElemStringAttr(element, "pingpong") == "true";
    auto* in = new AnimationInterpolator(element, this, frameCount);
    interpolator_.reset(in);
    // The interpolator stands before the first key yet, so this is the
    // first fps key's value.
    animation_.reset(new MoviePlayerVariableSpeedAnimation(resources.getAnimation(Core::ElemStringAttr(element, "resId")),
                                                           in->fps()));
    animation_->setMode(pingpong_ ? kPingPongLoopMode : kLoopMode);
}

const AnimationInterpolator& MoviePlayerAnimation::animationInterpolator() const
{
    // The cast holds because the constructor stores an AnimationInterpolator here.
    return static_cast<const AnimationInterpolator&>(*interpolator_);
}

void MoviePlayerAnimation::reset()
{
    MoviePlayerDynamicObject::reset();
    animation_->rewind();
}

void MoviePlayerAnimation::drawContent()
{
    animation_->draw();
}

void MoviePlayerAnimation::advanceContent(float dt)
{
    // A zero step, such as the clip makes at the end of loading, leaves the frames alone.
    if (dt > 0.0f)
        animation_->update(dt, animationInterpolator().fps());
}

void MoviePlayerAnimation::start()
{
    animation_->setPlaying(true);
}

void MoviePlayerAnimation::stop()
{
    animation_->setPlaying(false);
}
