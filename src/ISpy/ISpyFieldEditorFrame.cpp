// The board editor's side of the board's frame: the items drawn whatever
// their state with the selected one blinking, the overlay, the editor's
// controls' update and the mouse while the editor is on.
#include <algorithm>
#include <cmath>
#include <string>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Editors/ItemPropertyEditor.h"
#include "ISpy/BoardFrame.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpySwingPurchase.h"
#include "ISpy/ISpyWidget.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

namespace {

// Shows the editor over the board and routes the mouse to its controls. The switches set by the
// editor's commands decide which items and marks are drawn, and the selected index ties the
// drawing to the item's window. Two kinds of points are in use: windows, buttons, selector and
// panel take screen points, while the items and the editor's tools take board points, shifted by
// the field offset. On a press the controls are asked in a fixed order, and only a press that none
// of them takes reaches the items.
bool DevMode() { return gameInfo && gameInfo->getBool("DevMode"); }

// Four arms of that length, each starting one pixel beside the middle.
void DrawCross(const FPoint& at, float arm)
{
    Render::DrawLine(FPoint(at.x - arm, at.y), FPoint(at.x - 1.0f, at.y));
    Render::DrawLine(FPoint(at.x + 1.0f, at.y), FPoint(at.x + arm, at.y));
    Render::DrawLine(FPoint(at.x, at.y - arm), FPoint(at.x, at.y - 1.0f));
    Render::DrawLine(FPoint(at.x, at.y + 1.0f), FPoint(at.x, at.y + arm));
}

// The corner moves out by the margin and the size grows by twice as much, so all four sides gain
// equally: 10, 10, 50, 20 grown by 1 is 9, 9, 52, 22.
IRect Grown(const IRect& r, int by) { return IRect(r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by); }

} // namespace

void ISpyField::drawEditedItems()
{
    BoardFrame frame;
    const int count = int(objects.size());
    // Above means a higher index here. Those items are drawn first and so lie beneath the selected
    // one on the picture.
    if (drawAboveSelected)
        for (int i = count - 1; i > selectedIndex; --i)
            if (objects[std::size_t(i)])
                objects[std::size_t(i)]->Draw();
    if (const ISpyItemPtr selected = selectedItem()) {
        // The opacity swings between 0.2 and 0.9, so the selected item never vanishes completely,
        // and one blink takes about a second (pi / 3).
        Render::PushAlpha(std::fabs(std::sin(boardClock * 3.0f)) * 0.7f + 0.2f);
        selected->Draw();
        Render::PopAlpha();
    }
    if (drawBelowSelected)
        for (int i = std::min(selectedIndex, count) - 1; i >= 0; --i)
            if (objects[std::size_t(i)])
                objects[std::size_t(i)]->Draw();
}

void ISpyField::DrawEditor()
{
    if (!ISpyEditorMode)
        return;
    // The desk column goes grey.
    Render::device->EnableTexturing(false);
    Render::PushColor(Color(100, 100, 100, 255));
    Render::DrawRectUV(IRect(0, 0, 155, 768), 0.0f, 1.0f, 0.0f, 1.0f);
    Render::PopColor();
    Render::device->EnableTexturing(true);

    const ISpyItemPtr selected = selectedItem();
    if (selected) {
        BoardFrame frame;
        Render::PushColor(Color(0, 0, 255, 200));
        Render::device->EnableTexturing(false);
        const IRect rect = selected->GetRect();
        // Two frames, one and two pixels outside the item, make a thicker border that leaves its
        // own picture uncovered.
        Render::DrawFrame(Grown(rect, 1));
        Render::DrawFrame(Grown(rect, 2));
        Render::device->EnableTexturing(true);
        Render::PopColor();

        if (highlightSelected) {
            Render::device->SetBlendMode(2);
            // Unlike the blinking above, this extra pass runs from fully clear to full strength.
            // The blend mode is put back afterwards, or everything drawn later would use it.
            Render::PushAlpha(std::sin(boardClock * 8.0f) * 0.5f + 0.5f);
            selected->Draw();
            Render::PopAlpha();
            Render::device->SetBlendMode(0);
        }
        if (effectCenterMode) {
            Render::device->EnableTexturing(false);
            Render::PushColor(Color(255, 10, 10, 255));
            // The large cross marks the item's position, the small one the pivot of a swinging
            // item. The cast is checked, so an item with that type name but another class gets
            // just the first cross.
            const IPoint at = selected->GetPosition();
            DrawCross(FPoint(float(at.x), float(at.y)), 20.0f);
            if (selected->type == "Moving2")
                if (auto* swinging = dynamic_cast<ISpySwingPurchase*>(selected.get()))
                    DrawCross(swinging->GetPivotPoint(), 5.0f);
            Render::PopColor();
            Render::device->EnableTexturing(true);
        }
    }

    if (rectSelecting) {
        const IPoint mouse = Core::inputState.GetMousePos();
        // The start is a raw mouse position, so the box is in screen points and its moving corner
        // is held within 1024 by 768. Taking minimum and absolute difference lets the drag go any
        // way: from 300, 200 to 100, 250 gives a corner at 100, 200, width 200 and height 50.
        const IPoint end(std::clamp(mouse.x, 0, 1024), std::clamp(mouse.y, 0, 768));
        const IRect box(std::min(rectStart.x, end.x), std::min(rectStart.y, end.y), std::abs(end.x - rectStart.x),
                        std::abs(end.y - rectStart.y));
        Render::device->EnableTexturing(false);
        Render::PushColor(Color(255, 255, 0, 255));
        Render::DrawFrame(box);
        Render::PopColor();
        Render::device->EnableTexturing(true);
        Render::SetCurrentFont("arial");
        Render::PrintStringAt(576, 507, "w: " + std::to_string(box.width), 1.0f, 0, false, false);
        Render::PrintStringAt(576, 497, "h : " + std::to_string(box.height), 1.0f, 0, false, false);
    }

    {
        // The item list stands on the board.
        BoardFrame frame;
        editorTools.Draw();
    }
    for (EditorButton& button : editorButtons)
        button.Draw();
    levelSelector.Draw();
    if (showGeneralWindow && selected)
        if (const auto editor = selectedEditor())
            editor->Draw();
    // Drawn last, so it lies over the other controls; editorMouseDown also asks it first.
    editorPanel.Draw();
}

