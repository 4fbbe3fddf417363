// A board item as its level element makes it: its place and pivot, its
// identity, shadow and parent, its names, the broadcasts it answers, its
// hit points and glitter, and the element the editor saves for it.
#include <set>

#include <tinyxml.h>

#include "ISpy/ISpyPurchase.h"
#include "ItemTestSupport.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

// Builds items from short XML strings and checks the fields, messages, log lines and saved XML
// that come out. Most tests construct the item directly with make; those about shades and the
// choice of class go through board.CreateItem. The picture "cup" is 40 x 20, so its centre lies
// (20, 10) from the corner and the expected places can be worked out by hand. The tests share the
// global englishTexts, which picks the language, and the game info, whose DevMode must be set
// before an item is made if its element copy is to be checked.
class Item : public ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        picture("cup", 40, 20);
    }
    void TearDown() override
    {
        // Put back here and not in the tests, so that one stopped by a failed ASSERT does not hand
        // its language to the next.
        englishTexts = 1;
        ItemTest::TearDown();
    }
};

// A parent whose children move by (5, 7) and turn by 30 degrees.
class Carrier : public ISpyItem
{
public:
    using ISpyItem::ISpyItem;
    // Both arguments are ignored: with fixed values, a child that holds (5, 7, 30) can only have
    // them from its parent.
    math::Vector3 GetChildTransform(const FPoint&, bool) override { return math::Vector3(5.0f, 7.0f, 30.0f); }
};

