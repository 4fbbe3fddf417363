// The person and its scripts: the logic function asked when the queue runs
// dry and the mode that picks it, the random actions and their weights, the
// talk about a new purchase, and the script class "PeopleParent".
#include <gtest/gtest.h>

#include <luabind/luabind.hpp>

#include "PeopleTestSupport.h"
#include "math/Random.h"

namespace {

// Script functions a person asks, each noting its name and its arguments
// in "calls"; the logic functions queue a long wait.
const char* const kRecordingScripts = R"(
calls = ''
local function logic(name)
    _G[name] = function() calls = calls .. name .. ';' probe:Wait(100) end
end
for _, name in ipairs({'Probe_Garden_Logic', 'Probe_Logic', 'Probe_Dialog_Action', 'Probe_ISpy_Logic',
                       'Probe_RunRandomActionInMainMenu'}) do logic(name) end
local function told(name)
    _G[name] = function(arg) calls = calls .. name .. '(' .. arg .. ');' end
end
for _, name in ipairs({'Probe_RunRandomAction', 'Probe_RunRandomActionMolcha', 'Probe_TalkAfterPurchase',
                       'TalkAfterDesign'}) do told(name) end
function Probe_RunRandomActionScreensaver(message)
    local v = message:getVariables()
    calls = calls .. 'Probe_RunRandomActionScreensaver(' .. v:getString('nameAction') .. ','
            .. tostring(v:getBool('silenty')) .. ');'
end
)";

// Loads the recording functions anew for each test, so a test may replace one of them without
// changing what the next test finds.
class PersonScripts : public PersonTest
{
protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        Core::DoString(kRecordingScripts);
    }
    // The probes are locals of the tests and already gone at this point, so the global that may
    // still point to one is cleared.
    void TearDown() override
    {
        Core::DoString("probe = nil; calls = nil");
        PersonTest::TearDown();
    }

    // The person as scripts see it, under the global "probe".
    void expose(Probe& probe)
    {
        // Has to be called again for each new probe, since the recorded logic functions queue
        // their wait on whatever "probe" points to. The cast gives the class that scripts know.
        luabind::globals(Core::MainLuaState)["probe"] = static_cast<PeopleParent*>(&probe);
    }
    std::string calls() { return LuaGlobal<std::string>("calls"); }
};

TEST_F(PersonScripts, TheGardenLogicQueuesThroughTheBoundOperationsWhenTheQueueIsDry)
{
    Probe probe;
    expose(probe);
    // Replaces the recording version with one that queues two actions, so it can be seen that the
    // logic is not asked again between them.
    Core::DoString("function Probe_Garden_Logic()"
                   "  calls = calls .. 'logic;'"
                   "  probe:Wait(2)"
                   "  probe:AddEndMessageToLastAction(Message('Rested'))"
                   "  probe:WalkTo(101, 200, 4, 1)"
                   "end");
    probe.RunFor(0.125f);
    EXPECT_EQ(calls(), "logic;");
    ASSERT_EQ(probe.GetActions().size(), 2u);
    // Without a stay animation the wait ends at 1.5 s; the walk, to a
    // point beside the person, at its next run.
    probe.RunFor(1.375f);
    EXPECT_FLOAT_EQ(probe.TimeOf("Rested"), 1.5f);
    EXPECT_EQ(calls(), "logic;") << "asked again only when the queue runs dry";
    // The walk is one pixel long, from (100, 200) to (101, 200), so it is over in this one step.
    // It leaves the arrow at 4 and the queue dry, and the logic is asked a second time.
    probe.RunFor(0.125f);
    EXPECT_EQ(probe.GetArrow(), 4);
    EXPECT_EQ(calls(), "logic;logic;");
    EXPECT_EQ(probe.received.front(), "SetBehaviour/None") << "the behaviour is reset before the logic runs";
}

