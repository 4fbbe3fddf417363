#pragma once
// A pack of phrases a person picks from at random by weight, among those
// whose hall purchase conditions hold, never saying the same one twice in
// a row.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "People/Phrase.h"

class PeopleParent;

class PhraseList
{
public:
    // The element's "Phrase" children replace the list, in file order.
    void Load(const Core::XmlNode* element, const PeopleParent& person);
    // The chosen phrase's text id and pause. False with an empty id when
    // the choice is the phrase said last, or when no phrase can be chosen
    // (none enabled, or all of weight 0).
    bool Choose(std::string& textId, float& pause);

    std::string lastPhrase;
    std::vector<Phrase> phrases;
};
