/*
 * Checks how a TText turns its source string into what is shown: markup is split into styled runs,
 * parameters and nested texts are filled in, and the result is broken into lines of words and
 * measured. Most tests build a text and compare its lines, sizes and styles with numbers worked
 * out from the fixed glyph widths below. Parameter values come from a TestGame that is alive while
 * the text is built; it is never passed to the text. The locale flag and the table from
 * TheTextTable are shared between tests, so whoever changes them has to put them back.
 */
#include "Core/GlobalLogCapture.h"
#include "Core/IGameInfo.h"
#include "Core/LocaleSettings.h"
#include "GUI/TText.h"
#include "Render/TextTable.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <rapidxml.hpp>

#include <vector>

namespace {

// In the default test font every letter and mark is 10 wide, a space 5,
// a line 20 high.
class RichText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterDefaultTestFont(); }
    // The flag is global: left set, it would make later tests break lines at any character instead
    // of at spaces.
    void TearDown() override { Core::localeSettings.setFlag(false); }

    static std::vector<std::string> words(const TLine& line)
    {
        std::vector<std::string> out;
        for (const TWord& w : line.getWords())
            out.push_back(w.getText());
        return out;
    }
    static std::vector<std::vector<std::string>> layout(const TText& text)
    {
        std::vector<std::vector<std::string>> out;
        for (const TLine& line : text.getLines())
            out.push_back(words(line));
        return out;
    }
    // The width is narrowed to 16 bits, so values above 32767 would not arrive as given. Width 0
    // turns wrapping off.
    static TextStyle wrapping(int width, int align = TextStyle::kLeft)
    {
        TextStyle style;
        style.width = static_cast<std::int16_t>(width);
        style.align = static_cast<std::uint8_t>(align);
        return style;
    }
};

using Layout = std::vector<std::vector<std::string>>;

// Local lookups hand back the caller's default and local writes are dropped, so the values the
// tests see come from the global strings and the temporaries.
class TestGame : public IGameInfo {
public:
    std::string GetLocalText(const std::string&, const std::string& def) override { return def; }
    void SetLocalText(const std::string&, const std::string&) override {}
};

} // namespace

TEST_F(RichText, RunsBecomeWordsInTheirOwnStyle)
{
    TText text("Hello {color=#FF0000FF}red{} world", "", nullptr);
    // The blanks around the run stay with the plain words on either side, which is why the widths
    // below are 55, 30 and 55, 140 in all.
    ASSERT_EQ(layout(text), (Layout{{"Hello ", "red", " world"}}));
    const std::vector<TWord>& w = text.getLines()[0].getWords();
    EXPECT_EQ(w[0].getStyle().color, Color(255, 255, 255, 255));
    EXPECT_EQ(w[1].getStyle().color, Color(255, 0, 0, 255));
    EXPECT_EQ(w[2].getStyle().color, Color(255, 255, 255, 255));
    EXPECT_EQ(text.getSize(), IPoint(55 + 30 + 55, 20));
}

TEST_F(RichText, SegmentsOfALine)
{
    // Each pair holds the markup of a run and its text with the escapes resolved. A period gets a
    // segment of its own, marked "punctuation", which lets wrapping treat it apart from the word
    // before it.
    struct Case {
        const char* line;
        std::vector<std::pair<std::string, std::string>> segments; // markup, text
    } cases[] = {
        {"a\\{b\\}", {{"", "a{b}"}}},
        {"Wait. Go", {{"", "Wait"}, {"punctuation", "."}, {"", " Go"}}},
        {"{scale=2}big{} end", {{"scale=2", "big"}, {"", " end"}}},
        {"x{font=a}y", {{"", "x{font=a}y"}}}, // a run needs its closing pair
        {"a\\b\\{", {{"", "a\\b\\{"}}},       // the first other backslash ends the unescaping
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        for (const TText::Segment& s : TText::splitSegments(c.line))
            got.emplace_back(s.markup, s.text);
        EXPECT_EQ(got, c.segments) << c.line;
    }
}

TEST_F(RichText, UnclosedRunIsReportedAndDrawnAsPlainText)
{
    // Has to exist before the text, so that an error written during construction is caught too.
    // The count of exactly one covers both the construction and the later call for the lines.
    GlobalLogCapture log;
    TText text("say {color=#FF0000FF hi", "", nullptr);
    EXPECT_EQ(layout(text), (Layout{{"say {color=#FF0000FF hi"}}));
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "ERROR : </B></Font><Font Size = 1 Color = Black Face = Verdana>"
                                                    "syntax error in \"say {color=#FF0000FF hi\""),
              1u);
}

