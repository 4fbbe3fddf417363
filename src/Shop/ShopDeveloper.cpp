// The shop's developer keys ("KeyPress" in developer mode): a pass before
// every other name, and the key table after them, with the buy and sell of
// the next and last purchase and the level finished at once with its full
// money, and undone.
#include "Shop/Shop.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "App/GameInfo.h"
#include "App/UserSaveFile.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Core/ScriptLock.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "ISpy/ISpyTuning.h"
#include "Platform/AtomicFile.h"
#include "math/Random.h"

namespace {

const char* const kTitle = "Shop developer keys";

constexpr int kShiftKey = 16;
// F7 down, as "KeyPress" gives a key-down: negated.
constexpr int kTutorialListKey = -118;
// F2 to F5 choose the design "+" buys.
constexpr int kFirstDesignKey = 113;
constexpr int kLastDesignKey = 116;
// At most this many lines on the developer overlay.
constexpr std::size_t kDevLines = 3;

const char* const kISpyModes[] = {"normal", "siluet", "mistery", "group", "wordMix"};

bool devMode() { return gameInfo && gameInfo->getBool("DevMode"); }

// The key of a "KeyPress", read as "%d"; 0 (no key) when there is none.
int keyOf(const Message& message)
{
    int key = 0;
    if (std::sscanf(message.getData().c_str(), "%d", &key) != 1)
        return 0;
    return key;
}

// The mode after this one; an unknown one starts again at "normal".
std::string nextISpyMode(const std::string& mode)
{
    const int count = int(std::size(kISpyModes));
    for (int i = 0; i < count; ++i)
        if (mode == kISpyModes[i])
            return kISpyModes[(i + 1) % count];
    return kISpyModes[0];
}

bool readWholeFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void uploadGroup(const std::string& group) { Core::ResourceManagerImpl::Instance().UploadGroup(group); }

} // namespace

// ---- the two passes

void Shop::developerPrePass(const Message& message)
{
    mainMenuLogo.AcceptMessage(message);
    if (keyOf(message) != kTutorialListKey)
        return;
    taskQueue.AcceptMessage(Message("Stop"));
    tutorial.AcceptMessage(Message("Clear"));
    tutorial.LoadTutorials("Tutorial_Shop.xml");
    Layer* layer = Core::guiManager.getLayer("Shop");
    GUI::Widget* list = layer ? layer->getWidget("TutorualList") : nullptr;
    if (list)
        list->AcceptMessage(Message("SwitchMode"));
    else
        Core::LogError(kTitle, "the layer \"Shop\" has no widget \"TutorualList\": no tutorial list to show");
}

void Shop::developerKeys(const Message& message)
{
    tellScene(message);
    letterReader.AcceptMessage(message);
    if (storyKind == StoryNewspaper)
        newspaper.DevKeyPress(message);

    const bool shift = Core::inputState.IsKeyDown(kShiftKey);
    switch (keyOf(message)) {
    case '>':
        mainMenuLogo.ResetDelay();
        break;
    case 'c':
        // The next level is the collection level of that name.
        gameInfo->setLocalString("ISpyMode", "group");
        gameInfo->setLocalString("LevelName", "PogrebDop");
        gameInfo->setLocalString("CollectorLevel", "");
        break;
    case 'l':
    case 'L':
        gameInfo->setLocalString("ISpyMode", nextISpyMode(gameInfo->getLocalString("ISpyMode", "normal")));
        break;
    case 'o':
    case 'O':
        if (shift) {
            vevez.AcceptMessage(Message("VevezISpyPanelOut"));
            Core::inputState.SetKeyDown(kShiftKey, false);
            tellHall(Message("FinishVevezISpy"));
        } else {
            startDeveloperVevez();
        }
        break;
    case 'v':
    case 'V':
        Core::guiManager.reloadLayers("Panel_GUI.xml");
        break;
    case 'r':
        break;
    case 'k':
        LoadSettings();
        tellHall(message);
        break;
    case '[':
        AcceptMessage(Message("ShowTrainLetter"));
        break;
    case '/':
        if (mode != ModeShop)
            break;
        if (shift) {
            letterReader.Show("Collector1", 5.0f, 0);
        } else {
            newspaper.ShowPhotoPage(4.7f);
            SetVeil(true, 4.7f, 0.5f);
            beginStory(StoryNewspaper);
            tellHall(Message("StartNewspaper"));
        }
        break;
    case '*':
        if (mode != ModeMainMenu)
            letterReader.ShowNext(0.0f);
        break;
    case '.':
        if (gardenInstance)
            gardenInstance->ToggleSnow();
        break;
    case 'b':
        wiggleFirstFreeSlot();
        break;
    case '+':
        if (mode != ModeVevez)
            buyNextPurchase();
        break;
    case '-':
        sellLastPurchase();
        break;
    case ']':
        ReloadPanels();
        break;
    case 'm':
        letterText.ToggleKind();
        break;
    case 'h':
        // Not a name of the shop's: it goes on to the hall.
        AcceptMessage(Message("TutorialReset"));
        gameInfo->setLocalInt("FirstDialogWindowShow", 0);
        break;
    case 'n':
        gameInfo->LoadFromFile();
        break;
    case 'f':
    case 'F':
        if (shift)
            UndoFastFinish();
        else
            FastFinishLevel();
        break;
    default:
        break;
    }
}

