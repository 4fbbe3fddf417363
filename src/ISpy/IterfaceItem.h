#pragma once
// One item of the board's interface: a panel with hand buttons that slides
// into its place when a level starts and out again, drawn only in a wide
// window when so marked. Its buttons report to the interface's owner.
#include <functional>
#include <string>

#include "Core/XmlUtils.h"
#include "Interface/HandButtonList.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace GUI {
class Widget;
}
namespace Render {
class Texture;
}

class IterfaceItem
{
public:
    enum State { In = 0, Out = 1 };

    // From a "layer" element; out of sight, sliding nowhere yet.
    IterfaceItem(const Core::XmlNode* element, GUI::Widget* owner);

    // ---- virtual operations, in slot order
    virtual ~IterfaceItem();
    virtual void Draw();
    virtual void Update(float dt);
    // Where the item is drawn from its place: shiftY along y while hidden.
    virtual FPoint GetSlideOffset() const;
    // The buttons follow the mouse only once the item is fully in.
    virtual void MouseMove(const IPoint& point);
    virtual bool MouseDown(const IPoint& point);
    virtual void MouseUp(const IPoint& point);
    // "In" and "Out".
    virtual void AcceptMessage(const std::string& name);
    virtual void InitButterflies();
    virtual std::string GetTypeName() const;
    virtual int GetState() const;

    IPoint position;
    Render::Texture* texture = nullptr; // the resource manager's
    float deltaTime = 0.0f;
    float shiftY = 0.0f;
    GUI::Widget* owner = nullptr;
    float t = 0.0f;
    bool wideOnly = false;
    HandButtonList buttons;
    int state = Out;

protected:
    // The frame of the item at its slide, with what draws at its origin,
    // then its buttons; nothing in a narrow window for a wide-only item.
    void DrawInFrame(const std::function<void()>& content);
};
