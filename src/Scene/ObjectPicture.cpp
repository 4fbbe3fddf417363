/*
 * Does the picture work that scene objects share: reading and saving the picture and aura keys,
 * drawing, and testing the pointer. The functions keep no state of their own and work on the
 * fields of the object passed in. Drawing goes through DrawInFrame, which moves the origin to the
 * object, so pictures are placed relative to it. The hover tests lead from TestAuraHover through
 * AuraUnderPoint to PictureUnderPoint, which looks at single pixels.
 */
#include "Scene/ObjectPicture.h"

#include <cmath>

#include <tinyxml.h>

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/GardenObject.h"
#include "math/MathUtils.h"

namespace Scene {

namespace {

// Pictures of scene objects are looked up as described ids.
Render::Texture* describedPicture(const std::string& id)
{
    return Core::ResourceManagerImpl::Instance().GetTexture("#" + id, true);
}

} // namespace

float ReadPictureKeys(GardenObject& object, const Core::XmlNode* element)
{
    // The object's name serves as the texture id when "texID" is missing.
    object.textureId = object.name;
    Core::ReadXmlAttribute(element, "texID", object.textureId);
    std::string text;
    // Only the exact text "true" counts, and any other text leaves the flag as it was.
    if (Core::ReadXmlAttribute(element, "activeObject", text) && text == "true")
        object.activeObject = true;
    // An empty id names no picture: the object then draws nothing of its own.
    if (!object.textureId.empty()) {
        object.texture = describedPicture(object.textureId);
        object.texture->SetAddressMode(1);
    }
    if (Core::ReadXmlAttribute(element, "texAuraID", object.auraTextureId)) {
        // The aura's place is read only together with an aura id.
        object.auraTexture = describedPicture(object.auraTextureId);
        if (const Core::XmlNode* place = element->first_node("posAura"))
            object.auraPosition = IPoint(place);
    }
    // Returned instead of stored, because the aura's alpha is kept by the caller and not by
    // GardenObject.
    float auraAlpha = 1.0f;
    if (Core::ReadXmlAttribute(element, "alphaAura", text))
        auraAlpha = Core::StrToFloat(text);
    return auraAlpha;
}

void DrawInFrame(const GardenObject& object, const std::function<void()>& draw)
{
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(object.x, object.y, 0.0f));
    // Runs before the function returns, so callers may capture their locals by reference.
    draw();
    Render::device->PopMatrix();
}

void DrawPicture(const GardenObject& object, Render::Texture* picture, const IPoint& at)
{
    if (!picture)
        return;
    DrawInFrame(object, [&] {
        picture->Bind(0, 0);
        picture->DrawAt(at);
    });
}

void DrawPictureAtAlpha(const GardenObject& object, float alpha)
{
    Render::PushAlpha(alpha);
    DrawPicture(object, object.texture, IPoint(0, 0));
    Render::PopAlpha();
}

void DrawGlowAndAura(const GardenObject& object, float auraAlpha, float time, float pictureAngle)
{
    // The two pulses run in opposite phase, about 0.9 seconds a turn. At time 0 the wave is 1,
    // which gives the picture its strongest glow, 0.1, and the aura 0; half a turn later the glow
    // is 0 and the aura stands at 0.8 of auraAlpha.
    const float wave = std::cos(7.0f * time);
    Render::device->SetBlendMode(2);
    if (object.texture) {
        Render::PushAlpha(Lerp(0.0f, 1.0f, 0.05f * wave + 0.05f));
        DrawInFrame(object, [&] {
            // The angle turns only the picture; the aura is drawn without it.
            if (pictureAngle != 0.0f)
                Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), pictureAngle);
            object.texture->Bind(0, 0);
            object.texture->DrawAt(IPoint(0, 0));
        });
        Render::PopAlpha();
    }
    if (object.auraTexture) {
        Render::PushAlpha(Lerp(0.0f, auraAlpha, 0.4f - 0.4f * wave));
        DrawPicture(object, object.auraTexture, object.auraPosition);
        Render::PopAlpha();
    }
    // Sets mode 0 and not the mode found on entry, so a caller drawing in another mode must set it
    // again.
    Render::device->SetBlendMode(0);
}

void DrawBlinking(const GardenObject& object, float time)
{
    if (!object.texture)
        return;
    const float s = 0.5f + 0.5f * std::sin(5.0f * time);
    // At time 0 the sine is 0 and s is 0.5, so the blink starts at alpha 127. The outer cases keep
    // the alpha within 0 to 255.
    const int alpha = s <= 0.0f ? 0 : s >= 1.0f ? 255 : static_cast<int>(255.0f * s);
    Render::PushColor(Color(255, 255, 255, alpha));
    DrawPicture(object, object.texture, IPoint(0, 0));
    Render::PopColor();
}

bool PictureUnderPoint(const Render::Texture* picture, const IPoint& corner, const IPoint& point)
{
    if (!picture)
        return false;
    const IRect size = picture->GetBitmapRect();
    // Both edges are excluded: with the corner at x 100, a point at 100 misses and one at 101
    // tests column 1. The pixel is read last, when its offsets are known to lie inside the
    // picture.
    return corner.x < point.x && point.x < corner.x + size.width && corner.y < point.y &&
           point.y < corner.y + size.height && !picture->IsTransparent(point.x - corner.x, point.y - corner.y);
}

bool AuraUnderPoint(const GardenObject& object, const IPoint& point)
{
    // The sum is cut to whole pixels only once: an aura offset of 5 on an object at 10.7 gives 15.
    const IPoint corner(static_cast<int>(object.auraPosition.x + object.x),
                        static_cast<int>(object.auraPosition.y + object.y));
    return PictureUnderPoint(object.auraTexture, corner, point);
}

bool TestAuraHover(GardenObject& object, const IPoint& point)
{
    // The result tells whether there is an aura to test, not whether it was hit; without one the
    // hover flags keep their values.
    if (!object.auraTexture)
        return false;
    object.underMouse = AuraUnderPoint(object, point);
    if (object.activeObject)
        object.highlighted = object.underMouse;
    return true;
}

IRect PictureRect(const GardenObject& object)
{
    const IRect size = object.texture ? object.texture->GetBitmapRect() : IRect();
    return IRect(static_cast<int>(object.x), static_cast<int>(object.y), size.width, size.height);
}

void TakeTextureMessage(GardenObject& object, const Message& message)
{
    if (message.is("SetTexture"))
        object.texture = Core::ResourceManagerImpl::Instance().GetTexture(message.getData(), true);
}

void SaveAura(const GardenObject& object, TiXmlElement* element, bool writeAlpha, float auraAlpha)
{
    const bool aura = object.auraTexture != nullptr;
    // Without an aura both attributes are cleared, so an element written before keeps no stale
    // aura. A cleared "alphaAura" reads back as 1.
    WriteOrClearAttribute(*element, "alphaAura", aura && writeAlpha, Core::FloatToStreamString(auraAlpha));
    WriteOrClearAttribute(*element, "texAuraID", aura, object.auraTextureId);
    // Old places go first, so that saving into the same element again leaves one "posAura" at
    // most.
    RemoveChildren(*element, "posAura");
    if (!aura)
        return;
    // The parent element takes ownership of the new one, so it is not deleted here.
    TiXmlElement* place = element->LinkEndChild(new TiXmlElement("posAura"))->ToElement();
    place->SetAttribute("x", object.auraPosition.x);
    place->SetAttribute("y", object.auraPosition.y);
}

} // namespace Scene
