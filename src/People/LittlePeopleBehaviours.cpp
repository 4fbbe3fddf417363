// The farmer's scripted behaviours: talking with the dog, feeding the hens,
// the telephone, putting things down, sweeping, his random and tutorial
// actions and the waits before a dialog. Each only queues actions.
#include <tinyxml.h>

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Hall/Hall.h"
#include "People/HallObjectState.h"
#include "People/LittlePeople.h"
#include "math/Random.h"

namespace {

const char* const kSource = ".\\src\\LittlePeople";

// Hall purchases his behaviours need.
constexpr int kKennel = 4;
constexpr int kCoop = 7;

const IPoint kPhonePlace(188, 327);
constexpr int kPhoneArrow = 1;
const IPoint kBroomPlace(658, 490);
constexpr int kBroomArrow = 7;

const char* const kPhoneTalkAnims[] = {"PhoneTalkOne", "PhoneTalkTwo", "PhoneTalkThree"};
constexpr int kPhoneTalkCount = 3;

// Scripts may set this mode, though the base knows no behaviour of its own
// for it; a random action asked in it is a silent one.
constexpr int kSilentMode = 5;

// The index of the point to use: any of them for an empty name, else the
// last of that name, else (reported) the first; -1 when there are none, so
// that nothing is queued at a point that does not exist.
template <typename Point>
int ChoosePoint(const std::vector<Point>& points, const std::string& name, const std::string& missing, int line)
{
    if (points.empty()) {
        // The report joins the caller's text and the name, so the text must end ready for a name
        // to follow.
        ReportAssertion(missing + name, kAssertionFailed, kSource, line);
        return -1;
    }
    // The result is used directly as an index, so this relies on RandomBetween leaving out its
    // upper bound.
    if (name.empty())
        return RandomBetween(0, static_cast<int>(points.size()));
    // Searching from the back lets the last duplicate win: for the names A, B, A, asking for A
    // gives 2.
    for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i)
        if (points[static_cast<size_t>(i)].name == name)
            return i;
    ReportAssertion(missing + name, kAssertionFailed, kSource, line);
    // An unknown name still gives a usable point, so a misspelt name in a script changes the place
    // but not the behaviour.
    return 0;
}

} // namespace

bool LittlePeople::RunTalkWithDog(const std::string& pointName, const std::string& textId)
{
    // Checked before anything is queued, so a false result leaves his queue as it was.
    if (GetHallObjectState(kKennel) == 0)
        return false;
    const int index = ChoosePoint(_talkWithDogPoints, pointName, "Radur hasn't such talk with dog point: ", __LINE__);
    if (index < 0)
        return false;
    const TalkWithDogPoint p = _talkWithDogPoints[static_cast<size_t>(index)];
    WalkTo(p.posPeople.x, p.posPeople.y, p.arrowPeople, 1.0f);
    AddEndMessageToLastAction(Message("SetBehaviour", "TalkWithDog"));
    // One message carries the dog's place and arrow. It is attached to the start of the first
    // action after the walk, so it is not sent while he is still on his way.
    Message talk("TalkWithDog");
    talk.getVariables().setPoint("posDog", p.posDog);
    talk.getVariables().setInt("arrowDog", p.arrowDog);
    // Attaches the text to whichever action is last in the queue, so it must be called straight
    // after the sitting or the wait is queued. Called after the reversed "Sit", it would put the
    // text on his standing up. An empty text id adds nothing.
    const auto textIntoWait = [this, &textId] {
        if (!textId.empty())
            AddMessageToLastAction(Message("TalkText", textId), RandomFloat(3.0f, 5.0f));
    };
    // Seated, he calls the dog with one of the "CallDog_" texts as he sits down, stays for eight
    // rounds of "Sitting" and gets up by the same animation reversed. Standing, he only waits, and
    // the dog's message goes on that wait.
    if (p.peopleSit) {
        PlayAnim("Sit", 1.0f, 1, false);
        AddStartMessageToLastAction(Message("TalkText", "CallDog_" + Core::IntToString(RandomBetween(1, 4))));
        AddStartMessageToLastAction(talk);
        PlayAnim("Sitting", 1.0f, 8, false);
        textIntoWait();
        PlayReversedAnim("Sit", 1.0f, 1, false);
    } else {
        Wait(5.0f);
        AddStartMessageToLastAction(talk);
        textIntoWait();
        AddAction(1.0f, -1, false, false, 1.0f);
    }
    AddTalkAction(0.0f, "Empty", false);
    // Goes on the final action, so the dog is released only after the whole talk has played.
    AddEndMessageToLastAction(Message("DogClearAction"));
    return true;
}

