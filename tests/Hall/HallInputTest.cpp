// The hall's mouse: what a click on a purchase, a fitting, an animal or the
// bare floor reaches, what the scripts are told of it ("ClickOnObject" and
// the click sound), design mode, the release and the way out to the
// garden.
#include "HallSceneSupport.h"

#include <algorithm>

#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Support/GameScripting.h"

namespace {

// An object that covers a rectangle: under the mouse and highlighted inside
// it, and writes down every press and release it gets.
class Spot : public RecordingObject
{
public:
    Spot(const std::string& name, IRect r) : RecordingObject(name), rect(r) {}
    // Both flags are set anew on each move, so moving off the rectangle clears them.
    void MouseMove(const IPoint& p) override { underMouse = highlighted = rect.Contains(p); }
    bool MouseDown(const IPoint& p) override
    {
        // Written down before the rectangle is tested, so the record shows which objects were
        // offered a press, even where they then refuse it.
        HallCalls().push_back("down " + name);
        return rect.Contains(p);
    }
    void MouseUp(const IPoint&) override { HallCalls().push_back("up " + name); }

    IRect rect;
};

// Keeps two separate records of a click: the spots write presses and releases to the call list,
// while stub script functions append to the Lua string "heard". A test can so tell an object being
// reached from the scripts being told.
class HallInput : public HallScene
{
protected:
    void SetUp() override
    {
        HallScene::SetUp();
        EnsureGameScripting();
        // Each stub adds one bracketed entry, so comparing the whole string checks the calls,
        // their arguments and their order at once.
        Core::DoString("heard = ''\n"
                       "function CheckSound(name) heard = heard .. '[sound ' .. name .. ']' end\n"
                       "function ClickOnObject(m) local v = m:getVariables()\n"
                       "  heard = heard .. '[click ' .. v:getString('name') .. ' ' .. v:getInt('progress') .. ' '"
                       "  .. v:getString('nameObject') .. ']' end\n"
                       "function GoToGardenRightNow() heard = heard .. '[garden]' end");
        hall->SetMode(Hall::kNormalMode);
        // The rectangles don't overlap, so a point lies in one spot at most. Dog and Phone belong
        // to no purchase.
        spot("Table_new", IRect(100, 100, 50, 50));
        spot("Quiet_new", IRect(300, 100, 50, 50))->clickSound = false;
        spot("Dog", IRect(500, 100, 50, 50));
        spot("Phone", IRect(700, 100, 50, 50));
        addPurchase("Table", {{"Table_old"}, {"Table_new"}}).chosenVariant = 1;
        addPurchase("Quiet", {{"Quiet_old"}, {"Quiet_new"}}).chosenVariant = 1;
    }
    void TearDown() override
    {
        // The Lua state outlives the fixture, so the stubs are taken out again; later tests would
        // otherwise call them.
        Core::DoString("CheckSound = nil ClickOnObject = nil GoToGardenRightNow = nil");
        HallScene::TearDown();
    }

