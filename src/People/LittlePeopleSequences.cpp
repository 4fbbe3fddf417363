// The farmer's short scripted sequences that the scripts and the scenes
// start by name (the greeting at a stay point, random walks, the house,
// the newspaper) and the developer overlay over his scene.
#include <algorithm>

#include "App/GameInfo.h"
#include "App/GameScriptFunctions.h"
#include "App/ReportAssertion.h"
#include "Core/InputState.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "MM/Manager.h"
#include "People/HallObjectState.h"
#include "People/LittlePeople.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Random.h"

namespace {

const char* const kSource = ".\\src\\LittlePeople";

// The hall purchase without which there is no dog to greet with.
constexpr int kKennel = 4;

const IPoint kHouseDoor(512, 722);
const IPoint kNewspaperStand(522, 321);

constexpr int kLeftAligned = 0;

// Tells whether the greeting at this point includes the dog, which goes by the exact person text,
// so a new dog variant has to be added here as well.
bool IsDogPoint(const StayPoint& point)
{
    return point.person == "Tom_Dog" || point.person == "Radur_Dog";
}

} // namespace

// An empty name draws a point at random, any other name is looked up, and the greeting itself is
// left to whoever handles StartHelloPlayer. Only a short pause carrying that message is queued
// here.
void LittlePeople::GoToStayPoint(const std::string& stayPoint)
{
    const int n = static_cast<int>(_stayPoints.size());
    const bool noDog = GetHallObjectState(kKennel) == 0;
    int index = -1;
    if (stayPoint.empty()) {
        // Drawn among the points he may use; with none there is nothing to
        // draw, and the draw would never end.
        const bool any = std::any_of(_stayPoints.begin(), _stayPoints.end(),
                                     [noDog](const StayPoint& p) { return !(noDog && IsDogPoint(p)); });
        if (any) {
            // The draw is simply repeated until it lands on a point without the dog. It ends
            // because the check above has found at least one such point.
            index = RandomBetween(0, n);
            while (noDog && IsDogPoint(_stayPoints[static_cast<std::size_t>(index)]))
                index = RandomBetween(0, n);
        }
    } else {
        // The loop runs to the end without stopping at a match, so of several points with the same
        // name the last one is taken. An unknown name leaves index at -1.
        for (int i = 0; i < n; ++i)
            if (_stayPoints[static_cast<std::size_t>(i)].name == stayPoint)
                index = i;
    }
    if (index < 0) {
        // Reached for an unknown name and also for an empty one when no point may be used; in that
        // second case the text ends without a name.
        ReportAssertion("Radur hasn't such stay point: " + stayPoint, kAssertionFailed, kSource, __LINE__);
        return;
    }
    const StayPoint& point = _stayPoints[static_cast<std::size_t>(index)];
    // A point asked for by name has not been tested for the dog yet. Without the kennel the
    // request is dropped silently and nothing is queued.
    if (noDog && IsDogPoint(point))
        return;
    // The message needs an action to hang on, so the pause has to be queued before
    // AddStartMessageToLastAction is called.
    AddAction(0.5f, -1, false, false, 1.0f);
    Message hello("StartHelloPlayer");
    VariableSet& v = hello.getVariables();
    v.setString("person", point.person);
    v.setString("tree", point.tree);
    v.setInt("firstVertex", point.firstVertex);
    v.setPoint("posRadur", point.posRadur);
    v.setPoint("posTom", point.posTom);
    v.setPoint("posDog", point.posDog);
    v.setInt("arrowRadur", point.arrowRadur);
    v.setInt("arrowTom", point.arrowTom);
    v.setInt("arrowDog", point.arrowDog);
    AddStartMessageToLastAction(hello);
}

bool LittlePeople::StartBehaviour(int count, const std::string& phrase)
{
    return QueueRandomWalks(count, phrase);
}

