// The life cycle of resource groups: explicit uploads and releases, the
// layers' reference counts, single resources and the textures' shut-down.
// Every operation holds the manager lock: a threaded layer append references
// groups from its worker thread while the main thread looks up and releases.
#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "MM/Manager.h"
#include "Render/ResourceFactory.h"
#include "Render/Texture.h"

namespace Core {

namespace {

// Leaves the work of the enclosing scope out of the next frame's time.
class FrameTimeExclusion
{
public:
    // The timer is started here and stopped in the destructor, so early returns and exceptions
    // keep the pair balanced. Without an application both do nothing.
    FrameTimeExclusion()
    {
        if (application)
            application->getTimer().Start();
    }
    ~FrameTimeExclusion()
    {
        if (application)
            application->getTimer().Stop();
    }
    // A copy would stop the timer a second time.
    FrameTimeExclusion(const FrameTimeExclusion&) = delete;
    FrameTimeExclusion& operator=(const FrameTimeExclusion&) = delete;
};

// Raises a count of 0 to 1 and leaves a higher one alone, so an explicit upload does not wipe out
// the references of layers: 3 stays 3.
template <class T>
void markHeld(ResourceMap<T>& map, const std::string& group)
{
    if (map.Count(group) <= 0)
        map.SetCount(group, 1);
}

// Drops the group whatever its count is, so callers that respect other holders must check first.
template <class T>
void releaseAll(ResourceMap<T>& map, const std::string& group)
{
    map.ReleaseGroup(group);
    map.SetCount(group, 0);
}

// Only the step from 0 to 1 uploads; later references just count. The count is set after the
// upload, so it does not show the group as held before that call returns.
template <class T>
void addRef(ResourceMap<T>& map, const std::string& group)
{
    if (map.Count(group) > 0) {
        map.SetCount(group, map.Count(group) + 1);
    } else {
        map.UploadGroup(group);
        map.SetCount(group, 1);
    }
}

template <class T>
void removeRef(ResourceMap<T>& map, const std::string& group)
{
    // Counts of 1 and 0 both end in a release with the count at 0, so an unmatched call can't
    // drive the count below zero.
    if (map.Count(group) > 1)
        map.SetCount(group, map.Count(group) - 1);
    else
        releaseAll(map, group);
}

} // namespace

// Uploads a group on request, whether or not it is held already, and leaves each counted kind with
// at least one reference. BeginGroup and EndGroup bracket the whole work for the factory.
void ResourceManagerImpl::UploadGroup(const std::string& group)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    {
        FrameTimeExclusion exclusion;
        TheResourceFactory().BeginGroup(group);
        particleTextures.UploadGroup(group);
        textures.UploadGroup(group);
        volumeTextures.UploadGroup(group);
        cubeTextures.UploadGroup(group);
        streamingAnimations.UploadGroup(group);
        modelAnimations.UploadGroup(group);
        shaders.UploadGroup(group);
        MM::Manager::Instance().LoadGroup(group);
        // The counts only after every kind is up, in the same order.
        markHeld(textures, group);
        markHeld(volumeTextures, group);
        markHeld(cubeTextures, group);
        markHeld(streamingAnimations, group);
        markHeld(modelAnimations, group);
        markHeld(shaders, group);
        TheResourceFactory().EndGroup();
    }
    globalLog.Write("Upload group: " + group);
}

// Releases at once without regard to the references layers still hold. A layer's later
// RemoveGroupRef then finds 0 and goes through the release path again.
void ResourceManagerImpl::ReleaseGroup(const std::string& group)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    {
        FrameTimeExclusion exclusion;
        textures.ReleaseGroup(group);
        particleTextures.ReleaseGroup(group);
        textures.SetCount(group, 0);
        releaseAll(volumeTextures, group);
        releaseAll(cubeTextures, group);
        releaseAll(streamingAnimations, group);
        releaseAll(modelAnimations, group);
        releaseAll(shaders, group);
        MM::Manager::Instance().FreeGroup(group);
    }
    globalLog.Write("Release group: " + group);
}

// Takes one reference for a layer. Each kind keeps its own count, so one kind may be uploaded here
// while another is merely counted up.
void ResourceManagerImpl::AddGroupRef(const std::string& group)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Declared after the guard, so the timer is stopped before the lock is let go.
    FrameTimeExclusion exclusion;
    TheResourceFactory().BeginGroup(group);
    addRef(streamingAnimations, group);
    addRef(modelAnimations, group);
    addRef(shaders, group);
    addRef(volumeTextures, group);
    addRef(cubeTextures, group);
    particleTextures.UploadGroup(group);
    // The texture count also decides for the sounds: they are loaded when it leaves 0 and have no
    // count of their own here.
    if (textures.Count(group) > 0) {
        textures.SetCount(group, textures.Count(group) + 1);
    } else {
        globalLog.Write("Automatic upload group: " + group);
        textures.UploadGroup(group);
        textures.SetCount(group, 1);
        MM::Manager::Instance().LoadGroup(group);
    }
    TheResourceFactory().EndGroup();
}

// Gives back one reference taken by AddGroupRef. With two layers on a group, the first call takes
// the counts from 2 to 1 and keeps the resources; the second releases them.
void ResourceManagerImpl::RemoveGroupRef(const std::string& group)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    FrameTimeExclusion exclusion;
    removeRef(streamingAnimations, group);
    removeRef(modelAnimations, group);
    removeRef(shaders, group);
    removeRef(volumeTextures, group);
    removeRef(cubeTextures, group);
    particleTextures.ReleaseGroup(group);
    // As in AddGroupRef, the sounds follow the texture count and are freed with the last texture
    // reference.
    if (textures.Count(group) > 1) {
        textures.SetCount(group, textures.Count(group) - 1);
    } else {
        globalLog.Write("Automatic release group: " + group);
        releaseAll(textures, group);
        MM::Manager::Instance().FreeGroup(group);
    }
}

// An id does not tell its kind, so each of these maps is asked in turn. The group counts stay as
// they are, so this neither takes nor gives back a reference.
void ResourceManagerImpl::UploadResource(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    FrameTimeExclusion exclusion;
    textures.Upload(id);
    volumeTextures.Upload(id);
    cubeTextures.Upload(id);
    streamingAnimations.Upload(id);
    modelAnimations.Upload(id);
    shaders.Upload(id);
}

void ResourceManagerImpl::ReleaseResource(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    FrameTimeExclusion exclusion;
    textures.Release(id);
    volumeTextures.Release(id);
    cubeTextures.Release(id);
    streamingAnimations.Release(id);
    modelAnimations.Release(id);
    shaders.Release(id);
}

void ResourceManagerImpl::DestroyTextures()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    for (auto& item : textures.entries()) {
        ResourceEntry<Render::Texture>& entry = item.second;
        if (entry.uploaded) {
            // The device part has to go before the object, since the factory still needs the
            // texture to release it. With the flag cleared and the pointer null, a second call
            // finds nothing to do.
            if (entry.resource)
                TheResourceFactory().ReleaseTexture(entry.resource);
            entry.uploaded = false;
        }
        delete entry.resource;
        // The entry stays, but never again with a pointer to a deleted texture.
        entry.resource = nullptr;
    }
}

} // namespace Core
