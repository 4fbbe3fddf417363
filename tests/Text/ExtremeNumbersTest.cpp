// Fonts and rich text whose numbers are extreme: ".txt" and ".fnt" metrics
// cut at every byte and with their numbers replaced, a few hundred times and
// seeded, by numbers at the ends of the int range and beyond; font entries
// and text markup with such numbers. Every font is registered, measured and
// built into glyphs, every text laid out: nothing may overflow or take long.
#include "Core/GlobalLogCapture.h"
#include "Core/TempFolder.h"
#include "GUI/TText.h"
#include "Support/Damage.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <rapidxml.hpp>

#include <climits>
#include <string>
#include <vector>

using namespace Render;

namespace {

// A well-formed file to damage: the two letters UseFont writes, and a glyph for the space as well.
const char* const kTxt = "ascent = 15\ndescent = 3\nheight = 20\nxOffset = 1\nyOffset = 2\nnumChars = 3\n"
                         "char = 97; A = 1; B = 8; C = 1; x = 4; y = 6; \n"
                         "char = 98; A = 0; B = 6; C = 2; x = 14; y = 6; \n"
                         "char = 32; A = 0; B = 3; C = 0; x = 24; y = 6; \n";

// The same characters in the other format. The xoffset of -1 brings in a negative number from the
// start.
const char* const kFnt = "info face=\"Sans\" size=32\n"
                         "common lineHeight=32 base=26 scaleW=64 scaleH=32 pages=1 packed=0\n"
                         "page id=0 file=\"f.png\"\n"
                         "chars count=3\n"
                         "char id=97 x=2 y=3 width=10 height=12 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=0\n"
                         "char id=98 x=14 y=3 width=9 height=14 xoffset=-1 yoffset=2 xadvance=9 page=0 chnl=0\n"
                         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=0\n";

// Registered as "extreme", made current, measured and built: a long text,
// so that sums over many glyphs and spaces are taken too.
void UseFont(FontLoadRecord& record, const std::string& what)
{
    record.name = "extreme";
    // Loaded without upload, the record has no picture of its own, so an uploaded one is put in
    // before the font is registered.
    record.texture = FakeUploadedPicture();
    RegisterFont(record);
    std::string text;
    // Each round has four letters, two plain spaces, one U+202F and one U+00A0. That makes 1200
    // letters, so with both glyphs present the builder's limit of 400 is passed too.
    for (int i = 0; i < 300; ++i)
        text += "ab ba \xE2\x80\xAF\xC2\xA0";
    // The results are dropped: what counts is that the calls come back, all of them together
    // within the time for one input.
    const double seconds = damage::SecondsFor([&] {
        SetCurrentFont("extreme");
        MeasureString(text, GetFont("extreme"));
        GetStringWidth(text);
        GetStringWidthInFont(text, "extreme");
        BuildStringVertices(text);
        GetFontHeight("extreme");
        GetCurrentFontHeight();
        GetFontSpaceWidth("extreme");
        GetNarrowSpaceCut(GetFont("extreme"));
        TText laidOut("{font=extreme}" + text + "{}", "", nullptr);
        laidOut.getSize();
    });
    EXPECT_LT(seconds, damage::kSecondsPerInput) << what;
}

TEST(ExtremeFontNumbers, CutAndMutatedMetricsFiles)
{
    TempFolder folder;
    WriteAll(folder.file("f.tga"), TgaBytes(64, 32));
    GlobalLogCapture log;
    // A fixed seed gives the same replaced numbers in each run, so a failure can be repeated.
    math::SeedRandom(73);
    struct Form
    {
        const char* extension;
        const char* good;
        // Both loaders have this signature, so one loop can feed either; they take the file name
        // without its extension.
        void (*load)(FontLoadRecord&, const std::string&, bool, int);
    };
    const Form forms[] = {{".txt", kTxt, &Font::LoadTxtMetrics}, {".fnt", kFnt, &Font::LoadFnt}};
    for (const Form& form : forms) {
        const std::string good = form.good;
        std::vector<std::string> inputs;
        // Cuts fall after 0, 3, 6 bytes and so on, beginning with an empty file, and land in names
        // and numbers alike.
        for (std::size_t n = 0; n < good.size(); n += 3)
            inputs.push_back(good.substr(0, n));
        // The second argument goes round from 1 to 5, which gives 60 rounds of each.
        for (int round = 0; round < 300; ++round)
            inputs.push_back(damage::MutateNumbers(good, 1 + round % 5));
        for (const std::string& input : inputs) {
            WriteAll(folder.file(std::string("f") + form.extension), input);
            // A new record each time, so nothing read from the last input stays in it.
            FontLoadRecord record;
            form.load(record, folder.file("f"), false, 0);
            UseFont(record, input);
        }
    }
}

TEST(ExtremeFontNumbers, FontEntriesAndSpaceWidths)
{
    TempFolder folder;
    WriteAll(folder.file("d.tga"), TgaBytes(64, 32));
    WriteAll(folder.file("d.txt"), kTxt);
    GlobalLogCapture log;
    for (const std::string& number : damage::ExtremeNumbers()) {
        // One key at a time is extreme, while the metrics come from the well-formed file.
        for (const char* key : {"track", "spaceSize", "scale", "spaceCoeff"}) {
            std::string xml = "<font name=\"extreme\" path=\"" + folder.file("d") + "\" upload=\"false\" " + key +
                              "=\"" + number + "\"/>";
            rapidxml::xml_document<char> doc;
            // rapidxml parses in place: it writes into xml and its nodes point there, so the
            // string has to be writable and outlive the document.
            doc.parse<0>(xml.data());
            LoadFontFromDescription(doc.first_node());
            Font* font = GetFont("extreme");
            font->texture = FakeUploadedPicture();
            // Each font meets both ends of int as extra width, so they are also added to a space
            // size that is extreme itself.
            for (int extra : {INT_MIN, -1, INT_MAX}) {
                SetSpaceExtraWidth(extra);
                SetCurrentFont("extreme");
                BuildStringVertices("a b a b");
                GetFontSpaceWidth("extreme");
                // 5000 spaces at INT_MAX would go far beyond int if simply added up.
                GetStringWidthInFont(std::string(5000, ' '), "extreme");
            }
            // The extra width is global and would carry over into the next font and into later
            // tests.
            SetSpaceExtraWidth(0);
        }
    }
}

TEST(ExtremeFontNumbers, TextMarkupNumbers)
{
    RegisterDefaultTestFont();
    GlobalLogCapture log;
    std::string words;
    for (int i = 0; i < 200; ++i)
        words += "word ";
    for (const std::string& number : damage::ExtremeNumbers()) {
        for (const char* key : {"scale", "xScale", "yScale", "shift", "width"}) {
            for (const char* align : {"left", "width", "center", "right"}) {
                // Used twice below, as the tag in the text and as the constructor's second
                // argument.
                const std::string markup = std::string(key) + "=" + number + " align=" + align;
                const double seconds = damage::SecondsFor([&] {
                    TText text("{" + markup + "}" + words + "{}\n" + words, markup, nullptr);
                    text.getSize();
                    text.justify();
                    for (const TLine& line : text.getLines())
                        line.getSize();
                    // The same object is laid out again, now from text without tags.
                    text.setText(words);
                    text.getSize();
                });
                EXPECT_LT(seconds, damage::kSecondsPerInput) << markup;
            }
        }
    }
}

} // namespace
