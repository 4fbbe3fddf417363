// The garden's message handler: the whole vocabulary but design mode and
// buying (GardenDesign.cpp), the hens' feeding and the choice of a chicken,
// and the rule of the trade house's sound.
#include "Garden/Garden.h"

#include <exception>

#include <boost/variant/get.hpp>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/ScriptCall.h"
#include "MM/Manager.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/PeopleParent.h"
#include "People/Tom.h"
#include "Scene/GardenKost.h"
#include "Scene/GardenPuddle.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

const char* const kLogTitle = "Garden";
// Purchase numbers, as PurchaseSuffix and GetPurchaseVariant take them; the branches in
// AcceptPropMessage turn them into the names of the objects that were bought.
constexpr int kBench = 9;
constexpr int kSprinkler = 13;
constexpr int kPhone = 19;

// Names that are accepted and change nothing.
bool IsQuietName(const Message& message)
{
    // A name listed here counts as handled, so AcceptMessage stops there and neither the objects
    // nor the vevez field see it. AcceptDesignMessage is asked earlier and can still claim such a
    // name.
    for (const char* name : {"SaveGarden", "ReleaseResources", "StartMainMenuMode", "EndHistory", "ClickInDialog",
                             "LightOnWindow", "LightOffWindow", "PeopleScareButterfly"})
        if (message.is(name))
            return true;
    return false;
}

// A value of the message's variables, when present and of the type asked
// for. A script that leaves one out would otherwise stop the garden with an
// exception; the message is logged by its name and does nothing.
template <class T>
bool ReadValue(const Message& message, const std::string& name, T& value)
{
    // On failure the caller's variable keeps what it held before, so callers must test the result
    // before they use it.
    const auto& values = message.getVariables().values();
    const auto found = values.find(name);
    if (found != values.end()) {
        // The pointer form of boost::get answers null for another type instead of throwing. The
        // type must match exactly: an int stored under the name is not read as a float.
        if (const T* held = boost::get<T>(&found->second)) {
            value = *held;
            return true;
        }
    }
    Core::LogError(kLogTitle, "\"" + message.getPublisher() + "\" lacks the value \"" + name +
                                  "\" or holds it as another type; nothing is done");
    return false;
}

} // namespace

// Turns a feeding direction into a spot 30 pixels or less from p on each axis. Directions 0 to 4
// come straight from the table, and 5 to 8 fold back onto it with x mirrored: direction 6 becomes
// entry 2, (30, 0), and gives p.x - 30. Direction 8 folds to entry 0 and gives the same spot as 0.
// Outside 0 to 8 the index misses the table and p itself is returned.
IPoint HenFeedPosition(const IPoint& p, int d)
{
    int mirror = 1;
    if (d > 4) {
        d = 8 - d;
        mirror = -1;
    }
    static const IPoint kOffsets[5] = {IPoint(0, 30), IPoint(15, 15), IPoint(30, 0), IPoint(15, -15),
                                       IPoint(0, -30)};
    const IPoint offset = d >= 0 && d <= 4 ? kOffsets[d] : IPoint(0, 0);
    return IPoint(p.x + mirror * offset.x, p.y + offset.y);
}

// Answers null both for a name other than these four and for a person who is not there, so each
// caller tests the pointer. PassTo goes by Find instead, so the two routes need not reach the same
// object.
PeopleParent* Garden::CurrentPeople(const std::string& name) const
{
    // The scripts' current persons: the garden's own while it is the scene
    // on show, the hall's while the hall is.
    if (name == "LittlePeople")
        return currentPersons.farmer;
    if (name == "Tom")
        return currentPersons.tom;
    if (name == "Dog")
        return currentPersons.dog;
    if (name == "Linda")
        return currentPersons.linda;
    return nullptr;
}

// A message for a person who is not there is dropped without a log line.
void Garden::SendToCurrent(const std::string& person, const std::string& messageName, const std::string& text) const
{
    if (PeopleParent* object = CurrentPeople(person))
        object->AcceptMessage(Message(messageName, text));
}

