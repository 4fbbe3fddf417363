/*
 * Checks a store of named values that keeps each one as text beside a type word, with an optional
 * list of strings. Setters turn values into text and readers turn the text back without looking at
 * the type, so most cases write with one method and read with another or look at the entries
 * directly. Saving and loading go through TinyXML elements, compared as printed text. The last
 * test reaches the same store from Lua.
 */
#include <tinyxml.h>

#include "GameFixture.h"
#include "App/MyDataStore.h"

namespace {

// Stream printing leaves out indentation and line breaks, so a whole element can be compared with
// a single string literal.
std::string printed(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.Str();
}

TEST(MyDataStore, SettersStoreTextWithTypeWord)
{
    MyDataStore store;
    store.setBool("on", true);
    store.setBool("off", false);
    store.setInt("neg", -17);
    store.setFloat("big", 1234567.0f);
    store.setFloat("half", 0.5f);
    store.setFloat("whole", 120.0f);
    store.setString("text", "a b");

    struct Case
    {
        const char* name;
        const char* type;
        const char* value;
    };
    // Floats are written with six significant digits and without trailing zeros: 1234567 becomes
    // "1.23457e+06" and 120.0 just "120". Booleans are stored as "1" and "0", not as words.
    const Case cases[] = {
        {"on", "bool", "1"},        {"off", "bool", "0"},       {"neg", "int", "-17"},
        {"big", "float", "1.23457e+06"}, {"half", "float", "0.5"}, {"whole", "float", "120"},
        {"text", "string", "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fatal, because at() below throws for a name that is not there.
        ASSERT_TRUE(store.has(c.name));
        EXPECT_EQ(store.entries().at(c.name).type, c.type);
        EXPECT_EQ(store.getString(c.name, "?"), c.value);
    }
    // Seven significant digits are kept as six, and read back as six.
    EXPECT_FLOAT_EQ(store.getFloat("big", 0.0f), 1234570.0f);
}

TEST(MyDataStore, ReadersConvertTextWhateverItsType)
{
    MyDataStore store;
    store.setBool("flag", true);
    EXPECT_EQ(store.getInt("flag", 9), 1);

    struct Case
    {
        const char* text;
        bool asBool;
        int asInt;
        float asFloat;
    };
    // Only "true" and "1" count as true, and case matters. Numbers are read from the front as far
    // as they go: "12abc" gives 12, "2.5" as an int gives 2, and text with no leading number gives
    // 0.
    const Case cases[] = {
        {"true", true, 0, 0.0f}, {"1", true, 1, 1.0f},    {"yes", false, 0, 0.0f},
        {"TRUE", false, 0, 0.0f}, {"12abc", false, 12, 12.0f}, {"2.5", false, 2, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.setString("v", c.text);
        // The defaults passed here are always different from the expected results. An entry that
        // exists but cannot be converted must give false or 0 and never fall back to the default,
        // which is for absent names only.
        EXPECT_EQ(store.getBool("v", !c.asBool), c.asBool);
        EXPECT_EQ(store.getInt("v", 99), c.asInt);
        EXPECT_FLOAT_EQ(store.getFloat("v", 99.0f), c.asFloat);
    }

    EXPECT_EQ(store.getInt("absent", 5), 5);
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getString("absent", "def"), "def");
    EXPECT_FLOAT_EQ(store.getFloat("absent", 1.5f), 1.5f);
}

TEST(MyDataStore, ArraysAndScalarsReplaceEachOther)
{
    MyDataStore store;
    store.addArrayElem("list", "a");
    EXPECT_EQ(store.getSizeArray("list"), 1);
    // The entry exists with an empty value, so the caller's default is not used.
    EXPECT_EQ(store.getString("list", "def"), "");
    EXPECT_EQ(store.entries().at("list").type, "vector");
    store.addArrayElem("list", "b");
    EXPECT_EQ(store.getArrayElem("list", 1), "b");
    // An index below zero or past the end gives an empty string, the same as an absent name does.
    for (int outside : {-1, 2, 1000})
        EXPECT_EQ(store.getArrayElem("list", outside), "");
    EXPECT_EQ(store.getArrayElem("absent", 0), "");
    EXPECT_EQ(store.getSizeArray("absent"), 0);

    // Clearing removes the elements but not the entry, which keeps its name and its "vector" type.
    store.clearArray("list");
    EXPECT_TRUE(store.has("list"));
    EXPECT_EQ(store.getSizeArray("list"), 0);
    EXPECT_EQ(store.entries().at("list").type, "vector");

    store.addArrayElem("list", "c");
    // A setter takes the whole entry over: the type changes and the elements are dropped.
    store.setInt("list", 3);
    EXPECT_EQ(store.entries().at("list").type, "int");
    EXPECT_EQ(store.getSizeArray("list"), 0);

    // Appending keeps an existing entry's type and value.
    store.addArrayElem("list", "d");
    EXPECT_EQ(store.getInt("list", 0), 3);
    EXPECT_EQ(store.entries().at("list").type, "int");
}

TEST(MyDataStore, SavesDataElemsInNameOrder)
{
    MyDataStore store;
    store.setInt("b", 2);
    store.addArrayElem("a", "x");
    store.addArrayElem("a", "y");
    // Clearing a name that was never set, then filling and clearing it again, must leave an empty
    // array that is still saved. It is written without a Vector child, unlike "a". The entries are
    // also added out of order, "b" before "a", to show that saving sorts them by name.
    store.clearArray("c");
    store.addArrayElem("c", "z");
    store.clearArray("c");
    TiXmlElement parent("Player");
    store.Save(&parent);
    EXPECT_EQ(printed(parent), "<Player>"
                               "<DataElem name=\"a\" type=\"vector\" value=\"\">"
                               "<Vector><value val=\"x\" /><value val=\"y\" /></Vector></DataElem>"
                               "<DataElem name=\"b\" type=\"int\" value=\"2\" />"
                               "<DataElem name=\"c\" type=\"vector\" value=\"\" />"
                               "</Player>");
}

TEST(MyDataStore, LoadsFirstOfDuplicatesAndKeepsValueWithArray)
{
    TiXmlDocument doc;
    // Holds what loading must pass over: a repeated name, an element that is not a DataElem, a
    // child of Vector that is not a value, and a DataElem with no name. Of the five DataElem and
    // Other entries only "dup" and "both" remain, and an unknown type word such as "custom" is
    // kept as it stands.
    doc.Parse("<Player>"
              "<DataElem name=\"dup\" type=\"int\" value=\"1\" />"
              "<Other name=\"skipped\" type=\"int\" value=\"5\" />"
              "<DataElem name=\"dup\" type=\"int\" value=\"2\" />"
              "<DataElem name=\"both\" type=\"custom\" value=\"v\">"
              "<Vector><value val=\"p\" /><junk val=\"no\" /><value val=\"q\" /></Vector></DataElem>"
              "<DataElem type=\"int\" value=\"7\" />"
              "</Player>");
    MyDataStore store;
    // Set before loading to show that Load replaces the contents and does not add to them.
    store.setString("old", "gone");
    store.Load(doc.RootElement());
    EXPECT_FALSE(store.has("old"));
    EXPECT_FALSE(store.has("skipped"));
    EXPECT_EQ(store.getInt("dup", 0), 1);
    EXPECT_EQ(store.entries().at("both").type, "custom");
    EXPECT_EQ(store.getString("both", ""), "v");
    ASSERT_EQ(store.getSizeArray("both"), 2);
    EXPECT_EQ(store.getArrayElem("both", 1), "q");
    EXPECT_EQ(store.entries().size(), 2u);

    // And what it saves loads back the same.
    TiXmlElement saved("P");
    store.Save(&saved);
    MyDataStore again;
    again.Load(&saved);
    // The second store writes into an element of the same name, "P", so any difference in the
    // printed text comes from the entries.
    EXPECT_EQ(printed(saved), [&] {
        TiXmlElement e("P");
        again.Save(&e);
        return printed(e);
    }());
}

TEST(MyDataStore, ScriptsSeeDataStore)
{
    EnsureGameScripting();
    MyDataStore store;
    // The script gets a pointer to the local store, so its changes are made in this very object,
    // as the last check confirms. Element indices count from 0 in scripts too, unlike Lua's own
    // tables.
    luabind::globals(Core::MainLuaState)["ds_store"] = &store;
    Core::DoString("ds_store:setBool('b', true)\n"
                   "ds_store:addArrayElem('arr', 'one')\n"
                   "ds_b = ds_store:getString('b', '')\n"
                   "ds_n = ds_store:getSizeArray('arr')\n"
                   "ds_e = ds_store:getArrayElem('arr', 0)\n"
                   "ds_f = ds_store:getFloat('missing', 2.5)\n");
    // The global is removed before the store goes out of scope, otherwise the shared Lua state
    // would keep a pointer to a dead object for later tests.
    luabind::globals(Core::MainLuaState)["ds_store"] = luabind::nil;
    EXPECT_EQ(LuaGlobal<std::string>("ds_b"), "1");
    EXPECT_EQ(LuaGlobal<int>("ds_n"), 1);
    EXPECT_EQ(LuaGlobal<std::string>("ds_e"), "one");
    EXPECT_FLOAT_EQ(LuaGlobal<float>("ds_f"), 2.5f);
    EXPECT_TRUE(store.getBool("b", false));
}

} // namespace
