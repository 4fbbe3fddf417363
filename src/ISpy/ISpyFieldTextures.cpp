// The pictures the board gives its items by level texture id.
#include "App/ReportAssertion.h"
#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/ISpyField.h"
#include "Render/FileAccess.h"
#include "Render/Texture.h"

namespace {

const char* const kSourceFile = "ISpyField";
// Pixels fainter than this do not take clicks.
const int kItemAlphaLimit = 16;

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
    if (gameInfo && gameInfo->getBool("load_atlas")) {
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        const std::string inAtlas = atlasGroup + "_" + id;
        Render::Texture* texture = resources.HasTexture(inAtlas) ? resources.GetTexture(inAtlas) : nullptr;
        if (!texture)
            texture = resources.GetTexture(id);
        if (texture)
            return Kept(texture);
    } else {
        auto loose = looseTextures.find(id);
        if (loose != looseTextures.end() && loose->second)
            return Kept(loose->second.get());
    }

    for (const std::string& path : {"Textures\\ISpy\\" + id + ".png", levelTextureFolder + id + ".png"})
        if (Render::FileExistsOnDisk(path))
            return FromFile(path);

    ReportAssertion("Textrue not found in fs: id=" + id, kAssertionFailed, kSourceFile, __LINE__);
    return looseTextures.empty() ? ItemTexturePtr() : Kept(looseTextures.begin()->second.get());
}
