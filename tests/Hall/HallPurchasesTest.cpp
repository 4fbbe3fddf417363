// The hall's purchases: the file written back and read again, the display
// variant of a purchase designed object by object, the per-object design
// restored from the player's state, answers for indexes and names that are
// not there, and the random choices among purchases.
#include "HallTestSupport.h"

#include <set>

#include "People/HallPurchaseIndex.h"

namespace {

using HallPurchases = HallTest;

// The first n purchases of the index table, each with an empty old look and
// one bought look of one object.
std::string IndexedPurchases(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        // Index 24 is always written as "PaintBox", whatever HallPurchaseName gives for it. The
        // other names must come from the index table, because the lookups by name go through it.
        const std::string name = i == 24 ? "PaintBox" : HallPurchaseName(i);
        // Look 0 is the empty old one and look 1 holds the single object, so a chosenVariant of 1
        // means bought and 0 means not bought.
        text += HallPurchaseXml(name, {{}, {name + "_new"}});
    }
    return text;
}

// Each round reads a file, saves it and reads the saved text again, once for the ordinary file and
// once for the premium one.
TEST_F(HallPurchases, SavingAndReadingAgainKeepsEveryPurchase)
{
    for (const bool premium : {false, true}) {
        SCOPED_TRACE(premium);
        game.info.SetPremium(premium);
        // This spelling with a backslash only labels a failure; the paths that are opened use a
        // forward slash.
        const std::string file = premium ? "Premium\\Hall_Purchases.xml" : "Hall_Purchases.xml";
        std::filesystem::create_directories(folder.file("Premium"));
        // In the premium round the ordinary file stays an empty hall, so reading the wrong file
        // would fail the count of two below. In the other round the next write replaces it.
        folder.write("Hall_Purchases.xml", "<Hall/>");
        folder.write(premium ? "Premium/Hall_Purchases.xml" : "Hall_Purchases.xml",
                     HallFile(HallObject("Table_old") + "<Object name='Ghost' type='Nothing'/>",
                              HallPurchaseXml("Roof", {{}, {"Roof_a", "Roof_b"}}, "buyPause='0.5'") +
                                  "<Purchase name='Kamin'><Specimen><Object name='Kamin_old'/></Specimen>"
                                  "<AlphaObjects><Object name='Smoke'/><Object name='Sparks'/></AlphaObjects>"
                                  "</Purchase>"));
        makeHall();
        // This has to be a copy, since the hall is made anew before the two lists are compared.
        const std::vector<HallPurchase> before = hall->GetPurchases();
        ASSERT_EQ(before.size(), 2u);
        EXPECT_EQ(before[1].alphaObjects, (std::vector<std::string>{"Smoke", "Sparks"}));
        hall->SavePurchases();
        const std::string saved = ReadAll(folder.file(premium ? "Premium/Hall_Purchases.xml" : "Hall_Purchases.xml"));
        EXPECT_NE(saved.find("buyPause=\"0.5\""), std::string::npos) << saved;
        // Kamin has no buyPause, so it is the one that could write a 0. The closing quote in the
        // search keeps Roof's 0.5 from matching.
        EXPECT_EQ(saved.find("buyPause=\"0\""), std::string::npos) << "a pause of 0 is left out";
        EXPECT_TRUE(logHas("Not find object name= \"Ghost\"")) << "an element without a scene object is reported";

        makeHall();
        const std::vector<HallPurchase>& after = hall->GetPurchases();
        ASSERT_EQ(after.size(), before.size()) << file;
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].name, before[i].name);
            EXPECT_EQ(after[i].variants, before[i].variants);
            EXPECT_EQ(after[i].alphaObjects, before[i].alphaObjects);
            EXPECT_FLOAT_EQ(after[i].buyPause, before[i].buyPause);
        }
    }
}

// A hall whose "WallDecor" (index 14) is designed object by object over
// three looks of three objects each.
class PerObject : public HallTest
{
protected:
    void SetUp() override
    {
        folder.write("NewPurchases.xml", "<New><Purchases name='WallDecor'/></New>");
        // Fourteen purchases fill indexes 0 to 13, so WallDecor, added next, lands on 14, the
        // index that decor() and the tests use.
        std::string purchases = IndexedPurchases(14);
        purchases += HallPurchaseXml("WallDecor", {{"d0", "d1", "d2"}, {"e0", "e1", "e2"}, {"f0", "f1", "f2"}});
        makeHall(HallFile("", purchases));
    }
    HallPurchase& decor() { return hall->Purchases()[14]; }
};

