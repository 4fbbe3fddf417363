// What a person says: texts put into its queued actions as "TalkText"
// messages (single texts, text packs and active talks with their own small
// actions), the talk queue that shows the delivered texts one after another
// for their own times, and the cut that shortens what is being said.
#include "App/ReportAssertion.h"
#include "Core/ResourceManagerImpl.h"
#include "People/MessageValues.h"
#include "People/PeopleParent.h"
#include "People/TextShowTime.h"

namespace {

const char* const kSource = ".\\src\\PeopleParent";

// Delivered texts whose delay is this go to an action's end messages.
constexpr float kAtTheEnd = 1000.0f;

// The needAction flag travels inside the message, because QueueTalk reads it from there when it
// chooses between a plain text and an active talk.
Message TalkText(const std::string& id, bool needAction)
{
    Message message("TalkText", id);
    message.getVariables().setBool("needAction", needAction);
    return message;
}

} // namespace

// ---- texts into the queued actions

void PeopleParent::AddTalkText(const std::string& id)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    // An unknown id is reported and adds nothing, so the queue never gets an entry for a text that
    // could not be found.
    if (!resources.HasText(id)) {
        ReportAssertion("try AddTalkText, but such text dosn't exist: " + id, kAssertionFailed, kSource, __LINE__);
        return;
    }
    PushTalkText(resources.GetText(id));
}

void PeopleParent::AddTalkTextByTime(const std::string& id, float time)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    if (!resources.HasText(id)) {
        ReportAssertion("try AddTalkText, but such text dosn't exist: " + id, kAssertionFailed, kSource, __LINE__);
        return;
    }
    // The entry is filled here instead of through PushTalkText, since the time is the caller's and
    // not the one TextShowTime would give.
    TalkEntry entry;
    entry.kind = TalkEntry::kText;
    entry.time = time;
    entry.text = resources.GetText(id);
    _talkQueue.push_back(entry);
}

void PeopleParent::AddTalkAction(float delay, const std::string& id, bool needAction)
{
    QueueTalk(TalkText(id, needAction), delay);
}

void PeopleParent::AddTalkActionByTime(const std::string& id, float time)
{
    Message message("TalkTextByTime", id);
    message.getVariables().setFloat("time", time);
    if (_talkPacks.count(id))
        AddTalkPackToLastAction(message, 0.0f);
    else
        LastAction().timedMessages.emplace_back(message, 0.0f);
}

void PeopleParent::AddTextToFirstAction(const std::string& id)
{
    // A call that comes while the timer is below 2 is dropped whole, before the running talk is
    // cut. An accepted call restarts the wait.
    if (_firstActionTextTimer < 2.0f)
        return;
    _firstActionTextTimer = 0.0f;
    // Cuts the running entry to half a second and drops those waiting behind it, so the new text
    // gets its turn soon.
    ClearTalkAction(0.5f);
    if (_talkPacks.count(id)) {
        AddTalkPackToFirstAction(Message("TalkText", id), 0.0f);
        return;
    }
    const char* kind = _activeTalks.count(id) ? "ActiveTalkText" : "TalkText";
    FirstAction().timedMessages.emplace_back(Message(kind, id), 0.0f);
}

void PeopleParent::AddTalkWindowToLastAction(float delay, const std::string& id)
{
    AddMessageToLastAction(Message("TalkText", id), delay);
}

// An active talk is looked up before a pack here, whatever needAction says, so an id known as both
// runs as an active talk. In QueueTalk the pack wins.
void PeopleParent::AddMessageToLastAction(const Message& message, float delay)
{
    if (message.is("TalkText")) {
        const std::string id = message.getData();
        if (_activeTalks.count(id)) {
            LastAction().timedMessages.emplace_back(Message("ActiveTalkText", id), delay);
            return;
        }
        if (_talkPacks.count(id)) {
            AddTalkPackToLastAction(message, delay);
            return;
        }
    }
    LastAction().timedMessages.emplace_back(message, delay);
}

// The texts of a pack go to the timed messages with no delay; only other messages land in the
// start messages.
void PeopleParent::AddStartMessageToLastAction(const Message& message)
{
    if (message.is("TalkText") && _talkPacks.count(message.getData()))
        AddTalkPackToLastAction(message, 0.0f);
    else
        LastAction().startMessages.emplace_back(message, 0.0f);
}

void PeopleParent::AddEndMessageToLastAction(const Message& message)
{
    if (message.is("TalkText") && _talkPacks.count(message.getData()))
        AddTalkPackToLastAction(message, kAtTheEnd);
    else
        LastAction().endMessages.emplace_back(message, 0.0f);
}

// Packs are spread into single texts first. An active talk is used only if the message asks for it
// with needAction; without the flag the same id is sent on as a plain text.
void PeopleParent::QueueTalk(const Message& message, float delay)
{
    const bool needAction = MessageValues::Bool(message, "needAction");
    if (message.is("TalkText")) {
        const std::string id = message.getData();
        if (_talkPacks.count(id)) {
            AddTalkPackToLastAction(message, delay);
            return;
        }
        if (needAction && _activeTalks.count(id)) {
            LastAction().timedMessages.emplace_back(Message("ActiveTalkText", id), delay);
            return;
        }
    }
    LastAction().timedMessages.emplace_back(message, delay);
}

