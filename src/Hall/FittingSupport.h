#pragma once
// What the hall's fittings share: the points and effect names of their
// descriptions (a key the reader expects but misses is logged with the
// fitting's name and reads 0), writing them back, starting an effect at a
// place, whether an effect is still there to touch, the hover test on a
// picture's opaque pixels, and the shop's state that some of them obey.
#include <string>

#include "Core/EffectsContainer.h"
#include "Core/XmlUtils.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class GardenObject;
class ParticleEffect;
class TiXmlElement;
namespace Render {
class Texture;
}

namespace HallFitting {

// The "x" and "y" of the named child element; a missing child or number is
// logged under the owner's name and reads 0.
IPoint ReadPoint(const Core::XmlNode* parent, const char* childName, const std::string& owner);
// The picture point of an element that names a picture: "x" and "y" on the
// element itself, logged as ReadPoint does.
IPoint ReadOwnPoint(const Core::XmlNode* element, const std::string& owner);
// "effect" and the "posEffect" beside it. No "effect" gives an empty name
// and (0, 0) without a word: the effect is optional.
void ReadEffect(const Core::XmlNode* element, std::string& name, IPoint& position, const std::string& owner);

// A child element with "x" and "y", in place of the old ones of that name.
void SavePoint(TiXmlElement* parent, const char* childName, const IPoint& point);
// "effect" on the element and its "posEffect" child, when the name is set;
// neither otherwise.
void SaveEffect(TiXmlElement* element, const std::string& name, const IPoint& position);

// The effect is still one of the container's: an effect that has ended is
// deleted by the effect observer, and a pointer kept to it must not be
// touched any more.
bool Holds(const EffectsContainer& container, const ParticleEffect* effect);
// A new effect of that name at the point, restarted there; null when the
// library has none (logged there).
ParticleEffect* StartEffect(EffectsContainer& container, const std::string& name, const FPoint& at);

// The mouse strictly inside the main picture at the object's truncated
// position, with the right edge moved in by rightTrim, and over an opaque
// pixel; false without a picture.
bool OverPicture(const GardenObject& object, const IPoint& mouse, int rightTrim = 0);
// Sets the under-mouse flag from OverPicture, and the highlight from it for
// an active object (cleared for any other).
void HoverPicture(GardenObject& object, const IPoint& mouse, int rightTrim = 0);

// The picture with its top left corner at (x, y) of the scene; nothing
// without a picture.
void DrawPicture(Render::Texture* texture, float x, float y);

// The integer of the shop's answer to "GetState"; 0 while the shop's layer
// is not there.
int ShopState();

} // namespace HallFitting
