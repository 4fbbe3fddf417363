#pragma once
// A named group of particle systems that play together at one position.
// The effect library keeps one template of each; whatever shows an effect
// plays its own copy: reset, one update and one draw per frame, deleted once
// it reports itself finished.
#include <memory>
#include <string>
#include <vector>

#include "math/FPoint.h"

class TiXmlElement;

namespace Core {
class MemoryReader;
}

namespace SceneGraph {
class AbstractParticleSystem;
}

class ParticleEffect
{
public:
    ParticleEffect();
    explicit ParticleEffect(const std::string& group);
    // A copy clones every system; it shares nothing with its source but the
    // textures, which belong to the resource manager.
    ParticleEffect(const ParticleEffect& other);
    ParticleEffect& operator=(const ParticleEffect& other);
    virtual ~ParticleEffect();

    // Nothing while paused; otherwise adds dt to the running time, advances
    // every system and sets the finished flag once every system is over.
    virtual void Update(float dt);
    virtual void Draw();
    // Time 0, finished flag cleared, systems restarted at the position.
    virtual void Reset();
    // Systems stop emitting; the effect finishes once its particles run out.
    virtual void Finish();
    // True when a system has no end of its own.
    virtual bool hasEndlessSystem() const;

    // An "Effect" element: its name and one system per "ParticleSystem" child,
    // all of the given file version.
    bool readXml(const TiXmlElement* element, int version);
    bool readXml(const TiXmlElement* element);
    // The systems of one effect of a binary file, of the file's version. False
    // (with the systems read so far kept) when the data are short or broken.
    bool readBinary(Core::MemoryReader& reader);

    void upload();
    void release();
    // Alpha multiplier 0..1 for every system.
    void setSystemsValue(float alpha);
    void setPosition(const FPoint& p)
    {
        posX = p.x;
        posY = p.y;
    }
    FPoint getPosition() const { return FPoint(posX, posY); }
    void clearSystems();

    void pause() { paused = true; }
    void unpause() { paused = false; }
    bool isFinished() const { return finished; }
    void setFinished() { finished = true; }

    const std::vector<std::unique_ptr<SceneGraph::AbstractParticleSystem>>& systems() const { return systems_; }
    void addSystem(SceneGraph::AbstractParticleSystem* system);

    // Scripts read and write the position as "posX" and "posY".
    float posX = 0.0f;
    float posY = 0.0f;
    float time = 0.0f;
    bool finished = false;
    bool paused = false;
    std::string name;
    std::string group;

private:
    void copySystemsFrom(const ParticleEffect& other);

    std::vector<std::unique_ptr<SceneGraph::AbstractParticleSystem>> systems_;
};
