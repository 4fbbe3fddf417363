/*
 * Keeps a column of row views in step with a string vector that belongs to someone else. The
 * strings are the master copy: a key goes to the selected row, the row's committed text is written
 * back to the vector, and Refresh rebuilds the views from it. Presses set the selection, while
 * button commands and keys come together in AcceptMessage, which then derives the scroll from the
 * selection. SetItems has to come first, since without strings there are no rows to select or
 * edit.
 */
#include "Editors/EditorList.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Core/MessageManager.h"
#include "Core/StringUtils.h"
#include "Editors/EditorDrawing.h"
#include "GUI/Widget.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

namespace {

// Every list gets a name of its own, so lists of equal titles tell their
// "Activate" apart.
int listCounter = 0;

// Virtual key codes with the sign turned, so they cannot collide with typed characters, which are
// positive.
const int kDown = -40;
const int kUp = -38;
const int kEnter = -13;

} // namespace

std::vector<EditorButton> EditorList::sharedListButtons;

EditorList::EditorList(const std::string& title_, IPoint position_, const Color& background_, GUI::Widget* owner_,
                       int visibleRows_, int width_, bool editable_)
    : width(width_), visibleRows(visibleRows_), owner(owner_), title(title_),
      name(title_ + std::to_string(listCounter++)), position(position_), background(background_),
      editable(editable_)
{
}

void EditorList::LoadSharedListButtons(const Core::XmlNode* element)
{
    sharedListButtons = LoadEditorButtons(element);
}

void EditorList::SetItems(std::vector<std::string>* names_)
{
    // The shared buttons are copied here, so they must be loaded before this call. It also
    // replaces whatever SetButtons gave earlier, so a list with buttons of its own needs
    // SetButtons after SetItems.
    if (editable)
        buttons = sharedListButtons;
    else
        buttons.clear();
    names = names_;
    Refresh();
}

void EditorList::SetButtons(const std::vector<EditorButton>& buttons_)
{
    if (editable)
        buttons = buttons_;
}

void EditorList::SetPosition(IPoint point)
{
    position = point;
    Refresh();
}

// An empty list has no valid row and yields -1. The test must come first, because std::clamp is
// undefined when its upper bound, here -1, lies below the lower one.
int EditorList::clampedRow(int index) const { return count == 0 ? -1 : std::clamp(index, 0, count - 1); }

// Brings count, selection and rows into line with the strings. It has to run after any change to
// the vector's size, before rows is indexed by the selection again.
void EditorList::Refresh()
{
    if (!names) {
        rows.clear();
        return;
    }
    count = int(names->size());
    // Count is updated first, so a selection past a shortened list moves to the new last row.
    selected = clampedRow(selected);
    if (count == 0) {
        rows.clear();
        return;
    }
    rows.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        PropertyRowView& row = rows[std::size_t(i)];
        row.setWidth(width);
        row.SetValueText((*names)[std::size_t(i)]);
        // position is the top of the column and y grows upwards. With position.y at 300, row 0 has
        // its lower edge at 280 and row 2 at 240.
        row.setPosition(IPoint(position.x, position.y - kRowHeight * i - kRowHeight));
    }
}

int EditorList::GetActiveSelection() const { return active ? clampedRow(selected) : -1; }

// Takes a point as it appears on screen. With position.y 300 and scroll 2, a point at y 270
// becomes 230, which is 70 below the top and so row 3.
bool EditorList::HitRow(IPoint point, int index) const
{
    const IPoint p = unscrolled(point);
    const int rx = p.x - position.x;
    const int ry = position.y - p.y;
    return 0 < rx && rx < width && ry / kRowHeight == index;
}

void EditorList::Draw()
{
    const int columnHeight = kRowHeight * visibleRows;
    Render::device->PushMatrix();
    const IRect column(position.x - 1, position.y - 1 - columnHeight, width, columnHeight + 2);
    FillEditorRect(column, background);
    OutlineEditorRect(column, background, true);

    Render::SetCurrentFont("GardenTitle");
    Render::PrintString(IPoint(position.x + 3, position.y + Render::GetCurrentFontHeight() / 2), title, 1.0f, 0,
                        true, false);

    // The clip is set before the scroll translation, so it stays on the visible column while the
    // rows move beneath it.
    Render::device->PushClipRect(IRect(position.x, position.y - columnHeight, width, columnHeight), false, true,
                                 false, true);
    Render::device->PushMatrix();
    // Moves the rows up by whole rows, the counterpart of unscrolled(), which takes the same
    // amount off incoming points.
    Render::device->Translate(math::Vector3(0.0f, float(kRowHeight * scroll), 0.0f));
    for (int i = 0; i < int(rows.size()); ++i) {
        if (i == selected && active) {
            FillEditorRect(IRect(position.x - 1, position.y - kRowHeight * (selected + 1) - 2, width + 2, 22),
                           Color(0, 0, 255, 255));
        }
        rows[std::size_t(i)].Draw();
    }
    Render::device->PopMatrix();
    Render::device->PopClipRect();

    // The row matrix has been popped by now, so the buttons are drawn relative to the column's top
    // left corner and do not scroll with the rows.
    Render::device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    for (EditorButton& button : buttons)
        button.Draw();
    Render::device->PopMatrix();
}

void EditorList::Update(float dt)
{
    for (EditorButton& button : buttons)
        button.Update(dt);
    // At most the selected row stays in editing.
    for (int i = 0; i < int(rows.size()); ++i) {
        if (i == selected)
            rows[std::size_t(i)].Update(dt);
        else
            rows[std::size_t(i)].setActive(false);
    }
}