// Unlike SendToCurrent this hands on the message as it came, with its variables. A name that Find
// does not know is dropped silently, which lets callers build names without checking them first.
void Garden::PassTo(const std::string& objectName, const Message& message) const
{
    if (GardenObject* object = Find(objectName))
        object->AcceptMessage(message);
}

void Garden::AcceptMessage(const Message& message)
{
    // True from a handler means the name is claimed and ends the delivery, even when the handler
    // found nothing to do. Only a name that both refuse goes on to the objects.
    if (AcceptDesignMessage(message) || AcceptSceneMessage(message))
        return;
    // Any other name goes to every object in name order. The names are
    // taken first: an object's answer may come back here as a message.
    std::vector<std::string> names;
    names.reserve(objects.size());
    for (const auto& entry : objects)
        names.push_back(entry.first);
    // PassTo looks each name up afresh, so an object that has gone since the list was made is
    // skipped instead of being reached through an old pointer.
    for (const std::string& name : names)
        PassTo(name, message);
    // The mode is read after the objects have answered, so a change of mode caused by one of them
    // already counts here.
    if (mode == kVevezMode)
        vevezField.AcceptMessage(message);
}

bool Garden::AcceptSceneMessage(const Message& message)
{
    // The first handler that claims a name ends the chain. A name added to two of them is acted on
    // only in the earlier one.
    return IsQuietName(message) || AcceptLifeCycleMessage(message) || AcceptStoryMessage(message) ||
           AcceptAnimalMessage(message) || AcceptPropMessage(message);
}

// Life cycle, modes, the vevez game and the sounds.
bool Garden::AcceptLifeCycleMessage(const Message& message)
{
    if (message.is("FirstTimeLoad")) {
        FirstTimeLoad();
    } else if (message.is("LoadGarden")) {
        ApplyProgress();
    } else if (message.is("InitGarden")) {
        // The progress is applied before the script is asked, so StartGarden runs on a garden that
        // is already up to date. LoadGarden does the first half only and starts no story.
        ApplyProgress();
        const Message story = ScriptCallResult<Message>("StartGarden");
        // A failed call has been logged and answers a message without a name.
        if (!story.is("No Story") && !story.getPublisher().empty())
            SendToShop(story);
    } else if (message.is("EndMainMenuMode")) {
        SendToCurrent("LittlePeople", "EndMainMenuMode");
        SendToCurrent("Tom", "EndMainMenuMode");
    } else if (message.is("HelpMode")) {
        helpMode = true;
    } else if (message.is("EndHelpMode")) {
        helpMode = false;
    } else if (message.is("GoToHallRightNow")) {
        ScriptCall("GoToHallRightNow");
    } else if (message.is("KeyPress")) {
        // Without DevMode the key is refused, not swallowed: it passes the remaining handlers and
        // ends up with every object. In DevMode it stops here.
        if (!gameInfo || !gameInfo->getBool("DevMode"))
            return false;
        AcceptDeveloperKey(message);
    } else if (message.is("StartVevezISpy")) {
        // From here on unclaimed messages also reach the vevez field, and the mouse handlers take
        // their vevez branches.
        mode = kVevezMode;
        for (const char* person : {"Tom", "LittlePeople", "Linda", "Dog"})
            if (PeopleParent* p = CurrentPeople(person))
                p->SetISpyMode(true);
        if (message.getVariables().findName("start_debug") && gameInfo)
            gameInfo->ClearPurchaseProgress();
        vevezField.LoadLevel(message.getData());
    } else if (message.is("FinishVevezISpy")) {
        // The mode goes back first, so whatever the persons send here while they answer is handled
        // as in the normal garden. They get the same EndMainMenuMode that follows the main menu,
        // and only then lose the ISpy flag.
        mode = kNormalMode;
        for (const char* person : {"LittlePeople", "Tom", "Linda", "Dog"})
            SendToCurrent(person, "EndMainMenuMode");
        for (const char* person : {"Tom", "Dog", "LittlePeople", "Linda"})
            if (PeopleParent* p = CurrentPeople(person))
                p->SetISpyMode(false);
        // The field must be told directly: this handler claims the name, so the delivery at the
        // end of AcceptMessage never happens for it. RestartVevezISpy is passed on by hand for the
        // same reason.
        vevezField.AcceptMessage(Message("FinishVevezISpy"));
    } else if (message.is("RestartVevezISpy")) {
        vevezField.AcceptMessage(message);
    } else if (message.is("PlayBuildSound")) {
        sounds.PlayBuildSound();
    } else if (message.is("StopMusic")) {
        sounds.StopAll();
    } else if (message.is("CheckSounds")) {
        CheckTradeHouseSound();
    } else {
        return false;
    }
    return true;
}

