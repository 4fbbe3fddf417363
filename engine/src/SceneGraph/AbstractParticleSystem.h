#pragma once
// The interface through which effects drive their particle systems: one
// emitter with its particles, read from and written to effect files,
// restarted, advanced, drawn and told to stop. One kind per file version.
#include <string>

class TiXmlElement;

namespace Core {
class MemoryReader;
class MemoryWriter;
} // namespace Core

namespace SceneGraph {

// The particle code's pi (files keep degrees, memory radians).
constexpr float ParticlePi = 3.1415927f;
constexpr float ParticleDegToRad = ParticlePi / 180.0f;

// The batch limit of the shared particle buffer: a system draws at most this
// many particles.
constexpr int MaxParticles = 300;

class AbstractParticleSystem
{
public:
    explicit AbstractParticleSystem(int version_) : version(version_) {}
    AbstractParticleSystem(const AbstractParticleSystem&) = delete;
    AbstractParticleSystem& operator=(const AbstractParticleSystem&) = delete;
    virtual ~AbstractParticleSystem() = default;

    // A new system of the same kind with this one's settings, no particles
    // until its reset and an empty group.
    virtual AbstractParticleSystem* clone() const = 0;
    // Puts the system's pictures on the device and takes them off.
    virtual void upload() = 0;
    virtual void release() = 0;

    virtual bool LoadXml(const TiXmlElement* element) = 0;
    virtual bool LoadBinary(Core::MemoryReader& reader) = 0;
    virtual void SaveXml(TiXmlElement* element) const = 0;
    virtual void SaveBinary(Core::MemoryWriter& writer) const = 0;

    virtual void reset() = 0;
    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    virtual void drawSecond() = 0;
    virtual bool isFinished() const = 0;
    // True when the system never stops by itself.
    virtual bool isEndless() const = 0;
    // No more births; the live particles run out.
    virtual void Finish() = 0;
    virtual void setPosition(float x, float y) = 0;
    virtual void setAlpha(float a) = 0;
    virtual void setColor(float r, float g, float b) = 0;
    // Moves the middle of the value range of one key of a named parameter to x.
    virtual void moveParamKey(const std::string& paramName, int keyIndex, float x) = 0;
    virtual int getFrameWidth() const = 0;
    virtual int getFrameHeight() const = 0;

    int version;
    // The resource group the system's pictures are looked up in while it is read.
    std::string group;
};

} // namespace SceneGraph
