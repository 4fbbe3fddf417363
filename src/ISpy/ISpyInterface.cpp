/*
 * Builds the items of a level's interface from XML and passes drawing, updates, mouse input and
 * messages on to them. LoadLayers fills the item list and the frame textures, but the items stay
 * undrawn and take no presses until ShowAll sets the shown flag they are gated by. The panel and
 * the frames do not depend on that flag and can be drawn as soon as their textures are set.
 */
#include "ISpy/ISpyInterface.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/ISpyHintButterfly.h"
#include "Render/Texture.h"

namespace {

const char* const kLogTitle = "ISpyInterface";

void drawAt(Render::Texture* texture, int x, int y)
{
    // Covers the frames before LoadLayers has run, when their pointers are still null.
    if (!texture)
        return;
    texture->Bind(0, 0);
    texture->Draw(x, y);
}

} // namespace

void ISpyInterface::LoadLayers(const Core::XmlNode* element, GUI::Widget* owner_)
{
    owner = owner_;
    shown = false;
    const Core::XmlNode* layers = element ? element->first_node("Layers") : nullptr;
    if (!element)
        Core::LogError(kLogTitle, "no \"Interface\" element: the board has no panels and no hint jar");
    else if (!layers)
        Core::LogError(kLogTitle, "\"Interface\" has no \"Layers\": the board has no panels and no hint jar");
    // Items are appended to whatever the list holds, so Clear has to come before a second load.
    // With no layers the loop does not run.
    for (const Core::XmlNode* layer = layers ? layers->first_node("layer") : nullptr; layer;
         layer = layer->next_sibling("layer")) {
        const std::string type = Core::GetStringAttr(layer, "type");
        if (type == "panel")
            items.push_back(std::make_unique<IterfaceItem>(layer, owner));
        else if (type == "hintbank")
            items.push_back(std::make_unique<ISpyHintButterfly>(layer, owner));
        else
            Core::LogError(kLogTitle, "a \"layer\" of type \"" + type + "\" is skipped: only \"panel\" and "
                                      "\"hintbank\" make items");
    }
    // The textures are fetched even when the XML part was missing, so the frames do not depend on
    // it.
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    panel = resources.GetTexture("ISpyPanel");
    leftFrame = resources.GetTexture("ISpyLeftFrame");
    topFrame = resources.GetTexture("ISpyTopFrame");
    rightFrame = resources.GetTexture("ISpyRightFrame");
    bottomFrame = resources.GetTexture("ISpyBottomFrame");
    moneyFrame = resources.GetTexture("ISpyMoneyFrame");
}

// Destroys the items only; the shown flag, the owner and the textures keep their values.
void ISpyInterface::Clear() { items.clear(); }

void ISpyInterface::ShowAll()
{
    shown = true;
    for (auto& item : items)
        item->AcceptMessage("In");
}

void ISpyInterface::DrawPanel() { drawAt(panel, 0, 0); }

void ISpyInterface::DrawFrames()
{
    drawAt(leftFrame, 0, 0);
    drawAt(topFrame, 234, 732);
    drawAt(bottomFrame, 234, 0);
    drawAt(rightFrame, 996, 78);
}

void ISpyInterface::DrawMoneyFrame() { drawAt(moneyFrame, 0, 0); }

void ISpyInterface::DrawItems()
{
    if (!shown)
        return;
    for (auto& item : items)
        item->Draw();
}

void ISpyInterface::Update(float dt)
{
    if (!shown)
        return;
    for (auto& item : items)
        item->Update(dt);
}

bool ISpyInterface::MouseDown(const IPoint& point)
{
    if (!shown)
        return false;
    for (auto& item : items)
        if (item->MouseDown(point))
            return true;
    return false;
}

void ISpyInterface::MouseUp(const IPoint& point)
{
    if (!shown)
        return;
    // A release goes to each item, unlike a press, so the one that took the press hears of it
    // wherever the pointer is by then.
    for (auto& item : items)
        item->MouseUp(point);
}

void ISpyInterface::MouseMove(const IPoint& point)
{
    for (auto& item : items)
        item->MouseMove(point);
}

void ISpyInterface::AcceptMessage(const std::string& name)
{
    // Handled ahead of the shown test, so the butterflies can be set up while the items are still
    // hidden.
    if (name == "InitButterflies") {
        for (auto& item : items)
            item->InitButterflies();
        return;
    }
    if (!shown)
        return;
    for (auto& item : items)
        item->AcceptMessage(name);
}
