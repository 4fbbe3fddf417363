/*
 * Joins a jar and an interface panel in one widget by passing each event to both bases, and
 * reports clicks to the board.
 */
#include "ISpy/ISpyHintButterfly.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "GUI/Widget.h"

ISpyHintButterfly::ISpyHintButterfly(const Core::XmlNode* element, GUI::Widget* owner_)
    : QuestBanka(), IterfaceItem(element, owner_)
{
}

ISpyHintButterfly::~ISpyHintButterfly() = default;

void ISpyHintButterfly::Draw()
{
    DrawInFrame([this] { QuestBanka::Draw(); });
}

void ISpyHintButterfly::Update(float dt)
{
    QuestBanka::Update(dt);
    IterfaceItem::Update(dt);
}

void ISpyHintButterfly::MouseMove(const IPoint& point)
{
    QuestBanka::MouseMove(point);
    IterfaceItem::MouseMove(point);
}

bool ISpyHintButterfly::MouseDown(const IPoint& point)
{
    // Click runs first and once; its result is both the message's data and the return value. The
    // board also hears of a click that gave nothing ("false"), while a click that gave something
    // never reaches the panel's own handling.
    const bool given = Click(point);
    if (IsUnderMouse() || given) {
        Layer* layer = Core::guiManager.getLayer("ISpyField");
        if (GUI::Widget* board = layer ? layer->getWidget("ISpyField") : nullptr)
            board->AcceptMessage(Message("ClickOnHint", given ? "true" : "false"));
    }
    return given || IterfaceItem::MouseDown(point);
}

void ISpyHintButterfly::InitButterflies() { RebuildButterflies(); }

std::string ISpyHintButterfly::GetTypeName() const { return "ISpyHintButterfly"; }
