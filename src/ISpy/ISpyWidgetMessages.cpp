// The level widget's messages: the tutorial's, the level's stages, the test
// mode and the developer keys, then the board and the interface; and where
// a tutorial step puts its arrow and dialog.
#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/PlayerNotices.h"
#include "Core/ShownPath.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"
#include "ISpy/ISpyWidget.h"
#include "MM/Manager.h"
#include "Menus/MyCursor.h"
#include "Scene/GardenSounds.h"
#include "math/FPoint.h"

namespace {

// Receives the level widget's messages and drives the level through its stages. AcceptMessage
// offers a message to the tutorial group, then the level group, then the panel group, stopping at
// the first of the first two that knows it; unless told to stop, it then passes the message on to
// the board and the interface. The "preinit" branches settle levelId and check its files before
// the intro screen is told, "OnHideCrossISpy" opens a dialog or begins play, and "Find Item"
// counts customers until "end level" is due. These branches share levelId, LevelState and
// servedCustomers, which the end sequence reads as well. Tutorial steps are built from a target
// point by AddTutorialStep and handed to the tutorial.
const char* const kLogTitle = "ISpyWidget";

bool DevMode() { return gameInfo && gameInfo->getBool("DevMode"); }

Message WithInteger(const std::string& name, int value) { return Message(name, value); }

// "SwitchMode" to a developer widget of the level's layer.
void SwitchDeveloperWidget(const std::string& name)
{
    Layer* layer = Core::guiManager.getLayer("ISpyField");
    GUI::Widget* widget = layer ? layer->getWidget(name) : nullptr;
    if (!widget) {
        Core::LogError(kLogTitle, "no widget \"" + name + "\" in the layer \"ISpyField\" to switch");
        return;
    }
    widget->AcceptMessage(Message("SwitchMode"));
}

// "AddISpyMoney": its int "money" to the level's money panel; without one
// the message is logged and pays nothing.
void AddMoney(ISpyField& board, const Message& message)
{
    const auto& values = message.getVariables().values();
    const auto money = values.find("money");
    // The type is tested before the value is taken, since boost::get on a reference throws when
    // the variant holds another type.
    if (money == values.end() || money->second.type() != typeid(int)) {
        Core::LogError(kLogTitle, "\"AddISpyMoney\" without an int \"money\": nothing is paid");
        return;
    }
    board.GetMoneyCounter().Add(boost::get<int>(money->second));
}

} // namespace

void ISpyWidget::AcceptMessage(const Message& message)
{
    // Set by acceptLevel when test mode answers a message with a different one; the board and the
    // interface must then not see the first.
    bool stop = false;
    if (!acceptTutorial(message) && !acceptLevel(message, stop))
        acceptPanel(message);
    if (stop)
        return;
    // Handled messages come through here too, so a branch that returns true has not kept its
    // message from the board. The interface gets only the name, without data or variables.
    field.AcceptMessage(message);
    boardInterface.AcceptMessage(message.getPublisher());
    if (message.is("KeyPress") && DevMode())
        runDeveloperKey(Core::StrToInt(message.getData()));
}

