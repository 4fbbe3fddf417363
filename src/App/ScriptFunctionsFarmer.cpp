// Script functions that drive the current farmer: his walks, animations,
// talk, behaviours and position. Without a current farmer they do nothing
// (answering 0 or false); the log says so once until he is there again.
#include <luabind/luabind.hpp>

#include "App/GameScriptFunctions.h"
#include "App/PersonSet.h"
#include "App/PresentPerson.h"
#include "Hall/Hall.h"
#include "People/HallPurchaseIndex.h"
#include "People/LittlePeople.h"

namespace {

// Hall purchases from this index on keep no variant of their own.
constexpr int kFirstPurchaseWithoutVariant = 20;

// Shared by the farmer functions here, so a script that calls several of them while he is away
// gets one log line, not one per function. It is cleared by the next call that finds him, not at
// the moment he returns.
bool absenceLogged = false;

// Looked up anew on each call and not kept between calls, so a farmer who is replaced or gone is
// noticed by the next script call.
LittlePeople* CurrentFarmer()
{
    return PresentPerson(currentPersons.farmer, absenceLogged, "Radur");
}

// The message with its delay on the farmer's last queued action.
void AddToLastAction(const Message& message, float delay)
{
    // Which action is the last one is settled when this runs, so a script has to queue the action
    // first and attach its messages before queuing another.
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->AddMessageToLastAction(message, delay);
}

} // namespace

// ---- walking

void LP_WalkTo(const IPoint& target, int arrow, float timeScale)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->WalkTo(target.x, target.y, arrow, timeScale);
}

void LP_WalkBroom(const IPoint& target, int arrow, float timeScale)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->AddBroomWalkAction(target, arrow, timeScale);
}

void LP_WalkToObject(const std::string& position, const std::string& points, int arrow, float timeScale)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->WalkToObject(position, points, arrow, timeScale);
}

void LP_WalkBroomToObject(const std::string& position, const std::string& points, int arrow, float timeScale)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->WalkBroomToPosition(position, points, arrow, timeScale);
}

// ---- animations

void LP_PlayAnim(const std::string& name, float speed, int count, bool mirror)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->PlayAnim(name, speed, count, mirror);
}

void LP_PlayReversedAnim(const std::string& name, float speed, int count, bool mirror)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->PlayReversedAnim(name, speed, count, mirror);
}

// ---- talk

void LP_AddTalkAction(float delay, const std::string& textId, bool needAction)
{
    LittlePeople* farmer = CurrentFarmer();
    // Leaves before the message is built; the absence has already been logged by the lookup.
    if (!farmer)
        return;
    Message talk("TalkText", textId);
    // The flag travels inside the message, so it is set before the message is handed to QueueTalk.
    // AddTalkWindowToLastAction sends the same "TalkText" without this flag and hangs it on an
    // action already queued.
    talk.getVariables().setBool("needAction", needAction);
    farmer->QueueTalk(talk, delay);
}

void AddTalkWindowToLastAction(float delay, const std::string& textId)
{
    AddToLastAction(Message("TalkText", textId), delay);
}

void AddPhraseToLastAction(float delay, const std::string& phraseId)
{
    AddToLastAction(Message("TalkPhrase", phraseId), delay);
}

void LP_AddShowDreamCloudToLastAction(float delay, const std::string& dream, float time)
{
    Message cloud("ShowDreamCloud", dream);
    // The cloud's time is a variable of the message and separate from delay, which goes with the
    // message to the action.
    cloud.getVariables().setFloat("time", time);
    AddToLastAction(cloud, delay);
}

void LP_AddMessageToLastAction(const Message& message, float delay)
{
    AddToLastAction(message, delay);
}

// Hands the phrase to the farmer at once, with no delay and no action to hang on;
// AddPhraseToLastAction attaches the same message to his last action instead.
void TalkPhrase(const std::string& phraseId)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->AcceptMessage(Message("TalkPhrase", phraseId));
}

// Goes to the first action, where LP_AddShowDreamCloudToLastAction goes to the last, and takes
// neither a delay nor a time.
void LP_ShowDream(const std::string& dream)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->AddShowDreamCloudToFirstAction(dream);
}

void LP_SetNotShowPhraseTime(float seconds)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->SetNotShowPhraseTime(seconds);
}

void RunIdle(float time, int arrow, bool mirror)
{
    // The last two arguments are fixed here; scripts choose only the time, the arrow and the
    // mirroring.
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->AddAction(time, arrow, mirror, false, 1.0f);
}

