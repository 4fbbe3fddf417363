// How long a talk text or a dialog phrase stays up: the bytes of the text's
// laid-out words, scaled by the game's text speed, read faster past 20 and
// 50 bytes.
#include <gtest/gtest.h>

#include <string>

#include "GUI/TText.h"
#include "People/TextShowTime.h"
#include "Support/ScopedGameInfo.h"

namespace {

TEST(TextShowTime, ThreeRatesByLengthScaledByTheTextSpeed)
{
    struct Case {
        std::string text;
        float speed;
        float seconds;
    };
    const Case cases[] = {
        {std::string(19, 'a'), 1.0f, 3.8f},
        {std::string(20, 'a'), 1.0f, 2.0f},
        {std::string(49, 'a'), 1.0f, 4.9f},
        {std::string(50, 'a'), 1.0f, 4.5f},
        {std::string(10, 'a'), 2.0f, 4.0f},
        // The rate follows the bytes, not the scaled figure.
        {std::string(19, 'a'), 3.0f, 11.4f},
        // Lines are summed; the line breaks and the spaces trimmed from the
        // ends of lines are not words, the blanks a line starts with are.
        {"  " + std::string(10, 'a') + "\n" + std::string(10, 'b') + "  ", 1.0f, 2.2f},
        {"", 1.0f, 0.0f},
    };
    ScopedGameInfo state;
    for (const Case& c : cases) {
        state.info.SetTextSpeed(c.speed);
        TText text;
        text.setText(c.text);
        EXPECT_NEAR(TextShowTime(&text), c.seconds, 1e-4f) << "\"" << c.text << "\" at speed " << c.speed;
    }
}

TEST(TextShowTime, NoTextTakesNoTime) { EXPECT_EQ(TextShowTime(nullptr), 0.0f); }

} // namespace
