#pragma once
// What the two drop-down lists of the editors share: their list column
// (grey, ten rows of 200, first at (20, 540)) and their filling, "Init"
// (emptied, moved to the mouse, the parent named) and "AddItem".
#include <string>
#include <vector>

#include "Editors/EditorList.h"

namespace DropList {

EditorList MakeList(const std::string& title, GUI::Widget* owner, bool editable);
// False for any other message.
bool Fill(const Message& message, std::vector<std::string>& names, EditorList& list, GUI::Widget*& parent);
// The black veil over the whole screen, under the list.
void DrawVeil();

} // namespace DropList
