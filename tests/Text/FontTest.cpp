/*
 * Checks fonts from the metrics file to the finished quads. The first tests load small .txt and
 * .fnt files from a temporary folder and compare the record's numbers; the next takes a font and
 * its alias from XML entries. The FontRegistry tests register fonts directly and compare two
 * widths of a string: the one MeasureString sums up and the one BuildStringVertices leaves behind.
 * The fonts, the current font, the extra space width and the locale flag are shared by the whole
 * program, so tests set what they need and TearDown puts the last two back.
 */
#include "Core/GlobalLogCapture.h"
#include "Core/LocaleSettings.h"
#include "Core/TempFolder.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <rapidxml.hpp>

#include <vector>

using namespace Render;

namespace {

// Stands before the message of a logged error; tests add the message to it, so a match covers the
// markup as well.
const char* const kErrorTitle = "<B><Font Size = 1 Color = Red Face = Verdana>ERROR : </B></Font>"
                                "<Font Size = 1 Color = Black Face = Verdana>";

} // namespace

TEST(FontMetrics, TxtHeaderAndCharactersAreAdjustedByTheOffsets)
{
    TempFolder folder;
    WriteAll(folder.file("f.tga"), TgaBytes(64, 32));
    // The second character line stops after A, to see what a half-read line leaves.
    WriteAll(folder.file("f.txt"), "ascent = 15\n"
                                   "descent = 3\n"
                                   "height = 20\n"
                                   "xOffset = 1\n"
                                   "yOffset = 2\n"
                                   "numChars = 2\n"
                                   "char = 65; A = 1; B = 8; C = 1; x = 4; y = 6; \n"
                                   "char = 66; A = 2\n");
    GlobalLogCapture log;
    FontLoadRecord record;
    record.name = "txt";
    Font::LoadTxtMetrics(record, folder.file("f"), false, 0);

    // The height of 20 less the yOffset of 2 at both ends.
    EXPECT_EQ(record.height, 16);
    EXPECT_EQ(record.spaceWidth, 4);
    EXPECT_EQ(record.verticalOffset, 2);
    EXPECT_EQ(record.textureWidth, 64);
    EXPECT_EQ(record.textureHeight, 32);
    EXPECT_FALSE(record.texture);
    ASSERT_EQ(record.chars.size(), 2u);
    const FontChar& a = record.chars[0];
    EXPECT_EQ(a.code, 65);
    // The xOffset widens the cell and leaves the advance alone: A is 1 - 1, B is 8 + 2 x 1 and C
    // is 1 - 1, so the sum stays 10.
    EXPECT_EQ(a.A, 0);
    EXPECT_EQ(a.B, 10);
    EXPECT_EQ(a.C, 0);
    EXPECT_EQ(a.x, 4);
    EXPECT_EQ(a.y, 32 - 2 * 2 - 3 - 6 - 1);
    EXPECT_EQ(a.cellHeight, 16);
    EXPECT_EQ(a.bottomOffset, 0);
    // the short line keeps what it read and is reported by its index
    EXPECT_EQ(record.chars[1].code, 66);
    // The xOffset is taken off the half-read line too: 2 - 1.
    EXPECT_EQ(record.chars[1].A, 1);
    EXPECT_EQ(record.chars[1].y, 32 - 4 - 3 - 1) << "an unread row counts as 0";
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), std::string(kErrorTitle) + "Font \"" + folder.file("f") +
                                                         "\". Char coordinates definition at line 1 is wrong."),
              1u);
}

TEST(FontMetrics, FntTakesLineHeightAndDropsTheSpaceCharacter)
{
    TempFolder folder;
    WriteAll(folder.file("f.tga"), TgaBytes(64, 32));
    WriteAll(folder.file("f.fnt"),
             "info face=\"Sans\" size=32\n"
             "common lineHeight=32 base=26 scaleW=64 scaleH=32 pages=1 packed=0\n"
             "page id=0 file=\"f.png\"\n"
             "chars count=3\n"
             "char id=32   x=0     y=0     width=0     height=0     xoffset=0     yoffset=0     xadvance=8     "
             "page=0  chnl=0 letter=\"space\"\n"
             "char id=65   x=2     y=3     width=10    height=12    xoffset=1     yoffset=4     xadvance=12    "
             "page=0  chnl=0 letter=\"A\"\n"
             "char id=66 x=1\n");
    GlobalLogCapture log;
    FontLoadRecord record;
    Font::LoadFnt(record, folder.file("f"), false, 0);

    EXPECT_EQ(record.height, 32);
    // The xadvance of character 32 becomes the width of a space, although its glyph is not kept.
    EXPECT_EQ(record.spaceWidth, 8);
    EXPECT_EQ(record.verticalOffset, 0);
    ASSERT_EQ(record.chars.size(), 1u) << "the space is dropped, the broken line skipped";
    const FontChar& a = record.chars[0];
    EXPECT_EQ(a.code, 65);
    EXPECT_EQ(a.A, 1);
    EXPECT_EQ(a.B, 10);
    EXPECT_EQ(a.C, 2);
    EXPECT_EQ(a.x, 2);
    // The file gives the cell's top row counted from the top; 32 - 3 - 12 = 17 is its lower edge
    // counted from the bottom.
    EXPECT_EQ(a.y, 32 - 3 - 12);
    EXPECT_EQ(a.cellHeight, 12);
    // The line height of 32 less the cell's 12 rows and its yoffset of 4 leaves 16 rows under the
    // glyph.
    EXPECT_EQ(a.bottomOffset, 32 - 12 - 4);
    EXPECT_NE(log.logged().find("Char coordinates definition at line 2 is wrong."), std::string::npos);
}

