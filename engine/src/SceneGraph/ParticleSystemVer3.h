#pragma once
// The particle system of version 3: a fixed set of particles born on an
// emitter shape (point, line, rectangle, ellipse ring or picture mask), driven
// by twelve parameter curves and drawn as one batch of sprites; optionally its
// particles carry sub-systems and serve only as moving emitters.
#include <memory>
#include <string>
#include <vector>

#include "SceneGraph/EmitterMask.h"
#include "SceneGraph/ParticleParam.h"
#include "SceneGraph/ParticleSystemData.h"
#include "SceneGraph/ParticleSystemKind.h"
#include "SceneGraph/ParticleVer3.h"

namespace Render {
class Texture;
}

namespace SceneGraph {

// The names of the twelve parameters, in file order.
extern const char* const ParticleParamNames[ParamCount];

// A picture name without backslashes, doubled slashes and a leading
// "textures/particles/" (in any letter case).
std::string stripParticlePrefix(const std::string& name);

class ParticleSystemVer3 : public ParticleSystemKind<ParticleSystemData>
{
public:
    ParticleSystemVer3();
    ~ParticleSystemVer3() override;

    AbstractParticleSystem* clone() const override;
    void upload() override;
    void release() override;
    bool LoadXml(const TiXmlElement* element) override;
    bool LoadBinary(Core::MemoryReader& reader) override;
    void SaveXml(TiXmlElement* element) const override;
    void SaveBinary(Core::MemoryWriter& writer) const override;
    void reset() override;
    void Update(float dt) override;
    void Draw() override;
    void drawSecond() override { Draw(); }
    void Finish() override;
    void moveParamKey(const std::string& paramName, int keyIndex, float x) override;

    // Looks the particle picture up with the resource manager; an empty name
    // keeps the texture there is.
    void loadTexture(const std::string& name);
    // Looks the mask picture up and builds the mask from its pixels.
    void loadMask(const std::string& name);
    // numOfParticles = n, cut to 0..300, and the particle list sized to it.
    void setParticleCount(int n);
    // The frame new particles are placed in: the position, or for a copy
    // carried by a particle, the position inside that particle's frame.
    ParticleFrame emitterOrigin() const;
    void spawn(ParticleVer3& particle, int index);

    void drawSubSystems();
    void drawParticles();
    // The live particles, up to capacity, as upright squares when they are
    // all such and the device takes them; false when they are drawn as quads.
    bool drawnAsSquares(int capacity) const;
    void drawAsQuads(int capacity);

    float emitterScale = 1.0f;
    std::string maskName;
    Render::Texture* maskTexture = nullptr; // owned by the resource manager
    bool showEmitter = false;
    EmitterMask mask;
    ParticleParam params[ParamCount];
    std::vector<std::unique_ptr<ParticleSystemVer3>> subSystemTemplates;
    ParticleVer3* parentParticle = nullptr;
    std::vector<ParticleVer3> particles;
};

} // namespace SceneGraph
