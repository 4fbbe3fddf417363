#pragma once
// The one object through which the resource manager creates every described
// resource and moves it onto and off the device. A program may install a
// factory of its own (to count loads, say); every creation and upload the
// engine makes goes through the installed one.
#include <memory>
#include <string>

#include <rapidxml.hpp>

namespace Render {
class Texture;
class VolumeTexture;
class CubeTexture;
class Animation;
class StreamingAnimation;
class ModelAnimation;
class ShaderProgram;
} // namespace Render

class ResourceFactory
{
public:
    using Element = rapidxml::xml_node<char>;

    virtual ~ResourceFactory();
    // Hooks around a group upload or a group reference; empty here.
    virtual void BeginGroup(const std::string& group);
    virtual void EndGroup();
    virtual Render::Animation* CreateAnimation(Element* element);
    // A texture whose path is the given one, nothing loaded; a combined
    // texture when a "!a" alpha picture exists beside it.
    virtual Render::Texture* CreateTextureFromPath(const std::string& path);
    // Null for an element without "path".
    virtual Render::Texture* CreateTexture(Element* element);
    virtual Render::VolumeTexture* CreateVolumeTexture(Element* element);
    virtual Render::CubeTexture* CreateCubeTexture(Element* element);
    virtual Render::StreamingAnimation* CreateStreamingAnimation(Element* element);
    virtual Render::ModelAnimation* CreateModelAnimation(Element* element);
    // Null when the program's shaders fail to load.
    virtual Render::ShaderProgram* CreateShader(Element* element);
    virtual void UploadShader(Render::ShaderProgram* shader);
    virtual void UploadModelAnimation(Render::ModelAnimation* animation);
    virtual void UploadStreamingAnimation(Render::StreamingAnimation* animation);
    virtual void UploadCubeTexture(Render::CubeTexture* texture);
    virtual void UploadVolumeTexture(Render::VolumeTexture* texture);
    // Decodes the picture again from the texture's own path and uploads it,
    // freeing the decoded pixels afterwards.
    virtual void LoadAndUpload(Render::Texture* texture);
    virtual void UploadAnimation(Render::Animation* animation);
    virtual void ReleaseShader(Render::ShaderProgram* shader);
    virtual void ReleaseModelAnimation(Render::ModelAnimation* animation);
    virtual void ReleaseStreamingAnimation(Render::StreamingAnimation* animation);
    virtual void ReleaseCubeTexture(Render::CubeTexture* texture);
    virtual void ReleaseVolumeTexture(Render::VolumeTexture* texture);
    virtual void ReleaseTexture(Render::Texture* texture);
    virtual void ReleaseAnimation(Render::Animation* animation);
};

// The installed factory; the engine's own until a program installs another.
ResourceFactory& TheResourceFactory();
// Replaces the installed factory (the previous one is deleted); null puts
// the engine's own back.
void InstallResourceFactory(std::unique_ptr<ResourceFactory> factory);

namespace Render {
using ::InstallResourceFactory;
using ::ResourceFactory;
using ::TheResourceFactory;
} // namespace Render
