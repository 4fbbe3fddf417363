/*
 * A click or a "Find" message starts blow, which plays the sound and starts the effect. UpdateItem
 * then fades the picture and waits for the effect to end, while DrawItem draws both. leafState
 * drives these steps; the base's state is left alone until the effect is over and then becomes
 * Gone, so that the field drops the item.
 */
#include "Vevez/VevezISpyLeafs.h"

#include <algorithm>

#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/SceneXml.h"
#include "Vevez/VevezISpy.h"

namespace {

const char* const kLogTitle = "VevezISpyLeafs";

} // namespace

VevezISpyLeafs::VevezISpyLeafs(const Core::XmlNode* element) : VevezISpyItem(element)
{
    effectName = Scene::RequiredAttr(element, "name_eff", kLogTitle);
    effectPoint = FPoint(Core::StrToFloat(Scene::RequiredAttr(element, "eff_x", kLogTitle)),
                         Core::StrToFloat(Scene::RequiredAttr(element, "eff_y", kLogTitle)));
}

void VevezISpyLeafs::blow()
{
    leafState = Blowing;
    MM::Manager::Instance().PlaySample("LeafsFly", false);
    running = StartEffect(leafEffects, effectName, effectPoint);
    leafAlpha = 1.0f;
}

bool VevezISpyLeafs::MouseDown(const IPoint& mouse)
{
    if (!EditorPress(mouse, true))
        return false;
    if (VevezISpy::editMode)
        return true;
    // Resting is LeafState's own 0 here and hides the base's Resting, which is 4. Leaves already
    // blowing refuse the click, so the effect is not started twice.
    if (leafState != Resting)
        return false;
    blow();
    return true;
}

void VevezISpyLeafs::AcceptMessage(const Message& message)
{
    if (message.is("Find") && leafState == Resting)
        blow();
}

bool VevezISpyLeafs::UpdateItem(float dt)
{
    // The picture fades out in about ten updates, but the effect alone decides the end: until it
    // stops, leafState stays Blowing.
    if (leafState == Blowing) {
        // Per update call, as the leaves have always faded.
        leafAlpha = std::max(0.0f, leafAlpha - 0.1f);
        if (!leafEffects.IsEffectActive(running)) {
            leafState = Blown;
            // Set before the base's update below, which can then report the item gone in this same
            // call.
            state = Gone;
        }
    }
    return VevezISpyItem::UpdateItem(dt);
}

void VevezISpyLeafs::DrawItem()
{
    if (leafState == Resting) {
        VevezISpyItem::DrawItem();
        return;
    }
    if (leafState != Blowing)
        return;
    Render::PushAlpha(std::max(0.0f, leafAlpha));
    PushItemTransform(true);
    if (texture)
        texture->Draw(0, 0);
    Render::device->PopMatrix();
    Render::PopAlpha();
    // The effect's point is from the item's corner, neither turned nor scaled.
    Render::device->PushMatrix();
    Render::device->Translate(drawPosition);
    leafEffects.DrawAll();
    Render::device->PopMatrix();
}

void VevezISpyLeafs::SaveSettings(TiXmlElement* element) const
{
    VevezISpyItem::SaveSettings(element);
    element->SetAttribute("eff_x", Core::FloatToStreamString(effectPoint.x));
    element->SetAttribute("eff_y", Core::FloatToStreamString(effectPoint.y));
    element->SetAttribute("name_eff", effectName);
}
