/*
 * Loads text tables from OpenDocument XML, from an archive and from spreadsheet XML, and reads the
 * texts back by id. The first row names the columns: the one headed with the current language
 * supplies the texts, and the first column supplies the ids. The language is looked up during
 * loading, so it has to be set before the load. The small builders nest as P in Cell in Row in Ods
 * to write the sheets.
 */
#include "Core/GlobalLogCapture.h"
#include "Core/LocaleSettings.h"
#include "GUI/TText.h"
#include "Render/TextTable.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

namespace {

// What the log puts in front of an error. Counting with it proves that the message was logged as
// an error and how often.
const std::string kError = "ERROR : </B></Font><Font Size = 1 Color = Black Face = Verdana>";

// The rows go in as raw XML without escaping, so callers can place elements inside cells but must
// keep them well formed.
std::string Ods(const std::string& rows)
{
    return "<?xml version=\"1.0\"?><office:document-content><office:body><office:spreadsheet>"
           "<table:table table:name=\"T\">" +
           rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

// One element with a repeat count stands for that many columns, and the columns after it shift
// accordingly. The attribute is left out for a single cell.
std::string Cell(const std::string& inner, int repeated = 1)
{
    std::string open = "<table:table-cell";
    if (repeated > 1)
        open += " table:number-columns-repeated=\"" + std::to_string(repeated) + "\"";
    return open + ">" + inner + "</table:table-cell>";
}

std::string P(const std::string& inner)
{
    return "<text:p>" + inner + "</text:p>";
}

std::string Row(const std::string& cells)
{
    return "<table:table-row>" + cells + "</table:table-row>";
}

class TextTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterDefaultTestFont(); }
    // The language is global, and tests that do not set it rely on English.
    void TearDown() override { Core::localeSettings.setLanguageName("English"); }

    std::string fixture(const std::string& name) { return std::string(ORCHAVEL_TEST_DIR) + "/fixtures/" + name; }

    // GoogleTest builds a new fixture object for each test, so files and loaded ids do not carry
    // over.
    TempFolder folder;
    Render::TextTable table;
};

} // namespace

TEST_F(TextTables, OpenDocumentCellsColumnsAndParagraphs)
{
    // the header's second cell spans three columns: English is column 6
    const std::string rows =
        Row(Cell(P("id")) + Cell("", 3) + Cell(P("German")) + Cell(P("English"))) +
        Row(Cell(P("two")) + Cell(P("<text:s text:c=\"2\"/>color=#FF0000FF"), 3) + Cell(P("Zwei")) +
            Cell(P("first") + P("second<text:s text:c=\"3\"/>end<text:s/>!"))) +
        Row(Cell("") + Cell("", 4) + Cell(P("no id, skipped"))) +
        Row(Cell(P("short")) + Cell(P("m"))) +
        Row(Cell(P("de")) + Cell("", 3) + Cell(P("Nur Deutsch")));
    // In "two", the repeated cell between the id and the languages holds markup, which becomes the
    // style of the text. "short" has two cells and never reaches column 6.
    WriteAll(folder.file("flat.xml"), Ods(rows));
    ASSERT_TRUE(table.LoadTextTable(folder.file("flat.xml"), false));

    // These are two, short and de. The header and the row with an empty id add nothing.
    EXPECT_EQ(table.size(), 3u);
    ASSERT_TRUE(table.HasText("two"));
    TText* two = table.GetText("two");
    // Paragraphs are joined by a line break. text:s stands for as many blanks as text:c says, and
    // for one without it.
    EXPECT_EQ(two->getSource(), "first\nsecond   end !");
    EXPECT_EQ(two->getStyle().color, Color(255, 0, 0, 255)) << "markup after leading spaces";
    EXPECT_EQ(two->getLines().size(), 2u);
    EXPECT_EQ(table.GetText("short")->getSource(), "") << "a row ending before the language column";
    EXPECT_EQ(table.GetText("de")->getSource(), "");

    Core::localeSettings.setLanguageName("German");
    // A new table is needed, since the first one already holds the English column.
    Render::TextTable german;
    ASSERT_TRUE(german.LoadTextTable(folder.file("flat.xml"), false));
    EXPECT_EQ(german.GetText("two")->getSource(), "Zwei");
    EXPECT_EQ(german.GetText("de")->getSource(), "Nur Deutsch");
}