// The tutorial's entries. The names of the three groups never meet, so the
// order of the groups keeps the order of the table.
bool ISpyWidget::acceptTutorial(const Message& message)
{
    if (message.is("OnClickTutorialList")) {
        tutorial.AcceptMessage(Message("Clear"));
        // The queue is halted while the task and its step are put in, and started again only when
        // both are there.
        taskQueue.AcceptMessage(Message("Stop"));
        taskQueue.AddTask(&tutorial, message.getData());
        AddTutorialStep(message);
        taskQueue.AcceptMessage(Message("Start"));
    } else if (message.is("TutSkipBtn", "press")) {
        idleReset();
        tutorial.AcceptMessage(message);
    } else if (message.is("ShowTrainTermo2")) {
        tutorial.AcceptMessage(Message("Clear"));
        taskQueue.AcceptMessage(Message("Stop"));
        taskQueue.AddTask(&tutorial, "TrainISpyTermo2");
        tutorial.AddTutorial("TrainISpyTermo2", true);
        taskQueue.AcceptMessage(Message("Start"));
    } else if (message.is("OnFreeCustomer")) {
        idleReset();
        // The flag makes this a single event: once customers have been started from one of the two
        // steps, later free customers change nothing here. At any other step the flag stays up and
        // the wait goes on.
        if (!helloTutorialPending)
            return true;
        if (tutorial.IsCurrentStep("TrainISpyHello2")) {
            helloTutorialPending = false;
            field.AcceptMessage(WithInteger("StartCustomers", 1));
            tutorial.SetSkipFlag(false);
            if (!tutorial.IsDialogNotShown())
                tutorial.CloseDialog();
        } else if (tutorial.IsCurrentStep("TrainISpyHello3")) {
            helloTutorialPending = false;
            field.AcceptMessage(WithInteger("StartCustomers", 1));
        }
    } else if (message.is("ShowTutorial")) {
        // Unlike a click in the tutorial list, this does not clear the tutorial first; only the
        // queue is halted.
        taskQueue.AcceptMessage(Message("Stop"));
        taskQueue.AddTask(&tutorial, message.getData());
        AddTutorialStep(message);
        taskQueue.AcceptMessage(Message("Start"));
    } else if (message.is("ClearTutorial")) {
        tutorial.AcceptMessage(Message("Clear"));
        taskQueue.AcceptMessage(Message("Stop"));
    } else if (message.is("ResetTutorialTime") || message.is("Find GroupItem")) {
        idleReset();
    } else if (message.is("SkipTrainNo", "press")) {
        idleReset();
        tutorial.CloseDialog();
    } else if (message.is("SkipTrainYes", "press")) {
        idleReset();
        if (helloTutorialPending)
            field.AcceptMessage(WithInteger("StartCustomers", 1));
        // Customers held back by this training are started now that it is skipped. The flag is
        // lowered so that a second press does not start them again on its account.
        if (termoTutorialPending) {
            termoTutorialPending = false;
            field.AcceptMessage(WithInteger("StartCustomers", 1));
        }
        tutorial.AcceptMessage(message);
    } else if (message.is("HelpMode")) {
        fieldActive = 0;
        idleReset();
    } else if (message.is("EndHelpMode")) {
        idleReset();
        fieldActive = 1;
    } else {
        // Lets AcceptMessage try the level group next.
        return false;
    }
    return true;
}

