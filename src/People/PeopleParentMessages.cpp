// The person's message handler: the messages of its own queued actions, of
// the scripts and of the scenes, by name, for carried objects, talk,
// dialogs, state, effects, the messages it passes on to the scenes and the
// shop, and the walk to a hall position.
#include <cstdio>

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "GUI/Widget.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "MM/Manager.h"
#include "People/MessageValues.h"
#include "People/PeopleParent.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Random.h"

namespace {

using MessageValues::Float;
using MessageValues::Int;
using MessageValues::Point;
using MessageValues::String;

// Where a person stands to put things into the store.
const IPoint kStorePoint(203, 455);

void PlaySample(const std::string& name)
{
    MM::Manager::Instance().PlaySample(name, false);
}

// To the named widget of the named layer, when both exist.
void SendToWidget(const std::string& layerName, const std::string& widgetName, const Message& message)
{
    // A missing layer or widget drops the message without a log line, so the senders below need
    // not know which scene is loaded.
    if (!Core::guiManager.hasLayer(layerName))
        return;
    Layer* layer = Core::guiManager.getLayer(layerName);
    if (GUI::Widget* widget = layer ? layer->getWidget(widgetName) : nullptr)
        widget->AcceptMessage(message);
}

void SendToHall(const Message& message)
{
    SendToWidget("Hall", "Hall", message);
}

void SendToShop(const Message& message)
{
    SendToWidget("Shop", "Shop", message);
}

bool HallOnScreen()
{
    return Core::screen.isLayerOnScreen("Hall");
}

// The text "NoSuchText" shows the id as it stands: the text's own pass
// turns a doubled "%" back into one instead of inserting another text.
std::string PlainTextValue(const std::string& id)
{
    // The id "Sale50%" is handed on as "Sale50%%", which the text's pass turns back into
    // "Sale50%".
    std::string plain;
    for (char c : id) {
        plain += c;
        if (c == '%')
            plain += c;
    }
    return plain;
}

} // namespace

void PeopleParent::ShowTextById(const std::string& id)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    if (resources.HasText(id)) {
        PushTalkText(resources.GetText(id));
        return;
    }
    gameInfo->setString("local:NoSuchText", PlainTextValue(id));
    resources.RefreshTexts();
    PushTalkText(_noSuchText);
}

// Returns a pointer into _handObjects, or null after logging the refusal, so callers must test it.
// "EmptyBasket" shares the entry of "Basket". An entry without a scene object is refused as well,
// because TakeObject and DropObject go on to move that object.
PeopleObject* PeopleParent::LinkedHandObject(const std::string& objectName, const char* what)
{
    const std::string key = objectName == "EmptyBasket" ? "Basket" : objectName;
    auto found = _handObjects.find(key);
    if (found == _handObjects.end() || !found->second.sceneObject) {
        Core::LogError(name + ": " + what + " refused, no object \"" + key + "\" to carry");
        return nullptr;
    }
    return &found->second;
}

void PeopleParent::SendToGarden(const Message& message)
{
    if (gardenInstance)
        gardenInstance->AcceptMessage(message);
}

// The choice rests on _inGarden alone: while it is set and there is no garden, the message is
// dropped and does not go to the hall instead.
void PeopleParent::SendToScene(const Message& message)
{
    if (_inGarden)
        SendToGarden(message);
    else if (hallInstance)
        hallInstance->AcceptMessage(message);
}