TEST(FontMetrics, MissingFileOrOverstatedCountLeavesOnlyWhatExists)
{
    TempFolder folder;
    FontLoadRecord none;
    Font::LoadTxtMetrics(none, folder.file("absent"), false, 0);
    EXPECT_TRUE(none.chars.empty());

    // The count promises two billion characters and the file has one, so the count must not decide
    // how much is stored. There is no picture beside this file, and the metrics are read all the
    // same.
    WriteAll(folder.file("g.txt"), "ascent = 1\ndescent = 1\nheight = 8\nxOffset = 0\nyOffset = 0\n"
                                   "numChars = 2000000000\n"
                                   "char = 97; A = 0; B = 4; C = 0; x = 0; y = 0; \n");
    FontLoadRecord many;
    Font::LoadTxtMetrics(many, folder.file("g"), false, 0);
    EXPECT_EQ(many.chars.size(), 1u);
}

TEST(FontDescription, EntryKeysReachTheRegisteredFont)
{
    TempFolder folder;
    WriteAll(folder.file("d.txt"), "ascent = 1\ndescent = 0\nheight = 24\nxOffset = 0\nyOffset = 0\nnumChars = 0\n");
    std::string xml = "<font name=\"described\" path=\"" + folder.file("d") +
                      "\" upload=\"false\" track=\"3\" spaceSize=\"7\" spaceCoeff=\"0.5\" scale=\"2\"/>";
    // rapidxml keeps pointers into the text it parses, so each document has a string of its own
    // that lives as long as it does.
    rapidxml::xml_document<char> doc;
    doc.parse<0>(xml.data());
    LoadFontFromDescription(doc.first_node());
    std::string alias = "<font name=\"describedAlias\" aliasOf=\"described\"/>";
    rapidxml::xml_document<char> aliasDoc;
    aliasDoc.parse<0>(alias.data());
    LoadFontFromDescription(aliasDoc.first_node());

    GlobalLogCapture log;
    Font* font = GetFont("described");
    EXPECT_EQ(font->height, 24);
    EXPECT_EQ(font->track, 3);
    // Taken from spaceSize in the entry. The scale is likewise kept apart from the metrics: the
    // height above stays 24 and is not doubled.
    EXPECT_EQ(font->spaceWidth, 7);
    EXPECT_FLOAT_EQ(font->spaceCoeff, 0.5f);
    EXPECT_FLOAT_EQ(font->scale, 2.0f);
    EXPECT_FALSE(IsFontLoaded("described")) << "no upload, no picture";
    Font* aliasFont = GetFont("describedAlias");
    EXPECT_TRUE(aliasFont->alias);
    // An alias is looked up by its own name but carries the name of its original, along with
    // settings such as the track.
    EXPECT_EQ(aliasFont->name, "described");
    EXPECT_EQ(aliasFont->track, 3);
}

class FontRegistry : public ::testing::Test {
protected:
    // Registered once for the whole suite. Tests that need other fonts give them names of their
    // own, so these three stay as they are.
    static void SetUpTestSuite()
    {
        // a: 1 + 6 + 1, b: 0 + 5 + 2, space 4, track 2
        RegisterTestFont("tracked", 16, {{'a', {1, 6, 1}}, {'b', {0, 5, 2}}}, 2);
        // The same glyphs at scale 2, so every width should simply double.
        RegisterTestFont("tracked2", 16, {{'a', {1, 6, 1}}, {'b', {0, 5, 2}}}, 2, 2.0f);
        // This font has its own glyph for U+0020, 3 wide against a space of 4, so a width tells
        // which of the two was used.
        RegisterTestFont("spaced", 16, {{'a', {1, 6, 1}}, {'b', {0, 5, 2}}, {' ', {0, 3, 0}}}, 2);
    }
    void TearDown() override
    {
        // TearDown runs after a failed test too, so neither setting leaks into the next one.
        SetSpaceExtraWidth(0);
        Core::localeSettings.setFlag(false);
    }
    static float measure(const std::string& text, const std::string& font) { return MeasureString(text, GetFont(font)); }
    // The builder works with the current font and leaves its width behind to be read, so the order
    // of the three calls matters.
    static int built(const std::string& text, const std::string& font)
    {
        SetCurrentFont(font);
        BuildStringVertices(text);
        return BuiltStringWidth();
    }
};

