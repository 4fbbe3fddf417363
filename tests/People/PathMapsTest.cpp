// The path webs and the hall's maps: reading and saving the web files, who
// may stand on a node, the purchase walk and step-sound maps by the
// purchases shown, bad or missing files, and the node queries.
#include <filesystem>

#include <gtest/gtest.h>

#include "PeopleTestSupport.h"
#include "People/HallObjectState.h"

namespace {

using PathMaps = PersonTest;

// A row and column of the loaded web; at() throws if no person has loaded it yet. The reference
// holds until the shared maps are replaced or read again, so fetch it anew after that.
const PathNode& Node(int i, int j, bool garden = true)
{
    const PersParent::SceneWeb& web = garden ? PersParent::Shared().garden : PersParent::Shared().hall;
    return web.nodes.at(i).at(j);
}

TEST_F(PathMaps, NodesReadTheirAttributesWithTheirDefaults)
{
    // A default stands in for a missing attribute, not for a bad one: without numSound the step
    // sound is 3, but "abc" reads as 0. A missing flag is false, and "1", "yes" and "true" all
    // count as true.
    struct Case
    {
        const char* attributes;
        bool walkable;
        bool notUsed;
        int stepSound;
        int personNumber;
        int h;
    } cases[] = {
        {"x='1' y='2'", false, false, 3, 0, 0},
        {"x='1' y='2' t='0' notUse='0'", false, false, 3, 0, 0},
        {"x='1' y='2' t='1' notUse='1'", true, true, 3, 0, 0},
        {"x='1' y='2' t='yes' notUse='true'", true, true, 3, 0, 0},
        {"x='1' y='2' numSound='0' numPerson='4' h='-7'", false, false, 0, 4, -7},
        {"x='1' y='2' numSound='abc' numPerson='3'", false, false, 0, 3, 0},
    };
    for (const Case& c : cases) {
        maps->write(PersParent::kGardenPathMapFile, PathMapXml({{c.attributes}}));
        // The web is kept between persons, so without fresh shared maps every case after the first
        // would see the first one's node.
        PersParent::Shared() = PersParent::SharedMaps();
        Probe probe;
        const PathNode& node = Node(0, 0);
        EXPECT_EQ(node.x, 1) << c.attributes;
        EXPECT_EQ(node.y, 2) << c.attributes;
        EXPECT_EQ(node.walkable, c.walkable) << c.attributes;
        EXPECT_EQ(PersParent::Shared().garden.fileFlags.at(0).at(0), c.walkable) << c.attributes;
        EXPECT_EQ(node.notUsed, c.notUsed) << c.attributes;
        EXPECT_EQ(node.stepSound, c.stepSound) << c.attributes;
        EXPECT_EQ(node.personNumber, c.personNumber) << c.attributes;
        EXPECT_EQ(node.h, c.h) << c.attributes;
    }
}

TEST_F(PathMaps, ALineIsItsFirstElementAndTheElemsAfterIt)
{
    // The first child counts whatever its name, here "Node", and after it "Note" is skipped,
    // leaving x values 1, 2 and 3. "Other" makes no row, and the rows may differ in length, so
    // code walking a web must ask each row for its size.
    maps->write(PersParent::kGardenPathMapFile,
                "<root><Line><Node x='1' y='0'/><Elem x='2' y='0'/><Note x='9' y='9'/><Elem x='3' y='0'/></Line>"
                "<Other/><Line><Elem x='4' y='1'/></Line></root>");
    Probe probe;
    const PathWeb& web = PersParent::Shared().garden.nodes;
    ASSERT_EQ(web.size(), 2u);
    ASSERT_EQ(web[0].size(), 3u);
    EXPECT_EQ(web[0][2].x, 3);
    ASSERT_EQ(web[1].size(), 1u);
    EXPECT_EQ(web[1][0].x, 4);
}

TEST_F(PathMaps, ASavedWebReadsBackWithItsFileFlags)
{
    maps->write(PersParent::kGardenPathMapFile,
                PathMapXml({{"x='1' y='2' t='1' h='3' numPerson='2' numSound='5'", "x='4' y='5' notUse='1'"},
                            {"x='6' y='7' t='1' numSound='0'"}}));
    Probe probe;
    // A purchase map's changes to the web: the walkable flag is not saved,
    // the height and the numbers are.
    PersParent::Shared().garden.nodes[0][0].walkable = false;
    // Both flags now contradict the file: (0, 0) was open there and (0, 1) blocked. The saved text
    // must follow the file flags, or a floor blocked for want of a purchase would become part of
    // the web for good.
    PersParent::Shared().garden.nodes[0][1].walkable = true;
    PersParent::Shared().garden.nodes[0][1].h = -2;
    ASSERT_TRUE(probe.SavePathMap());
    const std::string saved = maps->read(PersParent::kGardenPathMapFile);
    EXPECT_NE(saved.find("<root>"), std::string::npos);
    EXPECT_NE(saved.find("<Elem x=\"1\" y=\"2\" h=\"3\" t=\"1\" numPerson=\"2\" numSound=\"5\" />"), std::string::npos)
        << saved;
    // Attributes that are zero or false are left out, here t and numPerson. The step sound 3 is
    // written although the source never gave it, because it is not zero.
    EXPECT_NE(saved.find("<Elem x=\"4\" y=\"5\" h=\"-2\" notUse=\"1\" numSound=\"3\" />"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Elem x=\"6\" y=\"7\" t=\"1\" />"), std::string::npos) << "step sound 0 is left out";
    // Looks through the whole folder, so a save that writes elsewhere first must have moved or
    // removed that file by the time it returns.
    for (const auto& entry : std::filesystem::directory_iterator(maps->path()))
        EXPECT_EQ(entry.path().extension(), ".xml") << "no temporary file left: " << entry.path();

    // Reads the file again over the loaded web; making another person would only share the edited
    // one.
    probe.ReadPathMap();
    EXPECT_TRUE(Node(0, 0).walkable);
    EXPECT_FALSE(Node(0, 1).walkable);
    EXPECT_EQ(Node(0, 1).h, -2);
    EXPECT_EQ(Node(1, 0).stepSound, 3) << "a step sound of 0 reads back as 3";
}

TEST_F(PathMaps, TheHallsWebIsSavedToItsOwnFile)
{
    maps->write(PersParent::kHallPathMapFile, PathMapXml({{"x='1' y='2' t='1'"}}));
    maps->write(PersParent::kDepthZonesFile, "<Zones/>");
    Probe hall(false);
    ASSERT_TRUE(hall.SavePathMap());
    // The hall's person saves the hall's web, and the check on the garden's file catches a save
    // that picks the wrong name.
    EXPECT_NE(maps->read(PersParent::kHallPathMapFile).find("<Elem x=\"1\" y=\"2\" t=\"1\" numSound=\"3\" />"), std::string::npos);
    EXPECT_EQ(maps->read(PersParent::kGardenPathMapFile), GridMapXml(3, 3)) << "the garden's stays as it was";
}

TEST_F(PathMaps, ANodesPersonNumberSaysWhoMayStandOnIt)
{
    // 0 lets people and the dog stand but not the hens, who need 3 or 4. 4 is shared by people and
    // hens, while 1, 2 and 3 each admit a single kind.
    struct Case
    {
        int personNumber;
        bool people, dog, hens;
    } cases[] = {
        {0, true, true, false}, {4, true, false, true}, {1, true, false, false},
        {2, false, true, false}, {3, false, false, true},
    };
    Probe people(true, PersParent::kPeople);
    Probe dog(true, PersParent::kDog);
    Probe hens(true, PersParent::kHens);
    for (const Case& c : cases) {
        EXPECT_EQ(people.IsAllowedForPerson(c.personNumber), c.people) << c.personNumber;
        EXPECT_EQ(dog.IsAllowedForPerson(c.personNumber), c.dog) << c.personNumber;
        EXPECT_EQ(hens.IsAllowedForPerson(c.personNumber), c.hens) << c.personNumber;
    }
}

TEST_F(PathMaps, TheWebIsLoadedOnceForEachSceneKindTheSoundMapsForEachPerson)
{
    Probe first;
    EXPECT_EQ(PersParent::Shared().garden.nodes.size(), 3u);
    // Both files change between the two persons. The web stays at 3 rows since it is already
    // loaded, but the sound maps are read per person: the first keeps none and the second gets the
    // new entry.
    maps->write(PersParent::kGardenPathMapFile, GridMapXml(5, 5));
    maps->write(PersParent::kPurchaseMapsFile, "<Maps><Sound name='Kamin1'><IRect x='0' y='0' width='1' height='1'/>"
                                               "</Sound></Maps>");
    Probe second;
    EXPECT_EQ(PersParent::Shared().garden.nodes.size(), 3u) << "the second person shares the web";
    EXPECT_EQ(first.GetSoundMaps().size(), 0u);
    ASSERT_EQ(second.GetSoundMaps().count("Kamin1"), 1u);
    EXPECT_EQ(second.GetSoundMaps().at("Kamin1").at(0).stepSound, 3) << "numSound defaults to 3";
}

// ---- the hall's purchase maps

class HallMaps : public PathMaps
{
protected:
    // Runs before any person is made, so the hall's web is loaded from these files. The middle row
    // has one node, so that a rectangle reaching columns 1 and 2 has to be cut there.
    void SetUp() override
    {
        PathMaps::SetUp();
        // Three rows, the middle one short; all walkable, height 1.
        maps->write(PersParent::kHallPathMapFile,
                    PathMapXml({{"x='0' y='0' t='1' h='1'", "x='10' y='0' t='1' h='1'", "x='20' y='0' t='1' h='1'"},
                                {"x='0' y='10' t='1' h='1'"},
                                {"x='0' y='20' t='1' h='1'", "x='10' y='20' t='1' h='1'", "x='20' y='20' t='1' h='1'"}}));
        maps->write(PersParent::kDepthZonesFile, "<Zones/>");
    }
    // Walkable flags of the hall's web, rows joined by "|".
    static std::string Flags()
    {
        std::string text;
        for (const auto& row : PersParent::Shared().hall.nodes) {
            if (!text.empty())
                text += "|";
            for (const PathNode& node : row)
                text += node.walkable ? "1" : "0";
        }
        return text;
    }
};

TEST_F(HallMaps, APurchaseWithoutADigitBlocksItsFloorUntilItIsBought)
{
    // The paint box's state is the player's "StatePaintBox".
    maps->write(PersParent::kPurchaseMapsFile,
                "<Maps><Purchase name='PaintBox'>"
                "<IRect x='0' y='0' width='3' height='2' transparent='false' numPerson='2' h='-1'/></Purchase>"
                "<Purchase name='PaintBox2'>"
                "<IRect x='2' y='1' width='5' height='9' transparent='false' numPerson='3' h='6'/></Purchase></Maps>");
    Probe hall(false);
    // The steps share one web, so each starts from what the last one left. Buying reopens the
    // first entry's floor from the file flags. Going from 2 back to 0 blocks that floor again,
    // while (2, 2), blocked by the second entry alone, stays blocked: "001|0|000".
    struct Case
    {
        int state;
        const char* flags;
    } steps[] = {
        {0, "001|0|001"},  // not bought: the first entry, cut to the web and its short row
        {1, "111|1|111"},  // bought: its floor as the file has it
        {2, "111|1|100"},  // variant 2: the second entry, never undone by itself
        {0, "001|0|000"},
    };
    for (const Case& step : steps) {
        info.setLocalInt("StatePaintBox", step.state);
        hall.RefreshPurchaseMaps();
        EXPECT_EQ(Flags(), step.flags) << "state " << step.state;
    }
    // The numbers come from the last entry to cover a node. (0, 0) has the first entry's 2, and
    // (2, 2) still has the second's 3 and height 6 although that variant is no longer shown.
    EXPECT_EQ(Node(0, 0, false).personNumber, 2);
    EXPECT_EQ(Node(0, 0, false).h, 1) << "height -1 keeps the height";
    EXPECT_EQ(Node(2, 2, false).personNumber, 3);
    EXPECT_EQ(Node(2, 2, false).h, 6);
}

TEST_F(HallMaps, AnEntryForNoHallPurchaseIsReportedAndLeftOut)
{
    maps->write(PersParent::kPurchaseMapsFile,
                "<Maps><Purchase name='Spaceship3'><IRect x='0' y='0' width='3' height='3' transparent='false' h='0'/>"
                "</Purchase><Purchase name='PaintBox'>"
                "<IRect x='2' y='0' width='1' height='1' transparent='false' h='0'/></Purchase></Maps>");
    Probe hall(false);
    hall.ApplyPurchaseWalkMaps();
    // The digit is cut off before the name is looked up, so the message says "Spaceship" for
    // "Spaceship3".
    EXPECT_NE(log->logged().find("In PurchasesMaps.xml : No such purchase as: Spaceship: Assertion failed"),
              std::string::npos);
    // The unknown entry covers the whole web, yet only the paint box's cell at row 2, column 0 is
    // blocked: the bad entry is skipped and those after it still apply.
    EXPECT_EQ(Flags(), "111|1|011");
}

TEST_F(HallMaps, StepSoundsFollowTheVariantShown)
{
    // The digit at the end of a name is the state in which the entry counts. The paint box starts
    // at 0, so its "0" entry sounds first and its "2" entry waits. "Rocket1" covers everything
    // with 8, so a single 8 on the web would show that it was applied.
    maps->write(PersParent::kPurchaseMapsFile,
                "<Maps><Sound name='PaintBox2'><IRect x='0' y='1' width='9' height='1' numSound='6'/></Sound>"
                "<Sound name='PaintBox0'><IRect x='0' y='0' width='1' height='1' numSound='1'/></Sound>"
                "<Sound name='Rocket1'><IRect x='0' y='0' width='9' height='9' numSound='8'/></Sound></Maps>");
    Probe hall(false);
    hall.ApplyPurchaseSoundMaps();
    EXPECT_EQ(Node(0, 0, false).stepSound, 1);
    EXPECT_EQ(Node(0, 1, false).stepSound, 3);
    info.setLocalInt("StatePaintBox", 2);
    hall.ApplyPurchaseSoundMaps();
    // The entry names column 1 in nine rows from row 0; rows 0 and 2 have that column, and the
    // rows past the web are ignored.
    EXPECT_EQ(Node(0, 1, false).stepSound, 6);
    EXPECT_EQ(Node(2, 1, false).stepSound, 6);
    EXPECT_EQ(Node(1, 0, false).stepSound, 3) << "the short row has no column 1";

    // In the garden the maps are read but never applied.
    Probe garden(true);
    // All three entries are kept, the unknown "Rocket1" too: names are not checked when the maps
    // are read.
    EXPECT_EQ(garden.GetSoundMaps().size(), 3u);
    const int before = Node(0, 0).stepSound;
    garden.RefreshPurchaseMaps();
    EXPECT_EQ(Node(0, 0).stepSound, before);
}

TEST_F(HallMaps, ThePremiumEditionReadsItsOwnPurchaseMaps)
{
    maps->write(PersParent::kPurchaseMapsFile, "<Maps><Sound name='Kamin1'/></Maps>");
    maps->write("Premium/Hall_PurchasesMaps.xml", "<Maps><Sound name='Kamin2'/><Sound name='Kamin3'/></Maps>");
    info.SetPremium(true);
    Probe hall(false);
    // Switched back at once, as the files are chosen while the person is made. The two files
    // differ in their number of entries, so the count shows which was read.
    info.SetPremium(false);
    EXPECT_EQ(hall.GetSoundMaps().size(), 2u);
    EXPECT_EQ(hall.GetSoundMaps().count("Kamin2"), 1u);
}

TEST_F(HallMaps, MissingOrBrokenFilesAreLoggedAndLeaveTheirMapsEmpty)
{
    // Three kinds of failure at once: a file that is gone, one that breaks off inside a tag, and
    // an empty one. Making the person must survive them all and log each by name.
    std::filesystem::remove(maps->path() / PersParent::kDepthZonesFile);
    maps->write(PersParent::kHallPathMapFile, "<root><Line><Elem x='1'");
    maps->write(PersParent::kPurchaseMapsFile, "");
    Probe hall(false);
    const std::string logged = log->logged();
    EXPECT_NE(logged.find("Hall_PathMap.xml: "), std::string::npos) << logged;
    EXPECT_NE(logged.find("Hall_YBoundMaps.xml cannot be read"), std::string::npos);
    EXPECT_NE(logged.find("Hall_PurchasesMaps.xml cannot be read"), std::string::npos);
    EXPECT_TRUE(PersParent::Shared().hall.nodes.empty());
    EXPECT_TRUE(PersParent::Shared().hallZones.empty());
    // An empty web answers every query without a node.
    EXPECT_EQ(hall.NearestNodeToPointAny(IPoint(1, 1)), IPoint(-1, -1));
    EXPECT_FALSE(hall.IsNodeWalkable(IPoint(0, 0)));
    hall.SetPosition(IPoint(5, 5));
    hall.UpdateYBound();
    // With no web and no depth zones to go by, the bound comes out as 30.
    EXPECT_EQ(hall.GetYBound(), 30.0f);
}

// ---- node queries

TEST_F(PathMaps, NodeQueriesAnswerForCellsOnTheWebAndSafelyOffIt)
{
    // The one raised node is (0, 1), by 5, and it is also blocked; the checks on heights, screen
    // points and nearest nodes below lean on it.
    maps->write(PersParent::kHallPathMapFile,
                PathMapXml({{"x='0' y='0' t='1'", "x='10' y='0' h='5'", "x='20' y='0'"},
                            {"x='0' y='10' t='1'", "x='10' y='10' t='1'", "x='20' y='10'"},
                            {"x='0' y='20'", "x='10' y='20'", "x='20' y='20'"}}));
    maps->write(PersParent::kDepthZonesFile, "<Zones/>");
    Probe hall(false);
    EXPECT_TRUE(hall.IsNodeWalkable(IPoint(1, 1)));
    EXPECT_FALSE(hall.IsNodeWalkable(IPoint(0, 1)));
    EXPECT_FALSE(hall.IsNodeWalkable(IPoint(-1, 0)));
    EXPECT_FALSE(hall.IsNodeWalkable(IPoint(0, 3)));
    // The height is added to y, so the foot point (10, 0) is shown at (10, 5). A cell off the web
    // gives (0, 0), which is also a real point here, so the answer alone does not tell that the
    // cell was missing.
    EXPECT_EQ(hall.NodeScreenPoint(IPoint(0, 1)), IPoint(10, 5));
    EXPECT_EQ(hall.NodeScreenPoint(IPoint(7, 7)), IPoint(0, 0));

    EXPECT_TRUE(hall.IsAtHeightEdge(IPoint(1, 1))) << "beside the raised node";
    EXPECT_TRUE(hall.IsAtHeightEdge(IPoint(0, 0))) << "a border cell, read without leaving the web";
    // Its neighbours (1, 1), (1, 2) and (2, 1) are all at height 0 like itself.
    EXPECT_FALSE(hall.IsAtHeightEdge(IPoint(2, 2)));

    // By foot points, whatever the height or the flags; ties keep the first.
    EXPECT_EQ(hall.NearestNodeToPointAny(IPoint(11, 3)), IPoint(0, 1));
    // All four foot points are about 7 away and the first wins. By shown points (0, 1) would be at
    // (10, 5), only 5 away, and would be chosen instead.
    EXPECT_EQ(hall.NearestNodeToPointAny(IPoint(5, 5)), IPoint(0, 0));
    EXPECT_EQ(hall.NearestNodeToPointAny(IPoint(900, 900)), IPoint(-1, -1)) << "a thousand pixels is too far";

    Probe garden(true);
    EXPECT_FALSE(garden.IsAtHeightEdge(IPoint(1, 1))) << "the garden has no height edges";
}

TEST_F(PathMaps, TheHallsObjectStateIsThePaintBoxsStateOrNothingBoughtYet)
{
    info.setLocalInt("StatePaintBox", 3);
    // The number comes back as stored under the same key the purchase maps use, while an object
    // with no state set answers 0.
    EXPECT_EQ(GetHallObjectState(24), 3);
    EXPECT_EQ(GetHallObjectState(1), 0);
}

} // namespace
