// The shop's tutorial steps over a hall that records what reaches it and a
// farmer who keeps the messages he is sent: which steps each message queues
// on the shop's tutorial (and with which switch), which hint the task queue
// records, what the farmer and the hall are told, the skip and close
// messages on a running tutorial, and the farmer walking to his place for
// the step shown.
#include <gtest/gtest.h>

#include "People/FarmerTestSupport.h"
#include "ShopFlowSupport.h"

namespace {

using S = TaskTutorial::DialogState;

// The order matters: TutorialFile() derives each step's x from its index, and the first-design
// test expects TrainDesignFirst, at index 8, to stand at 100 + 20 * 8 = 260. The skip test walks
// the same list to see which hints were recorded.
const char* const kSteps[] = {"TrainHello1",          "TrainHello2",           "TrainHello3",
                              "TrainAfterFirstLevel1", "TrainAfterFirstLevel2", "TrainAfterFirstLevel3",
                              "TrainDesignButton",     "TrainDesignEmpty",      "TrainDesignFirst",
                              "TrainScreenSaver",      "TrainMoreGames",        "TrainLetter",
                              "TrainLetterTom"};

// Every step of the shop and the skip question, each at its own place with
// one arrow; the question asks with the two buttons the shop's file names.
std::string TutorialFile()
{
    std::string steps;
    int i = 0;
    for (const char* name : kSteps) {
        // The dialog and its arrow share this x, so a step read back from the file can be told
        // from its neighbours by position alone.
        const std::string x = std::to_string(100 + 20 * i++);
        steps += std::string("<tutorial_info name=\"") + name + "\" skip=\"true\"><pos x=\"" + x +
                 "\" y=\"300\"/><arrow x=\"" + x + "\" y=\"100\" angle=\"90\"/></tutorial_info>";
    }
    // Written apart from the loop because it is no step of kSteps: it has no arrow and no skip
    // attribute, and the loops over kSteps pass it by.
    steps += "<tutorial_info name=\"Tutorial-Skip\"><pos x=\"300\" y=\"300\"/></tutorial_info>";
    return "<Tutorial><tutorials>" + steps + "</tutorials></Tutorial>";
}

// Where the farmer stands for the steps the shop hands him.
const std::map<std::string, IPoint> kTrainPoints = {
    {"TrainHello1", IPoint(20, 10)}, {"TrainHello2", IPoint(0, 20)}, {"TrainAfterFirstLevel2", IPoint(10, 0)}};

// Gives each place the same arrow value, 3, which the walking test reads back from the farmer's
// first action.
std::string TrainXml()
{
    std::string points;
    for (const auto& [name, at] : kTrainPoints)
        points += "<Point name=\"" + name + "\" x=\"" + std::to_string(at.x) + "\" y=\"" + std::to_string(at.y) +
                  "\" arrow=\"3\"/>";
    return points;
}

// Adds the farmer to the hall and shop of the base fixture. The files are written in SetUp(), but
// nothing that uses them is built until a test calls start(), so a test can set up its state
// first.
class ShopTutorial : public ShopFlowTest
{
protected:
    // currentTrainStep lives outside the fixture and would carry a step over from an earlier test,
    // so it is cleared here as well as in TearDown().
    void SetUp() override
    {
        ShopFlowTest::SetUp();
        EnsureGameScripting();
        DefineIdleFarmerLogic();
        folder.write("Tutorial_Shop.xml", TutorialFile());
        folder.write(LittlePeople::kSettingsFile, FarmerSettingsXml({{"Train", TrainXml()}}));
        folder.write(LittlePeople::kPhoneDialogFile, "<DialogsFile/>");
        currentTrainStep.clear();
    }
    // The farmer goes first, while everything the base fixture set up is still there; the base
    // tears down last.
    void TearDown() override
    {
        farmer.reset();
        currentTrainStep.clear();
        ShopFlowTest::TearDown();
    }
    // The hall, the farmer in it and the shop, the player at the start of
    // the game.
    void start()
    {
        // The hall comes first, then the farmer who stands in it, then the shop whose messages
        // reach both. Tests that call this in a loop reset the shop at the end of each pass, so
        // that no shop outlives the hall it was made over.
        makeHall();
        farmer = std::make_unique<Farmer>(false);
        make();
    }
    // Goes straight into the shop, past the message manager's queue, so the effects can be checked
    // on the next line.
    void send(const std::string& name, const std::string& data = "") { shop->AcceptMessage(Message(name, data)); }
    // The tutorial's step switches, in queue order.
    std::vector<bool> switches() const
    {
        // Looks each step up by name, so a name queued twice reports the same step's switch twice.
        // A queued name must exist in the tutorial file, as the result of FindStep() is
        // dereferenced unchecked.
        std::vector<bool> out;
        for (const std::string& name : shop->tutorial.QueuedNames())
            out.push_back(shop->tutorial.FindStep(name)->needSwitch);
        return out;
    }
    // Drives the tutorial through the task queue, for at most 80 * 0.125 = 10 seconds. The
    // assertion at the end leaves this helper but not the calling test, which runs on after a
    // failure.
    void runUntilShown()
    {
        for (int i = 0; i < 80 && shop->tutorial.GetState() != S::kShown; ++i)
            shop->taskQueue.Update(0.125f);
        ASSERT_EQ(shop->tutorial.GetState(), S::kShown);
    }
    // Matches by prefix, because a message is kept as its name and data joined by a slash:
    // "StartTutorial" finds "StartTutorial/TrainHello1", and would also find a longer name that
    // begins the same way.
    std::vector<std::string> farmerHeard(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const std::string& m : farmer->received)
            if (m.rfind(name, 0) == 0)
                out.push_back(m);
        return out;
    }

