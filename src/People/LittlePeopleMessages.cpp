// The farmer's message handler: the names passed on to his scene, the
// scene, sound and state names, the phone dialogs, the animals and the
// butterflies, shopping and the main menu, the purchases he is to talk
// about, the developer keys and the tutorial, tested in that order. Every
// other name goes to his script handler and then to the person base.
#include <algorithm>

#include "App/GameInfo.h"
#include "App/LayerWidgets.h"
#include "App/ReloadLogicScripts.h"
#include "App/ReportAssertion.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "MM/Manager.h"
#include "People/HallPurchaseIndex.h"
#include "People/LittlePeople.h"
#include "People/MessageValues.h"
#include "People/SettingsNodes.h"
#include "Scene/DescriptionFile.h"
#include "math/Random.h"

namespace {

const char* const kSource = ".\\src\\LittlePeople";

// Where he waits while the dog is bought.
const IPoint kDogPurchaseStand(695, 258);

// The developer keys, as "KeyPress" gives them: characters as their code,
// other keys as their virtual key negated.
constexpr int kKeyF8 = -119;
constexpr int kKeyReloadScripts = 'k';

// The keys that reach the path and sound map editor while it is on.
bool IsMapEditorKey(int key)
{
    for (int editorKey : {'a', 'q', 'w', 'b', 'l', 'z', 'x', 'r', 't', '[', ']', 'p'})
        if (key == editorKey)
            return true;
    return false;
}

void PlaySample(const std::string& name)
{
    MM::Manager::Instance().PlaySample(name, false);
}

void SendToHall(const Message& message)
{
    if (hallInstance)
        hallInstance->AcceptMessage(message);
}

// To the named layer's widget of that name; nothing while the layer is not
// loaded.
void SendToWidget(const char* layerAndWidget, const Message& message)
{
    if (Core::guiManager.hasLayer(layerAndWidget))
        SendToLayerWidget(layerAndWidget, layerAndWidget, message);
}

bool DevMode()
{
    return gameInfo && gameInfo->getBool("DevMode");
}

// "PeopleCallDog1" to "PeopleCallDog3".
void CallDogSample()
{
    PlaySample("PeopleCallDog" + Core::IntToString(RandomBetween(1, 4)));
}

} // namespace


void LittlePeople::AcceptMessage(const Message& message)
{
    if (PassToScene(message) || TakeSceneMessage(message) || TakeDialogMessage(message) ||
        TakeAnimalMessage(message) || TakeShoppingMessage(message) || TakeTutorialMessage(message))
        return;
    ScriptCall("Radur_AcceptMessage", message);
    PeopleParent::AcceptMessage(message);
}

Message LittlePeople::Query(const Message& message)
{
    if (message.is("GetYourObjects"))
        return Message("Vedro Box Basket");
    return PeopleParent::Query(message);
}

bool LittlePeople::PassToScene(const Message& message)
{
    if (!IsAnyOf(message, {"ToTomFinishOnlyCurAction", "ToDogFinishOnlyCurAction", "GetChair", "SitChair",
                         "StandChair", "StartSprinkler", "ClickInDialog", "IceOpen", "IceClose", "GateOpen",
                         "GateClose", "BuySurrealism", "AddEggInBasket", "SetBasketEmpty", "PhoneFix", "ShowHay",
                         "HideHay", "PhoneAppear", "UnBlockMouse"}))
        return false;
    SendToScene(message);
    // After the scene has it: the ice opened by him is closed again by
    // whatever ends his dialog action.
    if (message.is("IceOpen"))
        _iceClose = true;
    else if (message.is("IceClose"))
        _iceClose = false;
    return true;
}

bool LittlePeople::TakeSceneMessage(const Message& message)
{
    if (message.is("RefreshPathMaps")) {
        RefreshPurchaseMaps();
    } else if (IsAnyOf(message, {"HistoryInfo", "Moles"})) {
        SendToWidget("Shop", message);
    } else if (message.is("CowMoo")) {
        SendToHall(message);
    } else if (IsAnyOf(message, {"BusArrived", "PaintTins"})) {
        PlaySample(message.getPublisher());
    } else if (IsAnyOf(message, {"BuyGramm", "PlayGramm", "PlayNextGramm"})) {
        SendToWidget("Hall", message);
    } else if (message.is("GoToHallRightNow")) {
        if (Core::screen.isLayerOnScreen("Garden"))
            SendToGarden(message);
    } else if (message.is("GoToGardenRightNow")) {
        if (Core::screen.isLayerOnScreen("Hall"))
            SendToHall(message);
    } else if (message.is("NotActiveJoe")) {
        if (gameInfo)
            gameInfo->setLocalBool("ActiveJoe", false);
    } else if (message.is("StartHelloPlayer")) {
        ScriptCall("StartHelloPlayer", message);
    } else if (message.is("WalkToObject")) {
        WalkToHandObject(message.getData());
    } else if (message.is("ResetActions")) {
        _actions.clear();
    } else if (IsAnyOf(message, {"StartFeedHen", "DogClearAction"})) {
        SendToHall(message);
    } else if (message.is("ReadyToDialog")) {
        SendToScene(Message("PersReadyToDialog", "Radur"));
    } else if (message.is("FinishDialogAction")) {
        SendToScene(Message("FinishDialogAction", "Radur"));
    } else if (message.is("StartBuyDog")) {
        WalkTo(kDogPurchaseStand.x, kDogPurchaseStand.y, 1, 1.0f);
        AddAction(15.0f, -1, false, false, 1.0f);
    } else if (message.is("DogClearPeopleAction")) {
        if (_behaviourName == "StayWithDog")
            FastFinishCurrentBehaviuor(false);
    } else if (message.is("StartReadLetter")) {
        FastFinishCurrentBehaviuor(true);
        AddAction(1000.0f, -1, false, false, 1.0f);
    } else if (message.is("EndReadLetter")) {
        FastFinishCurrentBehaviuor(true);
    } else {
        return false;
    }
    return true;
}

