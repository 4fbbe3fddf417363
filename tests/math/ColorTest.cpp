/*
 * Pins down how a four-byte color is built, packed and blended. Colors come from channel numbers,
 * from text in hex or decimal form, and from XML attributes; in each case a channel that is not
 * given stays 255, while one that cannot be read becomes 0. The rounding of products and blends is
 * fixed to the exact byte, so the tables compare whole colors with no tolerance.
 */
#include "math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "XmlFixture.h"

// Lets failure messages show the channels as numbers; without the int casts the bytes would print
// as characters.
static std::ostream& operator<<(std::ostream& out, const Color& c)
{
    return out << '(' << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << ')';
}

TEST(Color, ConstructorsFillMissingChannelsWith255)
{
    EXPECT_EQ(Color(), Color(255, 255, 255, 255));
    const Color rgb(1, 2, 3);
    EXPECT_EQ(rgb.alpha, 255);
    // A single number is the alpha of a white color, not a gray level.
    const Color faded(100);
    EXPECT_EQ(faded, Color(255, 255, 255, 100));
    // The byte order of the record is red, green, blue, alpha.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&rgb);
    EXPECT_EQ(sizeof(Color), 4u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 3);
}

TEST(Color, FromText)
{
    // A leading '#' means pairs of hex digits, anything else decimal parts split at ';'. Both fill
    // red, green, blue, alpha in that order. 300 keeps its low byte, 300 - 256 = 44, and -1
    // becomes 255; a fifth part is ignored.
    struct Case { const char* text; Color expected; };
    const Case cases[] = {
        {"#FF8000", Color(255, 128, 0, 255)},
        {"#80", Color(128, 255, 255, 255)},
        {"#ff800040", Color(255, 128, 0, 64)},
        {"#8", Color(255, 255, 255, 255)},       // a lone digit is no pair
        {"#1020304", Color(16, 32, 48, 255)},    // alpha needs nine characters
        {"#ZZ00", Color(0, 0, 255, 255)},        // non-digits count as 0
        {"#", Color()},
        {"255;0;0", Color(255, 0, 0, 255)},
        {"1;2", Color(1, 2, 255, 255)},
        {"300;-1", Color(44, 255, 255, 255)},    // low byte of each value
        {"10;20;30;40;50", Color(10, 20, 30, 40)},
        {"10;;30", Color(10, 0, 30, 255)},       // an empty part reads as 0
        {"red", Color(0, 255, 255, 255)},
        {"", Color()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Color(std::string(c.text)), c.expected) << '"' << c.text << '"';
    // The cast picks the text constructor, since a bare nullptr would also fit the XML node one.
    EXPECT_EQ(Color(static_cast<const char*>(nullptr)), Color());
}

TEST(Color, FromXmlReadsLowBytesAndDefaultsTo255)
{
    // Covers three cases at once: 300 wraps to 44, the absent b stays 255, and the unreadable a
    // becomes 0.
    XmlFixture xml("<c r=\"300\" g=\"0\" a=\"x\"/>");
    EXPECT_EQ(Color(xml.rapid()), Color(44, 0, 255, 0));
    const rapidxml::xml_node<char>* none = nullptr;
    EXPECT_EQ(Color(none), Color());
}

TEST(Color, PacksAsArgb)
{
    // Four different bytes, so any two channels swapped in the packing would show.
    const Color c(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(c.ToARGB(), 0x78123456u);
    EXPECT_EQ(Color::FromARGB(0x80FF4020u), Color(0xFF, 0x40, 0x20, 0x80));
    EXPECT_EQ(Color::FromARGB(c.ToARGB()), c);
}

TEST(Color, MultiplyingScalesEachChannelWithIntegerDivision)
{
    // Each channel is a * b / 255 with the fraction dropped: 128 * 128 / 255 is 64.25, so 64, and
    // 254 * 254 / 255 is just over 253. White therefore changes nothing.
    struct Case { Color a, b, expected; };
    const Case cases[] = {
        {Color(255, 128, 0, 255), Color(128, 128, 128, 128), Color(128, 64, 0, 128)},
        {Color(10, 20, 30, 40), Color(), Color(10, 20, 30, 40)},
        {Color(254, 254, 254, 254), Color(254, 1, 0, 255), Color(253, 0, 0, 254)},
    };
    for (const Case& c : cases) {
        Color product = c.a;
        product *= c.b;
        EXPECT_EQ(product, c.expected) << c.a << " * " << c.b;
    }
}

TEST(Color, LerpColorMovesEachByteOnItsOwnAndDropsTheFractionTowardZero)
{
    // The step (to - from) * t is truncated before it is added: from 30 to 0 at 0.3 the step is
    // -9, giving 21. Outside 0 to 1 the nearer end is returned, and NaN gives the start.
    struct Case { Color from, to; float t; Color expected; };
    const Case cases[] = {
        {Color(0, 0, 0, 0), Color(255, 255, 255, 255), 0.5f, Color(127, 127, 127, 127)},
        // Falling channels truncate toward zero too: 255 - 127.5 gives 128, not 127.
        {Color(255, 0, 200, 255), Color(0, 255, 100, 0), 0.5f, Color(128, 127, 150, 128)},
        {Color(10, 20, 30, 40), Color(250, 20, 0, 41), 0.3f, Color(82, 20, 21, 40)},
        {Color(1, 2, 3, 4), Color(5, 6, 7, 8), -1.0f, Color(1, 2, 3, 4)},
        {Color(1, 2, 3, 4), Color(5, 6, 7, 8), 0.0f, Color(1, 2, 3, 4)},
        {Color(1, 2, 3, 4), Color(5, 6, 7, 8), 1.0f, Color(5, 6, 7, 8)},
        {Color(1, 2, 3, 4), Color(5, 6, 7, 8), 2.0f, Color(5, 6, 7, 8)},
        {Color(1, 2, 3, 4), Color(5, 6, 7, 8), std::nanf(""), Color(1, 2, 3, 4)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LerpColor(c.from, c.to, c.t), c.expected) << c.from << " to " << c.to << " at " << c.t;
}