    std::unique_ptr<Farmer> farmer;
};

TEST_F(ShopTutorial, EachStepMessageQueuesItsStepsOnceAndSendsTheFarmerToHisPlace)
{
    struct Case
    {
        const char* message;
        const char* data;
        std::vector<const char*> shownBefore;
        int purchases; // bought before: four to an iteration of the garden
        // Empty when the message must start nothing; the loop then clears the tutorial beforehand
        // and expects the task queue to stay idle.
        std::vector<std::string> queued;
        // Compared once per queued step, so it has no effect in a row that queues none.
        bool needSwitch;
        const char* trainStep; // handed to the farmer, "" for none
        bool refreshesHall;
    };
    // The greeting and the lessons after the first level come once: a recorded hint for their
    // first queued step stops them. ShowDesignButton and OnClickTutorialList queue their step
    // although its hint is recorded. For the letter, four purchases make iteration 1 and
    // TrainLetter, eight make iteration 2 and TrainLetterTom.
    const std::vector<Case> cases = {
        {"ShowHelloTutorial", "", {}, 0, {"TrainHello1", "TrainHello2", "TrainHello3"}, false, "TrainHello1", true},
        {"ShowHelloTutorial", "", {"TrainHello1"}, 0, {}, false, "", false},
        {"ShowTutorialAfter1Lvl", "", {}, 0, {"TrainAfterFirstLevel2", "TrainAfterFirstLevel3"}, true,
         "TrainAfterFirstLevel2", false},
        {"ShowTutorialAfter1Lvl", "", {"TrainAfterFirstLevel2"}, 0, {}, false, "", false},
        {"ShowDesignButton", "", {"TrainDesignButton"}, 0, {"TrainDesignButton"}, true, "", false},
        {"ShowDesignEmpty", "", {}, 0, {"TrainDesignEmpty"}, true, "", false},
        {"ShowTrainOptions", "", {}, 0, {"TrainScreenSaver"}, true, "", false},
        {"ShowTrainMoreGames", "", {}, 0, {"TrainMoreGames"}, true, "", false},
        {"ShowTrainLetter", "", {}, 4, {"TrainLetter"}, true, "", false},
        {"ShowTrainLetter", "", {}, 8, {"TrainLetterTom"}, true, "", false},
        {"OnClickTutorialList", "TrainHello2", {"TrainHello2"}, 0, {"TrainHello2"}, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + std::to_string(c.purchases) +
                     (c.shownBefore.empty() ? "" : " after " + std::string(c.shownBefore[0])));
        start();
        // The hints belong to the game's info, not to the shop, so those recorded in the previous
        // row would otherwise suppress steps in this one.
        game.info.ClearShowedHints();
        for (const char* hint : c.shownBefore)
            game.info.ShowHint(hint);
        // Twenty flags, the bought ones first: 4 purchases give "1111" and sixteen zeros. A count
        // above 20 would make the second length negative and the string constructor throw.
        game.info.SetGardenProgress(std::string(std::size_t(c.purchases), '1') + std::string(20 - c.purchases, '0'));
        // Something else runs: every step that comes takes its place.
        send("ShowTrainMoreGames");
        // Drops what building the scene and the step already running have sent, so the checks
        // below see the effects of this row's message alone.
        farmer->received.clear();
        hall->record.clear();
        // The step sent above would still be queued and fail the check for an empty queue. The
        // task queue and the tutorial hold their states separately, so both are told.
        if (c.queued.empty()) {
            shop->taskQueue.AcceptMessage(Message("Stop"));
            shop->tutorial.AcceptMessage(Message("Clear"));
        }

        send(c.message, c.data);
        EXPECT_EQ(shop->tutorial.QueuedNames(), c.queued);
        EXPECT_EQ(switches(), std::vector<bool>(c.queued.size(), c.needSwitch));
        if (!c.queued.empty()) {
            EXPECT_EQ(shop->taskQueue.CurrentTaskName(), "TaskTutorial");
            EXPECT_EQ(shop->tutorial.GetTag(), c.queued[0]);
            EXPECT_TRUE(game.info.HintWasShowed(c.queued[0])) << "the queue records the tag";
            EXPECT_EQ(shop->tutorial.GetState(), S::kWaiting) << "its first step has begun";
        } else {
            EXPECT_TRUE(shop->taskQueue.IsIdle());
        }
        // Tests the first character: an empty text means that the farmer must not hear of any
        // step.
        if (*c.trainStep) {
            EXPECT_EQ(currentTrainStep, c.trainStep);
            EXPECT_EQ(farmerHeard("StartTutorial"), std::vector<std::string>{std::string("StartTutorial/") + c.trainStep});
        } else {
            EXPECT_TRUE(farmerHeard("StartTutorial").empty());
        }
        // Checked in both directions: a row marked false fails if the hall is asked to refresh.
        EXPECT_EQ(hall->record.got("RefreshPathMaps"), c.refreshesHall);
        // None of the step messages is the hall's.
        EXPECT_FALSE(hall->record.got(c.message));
        shop.reset();
    }
}

