/*
 * Shows the tractor's picture with its puffs over it, or only the appearing while it is being
 * bought, and starts a puff on a click unless the last one is still active.
 */
#include "Hall/HallTractor.h"

#include "Hall/FittingSupport.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

HallTractor::HallTractor(const Core::XmlNode* element, const std::string& name_) : VevezAppearObject(element, name_)
{
    HallFitting::ReadEffect(element, effectName, effectPosition, name);
    // Set after the base constructor has run, so it overrides what that left there.
    activeObject = true;
}

HallTractor::~HallTractor() = default;

void HallTractor::Draw()
{
    if (buying) {
        Render::device->SetMatrixMode(1);
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(x, y, 0.0f));
        VevezAppearObject::DrawAppearing();
        Render::device->PopMatrix();
        return;
    }
    HallFitting::DrawPicture(texture, x, y);
    // The puff stands at its place in the scene (the tractor's position is
    // in it), so it is drawn outside the tractor's frame.
    puffEffects.DrawAll();
}

bool HallTractor::MouseDown(const IPoint& point)
{
    // The effect's position is relative to the tractor: (30, 40) on a tractor at (200.7, 100)
    // puffs at (230, 140), the fraction being cut off.
    if (underMouse && !effectName.empty() && !puffEffects.IsEffectActive(runningEffect))
        runningEffect = HallFitting::StartEffect(puffEffects, effectName,
                                                 FPoint(effectPosition + IPoint(int(x), int(y))));
    // Calls GardenObject directly, past VevezAppearObject, and drops its answer.
    GardenObject::MouseDown(point);
    return false;
}

void HallTractor::StartBuying(bool on, float pause)
{
    VevezAppearObject::StartBuying(on, pause);
    runningEffect = nullptr;
}

void HallTractor::SaveSettings(TiXmlElement* element) const
{
    VevezAppearObject::SaveSettings(element);
    HallFitting::SaveEffect(element, effectName, effectPosition);
}
