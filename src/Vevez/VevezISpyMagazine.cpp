/*
 * Adds a shadow and a sound of its own to the common item. A click in play becomes a "Find"
 * message, and from there the base runs the find; the shadow is drawn only while the item is idle.
 */
#include "Vevez/VevezISpyMagazine.h"

#include <tinyxml.h>

#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Vevez/VevezISpy.h"

namespace {

const char* const kLogTitle = "VevezISpyMagazine";

} // namespace

VevezISpyMagazine::VevezISpyMagazine(const Core::XmlNode* element) : VevezISpyItem(element)
{
    ReadShadow(element, kLogTitle, shadowTextureId, shadowOffset, shadowTexture);
}

bool VevezISpyMagazine::MouseDown(const IPoint& mouse)
{
    if (!EditorPress(mouse, true))
        return false;
    if (!VevezISpy::editMode) {
        MM::Manager::Instance().PlaySample("MagazineFound", false);
        AcceptMessage(Message("Find"));
    }
    return true;
}

void VevezISpyMagazine::DrawItem()
{
    // Once found, the item is drawn by the base alone, so the shadow does not fly along.
    if (state != Idle) {
        VevezISpyItem::DrawItem();
        return;
    }
    Render::PushAlpha(alpha);
    PushItemTransform(true);
    if (shadowTexture) {
        // The shadow lies inside the item's transform, so its offset turns, scales and mirrors
        // with the picture. The inner push keeps that offset from moving the picture.
        Render::device->PushMatrix();
        Render::device->Translate(shadowOffset);
        shadowTexture->Draw(0, 0);
        Render::device->PopMatrix();
    }
    if (texture)
        texture->Draw(0, 0);
    Render::device->PopMatrix();
    Render::PopAlpha();
}

void VevezISpyMagazine::SaveSettings(TiXmlElement* element) const
{
    VevezISpyItem::SaveSettings(element);
    SaveShadow(element, shadowTextureId, shadowOffset);
}
