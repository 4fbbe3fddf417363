// The vevez game controller's messages: from the shop, the field, the items,
// its dialogs and the scripts. After its own handling every message but the
// menu's two and the quake goes on to the jar.
#include "Vevez/VevezISpy.h"

#include <cctype>

#include "App/GameInfo.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "GUI/Widget.h"
#include "MM/Manager.h"
#include "People/MessageValues.h"
#include "Shop/Shop.h"

namespace {

const char* const kTitle = "VevezISpy";
// The hint whose showing ends the wrong-click tutorial for good.
const char* const kJarHint = "TrainQuestDialog20";
constexpr int kWrongClicksForTutorial = 5;
constexpr int kDialogDim = 100;

// Does nothing when the layer or the widget is not there, so callers need not check which screens
// are loaded.
void tellWidget(const std::string& layerName, const std::string& widgetName, const Message& message)
{
    if (Layer* layer = Core::guiManager.getLayer(layerName))
        if (GUI::Widget* widget = layer->getWidget(widgetName))
            widget->AcceptMessage(message);
}

// Decimal digits and nothing else, few enough to fit an int.
bool isCount(const std::string& text)
{
    // Nine digits give at most 999999999, which an int holds; ten could overflow it. A sign or a
    // space fails the digit test, so "-1" is refused too.
    if (text.empty() || text.size() > 9)
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

void VevezISpy::AcceptMessage(const Message& message)
{
    const bool nails = levelName == "Nails";
    if (message.is("Out")) {
        if (nails)
            tellJarCursor("normal", true);
        panelState = PanelOut;
    } else if (message.is("VevezISpyPanelIn")) {
        panelState = PanelIn;
        if (nails)
            tellJarCursor("hammer", false);
    } else if (message.is("MenuPressed")) {
        if (nails)
            tellJarCursor("normal", false);
        // Returning here keeps the message from the jar, which is only told its cursor.
        return;
    } else if (message.is("ResumePressed")) {
        if (nails)
            tellJarCursor("hammer", false);
        return;
    } else if (message.is("VevezISpyPanelOut")) {
        panelState = PanelLeaving;
        Message finish("FinishVevezISpy");
        // The name must go into the message before levelName is cleared below.
        finish.getVariables().setString("game", levelName);
        tellShop(finish);
        levelName.clear();
    } else if (message.is("EarthQuake")) {
        tellWidget("Hall", "Hall", message);
        return;
    } else if (message.is("Init")) {
        // A missing or negative count is logged and leaves count as it was; the level is started
        // all the same.
        readCount(message, "count_item", count);
        flyTarget = math::Vector3(float(textPos.x), float(textPos.y), 0.0f) + panelPos;
        Start(message.getData());
    } else if (message.is("DecrementItems")) {
        onDecrement();
    } else if (message.is("IncrementItems")) {
        ++count;
        LayoutText();
    } else if (message.is("WrongClick")) {
        onWrongClick();
    } else if (message.is("SetCount")) {
        if (setCountFromText(message.getData()))
            LayoutText();
    } else if (message.is("OnKillDialog")) {
        onKillDialog(message);
    } else if (message.is("OnKillTrainWindow")) {
        // Passed to the script only when nothing is left to find.
        if (count < 1)
            CallVevezISpyLogic(message);
    } else if (message.is("OnEmptyItems")) {
        onEmptyItems(message);
    } else if (message.is("VevezISpyWin")) {
        onWin(message);
    } else if (message.is("Reset")) {
        levelName.clear();
        panelState = PanelOut;
        count = 0;
        currentText = nullptr;
        text = TText();
        dialogPlayer.Stop();
        slide = 0.0f;
    } else if (message.is("PaintQuest")) {
        // The second stage of "Paint" takes over in place, without Start: new names, a new count
        // and the level name "Paint2", which onEmptyItems turns back into "Paint" for the record.
        activeNames = secondNames;
        readCount(message, "count_items", count);
        levelName = "Paint2";
        LayoutText();
    } else if (message.is("SetDialog")) {
        // Kept until the win: onWin plays this dialog before it lets the panel leave.
        afterDialog = message.getData();
    }
    // The jar hears a message after its handling here, so messages sent from inside a handler
    // reach it first. A dialog closed after the last item gives it "VevezISpyPanelOut", then
    // "VevezISpyWin", then "OnKillDialog".
    jar.AcceptMessage(message);
}

void VevezISpy::onDecrement()
{
    // A find starts the count of wrong clicks over.
    wrongClicks = 0;
    --count;
    if (count == 1) {
        // Taken before lastText is replaced: in "Paint" the first fall to 1 shows the old text,
        // and the next one shows lastText2.
        currentText = lastText;
        // The second stage of "Paint" ends with a text of its own.
        if (levelName == "Paint")
            lastText = lastText2;
    } else if (count == 0) {
        currentText = endText;
    }
    LayoutText();
    // Sent last, so the script gets the new count when the panel's text is already laid out.
    CallVevezISpyLogic(Message("OnFindItem", count));
}

void VevezISpy::onWrongClick()
{
    // Clicks count only while the panel is in, no dialog plays and something is left to find.
    if (panelState != PanelIn || dialogPlayer.IsActive() || count < 1)
        return;
    if (gameInfo && gameInfo->HintWasShowed(kJarHint))
        return;
    ++wrongClicks;
    // Tested for equality, so only the fifth click asks for the tutorial. After a "NotEmpty"
    // answer the counter stays at 5 and later clicks pass it by, until a find clears it. Any other
    // answer, or no shop at all, starts the count over.
    if (wrongClicks != kWrongClicksForTutorial)
        return;
    const Message answer = shop ? shop->QueryState(Message("GetHintPosition")) : Message();
    if (answer.is("NotEmpty"))
        tellShop(Message("StartTutorialAboutButterfly"));
    else
        wrongClicks = 0;
}

void VevezISpy::startDialog(const std::string& name, bool after)
{
    // The flag after tells the dialog that follows the level from the one before it; it matters
    // only when the dialog is missing.
    if (dialogPlayer.HasDialog(name)) {
        dialogPlayer.Start(name, "", kDialogDim);
        dialogShown = true;
        return;
    }
    // Waiting for a dialog that never plays would leave the panel out and
    // the level without its end: the game goes on as if it had ended.
    Core::LogError(kTitle, "no dialog \"" + name + "\" in DialogWindowBeforeISpy.xml: the level goes on without it");
    if (after) {
        // Must be empty before the win is sent, or onWin would ask for the same missing dialog
        // again without end.
        afterDialog.clear();
        dialogShown = false;
        AcceptMessage(Message("VevezISpyWin"));
    } else {
        onKillDialog(Message("OnKillDialog"));
    }
}

void VevezISpy::onKillDialog(const Message& message)
{
    // The same message ends both dialogs. itemsEmpty marks the one after the level, which leads to
    // the win; otherwise the script is told and the shop gets the panel in, unless the timer is
    // still running.
    if (itemsEmpty) {
        afterDialog.clear();
        dialogShown = false;
        AcceptMessage(Message("VevezISpyWin"));
    } else if (timer <= 0.0f) {
        CallVevezISpyLogic(message);
        dialogShown = false;
        tellWidget("Shop", "Shop", Message("VevezISpyPanelIn"));
    }
}

void VevezISpy::onWin(const Message& message)
{
    // With a closing dialog the win comes twice. The first pass keeps "GotoHall" in the member, as
    // the second message does not carry it, and starts the dialog. When that ends, afterDialog has
    // been cleared and the second pass goes on below.
    if (!afterDialog.empty()) {
        gotoHall = MessageValues::Bool(message, "GotoHall");
        panelState = PanelOut;
        startDialog(afterDialog, true);
        return;
    }
    // The panel's leaving empties the level's name.
    const std::string level = levelName;
    AcceptMessage(Message("VevezISpyPanelOut"));
    if (level == "Bee")
        tellShop(Message("HiveQuestEnd"));
    if (gotoHall)
        ScriptCall("GoToHallRightNow");
}

void VevezISpy::onEmptyItems(const Message& message)
{
    // From here on the end of a dialog counts as the end of the level in onKillDialog.
    itemsEmpty = true;
    jar.AcceptMessage(Message("HideButterfly"));
    MM::Manager::Instance().PlaySample("FinishQuest", false);
    if (gameInfo) {
        // Both stages of "Paint" are recorded under one name, and a game already recorded is not
        // added again.
        const std::string played = levelName == "Paint2" ? "Paint" : levelName;
        if (!played.empty() && !gameInfo->GameShowed(played))
            gameInfo->AddShowedGame(played);
    }
    if (levelName == "Paint2")
        tellWidget("Hall", "Hall", Message("FinishPaintQuest"));
    if (levelName == "Nails")
        tellJarCursor("normal", false);
    CallVevezISpyLogic(message);
}

bool VevezISpy::readCount(const Message& message, const std::string& variable, int& into) const
{
    // The default of -1 makes a missing variable fail the same test as a negative one; zero is
    // accepted.
    const int value = MessageValues::Int(message, variable, -1);
    if (value < 0) {
        Core::LogError(kTitle, "\"" + message.getPublisher() + "\" without a count of zero or more in \"" + variable +
                                   "\": the count stays " + Core::IntToString(into));
        return false;
    }
    into = value;
    return true;
}

bool VevezISpy::setCountFromText(const std::string& data)
{
    // Checked before the conversion, so text that is no number cannot turn into a count.
    if (!isCount(data)) {
        Core::LogError(kTitle, "\"SetCount\" with \"" + data + "\", no count of zero or more: the count stays " +
                                   Core::IntToString(count));
        return false;
    }
    count = Core::StringToInt(data);
    return true;
}
