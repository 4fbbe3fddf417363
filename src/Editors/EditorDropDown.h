#pragma once
// A labelled header that opens a grid of option buttons below it and reports
// the option chosen; the grid never runs to more than 25 lines.
#include <string>
#include <vector>

#include "Editors/EditorButton.h"

class EditorDropDown
{
public:
    static constexpr int kOptionHeight = 18;

    EditorDropDown(const std::string& label, const IRect& header, int optionWidth);

    // One option per name, in order; the one equal to value starts on.
    void SetItems(const std::string& value, const std::vector<std::string>& names);
    void Draw();
    void Update(float dt);
    void MouseMove(IPoint point);
    bool MouseDown(IPoint point);
    // "Command" with the option's text when one is chosen; the list closes on
    // any release but one on the header.
    Message MouseUp(IPoint point);
    // "SetCurrentValue": the option of that text shows as on.
    void AcceptMessage(const Message& message);

    // ---- state, in declaration order
    std::string value;
    IRect header;
    std::vector<EditorButton> options;
    bool open = false;
    std::string label;
    int optionWidth = 0;
};