// While one letter step is shown, a further request must neither queue the other letter's step nor
// begin the shown one again.
TEST_F(ShopTutorial, ALetterStepThatLeadsIsNotStartedAgain)
{
    start();
    for (int purchases : {0, 8}) {
        SCOPED_TRACE(purchases);
        game.info.SetGardenProgress(std::string(std::size_t(purchases), '1') + std::string(20 - purchases, '0'));
        send("ShowTrainLetter");
        const std::vector<std::string> queued = shop->tutorial.QueuedNames();
        ASSERT_EQ(queued.size(), 1u);
        runUntilShown();
        // No update runs between this reading and the comparison below, so a restart is what could
        // change the clock.
        const float clock = shop->tutorial.GetClock();

        // The letter still arriving: presses of PLAY ask again, at any iteration.
        for (int other : {0, 8}) {
            // One of the two values is the iteration already showing, the other would call for a
            // different one, so both kinds of repeat are covered.
            game.info.SetGardenProgress(std::string(std::size_t(other), '1') + std::string(20 - other, '0'));
            send("ShowTrainLetter");
        }
        EXPECT_EQ(shop->tutorial.QueuedNames(), queued);
        EXPECT_EQ(shop->tutorial.GetState(), S::kShown);
        EXPECT_FLOAT_EQ(shop->tutorial.GetClock(), clock) << "not restarted";
        // Ends the shown step, so that the second pass starts its own letter step instead of being
        // held back by this one.
        shop->taskQueue.AcceptMessage(Message("Stop"));
        shop->tutorial.AcceptMessage(Message("Clear"));
    }
}

