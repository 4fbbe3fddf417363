// The shop's tutorial steps: the messages that queue the steps of
// "Tutorial_Shop.xml" on the shop's tutorial, close its dialog or skip it,
// and send the farmer to the place where he stands for the step shown.
#include "Shop/Shop.h"

#include <initializer_list>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/MessageManager.h"
#include "People/LittlePeople.h"

std::string currentTrainStep;

namespace {

// Recorded as shown, in this order, when the player skips the greeting and
// with it the shop's first lessons.
const char* const kSkippedHints[] = {"TrainHello1",           "TrainHello2",           "TrainHello3",
                                     "TrainAfterFirstLevel1", "TrainAfterFirstLevel2", "TrainAfterFirstLevel3",
                                     "TrainDesignButton",     "TrainDesignFirst",      "TrainDesignEmpty"};

bool hintShown(const char* name) { return !gameInfo || gameInfo->HintWasShowed(name); }

void tellFarmer(const Message& message)
{
    if (currentPersons.farmer)
        currentPersons.farmer->AcceptMessage(message);
}

} // namespace

void Shop::queueTutorial(std::initializer_list<const char*> names, bool needSwitch)
{
    // Whatever ran is dropped: the queue holds the tutorial alone, tagged
    // with its first step, which the queue records as shown when it starts.
    taskQueue.AcceptMessage(Message("Stop"));
    taskQueue.AddTask(&tutorial, *names.begin());
    for (const char* name : names)
        tutorial.AddTutorial(name, needSwitch);
    taskQueue.AcceptMessage(Message("Start"));
}

void Shop::startTrainWindow(const char* step)
{
    currentTrainStep = step;
    AcceptMessage(Message("StartTrainWindow"));
}

bool Shop::acceptTutorialMessage(const Message& message)
{
    if (message.is("ShowHelloTutorial")) {
        if (hintShown("TrainHello1"))
            return true;
        queueTutorial({"TrainHello1", "TrainHello2", "TrainHello3"}, false);
        startTrainWindow("TrainHello1");
        tellHall(Message("RefreshPathMaps"));
    } else if (message.is("ShowHelloTrain2") || message.is("ShowHelloTrain3")) {
        tutorial.CloseDialog();
        startTrainWindow(message.is("ShowHelloTrain2") ? "TrainHello2" : "TrainHello3");
    } else if (message.is("ShowTutorialAfter1Lvl")) {
        if (hintShown("TrainAfterFirstLevel2"))
            return true;
        queueTutorial({"TrainAfterFirstLevel2", "TrainAfterFirstLevel3"}, true);
        gameInfo->ShowHint("TrainAfterFirstLevel2");
        startTrainWindow("TrainAfterFirstLevel2");
    } else if (message.is("ShowDesignButton")) {
        queueTutorial({"TrainDesignButton"}, true);
    } else if (message.is("ShowDesignEmpty")) {
        queueTutorial({"TrainDesignEmpty"}, true);
    } else if (message.is("ShowDesignFirst")) {
        taskQueue.AcceptMessage(Message("Stop"));
        taskQueue.AddTask(&tutorial, message.getData());
        // The step with its arrow toward "pos"; without it, as the file has it.
        AddArrowTutorial(message);
        taskQueue.AcceptMessage(Message("Start"));
    } else if (message.is("ShowTrainOptions")) {
        queueTutorial({"TrainScreenSaver"}, true);
    } else if (message.is("ShowTrainMoreGames")) {
        queueTutorial({"TrainMoreGames"}, true);
    } else if (message.is("ShowTrainLetter")) {
        // A letter step already under way is not started again.
        if (tutorial.IsCurrentStep("TrainLetter") || tutorial.IsCurrentStep("TrainLetterTom"))
            return true;
        const bool tomBrings = gameInfo && gameInfo->getGardenIter() == 3;
        queueTutorial({tomBrings ? "TrainLetterTom" : "TrainLetter"}, true);
    } else if (message.is("HideTrain")) {
        tutorial.CloseDialog();
    } else if (message.is("DontShowTrain")) {
        // The running tutorial takes it as a press of its skip button.
        taskQueue.AcceptMessage(Message("TutSkipBtn", "press"));
    } else if (message.is("TutSkipBtn", "press")) {
        tutorial.AcceptMessage(message);
    } else if (message.is("SkipHelloTrainYes")) {
        taskQueue.AcceptMessage(Message("SkipTrainYes", "press"));
        if (gameInfo)
            for (const char* hint : kSkippedHints)
                gameInfo->ShowHint(hint);
        tellFarmer(Message("EndMainMenuMode"));
    } else if (message.is("StartTrainWindow")) {
        tellFarmer(Message("StartTutorial", currentTrainStep));
    } else if (message.is("EnterDogName")) {
        // No target layer: the top layer's handler opens the name entry.
        Core::messageManager.putMessage(Message("PushDogName"));
    } else if (message.is("OnClickTutorialList")) {
        const std::string step = message.getData();
        taskQueue.AcceptMessage(Message("Clear"));
        taskQueue.AcceptMessage(Message("Stop"));
        taskQueue.AddTask(&tutorial, step);
        tutorial.AddTutorial(step, true);
        taskQueue.AcceptMessage(Message("Start"));
    } else {
        return false;
    }
    return true;
}
