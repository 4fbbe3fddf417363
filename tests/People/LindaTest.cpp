// Linda: her settings file, where her messages go, breaking off what she
// does, parking, and the talk animations she moves through while she talks.
#include "LindaTestSupport.h"
#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Hall/Hall.h"
#include "math/Random.h"

namespace {

using LindaSettings = LindaTest;
using LindaMessages = LindaTest;
using LindaParking = LindaTest;
using LindaTalk = LindaTest;

// Some entries are given twice on purpose: the phrase Hi and the StateProbability table. In both
// cases the first one counts, so Hi keeps only the action A and the random actions hold Walk but
// not Sit; the repeated phrase is also logged.
TEST_F(LindaSettings, HerFileFillsHerListsAndTheFirstWeightTableOnlyAndAReloadReplacesThem)
{
    writeSettings(LindaSettingsXml(
        {{"top", "<sound prefix='LindaClick' count='2' delay='1'/>"
                 "<ContinueAnimForText><ContinueAnim name='Linda_Stand'/><IdleAnim name='Linda_Ochki'/>"
                 "</ContinueAnimForText>"
                 "<WalkAnimV><WalkAnimVOne v='10'/><WalkAnimVOne v='20'/><WalkAnimVOne v='30'/>"
                 "<WalkAnimVOne v='40'/><WalkAnimVOne v='50'/><WalkAnimVOne v='60'/></WalkAnimV>"
                 "<WalkAnim name='Linda_Walk0'/><StayAnim name='Linda_Stand0'/><StayAnim name='Linda_Ochki0'/>"
                 "<TalkWindowOffset><Offset x='5' y='5'/></TalkWindowOffset>"},
         {"Behaviour", "<OutPurchasePoints><Purchase name='Bench'><IPoint x='1' y='2' arrow='3'/></Purchase>"
                       "</OutPurchasePoints>"
                       "<ActiveTalking><Hello><Phrase namePhrase='Hi'><Actions><LuaParam name='A'/></Actions></Phrase>"
                       "<Phrase namePhrase='Hi'><Actions><LuaParam name='B'/></Actions></Phrase></Hello></ActiveTalking>"
                       "<PackTalking><Phrase idPhrase='Pack'><Text id='P1'/><Text id='P2'/></Phrase></PackTalking>"
                       "<StateProbability><State name='Walk' probability='3'/></StateProbability>"
                       "<StateProbability><State name='Sit' probability='5'/></StateProbability>"}}));
    Lady linda;
    EXPECT_EQ(linda._clickSoundPrefix, "LindaClick");
    EXPECT_EQ(linda._continueAnims, std::vector<std::string>{"Linda_Stand"});
    EXPECT_EQ(linda._idleAnims, std::vector<std::string>{"Linda_Ochki"});
    EXPECT_EQ(linda._walkAnimRates, (std::vector<float>{10, 20, 30, 40, 50, 60})) << "any number of rates";
    EXPECT_EQ(linda._walkAnims.count("Linda_Walk0"), 1u);
    // The two StayAnim entries make up this count; the WalkAnim is kept in a list of its own.
    EXPECT_EQ(linda._animations.size(), 2u);
    ASSERT_EQ(linda._outPurchasePoints["Bench"].size(), 1u);
    EXPECT_EQ(linda._outPurchasePoints["Bench"][0].position, IPoint(1, 2));
    ASSERT_EQ(linda._activeTalks["Hi"].size(), 1u) << "the first phrase of a name is kept";
    EXPECT_EQ(linda._activeTalks["Hi"][0].name, "A");
    EXPECT_TRUE(logHas("\"Hi\" is given again"));
    EXPECT_EQ(linda._talkPacks["Pack"], (std::vector<std::string>{"P1", "P2"}));
    ASSERT_EQ(linda._randomActions.size(), 1u);
    EXPECT_EQ(linda._randomActions.begin()->first, "Walk") << "the first table";
    EXPECT_TRUE(linda._stateProbabilities.empty());
    EXPECT_FALSE(linda.IsParked());

    // The second file leaves the lists out, so whatever survives the reload could only be left
    // over from the first.
    writeSettings(LindaSettingsXml());
    EXPECT_TRUE(linda.LoadSettings());
    EXPECT_TRUE(linda._walkAnimRates.empty());
    EXPECT_TRUE(linda._animations.empty());
    EXPECT_TRUE(linda._activeTalks.empty());
    EXPECT_TRUE(linda._randomActions.empty());
    EXPECT_TRUE(linda._outPurchasePoints.empty());
}

TEST_F(LindaSettings, WithoutHerFileTheLogSaysSoAndSheStaysParked)
{
    // The file must be gone before she is made, since her constructor is what reads it.
    std::filesystem::remove(maps->path() / Linda::kSettingsFile);
    Lady linda;
    EXPECT_TRUE(logHas(Linda::kSettingsFile));
    EXPECT_TRUE(linda.IsParked());
    linda.MouseMove(IPoint(400, 320));
    EXPECT_FALSE(linda.MouseDown(IPoint(400, 320)));
    EXPECT_TRUE(linda.received.empty());
    // Her logic script would count each question in lindaAsked; three seconds without one show
    // that parking holds back her updates as well as her clicks.
    linda.RunFor(3.0f);
    EXPECT_EQ(LuaGlobal<int>("lindaAsked"), 0) << "parked, she asks her logic nothing";
}

TEST_F(LindaSettings, SheIsTheCurrentLindaInHerPlainStayAndSavedWithHerOwnTypeAndDepth)
{
    Lady linda;
    EXPECT_EQ(currentPersons.linda, &linda);
    EXPECT_EQ(linda._personName, "Linda");
    EXPECT_EQ(linda._defaultAnim, "Linda_Ochki");
    // The current animation is the default name with the arrow, here 0, added at its end.
    EXPECT_EQ(linda._currentAnim, "Linda_Ochki0");
    EXPECT_EQ(linda.GetLogicMode(), PeopleParent::kNormalMode);
    // The bound is changed to a value that must not reach the file: what is saved is 40, not the 7
    // she has at the moment.
    linda.yBound = 7.0f;
    TiXmlElement saved("Object");
    linda.SaveSettings(&saved);
    EXPECT_STREQ(saved.Attribute("type"), "Linda");
    EXPECT_STREQ(saved.Attribute("yBound"), "40");
}

TEST_F(LindaMessages, HerOwnNamesGoToTheGardenAndTheRestToHerScriptAndTheBase)
{
    ListeningGarden garden;
    Core::DoString("lindaTold = '' function Linda_AcceptMessage(m) lindaTold = m:getPublisher() end");
    // The expected garden entries are the message's name, then a slash and its data if it has
    // data. ReadyToDialog arrives under another name and, like FinishDialogAction, is signed with
    // hers although the message carried no data. NotActiveLinda reaches neither garden nor script
    // and only clears the flag; a name she does not know goes to the script.
    const struct
    {
        Message message;
        std::vector<std::string> garden;
        const char* script;
    } cases[] = {
        {Message("ReadyToDialog"), {"PersReadyToDialog/Linda"}, ""},
        {Message("FinishDialogAction"), {"FinishDialogAction/Linda"}, ""},
        {Message("ActiveLinda"), {"ActiveLinda"}, ""},
        {Message("ClickInDialog", "Linda"), {"ClickInDialog/Linda"}, ""},
        {Message("NotActiveLinda"), {}, ""},
        {Message("Wave"), {}, "Wave"},
    };
    for (const auto& c : cases) {
        Core::DoString("lindaTold = ''");
        garden.got.clear();
        Lady linda;
        // The flag starts set for each message, so the check at the end of the loop can tell that
        // NotActiveLinda alone clears it.
        gameInfo->setLocalBool("ActiveLinda", true);
        linda.AcceptMessage(c.message);
        EXPECT_EQ(garden.got, c.garden) << c.message.getPublisher();
        EXPECT_EQ(LuaGlobal<std::string>("lindaTold"), c.script) << c.message.getPublisher();
        EXPECT_EQ(gameInfo->getLocalBool("ActiveLinda", true), !c.message.is("NotActiveLinda"));
    }
}

TEST_F(LindaMessages, TheHallsLindaTellsTheGardenHerReadinessAndTheHallEndsHerDialog)
{
    maps->write("Hall_Purchases.xml", "<Hall><Objects/><Purchases/></Hall>");
    ListeningHall hall;
    Lady linda(false);
    {
        // The garden lives only inside this block, so the same four messages can be sent again
        // after it, when there is no garden to take them.
        ListeningGarden garden;
        for (const char* name : {"ReadyToDialog", "FinishDialogAction", "ActiveLinda", "ClickInDialog"})
            linda.AcceptMessage(Message(name, "Linda"));
        EXPECT_EQ(garden.got, (std::vector<std::string>{"PersReadyToDialog/Linda", "FinishDialogAction/Linda",
                                                        "ActiveLinda/Linda", "ClickInDialog/Linda"}))
            << "the garden gathers the readiness for its dialogs, from the hall too";
        EXPECT_TRUE(hall.got.empty()) << "the hall does not take them";

        // Breaking off in a dialog sends the end of the dialog to the scene she belongs to, so the
        // hall hears it and the garden's count stays at 4.
        linda._dialogPlace = 1;
        currentPersons.linda = nullptr;
        linda.FastFinishCurrentBehaviuor(false);
        EXPECT_EQ(hall.got, std::vector<std::string>{"AllFinishDialog"}) << "her dialog ends in her own scene";
        EXPECT_EQ(garden.got.size(), 4u);
        // The end of the dialog did not come back to her, so she is taken out of it by hand before
        // the messages below.
        linda._dialogPlace = 0;
    }
    // No garden: nobody is told.
    hall.got.clear();
    for (const char* name : {"ReadyToDialog", "FinishDialogAction", "ActiveLinda", "ClickInDialog"})
        linda.AcceptMessage(Message(name, "Linda"));
    EXPECT_TRUE(hall.got.empty());
}

// Breaking off takes two routes. In a dialog she only sends AllFinishDialog and leaves her queue
// alone; the clearing happens when that message's handling comes back to her as the current Linda.
// Outside a dialog she clears everything herself.
TEST_F(LindaMessages, BreakingOffEmptiesHerQueueHerTalkAndHerWayButInADialogTheGardenEndsIt)
{
    ListeningGarden garden;
    Lady linda;
    linda.Wait(5.0f);
    linda.Wait(5.0f);
    linda._dialogPlace = 2;
    // Not the current Linda, whom the garden's end of a dialog reaches.
    currentPersons.linda = nullptr;
    linda.FastFinishCurrentBehaviuor(false);
    EXPECT_EQ(garden.got, std::vector<std::string>{"AllFinishDialog"});
    EXPECT_EQ(linda._actions.size(), 2u) << "the dialog's end is the garden's";
    // Current again, she is reached by the garden's handling within the same call, which sets her
    // place to 0 and empties the queue.
    currentPersons.linda = &linda;
    linda.FastFinishCurrentBehaviuor(false);
    EXPECT_EQ(linda._dialogPlace, 0) << "the garden took her out of the dialog";
    EXPECT_TRUE(linda._actions.empty());

    // Each thing that breaking off must undo is filled first: the queue, the way, the depth and
    // the talk. The depth returns to her base value, not to zero.
    linda.Wait(5.0f);
    linda._route.resize(3);
    linda.yBound = 99.0f;
    linda._talkQueue.emplace_back();
    linda.FastFinishCurrentBehaviuor(false);
    EXPECT_TRUE(linda._actions.empty());
    EXPECT_TRUE(linda._talkQueue.empty());
    EXPECT_TRUE(linda._route.empty());
    EXPECT_EQ(linda.yBound, linda._baseYBound);
}

// Sending her away drops the walk, moves her at once to the waiting place of her scene and queues
// one wait. The flag is cleared by the end of that wait, not by the parking itself.
TEST_F(LindaParking, SentAwaySheWaitsAtHerPlaceOfTheSceneAndClearsActiveLindaWhenTheWaitEnds)
{
    const struct
    {
        bool inGarden;
        IPoint place;
    } cases[] = {{true, IPoint(1080, -20)}, {false, IPoint(456, 588)}};
    for (const auto& c : cases) {
        Core::DoString("lindaAsked = 0");
        gameInfo->setLocalBool("ActiveLinda", true);
        Lady linda(c.inGarden);
        linda.WalkTo(20, 20, 1, 1.0f);
        linda.SetActive(false);
        EXPECT_EQ(linda.GetPos(), c.place) << c.inGarden;
        EXPECT_TRUE(linda.IsParked());
        ASSERT_EQ(linda._actions.size(), 1u);
        EXPECT_EQ(linda._actions.front().kind, PersonAction::kWait);
        // The two runs bracket the wait: after 0.75 seconds the flag is still set, and after 1.25
        // it is cleared.
        linda.RunFor(0.75f);
        EXPECT_TRUE(gameInfo->getLocalBool("ActiveLinda", false)) << "not before the wait ends";
        linda.RunFor(0.5f);
        EXPECT_FALSE(gameInfo->getLocalBool("ActiveLinda", true)) << c.inGarden;
        linda.RunFor(2.0f);
        EXPECT_EQ(LuaGlobal<int>("lindaAsked"), 0) << "parked, she asks her logic nothing";
        EXPECT_EQ(linda.GetPos(), c.place);

        // The parking wait has run out by now, so this is the only action in her queue, and it
        // must survive being broken off while she is parked.
        linda.Wait(5.0f);
        linda.FastFinishCurrentBehaviuor(true);
        EXPECT_EQ(linda._actions.size(), 1u) << "parked, nothing of hers is broken off";
        linda.SetActive(true);
        EXPECT_FALSE(linda.IsParked());
    }
}

// Stopping swaps the walk for a single long action, so she neither goes on nor asks for something
// new; letting her go removes that action and does not bring the walk back.
TEST_F(LindaParking, StoppedSheStaysInHerStayForAHundredSeconds)
{
    Lady linda;
    linda.WalkTo(20, 20, 1, 1.0f);
    linda.SetStopped(true);
    ASSERT_EQ(linda._actions.size(), 1u);
    EXPECT_EQ(linda._actions.front().time, 100.0f);
    EXPECT_EQ(linda._walkStyle, PeopleParent::kIdleStyle);
    linda.SetStopped(false);
    EXPECT_TRUE(linda._actions.empty());
}

TEST_F(LindaTalk, ATalkStartIsNeverChosenTwiceRunning)
{
    // A fixed seed makes the 200 choices the same in each run, so the check that all three starts
    // turn up cannot fail by chance.
    math::SeedRandom(85);
    Lady linda;
    std::string last;
    std::map<std::string, int> seen;
    for (int n = 0; n < 200; ++n) {
        // Playback is set backwards before each choice to show that choosing a start turns it
        // forward again.
        linda._reversePlayback = true;
        const std::string chosen = linda.ChooseTalkAnim();
        EXPECT_NE(chosen, last) << n;
        EXPECT_FALSE(linda._reversePlayback);
        last = chosen;
        ++seen[chosen];
    }
    EXPECT_EQ(seen.size(), 3u);
    for (const char* name : {"Linda_ToTalkOne", "Linda_ToTalkTwo", "Linda_ToTalkThree"})
        EXPECT_GT(seen[name], 0) << name;
}

// The seed whose next RandomBetween(0, 6) gives r.
unsigned SeedForRoll(int r)
{
    // Trying a seed uses up its first number, so the caller must seed again with the result before
    // the code under test draws. An r the call cannot give would keep this loop running forever.
    for (unsigned seed = 1;; ++seed) {
        math::SeedRandom(seed);
        if (RandomBetween(0, 6) == r)
            return seed;
    }
}

// While she talks, a start played forward leads to its loop. The loop goes on or, depending on the
// roll, leaves through its own start played backwards; once that has ended, a new start is chosen.
// Linda_TalkOne, for example, goes on at roll 2 and leaves at 3, while Linda_TalkTwo still goes on
// at 4 and leaves at 5. An animation she does not have falls back to Linda_Stand.
TEST_F(LindaTalk, WhileSheTalksHerStayMovesFromTalkStartToLoopAndBackAndOtherwiseTheScriptNamesIt)
{
    // The script decides only when she is not talking: a time of 2.0 gives Linda_Ochki and 0.5
    // gives Linda_Stand.
    Core::DoString("function LindaGetNameIdleAnim(t) return t > 1 and 'Linda_Ochki' or 'Linda_Stand' end");
    const char* const all[] = {"Linda_Stand",     "Linda_Ochki",     "Linda_ToTalkOne", "Linda_ToTalkTwo",
                               "Linda_ToTalkThree", "Linda_TalkOne", "Linda_TalkTwo",   "Linda_TalkThree"};
    const struct
    {
        const char* current;
        bool reversed;
        bool talking;
        int roll;
        float time;
        const char* next; // "choice": a talk start other than the last one
        bool reversedAfter;
    } cases[] = {
        {"Linda_Stand2", false, false, 0, 2.0f, "Linda_Ochki2", false},
        {"Linda_Stand2", false, false, 0, 0.5f, "Linda_Stand2", false},
        {"Linda_Gone2", false, true, 0, 2.0f, "Linda_Stand2", false},
        {"Linda_ToTalkOne2", false, true, 0, 0.0f, "Linda_TalkOne2", false},
        {"Linda_ToTalkOne2", true, true, 0, 0.0f, "choice", false},
        {"Linda_ToTalkTwo2", false, true, 0, 0.0f, "Linda_TalkTwo2", false},
        {"Linda_ToTalkTwo2", true, true, 0, 0.0f, "choice", false},
        {"Linda_ToTalkThree2", false, true, 0, 0.0f, "Linda_TalkThree2", false},
        {"Linda_TalkOne2", false, true, 2, 0.0f, "Linda_TalkOne2", false},
        {"Linda_TalkOne2", false, true, 3, 0.0f, "Linda_ToTalkOne2", true},
        {"Linda_TalkTwo2", false, true, 4, 0.0f, "Linda_TalkTwo2", false},
        {"Linda_TalkTwo2", false, true, 5, 0.0f, "Linda_ToTalkTwo2", true},
        {"Linda_TalkThree2", false, true, 5, 0.0f, "Linda_ToTalkThree2", true},
        {"Linda_Stand2", false, true, 0, 0.0f, "choice", false},
    };
    for (const auto& c : cases) {
        Lady linda;
        // Looking a name up in the map adds an empty entry, which is enough for the name to count
        // as hers; Linda_Gone is left out of the list for the fallback case.
        for (const char* base : all)
            linda._animations[std::string(base) + "2"];
        linda._currentAnim = c.current;
        linda._reversePlayback = c.reversed;
        // The last start is set to the first one, Linda_ToTalkOne, so a choice can only give the
        // second or third, as checked below.
        linda._lastTalkAnim = 0;
        linda._walkStyle = PeopleParent::kStayStyle;
        if (c.talking)
            linda._talkQueue.emplace_back();
        // Arrow 6 is drawn with the pictures of arrow 2 mirrored, which is why each name in the
        // table ends in 2.
        linda._arrow = 6;
        // Seeding comes last, after she is made and set up, so the wanted roll is the first number
        // StartIdle draws.
        math::SeedRandom(SeedForRoll(c.roll));
        linda.StartIdle(c.time);
        const std::string what = std::string(c.current) + (c.reversed ? " backwards" : "");
        if (std::string(c.next) == "choice")
            EXPECT_TRUE(linda._currentAnim == "Linda_ToTalkTwo2" || linda._currentAnim == "Linda_ToTalkThree2")
                << what << " gave " << linda._currentAnim;
        else
            EXPECT_EQ(linda._currentAnim, c.next) << what;
        EXPECT_EQ(linda._reversePlayback, c.reversedAfter) << what;
        EXPECT_TRUE(linda._mirrored) << "arrow 6 is 2 mirrored";
        EXPECT_EQ(linda._walkStyle, PeopleParent::kIdleStyle);
    }
}

TEST_F(LindaTalk, WalkingWithSomethingInHandIsReportedOnceAndMovesNoFrame)
{
    Lady linda;
    linda._handObject = "Basket";
    // The same failure comes up on each of the five calls, yet the game's count of failed checks
    // must stop at 1, or a walk would report it with every step.
    for (int n = 0; n < 5; ++n)
        linda.SetWalkFrame(1, 10.0f);
    EXPECT_TRUE(logHas("Linda hasn't object Basket"));
    EXPECT_EQ(gameInfo->getLocalInt("NumOfAssert", 0), 1);
}

} // namespace
