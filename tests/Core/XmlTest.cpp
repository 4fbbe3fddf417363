/*
 * Checks that the attribute helpers for TinyXML and rapidxml agree, that documents load from disk
 * or fail with the right report, and that parse failures name the place where they happened. The
 * attribute tests share a fixture that parses one text with both parsers, then call the matching
 * helpers in pairs. The loading tests write files into a temporary folder and compare the result
 * with what the global log caught. TinyXML reads from constant text, while rapidxml writes into
 * the text it parses, so its input is first put in a writable, zero-terminated buffer that
 * outlives the nodes.
 */
#include "Core/XmlDocument.h"
#include "Core/XmlParse.h"
#include "Core/XmlUtils.h"
#include "GlobalLogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Several values sit on an edge: "007" tells the decimal reader (0) from %d scanning (7), "True"
// shows that the bool readers mind the case, and "x" is present but readable neither as a number
// nor as a bool.
const char* const kXml = "<item f=\"2.5\" i=\"42\" oct=\"007\" s=\"text\" yes=\"1\" no=\"True\" t=\"true\" bad=\"x\"/>";

// The same element parsed by both parsers, so every reader pair is checked on one fixture.
class XmlAttributes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tiny.Parse(kXml);
        elem = tiny.RootElement();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use elem and
        // node without checking them again.
        ASSERT_NE(elem, nullptr);
        // The + 1 copies the terminating zero too, which rapidxml needs to find the end of the
        // text.
        buffer.assign(kXml, kXml + std::strlen(kXml) + 1);
        rapid.parse<0>(buffer.data());
        node = rapid.first_node();
        ASSERT_NE(node, nullptr);
    }

    TiXmlDocument tiny;
    const TiXmlElement* elem = nullptr;
    // The names and values of the rapidxml nodes point into this buffer, so it must not be resized
    // or refilled while node is in use.
    std::vector<char> buffer;
    rapidxml::xml_document<char> rapid;
    const Core::XmlNode* node = nullptr;
};

TEST_F(XmlAttributes, BothParsersReadTheSame)
{
    EXPECT_TRUE(Core::ElemHasAttr(elem, "f"));
    EXPECT_TRUE(Core::HasAttr(node, "f"));
    EXPECT_FALSE(Core::ElemHasAttr(elem, "missing"));
    EXPECT_FALSE(Core::HasAttr(node, "missing"));

    EXPECT_FLOAT_EQ(Core::ElemFloatAttr(elem, "f"), 2.5f);
    EXPECT_FLOAT_EQ(Core::GetFloatAttr(node, "f"), 2.5f);
    // An attribute that is there but holds no number reads as 0, the same as a missing one.
    EXPECT_FLOAT_EQ(Core::ElemFloatAttr(elem, "bad"), 0.0f);
    EXPECT_FLOAT_EQ(Core::GetFloatAttr(node, "bad"), 0.0f);

    // Int readers use the decimal reader: a leading zero gives 0.
    EXPECT_EQ(Core::ElemIntAttr(elem, "i"), 42);
    EXPECT_EQ(Core::GetIntAttr(node, "i"), 42);
    EXPECT_EQ(Core::ElemIntAttr(elem, "oct"), 0);
    EXPECT_EQ(Core::GetIntAttr(node, "oct"), 0);

    EXPECT_EQ(Core::ElemStringAttr(elem, "s"), "text");
    EXPECT_EQ(Core::GetStringAttr(node, "s"), "text");

    struct BoolCase { const char* name; bool value; };
    for (const BoolCase& c : {BoolCase{"yes", true}, BoolCase{"no", false}, BoolCase{"t", true}, BoolCase{"bad", false}}) {
        EXPECT_EQ(Core::ElemBoolAttr(elem, c.name), c.value) << c.name;
        EXPECT_EQ(Core::GetBoolAttr(node, c.name), c.value) << c.name;
        // The default passed is the opposite of the expected value, so a reader that wrongly fell
        // back to it would fail. For "bad" the default is true and the result must still be false:
        // unreadable text counts as false, not as missing.
        EXPECT_EQ(Core::ElemBoolAttrOr(elem, c.name, !c.value), c.value) << c.name;
        EXPECT_EQ(Core::GetBoolAttrOr(node, c.name, !c.value), c.value) << c.name;
    }
}

