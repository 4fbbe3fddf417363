#pragma once
// The settings of a "Moles" level: how many moles must be hit, the three
// plural forms of the counter's word, and the pace handed to every hole.
#include <string>

#include "Core/XmlUtils.h"

class TiXmlElement;

class VevezMoleSettings
{
public:
    // The level's "attributes" element; a missing key is logged and reads
    // as empty or 0.
    void Read(const Core::XmlNode* element);
    void Save(TiXmlElement* element) const;

    std::string nameText1;
    std::string nameText2;
    std::string nameText3;
    int moles = 0;
    float moleSpeed = 0.0f;
    float moleStep = 0.0f;
};
