/*
 * Plays animations and turns their keys into node transforms. For a key-framed animation, advance
 * moves the clock, handles running past either end and then applies the bound channels. Such a
 * channel holds a weak link to its animation and reads the clock, length and weight through it, so
 * the delta argument plays no part in its pose. Its key tracks must be sorted with finish before
 * the first sample.
 */
#include "SceneGraph/Animation.h"

#include "math/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace SceneGraph {

// ---------------------------------------------------------------- Animation

Animation::Animation(const std::string& name) : name_(name) {}

void Animation::copyInto(Animation& copy) const
{
    copy.state_ = state_;
    copy.finishMode_ = finishMode_;
    copy.speed_ = speed_;
    copy.weight_ = weight_;
    copy.reversed_ = reversed_;
    for (const auto& binding : bindings_)
        copy.bindings_.insert(
            AnimationBindings::value_type(binding.first, binding.second ? binding.second->clone() : binding.second));
}

AnimationPtr Animation::clone() const
{
    AnimationPtr copy(new Animation(name_));
    copyInto(*copy);
    return copy;
}

void Animation::changeState(int newState)
{
    AnimationStateChangedEventArgs args;
    args.oldState = state_;
    args.newState = newState;
    stateChanged.fire(*this, &args);
}

void Animation::setReversed(bool reversed) { reversed_ = reversed; }

void Animation::play()
{
    if (state_ == kPlaying)
        return;
    const int old = state_;
    // Handlers run before state_ is written, so state() still gives the old value inside them.
    // Resuming from pause reports a state change but no start.
    changeState(kPlaying);
    if (old == kStopped) {
        AnimationStartedEventArgs args;
        started.fire(*this, &args);
    }
    state_ = kPlaying;
}

void Animation::pause()
{
    if (state_ != kPlaying)
        return;
    changeState(kPaused);
    state_ = kPaused;
}

void Animation::stop()
{
    if (state_ == kStopped)
        return;
    changeState(kStopped);
    state_ = kStopped;
}

void Animation::addChannel(const SceneNodeWeak& node, const AnimationChannelPtr& channel)
{
    bindings_.insert(AnimationBindings::value_type(node, channel));
}

void Animation::applyChannels(float delta)
{
    for (const auto& binding : bindings_) {
        SceneNodePtr node = binding.first.lock();
        if (node && binding.second)
            binding.second->apply(node, delta);
    }
}

void Animation::advance(float dt)
{
    if (state_ != kPlaying)
        return;
    const float s = dt * speed_;
    applyChannels(s);
    AnimationAdvanceTimeEventArgs args;
    args.scaledDelta = s;
    advanceTime.fire(*this, &args);
}

// ---------------------------------------------------------------- KeyFramedAnimation

KeyFramedAnimation::KeyFramedAnimation(const std::string& name, double duration, double ticksPerSecond)
    : Animation(name), duration_(duration), ticksPerSecond_(ticksPerSecond == 0.0 ? duration : ticksPerSecond)
{
}

double KeyFramedAnimation::length() const
{
    // The negated tests turn away NaN as well as zero and negative values. 60 ticks at 30 per
    // second give 2 seconds.
    if (!(duration_ > 0.0) || !(ticksPerSecond_ > 0.0))
        return 0.0;
    const double l = duration_ / ticksPerSecond_;
    return std::isfinite(l) ? l : 0.0;
}

AnimationPtr KeyFramedAnimation::clone() const
{
    boost::shared_ptr<KeyFramedAnimation> copy(new KeyFramedAnimation(name_, duration_, ticksPerSecond_));
    copy->currentTime_ = currentTime_;
    copyInto(*copy);
    // The cloned channels still point at the source animation; without this they would follow its
    // clock and weight instead of the copy's.
    for (auto& binding : copy->bindings_)
        if (KeyFramedAnimationChannelPtr channel =
                boost::dynamic_pointer_cast<KeyFramedAnimationChannel>(binding.second))
            channel->setAnimation(copy);
    return copy;
}

