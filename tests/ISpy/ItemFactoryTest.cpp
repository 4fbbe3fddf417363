// The board's item factory with item classes of the test's own filed under
// every class name: which class a level element makes, whether a customer
// may ask for it, and which hint list it joins.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <rapidxml.hpp>

#include "ISpy/ISpyField.h"
#include "ISpyTestSupport.h"

namespace {

// Knows the class it was made as, its element and its board (the base is
// given none, so it asks it for no picture).
class MadeItem : public ISpyItem
{
public:
    MadeItem(std::string className_, const Core::XmlNode* element_, ISpyField* board_)
        : ISpyItem(element_, nullptr), className(std::move(className_)), element(element_), board(board_)
    {
    }
    std::string className;
    // Points into the document that make() parses, so it is compared there and must not be
    // followed once make() has returned.
    const Core::XmlNode* element;
    ISpyField* board;
};

// The attributes every picture needs, but its objectId.
const std::string kPlaced = " textureId=\"t\" x=\"0\" y=\"0\"";

// Each type word with the class it names, in the factory's order.
const std::pair<const char*, const char*> kKinds[] = {
    {"Shade", "ISpyShade"},
    {"Lenta", "ISpyLenta"},
    {"Car", "ISpyCar"},
    {"CarChild", "ISpyCarChild"},
    {"Moving2", "ISpyMovingPurchase2"},
    {"Tree", "ISpyTree"},
    {"BoxAnim", "ISpyBoxAnim"},
    {"BoxAnim2", "ISpyBoxAnim2"},
    {"BoxAnimChild", "ISpyBoxAnimChild"},
    {"Phone", "ISpyPhone"},
    {"Pump", "ISpyPump"},
    {"DustInLight", "DustInLight"},
    {"Lamp", "ISpyLamp"},
    {"Moving", "ISpyMovingPurchase"},
    {"ConstEffect", "ISpyConstEffect"},
    {"Sound", "ISpySound"},
    {"MovingWithLight", "ISpyMovingWithLight"},
    {"Deformation", "ISpyDef"},
    {"DeformationSetka", "ISpyPurchaseSetkaWithMoving"},
    {"LightRays", "ISpyLightRays"},
    {"Roll", "ISpyRoll"},
    {"RollRotateWater", "ISpyRollRotateWater"},
    {"Clock", "ISpyClock"},
    {"Bubble", "ISpyBubble"},
    {"Wind", "ISpyWind"},
    {"Globus", "ISpyGlobus"},
    {"Kompas", "ISpyKompas"},
    {"Effect", "ISpyClickEffect"},
    {"WashingMachine", "ISpyWashingMachine"},
    {"TimeEffect", "ISpyTimeEffect"},
    {"Spray", "ISpySpray"},
    {"Plopeller", "ISpyPlopeller"},
    {"Cloud", "ISpyCloud"},
    {"RollRotate", "ISpyRollRotate"},
    {"Butterfly", "ISpyButterfly"},
    {"TermoHint", "ISpyItemTermoHint"},
    {"PhotoHint", "ISpyItemPhotoHint"},
    {"ShowHint", "ISpyItemShowHint"},
    {"Coin", "ISpyItemCoin"},
};

// Swaps the item makers for ones that build a MadeItem, so a test can see which class the factory
// picked without that class's own behaviour.
class ItemFactory : public ISpyTest
{
protected:
    ItemFactory()
    {
        // The two classes the factory falls back to are not in kKinds, so they are named here and
        // the rest is taken from the table.
        std::vector<std::string> names = {"ISpyPurchase", "ISpyItem"};
        for (const auto& kind : kKinds)
            names.push_back(kind.second);
        // The makers are shared by all boards. SetItemMaker hands back the one it replaces, which
        // is kept for the destructor. The lambda copies the name, because the loop's variable is
        // gone by the time it is called.
        for (const std::string& name : names)
            saved[name] = ISpyField::SetItemMaker(name, [name](const Core::XmlNode* e, ISpyField* b) {
                return ISpyItemPtr(new MadeItem(name, e, b));
            });
    }
    ~ItemFactory() override
    {
        // Puts back each maker that was replaced, including one that a test has itself set to null
        // in the meantime.
        for (auto& [name, maker] : saved)
            ISpyField::SetItemMaker(name, maker);
    }

