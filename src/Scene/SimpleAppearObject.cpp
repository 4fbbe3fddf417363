#include "Scene/SimpleAppearObject.h"

#include "Scene/ObjectPicture.h"

SimpleAppearObject::SimpleAppearObject(const Core::XmlNode* element, const std::string& name_)
    : GardenStandartObject(element, name_)
{
}

SimpleAppearObject::~SimpleAppearObject() = default;

void SimpleAppearObject::DrawAppearing()
{
    if (buyCountdown > 0.0f || buyProgress >= 1.0f)
        return;
    Scene::DrawPictureAtAlpha(*this, buyProgress);
}

void SimpleAppearObject::MouseMove(const IPoint& point)
{
    // Past the picture kinds' own test: the children get the point, and the
    // aura alone decides.
    GardenObject::MouseMove(point);
    Scene::TestAuraHover(*this, point);
}
