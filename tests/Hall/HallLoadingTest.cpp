// The hall as its files build it: the objects by exact type word, a second
// object of a name, the developer reload, an empty or missing object file,
// and the purchases' order against the fixed index table.
#include "HallTestSupport.h"

#include <filesystem>

#include "Core/ResourceManagerImpl.h"
#include "People/LittlePeople.h"
#include "Render/TextTable.h"
#include "SceneGraph/EffectLibrary.h"
#include "Scene/GardenStandartObject.h"
#include "Shop/SlotIcons.h"
#include "Support/HeadlessDevice.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

class HallLoading : public HallTest
{
public:
    // The demo's pictures are put on the device as their descriptions are
    // read, and stay filed for the whole program: the program's one device
    // is opened first, so that the drawing tests after these find them on it.
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }
};

TEST_F(HallLoading, ObjectsAreMadeByTheirExactTypeWordAndPlacedFromTheirElement)
{
    makeHall(HallFile(HallObject("Back", "x='10' y='20.5' yBound='2000'") + HallObject("Lower", "", "StaticTexture") +
                      HallObject("Gate", "", "WallGate") + HallObject("Lamp", "", "VevezDynamicLantern")));
    ASSERT_NE(object("Back"), nullptr);
    EXPECT_FLOAT_EQ(object("Back")->x, 10.0f);
    EXPECT_FLOAT_EQ(object("Back")->y, 20.5f);
    EXPECT_FLOAT_EQ(object("Back")->yBound, 2000.0f);
    EXPECT_EQ(object("Lower"), nullptr) << "type words are matched with their case";
    EXPECT_TRUE(logHas("Lower")) << "the skipped object is logged";
    EXPECT_NE(object("Gate"), nullptr);
    EXPECT_NE(object("Lamp"), nullptr);
    EXPECT_EQ(hall->GetObjects().size(), 3u);
    EXPECT_EQ(hall->GetMode(), Hall::kMainMenuMode) << "a new hall runs behind the main menu";
    EXPECT_TRUE(hall->IsMainMenuMode());
    EXPECT_EQ(hallInstance, hall.get());
    hall.reset();
    EXPECT_EQ(hallInstance, nullptr);
}

TEST_F(HallLoading, TheFirstObjectOfANameStaysAndTheReloadKeepsTheLast)
{
    makeHall(HallFile(HallObject("Table", "x='1'") + HallObject("Table", "x='2'") +
                      HallObject("LittlePeople", "x='5'")));
    ASSERT_NE(object("Table"), nullptr);
    EXPECT_FLOAT_EQ(object("Table")->x, 1.0f);
    EXPECT_TRUE(logHas("a second object named \"Table\" is deleted"));
    GardenObject* farmer = object("LittlePeople");

    XmlText reload("<Objects>" + HallObject("Table", "x='3'") + HallObject("Table", "x='4'") +
                   HallObject("LittlePeople", "x='6'") + HallObject("Shelf", "x='7'") + "</Objects>");
    hall->ReloadObjects(reload.root());
    EXPECT_FLOAT_EQ(object("Table")->x, 4.0f) << "the reload keeps the last object of a name";
    EXPECT_EQ(object("LittlePeople"), farmer) << "the farmer is never reloaded";
    EXPECT_FLOAT_EQ(farmer->x, 5.0f);
    ASSERT_NE(object("Shelf"), nullptr);
}

// The farmer's bucket stands where his settings put it, and a reload puts
// the new bucket there, by the settings as they are now.
TEST_F(HallLoading, TheReloadRereadsTheFarmersSettingsBeforeHandingHimTheNewBucket)
{
    const auto settings = [](int x) {
        return "<Radur><PeopleObjects><Object name='Vedro' yBound='7'><StartPos x='" + std::to_string(x) +
               "' y='150'/></Object></PeopleObjects></Radur>";
    };
    folder.write("Radur_Settings.xml", settings(200));
    makeHall(HallFile(HallObject("LittlePeople", "x='5' y='5'", "littlePeople") + HallObject("Vedro", "x='1'")));
    ASSERT_NE(hallFarmer, nullptr);
    EXPECT_EQ(hallFarmer, object("LittlePeople"));
    ASSERT_NE(object("Vedro"), nullptr);
    EXPECT_FLOAT_EQ(object("Vedro")->x, 90.0f);
    EXPECT_FLOAT_EQ(object("Vedro")->y, 55.0f);
    EXPECT_FLOAT_EQ(object("Vedro")->yBound, 500.0f);

    folder.write("Radur_Settings.xml", settings(300));
    XmlText reload("<Objects>" + HallObject("Vedro", "x='2'") + "</Objects>");
    hall->ReloadObjects(reload.root());
    EXPECT_FLOAT_EQ(object("Vedro")->x, 190.0f) << "the new bucket, placed by the new settings";
    EXPECT_FLOAT_EQ(object("Vedro")->yBound, 500.0f);
    hall.reset();
    EXPECT_EQ(hallFarmer, nullptr) << "the hall's farmer goes with the hall";
}

TEST_F(HallLoading, AnEmptyObjectSectionStillReadsThePurchasesAndPositions)
{
    folder.write("Hall_Positions.xml", "<Positions><Position name='Table'><Variant progress='0'>"
                                       "<Points name='Sit'><Point x='3' y='4'/></Points></Variant></Position>"
                                       "</Positions>");
    makeHall(HallFile("", HallPurchaseXml("Roof", {{}, {"Roof_new"}})));
    EXPECT_TRUE(hall->GetObjects().empty());
    EXPECT_EQ(hallFarmer, nullptr);
    EXPECT_EQ(hallDog, nullptr);
    ASSERT_EQ(hall->GetPurchases().size(), 1u);
    EXPECT_EQ(hall->GetPosition("Table", "Sit").position, IPoint(3, 4));
}