// Stories, letters, dialogs and talk.
bool Garden::AcceptStoryMessage(const Message& message)
{
    if (message.is("FinishLetter")) {
        ScriptCall("AfterLetterFunc", message.getData());
    } else if (message.is("LetterReady")) {
        birds.OnMailBoxBought();
    } else if (message.is("StartHistory")) {
        if (currentPersons.tom)
            currentPersons.tom->ParkOffScreen();
    } else if (message.is("HistoryInfo")) {
        std::string name, type;
        // Only a named story of type "endgame" goes on to the shop; other stories are claimed and
        // dropped. The reads stop at the first missing value, so one bad message logs one line.
        if (ReadValue(message, "nameHistory", name) && ReadValue(message, "typeHistory", type) && !name.empty() &&
            type == "endgame")
            SendToShop(message);
    } else if (message.is("StartNewspaper")) {
        if (currentPersons.farmer)
            currentPersons.farmer->StartNewspaper();
    } else if (message.is("AllFinishDialog")) {
        for (const char* person : {"LittlePeople", "Tom", "Linda", "Dog"})
            if (PeopleParent* p = CurrentPeople(person))
                p->ExitDialog();
    } else if (message.is("PersSkipCurrentPhrase")) {
        SendToCurrent("Tom", "SkipCurrentPhrase");
        SendToCurrent("LittlePeople", "SkipCurrentPhrase");
    } else if (message.is("SkipPhrase")) {
        SendToCurrent("LittlePeople", "SkipPhrase");
    } else if (message.is("RadurShowTalkWindow")) {
        // Only a person who is talking is interrupted; a behaviour without talk runs on. The
        // farmer is left out of the list.
        for (const char* person : {"Tom", "Linda"})
            if (PeopleParent* p = CurrentPeople(person))
                if (p->IsTalk())
                    p->FastFinishCurrentBehaviuor(false);
    } else if (message.is("LP_EndMultMode")) {
        SendToCurrent("LittlePeople", "EndMultMode");
    } else {
        return false;
    }
    return true;
}

