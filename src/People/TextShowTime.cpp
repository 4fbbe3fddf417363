/*
 * Turns the size of a laid-out text into seconds on screen.
 */
#include "People/TextShowTime.h"

#include <cstddef>

#include "App/GameInfo.h"
#include "GUI/TText.h"

float TextShowTime(TText* text)
{
    if (!text)
        return 0.0f;
    // A text with parameters lays itself out again when they changed.
    text->update();
    std::size_t bytes = 0;
    for (const TLine& line : text->getLines())
        for (const TWord& word : line.getWords())
            bytes += word.getText().size();
    const float speed = gameInfo ? gameInfo->GetTextSpeed() : 1.0f;
    const float s = float(bytes) * speed;
    // The rate changes in steps: at speed 1, 19 bytes give 3.8 seconds and 20 give 2.
    if (bytes < 20)
        return s / 5.0f;
    if (bytes < 50)
        return s / 10.0f;
    return s * 0.09f;
}
