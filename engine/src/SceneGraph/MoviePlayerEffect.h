#pragma once
// A clip object that plays its own copy of a particle effect of the shared
// resources; the emitter follows the "emitterPosX"/"emitterPosY" curves in
// clip pixels while the particles share the object's turn and zoom.
#include "SceneGraph/MoviePlayerObject.h"
#include "SceneGraph/ParticleEffect.h"

namespace MoviePlayer {
class ResourceManager;
}

class MoviePlayerEffect : public MoviePlayerDynamicObject
{
public:
    MoviePlayerEffect(const TiXmlElement* element, int frameCount, MoviePlayer::ResourceManager& resources);

    void reset() override;

    const ParticleEffect& effect() const { return effect_; }

protected:
    void drawContent() override;
    void advanceContent(float dt) override;
    void start() override;
    void stop() override;

private:
    ParticleEffect effect_;
};