// The level's stages, the test mode and the level list.
bool ISpyWidget::acceptLevel(const Message& message, bool& stop)
{
    if (message.is("UpdateIterLevels")) {
        UpdateIterLevels(gameInfo->getGardenIter());
    } else if (message.is("SetNextLevelName")) {
        SetNextLevelName();
    } else if (message.is("FastFinishLevel")) {
        FastFinishLevel();
    } else if (message.is("DebugStartLevel")) {
        // An unknown name starts the list's first level.
        auto variant = variants.find(message.getData());
        // Takes the first variant whatever the play count, so ChooseLevelVariant and its cycle are
        // not involved.
        StartLevel(variant != variants.end() ? variant->second.first : std::string());
        sendSelf("OnHideCrossISpy");
    } else if (message.is("StartNewIter")) {
        startNewIteration();
    } else if (message.is("FirstStartLayer")) {
        LoadSettings();
    } else if (message.is("LockField")) {
        locked = true;
        idleReset();
    } else if (message.is("UnlockField")) {
        idleReset();
        locked = false;
        // The mode is read afresh at each unlock, so a change made while the field was locked
        // takes effect here.
        field.SetRelaxedCustomers(gameInfo && gameInfo->isRelaxMode());
    } else if (message.is("preinit level")) {
        gameInfo->UpdateISpyParameters();
        const std::string collector = gameInfo->getLocalString("CollectorLevel", "");
        // A waiting collector's level goes before the ordinary choice and overwrites "LevelName".
        // Its id comes from the variant's collector entry, not from the cycle of first, second and
        // third.
        if (!collector.empty()) {
            gameInfo->setLocalString("LevelName", collector);
            auto variant = variants.find(collector);
            levelId = variant != variants.end() ? variant->second.collector : std::string();
        } else {
            levelId = ChooseLevelVariant();
            // The stored name is not in the list, for example because the list has changed since
            // it was saved. The name is chosen anew and looked up once more; a second failure
            // leaves the id empty for checkLevelReady to deal with.
            if (levelId.empty()) {
                ResetNextLevelName();
                levelId = ChooseLevelVariant();
            }
        }
        // The intro screen is told only when this comes back empty. Otherwise the file name stays
        // in unreadableLevelFile and the level goes no further.
        unreadableLevelFile = checkLevelReady();
        if (unreadableLevelFile.empty())
            sendToIntro();
    } else if (message.is("preinit bonus level")) {
        // The data is taken as a level id directly, without a lookup in variants. The collector
        // and mode values are reset, so that nothing left from an earlier level makes a restart or
        // CompleteLevel treat this one as a collector's or a mode level.
        levelId = message.getData();
        gameInfo->setLocalString("CollectorLevel", "");
        gameInfo->setLocalString("ISpyMode", "normal");
        gameInfo->setLocalString("LevelName", levelId);
        gameInfo->UpdateISpyParameters();
        unreadableLevelFile = checkLevelReady();
        if (unreadableLevelFile.empty())
            sendToIntro();
    } else if (message.is("init level")) {
        InitLevel();
    } else if (message.is("init tutorial level")) {
        Message copy(message);
        if (copy.getVariables().findName("LevelName"))
            levelId = copy.getVariables().getString("LevelName");
        InitLevel();
    } else if (message.is("LoadLevel")) {
        if (ISpyTestMode) {
            const auto index = std::find(testLevelIds.begin(), testLevelIds.end(), message.getData());
            // An id that is not in the test list leaves the stored index alone, so test mode then
            // loads the level it was on.
            if (index != testLevelIds.end())
                gameInfo->setInt("EditISpyLevel", int(index - testLevelIds.begin()));
            sendSelf("StartTestMode");
            stop = true;
            return true;
        }
        idleReset();
        levelId = message.getData();
        StartLevel(levelId);
        // Has to follow StartLevel, which sets the state to Idle. This way in goes straight to
        // play, without the opening dialog.
        LevelState = LevelState::Playing;
    } else if (message.is("start level")) {
        LevelState = LevelState::Intro;
        MM::Manager::Instance().PlaySample("ISpyLevelBegin", false);
        musicDelay = 3.5f;
        // Tasks queued before the level began have waited for this moment. A queue with a task
        // already under way is left alone.
        if (!taskQueue.IsIdle() && taskQueue.HasNoCurrentTask())
            taskQueue.AcceptMessage(Message("Start"));
    } else if (message.is("StartTestMode") || message.is("PrevLevelTest") || message.is("NextLevelTest")) {
        gameInfo->setLocalString("CollectorLevel", "");
        const int n = int(testLevelIds.size());
        // Without levels the range 0 to n - 1 would be inverted, which std::clamp does not allow.
        if (n == 0) {
            Core::LogError(kLogTitle, "\"" + message.getPublisher() + "\" in test mode without levels: nothing loads");
            return true;
        }
        const int edited = gameInfo->getInt("EditISpyLevel");
        if (message.is("StartTestMode")) {
            gameInfo->setBool("IsSaveStat", false);
            testModeLoad(std::clamp(edited, 0, n - 1));
            sendSelf("OnHideCrossISpy");
        } else if (message.is("PrevLevelTest")) {
            // Both directions wrap around: with 5 levels, going back from 0 loads 4 and going on
            // from 4 loads 0. "StartTestMode" clamps instead.
            testModeLoad(edited - 1 < 0 ? n - 1 : edited - 1);
        } else {
            testModeLoad(edited + 1 >= n ? 0 : edited + 1);
        }
    } else if (message.is("end level") || message.is("end level no music")) {
        // In test mode a finished level leads to the next one, with no money settled and nothing
        // recorded.
        if (ISpyTestMode) {
            sendSelf("NextLevelTest");
            stop = true;
            return true;
        }
        const bool withMusic = message.is("end level");
        // Reads the desk's progress and the number served, so it comes before the board is told
        // that the level is over.
        SettleLevelMoney();
        // Only a collector's level ended by "end level" passes through the closing dialog. "end
        // level no music" takes the plain ending even for a collector.
        LevelState = withMusic && ISpyCollectorLevel == 1 ? LevelState::CollectorEnding : LevelState::Ending;
        field.OnLevelEnd();
        CompleteLevel(withMusic);
    } else if (message.is("Find Item")) {
        idleReset();
        servedCustomers += 1;
        if (customersText) {
            customersText->setParam("customer", Core::IntToString(servedCustomers));
            customersText->update();
        }
        const LevelInfo* level = currentLevel();
        // A level with a count of 10 ends at the tenth customer. A collector's level does not end
        // by this count, nor does one whose id is not in the list.
        if (ISpyCollectorLevel != 1 && level && servedCustomers >= level->count)
            sendSelf("end level");
        if (tutorial.IsCurrentStep("TrainISpyTermo2")) {
            tutorial.SetSkipFlag(false);
            // Customers start at once only if this hint was shown before. Otherwise the hint is
            // shown and this branch starts nobody.
            if (gameInfo->HintWasShowed("TrainISpyTermo1"))
                field.AcceptMessage(WithInteger("StartCustomers", 1));
            else
                gameInfo->ShowHint("TrainISpyTermo1");
        }
    } else if (message.is("ClearResource")) {
        field.ClearLevel();
        field.boardClock = 0.0f;
    } else if (message.is("CalcCountCostumers")) {
        // Replaces the running count instead of adding to it. The total on display changes only
        // when the message carries "max_count".
        servedCustomers = message.getIntegerParam();
        if (customersText) {
            customersText->setParam("customer", Core::IntToString(servedCustomers));
            Message copy(message);
            if (copy.getVariables().findName("max_count"))
                customersText->setParam("customers", Core::IntToString(copy.getVariables().getInt("max_count")));
        }
    } else if (message.is("OnHideCrossISpy")) {
        sendSelf("start level");
        const LevelInfo* level = currentLevel();
        const std::string dialog = level ? level->dialog : std::string();
        // A dialog the dialog file lacks would never end, and the level
        // would wait for it for ever.
        if (!dialog.empty() && !dialogPlayer.HasDialog(dialog))
            Core::LogError(kLogTitle, "the level \"" + levelId + "\" opens with the dialog \"" + dialog +
                                          "\", which DialogBeforeCollector.xml lacks: play begins without it");
        // While the dialog runs the state is OpeningDialog, and "OnKillDialog" turns it into
        // Playing. Without a dialog play begins here.
        if (!dialog.empty() && dialogPlayer.HasDialog(dialog)) {
            dialogPlayer.Start(dialog, "", 150);
            LevelState = LevelState::OpeningDialog;
            dialogClock = 0.0f;
        } else {
            dialogPlayer.Stop();
            LevelState = LevelState::Playing;
        }
    } else if (message.is("OnKillDialog")) {
        // The desk of a collector's level waits for the opening dialog to end. The state is tested
        // here because it is overwritten at the end of this branch.
        if (ISpyCollectorLevel == 1 && LevelState == LevelState::OpeningDialog)
            field.AcceptMessage(Message("StartDesk"));
        idleReset();
        // From any state but the closing dialog the level plays again, as
        // the game has always done: a dialog killed late (a fade ending
        // after the collector's level was over) turns an ending back to
        // play. Kept, since the dialog player and the scripts may rely on it.
        LevelState = LevelState == LevelState::ClosingDialog ? LevelState::CollectorComplete : LevelState::Playing;
    } else if (message.is("RestartLevel")) {
        // In test mode the level under edit is loaded again from its stored index, and
        // "RestartLevel" itself goes no further.
        if (ISpyTestMode) {
            sendSelf("StartTestMode");
            stop = true;
            return true;
        }
        idleReset();
        boardInterface.AcceptMessage("InitButterflies");
        // Both calls use the present levelId, so a restart repeats the same variant and does not
        // draw another.
        if (!gameInfo->getLocalString("CollectorLevel", "").empty())
            StartCollectorLevel(levelId);
        else
            StartLevel(levelId);
        // The start calls leave the state at Idle; this message takes the level on to its opening
        // dialog or to play.
        sendSelf("OnHideCrossISpy");
    } else if (message.is("SetCustParams")) {
        setCustomerParams(message.getIntegerParam());
    } else if (message.is("Show statistic")) {
        Core::messageManager.putMessage(Message("Show statistic"));
    } else if (message.is("start next level")) {
        // Leaves the widget through the message manager under another name, the same "end level"
        // that runEndSequence puts there after a collector's level.
        Core::messageManager.putMessage(Message("end level"));
    } else if (message.is("ExitLevel") || message.is("TutorialClickWithoutButton") ||
               message.is("OnFindISpyHint") || message.is("Hint")) {
        // Nothing of the widget's own: they are the board's and the
        // interface's.
    } else {
        // Sends the message on to acceptPanel.
        return false;
    }
    return true;
}