TEST_F(PerObject, TheDisplayVariantIsMinusOneWhileTheObjectsDiffer)
{
    // Built, the hall restored the entry from the player's state; the first
    // entry of a purchase is made from its chosen look.
    hall->ObjectVariants().erase("WallDecor");
    decor().chosenVariant = 2;
    hall->InitObjectVariants(14);
    // In each pair x is the look and y the object's place in that look, so look 2 gives (2, 0),
    // (2, 1) and (2, 2).
    EXPECT_EQ(hall->ObjectVariants()["WallDecor"], (std::vector<IPoint>{{2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(hall->GetDisplayVariant(14), 2);
    // The objects now show looks 2, 2 and 1, so no single look describes the purchase.
    hall->ObjectVariants()["WallDecor"][2].x = 1;
    EXPECT_EQ(hall->GetDisplayVariant(14), -1);
    hall->DesignHoverRef() = PurchaseRef{1, 0};
    EXPECT_EQ(hall->GetDisplayVariant(14), 1) << "the hovered object's variant wins";
}

TEST_F(PerObject, RestoredRecordsTakeTheDefaultForVariantZeroAndSkipPairsOutsideThePurchase)
{
    // With a default of 1, (0, 0) becomes (1, 0) and (0, 2) becomes (1, 2), while (2, 1) is kept.
    // Looks and objects both run from 0 to 2, so look 5 and object 9 are dropped and logged.
    game.info.SetPurchaseProgress("WallDecor", {{0, 0}, {2, 1}, {5, 2}, {1, 9}, {0, 2}});
    hall->RestoreObjectVariants("WallDecor", 1);
    EXPECT_EQ(hall->ObjectVariants()["WallDecor"], (std::vector<IPoint>{{1, 0}, {2, 1}, {1, 2}}));
    EXPECT_TRUE(logHas("saved object (5, 2) of purchase \"WallDecor\" is outside it"));
    EXPECT_TRUE(logHas("saved object (1, 9)"));

    hall->RestoreObjectVariants("Roof", 1);
    // The check uses count because indexing the map with "Roof" would itself add an entry.
    EXPECT_EQ(hall->ObjectVariants().count("Roof"), 0u) << "only the listed purchases are designed per object";

    hall->SetAllObjectVariants(2);
    // The pairs are read from the player's state and not from the hall, which shows that the call
    // also stores what it sets.
    EXPECT_EQ(game.info.GetPurchaseProgress("WallDecor"), (std::vector<IPoint>{{2, 0}, {2, 1}, {2, 2}}));
}

TEST_F(HallPurchases, IndexesAndNamesThatAreNotThereAnswerNothing)
{
    makeHall(HallFile("", IndexedPurchases(3)));
    hall->Purchases()[1].chosenVariant = 1;
    EXPECT_EQ(hall->GetPurchaseVariantByName("Kamin"), 1);
    EXPECT_TRUE(hall->IsPurchaseBought(1));
    EXPECT_EQ(hall->GetPurchaseName(2), "Table");
    // The hall holds indexes 0 to 2, so 3 is the first one past the end.
    for (const int index : {-1, 3, 25}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(hall->GetPurchaseVariant(index), 0);
        EXPECT_FALSE(hall->IsPurchaseBought(index));
        EXPECT_EQ(hall->GetPurchaseName(index), "");
        // A missing purchase answers 0 and not -1, which stands for objects that differ.
        EXPECT_EQ(hall->GetDisplayVariant(index), 0);
    }
    EXPECT_TRUE(logHas("GetPurchaseVariant: no purchase 25"));
    // The count is taken just before the unknown name, so the difference of one belongs to that
    // call alone.
    const int before = assertions();
    EXPECT_EQ(hall->GetPurchaseVariantByName("Hayloft"), 0);
    EXPECT_EQ(assertions(), before + 1) << "the index table reports the unknown name";
    EXPECT_EQ(hall->GetPurchaseVariantByName("Chair"), 0) << "a name of the table past the file's purchases";
    // By name, an empty or unknown purchase counts as bought, while an index out of range above
    // counts as not bought. A caller that changes from one form to the other gets the opposite
    // answer.
    EXPECT_TRUE(hall->IsPurchaseBoughtByName(""));
    EXPECT_TRUE(hall->IsPurchaseBoughtByName("Hayloft"));
    EXPECT_FALSE(hall->IsPurchaseBoughtByName("Roof"));
    // Only Kamin is counted; the names that answered true without being there add nothing.
    EXPECT_EQ(hall->CountBoughtPurchases(), 1);
}

// Every answer of a random choice over many draws.
template <class Draw>
std::set<int> Answers(Draw draw)
{
    // A set drops repeats, so the tests compare which answers came up and not how often.
    std::set<int> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(draw());
    return seen;
}

TEST_F(HallPurchases, RandomChoicesDrawOnlyAmongTheirCandidates)
{
    makeHall(HallFile("", IndexedPurchases(25)));
    EXPECT_EQ(Answers([this] { return hall->RandomGoodPurchase(); }), (std::set<int>{0})) << "none bought";
    hall->Purchases()[3].chosenVariant = 1;
    // The answers are numbered from 1: the purchase at index 3 is answered as 4. That leaves 0
    // free to mean that there is no candidate.
    EXPECT_EQ(Answers([this] { return hall->RandomGoodPurchase(); }), (std::set<int>{4}));

    for (HallPurchase& purchase : hall->Purchases())
        purchase.chosenVariant = 1;
    const std::set<int> good = Answers([this] { return hall->RandomGoodPurchaseExcept(); });
    // All 25 purchases are bought and five answers are left out, which leaves 20.
    EXPECT_EQ(good.size(), 20u);
    for (const int never : {1, 6, 8, 9, 19})
        EXPECT_EQ(good.count(never), 0u) << never;
    // This choice draws among purchases not yet bought, so with all of them bought it has no
    // candidate and answers 0.
    EXPECT_EQ(Answers([this] { return hall->RandomBadPurchase(); }), (std::set<int>{0}));

    for (const int unbought : {2, 5, 6, 9, 11, 12, 20})
        hall->Purchases()[static_cast<std::size_t>(unbought)].chosenVariant = 0;
    // Indexes 2, 5, 6 and 9 are answered as 3, 6, 7 and 10. Indexes 11, 12 and 20 are unbought too
    // but are not drawn here; the unrestricted choice below reaches all seven.
    EXPECT_EQ(Answers([this] { return hall->RandomBadPurchaseFrom4(); }), (std::set<int>{3, 6, 7, 10}));
    EXPECT_EQ(Answers([this] { return hall->RandomBadPurchase(); }).size(), 7u);
}

} // namespace
