/*
 * Adds a one-time effect to the opening box: the base class handles the click, then MouseDown
 * starts the effect if it is still pending, and Draw paints it over the box.
 */
#include "ISpy/ISpyBoxAnim2.h"

#include "Core/Log.h"

// effectName copies from boxEffects, so boxEffects must stay declared before it.
ISpyBoxAnim2::ISpyBoxAnim2(const Core::XmlNode* picture, ISpyField* board)
    : ISpyBoxAnim(picture, board), boxEffects(picture), effectName(boxEffects.name)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (!attributes)
        return;
    // An unknown name is logged by the container; a missing one here.
    if (effectName.empty())
        Core::LogError("ISpyField", "the box \"" + objectId + "\" has no \"eff_name\": it plays no effect");
    Core::ReadXmlAttribute(attributes, "posX", effectPosition.x);
    Core::ReadXmlAttribute(attributes, "posY", effectPosition.y);
}

ISpyBoxAnim2::~ISpyBoxAnim2() = default;

void ISpyBoxAnim2::Draw()
{
    ISpyBoxAnim::Draw();
    boxEffects.effects.DrawAll();
}

bool ISpyBoxAnim2::MouseDown(const IPoint& point)
{
    const bool taken = ISpyBoxAnim::MouseDown(point);
    // The box's own click changes state but not away, so an opening click still hits the picture
    // here. A miss leaves the effect pending.
    if (effectPending && IsPointInside(point)) {
        effect = boxEffects.Start(effectPosition);
        effectPending = false;
    }
    return taken;
}
