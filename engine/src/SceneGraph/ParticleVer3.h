#pragma once
// One particle of a version-3 system: born on the emitter, it moves, turns,
// steps through sprite-sheet frames and changes colour along twelve curves
// drawn for it at every birth, and may carry copies of its system's
// sub-systems that emit around it and follow it.
#include <memory>
#include <vector>

#include "SceneGraph/ParamTrack.h"
#include "math/Color.h"

namespace SceneGraph {

class ParticleSystemVer3;

// The twelve curves of a particle (and parameters of a system), in file order.
enum ParticleParamIndex {
    ParamX,
    ParamY,
    ParamSize,
    ParamAngle,
    ParamV,
    ParamSpin,
    ParamRed,
    ParamGreen,
    ParamBlue,
    ParamAlpha,
    ParamFps,
    ParamYSize,
    ParamCount
};

// A place and a rotation: where a particle is, or the frame new particles
// are placed in.
struct ParticleFrame
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};

class ParticleVer3
{
public:
    ParticleVer3();
    ParticleVer3(ParticleVer3&&) noexcept;
    ParticleVer3& operator=(ParticleVer3&&) noexcept;
    ~ParticleVer3();

    // Birth or rebirth; the system set system, spawn point and direction.
    void init();
    void update(float dt);
    // Ends the particle when its life runs out while the system stops.
    void kill();
    bool isDead() const { return dying && subSystemsDone; }
    // Place and rotation in the system's space.
    ParticleFrame worldTransform() const;

    // The steps of update after it advanced the curves they read.
    void move(float dt);
    void advanceFrames(float dt);
    void computeColor();
    void createSubSystems();
    // Points the sub-system copies back at this particle (after it moved in memory).
    void relinkSubSystems();

    ParticleSystemVer3* system = nullptr;
    float spawnX = 0.0f, spawnY = 0.0f;
    float spawnDirection = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    float rotation = 0.0f;
    // The direction of travel last worked out, and its cosine and sine.
    float heading = 0.0f, headingCos = 1.0f, headingSin = 0.0f;
    ParticleFrame origin;
    Color color;
    float life = 0.0f;
    float age = 0.0f;
    bool alive = false;
    bool dying = false;
    bool subSystemsDone = false;
    int currentFrame = 0;
    int firstFrame = 0;
    int lastFrame = 0;
    float frameRate = 0.0f;
    float frameAccumulator = 0.0f;
    ParamTrack tracks[ParamCount];
    std::vector<std::unique_ptr<ParticleSystemVer3>> subSystems;
};

} // namespace SceneGraph
