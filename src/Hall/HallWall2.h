#pragma once
// A picture on the hall's wall that comes into view with a glow swelling
// and fading over it, and is under the mouse only on its opaque pixels.
#include "Scene/GardenStaticTexture.h"

class HallWall2 : public GardenStaticTexture
{
public:
    HallWall2(const Core::XmlNode* element, const std::string& name);
    ~HallWall2() override;

    void DrawAppearing() override;
    // Children are not told.
    void MouseMove(const IPoint& point) override;
};
