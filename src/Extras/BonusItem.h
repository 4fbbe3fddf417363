#pragma once
// One decorative item of the extras screens, made from an "Item" element by
// its "type"; this base only holds its place and depth key and draws nothing
// ("ExtrasItem"). The pictures, clouds and branches build on it.
#include <memory>
#include <string>

#include "Core/XmlUtils.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class BonusItem
{
public:
    // Reads "x", "y", "yBound" and "type"; owner is the page (not owned).
    BonusItem(const Core::XmlNode* element, void* owner);
    virtual ~BonusItem() = default;

    // The kind named by the element's "type", matched exactly: "ExtrasItem",
    // "ExtrasTexture", "ExtrasCloud" or "ExtrasVetka"; null for any other.
    static std::shared_ptr<BonusItem> Create(const Core::XmlNode* element, void* owner);
    // Whether Create makes something of that type.
    static bool IsItemType(const std::string& type);

    virtual void Draw() {}
    virtual void Update(float /*dt*/) {}
    virtual void MouseMove(IPoint /*mouse*/) {}
    virtual bool MouseDown(IPoint /*mouse*/) { return false; }
    virtual void MouseUp(IPoint /*mouse*/) {}
    virtual void Notify(int /*value*/) {}
    virtual int GetYBound() const { return yBound; }
    virtual std::string GetType() const { return type; }
    virtual bool HitTest(IPoint /*point*/) const { return false; }
    virtual IRect GetRect() const { return IRect(0, 0, 100, 100); }
    virtual void MouseWheel(int /*delta*/) {}

    int x = 0;
    int y = 0;
    int yBound = 0;
    void* owner = nullptr;
    std::string type;
};

// Lower yBound first; equal keys in no fixed order.
bool DrawsBefore(const std::shared_ptr<BonusItem>& a, const std::shared_ptr<BonusItem>& b);
