#pragma once
// A pile of hay in the hall: under the mouse on its opaque pixels, short of
// its picture's last 25 pixels on the right.
#include "Scene/VevezAppearObject.h"

class HallSeno : public VevezAppearObject
{
public:
    HallSeno(const Core::XmlNode* element, const std::string& name);
    ~HallSeno() override;

    // Nothing without a picture.
    void MouseMove(const IPoint& point) override;
};
