// Path and text helpers, the UTF-8 lower case and the language folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Core/LocaleSettings.h"
#include "Core/TextFunctions.h"

namespace {

using Core::IndentLines;
using Core::NormalizePath;
using Core::RemoveExtension;
using Core::SplitString;

// Checks string helpers mostly through tables of input and expected output, with the failing input
// printed in the message. The row type declared here is shared by the path, float and lower-case
// tables. The language tests at the end work differently: they depend on environment variables,
// which their fixture clears before a test and puts back after it.
struct PathCase {
    const char* in;
    const char* out;
};

TEST(TextFunctionsTest, NormalizePathTurnsBackslashesAndCollapsesRuns)
{
    // A run at the start collapses like any other, so the two backslashes that open a network path
    // leave a single slash.
    const PathCase cases[] = {
        {"a\\b\\c.png", "a/b/c.png"},
        {"a\\\\b//c", "a/b/c"},
        {"\\\\server\\share\\f", "/server/share/f"},
        {"//x///y", "/x/y"},
        {"\\/\\/", "/"},
        {"", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(NormalizePath(c.in), c.out) << c.in;
}

TEST(TextFunctionsTest, RemoveExtensionCutsOnlyTheLastExtensionOfTheName)
{
    // The dot is looked for after the last forward slash: folder.v2/name stays whole, while in
    // dir.d\file the cut falls at the dot of dir.d. A path that may hold backslashes therefore
    // needs NormalizePath first. A leading dot counts too, so .hidden leaves nothing.
    const PathCase cases[] = {
        {"textures/a.png", "textures/a"},
        {"archive.tar.gz", "archive.tar"},
        {"folder.v2/name", "folder.v2/name"},
        {"name", "name"},
        {"dir.d\\file", "dir"}, // a backslash is no separator here
        {".hidden", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(RemoveExtension(c.in), c.out) << c.in;
}

TEST(TextFunctionsTest, StartsWithLooksOnlyAtTheTextsStart)
{
    struct Case {
        const char* text;
        const char* prefix;
        bool starts;
    };
    const Case cases[] = {
        {"Radur_InGarden_NeytralTwo1", "Radur_InGarden_Neytral", true},
        {"Neytral", "Neytral", true},
        {"Neytral", "", true},
        {"Ney", "Neytral", false},
        {"ToNeytral", "Neytral", false},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Core::StartsWith(c.text, c.prefix), c.starts) << c.text << " / " << c.prefix;
}

TEST(TextFunctionsTest, StartsWithCut)
{
    std::string text = "global:Cash";
    // On a match the prefix is cut from the argument itself. When there is no match the argument
    // must come back unchanged, which the next two cases check, one of them with a text shorter
    // than the prefix.
    EXPECT_TRUE(Core::StartsWithCut(text, "global:"));
    EXPECT_EQ(text, "Cash");

    std::string shortText = "glo";
    EXPECT_FALSE(Core::StartsWithCut(shortText, "global:"));
    EXPECT_EQ(shortText, "glo");

    std::string other = "local:x";
    EXPECT_FALSE(Core::StartsWithCut(other, "global:"));
    EXPECT_EQ(other, "local:x");
}

TEST(TextFunctionsTest, SplitStringKeepsInnerEmptyPartsButNoTrailingOne)
{
    struct Case {
        const char* text;
        bool trim;
        std::vector<std::string> parts;
    };
    // Text after the last separator makes a part only if there is some: "a,b," gives two parts,
    // and a lone comma gives one empty part, the one before it.
    const Case cases[] = {
        {"a,b", false, {"a", "b"}},
        {"a,,b", false, {"a", "", "b"}},
        {",a", false, {"", "a"}},
        {"a,b,", false, {"a", "b"}},
        {"", false, {}},
        {" a , b ,c ", true, {"a", "b", "c"}},
        {" a , b ", false, {" a ", " b "}},
        {",", false, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitString(c.text, ',', c.trim), c.parts) << '"' << c.text << '"';
}

TEST(TextFunctionsTest, TrimChar)
{
    EXPECT_EQ(Core::TrimChar("  ab c  ", ' '), "ab c");
    EXPECT_EQ(Core::TrimChar("xxxx", 'x'), "");
    EXPECT_EQ(Core::TrimChar("", ' '), "");
    EXPECT_EQ(Core::TrimChar("-a-", '-'), "a");
}

TEST(TextFunctionsTest, IndentLinesPrefixesEveryLineThatHasText)
{
    // With true as the last argument the first line is left alone, so "one\ntwo" gets its prefix
    // only before "two". Nothing is added after a final newline, yet an empty line that ends in
    // one is prefixed: two newlines become "#\n#\n".
    EXPECT_EQ(IndentLines("one\ntwo\n", "> ", false), "> one\n> two\n");
    EXPECT_EQ(IndentLines("one\ntwo", "  ", true), "one\n  two");
    EXPECT_EQ(IndentLines("\n\n", "#", false), "#\n#\n");
    EXPECT_EQ(IndentLines("", "#", false), "#");
    // A prefix that itself ends a line is not indented again.
    EXPECT_EQ(IndentLines("a\nb", "\n", true), "a\n\nb");
}

TEST(TextFunctionsTest, FloatTexts)
{
    EXPECT_EQ(Core::FloatToString(1.5f), "1.500000");
    EXPECT_EQ(Core::FloatToStringExp(1500.0f), "1.500000e+03");
    // The results are eight characters long, so the number of decimals varies: 123.456 keeps four
    // where 3.14159 keeps six.
    const PathCase shortCases[] = {
        {"3.14159", "3.141590"}, {"123.456", "123.4560"}, {"-2.5", "2.500000"}, {"0", "0.000000"},
    };
    for (const PathCase& c : shortCases)
        EXPECT_EQ(Core::FloatToShortString(std::strtof(c.in, nullptr)), c.out) << c.in;
}

TEST(Utf8ToLowerTest, LowersTheTablesLettersAndNothingElse)
{
    // Pins the number of entries, so adding or dropping one fails here even if no row below uses
    // that letter.
    EXPECT_EQ(Core::Utf8CaseTableSize(), 142);
    // The result can be shorter than the input: the three bytes E1 BA 9E become the two bytes C3
    // 9F. Some literals are split in two because a hex escape would otherwise swallow a following
    // letter such as d or A as one more digit.
    const PathCase cases[] = {
        {"ABC xyz 123", "abc xyz 123"},
        {"\xC3\x84pfel", "\xC3\xA4pfel"},           // Ä
        {"\xC3\x91", "\xC3\x91"},                   // Ñ stays
        {"\xC3\x9E\xC3\x98", "\xC3\xBE\xC3\xB8"},   // Þ Ø
        {"\xC3\x97", "\xC3\x97"},                   // × is no letter
        {"\xC4\xB0", "\xC4\xB1"},                   // İ to dotless ı
        {"\xC5\xB8", "\xC3\xBF"},                   // Ÿ
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x82\xC3\xB3" "d\xC5\xBA"}, // Łódź: only Ł is capital
        {"\xD0\x81\xD0\x90\xD0\xAF", "\xD1\x91\xD0\xB0\xD1\x8F"},   // ЁАЯ
        {"\xD2\x90", "\xD2\x91"},                   // Ґ
        {"\xE1\xBA\x9E", "\xC3\x9F"},               // ẞ
        {"\xFF" "A\xC3", "\xFF" "a\xC3"},           // bad bytes copied unchanged
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(Core::Utf8ToLower(c.in), c.out) << c.in;
}

TEST(Utf8ToLowerTest, EveryRussianCapitalBecomesItsSmallLetter)
{
    // U+0410..U+042F map to U+0430..U+044F.
    for (unsigned cp = 0x410; cp <= 0x42F; ++cp) {
        // Two-byte UTF-8: the bits above the low six go into the first byte, the low six into the
        // second. U+0410 is D0 90 and its small letter D0 B0, but U+0420 (D0 A0) becomes U+0440
        // (D1 80), so from there on the first byte changes too.
        const std::string upper{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        const unsigned lo = cp + 0x20;
        const std::string lower{static_cast<char>(0xC0 | (lo >> 6)), static_cast<char>(0x80 | (lo & 0x3F))};
        EXPECT_EQ(Core::Utf8ToLower(upper), lower) << std::hex << cp;
    }
}

// Keeps the machine's own language out of the results, and the tests' settings away from whatever
// runs later in the same process.
class LocaleSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            // The value is copied before unsetenv, as getenv's pointer need not survive a change
            // of the environment. The single byte \x01 marks a variable that was not set, so that
            // TearDown can tell it from one set to nothing.
            saved.emplace_back(name, v ? std::string(v) : std::string("\x01"));
            unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value == "\x01")
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
    }
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(LocaleSettingsTest, FolderIsEmptyUntilSetAndThenTheGivenOne)
{
    Core::LocaleSettings settings;
    EXPECT_EQ(settings.getLanguageName(), "English");
    EXPECT_FALSE(settings.isEnabled());
    EXPECT_EQ(settings.getFolder(), "");
    settings.setFolder("de/");
    EXPECT_TRUE(settings.isEnabled());
    EXPECT_EQ(settings.getFolder(), "de/");
}

TEST_F(LocaleSettingsTest, EmptyFolderTakesTheUserInterfaceLanguage)
{
    struct Case {
        const char* lang;
        const char* folder;
    };
    // Languages can share a folder: sr takes hr/ and nb takes no/. English, the C locale and eo
    // have none, yet the settings still count as enabled.
    const Case cases[] = {
        {"de_DE.UTF-8", "de/"}, {"sr_RS", "hr/"}, {"nb_NO.UTF-8", "no/"}, {"pt_BR", "pt/"},
        {"en_US.UTF-8", ""},    {"C", ""},        {"eo", ""},
    };
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        // Each row needs a fresh object, because a language without a folder would leave the
        // folder of an earlier row in place.
        Core::LocaleSettings settings;
        settings.setFolder("");
        EXPECT_TRUE(settings.isEnabled()) << c.lang;
        EXPECT_EQ(settings.getFolder(), c.folder) << c.lang;
    }
}

TEST_F(LocaleSettingsTest, LanguageWithoutFolderKeepsTheEarlierFolder)
{
    Core::LocaleSettings settings;
    settings.setFolder("fr/");
    setenv("LANG", "en_GB.UTF-8", 1);
    settings.setFolder("");
    EXPECT_EQ(settings.getFolder(), "fr/");
}

TEST_F(LocaleSettingsTest, LanguageVariableWinsOverLang)
{
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LANGUAGE", "ru:en", 1);
    // LANGUAGE may list several languages separated by colons, and here its first, ru, decides.
    // The number it yields is what LanguageFolderFor turns into a folder.
    EXPECT_EQ(Core::UserInterfacePrimaryLanguage(), 25);
    EXPECT_EQ(Core::LanguageFolderFor(25), "ru/");
    EXPECT_EQ(Core::LanguageFolderFor(9), "");
}

} // namespace