bool LittlePeople::TakeDialogMessage(const Message& message)
{
    if (message.is("SkipPhrase")) {
        _phoneDialogs.Advance();
    } else if (message.is("SkipDialog")) {
        _phoneDialogDelay = 0.0f;
        _simpleDialogDelay = 0.0f;
        // Before the finish: a running phone dialog would refuse it.
        _behaviourName = "None";
        _phoneDialogs.Stop();
        FastFinishCurrentBehaviuor(true);
    } else if (message.is("StartPhoneCall")) {
        SendToHall(Message("PhoneCall"));
    } else if (message.is("StopTalkPhone")) {
        _behaviourName = "None";
        SendToWidget("Shop", Message("EndHistoryMode"));
        _logicMode = kNormalMode;
        FastFinishCurrentBehaviuor(true);
    } else if (message.is("ContinueTalkPhone")) {
        const int k = RandomBetween(0, 3);
        _lastRandomChoice = k;
        PlayAnim(PhoneTalkAnimName(k), 0.5f, 1, false);
        AddEndMessageToLastAction(Message("ContinueTalkPhone"));
    } else if (message.is("StartPhoneDialog")) {
        _phoneDialogs.Start(_phoneDialogName, "", 100);
        _phoneDialogName.clear();
    } else if (message.is("StartDropPhone")) {
        // He stays while his last line is said; with nothing to say there
        // is no time to stay for.
        if (_talkQueue.empty()) {
            ReportAssertion("Radur has nothing to say before he drops the phone", kAssertionFailed, kSource,
                            __LINE__);
            return true;
        }
        AddAction(_talkQueue.back().time, -1, false, true, 1.0f);
        PlayReversedAnim("PhoneTake3", 1.0f, 1, false);
    } else if (IsAnyOf(message, {"StartTakePhone", "StartAction", "EndHistory"})) {
        // Consumed: the phone's behaviour starts these itself.
    } else {
        return false;
    }
    return true;
}

bool LittlePeople::TakeAnimalMessage(const Message& message)
{
    if (message.is("TalkWithDog")) {
        Message talk("TalkWithDog");
        talk.getVariables().setPoint("posDog", MessageValues::Point(message, "posDog"));
        talk.getVariables().setInt("arrowDog", MessageValues::Int(message, "arrowDog"));
        SendToHall(talk);
        CallDogSample();
    } else if (message.is("CallButterfly")) {
        Message call("PeopleCallButterfly");
        call.getVariables().setPoint("pos", MessageValues::Point(message, "pos"));
        SendToGarden(call);
    } else if (message.is("ScareButterfly")) {
        SendToGarden(Message("PeopleScareButterfly"));
    } else if (message.is("Rotate")) {
        TakeArrow(message);
    } else if (message.is("FeedDog")) {
        SendToHall(Message("ToDog_GoEat"));
        CallDogSample();
    } else if (message.is("StartFeedDog")) {
        SendToHall(Message("ToDog_StartFeedDog"));
    } else if (message.is("LoadSettings")) {
        LoadSettings();
    } else {
        return false;
    }
    return true;
}

bool LittlePeople::TakeShoppingMessage(const Message& message)
{
    if (TakeShopModeMessage(message, "Radur"))
        return true;
    const std::string data = message.getData();
    if (message.is("BuyNewPurchase") || message.is("DesignPurchase")) {
        const bool design = message.is("DesignPurchase");
        // The garden tells him its own purchases too, whose names the
        // hall's table does not know: such a name is no failed check.
        const bool gardens = gardenInstance && gardenInstance->HasPurchase(data);
        const int index = HallPurchaseIndex(data, !gardens);
        const bool listed = std::any_of(_recentPurchases.begin(), _recentPurchases.end(),
                                        [index](const RecentPurchase& p) { return p.index == index; });
        if ((design && listed) || !(gameInfo && gameInfo->getLocalBool("ActiveJoe", false)))
            return true;
        // The newest is talked about first; the one that was first waits
        // at the end.
        _recentPurchases.push_back(RecentPurchase{index, design});
        if (_recentPurchases.size() > 1)
            std::swap(_recentPurchases.front(), _recentPurchases.back());
    } else if (message.is("KeyPress")) {
        // Outside developer mode the key goes nowhere.
        if (DevMode())
            DeveloperKey(Core::StrToInt(data));
    } else {
        return false;
    }
    return true;
}

