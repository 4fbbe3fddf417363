/*
 * Takes in the tins that arrive one after another, plays an effect for each and counts it off with
 * the controller when that effect is over. ReceiveTin starts the effect and UpdateItem watches for
 * its end; both finish a tin through settle(), which raises tinCount and sends "DecrementItems".
 * tinCount ties the parts together: it picks the next effect and tells DrawItem how many tin
 * pictures to show. The constructor reads tins and effects from "attributes", and SaveSettings
 * writes them back in the same order, which is the order of arrival.
 */
#include "Vevez/VevezISpyBox.h"

#include <algorithm>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/SceneXml.h"
#include "SceneGraph/ParticleEffect.h"
#include "Vevez/VevezISpy.h"

namespace {

const char* const kLogTitle = "VevezISpyBox";

} // namespace

VevezISpyBox::VevezISpyBox(const Core::XmlNode* element) : VevezISpyItem(element)
{
    state = Resting;
    const Core::XmlNode* attributes = element ? element->first_node("attributes") : nullptr;
    if (!attributes) {
        Core::LogError(kLogTitle, "box \"" + name + "\" has no \"attributes\": it shows no tins");
        return;
    }
    for (const Core::XmlNode* tin = attributes->first_node("tin"); tin; tin = tin->next_sibling("tin")) {
        const std::string id = Scene::RequiredAttr(tin, "texID", kLogTitle);
        tinTextureIds.push_back(id);
        // An empty id still gets a null entry, so that ids, pictures and points share one index
        // per tin; DrawItem skips the null.
        tinTextures.push_back(id.empty() ? nullptr : Core::ResourceManagerImpl::Instance().GetTexture(id, true));
        tinPoints.emplace_back(Core::StrToInt(Scene::RequiredAttr(tin, "x", kLogTitle)),
                               Core::StrToInt(Scene::RequiredAttr(tin, "y", kLogTitle)));
    }
    for (const Core::XmlNode* effect = attributes->first_node("tin_eff"); effect;
         effect = effect->next_sibling("tin_eff")) {
        tinEffectNames.push_back(Scene::RequiredAttr(effect, "name_eff", kLogTitle));
        tinEffectPoints.emplace_back(Core::StrToFloat(Scene::RequiredAttr(effect, "x", kLogTitle)),
                                     Core::StrToFloat(Scene::RequiredAttr(effect, "y", kLogTitle)));
    }
}

bool VevezISpyBox::MouseDown(const IPoint& mouse)
{
    // The editor's right button only ends the drag: a box is never mirrored.
    EditorPress(mouse, false);
    return false;
}

void VevezISpyBox::settle()
{
    // Each tin may pass here only once: a second call would show one tin too many and take one
    // item too many off the count.
    ++tinCount;
    TellController("DecrementItems");
}

void VevezISpyBox::ReceiveTin()
{
    // The earlier tin's effect is still running: it is ended and its tin settled first, so that
    // tinCount leads to the new tin's entry. With tinCount 0, a second arrival raises it to 1 and
    // starts effect 1; boxState stays TinEffect.
    if (boxState == TinEffect) {
        if (ParticleEffect* effect = boxEffects.Held(running))
            effect->setFinished();
        running = nullptr;
        settle();
    } else {
        boxState = TinEffect;
    }
    const std::size_t entry = std::size_t(tinCount);
    if (entry < tinEffectNames.size()) {
        running = StartEffect(boxEffects, tinEffectNames[entry], tinEffectPoints[entry]);
    } else {
        // Without an effect of its own the tin settles at once.
        Core::LogError(kLogTitle, "box \"" + name + "\" has no \"tin_eff\" for tin " + Core::IntToString(tinCount + 1));
        running = nullptr;
    }
    // Also covers a null from StartEffect. UpdateItem settles a tin only while `running` is set,
    // so this one would otherwise go uncounted.
    if (!running) {
        settle();
        boxState = Waiting;
    }
}

bool VevezISpyBox::UpdateItem(float dt)
{
    const bool gone = VevezISpyItem::UpdateItem(dt);
    if (running && !boxEffects.IsEffectActive(running)) {
        settle();
        running = nullptr;
        boxState = Waiting;
    }
    // Alpha falls by 0.5 per unit of dt, so from 1 it reaches 0 after 2 units and stays there.
    if (boxState == FadingOut)
        alpha = std::max(0.0f, alpha - 0.5f * dt);
    return gone;
}

void VevezISpyBox::DrawItem()
{
    Render::PushAlpha(alpha);
    PushItemTransform(false);
    if (texture)
        texture->Draw(0, 0);
    // The smallest of the three keeps the index inside both lists: tinCount 3 with two "tin"
    // elements draws two.
    const std::size_t shown = std::min({std::size_t(std::max(tinCount, 0)), tinPoints.size(), tinTextures.size()});
    for (std::size_t i = 0; i < shown; ++i) {
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(float(tinPoints[i].x), float(tinPoints[i].y), 0.0f));
        if (tinTextures[i])
            tinTextures[i]->Draw(0, 0);
        Render::device->PopMatrix();
    }
    boxEffects.DrawAll();
    Render::device->PopMatrix();
    Render::PopAlpha();
}

void VevezISpyBox::SaveSettings(TiXmlElement* element) const
{
    VevezISpyItem::SaveSettings(element);
    TiXmlElement* attributes = ChildToWriteOver(*element, "attributes");
    // The old entries go first, or each save would add the same lists once more.
    RemoveChildren(*attributes, "tin");
    RemoveChildren(*attributes, "tin_eff");
    for (std::size_t i = 0; i < tinPoints.size(); ++i) {
        TiXmlElement* tin = attributes->LinkEndChild(new TiXmlElement("tin"))->ToElement();
        tin->SetAttribute("x", tinPoints[i].x);
        tin->SetAttribute("y", tinPoints[i].y);
        tin->SetAttribute("texID", tinTextureIds[i]);
    }
    for (std::size_t i = 0; i < tinEffectNames.size(); ++i) {
        TiXmlElement* effect = attributes->LinkEndChild(new TiXmlElement("tin_eff"))->ToElement();
        effect->SetAttribute("x", Core::FloatToStreamString(tinEffectPoints[i].x));
        effect->SetAttribute("y", Core::FloatToStreamString(tinEffectPoints[i].y));
        effect->SetAttribute("name_eff", tinEffectNames[i]);
    }
}
