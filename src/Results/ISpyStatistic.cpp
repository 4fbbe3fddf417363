/*
 * Collects a level's earnings from messages and presents them on an animated results panel. "start
 * level" clears the state and settles the level kind, later messages set or add money, "show"
 * loads the description, starts the effects and fly-ins and hands out the sums, and "Hide" closes
 * the panel and announces it. Update fades the shading in and counts down the button delay, which
 * also decides whether drawing and mouse input reach the buttons. The code here allows for
 * gameInfo being null.
 */
#include "Results/ISpyStatistic.h"

#include <cstdio>

#include <boost/variant/get.hpp>
#include <tinyxml.h>

#include "App/GameInfo.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "GUI/Widget.h"
#include "Interface/WideScreen.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/IRect.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

// The buttons wait this long after a level's start unless the description says otherwise.
const float kLevelButtonDelay = 7.5f;
// Clicks here also reach the board beneath, whose panel lies there.
const IRect kBoardStrip(36, 101, 140, 450);
// Below this the player's cash is raised when a normal level's results close.
const int kLeastCash = 503;
const int kDefaultBonusShare = 300;
// Developer keys: 's' asks the scripts to hide the screen, 'r' shows it again.
const int kHideKey = 115;
const int kShowAgainKey = 114;

// The hints a bonus-level event has shown the player.
const std::pair<const char*, const char*> kHintEvents[] = {
    {"bomb1", "TutorialMatch3Petarda"}, {"bomb2", "TutorialMatch3Bomb"},     {"bomb3", "TutorialMatch3Bomb"},
    {"box", "TutorialMatch3Box"},       {"Splash Created", "TutorialMatch3Hive"}, {"ace", "TutorialMatch3Ace"},
};

// An int variable of the message; a missing one, or one of another kind,
// reads as 0 with a log line instead of throwing out of the message handler.
int IntVariable(const Message& message, const std::string& variable)
{
    const auto& values = message.getVariables().values();
    auto found = values.find(variable);
    // The pointer form of get yields null for another type, where the reference form would throw.
    if (found != values.end())
        if (const int* value = boost::get<int>(&found->second))
            return *value;
    Core::LogError("Results", "\"" + message.getPublisher() + "\" has no int \"" + variable + "\"; read as 0");
    return 0;
}

} // namespace

ISpyStatistic::ISpyStatistic(const std::string& name_, const Core::XmlNode* element)
    : StatChickenPanel(name_, element), board("ISpyField", "ISpyField"), match3("Match3", "Match3")
{
}

ISpyStatistic::ISpyStatistic(const std::string& name_, const TiXmlElement* element)
    : StatChickenPanel(name_, element), board("ISpyField", "ISpyField"), match3("Match3", "Match3")
{
}

ISpyStatistic::~ISpyStatistic()
{
    ResetLevel();
    effects.clear();
}

std::string ISpyStatistic::SectionName() const
{
    // "bonusLevel" gives "collector_timed" in timed play but "normal_relaxed" in relax mode;
    // without gameInfo the mode counts as timed.
    const bool timedKind = levelKind == "collector" || levelKind == "bonusLevel";
    const bool relaxed = gameInfo && gameInfo->isRelaxMode();
    return timedKind && !relaxed ? "collector_timed" : "normal_relaxed";
}

StatEffect* ISpyStatistic::Effect(const std::string& key) const
{
    auto found = effects.find(key);
    return found == effects.end() ? nullptr : found->second.get();
}

void ISpyStatistic::SendToEffect(const std::string& key, const Message& message)
{
    if (StatEffect* effect = Effect(key))
        effect->AcceptMessage(message);
    else
        Core::LogError("Results", "no effect \"" + key + "\" for \"" + message.getPublisher() +
                                      "\"; Statistics.xml should describe it");
}

std::string ISpyStatistic::AskBonusLevel()
{
    GUI::Widget* field = board.FindWidget();
    // An empty answer, as when the board's widget is not found, is neither "True" nor "False", so
    // it matters which of the two a caller compares with.
    return field ? field->QueryState(Message("IsBonusLevel")).getData() : std::string();
}

void ISpyStatistic::ResetLevel()
{
    // The coin and hint money keep their values here. A vegetableCount of -1 marks a count not yet
    // given, which makes "collector chip die" refuse to divide by it.
    state = Hidden;
    money = 0;
    buttonDelay = kLevelButtonDelay;
    levelKind.clear();
    vegetableCount = -1;
}