// True means that the name is one of the mode messages, even when the current mode makes it do
// nothing. False leaves the message to the caller, with no state changed.
bool PeopleParent::TakeShopModeMessage(const Message& message, const std::string& buyScriptPrefix)
{
    const std::string data = message.getData();
    if (message.is("BeginShopping")) {
        // A second BeginShopping must not cut off the walk that the first one queued, and a
        // tutorial is not interrupted by shopping.
        if (_logicMode == kShoppingMode || _logicMode == kTutorialMode)
            return true;
        FastFinishCurrentBehaviuor(true);
        _logicMode = kShoppingMode;
        const DropPoint out = GetNearestOutPurchasePoint(data);
        WalkTo(out.position.x, out.position.y, out.arrow, 2.0f);
        // The time -1 makes the wait endless, so after the walk the person stays at the out-point
        // until something else ends the wait.
        Wait(-1.0f);
    } else if (message.is("EndBuy") || message.is("IsBuy")) {
        if (_logicMode == kTutorialMode)
            return true;
        // The behaviour is ended and the mode set back before the script is called, so whatever
        // the script starts begins in normal mode. With the prefix "Cat" the calls are
        // "Cat_NotBuy", without an argument, and "Cat_IsBuy", with the message's data.
        FastFinishCurrentBehaviuor(true);
        _logicMode = kNormalMode;
        if (message.is("EndBuy"))
            ScriptCall(buyScriptPrefix + "_NotBuy");
        else
            ScriptCall(buyScriptPrefix + "_IsBuy", data);
    } else if (message.is("StartMainMenuMode") || message.is("EndMainMenuMode")) {
        FastFinishCurrentBehaviuor(true);
        const bool start = message.is("StartMainMenuMode");
        _logicMode = start ? kMainMenuMode : kNormalMode;
        _behaviourName = start ? "MainMenu" : "None";
    } else {
        return false;
    }
    return true;
}

// A refused arrow, such as 8, is logged and leaves _arrow as it was. The caller learns from the
// result whether the direction was taken.
bool PeopleParent::TakeArrow(const Message& message)
{
    const std::string data = message.getData();
    const int arrow = Core::StrToInt(data);
    if (arrow < 0 || arrow > 7) {
        Core::LogError(_personName, "\"" + message.getPublisher() + "\" with the arrow \"" + data +
                                        "\" refused: an arrow is 0 to 7");
        return false;
    }
    _arrow = arrow;
    return true;
}

void PeopleParent::StepPoseEditor(int key)
{
    constexpr int kKeyLeft = -37;
    constexpr int kKeyUp = -38;
    constexpr int kKeyRight = -39;
    if (!_editorPose || _editorAnims.empty())
        return;
    if (key == kKeyRight) {
        // Stepping goes by the order of the names and wraps at both ends. With the names a, b and
        // c, right from c finds no later name and gives a. The search also works when _currentAnim
        // is not in the map itself.
        auto next = _editorAnims.upper_bound(_currentAnim);
        _currentAnim = next == _editorAnims.end() ? _editorAnims.begin()->first : next->first;
    } else if (key == kKeyLeft) {
        // The lower bound is the current name or the first one after it, so the entry before it is
        // the previous name: b gives a, and a wraps to c. The emptiness test above keeps begin and
        // rbegin valid.
        auto at = _editorAnims.lower_bound(_currentAnim);
        _currentAnim = at == _editorAnims.begin() ? _editorAnims.rbegin()->first : std::prev(at)->first;
    } else if (key == kKeyUp) {
        _mirrored = !_mirrored;
    }
}

void PeopleParent::TogglePoseEditor()
{
    _editorPose = !_editorPose;
    // The animation shown before may not be one the editor knows, so the first known one replaces
    // it. Switching the editor off changes no animation.
    if (_editorPose && !_editorAnims.empty() && !_editorAnims.count(_currentAnim))
        _currentAnim = _editorAnims.begin()->first;
}

