/*
 * Edits a list of names on a layer of its own and hands the result back to the parent. Mouse and
 * key input reaches the buttons and the list, and a button answers with a "Command" message that
 * goes through AcceptMessage like one from outside. "Save" then sends the names to the parent.
 */
#include "Editors/ComboboxEditable.h"

#include "App/GameInfo.h"
#include "Core/MessageManager.h"
#include "Editors/DropList.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "ComboboxEditable";

} // namespace

ComboboxEditable::ComboboxEditable(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element), list(DropList::MakeList("Edit this list:", this, true))
{
    construct();
}

ComboboxEditable::ComboboxEditable(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element), list(DropList::MakeList("Edit this list:", this, true))
{
    construct();
}

void ComboboxEditable::construct()
{
    setRectangle(IRect(0, 0, 1024, 768));
    list.SetItems(&names);
    const DescriptionFile file("ISpySettings.xml", kLogTitle, "the list editor has no buttons of its own");
    const Core::XmlNode* section = file.section("ComboboxEditable");
    // Without a root neither the editor nor the list is given buttons.
    if (!file.root())
        return;
    buttons = LoadEditorButtons(section);
    list.SetButtons(LoadEditorButtons(section ? section->first_node("ItemEditor") : nullptr));
}

bool ComboboxEditable::MouseDown(IPoint point)
{
    // Buttons come before the list: the first one to take the press ends the search, and the list
    // does not see it.
    for (EditorButton& button : buttons)
        if (button.MouseDown(point))
            return true;
    return list.MouseDown(point);
}

void ComboboxEditable::MouseDoubleClick(IPoint point) { list.MouseDoubleClick(point); }

void ComboboxEditable::MouseUp(IPoint point)
{
    // The list gets every release, even one that ends on a button.
    list.MouseUp(point);
    for (EditorButton& button : buttons) {
        const Message command = button.MouseUp(point);
        if (command.is("Command")) {
            AcceptMessage(command);
            // One release runs at most one command.
            break;
        }
    }
}

void ComboboxEditable::Draw()
{
    DropList::DrawVeil();
    list.Draw();
    for (EditorButton& button : buttons)
        button.Draw();
}

void ComboboxEditable::Update(float dt)
{
    list.Update(dt);
    for (EditorButton& button : buttons)
        button.Update(dt);
}

void ComboboxEditable::AcceptMessage(const Message& message)
{
    list.AcceptMessage(message);
    // Keys reach the buttons only in "DevMode".
    if (message.is("KeyPress") && gameInfo && gameInfo->getBool("DevMode")) {
        for (EditorButton& button : buttons) {
            const Message command = button.AcceptMessage(message);
            if (command.is("Command")) {
                // This nested call handles the command and passes it on before the key press
                // itself is passed on below.
                AcceptMessage(command);
                break;
            }
        }
    } else if (DropList::Fill(message, names, list, parent)) {
        // "Init" or "AddItem", done.
    } else if (message.is("Save")) {
        save();
    }
    // Handled messages are passed on too, "Init" and "Save" included.
    Core::messageManager.putMessage(message);
}

void ComboboxEditable::save()
{
    if (!parent)
        return;
    // The parent gets the names between a clear and an end message: "a", "" and "b" arrive as
    // NamesClear, NamesAdd "a", NamesAdd "b", NamesEnd.
    parent->AcceptMessage(Message("NamesClear"));
    // A cleared entry leaves the list.
    for (const std::string& entry : names)
        if (!entry.empty())
            parent->AcceptMessage(Message("NamesAdd", entry));
    parent->AcceptMessage(Message("NamesEnd"));
}