void KeyFramedAnimation::setReversed(bool reversed)
{
    Animation::setReversed(reversed);
    if (reversed && currentTime_ < 0.05)
        currentTime_ = length();
}

void KeyFramedAnimation::stop()
{
    Animation::stop();
    // Runs even when the animation was already stopped, so stop also rewinds a clock moved by
    // setFrame. Handlers of the state change still see the old time.
    currentTime_ = 0.0;
}

void KeyFramedAnimation::passEnd(bool forward)
{
    AnimationFinishedEventArgs args;
    args.reachedEnd = forward ? 1 : 0;
    args.finishMode = finishMode_;
    switch (finishMode_) {
    case kFinishLoop: {
        const double l = length();
        // Without a positive length there is nothing to loop over; a huge
        // overshoot is folded first so the wrap stays a few steps.
        if (!(l > 0.0) || !std::isfinite(currentTime_)) {
            currentTime_ = 0.0;
        } else if (forward) {
            // With a length of 2 and a clock of 201, fmod leaves 1, adding the length gives 3, and
            // the loop below takes it to 1. A clock exactly at the length is left there.
            if (currentTime_ > l * 64.0)
                currentTime_ = std::fmod(currentTime_, l) + l;
            while (currentTime_ > l)
                currentTime_ -= l;
        } else {
            if (currentTime_ < -l * 64.0)
                currentTime_ = std::fmod(currentTime_, l) - l;
            while (currentTime_ < 0.0)
                currentTime_ += l;
        }
        break;
    }
    case kFinishStop:
        stop();
        break;
    case kFinishPause:
        // The clock stays where it ran out, beyond the end or below zero; apply clamps it, so the
        // final pose is held.
        pause();
        break;
    case kFinishReverse:
        // Running off the end turns playback backward, running off the start turns it forward. The
        // overshoot stays in the clock and the next steps count it back.
        reversed_ = forward;
        break;
    default:
        break;
    }
    finished.fire(*this, &args);
}

void KeyFramedAnimation::advance(float dt)
{
    if (state_ == kPlaying) {
        const float s = dt * speed_;
        AnimationAdvanceTimeEventArgs args;
        args.scaledDelta = s;
        // Fired before the clock moves, so handlers still read the previous time.
        advanceTime.fire(*this, &args);
        const double l = length();
        if (reversed_)
            currentTime_ -= s;
        else
            currentTime_ += s;
        if (!reversed_ && currentTime_ > l)
            passEnd(true);
        if (reversed_ && currentTime_ < 0.0)
            passEnd(false);
    }
    // This stands outside the playing test: a paused or stopped animation keeps adding its pose on
    // each call unless its weight is 0.
    if (weight_ != 0.0f)
        applyChannels(0.0f);
}

void KeyFramedAnimation::setFrame(int frame)
{
    if (frame > duration_) {
        // A duration of 30 takes frame 35 to 5, while frame 30 itself is not wrapped and lands on
        // the end.
        const int whole = math::Round(float(duration_));
        // A duration that rounds to zero leaves nothing to wrap by.
        if (whole != 0)
            frame %= whole;
    }
    currentTime_ = duration_ > 0.0 ? frame * length() / duration_ : 0.0;
}

float KeyFramedAnimation::progress() const
{
    if (!(duration_ > 0.0))
        return 0.0f;
    const double p = currentTime_ * ticksPerSecond_ / duration_;
    if (!(p > 0.0))
        return 0.0f;
    return p >= 1.0 ? 1.0f : float(p);
}

// ---------------------------------------------------------------- KeyFramedAnimationChannel

