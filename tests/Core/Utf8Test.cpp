/*
 * Checks decoding, cutting, converting and encoding of UTF-8 text. Utf8NextChar reads the code
 * point at a byte position and moves the position past it, so repeated calls walk through a
 * string, while the cutting functions take their positions and counts in code points. Strictness
 * differs: Utf8NextChar lets a wrong continuation byte through, but Utf8ToWide returns nothing at
 * all for invalid text.
 */
#include "Core/Utf8.h"

#include <gtest/gtest.h>

namespace {

// One code point each of 1, 2, 3 and 4 bytes: "a", "é", "€", "😀".
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

TEST(Utf8NextChar, DecodesEachSequenceLength)
{
    std::size_t pos = 0;
    EXPECT_EQ(Core::Utf8NextChar(kMixed, pos), 0x61u);
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(Core::Utf8NextChar(kMixed, pos), 0xE9u);
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(Core::Utf8NextChar(kMixed, pos), 0x20ACu);
    EXPECT_EQ(pos, 6u);
    EXPECT_EQ(Core::Utf8NextChar(kMixed, pos), 0x1F600u);
    EXPECT_EQ(pos, 10u);
}

TEST(Utf8NextChar, BadLeadBytesAndCutSequencesGiveZeroWithoutOverrun)
{
    struct Case { std::string text; std::uint32_t cp; std::size_t pos; };
    // E2 announces three bytes but two are there, so pos stops at 2. For C3 followed by A (0x41)
    // the payload bits are 3 and 1, and 3 * 64 + 1 is 0xC1. That literal is split because the A
    // would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"\x80z", 0, 1},         // continuation byte as lead
        {"\xF8\x80\x80", 0, 1},  // 11111xxx
        {"\xE2\x82", 0, 2},      // three-byte sequence cut by the end
        {"\xF0", 0, 1},
        {"\xC3" "A", 0xC1, 2},   // continuation bytes are not checked
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(Core::Utf8NextChar(c.text, pos), c.cp) << c.text;
        // Even bad input moves pos by at least one byte here, so a loop over the text comes to an
        // end.
        EXPECT_EQ(pos, c.pos) << c.text;
    }
    // A position beyond the end is pulled back to the size of the text.
    std::size_t past = 5;
    EXPECT_EQ(Core::Utf8NextChar("ab", past), 0u);
    EXPECT_EQ(past, 2u);
}

TEST(Utf8Cutting, CountsAndCutsByCodePoint)
{
    EXPECT_EQ(Core::Utf8Length(kMixed), 4);
    EXPECT_EQ(Core::Utf8Length(""), 0);
    // The cut-off sequence counts as one code point after the a.
    EXPECT_EQ(Core::Utf8Length("a\xE2\x82"), 2);
    // Code points 1 and 2 are bytes 1 to 5 of the ten.
    EXPECT_EQ(Core::Utf8Substr(kMixed, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    // Only one code point is left from index 3, so the count of 9 is cut down to it.
    EXPECT_EQ(Core::Utf8Substr(kMixed, 3, 9), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Core::Utf8Erase(kMixed, 1, 2), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(Core::Utf8Insert(kMixed, 2, "x"), "a\xC3\xA9x\xE2\x82\xAC\xF0\x9F\x98\x80");

    struct Case { const char* what; std::string got; std::string want; };
    const Case cases[] = {
        {"substr past end", Core::Utf8Substr("abc", 3, 1), ""},
        {"substr count 0", Core::Utf8Substr("abc", 0, 0), ""},
        {"substr negative count", Core::Utf8Substr("abc", 0, -1), ""},
        {"erase past end", Core::Utf8Erase("abc", 3, 1), "abc"},
        {"erase count 0", Core::Utf8Erase("abc", 1, 0), "abc"},
        {"erase beyond the rest", Core::Utf8Erase("abc", 1, 5), "a"},
        {"insert past end", Core::Utf8Insert("abc", 10, "x"), "abcx"},
        {"insert at start", Core::Utf8Insert("abc", 0, "x"), "xabc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Utf8Conversion, RoundTripsThroughWideStrings)
{
    // The compiler encodes the last character to suit the width of wchar_t, as one unit or as a
    // surrogate pair, so the comparison holds for both.
    const std::wstring wide = L"a\u00E9\u20AC\U0001F600";
    EXPECT_EQ(Core::Utf8ToWide(kMixed), wide);
    EXPECT_EQ(Core::WideToUtf8(wide), kMixed);
    // The explicit length keeps the embedded zero in the wide string; the conversion must stop
    // there and drop cd.
    EXPECT_EQ(Core::WideToUtf8(std::wstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(Core::Utf8ToWide(""), L"");
    EXPECT_EQ(Core::Utf8ToWide("ok\xFF"), L"") << "invalid UTF-8 is refused";
    EXPECT_EQ(Core::Utf8ToWide("\xE2\x82"), L"") << "cut-off sequence is refused";
}

TEST(Utf8Conversion, ReadsWindowsCodePages)
{
    // "Привет" in Windows-1251; "café" in Windows-1252.
    EXPECT_EQ(Core::ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2", 1251), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    EXPECT_EQ(Core::ToUtf8("caf\xE9", 1252), "caf\xC3\xA9");
    // Windows-1252 has the euro sign at 0x80, so widening bytes one to one would give a wrong
    // result.
    EXPECT_EQ(Core::ToUtf8("\x80", 1252), "\xE2\x82\xAC");
    // 65001 is the Windows code page number for UTF-8.
    EXPECT_EQ(Core::CodePageToWide("A", 65001), L"A");
    EXPECT_EQ(Core::CodePageToWide("abc", 424242), L"") << "unknown code page";
}

} // namespace

TEST(Utf8Encode, EveryLengthDecodesBackToItsCodePoint)
{
    struct Case
    {
        std::uint32_t codePoint;
        const char* bytes;
    };
    // 0x7F and 0x7FF are the last code points that fit one and two bytes; 0x80 and 0x800 are the
    // first that need one more.
    const Case cases[] = {
        {0x41, "A"}, {0x7F, "\x7F"}, {0x80, "\xC2\x80"}, {0x416, "\xD0\x96"},
        {0x7FF, "\xDF\xBF"}, {0x800, "\xE0\xA0\x80"}, {0x20AC, "\xE2\x82\xAC"}, {0x1F600, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        const std::string text = Core::Utf8Encode(c.codePoint);
        EXPECT_EQ(text, c.bytes) << std::hex << c.codePoint;
        std::size_t pos = 0;
        // Decoding must give the same number back and use up the whole text, which ties Utf8Encode
        // to Utf8NextChar.
        EXPECT_EQ(Core::Utf8NextChar(text, pos), c.codePoint);
        EXPECT_EQ(pos, text.size());
    }
}