TEST_F(Item, ThePictureSetsThePivotAndTheElementTheRest)
{
    const auto item = make("<picture textureId='cup' x='10' y='30' objectId='c1'/>");
    EXPECT_EQ(item->topLeft, IPoint(10, 30));
    // x is 10 + 20 + 206 = 236, y is 30 + 10 = 40; the shift applies to x alone.
    EXPECT_EQ(item->position, IPoint(236, 40)) << "centre plus the level files' 206";
    EXPECT_EQ(item->startPosition, item->position);
    ASSERT_EQ(item->hitPoints.size(), 1u);
    // Hit points count from the picture's corner, so the default is the centre (20, 10) and not
    // the board point (30, 40).
    EXPECT_EQ(item->hitPoints[0], IPoint(20, 10));
    EXPECT_FLOAT_EQ(item->alpha, 1.0f);
    EXPECT_FLOAT_EQ(item->xZoom, 1.0f);
    EXPECT_EQ(item->GetRect(), IRect(10, 30, 40, 20));
    // Measured from the picture without the 206: the centre is (30, 40) and the effect sits 2 to
    // its right.
    EXPECT_EQ(item->GetEffectPosition(), IPoint(32, 40));
    EXPECT_EQ(item->customerId, -1);
    EXPECT_TRUE(item->element.NoChildren() && !item->element.FirstAttribute()) << "no copy outside developer mode";

    const struct
    {
        const char* name;
        std::string xml;
        const char* shade;
        const char* parentName;
        bool rotate;
    } cases[] = {
        {"a shade of A", "<attributes type='Shade' parentID='A'/>", "A", "A", false},
        {"its own shade attribute wins", "<attributes type='Shade' parentID='A' shade='B'/>", "B", "A", false},
        {"a plain item's parent is no shade", "<attributes parentID='A'/>", "", "A", false},
        {"itself as parent", "<attributes type='Shade' parentID='c1'/>", "", "", false},
        {"turns with the parent", "<attributes parentID='A' rotate_with_parent='true'/>", "", "A", true},
        {"only the word true turns", "<attributes parentID='A' rotate_with_parent='yes'/>", "", "A", false},
        {"no attributes", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row makes an item with the id c1, which is why parentID='c1' in the table means the
        // item itself; such a parent is dropped, and the shade with it.
        const auto made = make("<picture textureId='cup' x='10' y='30' objectId='c1'>" + c.xml + "</picture>");
        EXPECT_EQ(made->shade, c.shade);
        EXPECT_EQ(made->parentName, c.parentName);
        EXPECT_EQ(made->rotateWithParent, c.rotate);
    }

    const auto read = make("<picture textureId='cup' x='1' y='2' angle='30' xZoom='2' yZoom='0.5' alpha='128' "
                           "objectId='c2'><attributes gr0_name='Cups' customer_id='3' type='Any'/></picture>");
    EXPECT_FLOAT_EQ(read->angle, 30.0f);
    EXPECT_FLOAT_EQ(read->xZoom, 2.0f);
    EXPECT_FLOAT_EQ(read->yZoom, 0.5f);
    // The attribute runs to 255 and the field to 1: 128 / 255 = 0.50196.
    EXPECT_NEAR(read->alpha, 0.50196f, 1e-5f);
    EXPECT_EQ(read->groupName, "Cups");
    EXPECT_EQ(read->customerId, 3);
    EXPECT_EQ(read->type, "Any");
}

TEST_F(Item, TheFactoryMakesShadesFindablesAndPlainItems)
{
    // Picture and place are the same in all rows, so the class can depend only on the type and the
    // name.
    const struct
    {
        const char* name;
        std::string xml;
        const char* kind;
    } cases[] = {
        {"a shade", "<picture textureId='cup' x='0' y='0' objectId='s'><attributes type='Shade'/></picture>",
         "shade"},
        {"named", "<picture textureId='cup' x='0' y='0' objectId='n' name='Cup'/>", "findable"},
        {"unnamed", "<picture textureId='cup' x='0' y='0' objectId='p'/>", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureXml xml(c.xml);
        bool findable = false;
        const ISpyItemPtr item = board.CreateItem(xml.root(), findable);
        ASSERT_TRUE(item);
        // The class is read from the object itself; "plain" means that neither cast succeeded.
        const std::string kind = dynamic_cast<ISpyShade*>(item.get())      ? "shade"
                                 : dynamic_cast<ISpyPurchase*>(item.get()) ? "findable"
                                                                           : "plain";
        EXPECT_EQ(kind, c.kind);
    }
}

TEST_F(Item, AShadeFadesWhenItsItemIsFoundAndVanishesWhenItIsHidden)
{
    PictureXml xml("<picture textureId='cup' x='0' y='0' objectId='s'><attributes type='Shade' parentID='A'/>"
                   "</picture>");
    bool findable = false;
    const ISpyItemPtr shade = board.CreateItem(xml.root(), findable);
    ASSERT_TRUE(shade);
    shade->AcceptMessage(Message("OnFindISpyItem", "B"));
    // Without a fade this step leaves visibility at 1, which shows that the data "B" was compared
    // with the shade's "A".
    shade->Update(0.25f);
    EXPECT_FLOAT_EQ(shade->visibility, 1.0f) << "another item's find";
    shade->AcceptMessage(Message("OnFindISpyItem", "A"));
    // The message only starts the fade; the updates carry it out by the seconds passed: 1 - 0.25 =
    // 0.75, and a further whole second stops at 0.
    EXPECT_EQ(shade->fadeState, ISpyItem::Fading);
    shade->Update(0.25f);
    EXPECT_FLOAT_EQ(shade->visibility, 0.75f);
    shade->Update(1.0f);
    EXPECT_FLOAT_EQ(shade->visibility, 0.0f) << "never below 0";

    for (const char* hide : {"HideShadow", "HideHintShadow"}) {
        SCOPED_TRACE(hide);
        // A fresh shade for each message, since the one above has already faded and would pass
        // whatever the message did.
        const ISpyItemPtr other = board.CreateItem(xml.root(), findable);
        other->AcceptMessage(Message(hide, "A"));
        EXPECT_EQ(other->fadeState, ISpyItem::Fading);
        // Gone at once, with no Update in between, unlike the fade after a find.
        EXPECT_FLOAT_EQ(other->visibility, 0.0f);
    }
    const auto plain = make("<picture textureId='cup' x='0' y='0' objectId='p'/>");
    plain->AcceptMessage(Message("OnFindISpyHint", "A"));
    EXPECT_EQ(plain->fadeState, ISpyItem::Steady);
}

TEST_F(Item, NamesComeFromTheTextChildrenOrTheNameAttribute)
{
    // 0 makes GetText, GetTextCount and GetDisplayName read slot 0; GetTextSlot names its slot
    // itself and does not depend on this.
    englishTexts = 0;
    const struct
    {
        const char* name;
        std::string children;
        std::string attributes;
        // The name attribute fills slot 0 only where no text0 child does: 'X' is ignored beside
        // Cup and Mug, while a text1 alone leaves room for 'Cup'.
        std::vector<std::string> language0, language1;
    } cases[] = {
        {"children in order", "<text0 value='Cup'/><text0 value='Mug'/><text1 value='Tasse'/>", "name='X'",
         {"Cup", "Mug"}, {"Tasse"}},
        {"the name alone", "", "name='Cup'", {"Cup"}, {}},
        {"the name beside a text1", "<text1 value='Tasse'/>", "name='Cup'", {"Cup"}, {"Tasse"}},
        {"an empty name", "", "name=''", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item =
            make("<picture textureId='cup' x='0' y='0' objectId='p' " + c.attributes + ">" + c.children + "</picture>");
        EXPECT_EQ(item->GetTextSlot(0), c.language0);
        EXPECT_EQ(item->GetTextSlot(1), c.language1);
        // Index -1 gives the first name, or an empty string when there is none.
        EXPECT_EQ(item->GetText(-1), c.language0.empty() ? "" : c.language0.front());
        EXPECT_EQ(item->GetTextCount(), int(c.language0.size()));
        // With several names the shown one varies from call to call, so it can be compared
        // directly only up to one name.
        if (c.language0.size() <= 1) {
            EXPECT_EQ(item->GetDisplayName(), item->GetText(0));
        }
    }

    const auto three = make("<picture textureId='cup' x='0' y='0' objectId='p'><text0 value='Cup'/>"
                            "<text0 value='Mug'/><text0 value='Beaker'/></picture>");
    std::set<std::string> shown;
    // Sixty calls leave ample room for both later names to turn up, and the fixture's seeded
    // generator keeps the outcome the same from run to run.
    for (int i = 0; i < 60; ++i)
        shown.insert(three->GetDisplayName());
    EXPECT_EQ(shown, (std::set<std::string>{"Mug", "Beaker"})) << "the first of several is never shown";
    EXPECT_EQ(three->GetText(0), "Cup");
    englishTexts = 1;
    EXPECT_EQ(three->GetDisplayName(), "") << "the other language has no names";
}

TEST_F(Item, TheEditorsMoveDropsTheLevelShiftOfThePivot)
{
    const auto item = make("<picture textureId='cup' x='10' y='30' objectId='c1'/>");
    item->SetPosition(IPoint(50, 60));
    EXPECT_EQ(item->topLeft, IPoint(50, 60));
    // 50 + 20 and 60 + 10, without the 206. The start position keeps it, 236 + 40 = 276, so the
    // two no longer agree after a move.
    EXPECT_EQ(item->position, IPoint(70, 70));
    EXPECT_EQ(item->startPosition, IPoint(276, 70)) << "moved by the same 40, 30";
}

TEST_F(Item, HitPointsPlaceTheHintsAndTheGlitter)
{
    const auto item = make("<picture textureId='cup' x='10' y='30' objectId='c1'/>");
    PictureXml none("<picture name='Cup'/>");
    item->LoadHitPoints(none.root());
    // An entry without points does not empty the list: corner (10, 30) plus (20, 10).
    EXPECT_EQ(item->GetHintPoints(), (std::vector<IPoint>{IPoint(30, 40)})) << "the centre stays";

    PictureXml entry("<picture name='Cup'><PointInTex x='1' y='2'/><Other x='9' y='9'/><PointInTex x='3' y='4'/>"
                     "</picture>");
    item->LoadHitPoints(entry.root());
    // The loaded points replace the centre, the element Other is passed over, and the corner is
    // added: (1, 2) becomes (11, 32).
    EXPECT_EQ(item->GetHintPoints(), (std::vector<IPoint>{IPoint(11, 32), IPoint(13, 34)}));

    // Each call glitters at one of the two hint points; twenty calls collect the places, and both
    // must appear.
    std::set<std::pair<int, int>> places;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(item->RunGlitter());
        Message& sent = board.received.back();
        EXPECT_TRUE(sent.is("RunEffect", "c1"));
        EXPECT_EQ(sent.getVariables().getString("effName"), "glitter");
        const IPoint at = sent.getVariables().getPoint("effPos");
        places.insert({at.x, at.y});
    }
    EXPECT_EQ(places, (std::set<std::pair<int, int>>{{11, 32}, {13, 34}}));

    item->hitPoints.clear();
    // Emptied so that the check below sees only what the call without hit points sends, which must
    // be nothing.
    board.received.clear();
    EXPECT_FALSE(item->RunGlitter());
    EXPECT_TRUE(board.received.empty());
}

TEST_F(Item, NotFoundPlaysAtTheEffectPositionAndAMissingEffectIsSkipped)
{
    const auto item = make("<picture textureId='cup' x='10' y='30' objectId='c1'/>");
    // The data does not matter to this message; the second one below carries none.
    item->AcceptMessage(Message("StartNotFound", "anything"));
    ASSERT_EQ(item->effects.proxies().size(), 1u);
    const ParticleEffect* effect = item->effects.proxies().front()->effect;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), FPoint(32.0f, 40.0f));

    EffectLibrary::Instance().clear();
    item->AcceptMessage(Message("StartNotFound"));
    // With the library empty no second proxy is added, and the first one stays in the list.
    EXPECT_EQ(item->effects.proxies().size(), 1u);
}