namespace {

// The track loops: after its last key it heads back to its first, reaching it
// at the duration; before its first key it extrapolates along the first two.
template <class Key, class Interpolate>
auto sampleTrack(const std::vector<Key>& keys, double t, double duration, Interpolate interpolate)
    -> decltype(keys[0].value)
{
    // Needs keys sorted by time and at least one of them, as n - 1 would wrap round for none. The
    // search narrows to two neighbouring keys; a single key leaves lo and hi both 0.
    const size_t n = keys.size();
    size_t lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        if (t < keys[mid].time)
            hi = mid;
        else
            lo = mid;
    }
    const size_t i = keys[hi].time <= t ? hi : lo;
    const size_t j = (i + 1) % n;
    double d = keys[j].time - keys[i].time;
    // With sorted keys only the step from the last key to the first gives a negative gap. Take
    // keys at 0, 10 and 20 in a duration of 30: at t = 25 the gap is -20 + 30 = 10, so f is 0.5,
    // halfway back to the first key.
    if (d < 0.0)
        d += duration;
    if (d > 0.0) {
        const float f = float((t - keys[i].time) / d);
        return interpolate(keys[i].value, keys[j].value, f);
    }
    return keys[i].value;
}

template <class Key>
void sortByTime(std::vector<Key>& keys)
{
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

} // namespace

KeyFramedAnimationChannel::KeyFramedAnimationChannel(const std::string& nodeName,
                                                     const boost::weak_ptr<KeyFramedAnimation>& animation)
    : AnimationChannel(nodeName),
      animation_(animation),
      positions_(new std::vector<VectorKey>),
      rotations_(new std::vector<QuaternionKey>),
      scalings_(new std::vector<VectorKey>),
      transforms_(new std::vector<TransformKey>)
{
}

AnimationChannelPtr KeyFramedAnimationChannel::clone() const
{
    boost::shared_ptr<KeyFramedAnimationChannel> copy(new KeyFramedAnimationChannel(name_, animation_));
    // The constructor's empty tracks are replaced by the source's own, so a key added or a sort
    // made through either channel shows in both.
    copy->positions_ = positions_;
    copy->rotations_ = rotations_;
    copy->scalings_ = scalings_;
    copy->transforms_ = transforms_;
    return copy;
}

void KeyFramedAnimationChannel::finish()
{
    sortByTime(*positions_);
    sortByTime(*rotations_);
    sortByTime(*scalings_);
    sortByTime(*transforms_);
}

Matrix4 KeyFramedAnimationChannel::sample(double ticks, double duration, const math::Vector3& bindTranslation,
                                          const Quaternion& bindRotation, const math::Vector3& bindScale) const
{
    // Whole-matrix keys take over completely: the other tracks and the bind values are then
    // ignored.
    if (!transforms_->empty())
        return sampleTrack(*transforms_, ticks, duration,
                           [](const Matrix4& a, const Matrix4& b, float f) { return Matrix4::Lerp(a, b, f); });
    auto lerpVector = [](const math::Vector3& a, const math::Vector3& b, float f) {
        return math::Vector3::Lerp(a, b, f);
    };
    math::Vector3 translation = bindTranslation;
    Quaternion rotation = bindRotation;
    math::Vector3 scale = bindScale;
    if (!positions_->empty())
        translation = sampleTrack(*positions_, ticks, duration, lerpVector);
    if (!rotations_->empty())
        rotation = sampleTrack(*rotations_, ticks, duration,
                               [](const Quaternion& a, const Quaternion& b, float f) { return Quaternion::Slerp(a, b, f); });
    if (!scalings_->empty())
        scale = sampleTrack(*scalings_, ticks, duration, lerpVector);
    return Matrix4::Compose(scale, rotation, translation);
}

void KeyFramedAnimationChannel::apply(const SceneNodePtr& node, float)
{
    KeyFramedAnimationPtr animation = animation_.lock();
    if (!animation || !node)
        return;
    const double l = animation->length();
    const double seconds = std::min(std::max(animation->currentTime(), 0.0), l);
    const double ticks = seconds * animation->ticksPerSecond();
    const Matrix4 pose =
        sample(ticks, animation->duration(), node->translation(), node->rotation(), node->scale());
    // Only the difference from the bind pose is added, so the contributions of several animations
    // can be summed. With a bind x of 2, a posed x of 6 and a weight of 0.5, the node is given 2.
    node->addToCurrentTransform((pose - node->bindTransform()) * animation->weight());
}

} // namespace SceneGraph
