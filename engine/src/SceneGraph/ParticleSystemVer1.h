#pragma once
// The particle system of version 1 effect files (also read inline by movie
// clips): like version 2 in life cycle, shapes and spawning, but each
// particle carries its own copies of twelve parameters that either move with
// a rate and a rate of the rate, or follow a spline over the particle's life.
// It has no hot point, no mask and cannot save itself.
#include <string>
#include <vector>

#include "GUI/KeySpline.h"
#include "SceneGraph/ParticleSystemData.h"
#include "SceneGraph/ParticleSystemKind.h"
#include "SceneGraph/ParticleSystemVer3.h"

namespace SceneGraph {

struct SplineKeyVer1
{
    SplineKeyVer1() = default;
    // Draws the value from initial +- variation, scaled by the factor.
    SplineKeyVer1(float time, float initial, float variation, bool offset, float factor);

    float value = 0.0f;
    float time = 0.0f;
    float initial = 0.0f;
    float variation = 0.0f;
    bool offset = false; // kept from the file; nothing uses it
};

class ParticleParamVer1
{
public:
    ParticleParamVer1();

    void drawValue();
    void drawDerivatives();
    void drawSpline();
    // New numbers for a particle: the scalars, then the spline when it has one.
    void instantiate();
    // Along the spline at t (0..1 of the life), or by the rates over dt seconds.
    void step(float dt, float t);
    // The slope the value moves with at t: the spline's, else the rate.
    float slope(float t) const;

    void readXml(const TiXmlElement* element, float scale);
    // False when the block runs past the end of the data or is nonsense.
    bool readBinary(Core::MemoryReader& reader, float scale);

    float value = 0.0f;
    float initial = 0.0f;
    float variation = 0.0f;
    float factor = 1.0f;
    float yRemoval = 0.0f; // kept from the file; nothing uses it
    float dValue = 0.0f;
    float d = 0.0f;
    float dVariation = 0.0f;
    float d2Value = 0.0f;
    float d2 = 0.0f;
    float d2Variation = 0.0f;
    bool hasSpline = false;
    std::vector<SplineKeyVer1> splineKeys;
    GUI::KeySpline curve;
};

struct ParticleVer1 : LegacyParticle
{
    ParticleParamVer1 params[ParamCount];

    float value(int param) const { return params[param].value; }
    // New numbers from the particle's own parameter copies.
    void init();
    void initFrames();
    void updateCurves(float dt);
    void updateVelocity(float dt);
    void stepFrames(float dt, float t);
};

// The settings and running state of a version-1 system, kept apart so a
// clone is one plain copy.
struct ParticleSystemVer1Data : ParticleSystemData
{
    ParticleParamVer1 params[ParamCount];
    std::vector<ParticleVer1> particles;
    int deadCount = 0;
};

class ParticleSystemVer1 : public ParticleSystemKind<ParticleSystemVer1Data>
{
public:
    ParticleSystemVer1();
    ParticleSystemVer1(const ParticleSystemVer1& other)
        : ParticleSystemKind(other.version, other)
    {
    }

    AbstractParticleSystem* clone() const override;
    void upload() override;
    void release() override;
    bool LoadXml(const TiXmlElement* element) override;
    bool LoadBinary(Core::MemoryReader& reader) override;
    // A version-1 system writes nothing.
    void SaveXml(TiXmlElement*) const override {}
    void SaveBinary(Core::MemoryWriter&) const override {}
    void reset() override;
    void Update(float dt) override;
    void Draw() override;
    void drawSecond() override;
    void Finish() override;
    // Sets the initial of a spline key of the named parameter; particles take
    // it over at the next reset.
    void moveParamKey(const std::string& paramName, int keyIndex, float x) override;

    void loadTexture(const std::string& name);
    void setParticleCount(int n);
    void spawn(ParticleVer1& particle, int index);
    // Every "Param" child of that name is read in turn: the last one wins.
    static void readParams(const TiXmlElement* element, const std::string& name, ParticleParamVer1& param,
                           float scale);

private:
    void drawSprites(bool asSprites);
};

} // namespace SceneGraph