void LittlePeople::RunFeedHen(const std::string& pointName, const std::string& textId)
{
    if (GetHallObjectState(kCoop) == 0)
        return;
    const int index = ChoosePoint(_feedHenPoints, pointName, "Radur hasn't such feed hen point: ", __LINE__);
    if (index < 0)
        return;
    const FeedHenPoint f = _feedHenPoints[static_cast<size_t>(index)];
    // The arrow is part of the animation names: arrow 6 plays "StayToFeedHen6" and "FeedHen6". A
    // new arrow in the settings therefore needs animations of its own.
    const std::string arrow = Core::IntToString(f.arrow);
    WalkTo(f.position.x, f.position.y, f.arrow, 1.0f);
    AddEndMessageToLastAction(Message("SetBehaviour", "FeedHen"));
    PlayAnim("StayToFeedHen" + arrow, 1.0f, 1, f.mirror);
    PlayAnim("FeedHen" + arrow, 1.0f, RandomBetween(2, 5), f.mirror);
    // Only arrows 0, 6 and 7 are expected here. Another one is reported, but the actions stay
    // queued.
    if (f.arrow != 0 && f.arrow != 6 && f.arrow != 7)
        ReportAssertion("Radur hasn't such feed hen's arrow: " + arrow, kAssertionFailed, kSource, __LINE__);
    // The window belongs to the feeding, which is still the last action here; this has to stay
    // ahead of the reversed animation below.
    if (!textId.empty())
        AddTalkWindowToLastAction(0.0f, textId);
    PlayReversedAnim("StayToFeedHen" + arrow, 1.0f, 1, f.mirror);
}

void LittlePeople::RunTalkPhone(const std::string& textId)
{
    if (hallInstance && hallInstance->IsDesignMode())
        return;
    AddShowDreamCloudToFirstAction("PhoneDream");
    WalkTo(kPhonePlace.x, kPhonePlace.y, kPhoneArrow, 1.0f);
    PlayAnim("PhoneTake3", 1.0f, 1, false);
    // Both messages hang on the pick-up: one as he reaches for the phone, the text once he has it
    // in hand.
    AddStartMessageToLastAction(Message("StartTakePhone"));
    AddEndMessageToLastAction(Message("TalkText", textId));
    // Remembered in a field so that the loop below can avoid showing the same gesture twice
    // running.
    _lastRandomChoice = RandomBetween(0, kPhoneTalkCount);
    PlayAnim(PhoneTalkAnimName(_lastRandomChoice), 0.5f, 1, false);
    const int more = RandomBetween(3, 7);
    for (int i = 0; i < more; ++i) {
        int k = RandomBetween(0, kPhoneTalkCount);
        // Draws again until the gesture differs from the last: after 1 only 0 or 2 can follow. The
        // table must keep at least two entries, or this loop would never end.
        while (k == _lastRandomChoice)
            k = RandomBetween(0, kPhoneTalkCount);
        _lastRandomChoice = k;
        PlayAnim(PhoneTalkAnimName(k), 1.0f, 1, false);
    }
    // Ends the talk text with the last gesture, before he puts the receiver back.
    AddEndMessageToLastAction(Message("TalkText", "Empty"));
    PlayReversedAnim("PhoneTake3", 1.0f, 1, false);
}

