#pragma once
// Fixtures for the item property editor: a board of the test's own that
// hands the editor the property sections and "move_object" switch the test
// gives it and keeps what the editor sends it, and the items of the test made from their level
// elements in developer mode.
#include <string>
#include <vector>

#include <rapidxml.hpp>

#include "EditorsTestSupport.h"
#include "ISpy/ISpyItem.h"

class EditingBoard : public RecordingBoard
{
public:
    // The sections of a "Types" element given as XML.
    explicit EditingBoard(std::string types)
    {
        text = std::move(types);
        document.parse<0>(text.data());
        sections = ReadPropertySections(document.first_node());
    }
    const PropertySections& EditorPropertySections() override
    {
        ++sectionReads;
        return sections;
    }
    bool IsMovingObject() const override { return moving; }
    void AcceptEditorMessage(const Message& message) override { AcceptMessage(message); }

    std::string text;
    rapidxml::xml_document<char> document;
    PropertySections sections;
    int sectionReads = 0;
    bool moving = false;
};

// An item made from its level element, without a board: it looks for no picture.
inline ISpyItemPtr EditedItem(std::string xml)
{
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    return ISpyItemPtr(new ISpyItem(document.first_node(), nullptr));
}
