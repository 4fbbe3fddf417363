/*
 * Draws one property as an editor row and turns mouse and message input into changes of its value.
 * The text lives in two places: property.value is the stored one, while the box holds what is
 * being typed. commit carries the box's text into the property and checks it; resetBox carries the
 * stored text back, so code that changes property.value directly must call resetBox too. The mouse
 * handlers set active, which decides whether typed keys get through AcceptMessage to the box.
 */
#include "Editors/PropertyRowView.h"

#include <algorithm>

#include "Core/InputState.h"
#include "Core/StringUtils.h"
#include "Core/Utf8.h"
#include "Editors/EditorDrawing.h"
#include "ISpy/ISpyField.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

namespace {

const int kNameColumn = 100;
const int kRowHeight = 20;
const int kNameLetters = 13;
const int kCopy = -67;
const int kPaste = -86;
const int kEscape = -27;
const int kEnter = -13;

// A string variable of the message; empty when it has none of that name or
// kind, so a malformed message cannot throw.
std::string StringVariable(const Message& message, const std::string& name)
{
    const auto& values = message.getVariables().values();
    const auto it = values.find(name);
    // The pointer form of boost::get yields null for a value of another type, where the reference
    // form would throw.
    const std::string* text = it == values.end() ? nullptr : boost::get<std::string>(&it->second);
    return text ? *text : std::string();
}

} // namespace

std::string PropertyRowView::clipboard;

PropertyRowView::PropertyRowView()
    : box("default", EditorBoxDescription()), rect(-100, -100, 100, kRowHeight), property("group", "string", "")
{
    box.AcceptMessage(Message("Set", ""));
}

// Draw puts the name kNameColumn to the left of rect.x, so position (10, 40) gives a name at x 10
// and a value box at x 110.
PropertyRowView::PropertyRowView(const PropertyRow& property_, IPoint position)
    : showName(true), box("default", EditorBoxDescription()),
      rect(position.x + kNameColumn, position.y, kNameColumn, kRowHeight), property(property_)
{
    resetBox();
    property.CheckValue();
}

// Here point is the corner of the value box itself: unlike in the constructor, nothing is added
// for the name column.
void PropertyRowView::setPosition(IPoint point)
{
    rect.x = point.x;
    rect.y = point.y;
}

// nameWidth sizes what Draw paints and clips, rect.width what hitRect tests, so the two must
// change together.
void PropertyRowView::setWidth(int w)
{
    nameWidth = w;
    rect.width = w;
}

void PropertyRowView::SetValueText(const std::string& text)
{
    property.value = text;
    resetBox();
}

void PropertyRowView::resetBox() { box.AcceptMessage(Message("Set", property.value)); }

void PropertyRowView::commit() { property.SetValue(box.QueryState(Message("Text")).getData()); }

void PropertyRowView::Update(float dt) { box.Update(dt); }

void PropertyRowView::Draw()
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(rect.x), float(rect.y), 0.0f));
    if (property.checkState < PropertyRow::Valid) {
        FillEditorRect(IRect(-kNameColumn, 0, nameWidth, kRowHeight),
                       property.checkState == PropertyRow::Invalid ? Color(255, 30, 30, 180)
                                                                   : Color(255, 150, 60, 180));
    }
    if (showName) {
        Render::SetCurrentFont("EditorFont");
        Render::PrintString(IPoint(-kNameColumn, 0), Core::Utf8Substr(property.name, 0, kNameLetters), 1.0f, 0,
                            false, false);
    }
    // An idle row keeps its value inside the box; the edited one lets it run on.
    if (!active)
        Render::device->PushClipRect(IRect(0, 0, nameWidth, kRowHeight), true, true, true, true);
    const bool selectable = property.type == "selectable";
    if (selectable) {
        FillEditorRect(IRect(0, 0, nameWidth, kRowHeight), Color(100, 255, 100, 255));
    } else {
        box.DrawBox(active);
    }
    // An idle row prints the stored value, not the box's text, so typing that was never committed
    // is not what gets printed here.
    if (!active || selectable) {
        Render::SetCurrentFont("EditorFont2");
        Render::PrintString(IPoint(0, 0), property.value, 1.0f, 0, false, false);
    }
    // Has to test the same flag as the push above, or the clip stack would be left unbalanced.
    if (!active)
        Render::device->PopClipRect();
    Render::device->PopMatrix();
}

IRect PropertyRowView::hitRect() const
{
    IRect r = rect;
    r.width = std::max(r.width, Render::GetStringWidthInFont(property.value, "EditorFont2"));
    return r;
}

bool PropertyRowView::MouseDown(IPoint point)
{
    const bool onValue = hitRect().Contains(point);
    active = onValue;
    if (property.type == "selectable" && onValue) {
        active = false;
        if (theBoard)
            theBoard->AcceptMessage(Message("OnClickSelectRect", property.selectList));
        return true;
    }
    if (active)
        box.MouseDown(toBox(point));
    return active;
}

// The release decides anew: a press on the value let go elsewhere leaves the row idle.
void PropertyRowView::MouseUp(IPoint point)
{
    // A selectable value is chosen from the board's list, never typed: the
    // release that ends its click must not make it the edited row.
    active = property.type != "selectable" && hitRect().Contains(point);
}

void PropertyRowView::MouseMove(IPoint point)
{
    if (active)
        box.MouseMove(toBox(point));
}

void PropertyRowView::MouseDoubleClick(IPoint point)
{
    if (active)
        box.MouseDoubleClick(toBox(point));
}

// The branches above the active test reach idle rows as well, so an owner can commit, reset or
// check a row nobody is editing; key handling has to stay below that test.
void PropertyRowView::AcceptMessage(const Message& message)
{
    if (message.is("Commit")) {
        commit();
    } else if (message.is("ResetValue")) {
        resetBox();
    } else if (message.is("PasteObjectId")) {
        if (active && property.type == "string") {
            property.value = message.getData();
            resetBox();
        }
    } else if (message.is("SetEValue")) {
        // Without the findName test a message lacking "name" would read as an empty name and match
        // a row whose property has none.
        if (message.getVariables().findName("name") && StringVariable(message, "name") == property.name) {
            property.value = StringVariable(message, "value");
            resetBox();
        }
    } else if (message.is("CheckValue")) {
        property.CheckValue();
    } else if (!active) {
        return;
    } else if (message.is("KeyPress") && Core::IsControlDown()) {
        // While Ctrl is down the key never reaches the box. Copy takes the stored value, not
        // uncommitted typing, and paste replaces the whole stored value without a check.
        const int code = Core::StrToInt(message.getData());
        if (code == kCopy) {
            clipboard = property.value;
        } else if (code == kPaste) {
            property.value = clipboard;
            resetBox();
        }
    } else {
        // The box handles the key first, so Enter commits the text as the box leaves it. Escape
        // returns to property.value, which a paste has already changed.
        box.AcceptMessage(message);
        if (message.is("KeyPress")) {
            const int code = Core::StrToInt(message.getData());
            if (code == kEscape)
                resetBox();
            else if (code == kEnter)
                commit();
        }
    }
}