std::string LittlePeople::PhoneTalkAnimName(int index)
{
    // An index outside the table gives the first gesture instead of reading past its end.
    // kPhoneTalkCount must change together with the table.
    if (index < 0 || index >= kPhoneTalkCount)
        return kPhoneTalkAnims[0];
    return kPhoneTalkAnims[index];
}

void LittlePeople::AddBroomWalkAction(const IPoint& target, int arrow, float speed)
{
    PersonAction walk;
    walk.kind = PersonAction::kBroomWalk;
    walk.target = target;
    walk.arrow = arrow;
    walk.walkSpeed = speed;
    // Added behind whatever is already queued, so the sweeping begins only when the earlier
    // actions are done.
    _actions.push_back(walk);
}

void LittlePeople::WalkBroomToPosition(const std::string& position, const std::string& points, int arrow,
                                       float speed)
{
    IPoint target;
    int targetArrow = -1;
    // Nothing is queued for an unknown position, since the target would have no meaning.
    if (!FindHallPosition(position, points, target, targetArrow)) {
        Core::LogError("LittlePeople", "Radur: no hall position \"" + points + "\" of \"" + position +
                                           "\" to sweep to");
        return;
    }
    // With -1 and a position facing 3 he ends facing 3; an arrow of 7 overrides that with 7.
    AddBroomWalkAction(target, arrow == -1 ? targetArrow : arrow, speed);
}

// ---- dialogs

void LittlePeople::SetPosBeforePhoneDialog(const std::string& dialog, float delay)
{
    // Tested first, so an unknown dialog does not interrupt what he is doing.
    if (!_phoneDialogs.HasDialog(dialog))
        return;
    ScriptCall("SetPosBeforePhoneDialog");
    _phoneDialogName = dialog;
    _phoneDialogDelay = delay;
    FastFinishCurrentBehaviuor(false);
    // Queued after the break-off, so that the wait is not among the actions being ended.
    Wait(delay);
}

void LittlePeople::SetPosBeforeDialog(const std::string& dialog, float delay)
{
    if (!_phoneDialogs.HasDialog(dialog))
        return;
    _phoneDialogName = dialog;
    // The name field is shared with the phone variant, and the delay field that is set tells the
    // two apart. ChooseNextBehaviour looks at both delays, so either kind keeps him waiting.
    _simpleDialogDelay = delay;
    FastFinishCurrentBehaviuor(false);
    Wait(delay);
}

bool LittlePeople::IsInPhoneDialog() const
{
    // The main menu mode counts as a phone dialog too, whatever his behaviour name is.
    return _logicMode == kMainMenuMode || _behaviourName == "PhoneDialog";
}

void LittlePeople::ChooseNextBehaviour()
{
    // Actions still queued are left to finish; a new choice is made only once the queue is empty.
    if (!_actions.empty())
        return;
    // A dialog about to start: he stands and waits for it.
    if (_phoneDialogDelay > 0.0f || _simpleDialogDelay > 0.0f)
        Wait(1.0f);
    else
        PeopleParent::ChooseNextBehaviour();
}

// ---- putting things down

bool LittlePeople::IsOtherDropPoint(const IPoint& point) const
{
    for (const DropPoint& drop : _otherDropPoints)
        if (drop.position == point)
            return true;
    return false;
}

