/*
 * Passes mouse moves to the base class first and then to the picture's hover test, once a texture
 * exists.
 */
#include "Hall/HallDogBowl.h"

#include "Hall/FittingSupport.h"

HallDogBowl::HallDogBowl(const Core::XmlNode* element, const std::string& name_) : VevezAppearObject(element, name_)
{
}

HallDogBowl::~HallDogBowl() = default;

void HallDogBowl::MouseMove(const IPoint& point)
{
    if (!texture)
        return;
    VevezAppearObject::MouseMove(point);
    HallFitting::HoverPicture(*this, point);
}
