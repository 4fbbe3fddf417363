// The garden's mouse through real input events on a screen showing the
// garden's layer: what a click reaches, the click sound the script is asked
// for, the farmer's action, design mode, and the screensaver's way out.
#include "GardenSceneTestSupport.h"

#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"
#include "Support/GameScripting.h"

namespace {

using Calls = std::vector<std::string>;

// An object that covers a rectangle: under the mouse inside it,
// highlighted there when it reacts to the mouse itself, writes down every
// press and release it gets and takes the presses inside it.
class Spot : public RecordingObject
{
public:
    Spot(const std::string& name, IRect r, bool reacts = false) : RecordingObject(name, 0.0f, 0.0f, r)
    {
        activeObject = reacts;
    }
    void MouseMove(const IPoint& p) override
    {
        underMouse = rect.Contains(p);
        highlighted = underMouse && activeObject;
    }
    bool MouseDown(const IPoint& p) override
    {
        SceneCalls().push_back("down " + name);
        return rect.Contains(p);
    }
    void MouseUp(const IPoint&) override { SceneCalls().push_back("up " + name); }
};

// The registry deletes the layers, and the garden with them, when the test
// is over.
struct RegistryCleaner
{
    ~RegistryCleaner() { Core::guiManager.clear(); }
};

class GardenMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SceneCalls().clear();
        EnsureGameScripting();
        Core::DoString("heard = ''\nfunction CheckSound(name) heard = heard .. '[' .. name .. ']' end");
        garden = live.add(new Garden("Garden", static_cast<const Core::XmlNode*>(nullptr)));
    }
    void TearDown() override { Core::DoString("CheckSound = nil"); }

    Spot* add(Spot* spot)
    {
        garden->objects[spot->GetName()] = spot;
        return spot;
    }
    void addPurchase(const std::string& name, const std::vector<std::string>& shown)
    {
        Purchase p;
        p.name = name;
        p.variants = {{}, shown};
        p.chosenVariant = 1;
        garden->purchases.push_back(p);
    }
    // As frames go by: a frame is drawn (which marks what it shows), the
    // mouse comes to the point, another frame finds what lies under it;
    // then the click, with what it left behind.
    void clickAfterFrame(int x, int y)
    {
        garden->Draw();
        live.move(x, y);
        garden->Draw();
        Core::DoString("heard = ''");
        SceneCalls().clear();
        live.click(x, y);
    }
    static std::string heard()
    {
        return luabind::object_cast<std::string>(luabind::globals(Core::MainLuaState)["heard"]);
    }
    static Calls calls(const std::string& prefix)
    {
        Calls out;
        for (const auto& call : SceneCalls())
            if (call.compare(0, prefix.size(), prefix) == 0)
                out.push_back(call);
        return out;
    }

    GardenFolder folder;
    GlobalLogCapture log;
    ScopedGameInfo game;
    RegistryCleaner cleaner;
    LiveLayer live{"Garden"};
    Garden* garden = nullptr;
};

class GardenClicks : public GardenMouse
{
protected:
    void SetUp() override
    {
        GardenMouse::SetUp();
        game.info.setLocalBool("ActiveJoe", true);
        add(new Spot("LittlePeople", IRect(100, 100, 50, 50)))->answer = "Ball";
        add(new Spot("Ball", IRect(900, 100, 50, 50)));
        add(new Spot("BenchP0Eur", IRect(300, 100, 50, 50), true));
        add(new Spot("WellQuiet", IRect(500, 100, 50, 50)))->clickSound = false;
        add(new Spot("FenceA", IRect(700, 100, 50, 50)));
        // Not shown: it gets nothing.
        add(new Spot("Hidden", IRect(880, 580, 50, 50)));
        addPurchase("Bench", {"BenchP0Eur"});
        addPurchase("Well", {"WellQuiet"});
        addPurchase("Fence", {"FenceA"});
        auto* branch = new Spot("MegatreeTrunk", IRect(100, 400, 50, 50));
        garden->megatreeObjects.push_back(branch);
    }
};

TEST_F(GardenClicks, AClickReachesWhatIsUnderTheMouseAndAsksForItsSound)
{
    struct Case
    {
        const char* what;
        int x, y;
        std::string sound;
        Calls presses;
        Calls farmerTold;
    } cases[] = {
        // A person makes its own sound.
        {"person", 125, 125, "", {"down LittlePeople"}, {}},
        {"silent purchase", 525, 125, "", {}, {}},
        {"purchase", 725, 125, "[Fence]", {}, {}},
        {"highlighted purchase", 325, 125, "[Bench]", {"down BenchP0Eur"},
         {"msg LittlePeople StartAction {name=Bench nameObject=BenchP0Eur}"}},
        {"big tree", 125, 425, "[Megatree]", {}, {}},
        {"ball", 925, 125, "", {}, {"msg LittlePeople StartAction {name=Ball nameObject=Ball}"}},
        // Empty ground: every shown object is offered the press, and the
        // script gets the empty sound name.
        {"ground", 900, 700, "[]",
         {"down Ball", "down BenchP0Eur", "down FenceA", "down LittlePeople", "down WellQuiet"}, {}},
    };
    for (const Case& c : cases) {
        clickAfterFrame(c.x, c.y);
        EXPECT_EQ(heard(), c.sound) << c.what;
        EXPECT_EQ(calls("down"), c.presses) << c.what;
        EXPECT_EQ(calls("msg LittlePeople"), c.farmerTold) << c.what;
    }
    EXPECT_NE(log.logged().find("Color = GREEN Face = Verdana>ClickGarden: Bench</Font>"), std::string::npos)
        << log.logged();
}

TEST_F(GardenClicks, TheBallIsTheDogsOnceTheKennelIsBought)
{
    addPurchase("Gate", {});
    addPurchase("Kennel", {"KennelNew"});
    clickAfterFrame(925, 125);
    EXPECT_EQ(calls("msg LittlePeople"), Calls{});
    EXPECT_EQ(heard(), "");
}

TEST_F(GardenClicks, InDesignModeAClickChangesNothing)
{
    garden->AcceptMessage(Message("SetDesignMode"));
    for (const IPoint& p : {IPoint(325, 125), IPoint(725, 125), IPoint(900, 700)}) {
        clickAfterFrame(p.x, p.y);
        EXPECT_EQ(heard(), "") << p.x;
        EXPECT_EQ(calls("down"), Calls{}) << p.x;
        EXPECT_EQ(calls("msg"), Calls{}) << p.x;
    }
}

TEST_F(GardenMouse, InTheScreensaverAQuickMoveOrAReleaseClosesTheWindow)
{
    game.info.SetScreenSaverMode(true);
    add(new Spot("Shown", IRect(0, 0, 10, 10)))->SetEnabled(true);
    struct Step
    {
        int x;
        bool closes;
    } steps[] = {
        // The first move only tells where the mouse is, however far it went.
        {500, false},
        // 200 pixels within a second is a slow drift, 300 is the user.
        {700, false},
        {1000, true},
    };
    for (const Step& s : steps) {
        live.screen.Update(1.0f);
        live.move(s.x, 100);
        EXPECT_EQ(TakeReports(), s.closes ? Calls{"CloseWindow/"} : Calls{}) << s.x;
    }
    EXPECT_NE(log.logged().find("Garde Mouse Move"), std::string::npos);

    live.click(1000, 100);
    EXPECT_EQ(TakeReports(), Calls{"CloseWindow/"});
    EXPECT_NE(log.logged().find("Garde MouseUp"), std::string::npos);
    EXPECT_EQ(calls("up"), Calls{"up Shown"}) << "the release still reaches the objects";
}

} // namespace
