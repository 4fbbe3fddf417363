// The garden's purchases: the section read in file order, the queries the
// scene asks (variant, bought, design ending), the premium edition's garden
// file written back, and the list of purchases built object by object.
#include "GardenTestSupport.h"

#include "Garden/Purchase.h"

namespace {

using Purchases = GardenTest;

// Builds a purchase in memory without going through the file reader. The chosen index is stored as
// given, with no range check, so tests can pass one that lies past the end of the variants.
Purchase Bought(const std::string& name, std::vector<std::vector<std::string>> variants, int chosen,
                float buyPause = 0.0f)
{
    Purchase p;
    p.name = name;
    p.variants = std::move(variants);
    p.chosenVariant = chosen;
    p.buyPause = buyPause;
    return p;
}

TEST_F(Purchases, TheSectionIsReadInFileOrderWithNothingChosen)
{
    // This purchase is in the list before the load. The size of 2 checked below shows that loading
    // replaces the contents and does not append to them.
    makeGarden().purchases.push_back(Bought("Stale", {}, 1));
    // The first Specimen has no Object and the third has an Object without a name. They must stay
    // apart: the first gives an empty list, the third a list with one empty string. An element of
    // another name is skipped, while a bare Purchase still takes a place in the list.
    XmlText xml("<Purchases>"
                "<Purchase name='Hive' buyPause='1.5'><Specimen/><Specimen><Object name='HiveP0Eur'/>"
                "<Object name='HiveP1Eur'/></Specimen><Specimen><Object/></Specimen></Purchase>"
                "<Other name='NotAPurchase'/>"
                "<Purchase/>"
                "</Purchases>");
    garden->LoadPurchases(xml.root());
    ASSERT_EQ(garden->purchases.size(), 2u);
    const Purchase& hive = garden->purchases[0];
    EXPECT_EQ(hive.name, "Hive");
    EXPECT_FLOAT_EQ(hive.buyPause, 1.5f);
    EXPECT_EQ(hive.chosenVariant, 0);
    ASSERT_EQ(hive.variants.size(), 3u);
    EXPECT_TRUE(hive.variants[0].empty()) << "a variant that shows nothing";
    EXPECT_EQ(hive.variants[1], (std::vector<std::string>{"HiveP0Eur", "HiveP1Eur"}));
    EXPECT_EQ(hive.variants[2], std::vector<std::string>{""});
    EXPECT_EQ(garden->purchases[1].name, "");
    EXPECT_FLOAT_EQ(garden->purchases[1].buyPause, 0.0f);

    // A null section is accepted and counts as an empty one, so the two purchases read above are
    // dropped.
    garden->LoadPurchases(nullptr);
    EXPECT_TRUE(garden->purchases.empty());
}

TEST_F(Purchases, BoughtAndVariantQueries)
{
    // Hive is listed twice, first with variant 0 and then with variant 1. Coop's chosen variant 2
    // is past its two variants.
    makeGarden().purchases = {Bought("trade_house", {{}, {"House"}}, 1), Bought("Hive", {{}, {"Hive"}}, 0),
                              Bought("Coop", {{}, {"Coop"}}, 2), Bought("Hive", {{}, {"Hive"}}, 1)};
    // A chosen variant other than 0 counts as bought, even Coop's 2, which is out of range. For
    // the doubled Hive the first entry decides, so the answer is false. The name trade_house is an
    // exception and is not bought even with variant 1. An empty name and a name the garden lacks
    // both count as bought.
    const struct {
        const char* name;
        bool bought;
    } cases[] = {{"", true}, {"trade_house", false}, {"Hive", false}, {"Coop", true}, {"Nothing", true}};
    for (const auto& c : cases)
        EXPECT_EQ(garden->IsPurchaseBought(c.name), c.bought) << c.name;

    EXPECT_EQ(garden->GetPurchaseVariant(2), 2);
    // Four purchases are held, so 4 is the first index past the end. Indexes outside the list,
    // negative ones included, answer 0, the same value as nothing chosen.
    for (int index : {4, 19, -1})
        EXPECT_EQ(garden->GetPurchaseVariant(index), 0) << index;
}

TEST_F(Purchases, TheGardensSoundsStartForWhatIsBought)
{
    // Written before makeGarden, because the garden already holds the five sound entries once it
    // is made. Birds has no purchase line and Mill names a purchase that is not in the list set
    // below.
    folder.write("GardenSounds.txt", "[Birds]\n[Wind]\npurchase=Bench\n[Bees]\npurchase=Hive\n"
                                     "[Shop]\npurchase=trade_house\n[Mill]\npurchase=Mill\n");
    makeGarden().purchases = {Bought("Bench", {{}, {"BenchP0Eur"}}, 0), Bought("Hive", {{}, {"HiveP0Eur"}}, 1),
                              Bought("trade_house", {{}, {"House"}}, 1)};
    GardenSounds& sounds = garden->sounds;
    ASSERT_EQ(sounds.entries.size(), 5u);
    // Runs after the purchases are set, since it decides from them. Wind stays off because Bench
    // is at variant 0, and Shop stays off although trade_house is at variant 1, which matches the
    // bought query.
    sounds.StartBought();
    std::string active;
    for (const GardenSounds::MusicPtr& entry : sounds.entries)
        active += entry->name + "=" + std::to_string(entry->active) + " ";
    EXPECT_EQ(active, "Birds=1 Wind=0 Bees=1 Shop=0 Mill=1 ") << "a purchase the garden lacks counts as bought";
}

TEST_F(Purchases, TheSuffixIsTheDesignEndingOfTheChosenVariant)
{
    // The ending is taken from the first object of the chosen variant. Four characters are
    // possible, as in New1. An unknown ending such as Old gives an empty suffix and one report,
    // but a name too short to hold an ending, such as Eu, gives an empty suffix silently. Variant
    // 0 is silent too, though its object Zero has no known ending, so the name is not judged
    // there. Variant 5 is past the two variants.
    const struct {
        const char* firstObject;
        int chosen;
        const char* suffix;
        bool reported;
    } cases[] = {
        {"StoreP1Amer", 1, "Amer", false}, {"MailBoxP0Eur", 1, "Eur", false}, {"MailBoxP0Mex", 1, "Mex", false},
        {"BenchNew", 1, "New", false},     {"BenchNew1", 1, "New1", false},   {"BenchNew2", 1, "New2", false},
        {"MailBoxOld", 1, "", true},       {"Eur", 1, "Eur", false},          {"Eu", 1, "", false},
        {"MailBoxP0Eur", 0, "", false},    {"MailBoxP0Eur", 5, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstObject) + " variant " + std::to_string(c.chosen));
        // Ends the previous case's garden, so that makeGarden below starts afresh inside the same
        // test.
        GardenTest::TearDown();
        makeGarden().purchases = {Bought("A", {{}}, 0), Bought("MailBox", {{"Zero"}, {c.firstObject, "Other"}},
                                                               c.chosen)};
        // The assert counter is compared as a difference, so reports counted in earlier cases do
        // not disturb this one.
        const int before = game.info.getLocalInt("NumOfAssert", 0);
        EXPECT_EQ(garden->PurchaseSuffix(1), c.suffix);
        EXPECT_EQ(game.info.getLocalInt("NumOfAssert", 0) - before, c.reported ? 1 : 0);
    }
    EXPECT_NE(log.logged().find("Ne standartnoe okonchanie y pokypki 1"), std::string::npos);

