#include "People/Linda.h"

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"

const char* const Linda::kSettingsFile = "Linda_Settings.xml";

namespace {

// The hover box on her feet.
constexpr float kHoverHalfWidth = 30.0f;
constexpr float kHoverHeight = 72.0f;

// Where she waits while parked: outside the garden's screen, behind the
// hall's table.
const IPoint kGardenParking(1080, -20);
const IPoint kHallParking(456, 588);

} // namespace

Linda::Linda(const Core::XmlNode* element, const std::string& name, bool inGarden)
    : PeopleParent(element, name, kPeople, inGarden)
{
    _logicMode = kNormalMode;
    _defaultAnim = "Linda_Ochki";
    _currentAnim = "Linda_Ochki0";
    _personName = "Linda";
    currentPersons.linda = this;
    // Without her animations and places she could only stand about unseen
    // and catch clicks; the log names the file.
    if (!LoadSettings())
        _logicMode = kParkedMode;
}

Linda::~Linda()
{
    // Nothing else forgets her: a pointer left here would reach a deleted
    // person from the scripts and the scenes.
    if (currentPersons.linda == this)
        currentPersons.linda = nullptr;
    if (gardenLinda == this)
        gardenLinda = nullptr;
    if (hallLinda == this)
        hallLinda = nullptr;
}

// ---- the mouse

bool Linda::MouseDown(const IPoint&)
{
    if (IsParked())
        return false;
    if (!IsUnderMouse()) {
        AcceptMessage(Message("SkipCurrentPhrase"));
        return false;
    }
    PeopleParent::AcceptMessage(Message("OnMouseDown"));
    if (_dialogPlace != 0) {
        // The dialog moves on; the click itself is the scene's.
        AcceptMessage(Message("ClickInDialog", "Linda"));
        return false;
    }
    Message click("LindaOnClick");
    click.getVariables().setFloat("TimeFromLastClick", _sinceClick);
    ScriptCall("LindaOnClick", click);
    _sinceClick = 0.0f;
    return true;
}

void Linda::MouseMove(const IPoint& point)
{
    if (IsParked())
        return;
    HoverOnFeet(point, kHoverHalfWidth, kHoverHeight);
    // In the garden's heavy rain she hurries for shelter; only standing can
    // she be caught.
    if (gardenInstance && gardenInstance->IsHeavyRain() && _walkStyle != kIdleStyle)
        underMouse = false;
    highlighted = underMouse;
}

void Linda::MouseUp(const IPoint&) {}

// ---- messages

void Linda::SendToScene(const Message& message) const
{
    if (_inGarden) {
        if (gardenInstance)
            gardenInstance->AcceptMessage(message);
    } else if (hallInstance) {
        hallInstance->AcceptMessage(message);
    }
}

void Linda::AcceptMessage(const Message& message)
{
    if (message.is("ReadyToDialog")) {
        SendToGarden(Message("PersReadyToDialog", "Linda"));
    } else if (message.is("FinishDialogAction")) {
        SendToGarden(Message("FinishDialogAction", "Linda"));
    } else if (message.is("NotActiveLinda")) {
        gameInfo->setLocalBool("ActiveLinda", false);
    } else if (message.is("ActiveLinda") || message.is("ClickInDialog")) {
        SendToGarden(message);
    } else {
        ScriptCall("Linda_AcceptMessage", message);
        PeopleParent::AcceptMessage(message);
    }
}

void Linda::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    // Saved where she stands by her own depth, not where a depth zone of
    // the hall has her for the moment.
    element->SetAttribute("yBound", Core::FloatToStreamString(_baseYBound));
    element->SetAttribute("type", "Linda");
}

// ---- finishing and parking

void Linda::FastFinishCurrentBehaviuor(bool)
{
    if (IsParked())
        return;
    _queueChanged = true;
    if (_dialogPlace != 0) {
        SendToScene(Message("AllFinishDialog"));
        return;
    }
    _actions.clear();
    if (!_talkCutShort) {
        _talkQueue.clear();
        FinishTalk();
    }
    if (!_handObject.empty())
        AddDropAction(_handObject);
    else
        _route.clear();
    yBound = _baseYBound;
}

void Linda::SetActive(bool active)
{
    if (active) {
        if (IsParked())
            _logicMode = kNormalMode;
        return;
    }
    FastFinishCurrentBehaviuor(false);
    _logicMode = kParkedMode;
    SetPosition(_inGarden ? kGardenParking : kHallParking);
    AddEndMessageToLastAction(Message("NotActiveLinda"));
}

void Linda::EndParkingWait()
{
    if (_actions.empty())
        return;
    const PersonAction& front = _actions.front();
    if (!front.started || front.kind != PersonAction::kWait || front.endless || front.time > 0.0f)
        return;
    PersonAction ended = std::move(_actions.front());
    _actions.erase(_actions.begin());
    Deliver(ended.timedMessages);
    Deliver(ended.endMessages);
}
