/*
 * Draws one text with its progress as the alpha: nothing below 0, a fade while Playing, and full
 * strength once Shown.
 */
#include "Results/TextAppear.h"

#include "Render/Font.h"
#include "Render/Primitives.h"

TextAppear::TextAppear(const TextAppearParams& params) : text(params.text), font(params.font)
{
    // These members belong to the base class, so the initializer list cannot set them.
    pause = params.pause;
    pos = IPoint(params.x, params.y);
    timeScale = params.timeScale;
}

void TextAppear::Draw()
{
    if (state == Playing && progress >= 0.0f) {
        Render::PushAlpha(progress);
        Print();
        Render::PopAlpha();
    } else if (state == Shown) {
        Print();
    }
}

void TextAppear::Print() const
{
    Render::SetCurrentFont(font);
    Render::PrintStringAt(pos.x, pos.y, text, 1.0f, 0, false, true);
}