TEST_F(ShopTutorial, TheFirstDesignStepGetsItsArrowTowardItsPointOrKeepsTheFilesWithoutOne)
{
    start();
    // Built by hand, since send() has no way to attach the "pos" variable.
    Message first("ShowDesignFirst", "TrainDesignFirst");
    first.getVariables().setPoint("pos", IPoint(530, 65));
    shop->AcceptMessage(first);
    EXPECT_EQ(shop->tutorial.QueuedNames(), std::vector<std::string>{"TrainDesignFirst"});
    EXPECT_EQ(shop->tutorial.GetTag(), "TrainDesignFirst");
    TutorialStep* step = shop->tutorial.FindStep("TrainDesignFirst");
    ASSERT_EQ(step->arrows.size(), 1u);
    // From (530, 65) the arrow moves by (-2, 30), which is 30 pixels long after rounding: almost
    // straight up, leaning slightly left.
    EXPECT_EQ(step->arrows[0].position, IPoint(528, 95)) << "30 pixels from the slot toward the centre";
    EXPECT_FLOAT_EQ(step->arrows[0].angle, 0.0f);
    EXPECT_EQ(shop->tutorial.GetState(), S::kWaiting);

    // Without "pos" the step still comes, as the file places it.
    shop.reset();
    // A new shop over the same hall and farmer: the arrow moved above belonged to the old shop's
    // step, and this one has the file's arrow again.
    make();
    // The first message recorded this hint too; cleared, the last check proves that the second
    // message records it.
    game.info.ClearShowedHints();
    shop->AcceptMessage(Message("ShowDesignFirst", "TrainDesignFirst"));
    EXPECT_EQ(shop->tutorial.QueuedNames(), std::vector<std::string>{"TrainDesignFirst"});
    step = shop->tutorial.FindStep("TrainDesignFirst");
    ASSERT_EQ(step->arrows.size(), 1u);
    EXPECT_EQ(step->arrows[0].position, IPoint(260, 100));
    EXPECT_FLOAT_EQ(step->arrows[0].angle, 90.0f);
    EXPECT_TRUE(game.info.HintWasShowed("TrainDesignFirst"));
}

TEST_F(ShopTutorial, SkippingTheGreetingRecordsTheFirstLessonsAndEndsTheTutorialAfterTheStepShown)
{
    start();
    send("ShowHelloTutorial");
    runUntilShown();
    farmer->received.clear();
    hall->record.clear();
    // Starting the greeting has itself recorded TrainHello1. Cleared here, every hint found below
    // comes from the skip.
    game.info.ClearShowedHints();

    send("SkipHelloTrainYes");
    EXPECT_EQ(shop->tutorial.QueuedNames(), std::vector<std::string>{"TrainHello1"}) << "nothing after it";
    EXPECT_EQ(shop->tutorial.GetState(), S::kDialogHides);
    for (const char* name : kSteps) {
        const std::string hint = name;
        // Nine of the thirteen steps match: three greetings, three after the first level and three
        // about designs. The screen saver, more games and both letter steps must stay unrecorded,
        // so they can still come later.
        const bool skipped = hint.rfind("TrainHello", 0) == 0 || hint.rfind("TrainAfterFirstLevel", 0) == 0 ||
                             hint.rfind("TrainDesign", 0) == 0;
        EXPECT_EQ(game.info.HintWasShowed(hint), skipped) << hint;
    }
    EXPECT_EQ(farmer->received, std::vector<std::string>{"EndMainMenuMode"});
    EXPECT_TRUE(hall->record.messages.empty());
}

