#pragma once
// A standard object that fades in when bought instead of being revealed
// upward, and whose hover test looks at its own aura picture only, never
// taking its highlight from its children.
#include "Scene/GardenStandartObject.h"

class SimpleAppearObject : public GardenStandartObject
{
public:
    SimpleAppearObject(const Core::XmlNode* element, const std::string& name);
    ~SimpleAppearObject() override;

    // Nothing during the countdown, then the picture at the buy progress's
    // alpha; no effects in this pass.
    void DrawAppearing() override;
    void MouseMove(const IPoint& point) override;
};
