/*
 * Runs a letter on one clock: Update advances it and starts the nail effect once, and Draw uses
 * the same clock as alpha.
 */
#include "ISpy/IntroLetter.h"

#include <algorithm>

#include "Render/Font.h"
#include "Render/Primitives.h"
#include "SceneGraph/ParticleEffect.h"

IntroLetter::IntroLetter(const std::string& letter_, const std::string& fontName_, int x_, int y_, float clock_,
                         float scale_)
    : letter(letter_), fontName(fontName_), x(x_), y(y_), clock(clock_), scale(scale_)
{
}

void IntroLetter::Update(float dt)
{
    clock += dt;
    if (nailed || clock <= 0.0f)
        return;
    // Set before the effect is requested, so a null result is not tried again every frame.
    nailed = true;
    // Halfway up the letter.
    const float middle = float(Render::GetFontHeight(fontName)) / 2.0f * scale;
    if (ParticleEffect* nail = effects.AddEffect("nail_boarded")) {
        nail->setPosition(FPoint(float(x), float(y) + middle));
        nail->Reset();
    }
}

void IntroLetter::Draw()
{
    // The letter is invisible up to clock 0 and opaque from 1 on.
    Render::PushAlpha(std::clamp(clock, 0.0f, 1.0f));
    Render::SetCurrentFont(fontName);
    Render::PrintStringAt(x, y, letter, scale, 0, false, false);
    Render::PopAlpha();
    effects.DrawAll();
}