TEST_F(PersonScripts, TheLogicModePicksTheFunctionAsked)
{
    // Each row sets the conditions a choice depends on and names the function expected. A dialog
    // place beats the normal mode, and the screensaver beats the tutorial mode. Shopping and the
    // tutorial have no function of their own and fall back to the garden's.
    struct Case
    {
        const char* what;
        bool inGarden;
        int mode;
        int dialogPlace;
        bool screenSaver;
        const char* asked;
    } cases[] = {
        {"the garden", true, PeopleParent::kNormalMode, 0, false, "Probe_Garden_Logic"},
        {"the hall", false, PeopleParent::kNormalMode, 0, false, "Probe_Logic"},
        {"shopping", true, PeopleParent::kShoppingMode, 0, false, "Probe_Garden_Logic"},
        {"a dialog", true, PeopleParent::kNormalMode, 2, false, "Probe_Dialog_Action"},
        {"the hidden-object scene", true, PeopleParent::kISpyMode, 0, false, "Probe_ISpy_Logic"},
        {"the main menu", false, PeopleParent::kMainMenuMode, 0, false, "Probe_RunRandomActionInMainMenu"},
        {"the tutorial's end", true, PeopleParent::kTutorialMode, 0, false, "Probe_Garden_Logic"},
        {"the screensaver", true, PeopleParent::kTutorialMode, 0, true, "Probe_RunRandomActionScreensaver"},
    };
    // The rows with a person outside the garden need the hall's path map and depth zones, so both
    // files are written before the first probe is made.
    maps->write(PersParent::kHallPathMapFile, GridMapXml(2, 2));
    maps->write(PersParent::kDepthZonesFile, "<Zones/>");
    for (const Case& c : cases) {
        Core::DoString("calls = ''");
        info.SetScreenSaverMode(c.screenSaver);
        Probe probe(c.inGarden);
        expose(probe);
        probe._logicMode = c.mode;
        probe._dialogPlace = c.dialogPlace;
        probe.RunFor(0.125f);
        // Compares only the beginning, because the screensaver's entry goes on with its arguments.
        // The count of semicolons below then shows that nothing else was called.
        EXPECT_EQ(calls().rfind(c.asked, 0), 0u) << c.what << ": " << calls();
        EXPECT_EQ(GlobalLogCapture::count(calls(), ";"), 1u) << c.what << ": " << calls();
        // The screensaver function queues nothing itself, yet one action is there too: a person
        // left without one gets a short wait.
        EXPECT_EQ(probe.GetActions().size(), 1u) << c.what;
    }
    info.SetScreenSaverMode(false);
}

TEST_F(PersonScripts, ALogicThatQueuesNothingOrOnlyWhatEndsAtOnceIsAskedOncePerFrame)
{
    struct Case
    {
        const char* what;
        const char* logic;
    } cases[] = {
        {"missing", ""},
        {"queuing nothing", "function Probe_Garden_Logic() calls = calls .. 'logic;' end"},
        {"queuing a wait of no time",
         "function Probe_Garden_Logic() calls = calls .. 'logic;' probe:Wait(0) end"},
    };
    for (const Case& c : cases) {
        // The recording function is removed first, or the row "missing" would still find it.
        Core::DoString("calls = ''; Probe_Garden_Logic = nil");
        Core::DoString(c.logic);
        // A capture for each case, so the error count starts from zero.
        GlobalLogCapture frameLog;
        Probe probe;
        expose(probe);
        probe.RunFor(0.125f);
        ASSERT_EQ(probe.GetActions().size(), 1u) << c.what;
        // The wait put in lasts 1 s, and the step of 0.125 s already counts against it. Without
        // this wait, a logic that adds nothing lasting would be asked over and over within one
        // frame.
        EXPECT_FLOAT_EQ(probe.GetActions().front().time, 0.875f) << c.what << ": a second's wait instead";
        // A missing function can't note its own call, so for that row the error lines in the log
        // are counted instead.
        const std::size_t asked = *c.logic ? GlobalLogCapture::count(calls(), "logic;")
                                           : GlobalLogCapture::count(frameLog.logged(),
                                                                     "LUA: Error in call Probe_Garden_Logic");
        EXPECT_EQ(asked, 1u) << c.what;
    }
}

TEST_F(PersonScripts, RandomActionWeightsDropWhenChosenAndRecoverOtherwise)
{
    Probe probe;
    expose(probe);
    probe._randomActions["Dance"] = RandomActionWeight{1.0f, 1.0f, 0.5f};
    probe._randomActions["Sing"] = RandomActionWeight{1.0f, 1.0f, 0.5f};
    math::SeedRandom(7);
    // The weights add up to 2, so a draw scaled to 0 .. 2 picks "Dance" below 1 and "Sing" above.
    // Seeding again with the same number makes RunRandomAction draw this very value, provided that
    // it is the first one it takes.
    const bool danceFirst = math::Rand() / 32768.0f * 2.0f < 1.0f;
    math::SeedRandom(7);
    probe.RunRandomAction(false);
    const std::string chosen = danceFirst ? "Dance" : "Sing";
    const std::string other = danceFirst ? "Sing" : "Dance";
    EXPECT_EQ(calls(), "Probe_RunRandomAction(" + chosen + ");");
    // The chosen weight falls from 1 to 0.5, which makes the same action less likely next time.
    // The other one is already at its maximum and stays at 1.
    EXPECT_FLOAT_EQ(probe._randomActions[chosen].weight, 0.5f);
    EXPECT_FLOAT_EQ(probe._randomActions[other].weight, 1.0f) << "capped at its maximum";

    Core::DoString("calls = ''");
    probe.RunRandomAction(true);
    // The weights now differ and the generator has moved on, so just the function is checked and
    // not which action it was given.
    EXPECT_EQ(calls().rfind("Probe_RunRandomActionMolcha(", 0), 0u) << "a silent choice: " << calls();
}

