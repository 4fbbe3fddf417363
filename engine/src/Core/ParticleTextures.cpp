// The textures the particle systems ask for by name, and the list of them by
// group written at exit.
#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/TextFunctions.h"
#include "Platform/AtomicFile.h"
#include "Render/ResourceFactory.h"
#include "Render/Texture.h"
#include "Render/TextureAccess.h"
#include "Render/TextureSheet.h"

namespace Core {

// Tries the on-demand textures, the sheets of the group, those of the common group and the names
// already filed, and loads the image file only when all of these fail. The result is filed under
// the group, and the caller gets the pointer the map holds.
Render::Texture* ResourceManagerImpl::GetParticleTexture(const std::string& name, const std::string& group,
                                                         bool bilinear)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    Render::Texture* texture = nullptr;
    bool made = false;
    if (group != kNoLoadGroup) {
        auto onDemand = onDemandTextures.find(name);
        if (onDemand != onDemandTextures.end()) {
            texture = onDemand->second;
        } else {
            // Sheets are searched by the normalised path without its extension; the on-demand
            // textures and the particle map go by the name as given.
            std::string key = NormalizePath(RemoveExtension(name));
            texture = frameFromSheets(sheetsOf(group), key, "");
            if (!texture)
                texture = frameFromSheets(sheetsOf(kCommonGroup), key, "");
            // Marks a texture created in this call, the only kind that may be deleted below; an
            // on-demand or already filed one is still in use elsewhere.
            made = texture != nullptr;
        }
    }
    if (!texture) {
        if (ParticleTextureEntry* entry = particleTextures.Find(name)) {
            texture = entry->texture;
        } else {
            texture = new Render::Texture();
            texture->path = name;
            texture->id = name;
            texture->group = group;
            texture->LoadImageFile(name);
            Render::SetTextureHitMask(*texture, false, 1);
            made = true;
        }
    }
    // A name filed before keeps its texture: that one is what the map uploads
    // and releases, so it is the one to hand out, and a new piece made on the
    // way would otherwise be lost.
    if (!particleTextures.Add(name, texture, group) && made)
        delete texture;
    // Looked up again because Add may have kept an earlier texture, and the local pointer may be
    // to the piece just deleted.
    ParticleTextureEntry* entry = particleTextures.Find(name);
    texture = entry->texture;
    // The texture is shared, so the filter applies to all its users, and a later request without
    // bilinear does not undo it.
    if (bilinear)
        texture->SetFilter(1);
    // Common textures go to the device at once, without waiting for UploadGroup; each request adds
    // one more use.
    if (group == kCommonGroup)
        ParticleTextureMap::AddUse(*entry, kCommonGroup);
    return texture;
}

// Uploads without recording a use. The mark keeps a later AddUse from uploading again, and the
// texture goes when ReleaseParticleTexture finds no uses or RemoveUse takes the last one.
void ResourceManagerImpl::UploadParticleTexture(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    ParticleTextureEntry* entry = particleTextures.Find(name);
    if (!entry) {
        LogError("Try to upload: " + name);
        return;
    }
    if (!entry->uploaded) {
        entry->uploaded = true;
        TheResourceFactory().LoadAndUpload(entry->texture);
    }
}

void ResourceManagerImpl::ReleaseParticleTexture(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    ParticleTextureEntry* entry = particleTextures.Find(name);
    if (!entry) {
        LogError("Try to release: " + name);
        return;
    }
    // While a group still uses the texture nothing happens here; RemoveUse releases it with the
    // last use.
    if (entry->activeGroups.empty() && entry->uploaded) {
        entry->uploaded = false;
        TheResourceFactory().ReleaseTexture(entry->texture);
    }
}

void ResourceManagerImpl::SaveParticleGroups()
{
    SaveParticleGroups("ParticleGroups.xml");
}

void ResourceManagerImpl::SaveParticleGroups(const std::string& fileName)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    TiXmlDocument doc;
    // LinkEndChild hands each element to its parent, so the document frees the whole tree and
    // nothing is deleted by hand.
    TiXmlElement* root = new TiXmlElement("Groups");
    doc.LinkEndChild(root);
    // A texture filed under two groups is listed under both.
    for (const auto& group : particleTextures.byGroup()) {
        TiXmlElement* groupElement = new TiXmlElement("group");
        groupElement->SetAttribute("name", group.first);
        for (const ParticleTextureEntry* entry : group.second) {
            TiXmlElement* textureElement = new TiXmlElement("texture");
            textureElement->SetAttribute("path", entry->texture ? entry->texture->path : std::string());
            groupElement->LinkEndChild(textureElement);
        }
        root->LinkEndChild(groupElement);
    }
    // Printed to memory first, so the file can be replaced in one step.
    TiXmlPrinter printer;
    doc.Accept(&printer);
    if (!Platform::WriteFileAtomically(fileName, printer.Str()))
        LogError("Can't save " + fileName);
}

} // namespace Core
