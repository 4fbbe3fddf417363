// The pictures the board gives its items by level texture id: the level
// atlas or the level's loose textures, loaded with the level and given back
// when it is cleared.
#include "App/ReportAssertion.h"
#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/FindItemTexture.h"
#include "ISpy/ISpyField.h"
#include "Render/FileAccess.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kSourceFile = "ISpyField";
// Pixels fainter than this do not take clicks.
const int kItemAlphaLimit = 16;
// The level's own loose textures take clicks on every pixel that shows.
const int kLooseAlphaLimit = 1;

// A picture the board or the resource manager keeps: shared, never deleted here.
ItemTexturePtr Kept(Render::Texture* texture)
{
    return texture ? ItemTexturePtr(texture, [](Render::Texture*) {}) : ItemTexturePtr();
}

// A fresh picture of the file, uploaded, owned by the items that share it.
ItemTexturePtr FromFile(const std::string& path)
{
    ItemTexturePtr texture(Render::Texture::TextureFromPath(path, true, kItemAlphaLimit).release());
    texture->Upload(true);
    return texture;
}

} // namespace

ItemTexturePtr ISpyField::GetItemTexture(const std::string& id)
{
    if (ItemTexturePtr texture = FindItemTexture(*this, id))
        return texture;
    ReportAssertion("Textrue not found in fs: id=" + id, kAssertionFailed, kSourceFile, __LINE__);
    return looseTextures.empty() ? ItemTexturePtr() : Kept(looseTextures.begin()->second.get());
}

ItemTexturePtr FindItemTexture(ISpyField& board, const std::string& id)
{
    if (gameInfo && gameInfo->getBool("load_atlas")) {
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        const std::string inAtlas = board.atlasGroup + "_" + id;
        Render::Texture* texture = resources.HasTexture(inAtlas) ? resources.GetTexture(inAtlas) : nullptr;
        if (!texture)
            texture = resources.GetTexture(id);
        if (texture)
            return Kept(texture);
    } else {
        auto loose = board.looseTextures.find(id);
        if (loose != board.looseTextures.end() && loose->second)
            return Kept(loose->second.get());
    }

    for (const std::string& path : {"Textures\\ISpy\\" + id + ".png", levelTextureFolder + id + ".png"})
        if (Render::FileExistsOnDisk(path)) {
            board.fileTextures.push_back(FromFile(path));
            return board.fileTextures.back();
        }
    return ItemTexturePtr();
}

void ISpyField::ReleaseLevelTextures()
{
    if (gameInfo && gameInfo->getBool("load_atlas") && !atlasGroup.empty())
        Core::ResourceManagerImpl::Instance().ReleaseGroup(atlasGroup);
    for (auto& loose : looseTextures)
        if (loose.second)
            loose.second->Release();
    looseTextures.clear();
    for (const ItemTexturePtr& texture : fileTextures)
        texture->Release();
    fileTextures.clear();
}

void ISpyField::LoadLevelTextures()
{
    if (fileBeingLoaded) {
        LoadLevelTextures(fileBeingLoaded->root());
    } else if (currentLevel) {
        const DescriptionFile file(currentLevel->path);
        LoadLevelTextures(file.root());
    }
}

void ISpyField::LoadLevelTextures(const Core::XmlNode* levelRoot)
{
    const Core::XmlNode* resources = levelRoot ? levelRoot->first_node("Resources") : nullptr;
    if (!resources)
        return;
    std::string lastPath;
    for (const Core::XmlNode* texture = resources->first_node("texture2D"); texture;
         texture = texture->next_sibling("texture2D")) {
        const std::string id = Core::GetStringAttr(texture, "id");
        lastPath = Core::GetStringAttr(texture, "path");
        std::unique_ptr<Render::Texture>& slot = looseTextures[id];
        if (slot) {
            // In place, so the items that show it keep their picture.
            slot->Release();
            slot->Load(lastPath);
            slot->Upload(true);
        } else {
            slot = Render::Texture::TextureFromPath(lastPath, true, kLooseAlphaLimit);
            slot->Upload(true);
        }
    }
    if (!lastPath.empty()) {
        const std::size_t backslash = lastPath.rfind('\\');
        // A path without a backslash leaves no folder to look in (not its
        // first character, which is no folder either).
        levelTextureFolder = backslash == std::string::npos ? std::string() : lastPath.substr(0, backslash + 1);
    }
}
