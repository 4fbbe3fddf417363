/*
 * Lays its options out as a grid when the items are set, then offers a press or release to the
 * header first and to the options only while the list is open. A press on the header toggles the
 * list; a press and release on an option turn into a "Command", which closes the list and updates
 * the on state of all options. The option rectangles are computed from the header in SetItems, so
 * a header moved later needs SetItems again.
 */
#include "Editors/EditorDropDown.h"

#include "Editors/EditorDrawing.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

namespace {

const char* const kOptionTexture = "#cell_button_type";
// One column more for every 25 names.
const int kLinesPerColumn = 25;

} // namespace

EditorDropDown::EditorDropDown(const std::string& label_, const IRect& header_, int optionWidth_)
    : header(header_), label(label_), optionWidth(optionWidth_)
{
}

void EditorDropDown::SetItems(const std::string& value_, const std::vector<std::string>& names)
{
    value = value_;
    options.clear();
    // 24 names give 1 column and 24 lines; 25 names give 2 columns and 13 lines.
    const int columns = int(names.size()) / kLinesPerColumn + 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int index = int(i);
        // Names run across before they run down. With 2 columns, index 3 lands in column 1 of the
        // second line, at header.y - 36.
        const IRect rect(header.x + (index % columns) * optionWidth, header.y - kOptionHeight * (index / columns + 1),
                         optionWidth, kOptionHeight);
        options.emplace_back(names[i], rect, kOptionTexture, value);
    }
}

void EditorDropDown::Draw()
{
    FillEditorRect(header, Color(0, 200, 0, 155));
    Render::SetCurrentFont("arial");
    Render::PrintString(IPoint(header.x + 2, header.y + header.height / 2), label, 1.0f, 0, true, false);
    if (open)
        for (EditorButton& option : options)
            option.Draw();
}

void EditorDropDown::Update(float dt)
{
    if (open)
        for (EditorButton& option : options)
            option.Update(dt);
}

void EditorDropDown::MouseMove(IPoint point)
{
    for (EditorButton& option : options)
        option.MouseMove(point);
}

bool EditorDropDown::MouseDown(IPoint point)
{
    if (header.Contains(point)) {
        open = !open;
        return true;
    }
    if (!open)
        return false;
    for (EditorButton& option : options)
        if (option.MouseDown(point))
            return true;
    return false;
}

Message EditorDropDown::MouseUp(IPoint point)
{
    // The press on the header has already toggled the list, so its release must not close it
    // again.
    if (header.Contains(point) || !open)
        return Message();
    Message result;
    for (EditorButton& option : options) {
        result = option.MouseUp(point);
        if (result.is("Command"))
            break;
    }
    open = false;
    if (result.is("Command")) {
        value = result.getData();
        // Each option compares itself with the new value, which also turns the previous choice
        // off.
        for (EditorButton& option : options)
            option.SetStateByValue(value);
    }
    return result;
}

void EditorDropDown::AcceptMessage(const Message& message)
{
    if (message.is("SetCurrentValue"))
        for (EditorButton& option : options)
            option.SetStateByValue(message.getData());
}
