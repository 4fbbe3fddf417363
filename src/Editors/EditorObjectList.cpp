/*
 * Shows a window of ten objects starting at first and shares its selection with the board by
 * reading and writing the board's selectedIndex directly. Presses and the wheel change that index;
 * Update then moves the window until the index lies inside it, so a selection made elsewhere on
 * the board is followed too. Init must supply the objects and the board before there is anything
 * to show or pick.
 */
#include "Editors/EditorObjectList.h"

#include <algorithm>
#include <string>

#include "Core/InputState.h"
#include "Editors/EditorDrawing.h"
#include "ISpy/ISpyField.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

const IRect EditorObjectList::objectListArea(10, 70, 180, 200);

namespace {

const Color kFill(155, 255, 0, 240);

} // namespace

EditorObjectList::EditorObjectList()
{
    // Row 0 is the top one at y 250 and row 9 the lowest at y 70, so together they fill
    // objectListArea exactly.
    for (int i = 0; i < kRows; ++i)
        rowRects[std::size_t(i)] = IRect(10, 250 - 20 * i, 180, 20);
}

void EditorObjectList::Init(std::vector<ISpyItemPtr>* objects_, ISpyField* board_)
{
    objects = objects_;
    board = board_;
}

void EditorObjectList::Draw()
{
    FillEditorRect(objectListArea, kFill);
    OutlineEditorRect(objectListArea, Color(50, 255, 50, 255));
    for (int i = 0; i < kRows && first + i < objectCount(); ++i) {
        const IRect& row = rowRects[std::size_t(i)];
        const int index = first + i;
        if (board && index == board->selectedIndex) {
            FillEditorRect(row, kFill, true);
            OutlineEditorRect(row, Color(255, 30, 30, 255));
        }
        const ISpyItemPtr& item = (*objects)[std::size_t(index)];
        std::string text = std::to_string(index) + ". ";
        // An empty pointer still takes up its row, showing its number alone, so rows and object
        // indices stay in step.
        if (item)
            text += item->objectId + " " + item->GetText(-1) + " (" + item->type + ")";
        Render::SetCurrentFont("EditorFont");
        Render::PrintString(IPoint(row.x + 3, row.y + 1), text, 0.8f, 0, false, false);
    }
}

void EditorObjectList::Update()
{
    if (!board)
        return;
    // The count bounds the loop even if the index cannot be reached. From first 0 to object 25 of
    // 30, first must become 16: one call moves it by 10, the next by 6.
    for (int i = 0; i < kRows && board->selectedIndex < first; ++i)
        AcceptMessage(Message("CaretUp"));
    for (int i = 0; i < kRows && first + kRows - 1 < board->selectedIndex; ++i)
        AcceptMessage(Message("CaretDown"));
}

bool EditorObjectList::MouseDown(IPoint point)
{
    if (!objectListArea.Contains(point))
        return false;
    for (int i = 0; i < kRows; ++i)
        if (rowRects[std::size_t(i)].Contains(point)) {
            // A press on a row without an object leaves the selection alone but still counts as
            // taken.
            if (board && first + i < objectCount())
                board->selectedIndex = first + i;
            return true;
        }
    return false;
}

void EditorObjectList::MouseUp(IPoint) {}

void EditorObjectList::MouseMove(IPoint) {}

void EditorObjectList::MouseWheel(int delta)
{
    if (!board || objectCount() == 0)
        return;
    const IPoint mouse = Core::inputState.GetMousePos();
    // The mouse position is shifted by the field's horizontal offset to match the coordinates of
    // the area.
    const IPoint onField(mouse.x - int(fieldOffsetX), mouse.y);
    if (objectListArea.Contains(onField))
        board->selectedIndex = std::clamp(board->selectedIndex - delta, 0, objectCount() - 1);
}

void EditorObjectList::AcceptMessage(const Message& message)
{
    if (message.is("CaretUp"))
        first = std::max(first - 1, 0);
    else if (message.is("CaretDown"))
        first = std::max(std::min(first + 1, objectCount() - kRows), 0);
}
