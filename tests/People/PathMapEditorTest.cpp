// The farmer's path and sound map editor, driven as a developer drives it:
// his "KeyPress" keys and the scene's mouse. A press toggles the nearest
// node and a drag paints its new flag, the right button cycles the person
// value, sound mode sets step sounds only, "l" throws the edits away, "a"
// saves a web that reads back as it was, and nothing acts outside
// developer mode or while the editor is off.
#include <string>
#include <vector>

#include "Core/InputState.h"
#include "FarmerTestSupport.h"

namespace {

// Drives a real farmer through his keys and the scene's mouse, then looks at the shared webs he
// edits. Those webs live outside the farmer and are read from the map files when a person is made
// and none are loaded yet. So a test writes its files first, makes the farmer next and looks at
// nodes last; putting fresh shared maps in place makes the next farmer read the files again.
class PathMapEditor : public FarmerTest
{
protected:
    void SetUp() override
    {
        FarmerTest::SetUp();
        info.setBool("DevMode", true);
        // The input state is shared by the whole process, so a button left down by one test would
        // turn the next test's left press into a right one. It is reset at both ends.
        Core::inputState.reset();
    }
    void TearDown() override
    {
        Core::inputState.reset();
        FarmerTest::TearDown();
    }

    // Sends each character as its decimal code, so "s" arrives as "115". The keys go in order and
    // several are toggles, so "ss" would leave the editor as it was.
    static void Keys(Farmer& farmer, const std::string& keys)
    {
        for (char key : keys)
            farmer.AcceptMessage(Message("KeyPress", std::to_string(int(key))));
    }
    // A farmer of the scene with his editor switched on by its key.
    static std::unique_ptr<Farmer> Editing(bool inGarden = true)
    {
        auto farmer = std::make_unique<Farmer>(inGarden);
        Keys(*farmer, "s");
        return farmer;
    }
    static void RightPress(Farmer& farmer, const IPoint& at)
    {
        // The scene's press carries a point but no button, so the button has to be down in the
        // input state before the call, and up again after it for the next plain press to count as
        // a left one.
        Core::inputState.OnRightButtonDown();
        farmer.SceneMouseDown(at);
        Core::inputState.OnRightButtonUp();
    }

