// The hall keeps the player's purchases for the barn and the yard alike: a
// purchase bought, restyled or sold in the shop passes its look on to the
// garden's purchase that is its side out of doors (by the garden's hall name,
// else by its own), which shows it (arriving only when just
// bought, in the garden's own last look when it has fewer) and tells neither
// the shop nor the persons; the saved purchases come out of doors as the
// hall takes them up, without arriving; the purchase the garden's own
// shopping holds is left alone.
#include "HallSceneSupport.h"

#include <memory>

#include "Garden/Garden.h"

namespace {

class HallGardenPass : public HallScene
{
protected:
    void SetUp() override
    {
        HallScene::SetUp();
        garden = std::make_unique<Garden>("Garden", static_cast<const Core::XmlNode*>(nullptr));
        addGardenPurchase("Kennel", "", {{}, {"YardKennel"}});
        addGardenPurchase("Coop", "", {{"YardCoopOld"}, {"YardCoop", "YardHen"}});
        // Named after a hall purchase, the side of another one.
        addGardenPurchase("Chair", "Tree", {{}, {"YardSwing"}});
        addGardenPurchase("House", "Roof", {{"YardHouseOld"}, {"YardHouse"}});
        addPurchase("Roof", {{"RoofOld"}, {"RoofNew"}});
        addPurchase("Coop", {{"CoopOld"}, {"CoopNew"}, {"CoopRed"}});
        addPurchase("Kennel", {{"KennelOld"}, {"KennelNew"}});
        addPurchase("Chair", {{"ChairOld"}, {"ChairNew"}});
    }
    void TearDown() override
    {
        garden.reset();
        HallScene::TearDown();
    }
    void addGardenPurchase(const std::string& name, const std::string& hallName,
                           std::vector<std::vector<std::string>> variants)
    {
        Purchase p;
        p.name = name;
        p.hallName = hallName;
        p.variants = std::move(variants);
        for (const auto& variant : p.variants)
            for (const auto& object : variant)
                if (!garden->objects.count(object))
                    garden->objects[object] = new RecordingObject(object);
        garden->purchases.push_back(p);
    }
    int yardLook(const std::string& name) const
    {
        for (const Purchase& p : garden->purchases)
            if (p.name == name)
                return p.chosenVariant;
        return -1;
    }
    // The calls the garden's objects took, all named "Yard...".
    static std::vector<std::string> yard(const std::string& kind) { return calls(kind + " Yard"); }

    std::unique_ptr<Garden> garden;
};

TEST_F(HallGardenPass, ABoughtPurchaseArrivesInTheGardensPurchaseOfItsNameAndASaleTakesItAway)
{
    send("SetActivePurchase", "1");
    HallCalls().clear();
    send("Buy", "1");
    EXPECT_EQ(hall->GetPurchaseVariant(1), 2);
    EXPECT_EQ(yardLook("Coop"), 1) << "the garden's last look stands for the hall's second";
    EXPECT_EQ(yard("buy"), (std::vector<std::string>{"buy YardCoop -1000", "buy YardHen -1000"}));
    EXPECT_EQ(calls("shop"), (std::vector<std::string>{"shop BackUpPanel 0"})) << "the hall's notice alone";
    EXPECT_TRUE(yard("msg").empty()) << "the persons and the objects hear nothing from the garden";
    EXPECT_EQ(yardLook("Kennel"), 0);
    EXPECT_EQ(yardLook("House"), 0);

    // A restyle to a look the garden shows already: nothing arrives again.
    send("SetActivePurchase", "1");
    HallCalls().clear();
    send("Buy", "0");
    EXPECT_EQ(yardLook("Coop"), 1);
    EXPECT_TRUE(yard("buy").empty());

    // The roof's side out of doors is the garden's house.
    send("SetActivePurchase", "0");
    HallCalls().clear();
    send("Buy", "0");
    EXPECT_EQ(yardLook("House"), 1);
    EXPECT_EQ(yard("buy"), (std::vector<std::string>{"buy YardHouse -1000"}));

    // A purchase the garden has no side of leaves the yard as it is, the
    // garden's purchase of its name belonging to another.
    send("SetActivePurchase", "3");
    send("Buy", "0");
    EXPECT_EQ(yardLook("Chair"), 0);
    EXPECT_EQ(yardLook("Coop"), 1);
    EXPECT_EQ(yardLook("Kennel"), 0);

    send("SetActivePurchase", "1");
    send("Sell");
    EXPECT_EQ(yardLook("Coop"), 0);
}

TEST_F(HallGardenPass, TheSavedPurchasesComeOutOfDoorsWithoutArrivingAndTheGardensShoppingIsLeftAlone)
{
    game.info.SetGardenProgress("021");
    // The garden's own shopping has the kennel open.
    garden->activePurchase = 0;
    HallCalls().clear();
    send("LoadHall");
    EXPECT_EQ(yardLook("Coop"), 1);
    EXPECT_EQ(yardLook("Kennel"), 0) << "the garden's active purchase";
    EXPECT_TRUE(yard("buy").empty()) << "what was bought before stands there already";

    garden->activePurchase = -1;
    hall->PassPurchasesToGarden();
    EXPECT_EQ(yardLook("Kennel"), 1);
    EXPECT_TRUE(yard("buy").empty());
}

} // namespace
