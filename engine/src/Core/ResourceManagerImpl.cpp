/*
 * Answers lookups of textures, animations, shaders and sheets, and makes textures that no
 * description names on first request. A texture id is resolved through the described entries, then
 * the aliases, then the textures made on demand, then the particle sheets, and last as a file
 * path. The public lookups hold a recursive lock, while sheetsOf and frameFromSheets take none and
 * rely on their caller for it.
 */
#include "Core/ResourceManagerImpl.h"

#include <set>
#include <thread>

#include "Core/Application.h"
#include "Core/Log.h"
#include "Core/TextFunctions.h"
#include "Render/Animation.h"
#include "Render/ResourceFactory.h"
#include "Render/StreamingAnimation.h"
#include "Render/Texture.h"
#include "Render/TextureAccess.h"
#include "Render/TextureSheet.h"

namespace Core {

// These names are compared as plain strings. "Common" is the fallback for entries without a group,
// and the sheets of "Particles" are searched for undescribed textures.
const char* const ResourceManagerImpl::kCommonGroup = "Common";
const char* const ResourceManagerImpl::kParticlesGroup = "Particles";
const char* const ResourceManagerImpl::kNoLoadGroup = "NoLoadGroup";

namespace {

std::string dropHash(const std::string& id)
{
    return !id.empty() && id[0] == '#' ? id.substr(1) : id;
}

} // namespace

// Each map gets the pair of factory methods that puts its kind on the device and takes it off
// again. Textures use LoadAndUpload where the other kinds have a plain upload.
ResourceManagerImpl::ResourceManagerImpl()
    : textures(&ResourceFactory::LoadAndUpload, &ResourceFactory::ReleaseTexture),
      volumeTextures(&ResourceFactory::UploadVolumeTexture, &ResourceFactory::ReleaseVolumeTexture),
      cubeTextures(&ResourceFactory::UploadCubeTexture, &ResourceFactory::ReleaseCubeTexture),
      shaders(&ResourceFactory::UploadShader, &ResourceFactory::ReleaseShader),
      animations(&ResourceFactory::UploadAnimation, &ResourceFactory::ReleaseAnimation),
      streamingAnimations(&ResourceFactory::UploadStreamingAnimation, &ResourceFactory::ReleaseStreamingAnimation),
      modelAnimations(&ResourceFactory::UploadModelAnimation, &ResourceFactory::ReleaseModelAnimation)
{
}

// The containers go; the resources and sheets they point to stay: this runs
// at exit, when the device their textures would release may be gone.
ResourceManagerImpl::~ResourceManagerImpl() = default;

void ResourceManagerImpl::loadProgress()
{
    // Descriptions can be read with no application present; the step is then dropped.
    if (application)
        application->OnLoadProgress();
}

// Answers a reference to a shared empty list for an unknown group, so a lookup never adds a group
// to the map. Hold the lock while using the result, because ReadSheets may append to the same
// list.
const std::vector<Render::TextureSheet*>& ResourceManagerImpl::sheetsOf(const std::string& group)
{
    static const std::vector<Render::TextureSheet*> none;
    auto it = sheetsByGroup.find(group);
    return it == sheetsByGroup.end() ? none : it->second;
}

// The first sheet in filing order that has the frame wins. The path is written onto the sheet's
// piece itself, and an empty path leaves the piece's own in place.
Render::Texture* ResourceManagerImpl::frameFromSheets(const std::vector<Render::TextureSheet*>& sheets,
                                                      const std::string& key, const std::string& path)
{
    for (Render::TextureSheet* sheet : sheets) {
        if (sheet->HasFrame(key)) {
            Render::Texture* piece = sheet->GetFrameTexture(key);
            if (!path.empty())
                piece->path = path;
            return piece;
        }
    }
    return nullptr;
}

Render::Texture* ResourceManagerImpl::GetTexture(const std::string& idArg, bool bilinear)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    std::string id = dropHash(idArg);

    // Aliases may chain; a chain that comes back on itself stops where it
    // loops and goes on as an undescribed id rather than recursing forever.
    std::set<std::string> seen;
    // A described texture ends the search before aliases are looked at, so it wins over an alias
    // of the same id. With a aliased to b and b to a, the ids a and b are noted in turn; the
    // second visit to a fails to insert, is logged, and the search goes on with a.
    while (!textures.Contains(id)) {
        auto alias = aliases.find(id);
        if (alias == aliases.end())
            break;
        if (!seen.insert(id).second) {
            LogError("Texture alias loop at " + id);
            break;
        }
        id = dropHash(alias->second);
    }

