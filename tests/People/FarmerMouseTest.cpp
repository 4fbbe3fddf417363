// The farmer under the mouse: his hover box on his feet, the top of the
// screen and the hall's table where he is never hovered, and where a click
// goes: his click sound and the script's click handler, the hidden-object
// scene's, the dialog's, or the phrase he is saying skipped.
#include "FarmerTestSupport.h"
#include "Support/ToneSamples.h"

namespace {

using FarmerMouse = FarmerTest;

// The rows sit on the limits. Horizontally the box runs from 30 left of his feet to 29 right of
// them, so for x = 400 the points 370 and 429 hit while 369 and 430 miss. Vertically it covers 0
// to 79 above his feet. Feet at 732 or higher switch the hover off, and so does the table's area,
// in the hall only.
TEST_F(FarmerMouse, TheHoverBoxStandsOnHisFeetAndNeverAtTheTopNorBehindTheHallsTable)
{
    const struct
    {
        const char* what;
        bool inGarden;
        IPoint at;
        IPoint mouse;
        bool under;
    } cases[] = {
        {"left edge", true, IPoint(400, 300), IPoint(370, 300), true},
        {"top right corner", true, IPoint(400, 300), IPoint(429, 379), true},
        {"right edge", true, IPoint(400, 300), IPoint(430, 300), false},
        {"left of the box", true, IPoint(400, 300), IPoint(369, 340), false},
        {"above the box", true, IPoint(400, 300), IPoint(400, 380), false},
        {"below his feet", true, IPoint(400, 300), IPoint(400, 299), false},
        {"standing high", true, IPoint(400, 731), IPoint(400, 740), true},
        {"at the top", true, IPoint(400, 732), IPoint(400, 740), false},
        {"at the hall's table", false, IPoint(300, 550), IPoint(300, 560), false},
        {"the table's far corner", false, IPoint(460, 600), IPoint(460, 610), false},
        {"beside the hall's table", false, IPoint(461, 600), IPoint(461, 610), true},
        {"the garden has no table", true, IPoint(300, 550), IPoint(300, 560), true},
    };
    for (const auto& c : cases) {
        Farmer farmer(c.inGarden);
        farmer.x = static_cast<float>(c.at.x);
        farmer.y = static_cast<float>(c.at.y);
        // Both flags start as true, so a row that expects false proves that the move cleared them.
        farmer.underMouse = farmer.highlighted = true;
        farmer.MouseMove(c.mouse);
        EXPECT_EQ(farmer.IsUnderMouse(), c.under) << c.what;
        EXPECT_EQ(farmer.IsHighlighted(), c.under) << c.what;
    }
}

TEST_F(FarmerMouse, AClickOnHimMakesHisSoundAndTellsTheScriptTheTimeSinceTheLast)
{
    // The settings below ask for prefix "RadurClick" with a count of 1, which makes "RadurClick0"
    // the one sound he can pick, so it must exist before he is clicked.
    ASSERT_TRUE(RegisterTone("RadurClick0", 3.0));
    writeSettings(FarmerSettingsXml({{"top", "<sound prefix='RadurClick' count='1' delay='1'/>"}}));
    Core::DoString("clicks = {} function RadurOnClick(m) "
                   "clicks[#clicks + 1] = m:getVariables():getFloat('TimeFromLastClick') end");
    Farmer farmer;
    farmer._sinceClick = 4.5f;
    farmer.MouseMove(IPoint(400, 320));
    EXPECT_TRUE(farmer.MouseDown(IPoint(400, 320)));
    EXPECT_EQ(MM::Manager::Instance().voiceCountOf("RadurClick0"), 1);
    // The click sets the time back to 0, yet the script is given the 4.5 from before, so the value
    // is handed over ahead of the reset.
    EXPECT_EQ(farmer._sinceClick, 0.0f);
    // A quarter of a second of running is then the whole time the second click reports.
    farmer.RunFor(0.25f);
    EXPECT_TRUE(farmer.MouseDown(IPoint(400, 320)));
    // The list's entries are copied into globals of their own so that LuaGlobal can read them by
    // name; Lua counts from 1.
    Core::DoString("clickCount = #clicks firstClick = clicks[1] secondClick = clicks[2]");
    EXPECT_EQ(LuaGlobal<int>("clickCount"), 2);
    EXPECT_FLOAT_EQ(LuaGlobal<float>("firstClick"), 4.5f);
    EXPECT_FLOAT_EQ(LuaGlobal<float>("secondClick"), 0.25f);
    // The click sound must not go on playing into the next test.
    MM::Manager::Instance().Stop();
}

TEST_F(FarmerMouse, AClickGoesToTheHiddenObjectSceneTheDialogOrSkipsThePhrase)
{
    Core::DoString("seen = '' "
                   "function RadurOnClick(m) seen = 'RadurOnClick' end "
                   "function ClickInISpy(v) seen = 'ClickInISpy ' .. v:getString('namePers') end");
    // The dialog row also uses the hidden-object mode, so it shows that the dialog comes first. A
    // click beside him is not taken, but he still receives the message to skip the phrase.
    const struct
    {
        const char* what;
        IPoint mouse;
        int logicMode;
        int dialogPlace;
        bool taken;
        const char* script;
        std::vector<std::string> received;
    } cases[] = {
        {"on him", IPoint(400, 320), PeopleParent::kNormalMode, 0, true, "RadurOnClick", {}},
        {"in the hidden-object scene", IPoint(400, 320), PeopleParent::kISpyMode, 0, true,
         "ClickInISpy LittlePeople", {}},
        {"in a dialog", IPoint(400, 320), PeopleParent::kISpyMode, 2, true, "", {"ClickInDialog/Radur"}},
        {"beside him", IPoint(500, 320), PeopleParent::kNormalMode, 0, false, "", {"SkipCurrentPhrase"}},
    };
    for (const auto& c : cases) {
        // The script's state outlasts each farmer, so without this a row that expects no call
        // would see the name left by the previous one.
        Core::DoString("seen = ''");
        Farmer farmer;
        farmer._logicMode = c.logicMode;
        farmer._dialogPlace = c.dialogPlace;
        // The move comes before the click so that his hover state fits the point clicked.
        farmer.MouseMove(c.mouse);
        EXPECT_EQ(farmer.MouseDown(c.mouse), c.taken) << c.what;
        EXPECT_EQ(LuaGlobal<std::string>("seen"), c.script) << c.what;
        EXPECT_EQ(farmer.received, c.received) << c.what;
    }
}

TEST_F(FarmerMouse, InTheHallAClickAtTheTableSkipsThePhrase)
{
    Farmer farmer(false);
    farmer.SetPosition(IPoint(300, 550));
    // Only what the click sends should count, not anything he was told while being placed.
    farmer.received.clear();
    // The point is 10 above his feet and so inside his box; only the table keeps him from being
    // hovered.
    farmer.MouseMove(IPoint(300, 560));
    EXPECT_FALSE(farmer.MouseDown(IPoint(300, 560)));
    EXPECT_EQ(farmer.received, std::vector<std::string>{"SkipCurrentPhrase"});
}

TEST_F(FarmerMouse, HeldInTheEditorHeFollowsTheMouseFromNodeToNode)
{
    SetWeb({"...", "...", "..."}, true, 40);
    Farmer farmer;
    farmer._editorPose = true;
    const IPoint node = WebPoint(2, 1, 40);
    // The mouse is 5 away from the node, and he must land on the node itself, not under the mouse.
    farmer.MouseMove(node + IPoint(3, -4));
    EXPECT_EQ(farmer.GetPos(), node);
    EXPECT_FALSE(farmer.IsNotEditing());
    farmer._editorPose = false;
    EXPECT_TRUE(farmer.IsNotEditing());
    farmer.MouseMove(IPoint(0, 0));
    EXPECT_EQ(farmer.GetPos(), node) << "only while held";
}

} // namespace