    Spot* spot(const std::string& name, IRect r) { return put(new Spot(name, r)); }
    // As frames go by: a frame shows the objects, the mouse comes to the
    // point, a frame finds what lies under it, and the button goes down.
    void clickAt(int x, int y)
    {
        hall->Draw();
        hall->MouseMove(IPoint(x, y));
        hall->Draw();
        // Both records are emptied only after the move and the draws, so what they hold afterwards
        // comes from the press alone.
        Core::DoString("heard = ''");
        HallCalls().clear();
        hall->MouseDown(IPoint(x, y));
    }
    static std::string heard()
    {
        return luabind::object_cast<std::string>(luabind::globals(Core::MainLuaState)["heard"]);
    }
};

TEST_F(HallInput, AClickReachesWhatLiesUnderTheMouseAndTellsTheScripts)
{
    struct Case
    {
        int x, y;
        const char* heard;
        const char* pressed; // the object that got the press, "" for none
    };
    // The click entry gives the purchase's name, its chosen variant and the object hit, and comes
    // before the sound. An object without a purchase stands under its own name with progress 1 and
    // an empty sound name; one with clickSound off asks for "NoPlaySample". The bare floor still
    // asks for a sound, but reports no click.
    const Case cases[] = {
        {120, 120, "[click Table 1 Table_new][sound Table]", "down Table_new"},
        {320, 120, "[click Quiet 1 Quiet_new][sound NoPlaySample]", "down Quiet_new"},
        {720, 120, "[click Phone 1 Phone][sound ]", "down Phone"},
        {900, 600, "[sound ]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        clickAt(c.x, c.y);
        EXPECT_EQ(heard(), c.heard);
        // The whole list is compared, so a press offered to a second spot would fail the case as
        // well.
        const std::vector<std::string> presses = calls("down ");
        if (*c.pressed)
            EXPECT_EQ(presses, std::vector<std::string>{c.pressed});
        else
            EXPECT_TRUE(presses.empty());
    }
}

TEST_F(HallInput, AnUnboughtLookIsReportedWithItsVariant)
{
    spot("Old_old", IRect(100, 400, 50, 50));
    // With variant 0 chosen the progress is 0, while the sound is still named after the purchase.
    addPurchase("Old", {{"Old_old"}, {"Old_new"}}).chosenVariant = 0;
    clickAt(120, 420);
    EXPECT_EQ(heard(), "[click Old 0 Old_old][sound Old]");
}

TEST_F(HallInput, InDesignModeAClickReportsNothing)
{
    hall->SetMode(Hall::kDesignMode);
    clickAt(120, 120);
    // Not even the empty sound entry that a click on the bare floor leaves.
    EXPECT_EQ(heard(), "");
    EXPECT_TRUE(calls("down ").empty());
}

TEST_F(HallInput, TheReleaseAndTheMoveReachTheObjectsShown)
{
    // The draw comes first because the move and the release go to the objects a frame has shown.
    hall->Draw();
    hall->MouseMove(IPoint(120, 120));
    EXPECT_TRUE(hall->FindObject("Table_new")->IsHighlighted());
    EXPECT_FALSE(hall->FindObject("Quiet_new")->IsHighlighted());
    HallCalls().clear();
    hall->MouseUp(IPoint(120, 120));
    const std::vector<std::string> releases = calls("up ");
    // The mouse is over the table only, yet both spots hear the release: unlike a press, it isn't
    // limited to what lies under the mouse.
    for (const char* shown : {"up Table_new", "up Quiet_new"})
        EXPECT_NE(std::find(releases.begin(), releases.end(), shown), releases.end()) << shown;
    EXPECT_EQ(std::find(releases.begin(), releases.end(), "up Dog"), releases.end()) << "the dog is not shown";
}

TEST_F(HallInput, TheHallIsToldToGoToTheGardenAndAsksTheScript)
{
    Core::DoString("heard = ''");
    send("GoToGardenRightNow");
    EXPECT_EQ(heard(), "[garden]");
    EXPECT_TRUE(messages("msg ").empty()) << "the message is the hall's own, not its objects'";
}

TEST_F(HallInput, InTheVevezGameNoPressCountsFromTheTremorToTheEndOfTheQuake)
{
    spot("LittlePeople", IRect(500, 300, 50, 50));
    hall->SetMode(Hall::kVevezMode);
    // Starts the tremor; the phases below then follow one another on the same hall.
    send("EarthQuake");
    struct Phase
    {
        const char* what;
        float seconds; // updates before the press
        bool taken;
    };
    // The waits add up, each counted from the press before it: the presses come at about 0, 3.1,
    // 13.2 and 20.3 seconds. Each wait runs slightly past the end of its phase, so reordering or
    // dropping a row shifts the later ones.
    const Phase phases[] = {
        {"the tremor", 0.0f, false},
        {"the calm after it", 3.1f, false},
        {"the quake", 10.1f, false},
        {"after the quake", 7.1f, true},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.what);
        // Advances in small steps, as frames would; a wait of 0 runs no update at all.
        for (float t = 0.0f; t < phase.seconds; t += 0.1f)
            hall->Update(0.1f);
        HallCalls().clear();
        // The result is false in every phase, even when the press gets through, so the record of
        // presses decides whether it was taken.
        EXPECT_FALSE(hall->MouseDown(IPoint(520, 320)));
        const std::vector<std::string> presses = calls("down ");
        EXPECT_EQ(std::find(presses.begin(), presses.end(), "down LittlePeople") != presses.end(), phase.taken);
    }
}

TEST_F(HallInput, TheScreensaverEndsOnAFastMoveOnly)
{
    // Empties the message queue and tells whether the ending message was in it. The pop must stay
    // on the left of the "or": with "ended" first, the pop would be skipped once it was true and
    // the loop would never finish.
    auto saverEnded = []() {
        bool ended = false;
        while (Core::messageManager.hasMessages())
            ended = Core::messageManager.popMessage().is("ExitScreenSaverPreview") || ended;
        return ended;
    };
    game.info.SetScreenSaverMode(true);
    game.info.setBool("ScreensaverFromGame", true);
    // Called only to empty the queue of earlier messages.
    saverEnded();
    struct Move
    {
        const char* what;
        float idle; // seconds since the last move
        IPoint to;
        bool ends;
    };
    // Each row moves from the point of the row before, so the order matters. What counts is the
    // squared distance over the time since the last move: 20 px in 5 ms is 400 / 0.005 = 80000 a
    // second and ends it, while 300 px in 2 s is 45000 and doesn't.
    const Move moves[] = {
        {"the first move only records the mouse", 1.0f, IPoint(500, 400), false},
        {"a slow drift", 1.0f, IPoint(510, 400), false},          // 100 px² in 1 s
        {"a quick jerk", 0.005f, IPoint(530, 400), true},               // 400 px² in 5 ms
        {"a long move after a long rest", 1.0f, IPoint(830, 400), true},  // 90000 px² in 1 s
        {"a long move after a longer rest", 2.0f, IPoint(530, 400), false}, // 45000 px² a second
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        // The update supplies the idle time, so it has to come before the move.
        hall->Update(move.idle);
        hall->MouseMove(move.to);
        EXPECT_EQ(saverEnded(), move.ends);
    }
    // A click ends it too.
    hall->MouseUp(IPoint(530, 400));
    // The release is at the point of the last move and the loop has emptied the queue, so only the
    // click can have sent this.
    EXPECT_TRUE(saverEnded());
}

} // namespace
