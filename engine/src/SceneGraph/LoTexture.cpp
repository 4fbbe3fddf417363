/*
 * Shows a described texture, a picture file or a plain rectangle; the constructor settles which
 * from the element's attributes. A described texture is fetched at once, a picture file only at
 * the first Upload(). Upload() and Release() work as a pair through the uploaded flag, and drawing
 * reads the flags that the script's commands set.
 */
#include "SceneGraph/LoTexture.h"

#include "Core/ResourceManagerImpl.h"
#include "Core/XmlUtils.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

#include <tinyxml.h>

namespace {

constexpr int kNormalBlend = 0;
constexpr int kAdditiveBlend = 2;

// Places the object so that the unscaled, unrotated picture has its corner at the layer's origin:
// a 200 x 100 picture gets the position (100, 50).
void centreOn(LayerObject& object, const Render::Texture& texture)
{
    object.x = float(texture.bitmapWidth()) / 2.0f;
    object.y = float(texture.bitmapHeight()) / 2.0f;
}

} // namespace

LoTexture::LoTexture(const TiXmlElement* element)
{
    if (!element)
        return;
    width = Core::ElemFloatAttr(element, "width");
    height = Core::ElemFloatAttr(element, "height");
    if (Core::ElemHasAttr(element, "texture")) {
        hasTexture = true;
        path = Core::ElemStringAttr(element, "texture");
        if (!path.empty() && path[0] == '#') {
            isDescribed = true;
            // An id the descriptions do not know still gives a texture: the
            // manager makes one from the text as a file path.
            texture = Core::ResourceManagerImpl::Instance().GetTexture(path);
            if (texture)
                centreOn(*this, *texture);
        }
    } else {
        x = width / 2.0f;
        y = height / 2.0f;
    }
}

LoTexture::~LoTexture() = default;

void LoTexture::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    // The blend mode is device state, so it is put back after drawing; otherwise whatever is drawn
    // next would be additive too.
    if (additive)
        device->SetBlendMode(kAdditiveBlend);
    // A picture file that is not loaded yet has hasTexture set but no texture, and so draws
    // nothing instead of a rectangle.
    if (!hasTexture)
        drawRectangle();
    else if (texture)
        drawPicture();
    if (additive)
        device->SetBlendMode(kNormalBlend);
}

void LoTexture::drawPicture()
{
    Render::RenderDeviceInterface* device = Render::device;
    const float s = scale;
    // The device texture may be padded beyond the picture: the whole texture
    // is drawn, and the picture's own size centres it.
    float w = float(texture->textureWidth()) * s * scaleX;
    float h = float(texture->textureHeight()) * s * scaleY;
    // A picture 100 wide in a texture 128 wide, with scales of 1 and rotX 0, starts at -50 and is
    // drawn 128 wide: the picture covers -50 to 50 and the padding lies beyond it.
    float ow = (float(texture->bitmapWidth()) + 2.0f * rotX) * s * scaleX;
    float oh = (float(texture->bitmapHeight()) + 2.0f * rotY) * s * scaleY;
    // Start and size change sign together. The picture then runs from 50 down to -50, mirrored in
    // place; a negative width alone would put it beside its place.
    if (flipH) {
        ow = -ow;
        w = -w;
    }
    if (flipV) {
        oh = -oh;
        h = -h;
    }
    Render::PushColor(color);
    device->PushMatrix();
    device->Translate(math::Vector3(x + rotX * s, y + rotY * s, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    // The texture draws itself: a piece of an atlas crops itself out of it.
    texture->DrawFloatRectUV(-ow / 2.0f, -oh / 2.0f, w, h, FRect(0.0f, 1.0f, 0.0f, 1.0f));
    device->PopMatrix();
    Render::PopColor();
}

void LoTexture::drawRectangle()
{
    Render::RenderDeviceInterface* device = Render::device;
    const float s = scale;
    device->EnableTexturing(false);
    Render::PushColor(color);
    device->PushMatrix();
    device->Translate(math::Vector3(x + rotX * s, y + rotY * s, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    Render::DrawRectF(-width / 2.0f, -height / 2.0f, width, height);
    device->PopMatrix();
    Render::PopColor();
    device->EnableTexturing(true);
}

void LoTexture::Do(const std::string& command)
{
    // The flips are only ever switched on, so a repeated "WrapH" does not turn the picture back.
    // Blending can be switched both ways, and an unknown command is ignored.
    if (command == "WrapH")
        flipH = true;
    else if (command == "WrapV")
        flipV = true;
    else if (command == "Additive")
        additive = true;
    else if (command == "Alpha")
        additive = false;
}

void LoTexture::Upload()
{
    // A repeated call must not request the group again, as Release() gives it back just once.
    if (uploaded)
        return;
    uploaded = true;
    if (!hasTexture)
        return;
    if (isDescribed) {
        // A texture the manager made from a path belongs to no group and is
        // already on the device.
        if (texture && !texture->group.empty())
            Core::ResourceManagerImpl::Instance().UploadGroup(texture->group);
        return;
    }
    if (!fileTexture) {
        fileTexture = Render::Texture::TextureFromPath(path, false, 1);
        texture = fileTexture.get();
    } else {
        // Loading into the same object keeps the texture pointer valid.
        fileTexture->Load(std::string());
    }
    fileTexture->Upload(true);
    // The size of a picture file is known only after loading, so every real upload sets the
    // position anew, over anything a script has set.
    centreOn(*this, *fileTexture);
}

void LoTexture::Release()
{
    if (!uploaded)
        return;
    uploaded = false;
    if (!hasTexture)
        return;
    if (isDescribed) {
        if (texture && !texture->group.empty())
            Core::ResourceManagerImpl::Instance().ReleaseGroup(texture->group);
        return;
    }
    // The object itself is kept for the next Upload() to fill again.
    if (fileTexture)
        fileTexture->Release();
}
