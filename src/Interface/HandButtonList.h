#pragma once
// The hand buttons of one screen or panel, shared, in the order of adding:
// the owner hands the list its mouse, update and layout, and the list hands
// them on to every button.
#include <memory>
#include <string>
#include <vector>

#include "Interface/HandButton.h"

class HandButtonList
{
public:
    using ButtonPtr = std::shared_ptr<HandButton>;

    HandButtonList() = default;
    // Lets every button go.
    ~HandButtonList();

    void Add(ButtonPtr button);
    int Size() const { return int(buttons.size()); }
    void Clear();
    // The first button of the name; empty when none.
    ButtonPtr Find(const std::string& name) const;

    void Update(float dt);
    // The same point and flag to every button: with a flag, only the first
    // button under the mouse takes it.
    void MouseMove(const IPoint& point, bool* taken = nullptr);
    // Offered to each button in order until one takes it.
    bool MouseDown(const IPoint& point);
    void MouseUp(const IPoint& point);
    void Layout(const IPoint& offset, float scale);
    // Moves the first button of the name; nothing for an unknown name.
    void SetPosition(const std::string& name, IPoint centre);
    // Clears every hover, as a mouse move far away from all buttons does.
    void Show();

    const std::vector<ButtonPtr>& Buttons() const { return buttons; }

private:
    std::vector<ButtonPtr> buttons;
};
