// The hint window's clock, its share of the mouse and its messages.
#include "Menus/TrainWindow.h"

#include <algorithm>

#include <boost/variant/get.hpp>

#include "App/GameInfo.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Interface/CheckBox.h"
#include "Interface/HandButtonSimple.h"
#include "MM/Manager.h"
#include "Render/Texture.h"

namespace {

// Clock seconds of the appearance: the portrait and the window fade in
// first, the body pops after a while.
constexpr float kFrameTime = 0.3f;
constexpr float kAlphaTime = 0.3f;
constexpr float kBodyStart = 0.25f;
constexpr float kBodyTime = 0.4f;
// This is 0.65 clock seconds, or about 0.43 real seconds at the showing pace.
constexpr float kAppearEnd = kBodyStart + kBodyTime;
// Hiding starts the backward run a little short of the full appearance,
// so the body shrinks at once.
constexpr float kHideBackStep = 0.171f;
// The clock runs faster than real time, and a little slower while hiding.
constexpr float kShowPace = 1.5f;
constexpr float kHidePace = 1.3f;
// The middle of the screen's top edge stays clickable through the window.
constexpr int kStripLeft = 455;
constexpr int kStripRight = 742;
constexpr int kStripBottom = 714;

void put(const Message& message) { Core::messageManager.putMessage(message); }

// Whether the message carries the point variable; a missing or mistyped
// one is logged.
bool readPoint(const Message& message, const std::string& variable, const std::string& window, IPoint& point)
{
    // The point is written only on success, so a caller's value is untouched when the variable is
    // missing or has another type.
    VariableSet vars = message.getVariables();
    if (vars.findName(variable)) {
        try {
            point = vars.getPoint(variable);
            return true;
        } catch (const boost::bad_get&) {
        }
    }
    Core::LogError("Hint window \"" + window + "\": \"" + message.getPublisher() + "\" needs the point variable \"" +
                   variable + "\"; nothing changes");
    return false;
}

} // namespace

// ---- the clock

void TrainWindow::Start()
{
    // "Shop" is preferred when both widgets exist. If neither is found, baseWidget keeps its
    // earlier value.
    if (Layer* beneath = Core::screen.getLayerBelowTop()) {
        if (GUI::Widget* shop = beneath->getWidget("Shop"))
            baseWidget = shop;
        else if (GUI::Widget* field = beneath->getWidget("ISpyField"))
            baseWidget = field;
    }
    // The delay is spent as negative clock time and so runs at the showing pace: a delay of 3 is
    // over after 2 real seconds.
    clock = -appearDelay;
    disappearing = false;
    hideStart = -1.0f;
    portraitScale = frameScale = bodyScale = windowAlpha = 0.0f;
    finished = false;
    soundPlayed = false;
    if (shownText)
        Layout();
    if (portrait)
        portrait->Start(talk, speechPause, speechTime);
}

void TrainWindow::Update(float dt)
{
    // The arrows fade in real time, back in over half a second and out over a quarter. This stands
    // before the early returns, so it also goes on during the appear delay.
    if (!mouseInField && arrowAlpha < 1.0f)
        arrowAlpha = std::min(arrowAlpha + 2.0f * dt, 1.0f);
    else if (mouseInField && arrowAlpha > 0.0f)
        arrowAlpha = std::max(arrowAlpha - 4.0f * dt, 0.0f);

    float t = 0.0f;
    if (!disappearing || finished) {
        clock += kShowPace * dt;
        // During the delay nothing below runs, so the buttons, portrait and check box are not
        // updated either.
        if (clock < 0.0f)
            return;
        // A window hidden before it appeared never sounds.
        if (!soundPlayed && !finished) {
            MM::Manager::Instance().PlaySample("TrainIn", false);
            soundPlayed = true;
        }
        t = clock;
    } else {
        clock += kHidePace * dt;
        // While hiding, t runs backwards through the same curves. A Hide at clock 5 sets hideStart
        // to 4.829, so d begins at 0.171 and t at 0.479, with the body already partly shrunk; t
        // reaches 0 after about 0.37 real seconds.
        const float d = clock - hideStart;
        if (d > kAppearEnd) {
            // Setting finished sends later updates into the forward branch, so "KillMe" is put
            // only once by this run.
            put(Message("KillMe"));
            finished = true;
            return;
        }
        t = kAppearEnd - d;
    }

    // The resting value outside the animated stretches: 1 once the clock is past 0 and the window
    // is not finished, otherwise 0.
    const float whole = !finished && t > 0.0f ? 1.0f : 0.0f;
    // A finished window shows nothing, also while its clock is still young.
    frameScale = !finished && t < kFrameTime ? popCurve.getGlobalFrame(t / kFrameTime) : whole;
    if (t > 0.0f && t < kFrameTime) {
        portraitScale = popCurve.getGlobalFrame(t / kFrameTime);
        // At t 0.15 the alpha is 0.5. The stretch is bounded by kFrameTime but divided by
        // kAlphaTime, so the two must stay equal for the fade to end at exactly 1.
        windowAlpha = t / kAlphaTime;
    } else {
        portraitScale = windowAlpha = whole;
    }
    // The body has its own later stretch: at t 0.45, t2 is 0.2 and the text is half visible. It
    // rests at 1 from t 0.65 on.
    const float t2 = t - kBodyStart;
    if (t2 > 0.0f && t2 < kBodyTime) {
        bodyScale = bodyCurve.getGlobalFrame(t2 / kBodyTime);
        textAlpha = t2 / kBodyTime;
    } else {
        bodyScale = textAlpha = !finished && t2 > 0.0f ? 1.0f : 0.0f;
    }

    buttons.Update(dt);
    if (skipButton)
        skipButton->Update(dt);
    if (portrait)
        portrait->Update(dt);
    if (checkBox)
        checkBox->Update(dt);
}

