// Linda under the mouse: her hover box on her feet, the hall's table and the
// garden's heavy rain where she cannot be caught, and where a click goes:
// her script's click handler, the dialog, or the phrase she says skipped;
// parked, nowhere.
#include "LindaTestSupport.h"

namespace {

using LindaMouse = LindaTest;

// The box is 60 wide and 72 high, counted from her feet: with her at x 400 it takes 370 up to 429
// but not 430, and with her at y 300 it takes 300 up to 371 but not 372. At y 732 she is not
// caught even with the mouse 8 above her feet.
TEST_F(LindaMouse, TheHoverBoxStandsOnHerFeetButNotBehindTheHallsTableNorWhileSheHurriesInHeavyRain)
{
    ListeningGarden garden;
    const struct
    {
        const char* what;
        bool inGarden;
        IPoint at;
        IPoint mouse;
        bool heavyRain;
        // In heavy rain 0 leaves her catchable, while 1 and 2 do not; in light rain 2 is caught as
        // usual.
        int walkStyle;
        bool under;
    } cases[] = {
        {"left edge", true, IPoint(400, 300), IPoint(370, 300), false, 1, true},
        {"top right corner", true, IPoint(400, 300), IPoint(429, 371), false, 1, true},
        {"right edge", true, IPoint(400, 300), IPoint(430, 300), false, 1, false},
        {"above the box", true, IPoint(400, 300), IPoint(400, 372), false, 1, false},
        {"below her feet", true, IPoint(400, 300), IPoint(400, 299), false, 1, false},
        {"at the top", true, IPoint(400, 732), IPoint(400, 740), false, 1, false},
        {"at the hall's table", false, IPoint(300, 550), IPoint(300, 560), false, 1, false},
        {"beside the hall's table", false, IPoint(461, 600), IPoint(461, 610), false, 1, true},
        {"walking in heavy rain", true, IPoint(400, 300), IPoint(400, 320), true, 2, false},
        {"on the spot in heavy rain", true, IPoint(400, 300), IPoint(400, 320), true, 1, false},
        {"standing in heavy rain", true, IPoint(400, 300), IPoint(400, 320), true, 0, true},
        {"walking in light rain", true, IPoint(400, 300), IPoint(400, 320), false, 2, true},
    };
    for (const auto& c : cases) {
        garden.rainRunning = c.heavyRain;
        garden.rainStrength = c.heavyRain ? 0.9f : 0.0f;
        Lady linda(c.inGarden);
        linda.x = static_cast<float>(c.at.x);
        linda.y = static_cast<float>(c.at.y);
        linda._walkStyle = c.walkStyle;
        // Both flags start set, so a false result shows that the mouse move cleared them and not
        // that they were never raised.
        linda.underMouse = linda.highlighted = true;
        linda.MouseMove(c.mouse);
        EXPECT_EQ(linda.IsUnderMouse(), c.under) << c.what;
        EXPECT_EQ(linda.IsHighlighted(), c.under) << c.what;
    }
}

TEST_F(LindaMouse, AClickGoesToHerScriptTheDialogOrSkipsThePhraseAndParkedItIsNotTaken)
{
    ListeningGarden garden;
    // The handler copies the time it is given into a global, and -1 there means it was not called.
    Core::DoString("clicked = -1 function LindaOnClick(m) clicked = m:getVariables():getFloat('TimeFromLastClick') end");
    // A click in a dialog is passed on as a message, first to her and from her to the garden, and
    // is still not taken. One beside her only asks for the phrase to be skipped. The time since
    // the last click starts again at 0 only when the click is taken.
    const struct
    {
        const char* what;
        IPoint mouse;
        bool parked;
        int dialogPlace;
        bool taken;
        float script;
        std::vector<std::string> received;
        std::vector<std::string> garden;
    } cases[] = {
        {"on her", IPoint(400, 320), false, 0, true, 4.5f, {}, {}},
        {"in a dialog", IPoint(400, 320), false, 1, false, -1.0f, {"ClickInDialog/Linda"}, {"ClickInDialog/Linda"}},
        {"beside her", IPoint(500, 320), false, 0, false, -1.0f, {"SkipCurrentPhrase"}, {}},
        {"on her parked", IPoint(400, 320), true, 0, false, -1.0f, {}, {}},
        {"beside her parked", IPoint(500, 320), true, 0, false, -1.0f, {}, {}},
    };
    for (const auto& c : cases) {
        Core::DoString("clicked = -1");
        // The garden outlives the cases, so what it heard in the last one must go first.
        garden.got.clear();
        Lady linda;
        linda._sinceClick = 4.5f;
        linda.MouseMove(c.mouse);
        // She is parked only after the mouse has moved, so the hover is settled while she is still
        // active and it is the click itself that has to be refused.
        if (c.parked)
            linda._logicMode = PeopleParent::kParkedMode;
        linda._dialogPlace = c.dialogPlace;
        EXPECT_EQ(linda.MouseDown(c.mouse), c.taken) << c.what;
        EXPECT_FLOAT_EQ(LuaGlobal<float>("clicked"), c.script) << c.what;
        EXPECT_EQ(linda.received, c.received) << c.what;
        EXPECT_EQ(garden.got, c.garden) << c.what;
        EXPECT_EQ(linda._sinceClick, c.taken ? 0.0f : 4.5f) << c.what;
    }
}

TEST_F(LindaMouse, TheTimeSinceHerLastClickRunsOnWithHerUpdate)
{
    Core::DoString("clicked = -1 function LindaOnClick(m) clicked = m:getVariables():getFloat('TimeFromLastClick') end");
    Lady linda;
    linda.MouseMove(IPoint(400, 320));
    linda.MouseDown(IPoint(400, 320));
    // The first click sets the time back to 0, so the second one reports just the half second run
    // here.
    linda.RunFor(0.5f);
    linda.MouseDown(IPoint(400, 320));
    EXPECT_FLOAT_EQ(LuaGlobal<float>("clicked"), 0.5f);
}

} // namespace
