#pragma once
// The operations that every kind of particle system answers alike from the
// settings and state all kinds share; a kind derives from it with its own data.
#include "SceneGraph/AbstractParticleSystem.h"
#include "SceneGraph/ParticleSystemData.h"

namespace SceneGraph {

template <class Data>
class ParticleSystemKind : public AbstractParticleSystem, public Data
{
public:
    explicit ParticleSystemKind(int version_) : AbstractParticleSystem(version_) {}
    // A clone's start: the settings copied, the group left empty.
    ParticleSystemKind(int version_, const Data& data) : AbstractParticleSystem(version_), Data(data) {}

    bool isFinished() const override { return this->state == SystemState::Finished; }
    bool isEndless() const override { return !this->needStartDeadCounter; }
    void setPosition(float x, float y) override
    {
        this->positionX = x;
        this->positionY = y;
    }
    void setAlpha(float a) override { this->alphaMultiplier = a; }
    void setColor(float r, float g, float b) override
    {
        this->redMultiplier = r;
        this->greenMultiplier = g;
        this->blueMultiplier = b;
    }
    int getFrameWidth() const override { return this->frameWidth; }
    int getFrameHeight() const override { return this->frameHeight; }
};

} // namespace SceneGraph
