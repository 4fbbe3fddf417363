#pragma once
// The interface item that carries the hint jar: it slides like any panel,
// draws the jar in its frame, and tells the board of every click on the
// jar ("ClickOnHint").
#include "ISpy/IterfaceItem.h"
#include "ISpy/QuestBanka.h"

class ISpyHintButterfly : public QuestBanka, public IterfaceItem
{
public:
    ISpyHintButterfly(const Core::XmlNode* element, GUI::Widget* owner);
    ~ISpyHintButterfly() override;

    void Draw() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    bool MouseDown(const IPoint& point) override;
    void InitButterflies() override;
    std::string GetTypeName() const override;
};