    static PersParent::SceneWeb& Web(bool inGarden = true)
    {
        return inGarden ? PersParent::Shared().garden : PersParent::Shared().hall;
    }
    // A row and column, not x and y. The reference is into the shared web, so a test may write
    // through it, and at() throws if the web is empty or smaller than expected.
    static PathNode& Node(int i, int j, bool inGarden = true) { return Web(inGarden).nodes.at(i).at(j); }
    static bool FileFlag(int i, int j, bool inGarden = true) { return Web(inGarden).fileFlags.at(i).at(j); }
    // Walkable flags and heights of the web, as "flag:height" rows joined by "|".
    static std::string Painted(bool inGarden = true)
    {
        std::string text;
        for (std::size_t i = 0; i < Web(inGarden).nodes.size(); ++i) {
            if (i)
                text += "|";
            // Each node ends in a space, the last of a row too, so an expected text reads "1:0 1:0
            // 1:0 |1:0 ...".
            for (const PathNode& node : Web(inGarden).nodes[i])
                text += std::string(node.walkable ? "1" : "0") + ":" + std::to_string(node.h) + " ";
        }
        return text;
    }
};

// The fixture's webs: 3 x 3 walkable nodes, node (i, j) at (10 j, 10 i).
TEST_F(PathMapEditor, ALeftPressTogglesTheNodeAndTheDragPaintsItsNewFlagInBothScenes)
{
    for (bool inGarden : {true, false}) {
        // Drops the loaded webs so that the farmer made next starts from the files. Nothing was
        // saved, so the files still hold the fixture's webs.
        PersParent::Shared() = PersParent::SharedMaps();
        auto farmer = Editing(inGarden);
        Keys(*farmer, "wxzwxq"); // +1 +5 -5 +1 +5 -1
        ASSERT_EQ(farmer->_editorHeight, 6);

        farmer->SceneMouseDown(IPoint(11, 9)); // node (1, 1)
        EXPECT_FALSE(Node(1, 1, inGarden).walkable);
        EXPECT_FALSE(FileFlag(1, 1, inGarden));
        // The drag gives out the flag the press arrived at, here blocked, together with the height
        // 6. (19, 12) is nearest to (20, 10), which is row 1, column 2; (-3, 22) is nearest to (0,
        // 20), which is row 2, column 0.
        farmer->MouseMove(IPoint(19, 12));    // node (1, 2)
        farmer->MouseMove(IPoint(-3, 22));    // node (2, 0)
        farmer->MouseUp(IPoint(-3, 22));
        farmer->MouseMove(IPoint(0, 0));      // released: (0, 0) stays
        EXPECT_EQ(Painted(inGarden), "1:0 1:0 1:0 |1:0 0:6 0:6 |0:6 1:0 1:0 ") << inGarden;
        EXPECT_FALSE(FileFlag(1, 2, inGarden));
        EXPECT_FALSE(FileFlag(2, 0, inGarden));
        EXPECT_TRUE(FileFlag(0, 0, inGarden));

        // A press on a blocked node opens it and paints open, the height
        // changed in the meantime.
        Keys(*farmer, "q");
        // The height is now 5. The press opens (1, 2) and the drag opens (1, 1), then crosses (0,
        // 1), which was open already: it stays open and takes height 5, so a drag sets the flag
        // and does not toggle it. (2, 0) keeps the 6 of the first stroke.
        farmer->SceneMouseDown(IPoint(20, 10));
        farmer->MouseMove(IPoint(10, 10));
        farmer->MouseMove(IPoint(10, 0));
        farmer->MouseUp(IPoint(10, 0));
        EXPECT_EQ(Painted(inGarden), "1:0 1:5 1:0 |1:0 1:5 1:5 |0:6 1:0 1:0 ") << inGarden;
        EXPECT_TRUE(FileFlag(1, 1, inGarden));
    }
}

TEST_F(PathMapEditor, EachFlagTurnsOverFromItsOwnValueWhereAPurchaseMapSetThemApart)
{
    auto farmer = Editing();
    Node(0, 0).walkable = false; // as a purchase map blocks what the file opens
    // The node starts blocked while its file flag is open. Each is inverted by itself, giving open
    // and blocked; copying one to the other would make them agree and fail here.
    farmer->SceneMouseDown(IPoint(0, 0));
    farmer->MouseUp(IPoint(0, 0));
    EXPECT_TRUE(Node(0, 0).walkable);
    EXPECT_FALSE(FileFlag(0, 0));
}

TEST_F(PathMapEditor, APressReachesTheFirstNearestNodeWithinAThousand)
{
    const struct
    {
        IPoint press;
        int i, j; // -1: no node
    } cases[] = {
        {IPoint(5, 5), 0, 0},      // four nodes as near: the first row and column win
        {IPoint(16, 14), 1, 2},
        {IPoint(1019, 0), 0, 2},   // 999 from (20, 0)
        {IPoint(1020, 0), -1, -1}, // exactly 1000
        {IPoint(-990, -990), -1, -1},
    };
    // The points tell the limit apart from near misses. 999 is reached and exactly 1000 is not.
    // (-990, -990) is under a thousand on each axis but about 1400 away from (0, 0), so the axes
    // are not measured separately.
    for (const auto& c : cases) {
        PersParent::Shared() = PersParent::SharedMaps();
        auto farmer = Editing();
        const std::string before = Painted();
        farmer->SceneMouseDown(c.press);
        if (c.i < 0) {
            EXPECT_EQ(Painted(), before) << c.press.x;
            EXPECT_FALSE(farmer->_editorPainting) << c.press.x;
            // A drag straight over a node after the miss must change nothing, or a stroke could
            // begin without a pressed node to take its flag from.
            farmer->MouseMove(IPoint(0, 0));
            EXPECT_EQ(Painted(), before) << "a miss starts no painting";
        } else {
            EXPECT_FALSE(Node(c.i, c.j).walkable) << c.press.x;
        }
    }
}

TEST_F(PathMapEditor, ARightPressOnlyCyclesThePersonValue)
{
    auto farmer = Editing();
    const std::string before = Painted();
    std::vector<int> values;
    // Six presses show the whole cycle of five values, 0 to 4, and its wrap. The last one leaves
    // the value at 1, which the left press further down hands out.
    for (int n = 0; n < 6; ++n) {
        RightPress(*farmer, IPoint(10, 10));
        values.push_back(farmer->_editorPersonValue);
    }
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(Painted(), before);
    EXPECT_EQ(Node(1, 1).personNumber, 0);
    EXPECT_FALSE(farmer->_editorPainting);

    // The left press then gives the value to the nodes it paints.
    farmer->SceneMouseDown(IPoint(10, 10));
    farmer->MouseMove(IPoint(20, 10));
    EXPECT_EQ(Node(1, 1).personNumber, 1);
    EXPECT_EQ(Node(1, 2).personNumber, 1);
}

TEST_F(PathMapEditor, InSoundModeAPressSetsTheStepSoundAndPaintsNothing)
{
    auto farmer = Editing();
    // The height is raised to 1 on purpose. All nodes stand at 0, so a press that wrongly wrote
    // the height would show in the painted text.
    Keys(*farmer, "pw");
    RightPress(*farmer, IPoint(0, 0));
    RightPress(*farmer, IPoint(0, 0));
    const std::string before = Painted();
    farmer->SceneMouseDown(IPoint(10, 10));
    farmer->MouseMove(IPoint(20, 10));
    EXPECT_EQ(Node(1, 1).stepSound, 2);
    EXPECT_EQ(Node(1, 1).personNumber, 0);
    EXPECT_EQ(Node(1, 2).stepSound, 3) << "no painting in sound mode";
    EXPECT_EQ(Painted(), before) << "flags and heights stay";
    EXPECT_FALSE(farmer->_editorPainting);

    // Back in path mode the press paints again.
    Keys(*farmer, "p");
    // The value 2 is still chosen, yet in path mode it no longer goes to the step sound: (1, 2) is
    // blocked and keeps its 3.
    farmer->SceneMouseDown(IPoint(20, 10));
    EXPECT_FALSE(Node(1, 2).walkable);
    EXPECT_EQ(Node(1, 2).stepSound, 3);
}

TEST_F(PathMapEditor, KeyLThrowsTheEditsAwayAndPutsThePurchaseMapsOnAgain)
{
    // The paint box not bought: its floor at (0, 0) is blocked and (2, 2)
    // sounds 6.
    maps->write(PersParent::kPurchaseMapsFile,
                "<Maps><Purchase name='PaintBox'>"
                "<IRect x='0' y='0' width='1' height='1' transparent='false' h='-1'/></Purchase>"
                "<Sound name='PaintBox0'><IRect x='2' y='2' width='1' height='1' numSound='6'/></Sound></Maps>");
    // A person of the hall reads the depth zones as well, and a missing file would be logged.
    maps->write(PersParent::kDepthZonesFile, "<Zones/>");
    auto farmer = Editing(false);
    farmer->SceneMouseDown(IPoint(10, 10));
    farmer->MouseUp(IPoint(10, 10));
    Keys(*farmer, "p");
    // In sound mode with the value still 0, this overwrites the 6 that the purchase map had put on
    // (2, 2). After "l" the 6 can only come from the purchase map being applied again, since the
    // web's file has 3 there.
    farmer->SceneMouseDown(IPoint(20, 20));
    ASSERT_EQ(Node(2, 2, false).stepSound, 0);
    ASSERT_FALSE(Node(1, 1, false).walkable);

    Keys(*farmer, "l");
    EXPECT_TRUE(Node(1, 1, false).walkable);
    EXPECT_TRUE(FileFlag(1, 1, false));
    // The node is blocked while its file flag below stays open: the purchase map changes the web
    // in use, not what the file said.
    EXPECT_FALSE(Node(0, 0, false).walkable) << "the purchase map is on the web again";
    EXPECT_TRUE(FileFlag(0, 0, false));
    EXPECT_EQ(Node(2, 2, false).stepSound, 6);
    EXPECT_EQ(Node(1, 2, false).stepSound, 3);
}

TEST_F(PathMapEditor, KeyASavesTheWebAndItReadsBackAsItWas)
{
    auto farmer = Editing();
    Keys(*farmer, "xx");
    RightPress(*farmer, IPoint(0, 0));
    RightPress(*farmer, IPoint(0, 0));
    farmer->SceneMouseDown(IPoint(10, 10));
    farmer->MouseMove(IPoint(20, 10));
    farmer->MouseUp(IPoint(20, 10));
    Keys(*farmer, "p");
    // The value is shared by both modes, so two more presses take the 2 used for the path nodes on
    // to 4.
    RightPress(*farmer, IPoint(0, 0));
    RightPress(*farmer, IPoint(0, 0));
    farmer->SceneMouseDown(IPoint(0, 20)); // step sound 4
    // Set directly so that the round trip covers this flag too.
    Node(0, 2).notUsed = true;
    // A copy, because the shared web is edited further and then replaced before the comparison.
    const PersParent::SceneWeb edited = Web();

    Keys(*farmer, "a");
    Keys(*farmer, "wwww"); // later edits are not in the file
    // The editor is still in sound mode, so this changes the step sound of (0, 0) from 3 to 4 in
    // memory. The web read back must have 3.
    farmer->SceneMouseDown(IPoint(0, 0));
    // Without this the reader would share the web already in memory and the test would compare the
    // edits with themselves.
    PersParent::Shared() = PersParent::SharedMaps();
    Farmer reader;
    const PersParent::SceneWeb& read = Web();
    ASSERT_EQ(read.nodes.size(), edited.nodes.size());
    for (std::size_t i = 0; i < read.nodes.size(); ++i) {
        ASSERT_EQ(read.nodes[i].size(), edited.nodes[i].size());
        for (std::size_t j = 0; j < read.nodes[i].size(); ++j) {
            const PathNode& a = read.nodes[i][j];
            const PathNode& b = edited.nodes[i][j];
            const std::string at = std::to_string(i) + "," + std::to_string(j);
            EXPECT_EQ(a.x, b.x) << at;
            EXPECT_EQ(a.y, b.y) << at;
            EXPECT_EQ(a.walkable, b.walkable) << at;
            EXPECT_EQ(a.h, b.h) << at;
            EXPECT_EQ(a.personNumber, b.personNumber) << at;
            EXPECT_EQ(a.stepSound, b.stepSound) << at;
            EXPECT_EQ(a.notUsed, b.notUsed) << at;
        }
    }
    EXPECT_EQ(read.fileFlags, edited.fileFlags);
    EXPECT_EQ(Node(1, 2).h, 10);
    EXPECT_EQ(Node(1, 2).personNumber, 2);
    EXPECT_EQ(Node(2, 0).stepSound, 4);
}

TEST_F(PathMapEditor, KeysReachTheEditorOnlyWhileItIsOnInDeveloperMode)
{
    const std::string file = maps->read(PersParent::kGardenPathMapFile);
    {
        info.setBool("DevMode", false);
        Farmer farmer;
        // The "s" is ignored as well, so the keys after it find the editor off.
        Keys(farmer, "swba");
        EXPECT_FALSE(farmer._editorActive);
        EXPECT_EQ(farmer._editorHeight, 0);
        EXPECT_FALSE(farmer._editorAxis);
        info.setBool("DevMode", true);
    }
    Farmer farmer;
    Keys(farmer, "wbpx");
    EXPECT_EQ(farmer._editorHeight, 0) << "the editor is off";
    EXPECT_FALSE(farmer._editorAxis);
    EXPECT_EQ(farmer._editorMode, 0);
    farmer.SceneMouseDown(IPoint(0, 0));
    EXPECT_TRUE(Node(0, 0).walkable) << "the mouse too";

    Keys(farmer, "s");
    // One farmer goes through all the rows, so each gives the state after its key and all those
    // before it. The height runs 1, 6, 5, 0, -5 and is not stopped at zero; "r", "t" and the
    // brackets leave all three values alone.
    const struct
    {
        char key;
        int height;
        bool axis;
        int mode;
    } steps[] = {
        {'w', 1, false, 0}, {'x', 6, false, 0}, {'q', 5, false, 0}, {'z', 0, false, 0}, {'z', -5, false, 0},
        {'b', -5, true, 0}, {'p', -5, true, 1}, {'r', -5, true, 1}, {'t', -5, true, 1}, {'[', -5, true, 1},
        {']', -5, true, 1}, {'b', -5, false, 1}, {'p', -5, false, 0},
    };
    for (const auto& step : steps) {
        Keys(farmer, std::string(1, step.key));
        EXPECT_EQ(farmer._editorHeight, step.height) << step.key;
        EXPECT_EQ(farmer._editorAxis, step.axis) << step.key;
        EXPECT_EQ(farmer._editorMode, step.mode) << step.key;
    }
    EXPECT_EQ(maps->read(PersParent::kGardenPathMapFile), file) << "nothing saved before 'a'";
    Keys(farmer, "s");
    Keys(farmer, "w");
    EXPECT_EQ(farmer._editorHeight, -5) << "off again";
}

} // namespace

