#pragma once
// One picture layer of an extras sign: hidden until the sign appears, shown
// after its first update, and opaque where its picture is. The faded, the
// glinting, the net and the rope layers build on it.
#include <memory>

#include "Core/XmlUtils.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}
class ExtrasIcon;

class ExtrasIconLayer
{
public:
    static constexpr int kShown = 1;
    static constexpr int kFresh = 0; // shown, not yet updated
    static constexpr int kHidden = 2;

    // "x", "y", "textureId" and "mouseIgnore" ("true" exactly) of the element.
    ExtrasIconLayer(const Core::XmlNode* element, ExtrasIcon* owner);
    virtual ~ExtrasIconLayer() = default;

    // The layer of the element's "type" for the sign's list: "ExtrasIcon_Layer",
    // "ExtrasIconLayerLight", "IconsLayerWithBlick" or "ExtrasIcon_Setka";
    // null for any other (the ropes are made by the sign itself).
    static std::shared_ptr<ExtrasIconLayer> Create(const Core::XmlNode* element, ExtrasIcon* owner);

    virtual void Draw();
    virtual void Update(float dt);
    virtual void MouseMove(IPoint /*local*/) {}
    virtual bool IsVisible() const { return state != kHidden; }
    virtual void Notify(int /*value*/) {}
    // Whether the picture is opaque at local - position.
    virtual bool HitTest(IPoint local) const;
    virtual bool IsShown() const { return state == kShown; }
    virtual void Show() { state = kFresh; }
    virtual void Hide() { state = kHidden; }

    int state = kHidden;
    IPoint position;
    Render::Texture* texture = nullptr; // the resource manager's
    ExtrasIcon* owner = nullptr;
    bool mouseIgnore = false;

protected:
    // The picture bound and drawn at the point of the current transform.
    void drawPictureAt(IPoint at) const;
    int pictureWidth() const;
    int pictureHeight() const;
};
