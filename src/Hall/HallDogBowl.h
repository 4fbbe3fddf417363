#pragma once
// The dog's bowl in the hall: under the mouse only on its opaque pixels.
#include "Scene/VevezAppearObject.h"

class HallDogBowl : public VevezAppearObject
{
public:
    HallDogBowl(const Core::XmlNode* element, const std::string& name);
    ~HallDogBowl() override;

    // Nothing without a picture.
    void MouseMove(const IPoint& point) override;
};
