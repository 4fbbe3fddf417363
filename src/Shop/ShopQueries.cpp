// What the shop answers to queries, the money of a level moved into the
// counter, the start of the vevez game in a scene, and the placing of a
// tutorial step that points at the screen.
#include "Shop/Shop.h"

#include <cmath>
#include <sstream>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ScreenImpl.h"
#include "Core/StringUtils.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "People/MessageValues.h"
#include "math/FPoint.h"

namespace {

const FPoint kScreenCentre(512.0f, 384.0f);
// The arrow stands this far from its target toward the centre, the window
// farther, and never right of kWindowRightmost.
constexpr float kArrowDistance = 30.0f;
constexpr float kWindowDistance = 120.0f;
constexpr float kWindowRightmost = 450.0f;

// Whole pixels, halves away from zero.
IPoint wholePixels(float x, float y) { return IPoint(int(std::lround(x)), int(std::lround(y))); }

std::string decimal(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

Message Shop::QueryState(const Message& query)
{
    if (query.is("GetPrice")) {
        const int n = Core::StrToInt(query.getData());
        // The number comes from a script: one past the page slots has no price.
        if (n < 1 || n > int(slots.size())) {
            Core::LogError("Shop", "\"GetPrice\" of slot " + Core::IntToString(n) + ": the shop has " +
                                       Core::IntToString(int(slots.size())) + " slots");
            return Message();
        }
        return Message(Core::IntToString(slots[n - 1].GetPrice()));
    }
    if (query.is("GetState")) {
        switch (mode) {
        case ModeShop:
            return Message(1);
        case ModeDesign:
            return Message(2);
        case ModeMainMenu:
            return Message(3);
        case ModeVevez:
            return Message(5);
        default:
            return Message();
        }
    }
    // Whether the shop could be built from its settings file; without it the
    // scripts lead the player elsewhere.
    if (query.is("HasSettings"))
        return Message("HasSettings", settingsRead ? 1 : 0);
    // Whether the help page shows: the scripts' HINT button shows it and puts
    // it away, and the shop puts it away itself when a press it takes would
    // start a move, so the button asks rather than keeps a flag of its own.
    if (query.is("GetHelpMode"))
        return Message("GetHelpMode", helpMode ? 1 : 0);
    if (query.is("GetGardenTime"))
        return Message(mode == ModeShop || mode == ModeEye ? decimal(gardenTime) : std::string("0"));
    if (query.is("GetHintPosition")) {
        if (mode != ModeVevez)
            return Message();
        if (gardenOnScreen())
            return gardenInstance ? static_cast<GUI::Widget*>(gardenInstance)->QueryState(query) : Message();
        if (Core::screen.isLayerOnScreen("Hall"))
            return hallInstance ? static_cast<GUI::Widget*>(hallInstance)->QueryState(query) : Message();
        return Message();
    }
    return Message();
}

void Shop::CollectLevelMoney(bool withLetter)
{
    gardenTime = 0.0f;
    if (!withLetter) {
        if (gameInfo)
            gameInfo->setLocalBool("FirstInNewIter", false);
        // Adds nothing, but restarts the counter's delay and flash and
        // stores "Cash".
        moneyCounter.Add(0, 1.0f);
    }
    moneyCounter.BankLevelMoney();
    if (!gameInfo)
        return;
    if (withLetter) {
        const std::string letter = gameInfo->getLocalString("LetterArrived", "");
        const std::string story = gameInfo->getLocalString("LastHistory", "");
        // A letter that was in the post when the player left comes again.
        if (!letter.empty() && !story.empty() && !letterReader.IsWaitingForClick())
            letterReader.Show(letter, 1.0f, 0);
    }
}

bool Shop::vevezNameAllowed(const std::string& name)
{
    // The name comes from scripts and from the saved state, which a user can
    // edit: one that could reach outside the game's folders is no level.
    if (name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos)
        return true;
    Core::LogError("Shop", "the vevez level name \"" + name + "\" holds a separator or \"..\": it is refused");
    return false;
}

void Shop::StartVevez(const std::string& levelName, const std::string& layerName)
{
    if (!vevezNameAllowed(levelName))
        return;
    if (gameInfo)
        gameInfo->setLocalString("VevezISpy", levelName);
    Core::globalLog.WriteColored("StartVevezISpy " + levelName, "Green");
    mode = ModeVevez;
    HidePanelsNow();
    const Message start("StartVevezISpy", levelName);
    if (layerName == "Hall")
        tellHall(start);
    else if (layerName == "Garden")
        tellGarden(start);
    // What is kept is the level that the vevez game took up, none when it
    // took none.
    if (gameInfo)
        gameInfo->setLocalString("VevezISpy", vevez.GetLevelName());
}

void Shop::AddArrowTutorial(const Message& message)
{
    const std::string name = message.getData();
    Message step("AddTutorial", name);
    VariableSet& values = step.getVariables();
    if (message.getVariables().findName("pos")) {
        const IPoint targetPoint = MessageValues::Point(message, "pos");
        const FPoint target(targetPoint);
        FPoint u = target - kScreenCentre;
        const float length = std::sqrt(u.x * u.x + u.y * u.y);
        u = length > 0.0f ? FPoint(u.x / length, u.y / length) : FPoint(1.0f, 1.0f);
        values.setFloat("arrrow_angle", 0.0f);
        values.setBool("left", false);
        values.setPoint("arrrow_pos", targetPoint - wholePixels(u.x * kArrowDistance, u.y * kArrowDistance));
        FPoint window(target.x - u.x * kWindowDistance, target.y - u.y * kWindowDistance);
        if (window.x > kWindowRightmost)
            window.x = kWindowRightmost;
        values.setPoint("pos", wholePixels(window.x, window.y));
        if (message.getVariables().findName("hw")) {
            values.setPoint("field_pos", targetPoint);
            values.setPoint("hw", MessageValues::Point(message, "hw"));
        }
    }
    if (!name.empty())
        tutorial.AcceptMessage(step);
}
