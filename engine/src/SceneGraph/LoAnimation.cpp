/*
 * Shows the current frame of an animation, fetched by id when the object is made, at the object's
 * position, angle and scale. Updating advances the animation, and drawing asks it for the picture
 * of the moment; without an animation both do nothing.
 */
#include "SceneGraph/LoAnimation.h"

#include "Core/ResourceManagerImpl.h"
#include "Core/XmlUtils.h"
#include "Render/Animation.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

#include <tinyxml.h>

LoAnimation::LoAnimation(const TiXmlElement* element)
{
    if (!element)
        return;
    animationId = Core::ElemStringAttr(element, "animation");
    if (!animationId.empty())
        animation = Core::ResourceManagerImpl::Instance().GetAnimation(animationId);
}

LoAnimation::~LoAnimation() = default;

void LoAnimation::Update(float dt)
{
    if (animation)
        animation->Update(dt);
}

void LoAnimation::Upload()
{
    if (!animationId.empty())
        Core::ResourceManagerImpl::Instance().UploadResource(animationId);
}

void LoAnimation::Release()
{
    if (!animationId.empty())
        Core::ResourceManagerImpl::Instance().ReleaseResource(animationId);
}

void LoAnimation::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!animation || !device)
        return;
    Render::Texture* picture = animation->currentPicture();
    if (!picture)
        return;
    const float s = scale;
    const float fw = float(animation->frameWidth);
    const float fh = float(animation->frameHeight);
    const float w = fw * s * scaleX;
    const float h = fh * s * scaleY;
    // Twice the distance from the turning point to the picture's corner. With frame width 100,
    // rotX 20 and scales of 1, ow is 140: the left edge lies 70 left of the turning point x + 20,
    // at x - 50, so the unrotated frame stays centred on x.
    const float ow = (fw + 2.0f * rotX) * s * scaleX;
    const float oh = (fh + 2.0f * rotY) * s * scaleY;
    // A frame of one sheet picture is a part of it; frame files and frames
    // of a texture sheet are whole pictures of their own (an atlas piece
    // crops itself).
    const FRect uv = animation->sheetPicture ? animation->currentUv : FRect(0.0f, 1.0f, 0.0f, 1.0f);
    Render::PushColor(color);
    device->PushMatrix();
    // The translation comes before the rotation, so the frame turns about the shifted point and
    // not about the layer's origin.
    device->Translate(math::Vector3(x + rotX * s, y + rotY * s, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    picture->DrawFloatRectUV(-ow / 2.0f, -oh / 2.0f, w, h, uv);
    device->PopMatrix();
    Render::PopColor();
}