    // A variant without objects, an index past the purchases and index 20
    // give nothing, whatever the purchases hold.
    garden->purchases = {Bought("Empty", {{}, {}}, 1)};
    // Variant 1 exists here but has no first object to take an ending from.
    EXPECT_EQ(garden->PurchaseSuffix(0), "");
    EXPECT_EQ(garden->PurchaseSuffix(7), "");
    // With 21 equal purchases, index 20 is a valid place in the vector. Its empty answer therefore
    // comes from the query's own limit, and 19 is the last index it serves.
    garden->purchases.assign(21, Bought("P", {{}, {"PEur"}}, 1));
    EXPECT_EQ(garden->PurchaseSuffix(19), "Eur");
    EXPECT_EQ(garden->PurchaseSuffix(20), "");
}

const char* const kPremiumFile = "Premium/Purchases.xml";

// Sets up a file and a garden that differ on purpose: Well is in both, Ghost only in the file,
// Pond only in the garden, and the purchase lists share no name. The saved text then shows which
// side a piece came from. Premium mode is left for the tests to switch on.
class PremiumSave : public GardenTest
{
protected:
    void SetUp() override
    {
        folder.write(kPremiumFile,
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                     "<Scene>\n"
                     "  <Objects>\n"
                     "    <Object name=\"Well\" type=\"staticTexture\" x=\"1\" y=\"2\" yBound=\"3\" note=\"kept\">"
                     "<Old/></Object>\n"
                     "    <Object name=\"Ghost\" type=\"staticTexture\" x=\"4\"><Stays/></Object>\n"
                     "  </Objects>\n"
                     "  <Purchases><Purchase name=\"Gone\"/></Purchases>\n"
                     "  <Winter><Object name=\"Snowman\" type=\"staticTexture\"/></Winter>\n"
                     "</Scene>\n");
        // The save is a developer's.
        game.info.setBool("DevMode", true);
        makeGarden();
        // Well gets 40, 50 and 60 against 1, 2 and 3 in the file, so a saved value tells whether
        // the garden's object was written.
        XmlText objects(SceneFile(PlainObject("Well", "x='40' y='50' yBound='60'") + PlainObject("Pond")));
        garden->LoadObjects(objects.root()->first_node("Objects"));
        // The pauses 0, 0.5 and 2 cover an attribute that is left out, a fraction, and a whole
        // number printed without decimals.
        garden->purchases = {Bought("Bench", {{}, {"BenchP0Eur", "BenchP1Eur"}}, 1),
                             Bought("Hive", {{"HiveOld"}}, 0, 0.5f), Bought("Coop", {{}}, 0, 2.0f)};
    }
};