TEST_F(PersonScripts, WithNoRandomActionTheScriptIsToldNothingWasChosen)
{
    Probe probe;
    // The probe has no random actions. This mode adds a wait of its own, and the script is still
    // called, with an empty name.
    probe._logicMode = PeopleParent::kHallStopMode;
    probe.RunRandomAction(false);
    EXPECT_EQ(calls(), "Probe_RunRandomAction();");
    EXPECT_NE(log->logged().find("No eny random action for pers Probe: Assertion failed"), std::string::npos);
    ASSERT_EQ(probe.GetActions().size(), 1u) << "the hall's stop queues a second's wait first";
    EXPECT_EQ(probe.GetActions().front().time, 1.0f);
}

TEST_F(PersonScripts, TheScreensaverIsToldTheChoiceInAMessage)
{
    Probe probe;
    probe._randomActions["Nap"] = RandomActionWeight{2.0f, 2.0f, 0.1f};
    // The flag is on just for the call and off again before the checks, so a failing check can't
    // leave it set.
    info.SetScreenSaverMode(true);
    // The argument comes back as "silenty" in the message. In the screensaver one function serves
    // both kinds of choice, so the flag has to travel with the name.
    probe.RunRandomAction(true);
    info.SetScreenSaverMode(false);
    EXPECT_EQ(calls(), "Probe_RunRandomActionScreensaver(Nap,true);");
}

TEST_F(PersonScripts, ANewPurchaseIsTalkedAboutOnlyInTheNormalModeOrTheScreensaver)
{
    // In the hall's stop and the main menu the person says nothing and gets a wait instead. A
    // person with alpha 0 gets neither talk nor wait.
    struct Case
    {
        const char* what;
        int mode;
        bool design;
        float alpha;
        const char* asked;
        std::size_t waits;
    } cases[] = {
        {"a purchase", PeopleParent::kNormalMode, false, 1.0f, "Probe_TalkAfterPurchase(Kamin);", 0},
        {"a design", PeopleParent::kNormalMode, true, 1.0f, "TalkAfterDesign(Kamin);", 0},
        {"the hall's stop", PeopleParent::kHallStopMode, false, 1.0f, "", 1},
        {"the main menu", PeopleParent::kMainMenuMode, false, 1.0f, "", 1},
        {"an unseen person", PeopleParent::kNormalMode, false, 0.0f, "", 0},
    };
    for (const Case& c : cases) {
        Core::DoString("calls = ''");
        Probe probe;
        probe._logicMode = c.mode;
        probe.appearAlpha = c.alpha;
        // The second value tells a design from a purchase and so picks the function; the entry
        // numbered 1 reaches the script under the name "Kamin".
        probe._recentPurchases.push_back({1, c.design});
        // Called directly and not through a run, so the actions counted are those queued by this
        // call alone, with no time taken off.
        probe.RunNewAction();
        EXPECT_EQ(calls(), c.asked) << c.what;
        EXPECT_EQ(probe.GetActions().size(), c.waits) << c.what;
        EXPECT_EQ(probe._recentPurchases.size(), 1u) << c.what << ": the purchase stays listed";
    }
}

TEST_F(PersonScripts, ScriptsReadAndSetThePerson)
{
    Probe probe;
    probe.x = 12.9f;
    probe.y = 34.2f;
    probe._arrow = 6;
    expose(probe);
    // The position reaches scripts as whole numbers, cut and not rounded: 12.9 becomes 12.
    // SetPosInRain merely stores the place and the arrow; GoToRainPos uses them later.
    Core::DoString("local p = probe:GetPos()\n"
                   "pos = p.x .. ',' .. p.y\n"
                   "arrow = probe:GetArrow()\n"
                   "garden = probe:FromGarden()\n"
                   "menu = probe:InMainMenu()\n"
                   "probe:SetPosInRain(40, 50, 3)\n");
    EXPECT_EQ(LuaGlobal<std::string>("pos"), "12,34");
    EXPECT_EQ(LuaGlobal<int>("arrow"), 6);
    EXPECT_TRUE(LuaGlobal<bool>("garden"));
    EXPECT_FALSE(LuaGlobal<bool>("menu"));
    probe.GoToRainPos();
    ASSERT_EQ(probe.GetActions().size(), 1u);
    const PersonAction& walk = probe.GetActions().front();
    EXPECT_EQ(walk.kind, PersonAction::kWalk);
    EXPECT_EQ(walk.target, IPoint(40, 50));
    EXPECT_EQ(walk.arrow, 3);
    EXPECT_FLOAT_EQ(walk.walkSpeed, 2.0f);

    // Now the person stands exactly on the stored place, so there is nowhere to walk. The queue
    // holds a single action again: the earlier walk is gone and a wait of 5 s has taken its place.
    probe.SetPosition(IPoint(40, 50));
    probe.GoToRainPos();
    ASSERT_EQ(probe.GetActions().size(), 1u);
    EXPECT_EQ(probe.GetActions().front().kind, PersonAction::kWait) << "already sheltered";
    EXPECT_EQ(probe.GetActions().front().time, 5.0f);
}

} // namespace
