/*
 * Tracks which groups use each texture and calls the resource factory only when the first use
 * comes or the last one goes. The index points straight into the nodes of entries_, which std::map
 * never moves, so the pointers hold as long as no entry is erased. memberGroups keeps an entry
 * from being indexed twice under one group.
 */
#include "Core/ParticleTextureMap.h"

#include <algorithm>

#include "Render/ResourceFactory.h"

namespace Core {

bool ParticleTextureMap::Add(const std::string& name, Render::Texture* texture, const std::string& group)
{
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        ParticleTextureEntry& entry = entries_[name];
        entry.texture = texture;
        entry.memberGroups.insert(group);
        groupIndex_.emplace(group, &entry);
        return true;
    }
    ParticleTextureEntry& entry = it->second;
    // The uploaded mark stays: the texture is on the device for the groups
    // already using it, and clearing the mark would upload it a second time on
    // the next use and never release the first upload.
    if (entry.memberGroups.insert(group).second)
        groupIndex_.emplace(group, &entry);
    return false;
}

void ParticleTextureMap::AddUse(ParticleTextureEntry& entry, const std::string& group)
{
    // The mark can be set without any use, when the texture was uploaded by name; then only the
    // use is recorded.
    if (entry.activeGroups.empty() && !entry.uploaded) {
        entry.uploaded = true;
        if (entry.texture)
            TheResourceFactory().LoadAndUpload(entry.texture);
    }
    entry.activeGroups.push_back(group);
}

void ParticleTextureMap::RemoveUse(ParticleTextureEntry& entry, const std::string& group)
{
    // Takes out one item only: from a, a, b the release of a leaves a, b and the texture stays
    // uploaded. So each UploadGroup needs its own ReleaseGroup.
    auto it = std::find(entry.activeGroups.begin(), entry.activeGroups.end(), group);
    if (it != entry.activeGroups.end())
        entry.activeGroups.erase(it);
    if (entry.activeGroups.empty() && entry.uploaded) {
        entry.uploaded = false;
        if (entry.texture)
            TheResourceFactory().ReleaseTexture(entry.texture);
    }
}

void ParticleTextureMap::UploadGroup(const std::string& group)
{
    for (ParticleTextureEntry* entry : groupEntries(group))
        AddUse(*entry, group);
}

void ParticleTextureMap::ReleaseGroup(const std::string& group)
{
    for (ParticleTextureEntry* entry : groupEntries(group))
        RemoveUse(*entry, group);
}

ParticleTextureEntry* ParticleTextureMap::Find(const std::string& name)
{
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::map<std::string, std::vector<const ParticleTextureEntry*>> ParticleTextureMap::byGroup() const
{
    std::map<std::string, std::vector<const ParticleTextureEntry*>> result;
    for (const auto& item : groupIndex_)
        result[item.first].push_back(item.second);
    return result;
}

std::vector<ParticleTextureEntry*> ParticleTextureMap::groupEntries(const std::string& group) const
{
    std::vector<ParticleTextureEntry*> result;
    // Equal keys of a multimap keep their insertion order, which gives the filing order. An
    // unknown group gives an empty range, so uploading or releasing it does nothing.
    auto range = groupIndex_.equal_range(group);
    for (auto it = range.first; it != range.second; ++it)
        result.push_back(it->second);
    return result;
}

} // namespace Core
