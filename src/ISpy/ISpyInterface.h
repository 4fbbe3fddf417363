#pragma once
// The interface around the board of a hidden-object level: the panel and
// the frames drawn around it, and the items that slide in when a level
// starts (button panels and the hint jar). The level widget owns it.
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "ISpy/IterfaceItem.h"
#include "math/IPoint.h"

namespace GUI {
class Widget;
}
namespace Render {
class Texture;
}

class ISpyInterface
{
public:
    ISpyInterface() = default;

    // The items of the "Layers" of an "Interface" element, in order; their
    // buttons report to the owner.
    void LoadLayers(const Core::XmlNode* element, GUI::Widget* owner);
    void Clear();
    void ShowAll();
    void DrawPanel();
    void DrawFrames();
    void DrawMoneyFrame();
    void DrawItems();
    void Update(float dt);
    // The first item in order that takes the press ends the offer.
    bool MouseDown(const IPoint& point);
    void MouseUp(const IPoint& point);
    // Shown or not: the jar steers the cursor even while hidden.
    void MouseMove(const IPoint& point);
    void AcceptMessage(const std::string& name);

    bool shown = false;
    std::vector<std::unique_ptr<IterfaceItem>> items;
    GUI::Widget* owner = nullptr;
    Render::Texture* panel = nullptr;
    Render::Texture* leftFrame = nullptr;
    Render::Texture* topFrame = nullptr;
    Render::Texture* rightFrame = nullptr;
    Render::Texture* bottomFrame = nullptr;
    Render::Texture* moneyFrame = nullptr;
};
