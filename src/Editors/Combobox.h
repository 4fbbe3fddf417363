#pragma once
// The editors' pick list, "Select from list:", over the whole screen on a
// layer of its own: "Init" empties it and names who asks ("parent") and
// for what ("command"), "AddItem" fills it; a click on an entry hands the
// entry to the parent ("OnSelectInCombobox") and asks for the layer to close.
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Editors/EditorList.h"
#include "GUI/Widget.h"

class Combobox : public GUI::Widget
{
public:
    Combobox(const std::string& name, const Core::XmlNode* element);
    Combobox(const std::string& name, const TiXmlElement* element);

    bool MouseDown(IPoint point) override;
    void Draw() override;
    void AcceptMessage(const Message& message) override;

    // ---- state, in declaration order
    GUI::Widget* parent = nullptr; // not owned
    std::string command;
    std::vector<std::string> names;
    EditorList list;
};
