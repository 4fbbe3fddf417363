#pragma once
// A property drawn as a row: its name on the left (red or orange when the
// value fails its check), its value in an edit box on the right. The row
// commits, reverts, copies and pastes the value; its owner hands it points in
// its own coordinates and the messages it receives.
#include <string>

#include "Editors/ExEditBox.h"
#include "Editors/PropertyRow.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class PropertyRowView
{
public:
    // An unnamed, empty text row off screen.
    PropertyRowView();
    // A named row whose value box has its corner 100 to the right of position.
    PropertyRowView(const PropertyRow& property, IPoint position);

    void setPosition(IPoint point);
    void setWidth(int w);
    void setActive(bool on) { active = on; }
    // The value and the box without a check.
    void SetValueText(const std::string& text);

    void Update(float dt);
    void Draw();
    // Whether the press landed on the value (a "selectable" row asks the
    // board for its list instead and never becomes the edited one).
    bool MouseDown(IPoint point);
    void MouseUp(IPoint point);
    void MouseMove(IPoint point);
    void MouseDoubleClick(IPoint point);
    void AcceptMessage(const Message& message);

    // The text every row's Ctrl+C and Ctrl+V share; empty at start.
    static std::string clipboard;

    // ---- state, in declaration order
    int nameWidth = 100;
    bool showName = false;
    bool active = false;
    ExEditBox box;
    IRect rect;
    PropertyRow property;

private:
    // rect, widened to the value's text when that is wider.
    IRect hitRect() const;
    IPoint toBox(IPoint point) const { return IPoint(point.x - rect.x, point.y - rect.y); }
    void resetBox();
    void commit();
};
