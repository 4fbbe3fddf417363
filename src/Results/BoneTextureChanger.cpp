/*
 * Builds a bone's pictures from XML into a map keyed by name and hands the chosen one to a single
 * crossfade, which does the drawing and timing. A switch looks the name up, starts the picture and
 * passes a shared pointer to the fade. Drawing, updating and the current-picture queries go
 * through the fade too, and yield nothing while the bone is invisible. The current name is kept
 * apart from what the fade shows, since a texture from outside the map can be shown without
 * changing it.
 */
#include "Results/BoneTextureChanger.h"

#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Scene/SceneXml.h"

namespace {

const char* const kLogTitle = "Skeleton";

} // namespace

BoneTextureChanger::BoneTextureChanger(const Core::XmlNode* element)
{
    if (element) {
        // All textures first, then all particles: a particle of a texture's
        // name replaces it wherever the two stand in the file.
        read(element, "texture", "textureId", BoneTexture::kTexture);
        read(element, "particle", "particleId", BoneTexture::kParticle);
    }
    fade = std::make_unique<BoneTextureFade>();
    // A fade time of 0 fixes the alphas without a division and leaves the fade done from the
    // start.
    fade->SetTexture(BoneTexturePtr(), 0.0f);
    fade->Finish();
}

BoneTextureChanger::~BoneTextureChanger() = default;

void BoneTextureChanger::read(const Core::XmlNode* element, const char* entry, const char* idName, int kind)
{
    for (const Core::XmlNode* node = element->first_node(entry); node; node = node->next_sibling(entry)) {
        std::string name, id;
        if (!Core::ReadXmlAttribute(node, "name", name) || !Core::ReadXmlAttribute(node, idName, id)) {
            Core::LogError(kLogTitle, "picture skipped, it needs \"name\" and \"" + std::string(idName) +
                                          "\": " + Scene::ElementText(node));
            continue;
        }
        // A repeated name replaces the earlier picture together with its mark below.
        textures[name] = BoneTexturePtr(new BoneTexture(id, kind));
        notProgrammable[name] = Core::GetStringAttr(node, "notProgrammble") == "true";
    }
}

void BoneTextureChanger::SetTexture(const std::string& name, float fadeTime)
{
    const auto found = textures.find(name);
    if (found == textures.end()) {
        Core::LogError(kLogTitle, "the bone has no picture \"" + name + "\"; it keeps \"" + current + "\"");
        return;
    }
    // Comes before the name check, so asking for the current name again replays a particle without
    // restarting the fade.
    found->second->Start();
    if (name == current)
        return;
    current = name;
    fade->SetTexture(found->second, fadeTime);
}

void BoneTextureChanger::Draw()
{
    if (visible)
        fade->Draw();
}

void BoneTextureChanger::Update(float dt)
{
    if (visible)
        fade->Update(dt);
}

void BoneTextureChanger::SetTextureNew(const std::string& textureId)
{
    fade->SetTexture(BoneTexturePtr(new BoneTexture(textureId, BoneTexture::kTexture)), 0.0f);
}

void BoneTextureChanger::ShowFirst()
{
    if (textures.empty())
        return;
    // First in the map's name order, not in file order: "arm" comes before "leg" even if it is
    // declared later.
    current = textures.begin()->first;
    fade->SetTexture(textures.begin()->second, 0.0f);
}

std::string BoneTextureChanger::GetCurrentName() const
{
    if (current.empty())
        ReportAssertion("Не задана текстура", kAssertionFailed, __FILE__, __LINE__);
    return current;
}

const std::vector<std::string>& BoneTextureChanger::GetTextureNames(bool programmableOnly)
{
    // The caller gets a reference to this cache, so the next call overwrites the list it holds.
    nameCache.clear();
    for (const auto& entry : textures)
        if (!programmableOnly || !notProgrammable[entry.first])
            nameCache.push_back(entry.first);
    return nameCache;
}

Render::Texture* BoneTextureChanger::GetCurrentTexture() const
{
    const BoneTexture* picture = GetCurrentPicture();
    return picture ? picture->GetTexture() : nullptr;
}

const BoneTexture* BoneTextureChanger::GetCurrentPicture() const
{
    return visible && fade->incoming ? fade->incoming.get() : nullptr;
}
