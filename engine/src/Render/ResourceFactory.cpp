#include "Render/ResourceFactory.h"

#include "Core/TextFunctions.h"
#include "Render/ImageLoader.h"
#include "Render/ShaderProgram.h"
#include "Render/Texture.h"

namespace {

std::unique_ptr<ResourceFactory>& installedFactory()
{
    static std::unique_ptr<ResourceFactory> factory;
    return factory;
}

} // namespace

ResourceFactory& TheResourceFactory()
{
    static ResourceFactory engineFactory;
    ResourceFactory* installed = installedFactory().get();
    return installed ? *installed : engineFactory;
}

void InstallResourceFactory(std::unique_ptr<ResourceFactory> factory)
{
    installedFactory() = std::move(factory);
}

ResourceFactory::~ResourceFactory() = default;

void ResourceFactory::BeginGroup(const std::string&) {}

void ResourceFactory::EndGroup() {}

// Frame animations, streaming animations, model animations, volume and cube
// textures are made here once their classes exist, and shader programs once
// their description reader does; until then no entry of those sections is
// filed.
Render::Animation* ResourceFactory::CreateAnimation(Element*)
{
    return nullptr;
}

Render::Texture* ResourceFactory::CreateTextureFromPath(const std::string& path)
{
    // A picture "<name>!a" beside the colour picture carries its alpha.
    std::string alphaName = Core::RemoveExtension(path) + "!a";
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
    Render::Texture* texture = CreateTextureFromPath(Core::GetStringAttr(element, "path"));
    if (texture)
        texture->ReadDescription(element);
    return texture;
}

Render::VolumeTexture* ResourceFactory::CreateVolumeTexture(Element*)
{
    return nullptr;
}

Render::CubeTexture* ResourceFactory::CreateCubeTexture(Element*)
{
    return nullptr;
}

Render::StreamingAnimation* ResourceFactory::CreateStreamingAnimation(Element*)
{
    return nullptr;
}

Render::ModelAnimation* ResourceFactory::CreateModelAnimation(Element*)
{
    return nullptr;
}

Render::ShaderProgram* ResourceFactory::CreateShader(Element*)
{
    return nullptr;
}

void ResourceFactory::UploadShader(Render::ShaderProgram* shader)
{
    if (shader)
        shader->upload();
}

void ResourceFactory::UploadModelAnimation(Render::ModelAnimation*) {}

// The animation's load comes with the streaming animations.
void ResourceFactory::UploadStreamingAnimation(Render::StreamingAnimation*) {}

// Volume and cube textures upload through the device once they exist.
void ResourceFactory::UploadCubeTexture(Render::CubeTexture*) {}

void ResourceFactory::UploadVolumeTexture(Render::VolumeTexture*) {}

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

void ResourceFactory::ReleaseStreamingAnimation(Render::StreamingAnimation*) {}

void ResourceFactory::ReleaseCubeTexture(Render::CubeTexture*) {}

void ResourceFactory::ReleaseVolumeTexture(Render::VolumeTexture*) {}

void ResourceFactory::ReleaseTexture(Render::Texture* texture)
{
    if (texture)
        texture->Release();
}

void ResourceFactory::ReleaseAnimation(Render::Animation*) {}
