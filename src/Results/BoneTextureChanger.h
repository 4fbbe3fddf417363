#pragma once
// The named pictures of one bone, textures and particle effects in one
// name space, and the crossfade that switches between them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Results/BoneTextureFade.h"

namespace Render {
class Texture;
}

class BoneTextureChanger
{
public:
    // From a "TextureChanger" element, or empty without one; nothing shows
    // until the first SetTexture.
    explicit BoneTextureChanger(const Core::XmlNode* element);
    ~BoneTextureChanger();
    BoneTextureChanger(const BoneTextureChanger&) = delete;
    BoneTextureChanger& operator=(const BoneTextureChanger&) = delete;

    // Crossfades to the picture of that name over fadeTime; the current name
    // again only restarts a particle picture. A name the bone does not
    // declare is logged and changes nothing.
    void SetTexture(const std::string& name, float fadeTime);
    void Draw();
    void Update(float dt);

    // A texture of that id from outside the set, shown at once; the current
    // name stays.
    void SetTextureNew(const std::string& textureId);
    // The first name of the set, shown at once.
    void ShowFirst();
    // Reports a failed check when no picture has been set yet.
    std::string GetCurrentName() const;
    // The names in name order, without those marked not for programmable
    // use when programmableOnly is set.
    const std::vector<std::string>& GetTextureNames(bool programmableOnly);
    // The incoming picture's texture while shown; null otherwise.
    Render::Texture* GetCurrentTexture() const;
    // The picture fading in, or none.
    const BoneTexture* GetCurrentPicture() const;
    bool HasTexture(const std::string& name) const { return textures.count(name) != 0; }
    bool IsFadeDone() const { return fade->IsDone(); }
    void SetVisible(bool value) { visible = value; }
    bool IsVisible() const { return visible; }
    void SetScale(float scale) { fade->SetScale(scale); }
    int GetWidth() const { return fade->GetWidth(); }
    int GetHeight() const { return fade->GetHeight(); }
    const BoneTextureFade& GetFade() const { return *fade; }

    std::vector<std::string> nameCache;
    std::map<std::string, bool> notProgrammable;
    std::map<std::string, BoneTexturePtr> textures;

private:
    void read(const Core::XmlNode* element, const char* entry, const char* idName, int kind);

    std::unique_ptr<BoneTextureFade> fade;
    std::string current;
    bool visible = true;
};