    struct Made
    {
        std::string className; // "" when nothing was made
        bool findable = false;
    };
    // Takes the text by value because rapidxml parses in place: it writes into the buffer, and its
    // nodes point into it. The copy lives as long as the document does.
    Made make(std::string xml)
    {
        rapidxml::xml_document<char> document;
        document.parse<0>(xml.data());
        Made made;
        // Turns the starting value to true, so a false afterwards was written by CreateItem and is
        // not just the default left standing.
        made.findable = !made.findable;
        const ISpyItemPtr item = board.CreateItem(document.first_node(), made.findable);
        // The cast gives null when no item was made, which leaves className empty; the tests below
        // take "" as "no item".
        if (const auto* m = dynamic_cast<const MadeItem*>(item.get())) {
            made.className = m->className;
            // The maker has to be handed the very element and board that CreateItem was called
            // with, not copies.
            EXPECT_EQ(m->element, document.first_node());
            EXPECT_EQ(m->board, &board);
        }
        return made;
    }
    // Where the last items went: the hint lists by name, with their sizes.
    std::map<std::string, std::size_t> hintLists() const
    {
        // Gathers the four sizes under names, so a test can compare them all at once and notice an
        // item that joined a wrong list or two lists.
        return {{"show", board.showHintItems.size()},
                {"termo", board.termoHintItems.size()},
                {"photo", board.photoHintItems.size()},
                {"coin", board.coinItems.size()}};
    }

