#pragma once
// A named particle effect as its owners see it: position, running time and
// the finished and paused flags, with the operations that advance, draw,
// restart and end it. The particle systems themselves live in the concrete
// effects made from the effect library.
#include <string>

#include "math/FPoint.h"

class ParticleEffect
{
public:
    ParticleEffect() = default;
    virtual ~ParticleEffect() = default;
    ParticleEffect(const ParticleEffect&) = default;
    ParticleEffect& operator=(const ParticleEffect&) = default;

    // Adds dt to the running time unless paused and sets the finished flag
    // once every system is over.
    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    // Time 0, finished flag cleared, systems restarted at the position.
    virtual void Reset() = 0;
    // Systems stop emitting; the effect finishes once its particles run out.
    virtual void Finish() = 0;
    // True when a system has no end of its own.
    virtual bool hasEndlessSystem() const = 0;

    void pause() { paused = true; }
    void unpause() { paused = false; }
    bool isFinished() const { return finished; }
    void setFinished() { finished = true; }

    // Scripts read and write the position as "posX" and "posY".
    float posX = 0.0f;
    float posY = 0.0f;
    float time = 0.0f;
    bool finished = false;
    bool paused = false;
    std::string name;
    std::string group;
};