TEST_F(Item, AChildFollowsItsParentAndAnUnboundParentIsLoggedOnce)
{
    const auto parent = make<Carrier>("<picture textureId='cup' x='0' y='0' objectId='car'/>");
    const auto child = make("<picture textureId='cup' x='10' y='30' objectId='c1'><attributes parentID='car'/>"
                            "</picture>");
    // Nothing has bound the parent yet: make only reads its name. The second update is there to
    // show that the log line is not repeated.
    child->Update(0.1f);
    child->Update(0.1f);
    EXPECT_EQ(child->parentTransform, math::Vector3(0.0f, 0.0f, 0.0f));
    const std::string line = "\"c1\" names the parent \"car\", which is not on the board";
    EXPECT_TRUE(logHas(line)) << logged();
    // find and rfind also agree when the line is absent, so this proves something only together
    // with the check above.
    EXPECT_EQ(logged().find(line), logged().rfind(line)) << "logged once";
    EXPECT_EQ(child->GetChildTransform(FPoint(), true), math::Vector3(0.0f, 0.0f, 0.0f));

    // The deleter does nothing because the unique_ptr above owns the carrier and a second delete
    // would follow otherwise. The child is declared later and so is destroyed first, while its
    // parent still lives.
    child->parent = ISpyItemPtr(parent.get(), [](ISpyItem*) {});
    child->Update(0.1f);
    EXPECT_EQ(child->parentTransform, math::Vector3(5.0f, 7.0f, 30.0f));
    EXPECT_EQ(child->GetChildTransform(FPoint(), true), math::Vector3(5.0f, 7.0f, 30.0f))
        << "a child of a child moves with both";
}