TEST_F(RichText, Wrapping)
{
    // Worked widths: "aa bb" is 20 + 5 + 20 = 45 and fits in 55, while " cc" would make it 70, so
    // cc opens the next line without its blank. "abcdefgh" is 80 and cannot fit in 50, yet it is
    // kept whole on a line of its own.
    struct Case {
        const char* what;
        std::string text;
        int width;
        Layout lines;
    } cases[] = {
        // Wait. is 50 wide: the period stays with its word
        {"punctuation stays", "Wait. Go", 55, {{"Wait", "."}, {"Go"}}},
        {"width 0 never wraps", "aaaa bbbb cccc dddd eeee ffff", 0, {{"aaaa bbbb cccc dddd eeee ffff"}}},
        {"too wide a first word keeps its line", "abcdefgh ab cd", 50, {{"abcdefgh"}, {"ab cd"}}},
        {"breaks at spaces, leading spaces removed", "aa bb cc dd", 55, {{"aa bb"}, {"cc dd"}}},
    };
    for (const Case& c : cases) {
        TextStyle style = wrapping(c.width);
        TText text(c.text, "", &style);
        EXPECT_EQ(layout(text), c.lines) << c.what;
    }
    // every character breaks when spaces are ignored; the last one is
    // never tested against the width
    Core::localeSettings.setFlag(true);
    // Three letters are exactly 30 wide and still fit, so a line breaks when the width is
    // exceeded, not when it is reached.
    TextStyle style = wrapping(30);
    TText text("abcdefgh", "", &style);
    EXPECT_EQ(layout(text), (Layout{{"abc"}, {"def"}, {"gh"}}));
}

TEST_F(RichText, BlanksAtTheStartOfATextOrALineAreTheTextsOwn)
{
    // Here source is what getSource returns after trimming, and lines is what is laid out. Blanks
    // at the very end are cut, but those that open a line after a line break stay.
    struct Case {
        const char* what;
        std::string text;
        std::string source;
        Layout lines;
    } cases[] = {
        {"a suffix after an amount", " coins", " coins", {{" coins"}}},
        {"indented lines", "  a\n b  ", "  a\n b", {{"  a"}, {" b"}}},
        {"line breaks and tabs before the blanks go", "\n\t  x\t", "  x", {{"  x"}}},
        {"trailing blanks go", "x   ", "x", {{"x"}}},
    };
    for (const Case& c : cases) {
        TText text(c.text, "", nullptr);
        EXPECT_EQ(text.getSource(), c.source) << c.what;
        EXPECT_EQ(layout(text), c.lines) << c.what;
    }
    TText suffix(" coins", "", nullptr);
    EXPECT_EQ(suffix.getText(), " coins");
    EXPECT_EQ(suffix.getSize().x, 5 + 50) << "the blank is measured too";
    // With nothing but blanks after the line break, the cut at the end takes them as well and
    // nothing is left.
    EXPECT_EQ(trimKeepingLeadingBlanks("\r\n  "), "");

    // A wrapped line still starts at its first word.
    TextStyle style = wrapping(55);
    // " aa bb" is 5 + 45 = 50 and fits in 55 with its own leading blank. The blank before cc is
    // dropped because the wrap fell there.
    TText wrapped(" aa bb cc dd", "", &style);
    EXPECT_EQ(layout(wrapped), (Layout{{" aa bb"}, {"cc dd"}}));
}

TEST_F(RichText, JustifyWidensAllButTheLastLine)
{
    TextStyle style = wrapping(80, TextStyle::kWidth);
    // lines "aa bb cc" (70), "dd ee ff" (70), "gg" (20)
    TText text("aa bb cc dd ee ff gg", "", &style);
    ASSERT_EQ(text.getLines().size(), 3u);
    // The 10 left over is shared by the two gaps of the line, 5 each, and the reported width
    // includes it: 70 + 2 x 5 = 80.
    for (int l = 0; l < 2; ++l) {
        EXPECT_EQ(text.getLines()[l].getExtraSpace(), (80 - 70) / 2) << l;
        EXPECT_EQ(text.getLines()[l].getSize().x, 80) << l;
    }
    EXPECT_EQ(text.getLines()[2].getExtraSpace(), 0);
    EXPECT_EQ(text.getLines()[2].getSize().x, 20);

    TText single("aa bb", "", &style);
    EXPECT_EQ(single.getLines()[0].getExtraSpace(), 0) << "one line is never justified";
}