bool EditorList::MouseDown(IPoint point)
{
    const IPoint p = unscrolled(point);
    const IPoint local(p.x - position.x, p.y - position.y);
    for (EditorButton& button : buttons)
        if (button.MouseDown(local))
            return true;
    // A press that no button took drops the active state first; it comes back below only if the
    // press lands on an existing row.
    active = false;
    for (PropertyRowView& row : rows)
        if (row.MouseDown(p))
            break;
    const int rx = p.x - position.x;
    const int ry = position.y - p.y;
    if (rx < 1 || rx >= width)
        return false;
    // May lie outside the rows until it is clamped below. With 3 rows, a press 90 below the top
    // gives 4, so the list stays inactive and row 2 is selected.
    selected = ry / kRowHeight;
    if (selected >= 0 && selected < count) {
        toOwner(Message("Activate", name));
        // Set after the owner has been told, so the list ends up active whatever the owner did
        // with the message.
        active = true;
    }
    selected = clampedRow(selected);
    return true;
}

Message EditorList::MouseUp(IPoint point)
{
    const IPoint p = unscrolled(point);
    for (PropertyRowView& row : rows)
        row.MouseUp(p);
    const IPoint local(p.x - position.x, p.y - position.y);
    for (EditorButton& button : buttons) {
        const Message m = button.MouseUp(local);
        if (m.is("Command")) {
            // The command is carried out here before it is returned, so a caller must not hand it
            // back to this list.
            AcceptMessage(m);
            return m;
        }
    }
    return Message("No");
}

void EditorList::MouseMove(IPoint point)
{
    mousePoint = unscrolled(point);
    if (selected >= 0 && selected < int(rows.size()))
        rows[std::size_t(selected)].MouseMove(mousePoint);
}

void EditorList::MouseDoubleClick(IPoint point)
{
    if (selected >= 0 && selected < int(rows.size()))
        rows[std::size_t(selected)].MouseDoubleClick(point);
}

void EditorList::MouseWheel(int delta)
{
    // When all rows fit there is nothing to scroll, and the clamp below would get an upper bound
    // under 0.
    if (count <= visibleRows) {
        scroll = 0;
        return;
    }
    const IRect column(position.x, position.y - kRowHeight * visibleRows, width, kRowHeight * visibleRows);
    // A positive delta moves towards the top. 30 rows with 10 visible allow a scroll of 0 to 20.
    if (column.Contains(Core::inputState.GetMousePos()))
        scroll = std::clamp(scroll - delta, 0, count - visibleRows);
}

void EditorList::toOwner(const Message& message)
{
    if (owner)
        owner->AcceptMessage(message);
}

bool EditorList::AcceptMessage(const Message& message)
{
    // Outside developer mode a key matches no branch and is merely passed on to the queue.
    if (message.is("KeyPress") && gameInfo && gameInfo->getBool("DevMode")) {
        if (!devKey(message))
            return false;
    } else if (message.is("Activate")) {
        // An "Activate" with another list's name switches this one off, which keeps one list
        // active among those that hear it.
        active = message.getData() == name;
    } else if (message.is("Command", "cell_insert")) {
        insertRow();
    } else if (message.is("Command", "cell_delete")) {
        deleteRow();
    } else if (message.is("SetActive")) {
        selected = clampedRow(message.getIntegerParam());
    }
    keepInView();
    Core::messageManager.putMessage(message);
    return false;
}

bool EditorList::devKey(const Message& message)
{
    // Every button hears the key, also after one has matched.
    for (EditorButton& button : buttons) {
        const Message command = button.AcceptMessage(message);
        if (command.is("Command"))
            AcceptMessage(command);
    }
    // Tested after the buttons, because a command from one of them may have deleted the selected
    // row.
    if (!active || selected < 0 || selected >= count) {
        active = false;
        return false;
    }
    const int code = Core::StrToInt(message.getData());
    if (code == kDown || code == kEnter || code == kUp) {
        // Enter moves down just as the down key does, and both stop at the last row.
        selected = clampedRow(code == kUp ? selected - 1 : selected + 1);
        rows[std::size_t(selected)].setActive(true);
    }
    // Taken after the move, so the newly selected row is the one that receives the key. Its text
    // is then committed and stored in the strings, since Refresh would otherwise overwrite it with
    // the old text.
    PropertyRowView& row = rows[std::size_t(selected)];
    row.AcceptMessage(message);
    row.AcceptMessage(Message("Commit"));
    (*names)[std::size_t(selected)] = row.property.value;
    Refresh();
    return true;
}

void EditorList::insertRow()
{
    if (!names)
        return;
    // With no valid selection the new row goes to the end. In an empty list selected becomes -1
    // and then 0, the one valid place to insert.
    if (selected < 0 || selected >= count)
        selected = count - 1;
    ++selected;
    names->insert(names->begin() + selected, std::string());
    // Creates the row view that the next line indexes.
    Refresh();
    rows[std::size_t(selected)].setActive(true);
    toOwner(Message("Activate", name));
    toOwner(Message("OnInsertItem", title, selected));
}

void EditorList::deleteRow()
{
    if (!names || selected < 0 || selected >= count)
        return;
    // Sent before the erase, so the owner can still find the string at that index; an insertion is
    // reported after the string is in place.
    toOwner(Message("OnDeleteItem", title, selected));
    names->erase(names->begin() + selected);
    Refresh();
}

void EditorList::keepInView()
{
    if (selected >= count) {
        selected = -1;
        scroll = 0;
        return;
    }
    // Puts a selection beyond the first page on the last visible line: row 12 with 10 visible rows
    // gives scroll 3. A selection within the first page, or none, gives 0.
    scroll = std::max(0, selected - visibleRows + 1);
}