TEST_F(PremiumSave, OutsidePremiumModeNothingIsWritten)
{
    const std::string before = folder.read(kPremiumFile);
    garden->SavePremiumPurchases();
    EXPECT_EQ(folder.read(kPremiumFile), before);
    // The refused save is reported as one assert as well as in the log.
    EXPECT_EQ(game.info.getLocalInt("NumOfAssert", 0), 1);
    EXPECT_NE(log.logged().find("Данные не сохранятся. Включите режим ПРЕМИУМ!"), std::string::npos);
}

TEST_F(PremiumSave, ObjectsAndPurchasesAreWrittenBackTheRestKept)
{
    game.info.SetPremium(true);
    garden->SavePremiumPurchases();
    const std::string saved = folder.read(kPremiumFile);

    // The known object writes itself into its element; an attribute or a
    // child it does not write stays.
    EXPECT_NE(saved.find("<Object name=\"Well\" type=\"staticTexture\" x=\"40\" y=\"50\" yBound=\"60\" "
                         "note=\"kept\""),
              std::string::npos)
        << saved;
    // An empty element comes back with a space before its slash, though the input had none, so the
    // search uses the written form.
    EXPECT_NE(saved.find("<Old />"), std::string::npos) << saved;
    // The absent one is reported and unchanged; objects without an element
    // are not added.
    EXPECT_NE(saved.find("<Object name=\"Ghost\" type=\"staticTexture\" x=\"4\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Stays />"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Pond"), std::string::npos) << saved;
    EXPECT_NE(log.logged().find("Not find object name= \"Ghost\" (On save Premium\\Purchase.xml"), std::string::npos);
    // The one assert belongs to Ghost. Pond, which has no element in the file, is passed over
    // without a report.
    EXPECT_EQ(game.info.getLocalInt("NumOfAssert", 0), 1);

    // The purchases are replaced as a whole: Gone has no counterpart in the garden and disappears,
    // whereas the unmatched object Ghost stays.
    EXPECT_EQ(saved.find("Gone"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Purchase name=\"Bench\">"), std::string::npos) << "no buyPause for 0: " << saved;
    EXPECT_NE(saved.find("<Purchase name=\"Hive\" buyPause=\"0.5\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Purchase name=\"Coop\" buyPause=\"2\">"), std::string::npos) << saved;
    // The closing quote and bracket make this match the Purchase element and not the object names
    // that also begin with Bench. The comparisons below check that objects follow their purchase,
    // in the garden's order.
    const std::size_t bench = saved.find("Bench\">");
    EXPECT_LT(bench, saved.find("<Object name=\"BenchP0Eur\" />"));
    EXPECT_LT(saved.find("BenchP0Eur"), saved.find("BenchP1Eur"));
    EXPECT_LT(saved.find("BenchP1Eur"), saved.find("HiveOld"));
    EXPECT_NE(saved.find("<Winter>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Snowman"), std::string::npos) << saved;

    garden->SavePremiumPurchases();
    EXPECT_EQ(folder.read(kPremiumFile), saved) << "a second save changes nothing";
}

TEST_F(PremiumSave, AMissingFileIsNotCreated)
{
    // Premium mode is on, so the absent file is what stops the save here, not the mode check.
    game.info.SetPremium(true);
    std::filesystem::remove(folder.file(kPremiumFile));
    garden->SavePremiumPurchases();
    EXPECT_FALSE(folder.exists(kPremiumFile));
}

TEST_F(Purchases, TheNewPurchaseListNamesInDocumentOrder)
{
    folder.write("NewPurchases.xml",
                 "<List><Purchases name='Fountain'/><Other name='x'/><Purchases/><Purchases name='Mill'/></List>");
    // An entry without a name keeps its place as an empty string, and elements of another name are
    // skipped.
    EXPECT_EQ(ReadNewPurchaseList("NewPurchases.xml"), (std::vector<std::string>{"Fountain", "", "Mill"}));
    EXPECT_TRUE(ReadNewPurchaseList("Missing.xml").empty());
    EXPECT_NE(log.logged().find("Missing.xml"), std::string::npos);
}

} // namespace
