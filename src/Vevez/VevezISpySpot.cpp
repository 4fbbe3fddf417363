/*
 * A spot is out of play until Activate makes it dirty; then a click or a "Find" message starts
 * clean. UpdateItem fades the picture, waits for the effect to end and only then tells the
 * controller that there is one item less. spotState decides what can be clicked and drawn.
 */
#include "Vevez/VevezISpySpot.h"

#include <algorithm>

#include <tinyxml.h>

#include "Core/InputState.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/SceneXml.h"
#include "Vevez/VevezISpy.h"
#include "math/MathUtils.h"

namespace {

const char* const kLogTitle = "VevezISpySpot";

} // namespace

VevezISpySpot::VevezISpySpot(const Core::XmlNode* element) : VevezISpyItem(element)
{
    // Replaces the Idle of the base, so that the spot does not count as idle before Activate.
    state = Resting;
    effectName = Scene::RequiredAttr(element, "name_eff", kLogTitle);
    effectPoint = FPoint(Core::StrToFloat(Scene::RequiredAttr(element, "eff_x", kLogTitle)),
                         Core::StrToFloat(Scene::RequiredAttr(element, "eff_y", kLogTitle)));
}

void VevezISpySpot::Activate()
{
    spotState = Dirty;
    state = Idle;
}

void VevezISpySpot::clean()
{
    spotState = Cleaning;
    running = StartEffect(spotEffects, effectName, effectPoint);
    MM::Manager::Instance().PlaySample("PaintClean", false);
}

bool VevezISpySpot::MouseDown(const IPoint& mouse)
{
    if (VevezISpy::editMode && editActive && Core::inputState.IsRightButtonDown()) {
        dragging = false;
        mirror = !mirror;
    }
    // The spot's own state says whether it can be clicked.
    if (!HitTest(mouse)) {
        dragging = false;
        return false;
    }
    if (VevezISpy::editMode) {
        dragging = true;
        // The grip point relative to the item's place, in whole pixels.
        dragOffset = IPoint(math::Round(float(mouse.x) - x), math::Round(float(mouse.y) - y));
        return true;
    }
    // The base's state stays Idle during the cleaning, so it is spotState that refuses a second
    // click and with it a second decrement.
    if (spotState != Dirty)
        return false;
    clean();
    return true;
}

void VevezISpySpot::AcceptMessage(const Message& message)
{
    if (message.is("Find") && spotState == Dirty)
        clean();
}

bool VevezISpySpot::UpdateItem(float dt)
{
    // The picture is gone after about 20 updates, yet the spot counts as clean only when the
    // effect stops.
    if (spotState == Cleaning) {
        // Per update call, as the spots have always faded.
        alpha = std::max(0.0f, alpha - 0.05f);
        if (!spotEffects.IsEffectActive(running)) {
            running = nullptr;
            spotState = Clean;
            state = Resting;
            TellController("DecrementItems");
        }
    }
    return VevezISpyItem::UpdateItem(dt);
}

void VevezISpySpot::DrawItem()
{
    if (spotState == Clean)
        return;
    PushItemTransform(true);
    Render::PushAlpha(alpha);
    if (texture)
        texture->Draw(0, 0);
    // Popped before the effects are drawn, so they do not fade with the picture. They are still
    // inside the item's transform, so the effect's point turns and scales with the spot.
    Render::PopAlpha();
    spotEffects.DrawAll();
    Render::device->PopMatrix();
}

void VevezISpySpot::SaveSettings(TiXmlElement* element) const
{
    VevezISpyItem::SaveSettings(element);
    element->SetAttribute("name_eff", effectName);
    element->SetAttribute("eff_x", Core::FloatToStreamString(effectPoint.x));
    element->SetAttribute("eff_y", Core::FloatToStreamString(effectPoint.y));
}