TEST_F(FontRegistry, TrackFollowsEveryGlyphWhenMeasuredButNotTheLastWhenBuilt)
{
    // With the track, a is 1 + 6 + 1 + 2 = 10 and b is 0 + 5 + 2 + 2 = 9.
    EXPECT_FLOAT_EQ(measure("ab", "tracked"), 10 + 9);
    EXPECT_EQ(built("ab", "tracked"), 19 - 2);
    EXPECT_FLOAT_EQ(measure("ab", "tracked2"), 38);
    EXPECT_EQ(built("ab", "tracked2"), 34);
    EXPECT_EQ(GetStringWidthInFont("ab", "tracked2"), 38);
    // An empty string has no last track to take off, so the width is 0 and not -2.
    EXPECT_EQ(built("", "tracked"), 0);
    EXPECT_EQ(GlyphCount(), 0);
    // unknown characters add nothing
    EXPECT_FLOAT_EQ(measure("a\xE2\x82\xAC" "b", "tracked"), 19);
}

TEST_F(FontRegistry, SpaceRules)
{
    // The two widths differ by the last track of 2, except for the narrow space: measuring counts
    // 4 + 2 for it and building nothing, so the built width is 10 + 9 - 2 = 17.
    struct Case {
        const char* what;
        std::string text;
        bool ignoreSpaces;
        int extra;
        float measured;
        int builtWidth;
    } cases[] = {
        // a (10) + space (4 + 2) + b (9); built drops the last track
        {"plain space", "a b", false, 0, 25, 23},
        {"extra width on every space", "a b", false, 3, 28, 26},
        {"narrow space built without width, measured full", "a\xE2\x80\xAF" "b", false, 0, 25, 17},
        {"no-break space", "a\xC2\xA0" "b", false, 0, 25, 23},
        // the font's own glyph for U+0020: 0 + 3 + 0 + track
        {"ignoreSpaces draws U+0020 as a glyph", "a b", true, 0, 24, 22},
        {"ignoreSpaces keeps U+00A0 a space", "a\xC2\xA0" "b", true, 0, 25, 23},
    };
    for (const Case& c : cases) {
        // Both settings are written for each case, so no row depends on the one before it.
        Core::localeSettings.setFlag(c.ignoreSpaces);
        SetSpaceExtraWidth(c.extra);
        EXPECT_FLOAT_EQ(measure(c.text, "spaced"), c.measured) << c.what;
        EXPECT_EQ(built(c.text, "spaced"), c.builtWidth) << c.what;
    }
    Core::localeSettings.setFlag(true);
    EXPECT_FLOAT_EQ(measure("a b", "tracked"), 19) << "without a glyph U+0020 is skipped";
}

TEST_F(FontRegistry, NarrowSpaceKeepsWhatTheCoefficientLeaves)
{
    // Track 0 and scale 1 keep other terms out of the sum; the last argument is the space
    // coefficient.
    RegisterTestFont("coeff", 16, {{'a', {0, 10, 0}}}, 0, 1.0f, 0.25f);
    SetCurrentFont("coeff");
    // space 4, cut 4 x 0.75 = 3: the narrow space advances 1
    BuildStringVertices("a\xE2\x80\xAF" "a");
    EXPECT_EQ(BuiltStringWidth(), 21);
    EXPECT_FLOAT_EQ(GetNarrowSpaceCut(GetFont("coeff")), 3.0f);
    EXPECT_FLOAT_EQ(GetNarrowSpaceCut(nullptr), 0.0f);
}

