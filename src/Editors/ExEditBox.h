#pragma once
// The developer editors' one-line text field: the engine edit box with a
// caret that stands anywhere in the text (arrows, Home, End, Delete,
// Backspace, typing and a double click place it). Outside developer mode it
// behaves as the engine edit box.
#include <string>

#include <tinyxml.h>

#include "GUI/EditBox.h"
#include "math/IRect.h"

class ExEditBox : public GUI::EditBox
{
public:
    ExEditBox(const std::string& name, const TiXmlElement* description);
    // Rows are kept by value in the editors' lists, and their boxes with them.
    ExEditBox(const ExEditBox& other);
    ExEditBox& operator=(const ExEditBox& other);

    // textRect and frameRect from the current text and font.
    void UpdateRects();
    // The editors draw the box through this, never through Draw.
    void DrawBox(bool active);

    // Never takes the press: the owner decides what a click means.
    bool MouseDown(IPoint point) override;
    void MouseDoubleClick(IPoint point) override;
    void MouseWheel(int delta) override;
    void AcceptMessage(const Message& message) override;

    // ---- state, in declaration order; the caret counts code points
    int caretPos = 0;
    IRect textRect;
    IRect frameRect;

private:
    void copyFrom(const ExEditBox& other);
    // Caret editing of one key code (developer mode).
    void editKey(int code);
};

// The description every editor row builds its box from: limit 30, font
// "EditorFont2", at (0, 0).
const TiXmlElement* EditorBoxDescription();
