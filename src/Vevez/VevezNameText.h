#pragma once
// One counter text of a vevez level by its text id: what the panel says is
// left when a given number of items remains.
#include <string>

#include "GUI/TText.h"

class VevezNameText
{
public:
    // The text of the id from the text table (an unknown id logs and gives
    // an empty text).
    explicit VevezNameText(const std::string& id);

    const std::string& GetName() const { return name; }
    // Never null; the text table owns it.
    TText* GetText() const { return text; }

    std::string name;
    TText* text = nullptr;
};
