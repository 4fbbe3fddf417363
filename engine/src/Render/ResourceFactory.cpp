/*
 * Answers every creation, upload and release request with default behaviour that a derived factory
 * can override. The create methods turn an XML element or a path into an object, mostly by handing
 * the element to the resource's own class, and give it back as a raw pointer. Upload and release
 * calls are passed on to the resource after a null check, or do nothing for kinds with an empty
 * body. Callers reach all of this through TheResourceFactory(), which prefers an installed factory
 * over the built-in one.
 */
#include "Render/ResourceFactory.h"

#include "Core/Log.h"
#include "Core/TextFunctions.h"
#include "Render/Animation.h"
#include "Render/ModelAnimation.h"
#include "Render/StreamingAnimation.h"
#include "Render/ImageLoader.h"
#include "Render/ShaderProgram.h"
#include "Render/Texture.h"
#include "Render/CubeTexture.h"
#include "Render/VolumeTexture.h"

namespace {

// A function-local static is built on first use, so a factory can be installed during static
// initialisation whatever the order of the source files.
std::unique_ptr<ResourceFactory>& installedFactory()
{
    static std::unique_ptr<ResourceFactory> factory;
    return factory;
}

} // namespace

ResourceFactory& TheResourceFactory()
{
    // Kept apart from the installed pointer, so the built-in factory is never deleted and is there
    // again as soon as null is installed.
    static ResourceFactory engineFactory;
    ResourceFactory* installed = installedFactory().get();
    return installed ? *installed : engineFactory;
}

void InstallResourceFactory(std::unique_ptr<ResourceFactory> factory)
{
    // The move assignment deletes the previous factory, so a reference obtained earlier from
    // TheResourceFactory() must not be used after this call.
    installedFactory() = std::move(factory);
}

ResourceFactory::~ResourceFactory() = default;

void ResourceFactory::BeginGroup(const std::string&) {}

void ResourceFactory::EndGroup() {}

Render::Animation* ResourceFactory::CreateAnimation(Element* element)
{
    return element ? Render::Animation::CreateFromXml(element) : nullptr;
}

Render::Texture* ResourceFactory::CreateTextureFromPath(const std::string& path)
{
    // A picture "<name>!a" beside the colour picture carries its alpha.
    std::string alphaName = Core::RemoveExtension(path) + "!a";
    // Only the returned kind decides which class is made. For "ui/cat.png" the name tried is
    // "ui/cat!a", without an extension.
    std::string alphaOfPair;
    Render::Texture* texture = nullptr;
    if (Render::LoadTextureImage(alphaName, alphaOfPair) != Render::kImageNone)
        texture = new Render::CombinedTexture();
    else
        texture = new Render::Texture();
    texture->path = path;
    return texture;
}

Render::Texture* ResourceFactory::CreateTexture(Element* element)
{
    if (!element || !element->first_attribute("path"))
        return nullptr;
    // This is a virtual call, so a derived factory that overrides CreateTextureFromPath also
    // changes described textures. The version here never returns null, but an override may, hence
    // the check below.
    Render::Texture* texture = CreateTextureFromPath(Core::GetStringAttr(element, "path"));
    if (texture)
        texture->ReadDescription(element);
    return texture;
}

Render::VolumeTexture* ResourceFactory::CreateVolumeTexture(Element* element)
{
    // FromDescription returns an owning pointer; release() passes that ownership to the caller,
    // who must delete the texture.
    return Render::VolumeTexture::FromDescription(element).release();
}

Render::CubeTexture* ResourceFactory::CreateCubeTexture(Element* element)
{
    return Render::CubeTexture::FromDescription(element).release();
}

// An entry whose frames cannot be read is logged and not filed.
Render::StreamingAnimation* ResourceFactory::CreateStreamingAnimation(Element* element)
{
    if (!element)
        return nullptr;
    try {
        // The constructor throws when no frame source exists for the path. The catch turns that
        // into null, so one bad entry does not stop its caller.
        return new Render::StreamingAnimation(element);
    } catch (const std::exception& e) {
        Core::LogError("Streaming animation " + Core::GetStringAttr(element, "id") + ": " + e.what());
        return nullptr;
    }
}

Render::ModelAnimation* ResourceFactory::CreateModelAnimation(Element* element)
{
    return element ? Render::ModelAnimation::FromDescription(element) : nullptr;
}

Render::ShaderProgram* ResourceFactory::CreateShader(Element* element)
{
    return Render::ShaderProgramFromDescription(element);
}

void ResourceFactory::UploadShader(Render::ShaderProgram* shader)
{
    if (shader)
        shader->upload();
}

void ResourceFactory::UploadModelAnimation(Render::ModelAnimation*) {}

// Runs on the thread that uploads the group, which may be a worker: a frame
// file that fails to load is logged there and the animation draws nothing.
void ResourceFactory::UploadStreamingAnimation(Render::StreamingAnimation* animation)
{
    if (!animation)
        return;
    try {
        animation->load();
    } catch (const std::exception& e) {
        Core::LogError("Streaming animation " + animation->id + ": " + e.what());
    }
}

void ResourceFactory::UploadCubeTexture(Render::CubeTexture* texture)
{
    if (texture)
        texture->Upload();
}

void ResourceFactory::UploadVolumeTexture(Render::VolumeTexture* texture)
{
    if (texture)
        texture->Upload();
}

void ResourceFactory::LoadAndUpload(Render::Texture* texture)
{
    if (!texture)
        return;
    texture->Load("");
    texture->Upload(true);
}

void ResourceFactory::UploadAnimation(Render::Animation*) {}

void ResourceFactory::ReleaseShader(Render::ShaderProgram* shader)
{
    if (shader)
        shader->release();
}

void ResourceFactory::ReleaseModelAnimation(Render::ModelAnimation*) {}

void ResourceFactory::ReleaseStreamingAnimation(Render::StreamingAnimation* animation)
{
    // This reaches the frame provider, which live animations of the same path share, and not just
    // this one object.
    if (animation)
        animation->unload();
}

void ResourceFactory::ReleaseCubeTexture(Render::CubeTexture* texture)
{
    if (texture)
        texture->Release();
}

void ResourceFactory::ReleaseVolumeTexture(Render::VolumeTexture* texture)
{
    if (texture)
        texture->Release();
}

void ResourceFactory::ReleaseTexture(Render::Texture* texture)
{
    if (texture)
        texture->Release();
}

void ResourceFactory::ReleaseAnimation(Render::Animation*) {}