TEST_F(ShopTutorial, TheSkipAndCloseMessagesReachTheRunningTutorialAndOtherSkipPressesTheHall)
{
    struct Case
    {
        const char* message;
        const char* data;
        std::vector<std::string> queued;
        int state;
        const char* hallHeard;
    };
    // A "press" acts on the tutorial, while "down" and "up" of the same button pass on to the hall
    // and leave the step shown. HideTrain closes the dialog without putting the question in.
    const Case cases[] = {
        // The skip question comes between the step and its copy.
        {"TutSkipBtn", "press", {"TrainHello1", "Tutorial-Skip", "TrainHello1", "TrainHello2", "TrainHello3"},
         S::kDialogHides, ""},
        {"DontShowTrain", "", {"TrainHello1", "Tutorial-Skip", "TrainHello1", "TrainHello2", "TrainHello3"},
         S::kDialogHides, ""},
        {"HideTrain", "", {"TrainHello1", "TrainHello2", "TrainHello3"}, S::kDialogHides, ""},
        {"TutSkipBtn", "down", {"TrainHello1", "TrainHello2", "TrainHello3"}, S::kShown, "TutSkipBtn/down"},
        {"TutSkipBtn", "up", {"TrainHello1", "TrainHello2", "TrainHello3"}, S::kShown, "TutSkipBtn/up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + "/" + c.data);
        start();
        // Without this the second row would queue nothing, as the first has recorded TrainHello1
        // and the greeting does not come twice.
        game.info.ClearShowedHints();
        send("ShowHelloTutorial");
        runUntilShown();
        // The greeting has already sent the hall its RefreshPathMaps, which would spoil the exact
        // comparison below.
        hall->record.clear();
        send(c.message, c.data);
        EXPECT_EQ(shop->tutorial.QueuedNames(), c.queued);
        EXPECT_EQ(shop->tutorial.GetState(), c.state);
        EXPECT_EQ(hall->record.messages,
                  *c.hallHeard ? std::vector<std::string>{c.hallHeard} : std::vector<std::string>{});
        shop.reset();
    }
}

TEST_F(ShopTutorial, TheFarmerWalksToThePlaceOfTheStepHandedToHim)
{
    start();
    send("ShowHelloTutorial");
    // Guards the indexing of the first action below; an empty list ends the test here.
    ASSERT_FALSE(farmer->_actions.empty());
    EXPECT_EQ(farmer->_logicMode, PeopleParent::kTutorialMode);
    EXPECT_EQ(farmer->_actions[0].target, kTrainPoints.at("TrainHello1"));
    EXPECT_EQ(farmer->_actions[0].arrow, 3);

    // The next hello text: the dialog closes and he moves on.
    runUntilShown();
    send("ShowHelloTrain2");
    EXPECT_EQ(currentTrainStep, "TrainHello2");
    EXPECT_EQ(shop->tutorial.GetState(), S::kDialogHides);
    ASSERT_FALSE(farmer->_actions.empty());
    EXPECT_EQ(farmer->_actions[0].target, kTrainPoints.at("TrainHello2"));

    // A step he has no place for leaves him where he is going.
    farmer->received.clear();
    // TrainHello3 is missing from kTrainPoints on purpose: the farmer receives the message, yet
    // his target remains that of TrainHello2.
    send("ShowHelloTrain3");
    EXPECT_EQ(farmer->received, std::vector<std::string>{"StartTutorial/TrainHello3"});
    EXPECT_EQ(farmer->_actions[0].target, kTrainPoints.at("TrainHello2"));

    // Any step the shop names again is handed on as it stands.
    currentTrainStep = "TrainAfterFirstLevel2";
    // The message carries no step of its own; the farmer gets the one that currentTrainStep holds,
    // here set directly by the test.
    send("StartTrainWindow");
    EXPECT_EQ(farmer->_actions[0].target, kTrainPoints.at("TrainAfterFirstLevel2"));
    EXPECT_TRUE(hall->record.named("StartTrainWindow").empty());
}

TEST_F(ShopTutorial, TheDogsNameEntryIsAskedOfTheTopLayer)
{
    start();
    // Empties the queue of anything sent while the scene was built, so that the single message
    // counted below is the shop's request.
    Core::messageManager.ClearAll();
    send("EnterDogName");
    ASSERT_EQ(Core::messageManager.mainQueueSize(), 1u);
    const Message queued = Core::messageManager.popMessage();
    EXPECT_EQ(queued.getPublisher(), "PushDogName");
    EXPECT_TRUE(queued.getTargetLayer().empty()) << "no layer named: the top one takes it";
    EXPECT_TRUE(hall->record.messages.empty());
}

} // namespace