TEST_F(FontRegistry, GlyphQuadsCarryTheCellAndItsPictureCoordinates)
{
    FontLoadRecord record;
    record.name = "quad";
    record.texture = FakeUploadedPicture();
    record.height = 20;
    record.verticalOffset = 2;
    record.scale = 2.0f;
    record.textureWidth = 256;
    record.textureHeight = 128;
    // In order: the code, A 2, B 8, C 1, x 16, y 32, cell height 20 and bottom offset 3.
    record.chars.push_back({'q', 2, 8, 1, 16, 32, 20, 3});
    RegisterFont(record);
    SetCurrentFont("quad");
    const Color red(255, 0, 0, 128);
    BuildStringVertices("q", &red);
    ASSERT_EQ(GlyphCount(), 1);
    const Vertex* v = GlyphVertices();
    // At scale 2 the quad runs from x 4 to 20 and from y 2 to 50. It reaches past the cell by the
    // vertical offset of 2 at both ends, so it is 24 high before scaling, and the picture part has
    // 20 + 4 rows to match.
    const float x0 = 2 * 2, x1 = 10 * 2, y0 = (3 - 2) * 2, y1 = (2 + 20 + 3) * 2;
    const float u0 = 16 / 256.f, u1 = 24 / 256.f, v0 = 32 / 128.f, v1 = (32 + 4 + 20) / 128.f;
    // Two triangles, which share the second and the third corner.
    const float want[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x0, y1, u0, v1},
                              {x0, y1, u0, v1}, {x1, y0, u1, v0}, {x1, y1, u1, v1}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(v[k].x, want[k][0]) << k;
        EXPECT_FLOAT_EQ(v[k].y, want[k][1]) << k;
        EXPECT_FLOAT_EQ(v[k].u, want[k][2]) << k;
        EXPECT_FLOAT_EQ(v[k].v, want[k][3]) << k;
        EXPECT_EQ(v[k].color, 0x80FF0000u) << k;
    }
    // (2 + 8 + 1) x 2: the built width counts C, which lies outside the quad.
    EXPECT_EQ(BuiltStringWidth(), 22);
    EXPECT_EQ(GetFontHeight("quad"), 40);
}

TEST_F(FontRegistry, TheFourHundredFirstGlyphEndsTheString)
{
    SetCurrentFont("tracked");
    GlobalLogCapture log;
    std::string fits(400, 'a');
    fits += "    ";
    BuildStringVertices(fits);
    EXPECT_EQ(GlyphCount(), 400);
    EXPECT_EQ(log.logged().find("String is too long"), std::string::npos) << "spaces do not count";

    std::string tooLong(401, 'a');
    // The 401st glyph is dropped and the first 400 are kept, while the log gives the whole string.
    BuildStringVertices(tooLong);
    EXPECT_EQ(GlyphCount(), 400);
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "<B><Font Size = 1 Color = Red Face = Verdana>String is too long : "
                                                    "</B></Font><Font Size = 1 Color = Black Face = Verdana>" +
                                                        tooLong + "</Font>"),
              1u);
}

TEST_F(FontRegistry, UnknownFontsAreReportedAndAnswerEmpty)
{
    GlobalLogCapture log;
    EXPECT_EQ(GetFontSpaceWidth("nowhere"), -10);
    EXPECT_FALSE(IsFontLoaded("nowhere"));
    Font* font = GetFont("nowhere");
    // An unknown name gives an empty font and not a null pointer, so callers can go on measuring
    // and get 0.
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->glyphs.empty());
    EXPECT_FLOAT_EQ(MeasureString("abc", font), 0);
    // Three lookups by this name were made above, and two of them report.
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), std::string(kErrorTitle) + "Font \"nowhere\" is not loaded."), 2u);
    EXPECT_EQ(GetFontSpaceWidth("tracked"), 4 + 2);
}

TEST_F(FontRegistry, AliasSharesThePictureAndSurvivesItsOriginal)
{
    RegisterTestFont("original", 12, {{'x', {0, 7, 0}}});
    AliasFont("copy", "original");
    Font* copy = GetFont("copy");
    EXPECT_TRUE(copy->alias);
    EXPECT_EQ(copy->name, "original");
    EXPECT_EQ(copy->texture, GetFont("original")->texture);
    EXPECT_TRUE(IsFontLoaded("copy"));
    EXPECT_FLOAT_EQ(MeasureString("x", copy), 7);

    GlobalLogCapture log;
    // The pointer copy was taken before this call and is used after it, so replacing the original
    // must not disturb the alias's entry.
    RegisterTestFont("original", 12, {{'x', {0, 9, 0}}});
    EXPECT_NE(log.logged().find("Font already loaded : </B></Font><Font Size = 1 Color = Black Face = Verdana>original"),
              std::string::npos);
    EXPECT_FLOAT_EQ(MeasureString("x", GetFont("original")), 9) << "the second registration replaces";
    EXPECT_FLOAT_EQ(MeasureString("x", copy), 7) << "the alias keeps its own copy";
    // The alias still has an uploaded picture after its original was replaced.
    EXPECT_TRUE(copy->texture && !copy->texture->NeedsUpload());
}
