/*
 * Lays out a text once, in the constructor, as separate letters with staggered negative clocks;
 * Update and Draw then only pass through them.
 */
#include "ISpy/IntroTextPlate.h"

#include "Core/Utf8.h"
#include "GUI/TText.h"
#include "Render/Font.h"

IntroTextPlate::IntroTextPlate(TText& text, const IPoint& origin_) : origin(origin_)
{
    text.update();
    const TextStyle& style = text.getStyle();
    const std::string font = style.GetFontName();
    const float s = style.xScale;
    const std::vector<TLine>& lines = text.getLines();
    const int n = int(lines.size());
    for (int c = 0; c < n; ++c) {
        const IPoint size = lines[c].getSize();
        const IPoint start = origin - IPoint(size.x / 2, (c + 1) * size.y - 9 * n);
        const std::string line = lines[c].getText();
        const int length = Core::Utf8Length(line);
        for (int j = 0; j < length; ++j) {
            // The width of everything before the letter, measured as one string, gives its place.
            const int x = start.x + int(float(Render::GetStringWidthInFont(Core::Utf8Substr(line, 0, j), font)) * s);
            const float clock_ = -(0.05f * float(j) + 0.5f * float(c));
            letters.push_back(
                std::make_shared<IntroLetter>(Core::Utf8Substr(line, j, 1), font, x, start.y, clock_, s));
            // Each letter overwrites this, so the last one created decides; without letters the
            // clock stays 0.
            clock = clock_ - 1.0f;
        }
    }
}

void IntroTextPlate::Update(float dt)
{
    for (const auto& letter : letters)
        letter->Update(dt);
    clock += dt;
}

void IntroTextPlate::Draw()
{
    for (const auto& letter : letters)
        letter->Draw();
}