// The persons' actions, the dog, the hens and the butterflies.
bool Garden::AcceptAnimalMessage(const Message& message)
{
    if (message.is("TomClearAction") || message.is("RadurClearAction") || message.is("DogClearAction")) {
        // "Radur" in a message name stands for the person "LittlePeople", which is also the
        // fallback of this choice. A new name added to the condition above must get its own case
        // here, or it will reach the farmer.
        const char* person = message.is("TomClearAction")   ? "Tom"
                             : message.is("DogClearAction") ? "Dog"
                                                            : "LittlePeople";
        if (PeopleParent* p = CurrentPeople(person))
            p->FastFinishCurrentBehaviuor(false);
    } else if (message.is("ToAllClearAction")) {
        for (const char* person : {"LittlePeople", "Tom", "Dog", "Linda"})
            if (PeopleParent* p = CurrentPeople(person))
                p->FastFinishCurrentBehaviuor(false);
    } else if (message.is("ToRadurFinishOnlyCurAction") || message.is("ToTomFinishOnlyCurAction") ||
               message.is("ToDogFinishOnlyCurAction")) {
        // The same mapping as for the ClearAction names, with the farmer as the fallback again,
        // but here ResetFirstAction is called in place of FastFinishCurrentBehaviuor.
        const char* person = message.is("ToTomFinishOnlyCurAction")   ? "Tom"
                             : message.is("ToDogFinishOnlyCurAction") ? "Dog"
                                                                      : "LittlePeople";
        if (PeopleParent* p = CurrentPeople(person))
            p->ResetFirstAction();
    } else if (message.is("DogGoToPoint")) {
        if (PeopleParent* dog = CurrentPeople("Dog"))
            dog->AcceptMessage(message);
    } else if (message.is("ToDog_StartFeedDog")) {
        PassTo("Dog", message);
    } else if (message.is("ToDog_GoEat")) {
        // A bone still lying there goes with the new one.
        bone = std::make_unique<GardenKost>(465, 544, 5.2f);
        // The dog is sent off after the bone is in place, so that a StartEatKost coming back finds
        // it.
        SendTo("Dog", "GoEat");
    } else if (message.is("StartEatKost")) {
        if (bone)
            bone->AcceptMessage(Message("StartEat"));
    } else if (message.is("DeleteKost")) {
        bone.reset();
    } else if (message.is("ToDog_StayWithMan")) {
        IPoint first, second;
        if (ReadValue(message, "pos1", first) && ReadValue(message, "pos2", second)) {
            Message stay("StayWithMan");
            stay.getVariables().setPoint("pos1", first);
            stay.getVariables().setPoint("pos2", second);
            PassTo("Dog", stay);
        }
    } else if (message.is("TomTalkWithChicken") || message.is("ChickenGoToPoint")) {
        IPoint point;
        // The two messages carry the hen's place under different names: "pos" for ChickenGoToPoint
        // and "posChicken" for TomTalkWithChicken.
        if (ReadValue(message, message.is("ChickenGoToPoint") ? "pos" : "posChicken", point)) {
            // The choice is kept by name, so that FinishTalkChicken and TomCatchChicken, which
            // carry no choice of their own, reach the same hen. The name is empty when the garden
            // has no hen.
            chickenInPlay = NearestChicken(point);
            PassTo(chickenInPlay, message);
        }
    } else if (message.is("FinishTalkChicken")) {
        PassTo(chickenInPlay, message);
    } else if (message.is("TomCatchChicken")) {
        // Needs an earlier TomTalkWithChicken or ChickenGoToPoint that found a hen; without one
        // the call is reported and no message is sent.
        if (chickenInPlay.empty())
            ReportAssertion("No chicken for catch", kAssertionFailed, "Garden", __LINE__);
        else
            PassTo(chickenInPlay, message);
    } else if (message.is("StartFeedHen")) {
        IPoint point;
        int arrow = 0;
        if (ReadValue(message, "pos", point) && ReadValue(message, "arrow", arrow))
            FeedHens(point, arrow);
    } else if (message.is("PeopleCallButterfly")) {
        IPoint point;
        ReadValue(message, "pos", point);
    } else if (message.is("ScareButterflies") || message.is("UnScareButterflies")) {
        const bool scare = message.is("ScareButterflies");
        SetButterflyPointsBlocked(scare, message.getData());
        SetBirdPointsBlocked(scare, false, message.getData());
        ShowUnboughtPurchases();
    } else {
        return false;
    }
    return true;
}

// The garden's props: sprinkler, benches, chair, ball, phone, puddles, barn.
bool Garden::AcceptPropMessage(const Message& message)
{
    // An empty suffix leaves everything off. Otherwise it completes the sprinkler's object name,
    // while Polivalka1 to Polivalka6 have fixed names and are switched on with any variant.
    if (message.is("StartSprinkler")) {
        const std::string suffix = PurchaseSuffix(kSprinkler);
        if (!suffix.empty()) {
            const Message on("On");
            PassTo("Sprinkler" + suffix, on);
            for (int n = 1; n <= 6; ++n)
                PassTo("Polivalka" + std::to_string(n), on);
        }
    } else if (message.is("BenchStartAction")) {
        // The bench consists of two objects with the same suffix, and both must get the message.
        const std::string suffix = PurchaseSuffix(kBench);
        if (!suffix.empty()) {
            PassTo("BenchP0" + suffix, message);
            PassTo("BenchP1" + suffix, message);
        }
    } else if (message.is("GetChair") || message.is("SitChair") || message.is("StandChair")) {
        PassTo("Kreslo", message);
    } else if (message.is("ShowBall") || message.is("HideBall")) {
        PassTo("Ball", message);
    } else if (message.is("PhoneCall") || message.is("TakePhone") || message.is("DropPhone")) {
        // The object's name ends in the number of the variant: variant 2 is "Phone2".
        const std::string phone = "Phone" + std::to_string(GetPurchaseVariant(kPhone));
        if (message.is("PhoneCall")) {
            SendTo(phone, "StartDzin");
        } else {
            // Taking the phone makes the garden's phone disappear at once; dropping it brings the
            // phone back with a pause of 0.2.
            Message shown(message.is("TakePhone") ? "StartDisappear" : "StartAppear");
            shown.getVariables().setFloat("pause", message.is("TakePhone") ? 0.0f : 0.2f);
            PassTo(phone, shown);
        }
    } else if (message.is("ClearPuddle")) {
        for (auto& puddle : puddles)
            puddle->AcceptMessage(Message("Reset"));
    } else if (message.is("DownAmbar")) {
        MM::Manager::Instance().PlaySample("AmbarDown", false);
        // AddEffect may answer null, so the effect is tested before it is placed and restarted.
        // The sound plays either way.
        barnEffect = barnEffects.AddEffect("ambar_old");
        if (barnEffect) {
            barnEffect->setPosition(FPoint(266.0f, 582.0f));
            barnEffect->Reset();
        }
    } else if (message.is("GoToAmbar")) {
        // Runs the same script as GoToHallRightNow, then also tells the shop that the story has
        // ended.
        ScriptCall("GoToHallRightNow");
        SendToShop(Message("EndHistory"));
    } else {
        return false;
    }
    return true;
}