TEST_F(RichText, JustifyGapBeyondOneByteIsCutNotWrapped)
{
    TextStyle style = wrapping(1000, TextStyle::kWidth);
    // The line break makes "aa bb" the first of two lines, so it is justified. Its single gap
    // would have to take 1000 - 45 = 955, which is held at 127, the largest signed byte; keeping
    // just the low byte of 955 would give -69.
    TText text("aa bb\ncc", "", &style);
    EXPECT_EQ(text.getLines()[0].getExtraSpace(), 127);
}

TEST_F(RichText, ParametersAndNestedTexts)
{
    TestGame game;
    // The prefix global: reads the global strings, and a bare name such as who reads the
    // temporaries.
    game.setGlobalString("coins", "12");
    game.temporaries().setString("who", "Ann");
    Render::TextTable& table = Render::TheTextTable();
    // A sheet with the columns id, an empty one and English, and one text: greet, "Hi #who#". Its
    // own parameter shows whether inserted texts are filled again.
    const char* content = "<office:document-content><office:body><office:spreadsheet><table:table>"
                          "<table:table-row><table:table-cell><text:p>id</text:p></table:table-cell>"
                          "<table:table-cell/><table:table-cell><text:p>English</text:p></table:table-cell>"
                          "</table:table-row><table:table-row><table:table-cell><text:p>greet</text:p>"
                          "</table:table-cell><table:table-cell/><table:table-cell><text:p>Hi #who#"
                          "</text:p></table:table-cell></table:table-row></table:table>"
                          "</office:spreadsheet></office:body></office:document-content>";
    TempFolder folder;
    WriteAll(folder.file("nested.xml"), content);
    // The table is shared by the whole program, so it is emptied before the load and again at the
    // end, which keeps greet out of other tests.
    table.ClearTexts();
    ASSERT_TRUE(table.LoadTextTable(folder.file("nested.xml"), true));

    // A doubled mark stands for the mark itself and is no parameter, so "50## and 5%%" loses one
    // of each and counts as having none. Having parameters also decides whether the text is
    // registered for later updates.
    struct Case {
        const char* source;
        std::string shown;
        bool hasParams;
    } cases[] = {
        {"#global:coins# coins", "12 coins", true},
        {"50## and 5%%", "50# and 5%", false},
        // parameters of an inserted text are not filled, but they count
        {"%greet%!", "Hi #who#!", true},
        // scanning goes on right after an inserted value: a mark that
        // follows it at once opens the next name, of either kind
        {"#who##who#", "AnnAnn", true},
        {"%greet%%greet%", "Hi #who#Hi #who#", true},
        {"#global:coins##who#%greet%", "12AnnHi #who#", true},
        {"plain text", "plain text", false},
    };
    for (const Case& c : cases) {
        TText text(c.source, "", nullptr);
        EXPECT_EQ(text.getText(), c.shown) << c.source;
        EXPECT_EQ(text.hasParameters(), c.hasParams) << c.source;
        EXPECT_EQ(text.isRegistered(), c.hasParams) << c.source;
    }

    // a parameter whose value names a text: the nested pass runs over it
    game.temporaries().setString("ref", "%greet%");
    // The parameter is filled first, giving "<%greet%>", and then the nested text goes in. The
    // #who# it brings stays as written, as parameters are not filled a second time.
    TText viaParam("<#ref#>", "", nullptr);
    EXPECT_EQ(viaParam.getText(), "<Hi #who#>");

    GlobalLogCapture log;
    // An unknown id leaves nothing between the brackets and logs an error, but the rest of the
    // text is still shown.
    TText missing("[%nothing%]", "", nullptr);
    EXPECT_EQ(missing.getText(), "[]");
    EXPECT_NE(log.logged().find("ERROR : </B></Font><Font Size = 1 Color = Black Face = Verdana>Not found text: nothing"),
              std::string::npos);
    table.ClearTexts();
}