void ISpyStatistic::StartLevel()
{
    // Must come first, as it clears the levelKind chosen below.
    ResetLevel();
    if (AskBonusLevel() == "True")
        levelKind = "bonusLevel";
    else
        levelKind = gameInfo ? gameInfo->getLocalString("next level type", "match3") : "match3";
}

void ISpyStatistic::Show()
{
    // Calls the base directly, because this class's own AcceptMessage has no branch for "Reset"
    // and would drop it.
    StatChickenPanel::AcceptMessage(Message("Reset"));
    state = Appearing;
    appearTime = 0.0f;
    LoadDescription();
    for (auto& [key, effect] : effects)
        effect->Start();
    moneyFly.Start(money);
    coinFly.Start(coinMoney);
    timeFly.Start();
    // The hint money counts too: 120, 30 and 10 give 160.
    const int total = money + coinMoney + hintMoney;
    if (gameInfo)
        gameInfo->setLocalInt("MoneyInLevel", total);
    SendToEffect("cell", Message("SetMoney", Core::IntToString(money)));
    SendToEffect("coin", Message("SetMoney", Core::IntToString(coinMoney)));
    SendToEffect("hint", Message("SetMoney", Core::IntToString(hintMoney)));
    SendToEffect("total", Message("SetMoney", Core::IntToString(total)));
}

void ISpyStatistic::Hide()
{
    // Tests for "False" rather than for not "True", so the cash stays untouched when the board
    // gives no answer. A cash of 500 becomes 503, while 600 stays.
    if (AskBonusLevel() == "False" && gameInfo && gameInfo->getLocalInt("Cash", 0) < kLeastCash)
        gameInfo->setLocalInt("Cash", kLeastCash);
    // Draw leaves out only Hidden, so a Closed panel is still drawn until ResetLevel hides it.
    state = Closed;
    Core::messageManager.putMessage(Message("End statistic"));
}

void ISpyStatistic::FinishStatistic()
{
    board.Send(Message("Finish statistic"));
    for (auto& [key, effect] : effects)
        effect->Skip();
    moneyFly.Skip();
    coinFly.Skip();
    timeFly.Skip();
}

void ISpyStatistic::BonusEvent(const std::string& event)
{
    // A hint event ends inside this loop, even without gameInfo, and does not reach the money
    // branch below.
    for (const auto& [name_, hint] : kHintEvents) {
        if (event == name_) {
            if (gameInfo)
                gameInfo->ShowHint(hint);
            return;
        }
    }
    if (event == "cell1") {
        money += ScriptCallResult<int>("getMoneyFor", std::string("GoldenPiece"));
        match3.Send(Message("chip dead"));
    }
    // The other events of a bonus level change nothing here.
}

// Only "FirstStartLayer" is passed on to the base from here; a message without a branch is
// dropped.
void ISpyStatistic::AcceptMessage(const Message& message)
{
    if (message.is("FinishLevel")) {
        money = IntVariable(message, "money");
        coinMoney = IntVariable(message, "coin");
        hintMoney = IntVariable(message, "hint");
        // Without a kind, SectionName answers "normal_relaxed" until the next "start level".
        levelKind.clear();
    } else if (message.is("FirstStartLayer")) {
        StatChickenPanel::AcceptMessage(message);
        LoadDescription();
    } else if (message.is("stat")) {
        BonusEvent(message.getData());
    } else if (message.is("Set Chips Money")) {
        money = math::SaturatingInt(Core::StrToFloat(message.getData()));
        board.Send(Message("Set Money Now", Core::IntToString(money)));
    } else if (message.is("collector chip die")) {
        // The share is split over the vegetables; before the script has
        // counted them there is nothing to split it over.
        if (vegetableCount <= 0) {
            Core::LogError("Results", "\"collector chip die\" before \"Set countVegetables\" gave a count above 0 "
                                      "(it is " + Core::IntToString(vegetableCount) + "); the money stays");
            return;
        }
        const int share = gameInfo ? gameInfo->getLocalInt("MoneyForLastMatch3Level", kDefaultBonusShare)
                                   : kDefaultBonusShare;
        // The share is divided as floats, so 300 over 8 adds 37.5 before the sum becomes an int
        // again.
        money = math::SaturatingInt(double(money) + double(float(share) / float(vegetableCount)));
        board.Send(Message("Set Money", Core::IntToString(money)));
    } else if (message.is("Set countVegetables")) {
        vegetableCount = Core::StrToInt(message.getData());
    } else if (message.is("show")) {
        Show();
    } else if (message.is("Hide")) {
        Hide();
    } else if (message.is("Left_Arrow_Press") || message.is("Right_Arrow_Press")) {
        SendToEffect("tip", message);
    } else if (message.is("calc stat")) {
        // Counted by the effects themselves.
    } else if (message.is("start level")) {
        StartLevel();
    } else if (message.is("KeyPress")) {
        if (!gameInfo || !gameInfo->getBool("DevMode"))
            return;
        const int key = Core::StrToInt(message.getData());
        if (key == kHideKey)
            Core::messageManager.putMessage(Message("Hide statistic"));
        else if (key == kShowAgainKey)
            Show();
    }
}

