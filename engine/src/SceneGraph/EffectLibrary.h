#pragma once
// The program-wide library of effect templates, filled from effect files
// (XML, or the binary ".pbi" twin when there is one) group by group; effects
// are looked up by exact name, the first of a name wins.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SceneGraph/ParticleEffect.h"

namespace SceneGraph {
class AbstractParticleSystem;
}

// The resource group every new particle system is given; the effect loaders
// and the movie clip reader set it before they read.
extern std::string currentParticleGroup;
// The low 8 bits of the version of the effect file being read.
extern uint8_t currentEffectVersion;

// A new, empty system of the file version (1, 2 or 3) in the current particle
// group; null for any other version.
SceneGraph::AbstractParticleSystem* createParticleSystem(int version);

class EffectLibrary
{
public:
    static EffectLibrary& Instance();

    // The first effect of that name, or null.
    ParticleEffect* find(const std::string& name) const;
    // The same, logging "Effect \"name\" not found!" when there is none.
    ParticleEffect* findEffect(const std::string& name) const;
    void uploadEffect(const std::string& name);
    void releaseEffect(const std::string& name);

    // Reads the ".pbi" twin of the path when it exists, else the XML file.
    bool LoadEffects(const std::string& path, const std::string& group);
    bool loadXml(const std::string& path, const std::string& group);
    bool loadBinary(const std::string& path, const std::string& group);
    // The developer reload: effects of a name already held replace the old
    // ones in place.
    void reloadBinary(const std::string& path, const std::string& group);

    static bool isSupportedVersion(int version);
    // The path with its last three characters replaced by "pbi".
    static std::string binaryTwin(const std::string& path);

    void clear();
    const std::vector<std::unique_ptr<ParticleEffect>>& effects() const { return effects_; }

private:
    // Reads the effects of a binary file into `read`; false (logged) when the
    // data end early or make no sense.
    static bool readBinaryEffects(const std::string& path, const std::string& group, bool developerReload,
                                  std::vector<std::unique_ptr<ParticleEffect>>& read);
    void logDuplicate(const std::string& path, const std::string& name) const;

    std::vector<std::unique_ptr<ParticleEffect>> effects_;
};