void Shop::acceptKeyPress(const Message& message)
{
    // Outside developer mode the keys are the shop's to drop, not the hall's.
    if (!devMode())
        return;
    developerPrePass(message);
    developerKeys(message);
}

// ---- the keys' work

void Shop::startDeveloperVevez()
{
    for (const char* group : {"Garden2Iter", "Garden3Iter", "Garden4Iter", "Garden5Iter", "VevezGroup"})
        uploadGroup(group);
    mode = ModeVevez;
    currentHistory.clear();
    HidePanelsNow();
    Message start("StartVevezISpy", currentHistory);
    start.getVariables().setBool("start_debug", true);
    if (Core::screen.isLayerOnScreen("Hall"))
        tellHall(start);
    else if (gardenOnScreen())
        tellGarden(start);
    currentHistory = vevez.GetLevelName();
    gameInfo->setLocalString("VevezISpy", currentHistory);
}

void Shop::wiggleFirstFreeSlot()
{
    for (int i = std::max(firstPageSlot, 0); i < pageEnd(); ++i) {
        if (!slots[std::size_t(i)].IsAvailable())
            continue;
        wiggleTimer = RandomFloatBetween(30.0f, 60.0f);
        slots[std::size_t(i)].StartWiggle(1.5f);
        if (i < int(designSlots.size()))
            designSlots[std::size_t(i)].SetAvailable(false);
        return;
    }
}

void Shop::buyNextPurchase()
{
    if (mode == ModeVariants || mode == ModeDesign)
        AcceptMessage(Message("BackButtonPress"));
    gameInfo->setLocalBool("PlusBuy", true);
    int i = -1;
    for (int j = std::max(firstPageSlot, 0); j < int(slots.size()); ++j) {
        if (slots[std::size_t(j)].IsAvailable()) {
            i = j;
            break;
        }
    }
    if (i < 0)
        return;
    markSlotBought(i, true);

    int design = 0;
    for (int key = kFirstDesignKey; key <= kLastDesignKey; ++key) {
        if (Core::inputState.IsKeyDown(key)) {
            design = key - kFirstDesignKey + 1;
            Core::inputState.SetKeyDown(key, false);
            break;
        }
    }
    Message buy("Buy", Core::IntToString(design));
    buy.getVariables().setBool("from_designe", mode == ModeDesign);
    tellHall(buy);
    panelShift = 0;
    mode = ModeShop;

    const int iteration = gameInfo->getGardenIter();
    if (firstPageSlot < 4 * iteration - 4) {
        firstPageSlot += 4;
        uploadGroup("Garden" + Core::IntToString(iteration) + "Iter");
    }
}

void Shop::sellLastPurchase()
{
    if (mode == ModeVariants || mode == ModeDesign)
        AcceptMessage(Message("BackButtonPress"));
    int i = int(slots.size()) - 1;
    while (i >= 0 && slots[std::size_t(i)].IsAvailable())
        --i;
    if (i > 1 && (i + 1) % 4 == 0 && firstPageSlot > 0)
        firstPageSlot -= 4;
    if (i < 0)
        return;
    markSlotBought(i, false);
    tellHall(Message("Sell", "0"));
    panelShift = 0;
    mode = ModeShop;
}

void Shop::markSlotBought(int i, bool bought)
{
    // The page slot's tick grows or goes; the design slot opens or closes.
    slots[std::size_t(i)].SetAvailableAnimated(!bought);
    if (i < int(designSlots.size()))
        designSlots[std::size_t(i)].SetAvailableAnimated(bought);
    tellHall(Message("SetActivePurchase", Core::IntToString(i)));
}