// One chain of names in which at most one branch runs, and a name that matches none has no effect.
// Some branches act at once, others rewrite the action at the front of the queue, so their effect
// depends on when the message is delivered.
void PeopleParent::AcceptMessage(const Message& message)
{
    const std::string data = message.getData();

    // ---- carried objects
    if (message.is("TakeObject")) {
        // Empty data is allowed: no object is looked up and the hand ends up empty. A name that
        // cannot be carried is refused before the hand or the scene is touched.
        PeopleObject* object = nullptr;
        if (!data.empty() && !(object = LinkedHandObject(data, "TakeObject")))
            return;
        // The exact comparison of floats works because both coordinates are whole numbers a float
        // holds exactly. The sample plays only for a person standing on the very point.
        if (x == float(kStorePoint.x) && y == float(kStorePoint.y))
            PlaySample("DropObjectInStore");
        if (!_handObject.empty())
            ReportAssertion(_personName + " already has this object in hand: " + _handObject, kAssertionFailed,
                            ".\\src\\PeopleParent", __LINE__);
        _handObject = data;
        // The object in the scene is moved out of view to the left while it is carried. Its y
        // stays as it was, and DropObject gives it both coordinates again.
        if (object)
            object->sceneObject->x = -500.0f;
    } else if (message.is("TakeSimpleObject")) {
        // No entry in _handObjects is needed here, so things without a scene object, such as the
        // broom of AddTakeAction, can be carried too.
        _handObject = data;
    } else if (message.is("DropObject")) {
        if (_handObject.empty())
            return;
        // What is dropped is the object that _handObject names, not the one in the message's data.
        PeopleObject* object = LinkedHandObject(_handObject, "DropObject");
        if (!object)
            return;
        GardenObject* shown = object->sceneObject;
        const int depth = Int(message, "yBound", static_cast<int>(shown->yBound));
        const IPoint p = GetPos();
        // The object is placed beside the person by the offset for the pose. Arrows 5 to 7 ask for
        // that offset with the flag set, 0 to 4 without it.
        IPoint q = p + GetAnimOffset("", _arrow > 4);
        // A person standing left of the scene uses a fixed offset instead: from (-100, 300) the
        // object goes to (-235, 192).
        if (p.x < 0)
            q = p + IPoint(-135, -108);
        // The person's own point is kept, not the object's, because WalkToObject later sends the
        // person back to it and turns them by the placement.
        object->position = p;
        object->placement = _arrow;
        shown->x = float(q.x);
        shown->y = float(q.y);
        shown->yBound = float(depth);
        Message project("SetProject");
        project.getVariables().setInt("arrow", _arrow);
        shown->AcceptMessage(project);
        _handObject.clear();
    } else if (message.is("DropSimpleObject")) {
        _handObject.clear();
    } else if (message.is("WalkToObject")) {
        auto found = _handObjects.find(data);
        if (found == _handObjects.end()) {
            Core::LogError(name + ": WalkToObject refused, no object \"" + data + "\" to carry");
            return;
        }
        const IPoint target = found->second.position;
        const int arrow = found->second.placement;
        // WalkTo can only append, so the queue is emptied, the walk is pushed and the old actions
        // are put back behind it: A, B becomes walk, A, B.
        std::vector<PersonAction> setAside;
        setAside.swap(_actions);
        // AddTakeAction can hang this message on a queued action, so it may arrive while that
        // action's messages are being delivered. The two flags record that the queue under that
        // delivery has been replaced.
        _queueChanged = true;
        _deliveringMessages = false;
        WalkTo(target.x, target.y, arrow, 1.0f);
        _actions.insert(_actions.end(), setAside.begin(), setAside.end());
    }

    // ---- talk
    else if (message.is("TalkText")) {
        // "Empty" is the word for no text at all, and must not reach ShowTextById, which would
        // show it as an unknown id.
        if (data != "Empty")
            ShowTextById(data);
    } else if (message.is("TalkTextByTime")) {
        if (data != "Empty")
            AddTalkTextByTime(data, Float(message, "time"));
    } else if (message.is("TalkPhrase")) {
        std::string id;
        float pause = 0.0f;
        // A name without a pack gets a default one from the map's index operator. Nothing is shown
        // unless Choose returns true.
        if (_phrasePacks[data].Choose(id, pause))
            ShowTextById(id);
    } else if (message.is("ActiveTalkText")) {
        RunActiveTalk(data);
        RunCurrentAction(0.0f);
    } else if (message.is("ShowDreamCloud")) {
        // "Moon" and "#Moon" both look up "#Moon". A picture that does not exist is passed on as
        // null and does not stop the cloud.
        const std::string id = !data.empty() && data[0] == '#' ? data : "#" + data;
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        Render::Texture* picture = resources.HasTexture(id) ? resources.GetTexture(id) : nullptr;
        PushDreamPicture(Float(message, "time"), picture);
    } else if (message.is("HideDreamCloud")) {
        CloseDreamCloud();
    } else if (message.is("SkipCurrentPhrase")) {
        // Only a text that has been up for more than a second is skipped.
        if (_talkQueue.empty() || _talkState != kShown || !(_talkShowTime - _talkQueue.front().time > 0.5f))
            return;
        _talkQueue.front().time = 0.0f;
        _talkTimer = _talkShowTime;
        // The front action is cut down together with the text: an endless wait becomes a finite
        // one with no time left, and an animation is held to one pass at time scale 2.
        if (!_actions.empty()) {
            PersonAction& current = _actions.front();
            current.count = 1;
            current.time = 0.0f;
            current.endless = false;
            current.timeScale = 2.0f;
        }
    } else if (message.is("Reset")) {
        // Only talk, dream cloud and recent purchases are cleared. The action queue and the object
        // in hand stay as they are.
        _talkQueue.clear();
        _recentPurchases.clear();
        _talkCutShort = false;
        _talkState = kClosed;
        _dreamState = kClosed;
    } else if (message.is("WaitText")) {
        if (_talkQueue.empty())
            return;
        // The wait covers all queued texts together: entries of 2 and 3.5 seconds give 5.5. With
        // actions queued, the front one takes this as its time, otherwise a new wait is added.
        float total = 0.0f;
        for (const TalkEntry& entry : _talkQueue)
            total += entry.time;
        if (_actions.empty())
            AddAction(total, -1, false, false, 1.0f);
        else
            _actions.front().time = total;
    }

    // ---- dialogs
    else if (message.is("StartDialog")) {
        SetDialogPlace(message.getIntegerParam());
    } else if (message.is("FinishDialog")) {
        // Place 0 means no dialog, and TakeClick tests for it to decide where a click goes.
        SetDialogPlace(0);
    } else if (message.is("WaitDialog")) {
        // Set before the script is called, so that a StartActiveDialog sent during the call is not
        // overwritten.
        _waitingDialog = true;
        ScriptCall("WaitStartDialog", data);
    } else if (message.is("StartActiveDialog")) {
        _waitingDialog = false;
    } else if (message.is("GoToNextDialogScene")) {
        ScriptCall("Dialog_Logic", data);
    }

    // ---- state and behaviour
    else if (message.is("EndMultMode") || message.is("ClearAction")) {
        FastFinishCurrentBehaviuor(false);
    } else if (message.is("FinishOnlyCurAction")) {
        ResetFirstAction();
    } else if (message.is("SetBehaviour")) {
        _behaviourName = data;
    } else if (message.is("SetArrow")) {
        float value = 0.0f;
        std::sscanf(data.c_str(), "%f", &value);
        // The arrow indexes eight-entry tables: anything else is refused.
        if (!(value > -1.0f && value < 8.0f)) {
            Core::LogError(name + ": SetArrow refused, no direction \"" + data + "\"");
            return;
        }
        // The cast cuts towards zero, which is why the test lets in all values between -1 and 8:
        // -0.5 becomes 0 and 7.9 becomes 7. The test is written negated so that a NaN, which fails
        // both comparisons, is refused too.
        _arrow = static_cast<int>(value);
    } else if (message.is("DeleteLastBuyingPurchase")) {
        // The entry removed is the one at the front of the list.
        if (!_recentPurchases.empty())
            _recentPurchases.erase(_recentPurchases.begin());
    } else if (message.is("AddTestAnim")) {
        if (_animations.empty())
            return;
        auto next = _animations.upper_bound(_posedAnim);
        if (next == _animations.end())
            next = _animations.begin();
        _posedAnim = next->first;
    } else if (message.is("OnMouseDown")) {
        // A count of 0 means no click sound. The timer must have fallen below zero, so fast clicks
        // do not pile up samples.
        if (_clickSoundCount > 0 && _clickSoundTimer < 0.0f) {
            _clickSoundTimer = _clickSoundDelay;
            PlaySample(_clickSoundPrefix + Core::IntToString(RandomBelow(_clickSoundCount)));
        }
    }

    // ---- effects
    else if (message.is("PlayUnderPeopleEffect") || message.is("PlayOverPeopleEffect")) {
        const bool under = message.is("PlayUnderPeopleEffect");
        const std::string effectName = String(message, "nameEffect");
        // The position of an effect under the person is used as given, while one over the person
        // is an offset from where the person stands.
        IPoint at = Point(message, "posEffect");
        if (!under)
            at = at + GetPos();
        ParticleEffect* effect = (under ? _groundEffects : _bodyEffects).AddEffect(effectName);
        if (effect) {
            effect->setPosition(FPoint(float(at.x), float(at.y)));
            effect->Reset();
        }
        if (under && effectName == "gazeta_change")
            PlaySample("MagazineFly");
    }

    // ---- passed on to the scenes and the shop
    else if (message.is("StartKaminFire") || message.is("StopKaminFire")) {
        SendToHall(message);
    } else if (message.is("DownAmbar")) {
        SendToGarden(message);
    } else if (message.is("GoToAmbar")) {
        SendToGarden(message);
        RefreshPurchaseMaps();
    } else if (message.is("PlayBuildSound") || message.is("EndWaitPerson")) {
        // Here the layer on screen decides, not _inGarden as in SendToScene.
        if (HallOnScreen())
            SendToHall(message);
        else
            SendToGarden(message);
    } else if (message.is("LightOnWindow") || message.is("LightOffWindow")) {
        // The flag is kept in either scene, but the garden is told only while the hall is not on
        // screen.
        _windowLightOn = message.is("LightOnWindow");
        if (!HallOnScreen())
            SendToGarden(message);
    } else if (message.is("BoxTaken")) {
        // A new message with just the name is sent, so data and variables of the received one do
        // not travel on.
        SendToHall(Message("BoxTaken"));
    } else if (message.is("StartVevezISpy") || message.is("VevezISpyWin") || message.is("EndHistoryMode")) {
        SendToShop(message);
    } else if (message.is("ShowShopPanels")) {
        SendToShop(Message("ShowShopPanels"));
    } else if (message.is("EnterDogName")) {
        const int voice = MM::Manager::Instance().PlaySample("ClickOnDog3", false);
        // The pan follows the person across the screen: x 512 gives 0, x 1024 gives 0.7 and x 0
        // gives -0.7, so on screen the sound never sits wholly on one side.
        MM::Manager::Instance().SetSamplePan(voice, (x - 512.0f) / 512.0f * 0.7f);
        SendToShop(Message("EnterDogName"));
    } else if (message.is("StartEnterYouName")) {
        Core::messageManager.putMessage(Message("AddFirstPlayer"));
    }

    // ---- walk targets
    else if (message.is("GoToNearPoint")) {
        // The walk goes to the point of the set nearest to where the person
        // stands, not to the one drawn when it was queued. Without a hall
        // there is no set to choose from.
        if (!_actions.empty() && _actions.front().kind == PersonAction::kWalk && hallInstance) {
            // WalkToNearObject hangs this message on the start of its walk, so the walk is at the
            // front when it arrives. The point's arrow replaces the one the walk was queued with.
            const HallPoint nearest =
                hallInstance->GetHallPosition(String(message, "namePurchase"), String(message, "namePoint"), GetPos());
            _actions.front().target = nearest.position;
            _actions.front().arrow = nearest.arrow;
        }
    }
}