// The cursor, the money panel and the interface's butterflies.
void ISpyWidget::acceptPanel(const Message& message)
{
    if (message.is("SetActive")) {
        if (myCursor)
            myCursor->SetActive();
    } else if (message.is("AddISpyMoney")) {
        AddMoney(field, message);
    } else if (message.is("KillMoney")) {
        field.GetMoneyCounter().Clear();
    } else if (message.is("PlayerChanged")) {
        boardInterface.AcceptMessage("InitButterflies");
    }
}

void ISpyWidget::startNewIteration()
{
    // One is taken off because sets count from 0, and one more because the set to close is the
    // previous iteration's. Iteration 2 gives set 0, while iteration 1 gives -1 and is refused.
    const int index = gameInfo->getGardenIter() - 2;
    if (index < 0 || index >= int(workingIterSets.size())) {
        Core::LogError(kLogTitle, "\"StartNewIter\" in garden iteration " + Core::IntToString(index + 2) +
                                      ": there is no earlier iteration's set to close");
        return;
    }
    const int reached = gameInfo->getLocalInt("LevelNumber", 0);
    // Goes through the working set, which may hold names carried over from earlier iterations as
    // well as its own.
    for (const auto& entry : workingIterSets[std::size_t(index)])
        if (entry.first > reached)
            gameInfo->SetLevelCost(entry.second, 0);
}

