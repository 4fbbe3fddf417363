#include "Editors/Combobox.h"

#include "Core/InputState.h"
#include "Core/MessageManager.h"
#include "Editors/EditorDrawing.h"
#include "People/MessageValues.h"

namespace {

const IPoint kListCorner(20, 540);
const Color kListBack(130, 130, 130, 255);
const int kVisibleRows = 10;
const int kListWidth = 200;

} // namespace

Combobox::Combobox(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element), list("Select from list:", kListCorner, kListBack, this, kVisibleRows, kListWidth, false)
{
    setRectangle(IRect(0, 0, 1024, 768));
    list.SetItems(&names);
}

Combobox::Combobox(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element), list("Select from list:", kListCorner, kListBack, this, kVisibleRows, kListWidth, false)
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
    FillEditorScreen(Color(0, 0, 0, 200));
    list.Draw();
}

void Combobox::AcceptMessage(const Message& message)
{
    if (message.is("AddItem")) {
        names.push_back(message.getData());
        list.Refresh();
    } else if (message.is("Init")) {
        names.clear();
        list.Refresh();
        parent = MessageValues::Read<GUI::Widget*>(message, "parent", nullptr, &VariableSet::getWidget);
        command = MessageValues::String(message, "command");
        list.SetPosition(Core::inputState.GetMousePos());
    }
}
