// The stories between levels: a newspaper, a letter in the post, a phone
// talk, a cut-scene, a character dialog and the end of the game. The shop
// clears the screen for them, hands them to whoever plays them, and when
// they end returns to the shop and calls the scripts back.
#include "Shop/Shop.h"

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/Log.h"
#include "Core/ScriptCall.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/MessageValues.h"
#include "People/Tom.h"
#include "Shop/SlidingPanel.h"

namespace {

// The link of the links file that a letter's help button opens.
const char* const kHelpLink = "HelpRadur";

void logStart(const std::string& what, const std::string& name, const char* colour = "Green")
{
    Core::globalLog.WriteColored(what + name, colour);
}

} // namespace

bool Shop::acceptStoryMessage(const Message& message)
{
    if (message.is("HistoryInfo")) {
        onHistoryInfo(message);
    } else if (message.is("StartSavedStory")) {
        onStartSavedStory(message);
    } else if (message.is("ShowMult")) {
        if (mode == ModeMainMenu)
            return true;
        logStart("StartMult ", currentHistory);
        beginStory(StoryMult);
        HidePanelsNow();
    } else if (message.is("StartLetter")) {
        if (mode == ModeMainMenu)
            return true;
        if (gameInfo)
            gameInfo->setLocalString("LetterArrived", "");
        previousMode = mode;
        beginStory(StoryLetter);
        PanelsOut();
        SetVeil(true, 0.0f, 0.5f);
    } else if (message.is("EndHistoryMode")) {
        onEndHistoryMode();
    } else if (message.is("EndHistory")) {
        onEndHistory(message);
    } else if (message.is("SkipHistoryButtonPress")) {
        onSkipHistoryButtonPress();
    } else if (message.is("OnKillDialog")) {
        if (mode == ModeVevez)
            vevez.AcceptMessage(message);
    } else if (message.is("UnFadeGarden")) {
        SetVeil(false, 0.0f, 0.5f);
    } else if (message.is("CloseLetter")) {
        letterReader.Finish();
    } else if (message.is("HelpRadur")) {
        if (gameInfo)
            gameInfo->OpenLink(kHelpLink);
        moneyCounter.Add(1000, 1.0f);
        letterReader.Finish();
    } else if (message.is("Reward")) {
        moneyCounter.Add(1000, 1.0f);
    } else if (message.is("StartEndGameDialog")) {
        if (currentPersons.farmer)
            currentPersons.farmer->AcceptMessage(Message("StartTutorial", "EndOfGame"));
        if (currentPersons.tom)
            currentPersons.tom->AcceptMessage(Message("StartTutorial", "EndOfGame"));
        if (currentPersons.linda)
            currentPersons.linda->AcceptMessage(Message("StartTutorial", "EndOfGame"));
        dialogPlayer.Start("OnEndRestoresVevez", "OnEndRestoresVevezEndHandler", 100);
    } else {
        return false;
    }
    return true;
}

void Shop::beginStory(int kind)
{
    // The help page explains the page that a story covers; while it shows,
    // the shop and the scene hold still, so the story, and the panels that
    // come back after it, would never move.
    if (helpMode)
        tellScene(Message("EndHelpMode"));
    helpMode = false;
    helpFade = 0.0f;
    mode = ModeStory;
    storyKind = kind;
}

bool Shop::startHistory(const std::string& type, const Message& message, float newspaperDelay)
{
    const std::string& name = currentHistory;
    if (type == "newspaper" || type == "newspaper2" || type == "newspaperTom") {
        logStart("GetNewspaper ", name);
        newspaper.Show(name, newspaperDelay);
        SetVeil(true, newspaperDelay, 0.5f);
        beginStory(StoryNewspaper);
        tellHall(Message(type == "newspaper" ? "StartNewspaper"
                                             : type == "newspaper2" ? "StartNewspaper2" : "StartNewspaperTom"));
        HidePanelsNow();
    } else if (type == "mult") {
        logStart("StartMult ", name);
        beginStory(StoryMult);
        HidePanelsNow();
    } else if (type == "letter") {
        logStart("StartLetter ", name, "Letter");
        int money = 0;
        if (message.getVariables().findName("Money")) {
            money = MessageValues::Int(message, "Money", 0);
            if (gameInfo)
                gameInfo->setLocalInt("LetterMoney", money);
        }
        if (gameInfo)
            gameInfo->setLocalString("LetterArrived", name);
        // The mode stays: the story starts with the click on the letter
        // ("StartLetter").
        letterReader.Show(name, 2.0f, money);
    } else if (type == "phone") {
        logStart("StartPhone ", name);
        if (currentPersons.farmer)
            currentPersons.farmer->SetPosBeforePhoneDialog(name, 1.0f);
        idleTimer = 0.0f;
        beginStory(StoryPhone);
        HidePanelsNow();
    } else if (type == "endgame") {
        idleTimer = 0.0f;
        beginStory(StoryEndGame);
        HidePanelsNow();
        if (finishPanel)
            finishPanel->Move("in", nullptr, nullptr);
    } else if (type == "dialog") {
        logStart("StartDialog ", name);
        if (currentPersons.farmer)
            currentPersons.farmer->SetPosBeforeDialog(name, 0.1f);
        idleTimer = 0.0f;
        beginStory(StoryDialog);
        HidePanelsNow();
    } else {
        return false;
    }
    return true;
}