void ISpyWidget::setCustomerParams(int toServe)
{
    if (!customersText)
        return;
    // The number served comes from the widget's own count; the caller supplies only the total.
    customersText->setParam("customer", Core::IntToString(servedCustomers));
    customersText->setParam("customers", Core::IntToString(toServe));
    customersText->update();
}

// Returns an empty string when the level can start, otherwise the name of the file that prevents
// it, after telling the player. It leaves levelId as it is and starts nothing, which is why the
// notice can say that the player's place and money are unchanged.
std::string ISpyWidget::checkLevelReady()
{
    // The level that would start: an id the list lacks starts its first.
    auto level = levels.find(levelId);
    if (level == levels.end())
        level = levels.begin();
    const std::string nothingLost = " You stay where you were, and your money is as it was.";
    if (level == levels.end()) {
        Core::LogError(kLogTitle, "the level \"" + levelId + "\" cannot be played: the level list is empty");
        const std::string list = gameInfo->PremiumMode() ? "Premium\\Levels.xml" : "Levels.xml";
        Core::TellPlayerAgain("No level can be played: the level list " + Core::ShownPath(list) +
                              " could not be read." + nothingLost);
        return list;
    }
    const std::string file = ISpyField::UnreadableLevelFile(level->second);
    if (!file.empty())
        Core::TellPlayerAgain("The level cannot be played: its file " + Core::ShownPath(file) +
                              " is missing or damaged." + nothingLost);
    return file;
}