// Packs are not spread here. Other kinds of message may pass through too: a dream cloud carries
// needAction false, so its name is never taken for an active talk.
void PeopleParent::AddTalkToFirstAction(const Message& message, float delay)
{
    const std::string id = message.getData();
    if (MessageValues::Bool(message, "needAction") && _activeTalks.count(id))
        FirstAction().timedMessages.emplace_back(Message("ActiveTalkText", id), delay);
    else
        FirstAction().timedMessages.emplace_back(message, delay);
}

void PeopleParent::AddTalkPackToLastAction(const Message& message, float delay)
{
    auto pack = _talkPacks.find(message.getData());
    if (pack == _talkPacks.end())
        return;
    const std::vector<std::string> ids = pack->second;
    for (const std::string& id : ids) {
        // The comparison is exact: a delay of 1000 puts the texts into the end messages, while 999
        // would make them timed messages with that delay.
        if (delay == kAtTheEnd)
            LastAction().endMessages.emplace_back(Message("TalkText", id), 0.0f);
        else
            LastAction().timedMessages.emplace_back(Message("TalkText", id), delay);
    }
}

void PeopleParent::AddTalkPackToFirstAction(const Message& message, float delay)
{
    auto pack = _talkPacks.find(message.getData());
    if (pack == _talkPacks.end())
        return;
    const std::vector<std::string> ids = pack->second;
    for (const std::string& id : ids)
        FirstAction().timedMessages.emplace_back(Message("TalkText", id), delay);
}

// The current action is finished before the id is looked up, so an id without an active talk still
// interrupts the person. In a dialog, "d0" only finishes the behaviour and queues nothing.
void PeopleParent::RunActiveTalk(const std::string& id)
{
    if (_dialogPlace == 0) {
        FastFinishCurrentBehaviuor(true);
    } else if (id == "d0") {
        FastFinishCurrentBehaviuor(false);
        return;
    } else {
        FinishDialogActionNow();
    }
    auto found = _activeTalks.find(id);
    if (found == _activeTalks.end())
        return;
    // A copy: a script the actions call may read new settings.
    const std::vector<ActiveTalkAction> actions = found->second;
    QueueTalkActions(actions, false);
}

void PeopleParent::AddShowDreamCloudToFirstAction(const std::string& name)
{
    Message dream("ShowDreamCloud", name);
    dream.getVariables().setFloat("time", 3.0f);
    dream.getVariables().setBool("needAction", false);
    AddTalkToFirstAction(dream, 0.0f);
    if (name == "PhoneDream")
        AddStartMessageToLastAction(Message("SetBehaviour", "GoToPhone"));
}

// ---- the talk queue

void PeopleParent::PushTalkText(TText* text)
{
    // A null text still adds an entry, which keeps the defaults of TalkEntry.
    TalkEntry entry;
    if (text) {
        entry.kind = TalkEntry::kText;
        entry.time = TextShowTime(text);
        entry.text = text;
    }
    _talkQueue.push_back(entry);
}

void PeopleParent::PushDreamPicture(float time, Render::Texture* picture)
{
    TalkEntry entry;
    // The time is set even without a picture, so such an entry still holds up the queue for that
    // long.
    entry.time = time;
    if (picture) {
        entry.kind = TalkEntry::kPicture;
        entry.picture = picture;
    }
    _talkQueue.push_back(entry);
}

void PeopleParent::StartTalkEntry(TalkEntry& entry)
{
    // Marked before opening, so a window that is refused is not tried again; its entry just runs
    // out. For a text of 3 seconds the window opens for 0.25, shows for 2.5 and closes for 0.25.
    entry.started = true;
    // The window and the cloud close just as the entry's time runs out.
    if (entry.kind == TalkEntry::kText)
        OpenTalkWindow(entry.text, entry.time - 0.5f);
    else if (entry.kind == TalkEntry::kPicture)
        OpenDreamCloud(entry.picture, entry.time - 0.6f);
}

void PeopleParent::UpdateTalkQueue(float dt)
{
    // In tutorial mode the queue stands still, and the front entry keeps its remaining time.
    if (_talkQueue.empty() || _logicMode == kTutorialMode)
        return;
    TalkEntry& front = _talkQueue.front();
    if (!front.started) {
        StartTalkEntry(front);
        return;
    }
    // Time starts to count on the call after the one that opened the entry. When it runs out, the
    // next entry opens one call later.
    front.time -= dt;
    if (front.time <= 0.0f) {
        _talkQueue.pop_front();
        _talkCutShort = false;
    }
}

void PeopleParent::ClearTalkAction(float time)
{
    CloseDreamCloud();
    if (_talkQueue.empty())
        return;
    // The copy keeps its started flag, so an entry already on show only counts down and is not
    // opened a second time.
    TalkEntry kept = _talkQueue.front();
    // Zero or less becomes 0.05, so the entry keeps a short positive time.
    kept.time = time > 0.0f ? time : 0.05f;
    // Moves the timer forward so that only the given time remains: with a show time of 2.5 and a
    // cut to 0.5 it jumps to 2.0. A window already closer to its end is left alone.
    if (_talkState == kShown && _talkTimer < _talkShowTime - time)
        _talkTimer = _talkShowTime - time;
    _talkQueue.clear();
    _talkQueue.push_back(kept);
    _talkCutShort = true;
}

// A window that is still closing counts as talk here, while IsTalkWindowClosed already calls it
// closed.
bool PeopleParent::IsTalk() const
{
    return _talkText && _talkState != kClosed;
}
