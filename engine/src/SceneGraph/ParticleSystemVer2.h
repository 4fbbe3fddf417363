#pragma once
// The particle system of version 2 effect files: particles placed on an
// emitter shape (or a picture mask) at reset and re-born where their lives
// end, each with twelve curves drawn from the system's parameters; sprites sit
// on the particle by their hot point. Small systems draw sprite by sprite,
// larger ones in one batch.
#include <string>
#include <vector>

#include "GUI/ParamCurve.h"
#include "SceneGraph/EmitterMask.h"
#include "SceneGraph/ParticleParam.h"
#include "SceneGraph/ParticleSystemData.h"
#include "SceneGraph/ParticleSystemKind.h"
#include "SceneGraph/ParticleSystemVer3.h"

namespace Render {
class Texture;
}

namespace SceneGraph {

struct ParticleVer2 : LegacyParticle
{
    float values[ParamCount] = {};
    GUI::ParamCurve curves[ParamCount];

    float value(int param) const { return values[param]; }
    // At every spawn: the twelve curves drawn anew from the system's
    // parameters (not kept here, so a clone never points into its source).
    void initCurves(const ParticleParam (&params)[ParamCount]);
    void initFrames();
    void updateCurves(float dt);
    void updateVelocity(float dt);
    void stepFrames(float dt, float t);
    // values[param] as the curve gives it at t. A curve of one key or none
    // holds the value drawn at spawn all life long: a step leaves it there
    // instead of reading the particle's keys again.
    void follow(int param, float t)
    {
        if (curves[param].keyCount() > 1)
            values[param] = curves[param].getValue(t);
    }
};

// The settings and running state of a version-2 system, kept apart so a
// clone is one plain copy.
struct ParticleSystemVer2Data : ParticleSystemData
{
    float hotPointX = 0.5f;
    float hotPointY = 0.5f;
    std::string maskName;
    Render::Texture* maskTexture = nullptr; // owned by the resource manager
    bool showEmitter = false;
    EmitterMask mask;
    ParticleParam params[ParamCount];
    std::vector<ParticleVer2> particles;
    int deadCount = 0;
    bool fogOff = false;
};

class ParticleSystemVer2 : public ParticleSystemKind<ParticleSystemVer2Data>
{
public:
    ParticleSystemVer2();
    ParticleSystemVer2(const ParticleSystemVer2& other)
        : ParticleSystemKind(other.version, other)
    {
    }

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
    void drawSecond() override;
    void Finish() override;
    void moveParamKey(const std::string& paramName, int keyIndex, float x) override;
    void setFogOff(bool flag) { fogOff = flag; }

    void loadTexture(const std::string& name);
    void loadMask(const std::string& name);
    // At most 300; a negative count means none.
    void setParticleCount(int n);
    void spawn(ParticleVer2& particle, int index);
    static const TiXmlElement* findParamElement(const TiXmlElement* element, const std::string& name);

private:
    void drawMask();
};

} // namespace SceneGraph
