/*
 * Draws a picture with leaf objects on top and passes drawing, updates, purchase state and mouse
 * events on to those leaves. Two separate effects bring it into view: appearProgress while it is
 * being bought, and fadeAlpha with fadeTimer after ResetAlpha. StartBuying clears the second so
 * that the two do not mix. The leaves belong to this object and keep their file order through
 * loading, drawing and saving.
 */
#include "Hall/HallLeaves.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "Core/ResourceManagerImpl.h"
#include "Editors/MergeWrittenElement.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/ObjectPicture.h"

HallLeaves::HallLeaves(const Core::XmlNode* element, const std::string& name_) : GardenObject(element, name_)
{
    activeObject = false;
    if (!element)
        return;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    if (Core::ReadXmlAttribute(element, "texID", textureId) && !textureId.empty())
        texture = resources.GetTexture("#" + textureId);
    if (Core::ReadXmlAttribute(element, "texAuraID", auraTextureId)) {
        auraTexture = resources.GetTexture("#" + auraTextureId);
        if (const Core::XmlNode* place = element->first_node("posAura"))
            auraPosition = IPoint(place);
    }
    // A leaf without a name of its own takes the name of the whole object.
    for (const Core::XmlNode* leaf = element->first_node("Leave"); leaf; leaf = leaf->next_sibling("Leave"))
        leaves.push_back(std::make_unique<GardenLeaves>(leaf, Core::GetStringAttrOr(leaf, "name", name)));
}

HallLeaves::~HallLeaves() = default;

void HallLeaves::DrawMain(float alpha) const
{
    if (!texture)
        return;
    Render::device->SetMatrixMode(1);
    Render::PushAlpha(alpha);
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(static_cast<int>(x), static_cast<int>(y)));
    Render::PopAlpha();
}

void HallLeaves::Draw()
{
    if (buying) {
        DrawAppearing();
        return;
    }
    Render::PushAlpha(fadeAlpha);
    DrawMain(1.0f);
    for (const auto& leaf : leaves)
        leaf->Draw();
    Render::PopAlpha();
}

void HallLeaves::DrawAppearing()
{
    DrawMain(appearProgress);
    for (const auto& leaf : leaves)
        leaf->DrawAppearing();
}

void HallLeaves::DrawAura(float t)
{
    if (!auraTexture)
        return;
    Scene::DrawInFrame(*this, [&] {
        // The aura pulses between 0 and 0.8: it is unseen at t = 0, strongest near t = 0.45, and
        // repeats about every 0.9 seconds.
        Render::PushAlpha(0.4f - 0.4f * std::cos(7.0f * t));
        auraTexture->Bind(0, 0);
        auraTexture->DrawAt(auraPosition);
        Render::PopAlpha();
    });
}

void HallLeaves::DrawBlink()
{
    // Only the main picture blinks, from 0 to 1 and back about every 1.26 seconds; the leaves are
    // drawn as usual.
    DrawMain(0.5f + 0.5f * std::sin(5.0f * clock));
    for (const auto& leaf : leaves)
        leaf->Draw();
}

void HallLeaves::Update(float dt)
{
    clock += dt;
    if (buying) {
        // The picture reaches full strength after one second of buying. The leaves run their own
        // appearing through UpdateBuying instead of their normal Update.
        appearProgress = std::min(1.0f, appearProgress + dt);
        UpdateBuying(dt);
        for (const auto& leaf : leaves)
            leaf->UpdateBuying(dt);
    } else {
        GardenObject::Update(dt);
        for (const auto& leaf : leaves)
            leaf->Update(dt);
    }
    if (fadeTimer > 0.0f) {
        fadeTimer -= dt;
        // After ResetAlpha(2) the object stays invisible for 1.5 seconds, then gains 2 per second
        // and is full at 2. A delay under half a second would end short of 1, so the end of the
        // timer sets it to 1 outright.
        if (fadeTimer < 0.5f)
            fadeAlpha = std::min(1.0f, fadeAlpha + 2.0f * dt);
        if (fadeTimer <= 0.0f) {
            fadeTimer = 0.0f;
            fadeAlpha = 1.0f;
        }
    }
}

void HallLeaves::UpdateBuying(float dt)
{
    RunAppearing(dt);
}

void HallLeaves::StartBuying(bool on, float pause)
{
    // A fade left over from ResetAlpha would otherwise keep the object hidden once the buying is
    // over.
    fadeAlpha = 1.0f;
    fadeTimer = 0.0f;
    GardenObject::StartBuying(on, pause);
    for (const auto& leaf : leaves)
        leaf->StartBuying(on, pause);
    appearProgress = 0.0f;
}

void HallLeaves::ResetAlpha(float delay)
{
    fadeAlpha = 0.0f;
    fadeTimer = delay;
}

bool HallLeaves::MouseDown(const IPoint& point)
{
    for (const auto& leaf : leaves)
        leaf->MouseDown(point);
    return false;
}

void HallLeaves::MouseMove(const IPoint& point)
{
    bool over = false;
    for (const auto& leaf : leaves) {
        leaf->MouseMove(point);
        // One leaf under the mouse is enough to highlight the whole object, so the search ends at
        // the first.
        if (leaf->IsUnderMouse()) {
            over = true;
            break;
        }
    }
    underMouse = over;
    highlighted = over;
}

IRect HallLeaves::GetRect() const
{
    // The area is a fixed 70 by 70 from the object's corner, whatever the size of its picture.
    return IRect(static_cast<int>(x), static_cast<int>(y), 70, 70);
}

void HallLeaves::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    element->SetAttribute("texID", textureId);
    Scene::SaveAura(*this, element, false, 0.0f);
    // The old "Leave" children go first; otherwise each save into the same element would add the
    // leaves once more.
    RemoveChildren(*element, "Leave");
    for (const auto& leaf : leaves) {
        TiXmlElement* child = element->LinkEndChild(new TiXmlElement("Leave"))->ToElement();
        leaf->SaveSettings(child);
    }
}