bool LittlePeople::TakeTutorialMessage(const Message& message)
{
    const std::string data = message.getData();
    if (IsAnyOf(message, {"StartHelloTutorial", "SetSkipTutorial"})) {
        // Consumed.
    } else if (message.is("StartTutorial")) {
        auto point = _trainPoints.find(data);
        if (point == _trainPoints.end())
            return true;
        const DropPoint place = point->second;
        FastFinishCurrentBehaviuor(true);
        _logicMode = kTutorialMode;
        WalkTo(place.position.x, place.position.y, place.arrow, 6.0f);
        RunTutorialAction(3);
    } else if (message.is("StartActionAfterTutorial")) {
        ScriptCall("LP_AfterTutorial", data);
    } else if (message.is("EndTutorial")) {
        if (_logicMode != kTutorialMode)
            return true;
        _logicMode = hallInstance && hallInstance->IsMainMenuMode() ? kMainMenuMode : kNormalMode;
        FastFinishCurrentBehaviuor(true);
    } else if (message.is("AddTutorialAnim")) {
        // Every tutorial batch ends with this, so the batches go on until
        // the mode changes.
        if (_logicMode == kTutorialMode)
            RunTutorialAction(30);
    } else {
        return false;
    }
    return true;
}

void LittlePeople::WalkToHandObject(const std::string& objectName)
{
    auto record = _handObjects.find(objectName);
    if (record == _handObjects.end()) {
        Core::LogError(name + ": WalkToObject refused, no object \"" + objectName + "\" to carry");
        return;
    }
    _deliveringMessages = false;
    std::vector<PersonAction> setAside;
    setAside.swap(_actions);
    _queueChanged = true;

    IPoint target = record->second.position;
    const int arrow = record->second.placement;
    // A thing put down at one of the other places is fetched from the one
    // nearest to him.
    if (IsOtherDropPoint(target) && !_otherDropPoints.empty())
        target = _otherDropPoints[static_cast<std::size_t>(NearestPointIndex(_otherDropPoints))].position;
    WalkTo(target.x, target.y, arrow, 1.0f);

    std::string taken = objectName;
    if (taken == "Basket" || taken == "EmptyBasket") {
        GardenObject* basket = record->second.sceneObject;
        const bool empty = basket && basket->Query(Message("IsEmpty")).getPublisher() == "true";
        taken = empty ? "EmptyBasket" : "Basket";
        PlayAnim(taken + "_Take", 1.0f, 1, false);
    } else if (taken == "Broom") {
        PlayAnim("Broom_Take", 1.0f, 1, false);
    }
    AddStartMessageToLastAction(Message("TakeObject", taken));
    _actions.insert(_actions.end(), setAside.begin(), setAside.end());
}

void LittlePeople::DeveloperKey(int key)
{
    StepPoseEditor(key);
    if (key == kKeyReloadScripts) {
        FastFinishCurrentBehaviuor(true);
        _dialogPlace = 0;
        ReloadLogicScripts();
        return;
    }
    if (key == kKeyF8)
        TogglePoseEditor();
    if ((key >= '0' && key <= '9') || key == '!' || key == '@' || key == '#' || key == '$' || key == '%')
        ScriptCall("SomeMult", Message(std::string(1, static_cast<char>(key))));
    if (key == 's')
        _editorActive = !_editorActive;
    if ((key == 'w' || key == 'W') && Core::IsShiftDown())
        NextPhoneDialog();
    if (_editorActive && IsMapEditorKey(key))
        EditorKey(key);
}

void LittlePeople::NextPhoneDialog()
{
    _phoneDialogs.Load(hallInstance, kPhoneDialogFile);
    const DescriptionFile document(kPhoneDialogFile, "Radur");
    std::string first, chosen;
    bool takeNext = false;
    SettingsNodes::ForEach(document.root(), "Dialogs", [&](const Core::XmlNode* dialogs) {
        const std::string dialogName = Core::GetStringAttr(dialogs, "Name");
        if (first.empty())
            first = dialogName;
        if (takeNext && chosen.empty())
            chosen = dialogName;
        takeNext = takeNext || dialogName == _lastPhoneDialogName;
    });
    if (chosen.empty())
        chosen = first;
    _phoneDialogName = chosen;
    _lastPhoneDialogName = chosen;
    if (Core::IsControlDown()) {
        _phoneDialogName = "Example";
        _lastPhoneDialogName.clear();
    }
    ScriptCall("StartPhoneDialog");
}
