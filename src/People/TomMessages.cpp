// Tom's message handler: the names he answers himself (modes, shopping, the
// tutorial, the newspaper, purchases to talk about, the developer pose
// editor) and the relays through which the messages of his behaviours reach
// the hall or the garden. Every other name goes to his script handler and
// then to the person base.
#include <algorithm>

#include "App/GameInfo.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "GUI/Widget.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "MM/Manager.h"
#include "People/HallPurchaseIndex.h"
#include "People/MessageValues.h"
#include "People/Tom.h"
#include "math/Random.h"

namespace {

// The editor's keys, as "KeyPress" gives them: virtual keys negated.
constexpr int kKeyF8 = -119;

bool HallOnScreen()
{
    return Core::screen.isLayerOnScreen("Hall");
}

// To the widget "Hall" of the layer "Hall", when both exist.
void SendToHallWidget(const Message& message)
{
    if (!Core::guiManager.hasLayer("Hall"))
        return;
    Layer* layer = Core::guiManager.getLayer("Hall");
    if (GUI::Widget* widget = layer ? layer->getWidget("Hall") : nullptr)
        widget->AcceptMessage(message);
}

void SendToHall(const Message& message)
{
    if (hallInstance)
        hallInstance->AcceptMessage(message);
}

bool LocalFlag(const char* name)
{
    return gameInfo && gameInfo->getLocalBool(name, false);
}

} // namespace

void Tom::AcceptMessage(const Message& message)
{
    const std::string data = message.getData();
    if (message.is("KeyPress") && gameInfo && gameInfo->getBool("DevMode")) {
        PoseEditorKey(Core::StrToInt(data));
    } else if (message.is("NotActiveTom")) {
        gameInfo->setLocalBool("ActiveTom", false);
    } else if (IsAnyOf(message, {"BuyGramm", "PlayGramm", "PlayNextGramm"})) {
        SendToHallWidget(message);
    } else if (message.is("BusArrived")) {
        MM::Manager::Instance().PlaySample("DedArrived", false);
    } else if (message.is("CowMoo")) {
        SendToHall(message);
    } else if (message.is("StartNewspaper")) {
        StartNewspaper();
    } else if (message.is("StartBuyDog")) {
        WalkTo(602, 247, 6, 1.0f);
        AddAction(20.0f, -1, false, false, 1.0f);
    } else if (IsAnyOf(message, {"IceOpen", "IceClose", "GateOpen", "GateClose"})) {
        SendToScene(message);
        if (message.is("IceOpen"))
            _iceClose = true;
        else if (message.is("IceClose"))
            _iceClose = false;
    } else if (message.is("GoToHallRightNow")) {
        if (Core::screen.isLayerOnScreen("Garden"))
            SendToGarden(message);
    } else if (message.is("GoToGardenRightNow")) {
        if (HallOnScreen())
            SendToHall(message);
    } else if (message.is("StartAction")) {
        if (data == "Sitting") {
            FastFinishCurrentBehaviuor(true);
            ScriptCall("Tom_RunRandomAction", std::string("Sitting"));
        } else if (data == "Sprinkler") {
            FastFinishCurrentBehaviuor(true);
            RunSprinkler("TomRunSprinkler" + Core::IntToString(RandomBetween(1, 11)), 2.0f);
        }
    } else if (message.is("TomStopWaitDog")) {
        FinishDialogActionNow();
    } else if (IsAnyOf(message, {"TomTalkWithChicken", "FinishTalkChicken", "StartShoot", "ChickenGoToPoint",
                               "TomCatchChicken", "DogGoToPoint", "ToRadurFinishOnlyCurAction",
                               "ToDogFinishOnlyCurAction", "StartSprinkler", "ClickInDialog"})) {
        if (HallOnScreen())
            SendToHall(message);
        else
            SendToGarden(message);
    } else if (message.is("ReadyToDialog")) {
        SendToScene(Message("PersReadyToDialog", "Tom"));
    } else if (message.is("FinishDialogAction")) {
        SendToScene(Message("FinishDialogAction", "Tom"));
    } else if (message.is("Rotate")) {
        TakeArrow(message);
    } else if (message.is("FeedDog")) {
        if (TakeArrow(message))
            SendToHall(Message("ToDog_GoEat"));
    } else if (message.is("LoadSettings")) {
        LoadSettings();
    } else if (TakeShopModeMessage(message, "Tom")) {
        // Taken as every person who follows the shop takes it.
    } else if (message.is("BuyNewPurchase") || message.is("DesignPurchase")) {
        // While the farmer is about he talks about the purchases, so the
        // name is looked up only for Tom's own list.
        const bool design = message.is("DesignPurchase");
        // The garden's own purchases, which it tells him too, are unknown
        // to the hall's table: such a name is no failed check.
        const bool gardens = gardenInstance && gardenInstance->HasPurchase(data);
        const int index = LocalFlag("ActiveJoe") ? kNoHallPurchase : HallPurchaseIndex(data, !gardens);
        const bool listed = std::any_of(_recentPurchases.begin(), _recentPurchases.end(),
                                        [index](const RecentPurchase& p) { return p.index == index; });
        if (!LocalFlag("ActiveJoe") && !(design && listed)) {
            _recentPurchases.push_back(RecentPurchase{index, design});
            if (_recentPurchases.size() > 1)
                std::swap(_recentPurchases.front(), _recentPurchases.back());
        }
    } else if (message.is("StartTutorial")) {
        auto point = _trainPoints.find(data);
        if (point != _trainPoints.end()) {
            const TrainPoint place = point->second;
            FastFinishCurrentBehaviuor(false);
            _logicMode = kTutorialMode;
            WalkTo(place.point.x, place.point.y, place.arrow, 6.0f);
            RunTutorialAction(3);
        }
    } else if (message.is("AddTutorialAnim")) {
        if (_logicMode == kTutorialMode)
            RunTutorialAction(30);
    } else if (message.is("EndTutorial")) {
        if (_logicMode == kTutorialMode) {
            _logicMode = kNormalMode;
            FastFinishCurrentBehaviuor(true);
        }
    } else {
        ScriptCall("Tom_AcceptMessage", message);
        PeopleParent::AcceptMessage(message);
    }
}

void Tom::StartNewspaper()
{
    FastFinishCurrentBehaviuor(false);
    SetPosition(IPoint(522, 321));
    PlayAnim("Tom_ToHandUp1", 1.0f, 1);
    AddTalkWindowToLastAction(0.0f, "TomNewspaper" + Core::IntToString(RandomBetween(1, 3)));
    PlayAnim("Tom_HandUp", 1.0f, 2);
    PlayReversedAnim("Tom_ToHandUp", 1.0f, 1);
    Wait(2.5f);
}

void Tom::PoseEditorKey(int key)
{
    if (key == kKeyF8 && !LocalFlag("ActiveJoe")) {
        TogglePoseEditor();
        return;
    }
    StepPoseEditor(key);
}