void TrainWindow::Hide()
{
    // A second call must not move hideStart, or the backward run would begin again.
    if (disappearing)
        return;
    disappearing = true;
    // Still in the appear delay, so there is nothing to play backwards and the end is reported at
    // once.
    if (clock < 0.0f) {
        put(Message("KillMe"));
        finished = true;
        return;
    }
    hideStart = clock - kHideBackStep;
}

// ---- the mouse

bool TrainWindow::passDown(IPoint point)
{
    Layer* beneath = Core::screen.getLayerBelowTop();
    return beneath && beneath->MouseDown(point);
}

void TrainWindow::passUp(IPoint point)
{
    if (Layer* beneath = Core::screen.getLayerBelowTop())
        beneath->MouseUp(point);
}

void TrainWindow::passMove(IPoint point)
{
    if (Layer* beneath = Core::screen.getLayerBelowTop())
        beneath->MouseMove(point);
}

// The click is offered in a fixed order: check box, buttons, skip button, aura, the strip at the
// top, and last the continue and blocking rules. True means the click was taken.
bool TrainWindow::MouseDown(IPoint p)
{
    if (disappearing)
        return false;
    if (checkBox && checkBox->MouseDown(p - buttonOffset))
        return true;
    // The portrait is told of the click but cannot take it.
    if (portrait)
        portrait->OnMouseDown(p - windowPosition);
    // The result is kept rather than returned at once, so the skip button is offered the click as
    // well. It reacts only when the body has reached full scale.
    const bool listTook = buttons.MouseDown(p);
    if (skipButton && bodyScale >= 1.0f && skipButton->MouseDown(p))
        return true;
    if (listTook)
        return true;

    // With an aura, a click that gets this far is taken wherever it falls. On the aura it either
    // goes to the layer beneath or, with a script, hides the window first and then calls the
    // script.
    if (aura) {
        if (aura->HitTest(p - auraPosition)) {
            if (scriptName.empty()) {
                passDown(p);
            } else {
                AcceptMessage(Message("Hide"));
                ScriptCall(scriptName, Message("OnClickTutorialAura", auraName));
                hideQuestToolTips();
            }
        }
        return true;
    }
    if (kStripLeft <= p.x && p.x <= kStripRight && p.y >= kStripBottom && passDown(p))
        return true;
    if (continueWithoutButton) {
        // Early clicks are refused so that a hint is not dismissed before it is seen. The limit of
        // 2 is clock time, about 1.33 real seconds after the appear delay.
        if (clock <= clickDelay)
            return false;
        put(Message("SkipWithoutButton"));
        passDown(p);
        return true;
    }
    // Without mouse_block the layer beneath decides, so a click anywhere counts as OK only for a
    // blocking window with the continue flag.
    if (!mouseBlock)
        return passDown(p);
    if (continueFlag) {
        if (clock <= clickDelay)
            return false;
        putOk();
        return true;
    }
    return false;
}

void TrainWindow::MouseUp(IPoint p)
{
    // No control ends the release early, so one that was pressed still hears it when the mouse has
    // moved elsewhere.
    if (checkBox)
        checkBox->MouseUp(p - buttonOffset);
    buttons.MouseUp(p);
    if (skipButton)
        skipButton->MouseUp(p);
    if (aura || mouseBlock || IsInsideWindow(p))
        return;
    passUp(p);
}

void TrainWindow::MouseMove(IPoint p)
{
    // The default rectangle starts at x -100, which stands for no field. The edges count as
    // inside: x 100 and width 50 cover 100 to 150.
    if (fieldRect.x > 0)
        mouseInField = fieldRect.x <= p.x && p.x <= fieldRect.x + fieldRect.width && fieldRect.y <= p.y &&
                       p.y <= fieldRect.y + fieldRect.height;
    if (checkBox) {
        checkBox->MouseMove(p - buttonOffset);
        if (checkBox->hitTest(p - buttonOffset))
            return;
    }
    if (portrait)
        portrait->OnMouseMove(p - windowPosition);
    buttons.MouseMove(p);
    if (skipButton) {
        bool underMouse = false;
        skipButton->MouseMove(p, &underMouse);
        if (underMouse) {
            // Nothing beneath stays highlighted.
            passMove(IPoint(-1, -1));
            return;
        }
    }
    // The layer beneath follows the mouse only over the aura. Off it, a scripted aura has the
    // quest tooltips hidden instead.
    if (aura) {
        if (aura->HitTest(p - auraPosition))
            passMove(p);
        else if (!scriptName.empty())
            hideQuestToolTips();
        return;
    }
    if (!mouseBlock)
        passMove(IsInsideWindow(p) ? IPoint(-1, -1) : p);
}

