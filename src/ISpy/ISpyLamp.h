#pragma once
// A glow drawn additively over its parent: a click on the parent switches
// it ("onClick"), or the mouse's nearness lights it ("onMove"). Hung on a
// swinging parent it turns with the swing while lit. It never flies.
#include "ISpy/ISpyPurchase.h"

class ISpyLamp : public ISpyPurchase
{
public:
    ISpyLamp(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    // Never takes the click: it goes on to the other items.
    bool MouseDown(const IPoint& point) override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;

    // ---- state, in declaration order
    bool lit = false;
    float brightness = 0.0f;
    float brightnessTarget = 0.0f;
    math::Vector3 lampTransform{0.0f, 0.0f, 0.0f};
    float lampAngle = 0.0f; // degrees
    std::string method;
};
