/*
 * Asks for confirmation before a command is carried out. Show stores the command with its receiver
 * and builds the two buttons; the box then stays up until a release on one of them answers.
 * Buttons live in coordinates relative to the box, so drawing translates to its corner and the
 * mouse methods subtract it through inBox.
 */
#include "Editors/EditorQuestionBox.h"

#include "Editors/EditorDrawing.h"
#include "GUI/Widget.h"
#include "ISpy/ISpyField.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

namespace {

const char* const kButtonTexture = "#cell_button_type";
const char* const kFont = "EditorFont2";

} // namespace

EditorQuestionBox::EditorQuestionBox() : rect(10, 10, 200, 100) {}

void EditorQuestionBox::Show(const std::string& command_, const std::string& question_, IPoint position,
                             const Color& colour_, GUI::Widget* receiver_)
{
    receiver = receiver_;
    colour = colour_;
    question = question_;
    command = command_;
    rect.x = position.x;
    rect.y = position.y;
    visible = true;
    // Measured before the buttons are made, as they are centred on the quarter points of the
    // width. A question 190 wide gives a box of 200, with "Yes" at x 25 and "Cancel" at x 125.
    rect.width = Render::GetStringWidthInFont(question, kFont) + 10;
    buttons.clear();
    buttons.emplace_back("Yes", IRect(rect.width / 4 - 25, 10, 50, 20), kButtonTexture, "");
    buttons.emplace_back("Cancel", IRect(3 * rect.width / 4 - 25, 10, 50, 20), kButtonTexture, "");
}

void EditorQuestionBox::Draw()
{
    if (!visible)
        return;
    FillEditorRect(rect, colour);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(rect.x), float(rect.y), 0.0f));
    Render::SetCurrentFont(kFont);
    Render::PrintString(IPoint(rect.width / 2, rect.height / 2), question, 1.0f, 2, false, false);
    for (EditorButton& button : buttons)
        button.Draw();
    Render::device->PopMatrix();
}

bool EditorQuestionBox::MouseDown(IPoint point)
{
    if (!visible)
        return false;
    for (EditorButton& button : buttons)
        if (button.MouseDown(inBox(point)))
            break;
    // Returned for a press outside the box as well, which keeps the question modal.
    return true;
}

void EditorQuestionBox::MouseUp(IPoint point)
{
    if (!visible)
        return;
    for (EditorButton& button : buttons) {
        const Message answer = button.MouseUp(inBox(point));
        if (!answer.is("Command"))
            continue;
        // Hidden before the order goes out, so a receiver that calls Show in response keeps its
        // new question on screen.
        visible = false;
        if (answer.getData() == "Yes") {
            Message order("Command", command);
            order.getVariables().setBool("press", true);
            if (receiver)
                receiver->AcceptMessage(order);
            else
                SendToLevelWidget(order);
        }
        // Leaves at once, because such a Show would have rebuilt the buttons this loop runs over.
        return;
    }
}
