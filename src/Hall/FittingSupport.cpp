/*
 * Moves points and effect names between the fittings' XML elements and their fields, and wraps the
 * effect, hover and drawing steps the fittings repeat. The point readers go through
 * ReadCoordinate, where a missing number is logged and becomes 0, so loading carries on. Effects
 * are borrowed from their container: StartEffect hands out a pointer, and Holds tells later
 * whether it may still be used.
 */
#include "Hall/FittingSupport.h"

#include <tinyxml.h>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Editors/MergeWrittenElement.h"
#include "GUI/Widget.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "Scene/GardenObject.h"
#include "Scene/ObjectPicture.h"

namespace HallFitting {

namespace {

int ReadCoordinate(const Core::XmlNode* element, const char* key, const std::string& where,
                   const std::string& owner)
{
    std::string text;
    if (Core::ReadXmlAttribute(element, key, text))
        return Core::StrToInt(text);
    Core::LogError(owner, where + " has no \"" + key + "\"; it reads 0");
    return 0;
}

IPoint ReadCoordinates(const Core::XmlNode* element, const std::string& where, const std::string& owner)
{
    // Two statements, since the evaluation order of arguments is unspecified; x is thus reported
    // before y when both are missing.
    const int x = ReadCoordinate(element, "x", where, owner);
    const int y = ReadCoordinate(element, "y", where, owner);
    return IPoint(x, y);
}

} // namespace

IPoint ReadPoint(const Core::XmlNode* parent, const char* childName, const std::string& owner)
{
    // A null parent counts as a missing child and takes the same logged path.
    const Core::XmlNode* child = parent ? parent->first_node(childName) : nullptr;
    if (!child) {
        Core::LogError(owner, "no \"" + std::string(childName) + "\" element; it reads (0, 0)");
        return IPoint(0, 0);
    }
    return ReadCoordinates(child, "\"" + std::string(childName) + "\"", owner);
}

IPoint ReadOwnPoint(const Core::XmlNode* element, const std::string& owner)
{
    // The element must not be null. Its name is copied by length, so no terminating zero is relied
    // on.
    return ReadCoordinates(element, "\"" + std::string(element->name(), element->name_size()) + "\"", owner);
}

void ReadEffect(const Core::XmlNode* element, std::string& name, IPoint& position, const std::string& owner)
{
    // Cleared first, so values from an earlier read do not survive when the element is null or has
    // no effect.
    name.clear();
    position = IPoint(0, 0);
    if (element && Core::ReadXmlAttribute(element, "effect", name))
        position = ReadPoint(element, "posEffect", owner);
}

void SavePoint(TiXmlElement* parent, const char* childName, const IPoint& point)
{
    TiXmlElement* child = ChildToWriteOver(*parent, childName);
    child->SetAttribute("x", point.x);
    child->SetAttribute("y", point.y);
}

void SaveEffect(TiXmlElement* element, const std::string& name, const IPoint& position)
{
    WriteOrClearAttribute(*element, "effect", !name.empty(), name);
    // Without an effect the old position goes too, so no stale "posEffect" stays behind.
    if (name.empty())
        RemoveChildren(*element, "posEffect");
    else
        SavePoint(element, "posEffect", position);
}

bool Holds(const EffectsContainer& container, const ParticleEffect* effect)
{
    if (!effect)
        return false;
    // Compares addresses without dereferencing the effect, so a pointer to a deleted one can be
    // passed.
    for (const EffectProxyPtr& proxy : container.proxies())
        if (proxy->effect == effect)
            return true;
    return false;
}

ParticleEffect* StartEffect(EffectsContainer& container, const std::string& name, const FPoint& at)
{
    ParticleEffect* effect = container.AddEffect(name);
    // Placed before the restart, so the effect begins at its new point.
    if (effect) {
        effect->setPosition(at);
        effect->Reset();
    }
    return effect;
}

bool OverPicture(const GardenObject& object, const IPoint& mouse, int rightTrim)
{
    // Truncated toward zero: 10.9 becomes 10.
    const IPoint corner(static_cast<int>(object.x), static_cast<int>(object.y));
    // The picture test must stay first, as it keeps a null texture from being dereferenced after
    // it. With the corner at 100, width 50 and trim 8, the mouse must be left of 142.
    return Scene::PictureUnderPoint(object.texture, corner, mouse) &&
           mouse.x < corner.x + object.texture->GetBitmapRect().width - rightTrim;
}

void HoverPicture(GardenObject& object, const IPoint& mouse, int rightTrim)
{
    object.underMouse = OverPicture(object, mouse, rightTrim);
    object.highlighted = object.activeObject && object.underMouse;
}

void DrawPicture(Render::Texture* texture, float x, float y)
{
    if (!texture)
        return;
    // The translation carries the fractions of x and y, which DrawAt's integer point would lose.
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(0, 0));
    Render::device->PopMatrix();
}

int ShopState()
{
    // A missing layer, a missing widget and a shop that answers 0 look the same to the caller.
    if (!Core::guiManager.hasLayer("Shop"))
        return 0;
    Layer* layer = Core::guiManager.getLayer("Shop");
    GUI::Widget* shop = layer ? layer->getWidget("Shop") : nullptr;
    return shop ? shop->QueryState(Message("GetState")).getIntegerParam() : 0;
}

} // namespace HallFitting
