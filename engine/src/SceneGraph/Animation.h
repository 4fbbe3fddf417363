#pragma once
// Playback of a model's animations: a play state with events, speed,
// direction and weight, and channels bound to scene nodes. The key-framed form
// samples time-stamped position, rotation, scaling and whole-matrix keys and
// adds each channel's pose to its node's current transform once per frame.
#include "SceneGraph/SceneNode.h"
#include "math/Matrix4.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/smart_ptr/owner_less.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace SceneGraph {

class Animation;
class AnimationChannel;
class KeyFramedAnimation;

struct AnimationStartedEventArgs {
};
struct AnimationStateChangedEventArgs {
    int oldState = 0;
    int newState = 0;
};
struct AnimationFinishedEventArgs {
    int reachedEnd = 0; // 1: passed the end running forward; 0: passed the start running backward
    int finishMode = 0;
};
struct AnimationAdvanceTimeEventArgs {
    float scaledDelta = 0.0f;
};

// Handlers of one event kind, called in the order they were added.
template <class Args>
class Event {
public:
    typedef boost::function<void(Animation& sender, const Args* args)> Handler;

    virtual ~Event() = default;
    virtual void clear() { handlers_.clear(); }
    // By index, re-reading the count each step, so a handler may add others.
    virtual void fire(Animation& sender, const Args* args)
    {
        for (size_t i = 0; i < handlers_.size(); ++i) {
            Handler handler = handlers_[i];
            if (handler)
                handler(sender, args);
        }
    }
    void addHandler(const Handler& handler) { handlers_.push_back(handler); }
    size_t handlerCount() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

typedef boost::shared_ptr<AnimationChannel> AnimationChannelPtr;
typedef boost::shared_ptr<Animation> AnimationPtr;
// Several channels may animate one node; order follows the nodes' owners.
typedef std::multimap<SceneNodeWeak, AnimationChannelPtr, boost::owner_less<SceneNodeWeak>> AnimationBindings;

class Animation {
public:
    enum State { kStopped = 0, kPlaying = 1, kPaused = 2 };
    enum FinishMode { kFinishStop = 0, kFinishPause = 1, kFinishLoop = 2, kFinishReverse = 3 };

    explicit Animation(const std::string& name);
    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Same class, settings and state; channels cloned, events without handlers.
    virtual AnimationPtr clone() const;
    virtual void setReversed(bool reversed);
    virtual void play();
    virtual void pause();
    virtual void stop();
    virtual void advance(float dt);
    virtual void setFrame(int) {}
    virtual float progress() const { return 0.0f; }

    const std::string& name() const { return name_; }
    int state() const { return state_; }
    int finishMode() const { return finishMode_; }
    float speed() const { return speed_; }
    float weight() const { return weight_; }
    bool reversed() const { return reversed_; }
    // Nothing in the engine changes these after construction; tools and tests may.
    void setFinishMode(int mode) { finishMode_ = mode; }
    void setSpeed(float speed) { speed_ = speed; }
    void setWeight(float weight) { weight_ = weight; }

    void addChannel(const SceneNodeWeak& node, const AnimationChannelPtr& channel);
    AnimationBindings& bindings() { return bindings_; }
    const AnimationBindings& bindings() const { return bindings_; }

    Event<AnimationStartedEventArgs> started;
    Event<AnimationFinishedEventArgs> finished;
    Event<AnimationStateChangedEventArgs> stateChanged;
    Event<AnimationAdvanceTimeEventArgs> advanceTime;

protected:
    // Settings, state and cloned channels into a fresh animation.
    void copyInto(Animation& copy) const;
    void changeState(int newState);
    // Every channel whose node is still alive.
    void applyChannels(float delta);