std::string Garden::NearestChicken(const IPoint& point) const
{
    const GardenObject* first = Find("Chicken1");
    const GardenObject* second = Find("Chicken2");
    // Squared distances are enough to compare and spare the root. From (100, 100), a hen at (130,
    // 140) gives 2500 and one at (100, 160) gives 3600, so the first is nearer.
    auto squared = [&point](const GardenObject* hen) {
        const float dx = static_cast<float>(point.x) - hen->GetX();
        const float dy = static_cast<float>(point.y) - hen->GetY();
        return dx * dx + dy * dy;
    };
    // The empty name tells the caller that there is no hen; TomCatchChicken later tests for it.
    if (!first && !second)
        return std::string();
    // The order of the tests keeps squared from being called on a null hen. At equal distance
    // Chicken1 is chosen.
    if (!second || (first && squared(first) <= squared(second)))
        return "Chicken1";
    return "Chicken2";
}

void Garden::FeedHens(const IPoint& point, int arrow)
{
    // Each hen gets a direction of its own, derived from arrow. With arrow 1 the first hen gets 7,
    // at (-15, 15) from the point, and the second gets 3, at (15, -15), so they stand on opposite
    // sides.
    const int first = 8 - arrow;
    int second = arrow + 2;
    if (second > 7)
        second = arrow - 5;
    // The message carries both the spot and the direction it was computed from; "arrow" here is
    // the hen's own direction and not the one FeedHens was given.
    auto eat = [&point](int direction) {
        Message m("StartEat");
        m.getVariables().setPoint("pos", HenFeedPosition(point, direction));
        m.getVariables().setInt("arrow", direction);
        return m;
    };
    PassTo("Chicken1", eat(first));
    PassTo("Chicken2", eat(second));
}

void Garden::CheckTradeHouseSound()
{
    // Clears a countdown left from an earlier check before any of the early returns; only the loud
    // case below sets it again.
    tradeHouseSoundDelay = -1.0f;
    if (!gameInfo)
        return;
    // The sound belongs to a span of the story: it starts only once Iter4History4 has been shown
    // and as long as Iter5History4 has not.
    if (!gameInfo->HistoryWasNotShow("Iter5History4"))
        return;
    if (gameInfo->HistoryWasNotShow("Iter4History4"))
        return;
    // The trade house is loud for its first 80 seconds until its story
    // has been told, then the update turns it down to 0.3. The sounds'
    // timed start is StartForPurchaseWithVolume: its value is the entries'
    // volume factor.
    if (gameInfo->HistoryWasNotShow("Iter4History5")) {
        sounds.StartForPurchaseWithVolume("trade_house", 1.0f);
        tradeHouseSoundDelay = 80.0f;
    } else {
        sounds.StartForPurchaseWithVolume("trade_house", 0.3f);
    }
}
