#pragma once
// One decorative item of the more-games page, made from an "Item" element
// of its settings file by the element's "type": this base holds the place,
// the depth key and the type word and draws nothing ("MVGBaseItem"). The
// pictures, the clouds, the branches and the TryMore button build on it.
#include <memory>
#include <string>

#include "Core/XmlUtils.h"
#include "math/IPoint.h"

class MVGBaseItem
{
public:
    // Reads "x", "y", "yBound" and "type"; owner is the page (not owned).
    MVGBaseItem(const Core::XmlNode* element, void* owner);
    virtual ~MVGBaseItem() = default;

    // The kind named by the element's "type", matched exactly: "MVGBaseItem",
    // "MVGTexture", "MVGCloud", "MVGVetka" or "IfNoButtonTexture"; null for
    // any other word.
    static std::shared_ptr<MVGBaseItem> Create(const Core::XmlNode* element, void* owner);

    virtual void Draw() {}
    virtual void Update(float /*dt*/) {}
    virtual void MouseMove(IPoint /*point*/) {}
    virtual bool MouseDown(IPoint /*point*/) { return false; }
    virtual void MouseUp(IPoint /*point*/) {}
    virtual void Notify(int /*value*/) {}
    virtual int GetYBound() const { return yBound; }
    virtual std::string GetType() const { return type; }
    virtual bool HitTest(IPoint /*point*/) const { return false; }

    int x = 0;
    int y = 0;
    int yBound = 0;
    void* owner = nullptr;
    std::string type;
};

// Lower yBound first.
bool CompareItemsByYBound(const std::shared_ptr<MVGBaseItem>& a, const std::shared_ptr<MVGBaseItem>& b);
