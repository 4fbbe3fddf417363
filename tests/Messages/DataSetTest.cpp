/*
 * Checks how a DataSet is written to XML, how it is read back, and what its typed getters return.
 * Values go through roundTrip, which prints the XML as text and parses it again, and expectSame
 * then compares them kind by kind, going down into arrays. The reading tests feed handwritten XML
 * through parseElement to pin down how odd, incomplete or repeated elements are treated. The last
 * test covers the number slot that integers, floats and booleans share.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "Core/DataSet.h"

namespace {

// Writes the set into a document, prints it and parses the text back, so a
// round trip goes through the file form and not just the element tree.
DataSet roundTrip(const DataSet& set, std::string* printed = nullptr)
{
    TiXmlElement root("Globals");
    set.WriteXml(&root);
    TiXmlPrinter printer;
    // Prints without line breaks and indentation, which lets WrittenAttributes search for a nested
    // array as one unbroken string.
    printer.SetStreamPrinting();
    root.Accept(&printer);
    if (printed != nullptr)
        *printed = printer.CStr();

    TiXmlDocument doc;
    doc.Parse(printer.CStr());
    DataSet back;
    back.ReadXml(doc.RootElement());
    return back;
}

// The element belongs to doc, so the caller must keep doc alive while using it.
const TiXmlElement* parseElement(TiXmlDocument& doc, const char* xml)
{
    doc.Parse(xml);
    return doc.RootElement();
}

DataValue pointValue(int x, int y)
{
    // Kind and content are separate fields, so a value filled by hand must have both set.
    DataValue v;
    v.kind = DataValue::Point;
    v.point = IPoint(x, y);
    return v;
}

// Numbers are compared by their stored bits, so a float must come back exactly and not just
// nearly. Values of kind None carry nothing more to compare. The ASSERTs leave this function only;
// a caller goes on with its next value.
void expectSame(const DataValue& a, const DataValue& b)
{
    ASSERT_EQ(a.kind, b.kind);
    switch (a.kind) {
    case DataValue::Int:
    case DataValue::Float:
    case DataValue::Bool:
        EXPECT_EQ(a.bits(), b.bits());
        break;
    case DataValue::String:
        EXPECT_EQ(a.text, b.text);
        break;
    case DataValue::Point:
        EXPECT_EQ(a.point, b.point);
        break;
    case DataValue::Rect:
        EXPECT_EQ(a.rect.x, b.rect.x);
        EXPECT_EQ(a.rect.y, b.rect.y);
        EXPECT_EQ(a.rect.width, b.rect.width);
        EXPECT_EQ(a.rect.height, b.rect.height);
        break;
    case DataValue::Array:
        // Equal sizes must be certain before b is indexed by a's positions.
        ASSERT_EQ(a.elements.size(), b.elements.size());
        for (std::size_t i = 0; i < a.elements.size(); ++i)
            expectSame(a.elements[i], b.elements[i]);
        break;
    default:
        break;
    }
}

TEST(DataSet, RoundTripOfEveryKindWithNestedArrays)
{
    DataSet set;
    // at() creates the missing entry, so this one line adds a value of kind None, which has to
    // survive the trip as well.
    set.at("none");
    set.setInt("int", -42);
    set.setFloat("float", 0.1f);
    // Quotes, angle brackets and the ampersand have to be escaped in an attribute and restored on
    // reading.
    set.setString("string", "a \"quoted\" <text> & more");
    set.setBool("yes", true);
    set.setBool("no", false);
    set.at("point") = pointValue(3, -4);
    DataValue& rect = set.at("rect");
    rect.kind = DataValue::Rect;
    rect.rect = IRect(1, 2, 30, 40);

    // An array inside an array, holding a point beside a string, followed by a plain number in the
    // outer one. This shows that elements may differ in kind and that nesting is kept.
    DataValue inner;
    inner.kind = DataValue::Array;
    inner.elements.push_back(pointValue(7, 8));
    inner.elements.emplace_back();
    inner.elements.back().setString("deep");
    DataValue& outer = set.at("array");
    outer.kind = DataValue::Array;
    outer.elements.push_back(inner);
    outer.elements.emplace_back();
    outer.elements.back().setInt(5);

    const DataSet back = roundTrip(set);
    // Checked first, because the loop walks the original's entries and would not notice an extra
    // one in the copy.
    ASSERT_EQ(back.size(), set.size());
    for (const auto& entry : set.values()) {
        SCOPED_TRACE(entry.first);
        ASSERT_TRUE(back.exists(entry.first));
        expectSame(entry.second, back.values().at(entry.first));
    }
}

// Fixes the written form itself, which a round trip cannot do: a writer and a reader changed
// together would still agree, yet files saved earlier would no longer fit. Booleans are written as
// 1, and 0.1f in the short form "0.1".
TEST(DataSet, WrittenAttributes)
{
    DataSet set;
    set.setBool("flag", true);
    set.setFloat("speed", 0.1f);
    DataValue& points = set.at("points");
    points.kind = DataValue::Array;
    points.elements = {pointValue(1, 2), pointValue(3, 4)};

    std::string printed;
    roundTrip(set, &printed);
    EXPECT_NE(printed.find("<DataElem name=\"flag\" type=\"bool\" value=\"1\" />"), std::string::npos) << printed;
    EXPECT_NE(printed.find("<DataElem name=\"speed\" type=\"float\" value=\"0.1\" />"), std::string::npos)
        << printed;
    // Array elements carry no name of their own.
    EXPECT_NE(printed.find("<DataElem name=\"points\" type=\"array\">"
                           "<DataElem type=\"point\" x=\"1\" y=\"2\" />"
                           "<DataElem type=\"point\" x=\"3\" y=\"4\" />"
                           "</DataElem>"),
              std::string::npos)
        << printed;
}

// An element that is present but hard to read gives a value of its own kind, not the caller's
// default. The defaults passed below differ from the expected results, so a getter that fell back
// on them would be caught.
TEST(DataSet, ReadingBoolsAndTolerantValues)
{
    TiXmlDocument doc;
    DataSet set;
    set.ReadXml(parseElement(doc, "<G>"
                                  "<DataElem name='b1' type='bool' value='1'/>"
                                  "<DataElem name='bTrue' type='bool' value='true'/>"
                                  "<DataElem name='bCap' type='bool' value='True'/>"
                                  "<DataElem name='bNone' type='bool'/>"
                                  "<DataElem name='i' type='int' value='12abc'/>"
                                  "<DataElem name='iBad' type='int' value='abc'/>"
                                  "<DataElem name='f' type='float' value='2.5'/>"
                                  "<DataElem name='s' type='string'/>"
                                  "<DataElem name='p' type='point' x='4'/>"
                                  "<DataElem name='odd' type='Int' value='3'/>"
                                  "<DataElem name='untyped' value='3'/>"
                                  "<DataElem type='int' value='9'/>"
                                  "<Other name='skipped' type='int' value='1'/>"
                                  "</G>"));
    EXPECT_TRUE(set.getBool("b1", false));
    EXPECT_TRUE(set.getBool("bTrue", false));
    // "1" and "true" count as true; "True" and a missing value are false, even with a default of
    // true.
    EXPECT_FALSE(set.getBool("bCap", true));
    EXPECT_FALSE(set.getBool("bNone", true));
    // The leading digits are used, so "12abc" is 12, and text without any gives 0 instead of the
    // default -1.
    EXPECT_EQ(set.getInt("i", -1), 12);
    EXPECT_EQ(set.getInt("iBad", -1), 0);
    EXPECT_FLOAT_EQ(set.getFloat("f", 0), 2.5f);
    EXPECT_EQ(set.at("s").kind, DataValue::String);
    EXPECT_EQ(set.getString("s", "default"), "");
    // The missing y reads as 0, and the x that is there is kept.
    EXPECT_EQ(set.at("p").point, IPoint(4, 0));
    // Type names are case-sensitive; unknown or missing types read as none.
    EXPECT_EQ(set.at("odd").kind, DataValue::None);
    EXPECT_EQ(set.at("untyped").kind, DataValue::None);
    // Children not named DataElem are passed over. exists() is asked here because at() would
    // create the entry.
    EXPECT_FALSE(set.exists("skipped"));
    // A nameless element is skipped rather than stored under "".
    EXPECT_FALSE(set.exists(""));
}

// ReadXml empties the set first, so "old" is gone. Within one read, a second array of the same
// name adds to the first: the elements 1 and 2 end up in one array, in file order.
TEST(DataSet, ReadReplacesEverythingButRepeatedNamesAccumulate)
{
    TiXmlDocument doc;
    DataSet set;
    set.setInt("old", 1);
    set.ReadXml(parseElement(doc, "<G>"
                                  "<DataElem name='a' type='array'><DataElem type='int' value='1'/></DataElem>"
                                  "<DataElem name='a' type='array'><DataElem type='int' value='2'/></DataElem>"
                                  "</G>"));
    EXPECT_FALSE(set.exists("old"));
    ASSERT_EQ(set.at("a").elements.size(), 2u);
    EXPECT_EQ(set.at("a").elements[1].asInt(), 2);
}

// Integers, floats and booleans are kept as the same raw bits, and a getter reads them as its own
// type without converting. The integer 5 read as a float is therefore a tiny number and not 5.0,
// and as a boolean it is true because it is not zero.
TEST(DataSet, NumberSlotIsSharedBetweenKinds)
{
    DataSet set;
    set.setInt("n", 5);
    EXPECT_NE(set.getFloat("n", 0.0f), 5.0f);
    EXPECT_TRUE(set.getBool("n", false));
    set.setFloat("n", 1.0f);
    // These are the bits of 1.0f in IEEE single precision, read as an integer.
    EXPECT_EQ(set.getInt("n", 0), 0x3F800000);
    // A string never held a number: its slot reads as zero.
    set.setString("s", "7");
    // The entry exists, so the default -1 is not used, and the text "7" is not turned into a
    // number.
    EXPECT_EQ(set.getInt("s", -1), 0);
    // Defaults come back only for names that are not in the set.
    EXPECT_EQ(set.getString("missing", "def"), "def");
    EXPECT_EQ(set.getInt("missing", 9), 9);
}

} // namespace