void ISpyWidget::sendToIntro()
{
    Layer* layer = Core::guiManager.getLayer("ISpyLoadScreen");
    GUI::Widget* intro = layer ? layer->getWidget("ISpyLoadScreen") : nullptr;
    if (!intro) {
        Core::LogError(kLogTitle, "no intro screen (widget \"ISpyLoadScreen\" of the layer \"ISpyLoadScreen\") "
                                  "to show the level \"" + levelId + "\"");
        return;
    }
    // Passes the id as it was chosen, even one that the list lacks; startLevel makes the change to
    // the first level itself.
    intro->AcceptMessage(Message("Init", levelId));
}

// The test list must not be empty, since the upper bound would then be -1. The caller checks this
// before it calls.
void ISpyWidget::testModeLoad(int index)
{
    // An index beyond the list (a stored one from a longer list) reads as
    // its nearest end.
    index = std::clamp(index, 0, int(testLevelIds.size()) - 1);
    auto level = levels.find(testLevelIds[std::size_t(index)]);
    if (level == levels.end())
        level = levels.begin();
    if (level == levels.end()) {
        Core::LogError(kLogTitle, "test mode: the level list is empty, nothing loads");
        return;
    }
    levelId = level->first;
    // Stores the index after clamping, so that the next step forward or back counts from the level
    // really loaded. With 5 levels, a stored 9 becomes 4.
    gameInfo->setInt("EditISpyLevel", index);
    field.InitForEditor(&level->second);
}

void ISpyWidget::runDeveloperKey(int key)
{
    switch (key) {
    case -119:
        if (ISpyTestMode)
            sendSelf("PrevLevelTest");
        break;
    case -120:
        if (ISpyTestMode)
            sendSelf("NextLevelTest");
        break;
    case -114:
        // The settings are read before the level starts, so that it starts with the new ones.
        LoadSettings();
        StartLevel(levelId);
        break;
    case -113:
        LevelState = LevelState::Intro;
        break;
    case 'k':
        // Reads the level list again while the game runs. A level in play is not restarted by
        // this.
        LoadLevels();
        break;
    case 'q':
        sendSelf("end level");
        // Makes runEndSequence go on without waiting for the desk to empty. It is lowered there
        // once the ordinary ending is finished.
        forceComplete = true;
        break;
    case 'm':
        SwitchDeveloperWidget("MusicISpyLevel");
        break;
    case -115:
        sendSelf("RestartLevel");
        break;
    case 'h':
        gameInfo->ClearShowedHints();
        Core::Include("Tutorial.lua");
        break;
    case -118:
        if (!ISpyEditorMode) {
            // The queue is halted and the tutorial cleared before other steps are loaded, so that
            // no task of the old set runs on into the new one.
            taskQueue.AcceptMessage(Message("Stop"));
            tutorial.AcceptMessage(Message("Clear"));
            tutorial.LoadTutorials("Tutorial_HO.xml");
            SwitchDeveloperWidget("TutorualList");
        }
        break;
    case '*':
        // Raises the same two counters as a level won in normal mode, but settles no money and
        // records neither the iteration's progress nor the level's cost.
        gameInfo->setLocalInt("LevelNumber", gameInfo->getLocalInt("LevelNumber", 0) + 1);
        gameInfo->setLocalInt("AbsoluteLevelNumber", gameInfo->getLocalInt("AbsoluteLevelNumber", 0) + 1);
        levelId = ChooseLevelVariant();
        StartLevel(levelId);
        sendSelf("OnHideCrossISpy");
        break;
    case 'g':
        // Reloads the sounds and the music of the level in play without restarting it. With an id
        // that is not in the list nothing happens.
        if (const LevelInfo* level = currentLevel()) {
            // startLevel creates the sounds on first use, so before any level has started there
            // may be none yet.
            if (!levelSounds)
                levelSounds = std::make_unique<GardenSounds>();
            levelSounds->StopAll();
            levelSounds->Load(level->soundFile);
            levelSounds->StartBought();
            MM::Manager::Instance().FadeInTrack(level->musicFile, 0.5f, true);
        }
        break;
    default:
        break;
    }
    // Runs after any key, including those without a case above, since each case ends in a break
    // and not in a return.
    Core::Include("VevezISpy_Logic.lua");
}