TEST_F(RichText, TextVariablesReachLiveTexts)
{
    TestGame game;
    game.temporaries().setString("score", "1");
    Render::TextTable& table = Render::TheTextTable();
    {
        // The inner block ends the lives of these texts before the list is checked for the last
        // time.
        TText live("Score #score#", "", nullptr);
        TText plain("no parameters", "", nullptr);
        ASSERT_EQ(std::count(table.liveTexts().begin(), table.liveTexts().end(), &live), 1);
        EXPECT_EQ(std::count(table.liveTexts().begin(), table.liveTexts().end(), &plain), 0);

        const std::string name = "score", value = "7", other = "unused";
        // Both arguments are pointers because a null value has a meaning of its own, used further
        // down.
        table.SetTextVariable(&name, &value);
        EXPECT_TRUE(live.isDirty());
        // Reading the text rebuilds it and clears the dirty mark. Without this read the mark would
        // still be set and the check for the unused name below would fail.
        EXPECT_EQ(live.getText(), "Score 7");

        table.SetTextVariable(&other, &value);
        EXPECT_FALSE(live.isDirty()) << "a name the text never used is ignored";

        // a name without a value refreshes from the game state
        game.temporaries().setString("score", "9");
        // The 7 set before gives way to the 9 that the game now holds.
        table.SetTextVariable(&name, nullptr);
        EXPECT_EQ(live.getText(), "Score 9");

        // A copy has to enter the list itself, or variables set later would reach just the
        // original.
        TText copy(live);
        EXPECT_EQ(std::count(table.liveTexts().begin(), table.liveTexts().end(), &copy), 1);
    }
    // The list may hold texts that belong to others, so it is searched by source rather than
    // expected to be empty.
    for (TText* t : table.liveTexts())
        EXPECT_NE(t->getSource(), "Score #score#") << "destroyed texts leave the list";
}

TEST_F(RichText, SetParamOnADirtyTextStoresTheValue)
{
    TestGame game;
    TText text("Hi #name#", "", nullptr);
    text.setText("Bye #name#");
    // The text is not read between the two calls, so the value must outlast the rebuild that the
    // new source causes. The game has no "name", so "Bo" can come from nowhere but here.
    text.setParam("name", "Bo");
    EXPECT_EQ(text.getText(), "Bye Bo");
}

TEST_F(RichText, EmptyTextHasOneLineOfTheFontHeight)
{
    TextStyle style;
    style.yScale = 3.0f;
    // The blanks are trimmed away, yet one line without width remains. Its height is the font's
    // 20, not 20 x 3 = 60: the scale does not apply to an empty line.
    TText text("   ", "", &style);
    ASSERT_EQ(text.getLines().size(), 1u);
    EXPECT_EQ(text.getSize(), IPoint(0, 20));
}

TEST_F(RichText, MarkupAndAttributesSetTheStyle)
{
    TextStyle style;
    // scale=2 reaches yScale while xScale=3 gives x its own value. Words without an equals sign
    // are passed over and do not stop the ones before them from taking effect.
    TextStyle::parseMarkup("scale=2 xScale=3 shift=-4 width=70000 align=right valign=middle bogus novalue", style);
    EXPECT_FLOAT_EQ(style.yScale, 2.0f);
    EXPECT_FLOAT_EQ(style.xScale, 3.0f);
    EXPECT_EQ(style.shift, -4);
    // 70000 does not fit in 16 bits and is stored as 70000 - 65536 = 4464.
    EXPECT_EQ(style.width, static_cast<std::int16_t>(70000));
    EXPECT_EQ(style.align, TextStyle::kRight);
    EXPECT_EQ(style.valign, TextStyle::kVCenter) << "an unknown valign word centres";

    std::string xml = "<text align=\"sideways\" valign=\"bottom\" color=\"#00FF00FF\"><line width=\"40\">aa bb</line>"
                      "<line align=\"left\">cc</line></text>";
    rapidxml::xml_document<char> doc;
    // rapidxml parses in place: it writes into the buffer and its nodes point there, so the string
    // must be modifiable and outlive the document.
    doc.parse<0>(xml.data());
    TText text;
    text.FromXml(doc.first_node());
    EXPECT_EQ(text.getStyle().align, TextStyle::kCenter) << "an unknown align word keeps the default";
    EXPECT_EQ(text.getStyle().valign, TextStyle::kBottom);
    // "aa bb" is 45 wide and its line element allows 40, so it splits in two. The second element
    // starts a new line whatever room is left.
    EXPECT_EQ(layout(text), (Layout{{"aa"}, {"bb"}, {"cc"}}));
    EXPECT_EQ(text.getLines()[2].getStyle().align, TextStyle::kLeft);
    EXPECT_EQ(text.getLines()[0].getWords()[0].getStyle().color, Color(0, 255, 0, 255));
    // The source is the contents of the two elements put end to end with no break between them,
    // although the layout keeps them on separate lines.
    EXPECT_EQ(text.getSource(), "aa bbcc");
}