    Render::Texture* texture = nullptr;
    if (ResourceEntry<Render::Texture>* entry = textures.Find(id)) {
        texture = entry->resource;
    } else {
        // Textures made earlier are handed out again, so a path is loaded once and its callers
        // share the object.
        auto made = onDemandTextures.find(id);
        if (made != onDemandTextures.end())
            return made->second;
        // An undescribed id is first tried as a particle frame, without its extension, and only
        // then loaded from the path itself.
        texture = frameFromSheets(sheetsOf(kParticlesGroup), RemoveExtension(id), "");
        if (texture) {
            texture->Upload(true);
        } else {
            // release() takes the texture out of its smart pointer, since onDemandTextures keeps a
            // plain one.
            texture = Render::Texture::TextureFromPath(id, false, 1).release();
            texture->Upload(true);
        }
        onDemandTextures[id] = texture;
    }
    if (texture && bilinear)
        texture->SetFilter(1);
    return texture;
}

// Only asks and creates nothing, unlike GetTexture. An alias counts by itself, without a look at
// its target, and a file that could be loaded on demand does not count until GetTexture has made
// it.
bool ResourceManagerImpl::HasTexture(const std::string& idArg)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    std::string id = dropHash(idArg);
    if (textures.Contains(id) || aliases.count(id) || onDemandTextures.count(id))
        return true;
    std::string key = RemoveExtension(id);
    for (Render::TextureSheet* sheet : sheetsOf(kParticlesGroup))
        if (sheet->HasFrame(key))
            return true;
    return false;
}

// Every caller gets a copy of its own to play; a missing id is logged by Get.
std::shared_ptr<Render::Animation> ResourceManagerImpl::GetAnimation(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    Render::Animation* prototype = animations.Get(id);
    return prototype ? std::shared_ptr<Render::Animation>(prototype->Clone()) : nullptr;
}

std::shared_ptr<Render::StreamingAnimation> ResourceManagerImpl::GetStreamingAnimation(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // The filed animation serves as a prototype and is never handed out itself, so one caller's
    // playback does not disturb another's. A missing one gives a null pointer.
    Render::StreamingAnimation* prototype = streamingAnimations.Get(id);
    return prototype ? std::shared_ptr<Render::StreamingAnimation>(prototype->Clone()) : nullptr;
}

Render::ShaderProgram* ResourceManagerImpl::GetShader(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Unlike animations, shaders are not cloned: callers share the filed object and must not
    // delete it.
    return shaders.Get(id);
}

bool ResourceManagerImpl::HasShader(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return shaders.Contains(id);
}

// Files a texture from code, with no description element behind it. If the factory makes none,
// nothing is filed or uploaded.
void ResourceManagerImpl::AddTexture(const std::string& path, const std::string& id, const std::string& group,
                                     bool upload, bool hitMask)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    Render::Texture* texture = TheResourceFactory().CreateTextureFromPath(path);
    if (!texture)
        return;
    texture->id = id;
    texture->group = group;
    if (hitMask)
        Render::SetTextureHitMask(*texture, true, 1);
    // An id filed before keeps its texture; the new one would be lost.
    if (!textures.Add(id, texture, path, group))
        delete texture;
    // As in the description readers, a texture added to a held group goes up at once, because
    // later references would only count.
    if (upload || textures.Count(group) > 0)
        textures.Upload(id);
    // Lets a drawing thread in between the textures of a long sheet list.
    std::this_thread::yield();
}

// The cache is keyed by the frames file alone. A second call with another path, group or pixel
// type gets the sheet made by the first, and its other arguments are ignored.
Render::TextureSheet* ResourceManagerImpl::GetSheet(const std::string& framesFile, const std::string& path,
                                                    const std::string& group, bool compress,
                                                    const std::string& pixelType)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto it = sheetCache.find(framesFile);
    if (it != sheetCache.end())
        return it->second;
    // The manager passes itself on while holding the lock; the lock is recursive, so calls back
    // into it from the same thread do not block.
    Render::TextureSheet* sheet = Render::MakeSheet(framesFile, path, group, compress, true, pixelType, *this);
    sheetCache[framesFile] = sheet;
    return sheet;
}

} // namespace Core