// The two actions together last the given time: 3.0 gives 2.5 with the window lit and 0.5 after
// the light goes off. The time has to be over 0.5 for the first length to be positive.
void LittlePeople::GoInHouse(float time)
{
    FastFinishCurrentBehaviuor(true);
    // PeopleParent's SetPosition empties the action queue, so the move has to come before the
    // actions are added.
    SetPosition(kHouseDoor);
    AddAction(time - 0.5f, -1, false, false, 1.0f);
    AddStartMessageToLastAction(Message("LightOnWindow"));
    AddAction(0.5f, -1, false, false, 1.0f);
    AddStartMessageToLastAction(Message("LightOffWindow"));
    // Called at once, while both actions are still waiting in the queue, not when they have ended.
    ScriptCall("LP_AfterAction", std::string("House"));
}

void LittlePeople::StartNewspaper()
{
    SetPosition(kNewspaperStand);
    // After the move: moving him ends what he was doing, and with it the
    // behaviour's name.
    _behaviourName = "Newspaper";
    PlayAnim("ToHandUp1", 1.0f, 1, false);
    // The window belongs to the action queued last, here ToHandUp1, so this call must stay right
    // behind it. A draw of 2 gives the text id RadurNewspaper2.
    AddTalkWindowToLastAction(0.0f, "RadurNewspaper" + Core::IntToString(RandomBetween(1, 3)));
    PlayAnim("HandUp", 1.0f, 2, false);
    PlayReversedAnim("ToHandUp", 1.0f, 1, false);
    PlayAnim("TakeNewspaperStay", 1.0f, 1, false);
    PlayAnim("ReadNewspaperStay", 1.0f, 10, false);
    // A very long last action keeps the queue from running empty, and ChooseNextBehaviour picks
    // something new only for an empty queue.
    AddAction(1000.0f, -1, false, false, 1.0f);
}

// The closing part of StartNewspaper alone, for when he already stands there: no move, no gestures
// and no talk window.
void LittlePeople::ReadNewspaperStay()
{
    _behaviourName = "Newspaper";
    PlayAnim("ReadNewspaperStay", 1.0f, 10, false);
    AddAction(1000.0f, -1, false, false, 1.0f);
}

std::string LittlePeople::FormatUsedMemory()
{
    return CurrentMemoryText();
}

void LittlePeople::DrawDebugInfo()
{
    if (!gameInfo || !gameInfo->getBool("DevMode"))
        return;
    const IPoint mouse = Core::inputState.GetMousePos();
    const IPoint cell = NearestNodeToPoint(mouse);
    const PathWeb& nodes = Web().nodes;
    // A negative cell means that no node was found. The column is checked against the length of
    // its own row, since the rows are separate vectors.
    if (cell.x < 0 || cell.y < 0 || cell.x >= static_cast<int>(nodes.size()) ||
        cell.y >= static_cast<int>(nodes[static_cast<std::size_t>(cell.x)].size()))
        return;
    const PathNode& node = nodes[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)];
    // The column starts 250 pixels from the right edge, so a width of 1024 puts it at 774.
    const int left = (Render::device ? Render::device->GetWidth() : 1024) - 250;
    const auto line = [left](int height, const std::string& text) {
        Render::PrintString(IPoint(left, height), text, 1.0f, kLeftAligned, false, false);
    };
    using Core::IntToString;
    Render::SetCurrentFont("arial");
    line(190, "Near web vertex:" + IntToString(cell.x) + " " + IntToString(cell.y));
    line(175, "Near web point: " + IntToString(node.x) + " " + IntToString(node.y + node.h));
    line(160, "is transparent: " + std::string(node.walkable ? "1" : "0"));
    line(145, "Height web: " + IntToString(node.h));
    line(100, "notUse: " + std::string(node.notUsed ? "1" : "0"));
    line(130, "CurrentAnim: " + _currentAnim);
    line(115, "mouse_move: " + IntToString(mouse.x) + " " + IntToString(mouse.y));
    Render::PrintString(IPoint(1010, 720), "ipsymode: " + gameInfo->getLocalString("ISpyMode", ""), 1.0f,
                        kLeftAligned, false, false);
    Render::PrintString(IPoint(20, 100), FormatUsedMemory(), 1.0f, kLeftAligned, false, false);
    Render::PrintString(IPoint(20, 200), IntToString(MM::Manager::Instance().GetMemoryKb()), 1.0f, kLeftAligned,
                        false, false);
    Render::PrintString(IPoint(20, 150), "curState = " + GetState(), 1.0f, kLeftAligned, false, false);
}