void Shop::onHistoryInfo(const Message& message)
{
    currentHistory = MessageValues::String(message, "nameHistory");
    const std::string type = MessageValues::String(message, "typeHistory");
    if (currentHistory.empty() || type.empty() || mode == ModeMainMenu) {
        // Kept, not replayed: the menu has no place for a story.
        if (mode == ModeMainMenu)
            deferredStory = message;
        return;
    }
    if (gameInfo)
        gameInfo->SetShowHistory(currentHistory);
    const float delay = type == "newspaper" ? 4.7f : type == "newspaper2" ? 1.0f : 2.5f;
    // A type of no story is marked as shown and starts nothing.
    startHistory(type, message, delay);
    tellHall(Message("HideRewardTimer"));
}

void Shop::onStartSavedStory(const Message& message)
{
    currentHistory = MessageValues::String(message, "nameHistory");
    const std::string type = MessageValues::String(message, "typeHistory");
    if (currentHistory.empty() || type.empty() || !gameInfo || !gameInfo->HistoryWasNotShow(currentHistory))
        return;
    gameInfo->SetShowHistory(currentHistory);
    // A story saved for later is one of these; it does not look at the
    // mode or hide the reward timer.
    if (type == "newspaper" || type == "newspaperTom" || type == "mult" || type == "letter" || type == "phone")
        startHistory(type, message, type == "newspaper" ? 4.7f : 2.5f);
}

void Shop::onEndHistoryMode()
{
    // Not counted: the story ends below, and once more when the panel is out.
    const Message end("EndHistory");
    if (skipHistoryPanel)
        skipHistoryPanel->Move("out", &end, this);
    if (finishPanel)
        finishPanel->Move("out", nullptr, nullptr);
    // A letter and a newspaper end on their own.
    if (storyKind == StoryPhone || storyKind == StoryMult || storyKind == StoryEndGame || storyKind == StoryDialog)
        AcceptMessage(Message("EndHistory"));
    if (dialogPlayer.IsActive()) {
        if (currentPersons.tom)
            currentPersons.tom->AcceptMessage(Message("EndTutorial"));
        if (currentPersons.farmer)
            currentPersons.farmer->AcceptMessage(Message("EndTutorial"));
    }
}

void Shop::onEndHistory(const Message& message)
{
    // The letter returns to the mode it interrupted.
    mode = mode == ModeStory && storyKind == StoryLetter ? previousMode : ModeShop;
    if (gardenOnScreen()) {
        // The update slides the panels in a little later.
        panelsDelay = 0.7f;
    } else {
        PanelsIn();
        tellHall(Message("ShowRewardTimer"));
    }
    storyKind = 0;
    tellScene(Message("EndHistory"));
    if (message.getData() == "skip") {
        ScriptCall("SkipHistory", currentHistory);
        currentHistory.clear();
    } else if (!currentHistory.empty()) {
        ScriptCall("AfterHistory", currentHistory);
        currentHistory.clear();
    }
}

void Shop::onSkipHistoryButtonPress()
{
    if (storyKind == StoryPhone) {
        tellHall(Message("StopPhoneCall"));
        if (currentPersons.farmer)
            currentPersons.farmer->AcceptMessage(Message("SkipDialog"));
        AcceptMessage(Message("EndHistory", "skip"));
    } else if (storyKind == StoryMult) {
        AcceptMessage(Message("EndHistory", "skip"));
    }
}