// Places an arrow near the target and the dialog on the other side of the screen. For a target at
// (700, 300) the angle is 0, "arrrow_angle" is 90, the arrow stands at (670, 300), and the
// dialog's x of 580 is limited to 450, giving (450, 300). Without "pos" the step carries just its
// name, and "hw" is not looked at.
void ISpyWidget::AddTutorialStep(const Message& message)
{
    Message copy(message);
    VariableSet& vars = copy.getVariables();
    const std::string name = copy.getData();
    Message step("AddTutorial", name);
    if (vars.findName("pos")) {
        const IPoint target = vars.getPoint("pos");
        const FPoint p(float(target.x), float(target.y));
        // Points from (400, 300) to the target; both the angle and the offsets below are measured
        // along this line.
        FPoint d = p - FPoint(400.0f, 300.0f);
        float a = std::atan2(d.y, d.x) * 180.0f / 3.1415927f;
        // atan2 gives -180 to 180 degrees. The tests below expect 0 to 360, so that the left half
        // is one unbroken range from 90 to 270.
        if (a < 0.0f)
            a += 360.0f;
        VariableSet& v = step.getVariables();
        v.setFloat("arrrow_angle", a + 90.0f);
        const bool left = a > 90.0f && a < 270.0f;
        v.setBool("left", left);
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A target exactly at (400, 300) has no direction, and dividing by its length of 0 must be
        // avoided, so a fixed diagonal stands in.
        d = length > 0.0f ? FPoint(d.x / length, d.y / length) : FPoint(1.0f, 1.0f);
        // Stops 30 short of the target on the side of (400, 300), so that the arrow does not cover
        // it.
        v.setPoint("arrrow_pos", target - FPoint(d.x * 30.0f, d.y * 30.0f).ToIPoint());
        FPoint q(p.x - d.x * 120.0f, p.y - d.y * 120.0f);
        // In this range the target's y is greater than 300, so the dialog is moved 200 towards
        // smaller y. A target at (100, 600) has the angle 135, and its dialog's y goes from about
        // 515 to about 315.
        if (a > 0.0f && a < 180.0f)
            q.y -= 200.0f;
        // A target on the left gets its dialog at x 700 or more, one on the right at 450 or less,
        // which keeps the dialog away from what it points at.
        if (left && q.x < 700.0f)
            q.x = 700.0f;
        if (!left && q.x > 450.0f)
            q.x = 450.0f;
        v.setPoint("pos", q.ToIPoint());
        // The target is passed on as "field_pos" only together with "hw"; without it the step has
        // neither.
        if (vars.findName("hw")) {
            v.setPoint("field_pos", target);
            v.setPoint("hw", vars.getPoint("hw"));
        }
    }
    // A message without a tutorial name adds no step, whatever position it carries.
    if (!name.empty())
        tutorial.AcceptMessage(step);
}