TEST_F(Item, TheSavedElementDropsDefaultsAndWholesTheCorner)
{
    // Comes before make, since outside developer mode the item keeps no copy of its element to
    // save.
    state.info.setBool("DevMode", true);
    const auto item = make("<picture textureId='cup' x='12.7' y='3' angle='0' xZoom='1' yZoom='2' alpha='255' "
                           "objectId='c1' name='' enabled='true' color='red' visible='1' group=''/>");
    // 12.7 is cut to 12. Angle 0, zoom 1, alpha 255 and the empty name go as defaults, yZoom 2
    // stays, and the enabled, color, visible and group attributes are left out, even color='red'.
    EXPECT_EQ(Printed(*item->GetSaveElement()), "<picture textureId=\"cup\" x=\"12\" y=\"3\" yZoom=\"2\" "
                                                "objectId=\"c1\" />");
    const auto faint = make("<picture textureId='cup' x='0' y='0' alpha='128' angle='5' objectId='c2'/>");
    // The place is written even at zero, unlike the angle.
    EXPECT_EQ(Printed(*faint->GetSaveElement()), "<picture textureId=\"cup\" x=\"0\" y=\"0\" alpha=\"128\" "
                                                 "angle=\"5\" objectId=\"c2\" />");
}

TEST_F(Item, StoredNamesAreWrittenOnceEachWithTheGroupAndTheFirstName)
{
    state.info.setBool("DevMode", true);
    const auto item = make("<picture textureId='cup' x='0' y='0' objectId='c1'><attributes type='Any'/>"
                           "<text0 value='Cup'/><text1 value='Old'/></picture>");
    EXPECT_EQ(item->element.Attribute("name"), std::string("Cup")) << "developer mode names the copy";
    // GetTextSlot returns a reference, so the test overwrites the names in place, with repeats put
    // in on purpose.
    item->GetTextSlot(0) = {"Cup", "Mug", "Cup"};
    item->GetTextSlot(1) = {"Cup", "Tasse", "Tasse"};
    item->groupName = "Cups";
    item->StoreTexts();
    // StoreTexts replaces the old text children, so "Old" is gone. Repeats are dropped within one
    // language only: Cup stands once as text0 and once more as text1. The group joins the existing
    // attributes element.
    EXPECT_EQ(Printed(item->element),
              "<picture textureId=\"cup\" x=\"0\" y=\"0\" objectId=\"c1\" name=\"Cup\"><attributes type=\"Any\" "
              "gr0_name=\"Cups\" /><text0 value=\"Cup\" /><text0 value=\"Mug\" /><text1 value=\"Cup\" />"
              "<text1 value=\"Tasse\" /></picture>");
}