    // A new board for each test, so its hint lists start empty.
    ISpyField board;
    std::map<std::string, ISpyField::ItemMaker> saved;
};

std::string Typed(const std::string& type, const std::string& rest = "")
{
    // "rest" goes straight behind the objectId and so has to start with a space: Typed("Lamp", "
    // name=\"Lamp\"") gives a picture with that name and one attributes child of type Lamp.
    return "<picture" + kPlaced + " objectId=\"p\"" + rest + "><attributes type=\"" + type + "\"/></picture>";
}

TEST_F(ItemFactory, EveryTypeWordMakesItsClassByExactComparison)
{
    // Going through the whole table guards against words that begin alike, such as "Moving",
    // "Moving2" and "MovingWithLight", which a comparison of prefixes would confuse.
    for (const auto& [word, className] : kKinds) {
        SCOPED_TRACE(word);
        EXPECT_EQ(make(Typed(word, " name=\"Hat\"")).className, className);
    }
}

TEST_F(ItemFactory, AnElementIsFindableByItsNamesOrGroupAndAnyOtherWordFallsToTheDefault)
{
    // Without a known type word the class follows from findable: ISpyPurchase when it is true,
    // ISpyItem when it is false. With a known word the class is fixed, and some kinds turn
    // findable off even for a named picture.
    const struct
    {
        const char* name;
        std::string xml;
        const char* className;
        bool findable;
    } cases[] = {
        {"no attributes, no name", "<picture" + kPlaced + " objectId=\"p\"/>", "ISpyItem", false},
        {"a name", "<picture" + kPlaced + " objectId=\"p\" name=\"Hat\"/>", "ISpyPurchase", true},
        {"an empty name", "<picture" + kPlaced + " objectId=\"p\" name=\"\"/>", "ISpyItem", false},
        {"a text0 child", "<picture" + kPlaced + " objectId=\"p\"><text0 value=\"Hut\"/></picture>", "ISpyPurchase", true},
        {"a text1 child only", "<picture" + kPlaced + " objectId=\"p\"><text1 value=\"Hat\"/></picture>", "ISpyPurchase", true},
        {"a group", "<picture" + kPlaced + " objectId=\"p\" group=\"Fruit\"/>", "ISpyPurchase", true},
        {"an empty group", "<picture" + kPlaced + " objectId=\"p\" group=\"\"/>", "ISpyItem", false},
        {"another case of a word, named", Typed("shade", " name=\"Hat\""), "ISpyPurchase", true},
        {"another case of a word, unnamed", Typed("shade"), "ISpyItem", false},
        {"an empty type", Typed(""), "ISpyItem", false},
        {"attributes without a type", "<picture" + kPlaced + " objectId=\"p\" name=\"Hat\"><attributes/></picture>", "ISpyPurchase", true},
        {"a kind keeps its findable", Typed("Moving", " name=\"Cart\""), "ISpyMovingPurchase", true},
        {"a kind unnamed", Typed("Moving"), "ISpyMovingPurchase", false},
        // Kinds that never fly are never asked for, named or not.
        {"a named lamp", Typed("Lamp", " name=\"Lamp\""), "ISpyLamp", false},
        {"named dust", Typed("DustInLight", " name=\"Dust\""), "DustInLight", false},
        {"named light rays", Typed("LightRays", " name=\"Rays\""), "ISpyLightRays", false},
        {"a named clock", Typed("Clock", " name=\"Clock\""), "ISpyClock", false},
        {"a named cloud", Typed("Cloud", " name=\"Cloud\""), "ISpyCloud", false},
        {"a named box", Typed("BoxAnim", " name=\"Door\""), "ISpyBoxAnim", false},
        {"a named box with an effect", Typed("BoxAnim2", " name=\"Drawer\""), "ISpyBoxAnim2", false},
        {"a named box child", Typed("BoxAnimChild", " name=\"Jar\""), "ISpyBoxAnimChild", true},
        {"a named butterfly", Typed("Butterfly", " name=\"Butterfly\""), "ISpyButterfly", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Made made = make(c.xml);
        EXPECT_EQ(made.className, c.className);
        EXPECT_EQ(made.findable, c.findable);
    }
    // None of the cases above is a hint or a coin, so the four lists have to be empty still.
    for (const auto& [list, size] : hintLists())
        EXPECT_EQ(size, 0u) << list;
}

TEST_F(ItemFactory, HintItemsAndCoinsJoinTheirListsAndAreNeverFindable)
{
    const struct
    {
        const char* word;
        const char* list;
    } cases[] = {{"ShowHint", "show"}, {"TermoHint", "termo"}, {"PhotoHint", "photo"}, {"Coin", "coin"}};
    // Starts from the present sizes and grows by one entry per case; as all four lists are
    // compared each time, an item that also joined another list would be noticed.
    std::map<std::string, std::size_t> expected = hintLists();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Given both a name and a group, either of which makes an ordinary picture findable, so
        // the false comes from the kind.
        const Made made = make(Typed(c.word, " name=\"Hat\" group=\"G\""));
        EXPECT_FALSE(made.findable);
        ++expected[c.list];
        EXPECT_EQ(hintLists(), expected);
    }
    EXPECT_TRUE(board.objects.empty()) << "the items list is the caller's to fill";
}

TEST_F(ItemFactory, AClassWithoutAMakerMakesNoItemAndIsLogged)
{
    // A null maker stands for a class that nobody has filed. The fixture's destructor puts the
    // saved one back.
    ISpyField::SetItemMaker("ISpyItemCoin", nullptr);
    const Made made = make("<picture" + kPlaced + " objectId=\"coin_3\"><attributes type=\"Coin\"/></picture>");
    EXPECT_EQ(made.className, "");
    // findable went in as true, so it is cleared even when no item results, and the caller does
    // not count a picture that is not there.
    EXPECT_FALSE(made.findable);
    // The list must not receive an empty pointer for the item that was not made.
    EXPECT_TRUE(board.coinItems.empty());
    EXPECT_TRUE(logHas("no maker for the item class ISpyItemCoin: the picture \"coin_3\" makes no item")) << logged();
}

TEST_F(ItemFactory, APictureWithoutAPlaceOrIdentityMakesNoItemAndIsLogged)
{
    // Each element lacks exactly one of the four required attributes and has a name, so nothing
    // but the missing one can be the reason for the refusal.
    const struct
    {
        const char* missing;
        const char* xml;
    } cases[] = {
        {"textureId", "<picture x=\"1\" y=\"2\" objectId=\"cup\" name=\"Cup\"/>"},
        {"x", "<picture textureId=\"t\" y=\"2\" objectId=\"cup\" name=\"Cup\"/>"},
        {"y", "<picture textureId=\"t\" x=\"1\" objectId=\"cup\" name=\"Cup\"/>"},
        {"objectId", "<picture textureId=\"t\" x=\"1\" y=\"2\" name=\"Cup\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        EXPECT_EQ(make(c.xml).className, "");
        // The log keeps growing over the cases, but each message names its own attribute, so an
        // earlier case cannot satisfy a later check.
        EXPECT_TRUE(logHas(std::string("has no \"") + c.missing + "\": it makes no item")) << logged();
    }
}

} // namespace
