#pragma once
// One letter of a text on the level intro screen: it fades in on its own
// clock, and the moment its clock passes 0 it is nailed on with a small
// effect.
#include <string>

#include "Core/EffectsContainer.h"

class IntroLetter
{
public:
    // clock is negative: the seconds until the letter begins to show.
    IntroLetter(const std::string& letter, const std::string& fontName, int x, int y, float clock, float scale);

    void Update(float dt);
    // The letter at its clock's alpha, then its nail.
    void Draw();

    // ---- state, in declaration order
    std::string letter; // one character
    std::string fontName;
    int x = 0;
    int y = 0;
    float clock = 0.0f; // also the letter's alpha
    float scale = 1.0f;
    EffectsContainer effects;
    bool nailed = false;
};
