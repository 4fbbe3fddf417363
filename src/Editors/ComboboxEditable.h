#pragma once
// The editors' list editor, "Edit this list:", over the whole screen on a
// layer of its own: "Init" empties it and names the parent, "AddItem" fills
// it, the user types, inserts and deletes entries, and "Save" hands the
// non-empty entries back ("NamesClear", "NamesAdd" each, "NamesEnd"). Its
// tool buttons come from the "ComboboxEditable" section of the settings.
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Editors/EditorButton.h"
#include "Editors/EditorList.h"
#include "GUI/Widget.h"

class ComboboxEditable : public GUI::Widget
{
public:
    // The settings are read from "ISpySettings.xml".
    ComboboxEditable(const std::string& name, const Core::XmlNode* element);
    ComboboxEditable(const std::string& name, const TiXmlElement* element);

    bool MouseDown(IPoint point) override;
    void MouseDoubleClick(IPoint point) override;
    void MouseUp(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    // Every message goes on to the message queue afterwards.
    void AcceptMessage(const Message& message) override;

    // ---- state, in declaration order
    GUI::Widget* parent = nullptr; // not owned
    std::vector<std::string> names;
    EditorList list;
    std::vector<EditorButton> buttons; // screen coordinates

private:
    void construct();
    void save();
};
