/*
 * Pins down how VariableSet stores one typed value per name and what happens when a read does not
 * match it. Setters replace both value and kind, getters never convert, and reading a missing name
 * stores false under it before the kind is checked, so such a read succeeds as a bool and throws
 * as anything else. The text forms are checked exactly, including names in byte order and the
 * widget namer, which is shared by all sets.
 */
#include <gtest/gtest.h>

#include <boost/variant/get.hpp>
#include <functional>

#include "Core/VariableSet.h"

namespace {

// One getter per kind, so the fall-back rule can be checked for each.
struct Getter {
    const char* kind;
    std::function<void(VariableSet&, const std::string&)> read;
};

// The values read are discarded, since only the throw matters. Bool is left out because it is the
// one kind a missing name can be read as.
const Getter getters[] = {
    {"int", [](VariableSet& s, const std::string& n) { s.getInt(n); }},
    {"float", [](VariableSet& s, const std::string& n) { s.getFloat(n); }},
    {"string", [](VariableSet& s, const std::string& n) { s.getString(n); }},
    {"Color", [](VariableSet& s, const std::string& n) { s.getColor(n); }},
    {"IPoint", [](VariableSet& s, const std::string& n) { s.getPoint(n); }},
    {"FPoint", [](VariableSet& s, const std::string& n) { s.getFPoint(n); }},
    {"Vector3", [](VariableSet& s, const std::string& n) { s.getVector3(n); }},
    {"Widget", [](VariableSet& s, const std::string& n) { s.getWidget(n); }},
};

TEST(VariableSet, MissingNameReadsAsStoredFalse)
{
    VariableSet set;
    EXPECT_FALSE(set.getBool("missing"));
    // The read itself created the entry, so a getter changes the set and findName answers
    // differently before and after it.
    EXPECT_TRUE(set.findName("missing"));
    EXPECT_EQ(set.toString(), "VariableSet(missing = false, )");
}

TEST(VariableSet, MissingNameOfAnyOtherKindThrowsAndStaysStoredAsFalse)
{
    for (const Getter& getter : getters) {
        SCOPED_TRACE(getter.kind);
        // A new set for each getter; otherwise the name stored by the previous read would no
        // longer be missing.
        VariableSet set;
        EXPECT_THROW(getter.read(set, "n"), boost::bad_get);
        ASSERT_TRUE(set.findName("n"));
        EXPECT_FALSE(set.getBool("n"));
    }
}

TEST(VariableSet, NoConversionBetweenKinds)
{
    VariableSet set;
    set.setInt("n", 3);
    // Replaces the int under the same name. The set keeps one value per name, not one per kind, so
    // the int read below throws.
    set.setFloat("n", 2.5f);
    EXPECT_FLOAT_EQ(set.getFloat("n"), 2.5f);
    EXPECT_THROW(set.getInt("n"), boost::bad_get);

    set.setBool("b", true);
    // Even bool and int, which C++ converts freely, stay apart in both directions.
    EXPECT_THROW(set.getInt("b"), boost::bad_get);
    set.setInt("i", 1);
    EXPECT_THROW(set.getBool("i"), boost::bad_get);
    EXPECT_THROW(set.getFloat("i"), boost::bad_get);
    // A failed read leaves the value as it was.
    EXPECT_EQ(set.getInt("i"), 1);
}

TEST(VariableSet, EveryKindReadsBackWhatWasStored)
{
    VariableSet set;
    // A made-up address is enough, because the pointer is merely stored and compared.
    auto* widget = reinterpret_cast<GUI::Widget*>(0x1000);
    set.setBool("b", true);
    set.setInt("i", -7);
    set.setFloat("f", 0.25f);
    set.setString("s", "text");
    set.setColor("c", Color(1, 2, 3, 4));
    set.setPoint("p", IPoint(5, -6));
    set.setFPoint("fp", FPoint(1.5f, -2.5f));
    set.setVector3("v", math::Vector3(1, 2, 3));
    set.setWidget("w", widget);

    EXPECT_TRUE(set.getBool("b"));
    EXPECT_EQ(set.getInt("i"), -7);
    EXPECT_FLOAT_EQ(set.getFloat("f"), 0.25f);
    EXPECT_EQ(set.getString("s"), "text");
    const Color c = set.getColor("c");
    EXPECT_EQ(c.red, 1);
    EXPECT_EQ(c.alpha, 4);
    EXPECT_EQ(set.getPoint("p").y, -6);
    EXPECT_FLOAT_EQ(set.getFPoint("fp").x, 1.5f);
    EXPECT_FLOAT_EQ(set.getVector3("v").z, 3.0f);
    EXPECT_EQ(set.getWidget("w"), widget);
    // Nine names were set and each was read with its own kind, so no read added an entry.
    EXPECT_EQ(set.size(), 9u);
}

TEST(VariableSet, EraseAndReset)
{
    VariableSet set;
    set.setInt("a", 1);
    set.setInt("b", 2);
    // Erasing an unknown name does nothing. Unlike a read, it does not create the entry either.
    set.eraseName("missing");
    EXPECT_EQ(set.size(), 2u);
    set.eraseName("a");
    EXPECT_FALSE(set.findName("a"));
    EXPECT_TRUE(set.findName("b"));
    set.reset();
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.toString(), "VariableSet()");
}

