/*
 * Shows a list of names and reports the one clicked. Messages fill the names through DropList, the
 * list draws them and tests clicks against its rows, and a hit goes to the parent before the layer
 * is asked to close.
 */
#include "Editors/Combobox.h"

#include "Core/MessageManager.h"
#include "Editors/DropList.h"
#include "People/MessageValues.h"

Combobox::Combobox(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element), list(DropList::MakeList("Select from list:", this, false))
{
    setRectangle(IRect(0, 0, 1024, 768));
    // The list gets the address of names, not a copy, so both must live equally long.
    list.SetItems(&names);
}

Combobox::Combobox(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element), list(DropList::MakeList("Select from list:", this, false))
{
    setRectangle(IRect(0, 0, 1024, 768));
    list.SetItems(&names);
}

bool Combobox::MouseDown(IPoint point)
{
    // Rows below the tenth are not drawn, yet a click where they would lie
    // still picks them.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!list.HitRow(point, int(i)))
            continue;
        // Without a parent a click on a row still closes the layer.
        if (parent) {
            Message chosen("OnSelectInCombobox", command);
            chosen.getVariables().setString("value", names[i]);
            parent->AcceptMessage(chosen);
        }
        Core::messageManager.putMessage(Message("PopLayer"));
        return false;
    }
    return false;
}

void Combobox::Draw()
{
    DropList::DrawVeil();
    list.Draw();
}

void Combobox::AcceptMessage(const Message& message)
{
    // Only "Init" sets the command, so the items added afterwards leave it alone.
    if (DropList::Fill(message, names, list, parent) && message.is("Init"))
        command = MessageValues::String(message, "command");
}