int LittlePeople::NearestPointIndex(const std::vector<DropPoint>& points) const
{
    // The 0 returned for an empty list is not a valid index, so callers must check for emptiness
    // before using it.
    if (points.empty())
        ReportAssertion("No eny point with arrow", kAssertionFailed, kSource, __LINE__);
    int best = 0;
    // Compared with squared distances, so a point more than about 3162 units away never becomes
    // the best one; if all are that far, index 0 is returned.
    float bound = 10000000.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const float dx = static_cast<float>(points[i].position.x) - x;
        const float dy = static_cast<float>(points[i].position.y) - y;
        const float distance = dx * dx + dy * dy;
        // The strict comparison keeps the earlier point on a tie. From (100, 100), the points
        // (130, 140) and (100, 150) both give 2500, so the first is chosen.
        if (distance < bound) {
            bound = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void LittlePeople::AddDropActionInPoint(const std::string& objectName, const std::string& pointName, float speed)
{
    // The broom has one fixed place and needs no hand-object record, so it is dealt with before
    // the lookup; the point name and the speed are not used for it.
    if (objectName == "Broom") {
        WalkTo(kBroomPlace.x, kBroomPlace.y, kBroomArrow, 1.0f);
        AddEndMessageToLastAction(Message("DropSimpleObject", "Broom"));
        return;
    }
    // An empty basket shares the record and the drop points of the full one.
    const std::string object = objectName == "EmptyBasket" ? "Basket" : objectName;
    auto record = _handObjects.find(object);
    if (record == _handObjects.end()) {
        ReportAssertion("Radur hasn't Such Object: " + object, kAssertionFailed, kSource, __LINE__);
        return;
    }
    const std::map<std::string, std::vector<DropPoint>>* lists = nullptr;
    if (object == "Vedro")
        lists = &_dropPointsVedro;
    else if (object == "Box")
        lists = &_dropPointsBox;
    else if (object == "Basket")
        lists = &_dropPointsBasket;
    else if (object == "Hay")
        lists = &_dropPointsHay;
    static const std::vector<DropPoint> kNone;
    // Objects without lists of their own use the common points, and the point name is ignored for
    // them.
    const std::vector<DropPoint>* points = &_otherDropPoints;
    if (lists) {
        auto named = lists->find(pointName);
        // An unknown point name leads to the shared empty list, so the pointer is valid in every
        // case.
        points = named == lists->end() ? &kNone : &named->second;
    }
    // Called before the emptiness test on purpose of its report: an empty list is reported there,
    // then left below.
    const int index = NearestPointIndex(*points);
    // Without a point there is nowhere to go: nothing is queued.
    if (points->empty())
        return;
    // A copy, so that the arrow and depth set below for common points do not alter the stored
    // ones.
    DropPoint drop = (*points)[static_cast<size_t>(index)];
    if (!lists) {
        drop.arrow = 1;
        drop.yBound = -1;
    }
    WalkTo(drop.position.x, drop.position.y, drop.arrow, speed);
    // Arrows 5 and up use the same animation flipped: arrow 3 plays as drawn, arrow 6 mirrored.
    const bool mirrored = drop.arrow > 4;
    if (object == "Vedro") {
        // Putting down is the taking animation run backwards. Hay has an animation of its own and
        // leaves by a message without a depth, hence its early return.
        PlayReversedAnim("TakeVedro", 1.0f, 1, mirrored);
    } else if (object == "Box") {
        PlayReversedAnim("TakeBox", 1.0f, 1, mirrored);
    } else if (object == "Basket") {
        PlayReversedAnim("Basket_Take", 1.0f, 1, mirrored);
    } else if (object == "Hay") {
        PlayAnim("Hay_Put", 1.0f, 1, mirrored);
        AddEndMessageToLastAction(Message("DropSimpleObject", "Hay"));
        return;
    }
    // A point's depth of -1 means the object's own: with a record depth of 350, -1 gives 350 while
    // 420 gives 420.
    const int depth = drop.yBound == -1 ? record->second.depth : drop.yBound;
    Message dropped("DropObject", object);
    dropped.getVariables().setInt("yBound", depth);
    // For an object with no put-down animation the last action is the walk, so it is dropped on
    // arrival.
    AddEndMessageToLastAction(dropped);
}

// ---- what he chooses to do

bool LittlePeople::HasBehaviour(const std::string& behaviour) const
{
    if (behaviour == "RandomWalking")
        return true;
    if (behaviour == "FeedDog")
        return GetHallObjectState(kKennel) > 0;
    // Mirrors the test in RunTalkPhone, so the two should change together; with no hall the phone
    // counts as available.
    if (behaviour == "TalkPhone")
        return !(hallInstance && hallInstance->IsDesignMode());
    return false;
}

void LittlePeople::RunRandomAction(bool silent)
{
    // A fresh copy of the table for the garden's progress each time, so the
    // base's weight changes after a choice never carry over.
    _randomActions.clear();
    if (!_stateProbabilities.empty()) {
        const int iteration = gameInfo ? gameInfo->getGardenIter() - 1 : 0;
        const int last = static_cast<int>(_stateProbabilities.size()) - 1;
        // The garden's count starts at 1, the tables at 0. With five tables, 1 gives index 0 and 5
        // gives 4, while 0 or 9 is out of range and also gives the last, 4. Without game info the
        // first table is used.
        const int index = iteration < 0 || iteration > last ? last : iteration;
        _randomActions = _stateProbabilities[static_cast<size_t>(index)];
    }
    const float r = RandomFloat(0.0f, TotalWeight(_randomActions));
    std::string chosen;
    if (!ChooseWeighted(_randomActions, r, chosen))
        ReportAssertion("No eny random action for pers " + _personName, kAssertionFailed, kSource, __LINE__);
    // The screensaver has one script function, which gets the silence as a flag; otherwise the
    // silence picks between two functions that take only the chosen name.
    if (gameInfo && gameInfo->IsScreenSaver()) {
        Message choice("RunRandomAction");
        choice.getVariables().setString("nameAction", chosen);
        choice.getVariables().setBool("silenty", silent || _logicMode == kSilentMode);
        ScriptCall(_personName + "_RunRandomActionScreensaver", choice);
        return;
    }
    ScriptCall(_personName + (silent ? "_RunRandomActionMolcha" : "_RunRandomAction"), chosen);
}

void LittlePeople::RunTutorialAction(int count)
{
    // Starting at 0 means that raising his hand is never the first action outside the garden.
    int last = 0;
    for (int i = 0; i < count;) {
        const int r = RandomBetween(0, 8);
        if (_inGarden) {
            // In the garden he only shows one of his two neutral stays.
            PlayAnim(r <= 1 ? "Radur_InGarden_NeytralTwo" : "Radur_InGarden_Neytral", 1.0f, 1, false);
            ++i;
            continue;
        }
        // A repeat is drawn again without counting, so exactly `count` actions are still shown.
        // Different numbers from 4 up all play "Neytral", so that one can follow itself.
        if (r == last)
            continue;
        switch (r) {
        case 0:
            PlayAnim("ToHandUp", 1.0f, 1, false);
            PlayAnim("HandUp", 1.0f, RandomBetween(4, 7), false);
            PlayReversedAnim("ToHandUp", 1.0f, 1, false);
            break;
        case 1: {
            PlayAnim("ToTalkPlayer", 1.0f, 1, false);
            const int talks = RandomBetween(2, 5);
            for (int t = 0; t < talks; ++t)
                PlayAnim(RandomBetween(0, 2) == 0 ? "TalkPlayerOne" : "TalkPlayerTwo", 1.0f, 1, false);
            PlayReversedAnim("ToTalkPlayer", 1.0f, 1, false);
            break;
        }
        case 2:
            PlayAnim("Hlopaet", 1.0f, 1, false);
            break;
        case 3:
            PlayAnim("TakeHatOff", 1.0f, 1, false);
            break;
        default:
            PlayAnim("Neytral", 1.0f, 1, false);
            break;
        }
        last = r;
        ++i;
    }
    // Sent once for the whole batch, when its last animation ends.
    AddEndMessageToLastAction(Message("AddTutorialAnim"));
}

void LittlePeople::SaveSettings(TiXmlElement* element) const
{
    // He is saved at his own depth, not at one a hall zone lends him.
    PeopleParent::SaveSettings(element);
    // Must follow the base's saving, so that his own depth replaces a value written there.
    element->SetAttribute("yBound", Core::FloatToStreamString(_baseYBound));
}
