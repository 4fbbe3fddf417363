#pragma once
// The settings and running state that the particle systems of all three
// versions share, and the part of a particle that versions 1 and 2 share.
#include <string>

#include "math/FPoint.h"

namespace Render {
class Texture;
}

namespace SceneGraph {

enum class EmitterType { Point = 0, Line = 1, Rect = 2, Ellipse = 3, Mask = 4 };

enum class SystemState { Waiting = 0, Emitting = 1, Stopping = 2, Finished = 3 };

struct ParticleSystemData
{
    std::string name;
    std::string textureName;
    std::string texturePath;
    Render::Texture* texture = nullptr; // owned by the resource manager
    int numOfParticles = 1;
    float lifeInitial = 1.0f;
    float lifeVariation = 0.0f;
    float startTime = 0.0f;
    float bornTime = 0.0f;
    bool needStartDeadCounter = false;
    float deadCountTime = 0.0f;
    bool additive = false;
    bool linkedParticles = false;
    bool orientParticles = false;
    bool isVelocity = false;
    bool isEqual = false;
    bool isEqualCreateTime = false;
    EmitterType emitterType = EmitterType::Point;
    float shapeSize1 = 1.0f;
    float shapeSize2 = 1.0f;
    float shapeSize3 = 0.0f;
    float emitterAngle = 0.0f;
    float emitterRange = 0.0f;
    float emitterOrientation = 0.0f;
    bool isAnimation = false;
    int frameWidth = 1;
    int frameHeight = 1;
    bool isScaledNonproportional = false;
    SystemState state = SystemState::Waiting;
    float time = 0.0f;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float redMultiplier = 1.0f;
    float greenMultiplier = 1.0f;
    float blueMultiplier = 1.0f;
    float alphaMultiplier = 1.0f;
};

// A version 1 or 2 particle apart from its parameter values: its life, where
// it was born and has travelled, and its place in the sprite sheet.
struct LegacyParticle
{
    float life = 0.0f;
    float age = 0.0f; // negative before the particle is born
    FPoint shapeOffset;
    FPoint birthPlace;
    FPoint travelled;
    float direction = 0.0f;
    bool alive = false;
    int frame = 0;
    int firstFrame = 0;
    int lastFrame = 0;
    float previousFps = 0.0f;
    float frameAccumulator = 0.0f;

    float normalisedAge() const { return life > 0.0f ? age / life : 0.0f; }
    // A new life's frames: the first frame, running at fps.
    void startFrames(float fps);
    // On by the frames that fps (averaged with the previous rate) makes in
    // dt, wrapping around the range; a negative rate runs backwards.
    void advanceFrames(float fps, float dt);
    // On along the direction turned by `turn`, at `speed`, for dt.
    void travel(float speed, float turn, float dt);
};

} // namespace SceneGraph
