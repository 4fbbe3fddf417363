/*
 * Builds the drop-down lists' column and handles the two messages that fill it. "Init" must come
 * first: it empties the caller's names, and each "AddItem" then appends one.
 */
#include "Editors/DropList.h"

#include "Core/InputState.h"
#include "Editors/EditorDrawing.h"
#include "People/MessageValues.h"

namespace DropList {

EditorList MakeList(const std::string& title, GUI::Widget* owner, bool editable)
{
    return EditorList(title, IPoint(20, 540), Color(130, 130, 130, 255), owner, 10, 200, editable);
}

bool Fill(const Message& message, std::vector<std::string>& names, EditorList& list, GUI::Widget*& parent)
{
    if (message.is("AddItem")) {
        names.push_back(message.getData());
        list.Refresh();
        return true;
    }
    if (!message.is("Init"))
        return false;
    // One layer's list serves every use: "Init" always starts it afresh.
    names.clear();
    // Refresh follows every change of the names, here and in "AddItem", so the list does not go on
    // showing the old entries.
    list.Refresh();
    parent = MessageValues::Read<GUI::Widget*>(message, "parent", nullptr, &VariableSet::getWidget);
    list.SetPosition(Core::inputState.GetMousePos());
    return true;
}

void DrawVeil() { FillEditorScreen(Color(0, 0, 0, 200)); }

} // namespace DropList