TEST_F(TextTables, RepeatedIdsAreKeptUnlessReloaded)
{
    const std::string header = Row(Cell(P("id")) + Cell(P("m")) + Cell(P("English")));
    WriteAll(folder.file("a.xml"), Ods(header + Row(Cell(P("hello")) + Cell("") + Cell(P("one")))));
    WriteAll(folder.file("b.xml"), Ods(header + Row(Cell(P("hello")) + Cell("") + Cell(P("two")))));
    ASSERT_TRUE(table.LoadTextTable(folder.file("a.xml"), false));
    // A copy of the text, so replacing the table's entry later must leave it at "one".
    std::shared_ptr<TText> heldElsewhere = std::make_shared<TText>(*table.GetText("hello"));

    GlobalLogCapture log;
    // The load succeeds although the repeated id is refused: the first text stays and an error is
    // logged. With true as the last argument the new text takes its place.
    ASSERT_TRUE(table.LoadTextTable(folder.file("b.xml"), false));
    EXPECT_EQ(table.GetText("hello")->getSource(), "one");
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), kError + "Text resource 'hello' already loaded"), 1u);

    ASSERT_TRUE(table.LoadTextTable(folder.file("b.xml"), true));
    EXPECT_EQ(table.GetText("hello")->getSource(), "two");
    EXPECT_EQ(heldElsewhere->getSource(), "one");
}

TEST_F(TextTables, MissingTextsAndLanguages)
{
    GlobalLogCapture log;
    // A failed lookup gives an empty text instead of null, so callers can use the result directly.
    // It does not add the id to the table.
    TText* none = table.GetText("absent");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getSource(), "");
    EXPECT_FALSE(table.HasText("absent"));
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), kError + "Not found text: absent"), 1u);

    Core::localeSettings.setLanguageName("Klingon");
    WriteAll(folder.file("t.xml"), Ods(Row(Cell(P("id")) + Cell(P("English"))) + Row(Cell(P("x")) + Cell(P("y")))));
    // Without a column for the language the whole load fails, and no row is taken over.
    EXPECT_FALSE(table.LoadTextTable(folder.file("t.xml"), false));
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), kError + "Unknown language Klingon"), 1u);
    EXPECT_EQ(table.size(), 0u);

    // missing files and foreign documents fail quietly
    const std::size_t before = log.logged().size();
    EXPECT_FALSE(table.LoadTextTable(folder.file("nothing.xml"), false));
    WriteAll(folder.file("other.xml"), "<office:document-styles/>");
    EXPECT_FALSE(table.LoadTextTable(folder.file("other.xml"), false));
    WriteAll(folder.file("broken.ods"), "not a zip");
    EXPECT_FALSE(table.LoadTextTable(folder.file("broken.txt"), false));
    EXPECT_EQ(log.logged().size(), before);
}

TEST_F(TextTables, ArchiveIsReadBeforeTheXmlForm)
{
    ASSERT_TRUE(table.LoadTextTableAnyForm(fixture("Texts.txt"), false));
    // The XML fixture of the same name has a title of its own, so this wording proves which form
    // was read.
    EXPECT_EQ(table.GetText("title")->getSource(), "From the archive");

    // without its language in the archive, the XML form of the same name follows
    Core::localeSettings.setLanguageName("German");
    GlobalLogCapture log;
    Render::TextTable german;
    ASSERT_TRUE(german.LoadTextTableAnyForm(fixture("Texts.txt"), false));
    // The archive's failed attempt is still logged, although the load as a whole succeeds.
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), kError + "Unknown language German"), 1u);
    EXPECT_EQ(german.GetText("gap")->getSource(), "Nur Deutsch") << "ss:Index sets the column";
}

TEST_F(TextTables, SpreadsheetXmlColumnsFollowTheIndex)
{
    ASSERT_TRUE(table.LoadTextTableXml(fixture("Texts.xml"), false));
    TText* title = table.GetText("title");
    EXPECT_EQ(title->getSource(), "From the XML form");
    EXPECT_EQ(title->getStyle().color, Color(0, 255, 0, 255));
    // The row has no English cell. Its German text must stay in its own column and not slide into
    // this one.
    EXPECT_EQ(table.GetText("gap")->getSource(), "");

    WriteAll(folder.file("plain.xml"), "<Workbook><Worksheet><Table><Row><Cell><Data>English</Data></Cell></Row>"
                                       "</Table></Worksheet></Workbook>");
    // A header row alone is enough for success; texts are not required.
    EXPECT_TRUE(table.LoadTextTableXml(folder.file("plain.xml"), false)) << "\"Worksheet\" without prefix";
    WriteAll(folder.file("bad.xml"), "<Workbook><Worksheet>");
    // Unclosed elements make the load return false; the parse error does not reach the caller.
    EXPECT_FALSE(table.LoadTextTableXml(folder.file("bad.xml"), false));
}
