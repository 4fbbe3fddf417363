#pragma once
// A coloured box with a question and the buttons "Yes" and "Cancel"; "Yes"
// hands the stored command to the level widget, or to the widget that asked
// when one is named. While shown it takes every press.
#include <string>
#include <vector>

#include "Editors/EditorButton.h"
#include "math/Color.h"

namespace GUI {
class Widget;
}

class EditorQuestionBox
{
public:
    EditorQuestionBox();

    // The box moves to position, as wide as the question and 10 more.
    void Show(const std::string& command, const std::string& question, IPoint position, const Color& colour,
              GUI::Widget* receiver = nullptr);
    void Draw();
    bool MouseDown(IPoint point);
    void MouseUp(IPoint point);

    // ---- state, in declaration order
    Color colour;
    bool visible = false;
    IRect rect;
    std::string question;
    std::string command;
    std::vector<EditorButton> buttons;
    GUI::Widget* receiver = nullptr; // not owned; null: the level widget

private:
    IPoint inBox(IPoint point) const { return IPoint(point.x - rect.x, point.y - rect.y); }
};