void Shop::addDevLine(const std::string& line)
{
    devLines.push_back(line);
    while (devLines.size() > kDevLines)
        devLines.erase(devLines.begin());
}

// ---- the fast-finish and its undo

int Shop::perfectLevelMoney(int levelNumber) const
{
    Core::ScriptLockGuard guard(Core::ScriptLock());
    const luabind::object parameters = ScriptCallResult<luabind::object>("GetISpyParameters", levelNumber);
    const auto value = [&parameters](const char* name) { return ISpyTuning::IntOf(parameters, name); };
    // Every customer served with all three hearts, every group customer
    // paying twice the excess, five hints left over, every coin taken.
    return (value("Money_Base") + value("Money_1_Heart") + value("Money_2_Heart") + value("Money_3_Heart")) *
               value("customerAtLevel") +
           2 * value("Money_Base_Excess") * value("groupCustomer") + 5 * value("Money_Hint") +
           value("countCoins") * value("Money_Field_Coin");
}

void Shop::FastFinishLevel()
{
    if (!gameInfo)
        return;
    // The saved state as it stands, byte for byte, for the undo key.
    const std::string path = GameInfo::SaveFilePath();
    Core::XmlDocument document;
    std::string problem = LoadSaveFile(document, path);
    std::string saved;
    if (problem.empty() && !readWholeFile(path, saved))
        problem = path + ": cannot be read";
    if (problem.empty())
        devSnapshots.push_back(saved);
    else
        Core::LogError(kTitle, problem + "; this fast-finish cannot be undone");

    const int money = perfectLevelMoney(playerInt("AbsoluteLevelNumber", 0));

    const bool collector = !gameInfo->getLocalString("CollectorLevel", "").empty();
    if (!collector) {
        if (gameInfo->getLocalString("ISpyMode", "normal") == "normal") {
            const int levelNumber = playerInt("LevelNumber", 0) + 1;
            gameInfo->setLocalInt("LevelNumber", levelNumber);
            gameInfo->SetIterLevels(levelNumber);
            gameInfo->SetLevelCost(gameInfo->getLocalString("LevelName", ""), -1);
        }
        gameInfo->setLocalInt("AbsoluteLevelNumber", playerInt("AbsoluteLevelNumber", 0) + 1);
    } else {
        // A collection level does not count.
        gameInfo->setLocalString("CollectorLevel", "");
    }
    gameInfo->setLocalInt("LastLevelMoney", money);
    gameInfo->setLocalBool("FastFinishLevel", false);
    gameInfo->setLocalBool("AfterISpy", true);
    gameInfo->setLocalInt("LevelsAfterCollector", playerInt("LevelsAfterCollector", 0) + 1);
    moneyCounter.Add(money, 0.0f);

    // The story that waits after a level; the shop is the layer's "Shop".
    const Message story = ScriptCallResult<Message>("StartHall");
    // A failed call has been logged and answers a message without a name.
    if (!story.is("No Story") && !story.getPublisher().empty())
        AcceptMessage(story);

    const std::string kind = collector ? "Collector" : gameInfo->getLocalString("ISpyMode", "normal");
    std::string line = "Type:" + kind + "  LevelN:" + Core::IntToString(playerInt("AbsoluteLevelNumber", 0)) +
                       "  Location:" + gameInfo->getLocalString("LevelName", "error");
    if (money > 0)
        line += "  Money:" + Core::IntToString(money);
    addDevLine(line);
    gameInfo->Save();
}

void Shop::UndoFastFinish()
{
    if (!gameInfo || devSnapshots.empty())
        return;
    const std::string path = GameInfo::SaveFilePath();
    if (!Platform::WriteFileAtomically(path, devSnapshots.back())) {
        Core::LogError(kTitle, "Cannot save " + path + ": the fast-finish stays");
        return;
    }
    gameInfo->LoadFromFile();
    // The hall's developer key that reads its effect library again.
    tellHall(Message("KeyPress", "121"));
    AcceptMessage(Message("SaveGameInfo"));
    devSnapshots.pop_back();
    Core::inputState.SetKeyDown(kShiftKey, false);
    addDevLine("Revert");
    AcceptMessage(Message("StartInitShop"));
    tellHall(Message("ToAllClearAction"));
}