// ---- behaviours

bool LP_RunRandomWalking(int count, const std::string& phrase)
{
    LittlePeople* farmer = CurrentFarmer();
    // The && stops at a null farmer, so StartBehaviour is not reached without one. False therefore
    // means either no farmer or a false answer from StartBehaviour, and a script cannot tell
    // which.
    return farmer && farmer->StartBehaviour(count, phrase);
}

void LP_FastFinishCurrentBehav()
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->FastFinishCurrentBehaviuor(true);
}

void LP_RunHelloPlayer(const std::string& stayPoint)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->GoToStayPoint(stayPoint);
}

void LP_RunFeedHen(const std::string& point, const std::string& textId)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->RunFeedHen(point, textId);
}

bool LP_RunTalkWithDog(const std::string& point, const std::string& textId)
{
    LittlePeople* farmer = CurrentFarmer();
    // Same rule as LP_RunRandomWalking: false covers both an absent farmer and a false answer from
    // RunTalkWithDog.
    return farmer && farmer->RunTalkWithDog(point, textId);
}

void LP_RunTalkPhone(const std::string& textId)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->RunTalkPhone(textId);
}

void LP_PutInHouse(float seconds)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->GoInHouse(seconds);
}

// ---- position and state

void LP_SetPosition(const IPoint& position)
{
    if (LittlePeople* farmer = CurrentFarmer())
        farmer->SetPosition(position);
}

float LP_getX()
{
    LittlePeople* farmer = CurrentFarmer();
    // 0 is also a possible coordinate, so a script cannot take it as proof that the farmer is
    // absent; the same holds for LP_getY.
    return farmer ? farmer->x : 0.0f;
}

float LP_getY()
{
    LittlePeople* farmer = CurrentFarmer();
    return farmer ? farmer->y : 0.0f;
}

// Asks the hall, not the farmer, so it works without a current farmer and logs no absence.
int LP_GetPurchaseProgress(const std::string& purchase)
{
    const int index = HallPurchaseIndex(purchase, true);
    // Index 19 is still looked up in the hall, while 20 and above give 0 at once. Without a hall
    // the answer is 0 too, so the pointer below is not null when used.
    if (index >= kFirstPurchaseWithoutVariant || !hallInstance)
        return 0;
    return hallInstance->GetPurchaseVariant(index);
}

luabind::scope FarmerFunctions()
{
    using luabind::def;
    // The quoted names are what Lua scripts call, so changing one breaks the scripts that use it,
    // while the C++ name may change freely. The commas are luabind's operator that joins the
    // definitions into one scope; nothing is registered until the caller puts that scope into a
    // module. A new function needs its own def in this chain to be reachable from scripts.
    return def("LP_WalkTo", &LP_WalkTo), def("LP_WalkBroom", &LP_WalkBroom),
           def("LP_WalkToObject", &LP_WalkToObject), def("LP_WalkBroomToObject", &LP_WalkBroomToObject),
           def("LP_PlayAnim", &LP_PlayAnim), def("LP_PlayReversedAnim", &LP_PlayReversedAnim),
           def("LP_AddTalkAction", &LP_AddTalkAction), def("AddTalkWindowToLastAction", &AddTalkWindowToLastAction),
           def("AddPhraseToLastAction", &AddPhraseToLastAction),
           def("LP_AddShowDreamCloudToLastAction", &LP_AddShowDreamCloudToLastAction),
           def("LP_AddMessageToLastAction", &LP_AddMessageToLastAction), def("TalkPhrase", &TalkPhrase),
           def("LP_ShowDream", &LP_ShowDream), def("LP_SetNotShowPhraseTime", &LP_SetNotShowPhraseTime),
           def("RunIdle", &RunIdle), def("LP_RunRandomWalking", &LP_RunRandomWalking),
           def("LP_FastFinishCurrentBehav", &LP_FastFinishCurrentBehav), def("LP_RunHelloPlayer", &LP_RunHelloPlayer),
           def("LP_RunFeedHen", &LP_RunFeedHen), def("LP_RunTalkWithDog", &LP_RunTalkWithDog),
           def("LP_RunTalkPhone", &LP_RunTalkPhone), def("LP_PutInHouse", &LP_PutInHouse),
           def("LP_SetPosition", &LP_SetPosition), def("LP_getX", &LP_getX), def("LP_getY", &LP_getY),
           def("LP_GetPurchaseProgress", &LP_GetPurchaseProgress);
}