TEST(VariableSet, TextFormListsNamesInByteOrder)
{
    VariableSet set;
    set.setBool("b", true);
    set.setInt("a", 1);
    set.setInt("B", 2); // upper case sorts first in byte order
    EXPECT_EQ(set.toString(), "VariableSet(B = 2, a = 1, b = true, )");
}

TEST(VariableSet, ValueTexts)
{
    struct Case {
        // The kind follows from the type of the initializer, so the null widget in the last row
        // needs its cast to be stored as a widget pointer.
        VariableSet::Value value;
        const char* text;
    };
    // Floats are cut to six significant digits, so 1234567 turns into 1.23457e+06 and the exact
    // value cannot be recovered from the text. A color leaves out its alpha, here 40, and a
    // Vector3 has no text of its own and gives "?".
    const Case cases[] = {
        {false, "false"},
        {true, "true"},
        {-12, "-12"},
        {2.5f, "2.5"},
        {1.0f / 3.0f, "0.333333"},
        {1234567.0f, "1.23457e+06"},
        {std::string("a b"), "a b"},
        {Color(10, 20, 30, 40), "Color(10,20,30)"},
        {IPoint(-1, 2), "IPoint(-1,2)"},
        {FPoint(0.5f, 3.0f), "FPoint(0.5,3)"},
        {math::Vector3(1, 2, 3), "?"},
        {static_cast<GUI::Widget*>(nullptr), "GUI::Widget*(00000000name=NULL)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VariableSet::valueText(c.value), c.text);
    }
}

TEST(VariableSet, WidgetTextUsesTheInstalledNamer)
{
    // This namer ignores its argument, so the invented address used next is never followed.
    VariableSet::setWidgetNamer([](const GUI::Widget*) { return std::string("OkButton"); });
    const std::string text = VariableSet::valueText(reinterpret_cast<GUI::Widget*>(0xABC));
    // Removed again at once, because the namer is static and would otherwise stay in force for
    // later tests.
    VariableSet::setWidgetNamer(nullptr);
    // The address is padded to eight upper-case hex digits: 0xABC becomes 00000ABC.
    EXPECT_EQ(text, "GUI::Widget*(00000ABCname=OkButton)");
}

TEST(VariableSet, CopyIsIndependent)
{
    VariableSet original;
    original.setString("s", "one");
    VariableSet copy = original;
    copy.setString("s", "two");
    EXPECT_EQ(original.getString("s"), "one");
}

} // namespace
