// The hall's rows for its people and animals, its stories and its phone:
// the newspaper, the dialogs, the tutorial, the phone's ringing and taking,
// the dog's bone and stick, and the names the hall takes so that nobody
// else answers them.
#include "Hall/Hall.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Hall/GardenPalka.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/MessageValues.h"
#include "People/Tom.h"
#include "Scene/GardenKost.h"
#include "Scene/LP_StaticTexture.h"

namespace {

// Where the bone is put down for the dog, and its lying time.
const IPoint kBonePlace(295, 80);
constexpr float kBoneTime = 5.2f;

// A new message of that name with the received message's variables of
// those names, as far as it has them.
Message WithVariables(const std::string& name, const Message& from, std::initializer_list<std::string> names)
{
    Message made(name);
    VariableSet kept = from.getVariables();
    for (const auto& entry : from.getVariables().values())
        if (std::find(names.begin(), names.end(), entry.first) == names.end())
            kept.eraseName(entry.first);
    made.getVariables() = kept;
    return made;
}

} // namespace

Hall::OwnRow Hall::AcceptPeopleMessage(const Message& message)
{
    if (message.is("StartNewspaper")) {
        if (currentPersons.farmer)
            currentPersons.farmer->StartNewspaper();
    } else if (message.is("StartNewspaper2")) {
        if (currentPersons.farmer)
            currentPersons.farmer->ReadNewspaperStay();
    } else if (message.is("StartNewspaperTom")) {
        if (currentPersons.tom)
            currentPersons.tom->AcceptMessage(Message("StartNewspaper"));
    } else if (message.is("ClickInDialog")) {
        // The dialog took the click itself.
    } else if (message.is("SitOnRoost")) {
        const std::string hen = MessageValues::String(message, "Chicken");
        if (!hen.empty())
            SendTo(hen, message);
    } else if (message.is("LP_EndMultMode")) {
        for (const char* name : {"LittlePeople", "Tom", "Dog", "Linda"})
            SendTo(name, "EndMultMode");
    } else if (message.is("AllFinishDialog")) {
        for (PeopleParent* person :
             PresentPersons({currentPersons.farmer, currentPersons.tom, currentPersons.linda, currentPersons.dog}))
            person->ExitDialog();
    } else if (message.is("DogClearAction")) {
        if (currentPersons.dog)
            currentPersons.dog->ExitDialog();
    } else if (message.is("EndHelpMode")) {
        _helpMode = false;
    } else if (message.is("ToLittlePeople_StartTutorial")) {
        // The farmer finds his place for the step by its name, the data.
        Message start = WithVariables("StartTutorial", message, {"pos", "count"});
        start.setData(message.getData());
        SendTo("LittlePeople", start);
    } else if (message.is("ToLittlePeople_EndTutorial")) {
        SendTo("LittlePeople", "EndTutorial");
    } else if (message.is("SkipPhrase") || message.is("SkipDialog")) {
        SendTo("LittlePeople", message.getPublisher());
    } else if (message.is("PhoneCall")) {
        SendTo("Phone", "StartDzin");
    } else if (message.is("StopPhoneCall")) {
        SendTo("Phone", "EndDzin");
        return OwnRow::ThenObjects;
    } else if (message.is("TakePhone")) {
        Message take("StartDisappear");
        take.getVariables().setFloat("pause", 0.0f);
        SendTo("Phone", take);
    } else if (message.is("DropPhone")) {
        Message drop("StartAppear");
        drop.getVariables().setFloat("pause", 0.5f);
        SendTo("Phone", drop);
        if (!gameInfo || !gameInfo->IsScreenSaver())
            SendToShop(Message("EndPhoneMode"));
    } else if (message.is("BuySurrealism")) {
        SendTo("Surrealism", message);
    } else if (message.is("PhoneAppear") || message.is("PhoneFix")) {
        SendTo("Phone", message);
    } else if (message.is("StartPlayDog") || message.is("TalkWithDog")) {
        SendTo("Dog", message);
    } else if (message.is("ToDogClearAction")) {
        SendTo("Dog", "ClearAction");
    } else if (message.is("ToAllClearAction")) {
        SendTo("Dog", "ClearAction");
        SendTo("LittlePeople", "ClearAction");
    } else if (message.is("ToDog_StartFeedDog")) {
        SendTo("Dog", "StartFeedDog");
        return OwnRow::ThenObjects;
    } else if (message.is("ToDog_GoEat")) {
        ReplaceBone(new GardenKost(kBonePlace.x, kBonePlace.y, kBoneTime));
        SendTo("Dog", "GoEat");
    } else if (message.is("StartEatKost")) {
        if (_bone)
            _bone->AcceptMessage(Message("StartEat"));
    } else if (message.is("DeleteKost")) {
        ReplaceBone(nullptr);
    } else if (message.is("GoToPalka")) {
        IPoint start;
        IPoint target;
        int depth = 0;
        // A throw without its places makes no stick; the dog still hears it.
        if (ReadMessageVariable(message, "startPosPalka", start, "Hall") &&
            ReadMessageVariable(message, "posPalka", target, "Hall") &&
            ReadMessageVariable(message, "yBound", depth, "Hall"))
            ReplaceStick(new GardenPalka(start, target, depth));
        SendTo("Dog", message);
    } else if (message.is("GivePalka")) {
        SendTo("Dog", message);
    } else if (message.is("ToDog_StayWithMan")) {
        SendTo("Dog", WithVariables("StayWithMan", message, {"pos1", "pos2"}));
    } else if (message.is("ToDog_SitWithMan")) {
        SendTo("Dog", WithVariables("SitWithMan", message, {"pos", "arrow"}));
    } else if (message.is("DeletePalka")) {
        ReplaceStick(nullptr);
    } else if (IsAnyOf(message, {"PeopleCallButterfly", "PeopleScareButterfly", "SetDesign", "SetShop"})) {
        // The hall has no butterflies, and the shop's switches are its own.
    } else {
        return OwnRow::None;
    }
    return OwnRow::Done;
}
