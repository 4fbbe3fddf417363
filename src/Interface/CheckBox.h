#pragma once
// The game's check box ("CheckBoxTarvesh"): a box picture, a tick drawn over
// it while ticked, and a caption beside it. A click toggles it and reports
// the new state; "SetState" and "Switch" set it silently, "GetState" reads it.
#include <memory>
#include <string>

#include "GUI/CrossFadePicture.h"
#include "GUI/Widget.h"

class CheckBox : public GUI::Widget
{
public:
    // The widget keys, then "default" ("true" starts ticked), the child
    // "text" (caption "id" and its place "x", "y" from the widget's corner)
    // and the child "texture" ("tickNormal", "tickActive", "boxNormal",
    // "boxActive"). Without "text" or "texture" the box is logged, draws
    // nothing and never takes the mouse.
    CheckBox(const std::string& name, const TiXmlElement* element);
    CheckBox(const std::string& name, const Core::XmlNode* element);
    ~CheckBox() override;

    // By the tick picture's opaque pixels; the hover follows the box's.
    bool hitTest(IPoint point) override;
    bool MouseDown(IPoint point) override;
    // A double click counts as one more click.
    void MouseDoubleClick(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int delta) override;
    void Draw() override;
    void ResetState() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    bool IsTicked() const { return ticked; }
    bool IsComplete() const { return complete; }

private:
    template <class Node>
    void readKeys(const Node* element);
    // Whether the picture is opaque at the point, taken from the widget's corner.
    bool opaqueAt(const Render::Texture* texture, IPoint point) const;

    TText caption;
    IPoint captionPosition;
    bool ticked = false;
    Render::Texture* tickNormal = nullptr;
    Render::Texture* tickActive = nullptr;
    Render::Texture* boxNormal = nullptr;
    Render::Texture* boxActive = nullptr;
    std::unique_ptr<GUI::CrossFadePicture> tickPicture;
    std::unique_ptr<GUI::CrossFadePicture> boxPicture;
    // Both "text" and "texture" were given.
    bool complete = false;
};
