/*
 * Pins Core's number, bool and wildcard helpers with tables of inputs and expected results. The
 * readers differ in strictness, and callers may depend on the differences: StrToInt reads as far
 * as it can, StringToInt gives 0 for text with a leading zero, and HexToInt passes over a bad
 * digit. The tests share no state and can run in any order.
 */
#include "Core/StringUtils.h"
#include "Core/Wildcard.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, ScanningGivesZeroWhenNothingIsRead)
{
    EXPECT_FLOAT_EQ(Core::StrToFloat("abc"), 0.0f);
    // Leading blanks are skipped and reading ends at the first character that does not fit.
    EXPECT_FLOAT_EQ(Core::StrToFloat(" 2.5x"), 2.5f);
    EXPECT_FLOAT_EQ(Core::StrToFloat(static_cast<const char*>(nullptr)), 0.0f);
    EXPECT_EQ(Core::StrToInt("12abc"), 12);
    EXPECT_EQ(Core::StrToInt("-7"), -7);
    EXPECT_EQ(Core::StrToInt("x1"), 0);
    EXPECT_EQ(Core::StrToInt(""), 0);
    EXPECT_EQ(Core::StrToInt(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(Core::ParseByte("255"), 255);
    // Only the low eight bits are kept: 256 is 0x100 and becomes 0, while -1 has all bits set and
    // becomes 255.
    EXPECT_EQ(Core::ParseByte("256"), 0);
    EXPECT_EQ(Core::ParseByte("-1"), 255);
    EXPECT_EQ(Core::ParseByte("zz"), 0);
}

TEST(NumberText, DigitReaders)
{
    struct Case { const char* text; int value; };
    // 012 is neither 12 nor octal 10 here but 0. The smallest int is spelled as a subtraction
    // because 2147483648 does not fit an int.
    const Case decimal[] = {
        {"-42", -42}, {"42", 42}, {"0", 0}, {"007", 0}, {"012", 0}, {"", 0}, {"-", 0},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : decimal)
        EXPECT_EQ(Core::StringToInt(c.text), c.value) << c.text;

    // 1750 is 512 + 7 * 64 + 5 * 8 = 1000. The blank in "1 7" counts as a zero digit, giving 64 +
    // 0 + 7 = 71, which is 0107.
    const Case octal[] = {
        {"00000001750", 1000}, {"", 0}, {"-17", -15}, {"-", 0}, {"007", 7}, {"1 7", 0107},
    };
    for (const Case& c : octal)
        EXPECT_EQ(Core::OctalToInt(c.text), c.value) << c.text;

    // Eight f digits fill all 32 bits, which reads as -1 in an int.
    const Case hex[] = {
        {"ff", 255}, {"FF", 255}, {"g1", 1}, {"", 0}, {"7fffffff", 0x7FFFFFFF}, {"ffffffff", -1},
    };
    for (const Case& c : hex)
        EXPECT_EQ(Core::HexToInt(c.text), c.value) << c.text;
}

TEST(NumberText, WritingAndBools)
{
    EXPECT_EQ(Core::IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(Core::IntToString(0), "0");
    EXPECT_EQ(Core::IntToString(-7), "-7");
    EXPECT_EQ(Core::AppendChar("ab", 'c'), "abc");
    EXPECT_EQ(Core::BoolToText(true), "true");
    EXPECT_EQ(Core::BoolToText(false), "false");

    // The two functions part only on the text 1, which TextToBool alone accepts.
    struct Case { const char* text; bool textToBool; bool stringToBool; };
    const Case cases[] = {
        {"true", true, true}, {"1", true, false},    {"false", false, false}, {"0", false, false},
        {"", false, false},   {"True", false, false}, {"TRUE", false, false},  {"11", false, false},
        {" 1", false, false}, {"1.0", false, false}, {" true", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Core::TextToBool(c.text), c.textToBool) << c.text;
        EXPECT_EQ(Core::TextToBool(std::string(c.text)), c.textToBool) << c.text;
        EXPECT_EQ(Core::StringToBool(c.text), c.stringToBool) << c.text;
    }
    EXPECT_FALSE(Core::TextToBool(static_cast<const char*>(nullptr)));
}

TEST(WildcardMatch, StarTakesOneOrMoreCharactersFirstFitOnly)
{
    struct Case { const char* pattern; const char* text; bool match; };
    // In a*b*c against axxbyyc the stars take xx and yy. Against .tar the star of *.tar has to
    // take the dot itself, so no dot is left to match. A backslash in a pattern is an ordinary
    // character, not an escape.
    const Case cases[] = {
        {"*.tar", "a.tar", true},
        {"*.tar", ".tar", false},
        {"*.tar", "a.tar.gz", false},
        {"*a", "bab", false}, // the first a is taken and the text goes on after it
        {"*a", "ba", true},
        {"*", "x", true},
        {"*", "", false},
        {"", "", true},
        {"", "a", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"?", "", false},
        {"*.PNG", "a.png", false}, // case-sensitive
        {"ef*\\*.pbi", "effects\\x.pbi", true},
        {"a*b*c", "axxbyyc", true},
        {"a*?", "ab", false}, // the star takes b, nothing is left for ?
        {"a*?", "abc", true},
        {"abc", "abd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Core::WildcardMatch(c.pattern, c.text), c.match) << c.pattern << " vs " << c.text;
}

} // namespace