    std::string name_;
    AnimationBindings bindings_;
    int state_ = kStopped;
    int finishMode_ = kFinishLoop;
    float speed_ = 1.0f;
    float weight_ = 1.0f;
    bool reversed_ = false;
};

// The part of an animation that moves one node.
class AnimationChannel {
public:
    explicit AnimationChannel(const std::string& name) : name_(name) {}
    virtual ~AnimationChannel() = default;
    virtual AnimationChannelPtr clone() const = 0;
    virtual void apply(const SceneNodePtr& node, float delta) = 0;

    const std::string& name() const { return name_; }

protected:
    std::string name_;
};

class KeyFramedAnimation : public Animation {
public:
    // A ticks-per-second of 0 is taken as the duration: such an animation lasts one second.
    KeyFramedAnimation(const std::string& name, double duration, double ticksPerSecond);

    AnimationPtr clone() const override;
    // Backward playing from the very start begins at the end.
    void setReversed(bool reversed) override;
    void stop() override;
    void advance(float dt) override;
    void setFrame(int frame) override;
    float progress() const override;

    double duration() const { return duration_; }
    double ticksPerSecond() const { return ticksPerSecond_; }
    // Length in seconds; 0 when the duration or the tick rate is not positive.
    double length() const;
    double currentTime() const { return currentTime_; }
    void setCurrentTime(double seconds) { currentTime_ = seconds; }

private:
    void passEnd(bool forward);

    double duration_ = 0.0;
    double ticksPerSecond_ = 0.0;
    double currentTime_ = 0.0;
};

typedef boost::shared_ptr<KeyFramedAnimation> KeyFramedAnimationPtr;

class KeyFramedAnimationChannel : public AnimationChannel {
public:
    struct VectorKey {
        double time = 0.0; // ticks
        math::Vector3 value;
    };
    struct QuaternionKey {
        double time = 0.0;
        Quaternion value;
    };
    struct TransformKey {
        double time = 0.0;
        Matrix4 value;
    };

    KeyFramedAnimationChannel(const std::string& nodeName, const boost::weak_ptr<KeyFramedAnimation>& animation);

    // Same name and animation link; the key tracks are shared.
    AnimationChannelPtr clone() const override;
    // Adds (pose at the animation's time - bind transform) x weight to the node.
    void apply(const SceneNodePtr& node, float delta) override;

    void addPositionKey(double time, const math::Vector3& value) { positions_->push_back({time, value}); }
    void addRotationKey(double time, const Quaternion& value) { rotations_->push_back({time, value}); }
    void addScalingKey(double time, const math::Vector3& value) { scalings_->push_back({time, value}); }
    void addTransformKey(double time, const Matrix4& value) { transforms_->push_back({time, value}); }
    // Sorts every track by time; called once after the last key.
    void finish();

    void setAnimation(const boost::weak_ptr<KeyFramedAnimation>& animation) { animation_ = animation; }
    boost::weak_ptr<KeyFramedAnimation> animation() const { return animation_; }
    const std::vector<VectorKey>& positions() const { return *positions_; }
    const std::vector<QuaternionKey>& rotations() const { return *rotations_; }
    const std::vector<VectorKey>& scalings() const { return *scalings_; }
    const std::vector<TransformKey>& transforms() const { return *transforms_; }

    // The local transform this channel gives at t ticks of an animation of
    // the given duration, starting from the bind values.
    Matrix4 sample(double ticks, double duration, const math::Vector3& bindTranslation, const Quaternion& bindRotation,
                   const math::Vector3& bindScale) const;

private:
    boost::weak_ptr<KeyFramedAnimation> animation_;
    boost::shared_ptr<std::vector<VectorKey>> positions_;
    boost::shared_ptr<std::vector<QuaternionKey>> rotations_;
    boost::shared_ptr<std::vector<VectorKey>> scalings_;
    boost::shared_ptr<std::vector<TransformKey>> transforms_;
};

typedef boost::shared_ptr<KeyFramedAnimationChannel> KeyFramedAnimationChannelPtr;

} // namespace SceneGraph
