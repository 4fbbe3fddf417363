#pragma once
// A sign of the extras menu: a stack of picture layers hanging on one or two
// ropes (and perhaps a limon below), which swings when the mouse brushes
// past, brightens under the mouse, sinks while pressed and, clicked, queues
// (its name, "press"). Deaf to the mouse until its layers have appeared.
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Extras/ExtrasIconLayer.h"
#include "Extras/ExtrasIconRope.h"
#include "Extras/ExtrasLimon.h"
#include "math/FPoint.h"

class ExtrasIcon
{
public:
    // From an "ExtrasIcon" element: "name", "x", "y", "mainTexture" (its
    // size is the sign's), an optional "Limon", and "Item" layers in drawing
    // order, "ExtrasIcon_Rope1" and "ExtrasIcon_Rope2" among them. A sign
    // without its first rope is logged and hangs straight. owner: the menu.
    ExtrasIcon(const Core::XmlNode* element, void* owner);

    void Draw();
    void Update(float dt);
    void MouseMove(IPoint mouse);
    bool IsUnderMouse() const { return hover; }
    // Never takes the press, so the other signs and the back button see it.
    bool MouseDown(IPoint mouse);
    void MouseUp(IPoint mouse);
    void Appear();
    void Reset();

    // Some layer is hidden or not yet updated since it appeared.
    bool IsDeaf() const;
    // A screen point in the main picture's frame (the turn not undone).
    IPoint LayerPoint(IPoint screen) const;

    IPoint position;
    std::string name;
    int width = 0;
    int height = 0;
    bool pressed = false;
    bool hover = false;
    int ropeMode = 0; // 0 no rope (a data error), 1 or 2 ropes
    std::shared_ptr<ExtrasIconRope> rope1, rope2;
    std::vector<std::shared_ptr<ExtrasIconLayer>> layers;
    std::shared_ptr<ExtrasLimon> limon;
    FPoint hangOffset;
    float angle = 0.0f; // degrees
    float lightFade = 0.0f;
    float press = 0.0f;
    void* owner = nullptr;

private:
    void hang();
    bool hitTest(IPoint screen) const;
    void drawContent();
};
