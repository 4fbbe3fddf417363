#pragma once
// A clip object that plays a frame animation of the shared resources at the
// rate of its "fps" curve, always looped, forth and back when ping-pong.
#include <memory>

#include "SceneGraph/MoviePlayerObject.h"
#include "SceneGraph/MoviePlayerVariableSpeedAnimation.h"

namespace MoviePlayer {
class ResourceManager;
}

class MoviePlayerAnimation : public MoviePlayerDynamicObject
{
public:
    MoviePlayerAnimation(const TiXmlElement* element, int frameCount, MoviePlayer::ResourceManager& resources);

    void reset() override;

    bool isPingPong() const { return pingpong_; }
    const MoviePlayerVariableSpeedAnimation& animation() const { return *animation_; }

protected:
    void drawContent() override;
    void advanceContent(float dt) override;
    void start() override;
    void stop() override;

private:
    const AnimationInterpolator& animationInterpolator() const;

    std::unique_ptr<MoviePlayerVariableSpeedAnimation> animation_;
    bool pingpong_ = false;
};