TEST_F(XmlAttributes, DefaultsStandInForMissingAttributes)
{
    EXPECT_FLOAT_EQ(Core::ElemFloatAttrOr(elem, "missing", 9.5f), 9.5f);
    EXPECT_FLOAT_EQ(Core::GetFloatAttrOr(node, "missing", 9.5f), 9.5f);
    EXPECT_FLOAT_EQ(Core::GetFloatAttrOr(node, "f", 9.5f), 2.5f);
    EXPECT_EQ(Core::GetIntAttrOr(node, "missing", -3), -3);
    EXPECT_EQ(Core::GetIntAttrOr(node, "i", -3), 42);
    EXPECT_EQ(Core::ElemStringAttrOr(elem, "missing", "def"), "def");
    EXPECT_EQ(Core::GetStringAttrOr(node, "missing", "def"), "def");
    EXPECT_TRUE(Core::ElemBoolAttrOr(elem, "missing", true));
    EXPECT_TRUE(Core::GetBoolAttrOr(node, "missing", true));

    // Forms without a default, and null elements, give 0, "" and false.
    EXPECT_EQ(Core::ElemIntAttr(elem, "missing"), 0);
    EXPECT_EQ(Core::GetStringAttr(node, "missing"), "");
    EXPECT_FALSE(Core::GetBoolAttr(nullptr, "yes"));
    EXPECT_FALSE(Core::ElemHasAttr(nullptr, "f"));
    // With a default given, a null element yields that default, just as a missing attribute does.
    EXPECT_EQ(Core::ElemStringAttrOr(nullptr, "s", "def"), "def");
}

TEST_F(XmlAttributes, ReadXmlAttributeStoresOnlyWhatIsPresent)
{
    // The start values differ from the fixture's values and from 0 and "", so a variable left
    // alone can be told from one that was stored to or zeroed.
    float f = -1.0f;
    int i = -1;
    std::string s = "keep";
    EXPECT_TRUE(Core::ReadXmlAttribute(elem, "f", f));
    EXPECT_TRUE(Core::ReadXmlAttribute(elem, "oct", i)) << "ints by %d scanning";
    EXPECT_TRUE(Core::ReadXmlAttribute(elem, "s", s));
    EXPECT_FLOAT_EQ(f, 2.5f);
    // "007" gives 7 here but 0 through ElemIntAttr and GetIntAttr, so the two ways of reading an
    // int cannot be swapped for each other.
    EXPECT_EQ(i, 7);
    EXPECT_EQ(s, "text");

    // Without this reset the values stored from elem would still be there and hide a node reader
    // that stores nothing.
    f = -1.0f, i = -1, s = "keep";
    EXPECT_TRUE(Core::ReadXmlAttribute(node, "f", f));
    EXPECT_TRUE(Core::ReadXmlAttribute(node, "oct", i));
    EXPECT_TRUE(Core::ReadXmlAttribute(node, "s", s));
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(s, "text");

    f = -1.0f, i = -1, s = "keep";
    EXPECT_FALSE(Core::ReadXmlAttribute(elem, "missing", f));
    EXPECT_FALSE(Core::ReadXmlAttribute(node, "missing", i));
    EXPECT_FALSE(Core::ReadXmlAttribute(node, "missing", s));
    EXPECT_FLOAT_EQ(f, -1.0f);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(s, "keep");
}

// The decimal reader would take any character for a digit: the int readers
// let only numbers through, and keep their default, with one log line each
// time, for anything else.
TEST(XmlIntAttributes, TextThatIsNoNumberKeepsTheDefaultWithOneLogLine)
{
    // Blanks around a number are accepted, but anything else beside the digits and a sign is not.
    // "007" counts as a number whose value is 0, so it must give 0 rather than the fallback 9, and
    // log nothing.
    const struct
    {
        const char* text;
        bool number;
        int value;
    } cases[] = {
        {"12", true, 12},   {" 12", true, 12},   {"12\t", true, 12}, {"-3", true, -3},
        {"+7", true, 7},    {"007", true, 0},    {"abc", false, 0},  {"12abc", false, 0},
        {"1.5", false, 0},  {"", false, 0},      {"-", false, 0},    {"x1", false, 0},
    };
    for (const auto& c : cases) {
        const std::string xml = std::string("<frame n=\"") + c.text + "\"/>";
        TiXmlDocument tiny;
        tiny.Parse(xml.c_str());
        std::vector<char> buffer(xml.begin(), xml.end());
        buffer.push_back('\0');
        rapidxml::xml_document<char> rapid;
        rapid.parse<0>(buffer.data());
        // A new capture for each case starts the count of log lines afresh.
        GlobalLogCapture log;
        const int fallback = 9;
        EXPECT_EQ(Core::ElemIntAttr(tiny.RootElement(), "n"), c.number ? c.value : 0) << '"' << c.text << '"';
        EXPECT_EQ(Core::GetIntAttr(rapid.first_node(), "n"), c.number ? c.value : 0) << '"' << c.text << '"';
        EXPECT_EQ(Core::GetIntAttrOr(rapid.first_node(), "n", fallback), c.number ? c.value : fallback)
            << '"' << c.text << '"';
        const std::string line = std::string("Attribute n=\"") + c.text + "\" of element frame is no number";
        // Each of the three reads above logs its own line, hence 3 for text that is no number,
        // also from the forms that take no default.
        EXPECT_EQ(GlobalLogCapture::count(log.logged(), line), c.number ? 0u : 3u) << '"' << c.text << '"';
    }
}

