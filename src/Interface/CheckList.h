#pragma once
// The developer's pick list ("CheckList"): on request a full-screen list of
// text items in columns over a dark panel; a click on an item hides the list
// and hands the item's value to the script function the layer file names.
// Code and scripts fill it with "AddItem", switch it with "SwitchMode" and
// ask "Check" whether it is shown.
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Core/XmlUtils.h"
#include "GUI/Widget.h"

class CheckList : public GUI::Widget
{
public:
    struct Item
    {
        std::string value;
        // A note shown in brackets after the value; empty for none.
        std::string dop;
    };

    // Items per column, and the layout the mouse is measured against.
    static constexpr int kColumnItems = 22;
    static constexpr int kColumnWidth = 160;
    static constexpr int kRowHeight = 20;
    static constexpr int kLeft = 20;
    static constexpr int kTop = 550;
    static constexpr int kBottom = 110;

    // Built from its name alone: of the element only "script" and the
    // "item" children ("value", "dop") are read. An item without a value
    // is logged and left out.
    CheckList(const std::string& name, const Core::XmlNode* element);
    CheckList(const std::string& name, const TiXmlElement* element);
    ~CheckList() override;

    // The item under the point, counting the skipped ones; shown or not.
    void MouseMove(IPoint point) override;
    // While shown every press is taken; one on an item hides the list and
    // calls the script function by name with the item's value.
    bool MouseDown(IPoint point) override;
    void MouseWheel(int steps) override;
    void Draw() override;
    void Update(float) override {}
    // "SwitchMode", "Clear", "AddItem" (the data, the string variable "dop").
    void AcceptMessage(const Message& message) override;
    // "Check": "showed" while shown, else "non".
    Message QueryState(const Message& query) override;

    // The value, then "(" + dop + ")" when there is a note.
    static std::string Label(const Item& item);

    std::string script;
    int scroll = 0;
    bool shown = false;
    std::vector<Item> items;
    int hover = -1;

private:
    template <class Node>
    void readItems(const Node* element);
};
