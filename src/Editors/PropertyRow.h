#pragma once
// One editable property of the developer editors: its name, its value type,
// its value as text, the selection list a "selectable" value is chosen from,
// whether it may stay empty, and how its value last passed its type's check.
#include <string>

#include "Core/XmlUtils.h"

class PropertyRow
{
public:
    enum CheckState { Invalid = 0, Doubtful = 1, Valid = 2 };

    PropertyRow() = default;
    PropertyRow(const std::string& name, const std::string& type, const std::string& value);

    // One property element of the editor settings: "name", "type", "value"
    // and an optional "selectable". The value "optionality_" marks an
    // optional property, which then starts empty.
    void Load(const Core::XmlNode* element);

    // Stores the text and checks it; the value stays even when it fails.
    bool SetValue(const std::string& text);
    // Computes, stores and returns checkState.
    int CheckValue();

    // ---- state, in declaration order
    std::string name;
    std::string type;
    std::string value;
    std::string selectList;
    int checkState = Valid;
    bool optional = false;
};