class XmlDocumentLoad : public ::testing::Test
{
protected:
    TempFolder folder;
    GlobalLogCapture log;
};

TEST_F(XmlDocumentLoad, ReadsAFileWithWindowsLineEnds)
{
    // One line end lies inside the attribute value, so the check below covers text within a value
    // and not just the breaks between tags.
    WriteAll(folder.file("Settings.xml"), "<root>\r\n  <key value=\"a\r\nb\"/>\r\n</root>\r\n");
    Core::XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(folder.file("Settings.xml")));
    // The path is kept as the document's value, which is where the later Load() without arguments
    // finds it.
    EXPECT_EQ(doc.Value(), folder.file("Settings.xml"));
    const TiXmlElement* key = doc.RootElement()->FirstChildElement("key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(Core::ElemStringAttr(key, "value").find('\r'), std::string::npos);
    EXPECT_EQ(log.logged(), "");

    // Loading again by the stored name replaces the contents.
    WriteAll(folder.file("Settings.xml"), "<other/>");
    ASSERT_TRUE(doc.Load());
    EXPECT_STREQ(doc.RootElement()->Value(), "other");
}

TEST_F(XmlDocumentLoad, MissingEmptyAndMalformedFilesFailDifferently)
{
    const std::string missing = folder.file("missing.xml");
    Core::XmlDocument doc;
    EXPECT_FALSE(doc.LoadFile(missing));
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "File not found : </B></Font>"
                                                    "<Font Size = 1 Color = Black Face = Verdana>" + missing + "</Font><BR>"),
              1u);

    // The missing file has already written to this log, so silence is checked against a snapshot
    // and not against an empty log.
    const std::string before = log.logged();
    WriteAll(folder.file("empty.xml"), "");
    EXPECT_FALSE(doc.LoadFile(folder.file("empty.xml")));
    EXPECT_EQ(log.logged(), before) << "an empty file fails silently";

    WriteAll(folder.file("bad.xml"), "<root>\n\t<unclosed></root>");
    EXPECT_FALSE(doc.LoadFile(folder.file("bad.xml")));
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "XML : </B></Font><Font Size = 1 Color = Black Face = Verdana>" +
                                                        folder.file("bad.xml") + ": Error while parsing XML-file"),
              1u);
    // Then where it stops making sense: the end tag that closes the wrong
    // element, a tab counting as one column.
    EXPECT_EQ(doc.problem(), folder.file("bad.xml") + ": line 2, column 12: Error reading end tag.");
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), doc.problem()), 1u) << log.logged();

    // A document that was never given a file name has nothing to load.
    Core::XmlDocument unnamed;
    EXPECT_FALSE(unnamed.Load());
}

// Where rapidxml stops: the line and the column as an editor shows them,
// counted on the file's own text although parsing writes into it.
TEST(XmlParse, AFailureNamesTheFileTheLineTheColumnAndTheParsersMessage)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* expected;
    };
    // A text cut short is reported one column past its last character: the third line of the first
    // case has 13 characters, hence column 14. In the tab case the tab and both two-byte letters
    // count once each, which puts the ">" at column 16 although it is the 18th byte. The string
    // literal there is split because the "e" would otherwise be read as one more hex digit of the
    // escape before it.
    const Case cases[] = {
        {"cut in a tag", "<root>\n  <item a=\"1\"/>\n  <item b=\"2\"", "f.xml: line 3, column 14: expected >"},
        {"cut after the first byte", "<", "f.xml: line 1, column 2: expected element name"},
        {"tab and two-byte letters count as one column each", "<root>\n\t<Gr\xC3\xB6\xC3\x9F" "e a=\"1\" b>",
         "f.xml: line 2, column 16: expected ="},
        {"Windows line ends", "<root>\r\n<a x='1' y>\r\n", "f.xml: line 2, column 11: expected ="},
        {"an entity expanded before the fault", "<root a=\"&amp;&amp;\">\n<b\n c>", "f.xml: line 3, column 3: expected ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ParseXml changes the text it is given, so it works on a copy and the table stays as
        // written.
        std::vector<char> text(c.text.begin(), c.text.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        std::string problem;
        EXPECT_FALSE(Core::ParseXml(document, text.data(), "f.xml", problem));
        EXPECT_EQ(problem, c.expected);
        EXPECT_EQ(document.first_node(), nullptr) << "nothing half-read is left";
    }

    // The parsed names point into this string, so it has to live as long as the document is read.
    std::string good = "<root><a/></root>";
    rapidxml::xml_document<char> document;
    std::string problem = "untouched";
    ASSERT_TRUE(Core::ParseXml(document, good.data(), "f.xml", problem));
    EXPECT_STREQ(document.first_node()->first_node()->name(), "a");
    // The problem text is written on failure only; a caller must go by the return value and not by
    // whether the string is empty.
    EXPECT_EQ(problem, "untouched");
}

} // namespace