Message ISpyStatistic::QueryState(const Message& message)
{
    if (!message.is("Get Money"))
        return Message();
    char text[64];
    // Scientific notation: 250 is answered as "2.500000e+02", so the receiver has to read a float,
    // not an int. Going through float, sums above 16777216 can lose their last digits.
    std::snprintf(text, sizeof text, "%e", double(float(money)));
    return Message("Money", text);
}

void ISpyStatistic::Update(float dt)
{
    if (state == Appearing) {
        appearTime += dt;
        // This limit of 1 and the alpha range in Draw belong together, as appearTime itself serves
        // as the alpha.
        if (appearTime >= 1.0f) {
            appearTime = 0.0f;
            state = Shown;
        }
    }
    // Counts down in every state, since the delay is set in ResetLevel and not in Show. The step
    // that uses it up already updates the buttons: 7.5 at 0.5 a step runs out on the fifteenth.
    if (buttonDelay > 0.0f)
        buttonDelay -= dt;
    if (buttonDelay <= 0.0f)
        buttons.Update(dt);
    StatChickenPanel::Update(dt);
    for (auto& [key, effect] : effects)
        effect->Update(dt);
    moneyFly.Update(dt);
    coinFly.Update(dt);
    timeFly.Update(dt);
}

void ISpyStatistic::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (state == Hidden || !device)
        return;
    const float alpha = state == Appearing ? math::clamp(0.0f, 1.0f, appearTime) : 1.0f;

    // The shading covers the whole screen, whatever the layer's transform.
    device->PushMatrix();
    device->LoadIdentity();
    // Popped again before the panel and the effects are drawn, so they do not fade in with the
    // shading.
    Render::PushAlpha(alpha);
    BeginWideScreenDraw();
    rects.Draw();
    DarkenWideScreenBars();
    EndWideScreenDraw();
    Render::PopAlpha();
    device->PopMatrix();

    StatChickenPanel::Draw();

    device->PushMatrix();
    // Effects and buttons are laid out relative to position, which is why the mouse handlers
    // subtract it for the buttons.
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    for (auto& [key, effect] : effects)
        effect->Draw();
    if (buttonDelay <= 0.0f)
        buttons.Layout(IPoint(0, 0), 1.0f);
    device->PopMatrix();

    // The fly-ins' paths are in screen coordinates.
    device->PushMatrix();
    device->LoadIdentity();
    moneyFly.Draw();
    coinFly.Draw();
    // The time fly-in is started and updated whatever the hint money is; only its drawing depends
    // on it.
    if (hintMoney > 0)
        timeFly.Draw();
    device->PopMatrix();
}

bool ISpyStatistic::MouseDown(IPoint point)
{
    if (kBoardStrip.Contains(point))
        if (GUI::Widget* field = board.FindWidget())
            field->MouseDown(point);
    StatChickenPanel::MouseDown(point);
    // A click during the delay skips the animations and unlocks the buttons, but the else keeps it
    // from pressing one itself. The answer is true for any point.
    if (buttonDelay > 0.0f) {
        FinishStatistic();
        buttonDelay = 0.0f;
    } else {
        buttons.MouseDown(point - position);
    }
    return true;
}

void ISpyStatistic::MouseUp(IPoint point)
{
    GUI::Widget::MouseUp(point);
    // After a click that ended the delay, its release already reaches the buttons, without a press
    // before it.
    if (buttonDelay <= 0.0f)
        buttons.MouseUp(point - position);
}

void ISpyStatistic::MouseMove(IPoint point)
{
    StatChickenPanel::MouseMove(point);
    // Until the delay is over the buttons get no pointer moves, in step with Draw, which does not
    // show them yet.
    if (buttonDelay <= 0.0f)
        buttons.MouseMove(point - position);
}
