#pragma once
// The hidden-object board's bonus texts: copies of animated letter texts,
// updated and drawn in the order added and dropped once their show has ended.
#include <list>

#include "Interface/LetterText.h"

class LetterTextList
{
public:
    // Keeps a copy; the caller keeps its own text.
    void Add(const LetterText& text) { texts.push_back(text); }
    // A copy that has finished goes without another update.
    void UpdateAll(float dt);
    void DrawAll();
    void Clear() { texts.clear(); }

    std::list<LetterText> texts;
};
