#pragma once
// The engine's registry of named resources. Description files declare them;
// each is made at once through the resource factory, knowing its file and
// sizes but holding nothing on the device, and filed under its id and its
// group. Groups go onto the device and off it by explicit requests and by the
// layers' reference counts; code and scripts fetch resources by id.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Core/ParticleTextureMap.h"
#include "Core/ResourceMap.h"
#include "Core/Singleton.h"
#include "Core/XmlUtils.h"

namespace Render {
class Texture;
class VolumeTexture;
class CubeTexture;
class Animation;
class StreamingAnimation;
class ModelAnimation;
class ShaderProgram;
class TextureSheet;
} // namespace Render

class TText;

namespace Core {

class ResourceManagerImpl : public Singleton<ResourceManagerImpl>
{
public:
    ResourceManagerImpl();
    virtual ~ResourceManagerImpl();
    ResourceManagerImpl(const ResourceManagerImpl&) = delete;
    ResourceManagerImpl& operator=(const ResourceManagerImpl&) = delete;

    // ---- descriptions
    // Reads one description file (root "Resources"); an unreadable file does nothing.
    void LoadDescription(const std::string& fileName);
    // The same from a text already in memory (changed in place by the parser).
    void LoadDescriptionText(char* text);

    // ---- text tables: the manager's side of the program's one table of rich
    // texts (see Render/TextTable.h), as scripts and the game state reach it.
    bool LoadTextTable(const std::string& fileName, bool reload);
    bool LoadTextTableXml(const std::string& fileName, bool reload);
    TText* GetText(const std::string& id);
    bool HasText(const std::string& id) const;
    void ClearTexts();
    void RegisterText(TText* text);
    void UnregisterText(TText* text);
    void SetTextVariable(const std::string* name, const std::string* value);
    void RefreshTexts();

    // ---- lookups
    // Never null: aliases, textures made before on demand, the frames of the
    // "Particles" sheets, and finally a texture of the id taken as a file
    // path (made without a device too: its first bind uploads it).
    // The manager owns every texture it hands out, and no caller deletes one.
    // A described texture lives until DestroyTextures at shut-down (releasing
    // its group only takes its pixels off the device; the next bind loads
    // them again), one made on demand until the program ends. So a keeper
    // such as a bone's picture may hold the pointer as long as it likes, as
    // long as it is gone, or no longer draws, before the shut-down; the
    // application's shut-down deletes the screen's layers, and every widget
    // in them, before it destroys the textures.
    Render::Texture* GetTexture(const std::string& id, bool bilinear = false);
    // Whether GetTexture would find the id without making a texture.
    bool HasTexture(const std::string& id);
    std::shared_ptr<Render::Animation> GetAnimation(const std::string& id);
    std::shared_ptr<Render::StreamingAnimation> GetStreamingAnimation(const std::string& id);
    Render::ShaderProgram* GetShader(const std::string& id);
    bool HasShader(const std::string& id);

    // ---- textures and sheets
    // Files one picture as a texture of a group; uploaded at once when asked
    // or when the group is held.
    void AddTexture(const std::string& path, const std::string& id, const std::string& group, bool upload,
                    bool hitMask);
    // The sheet of a frames file, made once and cached by that name.
    Render::TextureSheet* GetSheet(const std::string& framesFile, const std::string& path, const std::string& group,
                                   bool compress, const std::string& pixelType);

    // ---- groups
    void UploadGroup(const std::string& group);
    void ReleaseGroup(const std::string& group);
    void AddGroupRef(const std::string& group);
    void RemoveGroupRef(const std::string& group);
    void UploadResource(const std::string& id);
    void ReleaseResource(const std::string& id);
    // Shut-down: every texture of the textures map released and deleted.
    void DestroyTextures();

    // ---- particle textures
    Render::Texture* GetParticleTexture(const std::string& name, const std::string& group, bool bilinear);
    void UploadParticleTexture(const std::string& name);
    void ReleaseParticleTexture(const std::string& name);
    // Writes "ParticleGroups.xml" in the current folder.
    void SaveParticleGroups();
    void SaveParticleGroups(const std::string& fileName);

    // ---- read access (debug display, tests)
    ResourceMap<Render::Texture>& textureMap() { return textures; }
    ResourceMap<Render::VolumeTexture>& volumeTextureMap() { return volumeTextures; }
    ResourceMap<Render::CubeTexture>& cubeTextureMap() { return cubeTextures; }
    ResourceMap<Render::ShaderProgram>& shaderMap() { return shaders; }
    ResourceMap<Render::Animation>& animationMap() { return animations; }
    ResourceMap<Render::StreamingAnimation>& streamingAnimationMap() { return streamingAnimations; }
    ResourceMap<Render::ModelAnimation>& modelAnimationMap() { return modelAnimations; }
    ParticleTextureMap& particleTextureMap() { return particleTextures; }
    const std::map<std::string, std::string>& aliasMap() const { return aliases; }
    const std::map<std::string, Render::Texture*>& onDemandTextureMap() const { return onDemandTextures; }
    const std::vector<Render::TextureSheet*>& sheetsOf(const std::string& group);
    std::recursive_mutex& lock() { return lock_; }

    // The sheet readers file under this name when a description names no group.
    static const char* const kCommonGroup;
    // Sheets of this group serve lookups of undescribed ids.
    static const char* const kParticlesGroup;
    // Asks for a particle texture without any upload.
    static const char* const kNoLoadGroup;

private:
    void readResources(XmlNode* root);
    void ReadFonts(XmlNode* section);
    void ReadSheets(XmlNode* section);
    void ReadTextures(XmlNode* section);
    void ReadTextures2D(XmlNode* section);
    void ReadTextures3D(XmlNode* section);
    void ReadTexturesCube(XmlNode* section);
    void ReadAnimations(XmlNode* section);
    void ReadStreamingAnimations(XmlNode* section);
    void ReadModelAnimations(XmlNode* section);
    void ReadShaders(XmlNode* section);
    void ReadSounds(XmlNode* section);
    void readTextureSection(XmlNode* section, const char* entryName, bool hitTestKeys);
    template <class T, class Make>
    void readDeviceTextureSection(XmlNode* section, const char* entryName, ResourceMap<T>& map, Make make);
    template <class T, class Make>
    void readHeldKindSection(XmlNode* section, const char* entryName, ResourceMap<T>& map, Make make,
                             bool uploadWhenHeld, bool ownSourcePath);

    // The frame of the key in the first of the sheets that has it, or null;
    // its path is the given one, or the frame's own key when that is empty.
    Render::Texture* frameFromSheets(const std::vector<Render::TextureSheet*>& sheets, const std::string& key,
                                     const std::string& path);
    void loadProgress();

    ResourceMap<Render::Texture> textures;
    std::map<std::string, std::string> aliases;
    ResourceMap<Render::VolumeTexture> volumeTextures;
    ResourceMap<Render::CubeTexture> cubeTextures;
    ResourceMap<Render::ShaderProgram> shaders;
    ResourceMap<Render::Animation> animations;
    ResourceMap<Render::StreamingAnimation> streamingAnimations;
    ResourceMap<Render::ModelAnimation> modelAnimations;
    ParticleTextureMap particleTextures;
    std::map<std::string, Render::Texture*> onDemandTextures; // never released while the program runs
    // No text tables here: Render/TextTable.h keeps the program's one table.
    std::recursive_mutex lock_;
    std::map<std::string, std::vector<Render::TextureSheet*>> sheetsByGroup;
    std::map<std::string, Render::TextureSheet*> sheetCache;
};

} // namespace Core
