#pragma once
// The main and aura pictures of the picture kinds of scene objects (static,
// with effects, standard, appearing): reading and saving their keys, drawing
// them in the object's frame, the pulsing glow and aura, the blink, and the
// strict hover test on the aura picture.
#include <functional>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class GardenObject;
class TiXmlElement;

namespace Render {
class Texture;
}

namespace Scene {

// "texID" (default: the object's name; empty: no picture), "activeObject"
// (exactly "true"), "texAuraID" with its "posAura" child; gives "alphaAura"
// (1.0 when absent).
float ReadPictureKeys(GardenObject& object, const Core::XmlNode* element);

// Runs draw with the world transform moved to the object's position.
void DrawInFrame(const GardenObject& object, const std::function<void()>& draw);
// The picture at a point relative to the object's position; nothing for none.
void DrawPicture(const GardenObject& object, Render::Texture* picture, const IPoint& at);
// The main picture at the object's position, at an alpha of 0 to 1.
void DrawPictureAtAlpha(const GardenObject& object, float alpha);
// Additive glow of the picture (turned by the angle in degrees about the
// position) and, in opposite phase, of the unturned aura picture, pulsing
// with the time in seconds.
void DrawGlowAndAura(const GardenObject& object, float auraAlpha, float time, float pictureAngle = 0.0f);
// The picture at the alpha of 0.5 + 0.5 sin 5t.
void DrawBlinking(const GardenObject& object, float time);

// The point lies strictly inside the picture with its lower left corner at
// the given place and on one of its opaque pixels; false without a picture.
bool PictureUnderPoint(const Render::Texture* picture, const IPoint& corner, const IPoint& point);
// The same for the aura picture at its place.
bool AuraUnderPoint(const GardenObject& object, const IPoint& point);
// Sets the under-mouse flag from the aura test when there is an aura
// picture, and an active object's highlight from it; false (flags left as
// they are) without an aura picture.
bool TestAuraHover(GardenObject& object, const IPoint& point);

// The position and the main picture's size; no size without a picture.
IRect PictureRect(const GardenObject& object);
// "SetTexture": the message's text is the new picture's id.
void TakeTextureMessage(GardenObject& object, const Message& message);

// "alphaAura" (when writeAlpha), "texAuraID" and a "posAura" child, only
// when the object has an aura picture (none of them otherwise).
void SaveAura(const GardenObject& object, TiXmlElement* element, bool writeAlpha, float auraAlpha);

} // namespace Scene
