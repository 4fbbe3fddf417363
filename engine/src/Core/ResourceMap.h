#pragma once
// The registry of one kind of described resource: entries by id, the same
// entries indexed by group in filing order, and the kind's reference count
// per group. Uploads and releases go through the factory operations the map
// was made with, and an entry's mark keeps them from running twice.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Core/Log.h"
#include "Render/ResourceFactory.h"

namespace Core {

template <class T>
struct ResourceEntry
{
    T* resource = nullptr; // not owned by the map
    bool uploaded = false;
    std::string path;
    std::string group;
};

template <class T>
class ResourceMap
{
public:
    using Entry = ResourceEntry<T>;
    using Operation = void (ResourceFactory::*)(T*);

    ResourceMap(Operation upload, Operation release) : upload_(upload), release_(release) {}

    // Files a new entry; an id already filed keeps its entry and resource, but
    // that entry is indexed under this group as well. False when the
    // resource was not stored, so the caller can dispose of it.
    bool Add(const std::string& id, T* resource, const std::string& path, const std::string& group)
    {
        auto inserted = entries_.emplace(id, Entry{resource, false, path, group});
        groupIndex_.emplace(group, &inserted.first->second);
        return inserted.second;
    }

    bool Contains(const std::string& id) const { return entries_.count(id) != 0; }

    // The resource, or null with an error entry for an id not filed.
    T* Get(const std::string& id) const
    {
        auto it = entries_.find(id);
        if (it == entries_.end()) {
            LogError("Resource not found. id=" + id, "Resource not found. id=" + id);
            return nullptr;
        }
        return it->second.resource;
    }

    // Null without logging.
    Entry* Find(const std::string& id)
    {
        auto it = entries_.find(id);
        return it == entries_.end() ? nullptr : &it->second;
    }

    void Upload(const std::string& id)
    {
        if (Entry* entry = Find(id))
            uploadEntry(*entry);
    }

    void Release(const std::string& id)
    {
        if (Entry* entry = Find(id))
            releaseEntry(*entry);
    }

    void UploadGroup(const std::string& group)
    {
        for (Entry* entry : groupEntries(group))
            uploadEntry(*entry);
    }

    void ReleaseGroup(const std::string& group)
    {
        for (Entry* entry : groupEntries(group))
            releaseEntry(*entry);
    }

    // A group nobody counted reads as 0.
    int Count(const std::string& group) const
    {
        auto it = groupCounts_.find(group);
        return it == groupCounts_.end() ? 0 : it->second;
    }
    void SetCount(const std::string& group, int count) { groupCounts_[group] = count; }
    // Makes the count exist without changing a count that layers hold.
    void TouchCount(const std::string& group) { groupCounts_.emplace(group, 0); }

    // The entries filed under the group, in filing order.
    std::vector<Entry*> groupEntries(const std::string& group) const
    {
        std::vector<Entry*> result;
        auto range = groupIndex_.equal_range(group);
        for (auto it = range.first; it != range.second; ++it)
            result.push_back(it->second);
        return result;
    }

    // Read in id order (the debug display walks them).
    const std::map<std::string, Entry>& entries() const { return entries_; }
    std::map<std::string, Entry>& entries() { return entries_; }
    const std::map<std::string, int>& groupCounts() const { return groupCounts_; }

private:
    void uploadEntry(Entry& entry)
    {
        if (entry.uploaded)
            return;
        if (entry.resource)
            (TheResourceFactory().*upload_)(entry.resource);
        entry.uploaded = true;
    }

    void releaseEntry(Entry& entry)
    {
        if (!entry.uploaded)
            return;
        if (entry.resource)
            (TheResourceFactory().*release_)(entry.resource);
        entry.uploaded = false;
    }

    Operation upload_;
    Operation release_;
    std::map<std::string, Entry> entries_;
    // std::multimap keeps equal keys in insertion order, which is the filing order.
    std::multimap<std::string, Entry*> groupIndex_;
    std::map<std::string, int> groupCounts_;
};

} // namespace Core