TEST_F(HallLoading, AMissingFileLeavesTheHallEmptyAndIsLogged)
{
    makeHall();
    EXPECT_TRUE(hall->GetObjects().empty());
    EXPECT_TRUE(hall->GetPurchases().empty());
    EXPECT_TRUE(logHas("Hall_Purchases.xml"));
}

TEST_F(HallLoading, PurchasesOutOfTheIndexOrderAreLogged)
{
    makeHall(HallFile("", HallPurchaseXml("Roof", {{}}) + HallPurchaseXml("Table", {{}}) +
                              HallPurchaseXml("Kamin", {{}})));
    EXPECT_FALSE(logHas("\"Roof\" stands at"));
    EXPECT_TRUE(logHas("purchase \"Table\" stands at 1 but its index is 2"));
    EXPECT_TRUE(logHas("purchase \"Kamin\" stands at 2 but its index is 1"));
}

TEST_F(HallLoading, TheDemoHallReadsEveryFileWithoutComplaint)
{
    // The demo's own files, in the data folder.
    WorkingFolder demo;
    std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    // What the hall's script loads before its layer is made; its effects
    // leave with the hall that holds copies of them.
    struct ForgetEffects
    {
        std::unique_ptr<Hall>& hall;
        ~ForgetEffects()
        {
            hall.reset();
            EffectLibrary::Instance().clear();
        }
    } forget{hall};
    Core::ResourceManagerImpl::Instance().LoadDescription("HallResources.xml");
    Core::ResourceManagerImpl::Instance().LoadDescription("HallFittingsResources.xml");
    ASSERT_TRUE(EffectLibrary::Instance().LoadEffects("effects/HallFittings.xml", "Common"));
    // The people's looks and lines and the farmer's dream clouds, which the
    // preload reads.
    for (const char* file : {"Resources.xml", "PeopleResources.xml", "LindaResources.xml", "TomResources.xml",
                             "DogResources.xml", "FarmAnimalResources.xml"})
        Core::ResourceManagerImpl::Instance().LoadDescription(file);
    Render::TheTextTable().LoadTextTableAnyForm("text/People.xml", true);
    makeHall();
    EXPECT_EQ(hall->GetPurchases().size(), 25u);
    for (std::size_t i = 0; i < hall->GetPurchases().size(); ++i)
        for (const std::vector<std::string>& variant : hall->GetPurchases()[i].variants)
            for (const std::string& name : variant)
                EXPECT_NE(object(name), nullptr) << name;
    EXPECT_EQ(hall->NewPurchaseNames(), (std::vector<std::string>{"WallDecor", "Lantern"}));
    EXPECT_NE(hall->GetHallPosition("Table", "Sit", IPoint(0, 0)).position, IPoint(417, 256));
    EXPECT_FALSE(logHas("ERROR")) << log.logged();
    EXPECT_FALSE(logHas("Hall : ")) << log.logged();
    EXPECT_FALSE(logHas("Not found VevezAppearObject")) << "every appearing look has its arrival";
    EXPECT_EQ(assertions(), 0);

    // The shop sells design k of its row p as the hall's look k + 1.
    SlotIcons catalogue;
    catalogue.Load();
    ASSERT_GE(catalogue.GetPurchaseCount(), 4);
    for (int p = 0; p < catalogue.GetPurchaseCount(); ++p) {
        const HallPurchase& purchase = hall->GetPurchases()[static_cast<std::size_t>(p)];
        EXPECT_EQ(static_cast<int>(purchase.variants.size()), catalogue.GetIconCount(p) + 1) << purchase.name;
        // A plain picture of a look bought arrives as an appear object; the
        // fittings of their own kinds and the animals arrive their own way.
        for (std::size_t v = 1; v < purchase.variants.size(); ++v)
            for (const std::string& name : purchase.variants[v])
                EXPECT_EQ(dynamic_cast<GardenStandartObject*>(object(name)), nullptr) << name << " arrives";
    }
}

// The road between the scenes runs through two pictures: the hall's open
// door and the garden's farmhouse. Each takes the mouse over its middle, as
// the click on it needs.
TEST_F(HallLoading, TheDemosDoorAndFarmhouseLightUpUnderTheMouse)
{
    WorkingFolder demo;
    std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    for (const char* description : {"HallResources.xml", "GardenResources.xml"})
        Core::ResourceManagerImpl::Instance().LoadDescription(description);
    makeHall();
    XmlText garden(ReadAll("Purchases.xml"));
    std::vector<std::unique_ptr<GardenObject>> houses;
    for (const Core::XmlNode* o = garden.root()->first_node("Objects")->first_node("Object"); o;
         o = o->next_sibling("Object"))
        if (Core::GetStringAttr(o, "name").rfind("House", 0) == 0)
            houses.emplace_back(hall->CreateObject(Core::GetStringAttr(o, "type"), o, Core::GetStringAttr(o, "name")));
    ASSERT_FALSE(houses.empty());
    std::vector<GardenObject*> doors = {object("Door_old"), object("Door")};
    for (const auto& house : houses)
        doors.push_back(house.get());
    for (GardenObject* door : doors) {
        ASSERT_NE(door, nullptr);
        SCOPED_TRACE(door->name);
        const IRect r = door->GetRect();
        ASSERT_GT(r.width, 0);
        door->MouseMove(IPoint(r.x + r.width / 2, r.y + r.height / 2));
        EXPECT_TRUE(door->IsUnderMouse());
        EXPECT_TRUE(door->IsHighlighted());
    }
}

} // namespace