// Whatever the two lists hold, a save and a load give every name back: a
// name shared by the two languages, further names in the second, and a
// second language shorter than the first (padded with an empty name).
TEST_F(Item, StoredNamesReadBackInBothLanguages)
{
    state.info.setBool("DevMode", true);
    using Names = std::vector<std::string>;
    struct Case
    {
        const char* what;
        // russian goes to slot 0 and english to slot 1; englishRead is what slot 1 holds after
        // loading, which differs from english only in the shorter list, where {"Pot"} comes back
        // as {"Pot", ""}.
        Names russian, english, englishRead;
    };
    const Case cases[] = {
        {"the same name in both", {"Pot"}, {"Pot"}, {"Pot"}},
        {"more English names", {"Topf"}, {"Pot", "Saucepan"}, {"Pot", "Saucepan"}},
        {"fewer English names", {"Topf", "Kessel"}, {"Pot"}, {"Pot", ""}},
        {"shared and further names", {"Cup", "Mug"}, {"Mug", "Cup", "Beaker"}, {"Mug", "Cup", "Beaker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto item = make("<picture textureId='cup' x='0' y='0' objectId='c1'/>");
        item->GetTextSlot(0) = c.russian;
        item->GetTextSlot(1) = c.english;
        item->StoreTexts();
        // Goes through the printed text, as a real save and load would, so nothing can survive
        // merely by staying in memory. The first name is also saved as the name attribute and must
        // not come back twice.
        const auto read = make(Printed(item->element));
        EXPECT_EQ(read->GetTextSlot(0), c.russian);
        EXPECT_EQ(read->GetTextSlot(1), c.englishRead);
    }
}

TEST_F(Item, TheBoardHandsOutItsOwnPicturesAndReadsOthersFromTheirFiles)
{
    Render::Texture* loose = Render::Texture::TextureFromPath("Textures/ISpy/cup.png", true, 16).release();
    // The board's map takes the picture over; the raw pointer is kept for comparing. It is
    // expected once more further down, so handing it out must not free it.
    board.looseTextures["plate"].reset(loose);
    EXPECT_EQ(board.GetItemTexture("plate").get(), loose);

    const ItemTexturePtr first = board.GetItemTexture("cup"), second = board.GetItemTexture("cup");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get()) << "a fresh picture each time";
    EXPECT_EQ(first->GetBitmapRect(), IRect(0, 0, 40, 20));

    picture("spoon", 4, 6);
    std::filesystem::create_directories("Level7");
    // The helper writes only to Textures/ISpy, so the file is moved; the relative paths work
    // because the fixture made its own folder the current one.
    std::filesystem::rename("Textures/ISpy/spoon.png", "Level7/spoon.png");
    levelTextureFolder = "Level7\\";
    const ItemTexturePtr spoon = board.GetItemTexture("spoon");
    // Reset before the ASSERT, which would leave the test early and keep the folder set for later
    // tests.
    levelTextureFolder.clear();
    ASSERT_TRUE(spoon);
    EXPECT_EQ(spoon->GetBitmapRect(), IRect(0, 0, 4, 6));

    EXPECT_EQ(board.GetItemTexture("nowhere").get(), loose) << "the first loose picture stands in";
    EXPECT_TRUE(logHas("Textrue not found in fs: id=nowhere")) << logged();
    EXPECT_EQ(state.info.getLocalInt("NumOfAssert", 0), 1);
    // With no loose picture left there is nothing to stand in, and the result is null. This also
    // frees the picture behind the raw pointer, so it is not used again.
    board.looseTextures.clear();
    EXPECT_FALSE(board.GetItemTexture("nowhere"));
}

TEST_F(Item, WithTheAtlasOnTheBoardAsksForTheLevelsPictureThenThePlainId)
{
    state.info.setBool("load_atlas", true);
    board.atlasGroup = "HO_kitchen";
    // The name is the board's atlas group, an underscore and the id. The fork has no such picture,
    // so it is found under its plain id.
    Render::Texture* inAtlas = FileDevicePicture(*dev, "HO_kitchen_it-cup", 4, 4, [](int, int) { return ~0u; });
    Render::Texture* plain = FileDevicePicture(*dev, "it-fork", 4, 4, [](int, int) { return ~0u; });
    EXPECT_EQ(board.GetItemTexture("it-cup").get(), inAtlas);
    EXPECT_EQ(board.GetItemTexture("it-fork").get(), plain);
    board.looseTextures["it-cup"].reset(Render::Texture::TextureFromPath("Textures/ISpy/cup.png").release());
    EXPECT_EQ(board.GetItemTexture("it-cup").get(), inAtlas) << "loose pictures do not count with the atlas";
}

} // namespace
