// The hall's mouse: what a click on a purchase, a fitting, an animal or the
// bare floor reaches, what the scripts are told of it ("ClickOnObject" and
// the click sound), design mode, the release and the way out to the
// garden.
#include "HallSceneSupport.h"

#include <algorithm>

#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"
#include "Support/GameScripting.h"

namespace {

// An object that covers a rectangle: under the mouse and highlighted inside
// it, and writes down every press and release it gets.
class Spot : public RecordingObject
{
public:
    Spot(const std::string& name, IRect r) : RecordingObject(name), rect(r) {}
    void MouseMove(const IPoint& p) override { underMouse = highlighted = rect.Contains(p); }
    bool MouseDown(const IPoint& p) override
    {
        HallCalls().push_back("down " + name);
        return rect.Contains(p);
    }
    void MouseUp(const IPoint&) override { HallCalls().push_back("up " + name); }

    IRect rect;
};

class HallInput : public HallScene
{
protected:
    void SetUp() override
    {
        HallScene::SetUp();
        EnsureGameScripting();
        Core::DoString("heard = ''\n"
                       "function CheckSound(name) heard = heard .. '[sound ' .. name .. ']' end\n"
                       "function ClickOnObject(m) local v = m:getVariables()\n"
                       "  heard = heard .. '[click ' .. v:getString('name') .. ' ' .. v:getInt('progress') .. ' '"
                       "  .. v:getString('nameObject') .. ']' end\n"
                       "function GoToGardenRightNow() heard = heard .. '[garden]' end");
        hall->SetMode(Hall::kNormalMode);
        spot("Table_new", IRect(100, 100, 50, 50));
        spot("Quiet_new", IRect(300, 100, 50, 50))->clickSound = false;
        spot("Dog", IRect(500, 100, 50, 50));
        spot("Phone", IRect(700, 100, 50, 50));
        addPurchase("Table", {{"Table_old"}, {"Table_new"}}).chosenVariant = 1;
        addPurchase("Quiet", {{"Quiet_old"}, {"Quiet_new"}}).chosenVariant = 1;
    }
    void TearDown() override
    {
        Core::DoString("CheckSound = nil ClickOnObject = nil GoToGardenRightNow = nil");
        HallScene::TearDown();
    }

    Spot* spot(const std::string& name, IRect r)
    {
        auto* made = new Spot(name, r);
        GardenObject*& slot = hall->Objects()[name];
        delete slot;
        slot = made;
        return made;
    }
    // As frames go by: a frame shows the objects, the mouse comes to the
    // point, a frame finds what lies under it, and the button goes down.
    void clickAt(int x, int y)
    {
        hall->Draw();
        hall->MouseMove(IPoint(x, y));
        hall->Draw();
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
    addPurchase("Old", {{"Old_old"}, {"Old_new"}}).chosenVariant = 0;
    clickAt(120, 420);
    EXPECT_EQ(heard(), "[click Old 0 Old_old][sound Old]");
}

TEST_F(HallInput, InDesignModeAClickReportsNothing)
{
    hall->SetMode(Hall::kDesignMode);
    clickAt(120, 120);
    EXPECT_EQ(heard(), "");
    EXPECT_TRUE(calls("down ").empty());
}

TEST_F(HallInput, TheReleaseAndTheMoveReachTheObjectsShown)
{
    hall->Draw();
    hall->MouseMove(IPoint(120, 120));
    EXPECT_TRUE(hall->FindObject("Table_new")->IsHighlighted());
    EXPECT_FALSE(hall->FindObject("Quiet_new")->IsHighlighted());
    HallCalls().clear();
    hall->MouseUp(IPoint(120, 120));
    const std::vector<std::string> releases = calls("up ");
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

} // namespace
