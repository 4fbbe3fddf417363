#pragma once
// The textures the particle systems ask for by name, filed under every group
// that asked. A texture stays on the device while any group uses it; each
// use is one item of its active list.
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Render {
class Texture;
}

namespace Core {

struct ParticleTextureEntry
{
    Render::Texture* texture = nullptr; // not owned by the map
    bool uploaded = false;
    std::list<std::string> activeGroups; // repeats allowed
    std::set<std::string> memberGroups;
};

class ParticleTextureMap
{
public:
    // A known name keeps its first texture (and its uploaded mark) and is
    // indexed under a group it was not filed under yet. False when the given
    // texture was not stored.
    bool Add(const std::string& name, Render::Texture* texture, const std::string& group);

    // One use of the group for every entry filed under it, in filing order.
    void UploadGroup(const std::string& group);
    void ReleaseGroup(const std::string& group);

    // A use of one entry: the first use uploads the texture.
    static void AddUse(ParticleTextureEntry& entry, const std::string& group);
    // The last use gone releases it.
    static void RemoveUse(ParticleTextureEntry& entry, const std::string& group);

    ParticleTextureEntry* Find(const std::string& name);
    const std::map<std::string, ParticleTextureEntry>& entries() const { return entries_; }
    // Group names in byte order, each with its entries in filing order.
    std::map<std::string, std::vector<const ParticleTextureEntry*>> byGroup() const;

private:
    std::vector<ParticleTextureEntry*> groupEntries(const std::string& group) const;

    std::map<std::string, ParticleTextureEntry> entries_;
    std::multimap<std::string, ParticleTextureEntry*> groupIndex_;
};

} // namespace Core
