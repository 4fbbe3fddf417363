#pragma once
// One text of the results screen (a single letter of a caption, or a tips
// line) that fades in as its progress runs, then stands at full alpha.
#include <cstdint>
#include <string>

#include "Results/StatEffect.h"

// What a text effect is made from; the screen fills it from its captions and
// the tips box from its lines.
struct TextAppearParams
{
    std::string text; // UTF-8
    std::string font;
    float pause = 0.0f;
    int32_t x = 0;
    int32_t y = 0;
    float timeScale = 1.0f;
};

class TextAppear : public StatEffect
{
public:
    explicit TextAppear(const TextAppearParams& params);

    void Draw() override;

    std::string text;
    std::string font;

private:
    void Print() const;
};