// ---- messages

void TrainWindow::putOk() { put(Message(kOkName, "press")); }

void TrainWindow::sendToBase(const std::string& messageName)
{
    if (baseWidget)
        baseWidget->AcceptMessage(Message(messageName));
}

void TrainWindow::hideQuestToolTips()
{
    // The layer is checked first because the result of getLayer is used directly.
    if (!Core::guiManager.hasLayer("Hall"))
        return;
    if (GUI::Widget* hall = Core::guiManager.getLayer("Hall")->getWidget("Hall"))
        hall->AcceptMessage(Message("HideAllQuestToolTips"));
}

void TrainWindow::AcceptMessage(const Message& message)
{
    if (message.is("Hide")) {
        if (portrait)
            portrait->Stop();
        Hide();
    } else if (message.is("TrainSkipPressed") || message.is("TrainSkip") || message.is("TrainNoSkip")) {
        // The base widget receives the message under the same name before hiding starts. Going
        // through "Hide" rather than calling Hide directly also stops the portrait.
        sendToBase(message.getPublisher());
        AcceptMessage(Message("Hide"));
    } else if (message.is("KillMe")) {
        if (portrait)
            portrait->Stop();
        sendToBase("KillTrainWindow");
    } else if (message.is("KeyPress")) {
        if (gameInfo && gameInfo->getBool("DevMode"))
            devKeyPress(Core::StrToInt(message.getData()));
    } else if (message.is("Init")) {
        Start();
    } else if (message.is("SetTextId")) {
        SetTextId(message.getData());
    } else if (message.is("SetPosArrow")) {
        IPoint point;
        if (!readPoint(message, "PosArrow", name, point))
            return;
        VariableSet vars = message.getVariables();
        std::string direction;
        // The direction is read before SetArrow is called, so a message lacking either variable
        // leaves the arrows as they were.
        try {
            direction = vars.getString("Direction");
        } catch (const boost::bad_get&) {
            Core::LogError("Hint window \"" + name +
                           "\": \"SetPosArrow\" needs the string variable \"Direction\"; nothing changes");
            return;
        }
        SetArrow(point, direction);
    } else if (message.is("SetPos")) {
        IPoint point;
        if (readPoint(message, "Pos", name, point))
            SetPosition(point);
    } else if (message.is("SetAuraPos")) {
        IPoint point;
        // The aura is tested first, so a window without one ignores the message and logs nothing.
        if (aura && readPoint(message, "pos", name, point)) {
            const IRect size = aura->GetTextureRect();
            // Half the picture and a fixed shift are taken off the point: for a picture of 100 by
            // 80 and the point (500, 400) the aura goes to (408, 324).
            auraPosition = point - IPoint(size.width / 2 + 42, size.height / 2 + 36);
        }
    }
}

void TrainWindow::devKeyPress(int key)
{
    switch (key) {
    case 'S':
    case 's':
        sendToBase("TrainSkip");
        AcceptMessage(Message("Hide"));
        break;
    case 'q':
        sendToBase("TrainSkip");
        AcceptMessage(Message("Hide"));
        // Unlike the case above, this queues "KillMe" at once instead of waiting for the backward
        // run to end.
        put(Message("KillMe", "press_q"));
        break;
    case -32:
    case -13:
        if (clock > clickDelay && continueFlag)
            putOk();
        break;
    case -27:
        if (clock <= clickDelay)
            break;
        // Only the first that applies is sent, in the order skip, OK, continue without a button.
        if (skip)
            put(Message(kSkipName, "press"));
        else if (continueFlag)
            putOk();
        else if (continueWithoutButton)
            put(Message("SkipWithoutButton"));
        break;
    default:
        break;
    }
}

Message TrainWindow::QueryState(const Message& message)
{
    float alpha = 0.0f;
    // Start and end describe the fade still under way. With windowAlpha at 0.4 a showing window
    // answers 0.4 and 1, a hiding one 1 and 0.4. Other questions go to the base class.
    if (message.is("GetAlpha"))
        alpha = windowAlpha;
    else if (message.is("GetStartAlpha"))
        alpha = disappearing ? 1.0f : windowAlpha;
    else if (message.is("GetEndAlpha"))
        alpha = disappearing ? windowAlpha : 1.0f;
    else
        return GUI::Widget::QueryState(message);
    Message answer("Alpha");
    answer.getVariables().setFloat("alpha", alpha);
    return answer;
}