void ISpyField::updateEditor(float dt)
{
    if (!DevMode() || !ISpyEditorMode)
        return;
    for (EditorButton& button : editorButtons)
        button.Update(dt);
    if (selectedIndex != -1 && showGeneralWindow)
        if (const auto editor = selectedEditor())
            editor->Update(dt);
    editorTools.Update();
}

void ISpyField::editorMouseMove(const IPoint& point)
{
    if (selectedIndex != -1 && (showGeneralWindow || moveObjectMode))
        if (const auto editor = selectedEditor())
            editor->MouseMove(point);
    // The tools are drawn within the board's frame, so they need the shifted point, while the
    // selector takes the screen point.
    editorTools.MouseMove(IPoint(point.x - GetFieldOffsetX(), point.y));
    levelSelector.MouseMove(point);
}

bool ISpyField::editorMouseDown(const IPoint& point)
{
    // Cleared first, so that a press taken by a control below leaves no selection rectangle
    // behind.
    rectSelecting = false;
    const IPoint p(point.x - GetFieldOffsetX(), point.y);
    if (editorPanel.MouseDown(point) || levelSelector.MouseDown(point))
        return true;
    for (EditorButton& button : editorButtons)
        if (button.MouseDown(point))
            return true;
    // With Control held the window is passed over, so the press can reach an item whose id is to
    // be pasted.
    if (!Core::IsControlDown() && selectedIndex != -1 && (showGeneralWindow || moveObjectMode))
        if (const auto editor = selectedEditor())
            if (editor->MouseDown(point))
                return true;
    if (editorTools.MouseDown(p))
        return true;
    rectSelecting = true;
    rectStart = Core::inputState.GetMousePos();
    // The front of the list is drawn last, so the first hit is the topmost item under the mouse.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const ISpyItemPtr item = objects[i];
        if (!item || !item->IsPointInside(p))
            continue;
        if (Core::IsControlDown()) {
            // The clicked item's id goes to the window of the item already selected, and the
            // selection stays as it is.
            if (const auto editor = selectedEditor())
                editor->AcceptMessage(Message("PasteObjectId", item->objectId));
        } else {
            selectedIndex = int(i);
        }
        return false;
    }
    // A press that hits no item counts for the click limiter, just as it does in play.
    if (clickModerator)
        clickModerator->OnClick(point);
    return false;
}

void ISpyField::editorMouseUp(const IPoint& point)
{
    editorTools.MouseUp(IPoint(point.x - GetFieldOffsetX(), point.y));
    // Its Apply sends the board "ApplyChange".
    if (!Core::IsControlDown() && selectedIndex != -1 && (showGeneralWindow || moveObjectMode))
        if (const auto editor = selectedEditor())
            editor->MouseUp(point);
    const Message chosen = levelSelector.MouseUp(point);
    if (chosen.is("Command")) {
        // Choosing a level ends the handling: neither the buttons nor the panel see this release.
        SendToLevelWidget(Message("LoadLevel", chosen.getData()));
        return;
    }
    for (EditorButton& button : editorButtons) {
        const Message command = button.MouseUp(point);
        if (command.is("Command")) {
            // The command is run at once and the search stops, so one release triggers at most one
            // button.
            AcceptMessage(command);
            break;
        }
    }
    editorPanel.MouseUp(point);
}
