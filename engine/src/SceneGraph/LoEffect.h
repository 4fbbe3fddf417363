#pragma once
// A cut-scene layer object that plays its own copy of a particle effect of
// the effect library at the object's position.
#include <memory>
#include <string>

#include "SceneGraph/LayerObject.h"

class TiXmlElement;
class ParticleEffect;

class LoEffect : public LayerObject
{
public:
    explicit LoEffect(const TiXmlElement* element);
    ~LoEffect() override;

    void Draw() override;
    void Update(float dt) override;
    // "Reset" brings the effect back (a new copy once "Finish" deleted it)
    // and restarts it; "Finish" deletes it at once.
    void Do(const std::string& command) override;

    ParticleEffect* getEffect() const { return effect.get(); }

    std::unique_ptr<ParticleEffect> effect;
    std::string effectName;

private:
    void copyFromLibrary();
};