namespace {

// Overlay lines as "x,y:text", for whole-list comparison.
std::vector<std::string> Shown(const std::vector<OverlayLine>& lines)
{
    std::vector<std::string> shown;
    for (const OverlayLine& line : lines)
        shown.push_back(std::to_string(line.x) + "," + std::to_string(line.y) + ":" + line.text);
    return shown;
}

TEST_F(PathMapEditor, ThePanelSaysTheModeHeightPersonAxisAndClickInItsOrderAndPlaces)
{
    auto farmer = Editing();
    // The whole list is compared, so the order of the lines counts as well as their places; it
    // does not follow the height on the screen.
    EXPECT_EQ(Shown(farmer->EditorPanelLines()),
              (std::vector<std::string>{"5,60:PATH MAP EDITOR MODE", "5,45:CurHeightEditor = 0", "5,85:CurPerson = 0",
                                        "5,15:PoGorizontali", "5,0:FirstClick"}));

    // The height goes 5, 4, 3, then "b" turns the axis and "p" the mode. The two steps of -5 below
    // take it from 3 to -7.
    Keys(*farmer, "xqqbp");
    RightPress(*farmer, IPoint(10, 10));
    EXPECT_EQ(Shown(farmer->EditorPanelLines()),
              (std::vector<std::string>{"5,60:SOUND MAP EDITOR MODE", "5,45:CurHeightEditor = 3", "5,85:CurPerson = 1",
                                        "5,15:PoVerticali", "5,0:FirstClick"}));

    Keys(*farmer, "zz");
    EXPECT_EQ(Shown(farmer->EditorPanelLines())[1], "5,45:CurHeightEditor = -7");
}

} // namespace
