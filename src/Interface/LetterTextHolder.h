#pragma once
// The shop's money text: one animated letter text at a time showing the
// money just spent ("-", the currency prefix, the amount, the suffix),
// deleted when its show has ended.
#include <memory>

#include "Interface/LetterText.h"
#include "math/IPoint.h"

class LetterTextHolder
{
public:
    void Reset() {}
    // Replaces a text still running; the show starts after delay seconds.
    void ShowMoney(int amount, IPoint position, float delay);
    void Update(float dt);
    void Draw();
    void Clear();
    // The next money texts alternate between kinds 12 and 1.
    void ToggleKind() { kind = kind == 12 ? 1 : 12; }

    bool active = false;
    // Kept with the holder; nothing reads it.
    int unused = -1;
    std::unique_ptr<LetterText> text;
    int kind = 13;
};
