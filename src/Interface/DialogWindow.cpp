/*
 * Runs a speech bubble with a text, an avatar and buttons as a small state machine. Messages and
 * public calls choose the state and restart the clocks, Update turns the clocks into scales, alpha
 * and activeLevel, and Draw reads those values to place the parts. Text, position and button space
 * together give the size and centre that drawing, hit tests and button placement share, so a
 * change to one of them has to be followed by UpdateLayout. A key or a click beside the window
 * does not close it: it only queues a message under the "Train-OK" name, and hiding comes later as
 * a message of its own.
 */
#include "Interface/DialogWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <boost/variant/get.hpp>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "People/Portrait.h"
#include "Core/StringUtils.h"
#include "GUI/ButtonXml.h"
#include "Interface/DescribedButtons.h"
#include "Interface/HandButtonSimple.h"
#include "Interface/SpeechBubble.h"
#include "Interface/WidgetXml.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

const char* const DialogWindow::kOkName = "Train-OK";

namespace {

constexpr float kPi = 3.14159265358979f;

// Room around the text: left, right, above and below.
constexpr int kMarginLeft = 76;
constexpr int kMarginRight = 25;
constexpr int kMarginTop = 25;
constexpr int kMarginBottom = 25;
constexpr int kMinWidth = 201;
constexpr int kMinHeight = kSpeechBubbleFixedHeight;
// Under the text, for the continue hint or the window's buttons.
constexpr int kButtonSpace = 35;

// The pop animation: the frame grows first, the bubble pops after a delay.
constexpr float kFrameStage = 0.3f;
constexpr float kBodyDelay = 0.25f;
constexpr float kBodyStage = 0.4f;
constexpr float kHideEnd = kBodyDelay + kBodyStage;
// Hiding plays the show backwards at this pace.
constexpr float kHidePace = 0.7f;
// activeLevel per second while the speaker changes.
constexpr float kActivationPace = 2.5f;
// A click beside the window continues only after this much of showClock.
constexpr float kClickGuard = 0.5f;
// Where the avatar's frame is centred, from the window's corner.
const IPoint kAvatarCentre(-88, 88);
// The point of the bubble that stays put while it pops.
const IPoint kBubblePivot(11, 47);

const char* const kFirstShowKey = "FirstDialogWindowShow";

void translate(float x, float y) { Render::device->Translate(math::Vector3(x, y, 0.0f)); }

} // namespace

DialogWindow::DialogWindow(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_)
{
    setupCurves();
    readKeys(element);
}

DialogWindow::DialogWindow(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_)
{
    setupCurves();
    readKeys(element);
}

// Defined here, where Portrait is a complete type; the header only declares it, and the unique_ptr
// needs the full class to delete it.
DialogWindow::~DialogWindow() = default;

void DialogWindow::setupCurves()
{
    // The curves that end 1.1, 1.0 or 1.2, 1.0 run past full size and settle back, which gives the
    // springy pop. The deactivation curve has no such overshoot, so a window giving way shrinks
    // without a bounce.
    Interface::FillCurve(activationCurve, {0.3f, 0.6f, 0.9f, 1.1f, 1.0f});
    Interface::FillCurve(deactivationCurve, {0.3f, 0.6f, 0.9f, 1.0f});
    Interface::FillCurve(showCurve, {0.3f, 0.6f, 0.9f, 1.1f, 1.0f});
    Interface::FillCurve(popCurve, {0.0f, 0.5f, 0.9f, 1.1f, 1.2f, 1.0f});
    // The scales start at the beginning of their curves, so they hold defined values before the
    // first Update.
    frameScale = showCurve.getGlobalFrame(0.0f);
    bodyScale = popCurve.getGlobalFrame(0.0f);
    avatarScale = showCurve.getGlobalFrame(0.0f);
    auto& resources = Core::ResourceManagerImpl::Instance();
    circleFrame = resources.GetTexture("#circle_frame", true);
    nextClick = resources.GetTexture("#NextClick", true);
    nextClickButton = resources.GetTexture("NextClickButton", true);
    bubble = resources.GetTexture("#HintWindow", true);
    bubbleShade = resources.GetTexture("#HintWindowShade", true);
}

// One reader serves both XML node types. The two constructors above instantiate it, which is why
// the template can stay in this source file.
template <class Node>
void DialogWindow::readKeys(const Node* element)
{
    namespace xml = GUI::xml;
    const std::string described = Interface::DescribeWidget(element, "dialog window", name);
    auto missing = [&](const std::string& what, const std::string& fallback) {
        Core::LogError(described + " has no " + what + ": " + fallback);
    };
    // Without an element the members keep their defaults: shownText stays null, so UpdateLayout
    // leaves the size alone until a text is set.
    if (!element) {
        missing("element", "an empty window");
        return;
    }
    if (xml::has(element, "continue"))
        continueByKey = Core::TextToBool(xml::str(element, "continue"));
    else
        missing("\"continue\"", "Space and Enter do not continue");
    // Unlike "continue", a missing "continueWithoutButton" is not reported.
    continueWithoutClick = Core::TextToBool(xml::str(element, "continueWithoutButton"));

    const Node* pos = xml::child(element, "pos");
    if (pos && xml::has(pos, "x") && xml::has(pos, "y"))
        windowPosition = IPoint(xml::integer(pos, "x"), xml::integer(pos, "y"));
    else
        missing(pos ? "\"x\" and \"y\" in \"pos\"" : "\"pos\"", "it stands at (-1, -1)");

    const Node* avatar = xml::child(element, "Avatar");
    if (avatar) {
        hasAvatar = true;
        if (xml::has(avatar, "Left"))
            avatarLeft = xml::str(avatar, "Left") == "true";
        else
            missing("\"Left\" in \"Avatar\"", "the avatar stands on the left");
        avatarPhone = xml::str(avatar, "Phone") == "true";
        if (xml::has(avatar, "name"))
            avatarName = xml::str(avatar, "name");
        else
            missing("\"name\" in \"Avatar\"", "the avatar has no person");
        // A face that cannot be read leaves the window without one, and
        // without the round frame that would stand empty.
        portrait = std::make_unique<Portrait>();
        // The name is tested first, so Load is not called for an avatar without a person.
        if (avatarName.empty() || !portrait->Load(avatarName, avatarLeft, avatarPhone)) {
            portrait.reset();
            hasAvatar = false;
        }
    }

    std::string textId;
    if (xml::has(element, "textId"))
        textId = xml::str(element, "textId");
    else
        missing("\"textId\"", "it starts without a text");
    // The condition groups as (continueByKey or a "Button" child), then 35 or 0. It has to be
    // settled before SetTextId below, because UpdateLayout adds buttonSpace to the height and
    // nothing here lays the window out again.
    buttonSpace = continueByKey || xml::child(element, "Button") ? kButtonSpace : 0;
    if (!textId.empty())
        SetTextId(textId);

    // This tests the XML node and not hasAvatar, so the speech keys are read, and a missing
    // "speechPause" reported, even when the face could not be loaded.
    if (avatar) {
        useSpeak = xml::str(avatar, "use_speak") == "true";
        if (xml::has(avatar, "speechPause"))
            speechPause = Core::StrToFloat(xml::str(avatar, "speechPause"));
        else
            missing("\"speechPause\" in \"Avatar\"", "no pause between words");
    }
    readButtons(element);
}

template <class Node>
void DialogWindow::readButtons(const Node* element)
{
    Interface::AddDescribedButtons(element, this, buttons);
}

void DialogWindow::SetTextId(const std::string& id)
{
    shownText = Core::ResourceManagerImpl::Instance().GetText(id);
    UpdateLayout();
}

void DialogWindow::SetPos(IPoint point)
{
    windowPosition = point;
    UpdateLayout();
}

void DialogWindow::UpdateLayout()
{
    // Until a text is set there is nothing to measure, so size and centre stay as they are; SetPos
    // still stores the position, and the next layout picks it up.
    if (!shownText)
        return;
    const IPoint size = shownText->getSize();
    // A text of 200 x 60 with button space gives 200 + 76 + 25 = 301 wide and 25 + 25 + 60 + 35 =
    // 145 high. A text of 80 pixels would give 181, so the width is raised to 201.
    windowWidth = std::max(size.x + kMarginLeft + kMarginRight, kMinWidth);
    windowHeight = std::max(kMarginTop + kMarginBottom + size.y + buttonSpace, kMinHeight);
    // This is the centre of the unmirrored rectangle; buttonOrigin works out its own point for a
    // mirrored window.
    centre = windowPosition + IPoint(windowWidth / 2, windowHeight / 2);
}

void DialogWindow::Show(float speakingTime)
{
    MM::Manager::Instance().PlaySample("TrainIn", false);
    // A window that is hidden or on its way out pops up from the start, with the bubble's level
    // already full. In the other states it is on the screen, so only the bubble grows again and
    // showClock runs on, which means the click guard is not restarted.
    if (state == kHidden || state == kHiding) {
        state = kShowing;
        showClock = 0.0f;
        appearAlpha = 0.0f;
        activeLevel = 1.0f;
    } else {
        // A window that has been drawn since it gave way grows again from
        // small; one told again at once goes on from where it is.
        if (framePassed)
            activeLevel = 0.0f;
        state = kActivating;
    }
    // SetParam changes shownText without a layout of its own and relies on this call for the new
    // size.
    UpdateLayout();
    if (portrait)
        portrait->Start(useSpeak, speechPause, speakingTime);

    // A player's first two windows show the hint at once; later ones only
    // when the player has had the time to read the text.
    const int shown = gameInfo ? gameInfo->getLocalInt(kFirstShowKey, 0) : 0;
    if (shown > 1) {
        // The hint appears once hintClock passes 0. With a speaking time of 4 the clock starts at
        // -7, so the hint comes 7 seconds after Show.
        hintClock = -(speakingTime + 3.0f);
        buttonHintDelay = 0.0f;
    } else {
        // Starting at 8 puts the clock past the hint's one-second fade-in. The button picture
        // waits until the clock exceeds the speaking time: a speech of 10 seconds holds it back
        // for 2 seconds, one of 4 seconds not at all.
        hintClock = 8.0f;
        buttonHintDelay = speakingTime;
        if (gameInfo)
            gameInfo->setLocalInt(kFirstShowKey, shown + 1);
    }
}

void DialogWindow::Hide()
{
    // A second call must not reset showClock, or the window would jump back to full size and start
    // shrinking again.
    if (state == kHiding)
        return;
    state = kHiding;
    showClock = 0.0f;
}

bool DialogWindow::IsInside(IPoint point) const
{
    return SpeechBubbleWindow(windowPosition, windowWidth, windowHeight, !avatarLeft).Contains(point);
}

void DialogWindow::queueContinue() { Core::messageManager.putMessage(Message(kOkName, "press")); }

// ---- update

void DialogWindow::Update(float dt)
{
    hintClock += dt;
    framePassed = true;
    buttons.Update(dt);
    if (portrait)
        portrait->Update(dt);
    switch (state) {
    case kShowing:
    case kHiding:
        updateShowOrHide(dt);
        break;
    case kActivating:
    case kDeactivating:
        updateActivation(dt);
        break;
    // Active, inactive and hidden windows have nothing to animate, but showClock keeps counting
    // for the click guard in MouseDown.
    default:
        showClock += dt;
        break;
    }
}

void DialogWindow::updateShowOrHide(float dt)
{
    float t = 0.0f;
    if (state == kHiding) {
        showClock += kHidePace * dt;
        if (showClock > kHideEnd) {
            // The scales keep the values of the last frame.
            state = kHidden;
            return;
        }
        // Time runs backwards from 0.65 to 0, so the formulas below serve both directions: the
        // bubble goes first, and the frame and avatar shrink in the last 0.3.
        t = kHideEnd - showClock;
    } else {
        showClock += dt;
        t = showClock;
    }
    // At t = 0.15 the frame and avatar are halfway along showCurve and the alpha is 0.5. From 0.3
    // on all three are exactly 1, whatever the curve gave last.
    if (t > 0.0f && t < kFrameStage) {
        frameScale = showCurve.getGlobalFrame(t / kFrameStage);
        avatarScale = showCurve.getGlobalFrame(t / kFrameStage);
        appearAlpha = t / kFrameStage;
    } else {
        const float whole = t > 0.0f ? 1.0f : 0.0f;
        frameScale = avatarScale = appearAlpha = whole;
    }
    // The bubble has its own clock, 0.25 behind: at t = 0.45 it is halfway along popCurve. Before
    // the delay is over its scale is 0, which also keeps the buttons invisible.
    const float t3 = t - kBodyDelay;
    if (t3 > 0.0f && t3 < kBodyStage)
        bodyScale = popCurve.getGlobalFrame(t3 / kBodyStage);
    else
        bodyScale = t3 > 0.0f ? 1.0f : 0.0f;
}

void DialogWindow::updateActivation(float dt)
{
    showClock += dt;
    if (state == kDeactivating) {
        activeLevel -= kActivationPace * dt;
        // At 2.5 per second a full change takes 0.4 seconds. The level is clamped before the curve
        // is read, so the curve is never asked for a point outside 0 to 1.
        if (activeLevel < 0.0f) {
            activeLevel = 0.0f;
            state = kInactive;
        }
        bodyScale = deactivationCurve.getGlobalFrame(activeLevel);
    } else {
        activeLevel += kActivationPace * dt;
        if (activeLevel > 1.0f) {
            activeLevel = 1.0f;
            state = kActive;
        }
        bodyScale = activationCurve.getGlobalFrame(activeLevel);
    }
    // The change of speaker can begin while the window is still popping up, so the frame and
    // avatar are put at full size here instead of staying at a half-grown scale.
    frameScale = 1.0f;
    avatarScale = 1.0f;
}

// ---- messages

void DialogWindow::AcceptMessage(const Message& message)
{
    if (message.is("Hide")) {
        if (portrait)
            portrait->Stop();
        Hide();
    } else if (message.is("TrainSkipPressed") || message.is("TrainSkip") || message.is("TrainNoSkip")) {
        // The tutorial's skip messages take the same path as "Hide", so the portrait stops talking
        // as well.
        AcceptMessage(Message("Hide"));
    } else if (message.is("KillMe")) {
        // Only the talking stops; the owner takes the window away.
        if (portrait)
            portrait->Stop();
    } else if (message.is("KeyPress")) {
        const int key = Core::StrToInt(message.getData());
        // The codes for Space and Enter arrive here as negative numbers.
        if ((key == -32 || key == -13) && continueByKey)
            queueContinue();
    } else if (message.is("Init")) {
        Show(timeSpeak);
    } else if (message.is("SetTextId")) {
        SetTextId(message.getData());
    } else if (message.is("SetPos")) {
        VariableSet vars = message.getVariables();
        try {
            // getPoint throws before SetPos is entered, so a bad message leaves the window where
            // it was.
            SetPos(vars.getPoint("Pos"));
        } catch (const boost::bad_get&) {
            Core::LogError("Dialog window \"" + name + "\": \"SetPos\" needs the point variable \"Pos\"");
        }
    } else if (message.is("SetParam")) {
        VariableSet vars = message.getVariables();
        // These settings replace the ones read from the XML and also hold for a later "Init".
        useSpeak = true;
        // Missing variables leave the text and the time as they were.
        try {
            shownText = Core::ResourceManagerImpl::Instance().GetText(vars.getString("text"));
        } catch (const boost::bad_get&) {
            Core::LogError("Dialog window \"" + name + "\": \"SetParam\" needs the string variable \"text\"");
        }
        // The two variables are read in separate try blocks, so a missing text does not stop the
        // time from being taken, and Show runs in either case.
        try {
            timeSpeak = vars.getFloat("timeSpeak");
        } catch (const boost::bad_get&) {
            Core::LogError("Dialog window \"" + name + "\": \"SetParam\" needs the float variable \"timeSpeak\"");
        }
        speechPause = 1.0f;
        Show(timeSpeak);
    } else if (message.is("SetActive")) {
        state = kActivating;
    } else if (message.is("SetNoActive")) {
        // Update sets this flag again. If Show comes before the next Update, the flag is still
        // false and activeLevel goes on from its present value.
        framePassed = false;
        // updateActivation does not touch appearAlpha, so a window interrupted while fading in
        // would otherwise keep a half-transparent frame.
        appearAlpha = 1.0f;
        state = kDeactivating;
        if (portrait)
            portrait->Stop();
    }
}

Message DialogWindow::QueryState(const Message& message)
{
    if (message.is("GetAlpha")) {
        Message answer("Alpha");
        answer.getVariables().setFloat("alpha", appearAlpha);
        return answer;
    }
    return Message();
}

// ---- mouse

IPoint DialogWindow::buttonOrigin() const
{
    if (avatarLeft)
        return IPoint(centre.x, windowPosition.y);
    // A mirrored window reaches leftwards from its position, so its middle lies half a width to
    // the left: at x = 500 and width 300 the buttons count from 350.
    return IPoint(windowPosition.x - windowWidth / 2, windowPosition.y);
}

void DialogWindow::MouseMove(IPoint point)
{
    if (portrait)
        portrait->OnMouseMove(point - windowPosition);
    bool taken = false;
    buttons.MouseMove(point - buttonOrigin(), &taken);
}

bool DialogWindow::MouseDown(IPoint point)
{
    if (portrait)
        portrait->OnMouseDown(point - windowPosition);
    // Buttons come before the click-beside rule, so pressing one that lies outside the rectangle
    // does not also queue a continue.
    if (buttons.MouseDown(point - buttonOrigin()))
        return true;
    if (IsInside(point))
        return false;
    if (continueWithoutClick && showClock > kClickGuard) {
        queueContinue();
        return true;
    }
    return false;
}

void DialogWindow::MouseUp(IPoint point) { buttons.MouseUp(point - buttonOrigin()); }

// ---- drawing

void DialogWindow::mirror()
{
    if (!avatarLeft)
        Render::device->Scale(-1.0f, 1.0f, 1.0f);
}

void DialogWindow::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    // A hidden window keeps the scales and alpha of its last frame of
    // hiding, which would still show it faintly; only its buttons are taken
    // off the screen.
    if (state == kHidden) {
        drawButtons();
        return;
    }
    const IRect bubbleRect(0, 0, windowWidth, windowHeight);
    const float a = std::min(std::max(activeLevel, 0.0f), 1.0f);
    // The shadow offset follows activeLevel, so the parts seem to sink back as the speaker gives
    // way.
    const float s = deactivationCurve.getGlobalFrame(a);
    const float shadowX = 16.0f * s;
    const float shadowY = 19.0f * s;
    // The speaker in front is a little brighter.
    const int grey = int(255.0f * (0.9f + 0.1f * a));

    device->PushMatrix();
    Render::PushColor(Color(grey, grey, grey, 255));
    translate(float(windowPosition.x), float(windowPosition.y));

    drawFrame(shadowX, shadowY);

    device->PushMatrix();
    Render::PushAlpha(appearAlpha);
    mirror();
    if (hasAvatar) {
        translate(float(kAvatarCentre.x), float(kAvatarCentre.y));
        // The face takes the same offset as the ring in drawFrame, so the two move together.
        translate(shadowX, shadowY);
        device->ScaleUniform(avatarScale);
        if (portrait)
            portrait->Draw();
    }
    Render::PopAlpha();
    device->PopMatrix();

    device->PushMatrix();
    // The bubble's alpha depends on activeLevel: 1 at full level, about 0.71 at 0.5 and 0 for an
    // inactive window, which leaves only the frame and the face on the screen.
    Render::PushAlpha(std::sin(a * kPi / 2.0f));
    mirror();
    translate(float(bodyOffset.x), float(bodyOffset.y));
    // Moving to the pivot, scaling and moving back keeps the point (11, 47) fixed. At scale 0.5 a
    // point 100 to its right lands 50 to its right.
    translate(float(kBubblePivot.x), float(kBubblePivot.y));
    device->ScaleUniform(bodyScale);
    translate(float(-kBubblePivot.x), float(-kBubblePivot.y));
    if (bubbleShade) {
        device->PushMatrix();
        translate(-shadowX, -shadowY);
        DrawBubble(*bubbleShade, bubbleRect);
        device->PopMatrix();
    }
    if (bubble) {
        device->PushMatrix();
        DrawBubble(*bubble, bubbleRect);
        device->PopMatrix();
    }
    if (shownText) {
        // The text and the hint read the right way round in a mirrored window.
        const IPoint size = shownText->getSize();
        device->PushMatrix();
        // This is the middle of the area between the side margins: for a width of 301 it gives
        // 176, halfway between 76 and 276.
        translate(float((windowWidth + kMarginLeft - kMarginRight) / 2),
                  float((windowHeight + kMarginTop - kMarginBottom + size.y) / 2));
        // A second mirror cancels the one applied to the whole bubble, so only the place of the
        // text is mirrored, not its letters.
        mirror();
        shownText->Draw(0.0f, 0.0f);
        device->PopMatrix();
    }
    if (hintClock > 0.0f)
        drawHint();
    Render::PopAlpha();
    device->PopMatrix();

    drawButtons();

    Render::PopColor();
    device->PopMatrix();
}

void DialogWindow::drawFrame(float shadowX, float shadowY)
{
    Render::RenderDeviceInterface* device = Render::device;
    device->PushMatrix();
    Render::PushAlpha(appearAlpha);
    mirror();
    if (hasAvatar && circleFrame) {
        const IRect frameRect = circleFrame->GetTextureRect();
        translate(float(kAvatarCentre.x), float(kAvatarCentre.y));
        device->ScaleUniform(frameScale);
        translate(-frameRect.width / 2.0f, -frameRect.height / 2.0f);
        // Its shadow first, where the frame stood before the shadow offset.
        Render::PushColor(Color(30, 30, 30, 77));
        circleFrame->Bind(0, 0);
        circleFrame->DrawAt(IPoint(0, 0));
        Render::PopColor();
        translate(shadowX, shadowY);
        circleFrame->Bind(0, 0);
        circleFrame->DrawAt(IPoint(0, 0));
    }
    Render::PopAlpha();
    device->PopMatrix();
}

void DialogWindow::drawHint()
{
    if (!nextClick)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    // The hint fades in during the first second of a positive hintClock. The pulse is a half sine
    // over that second, swelling the picture by 5 percent at 0.5; afterwards k stays at 1 and the
    // pulse at about 0.
    const float k = std::min(hintClock, 1.0f);
    const IRect hintRect = nextClick->GetTextureRect();
    const float w = float(hintRect.width);
    const float h = float(hintRect.height);
    const float pulse = std::sin(kPi * k);
    device->PushMatrix();
    if (!avatarLeft)
        translate(float(kMarginLeft), 0.0f);
    else
        translate(float(windowWidth - kMarginRight) - w, 0.0f);
    // The scale and the mirror act about the middle of the picture, so it neither drifts while it
    // pulses nor leaves its place when it is turned back.
    translate(w / 2.0f, h / 2.0f);
    const float p = 1.0f + 0.05f * pulse;
    device->Scale(p, p, 1.0f);
    mirror();
    translate(-w / 2.0f, -h / 2.0f);
    Render::PushAlpha(k);
    nextClick->Bind(0, 0);
    nextClick->DrawAt(IPoint(0, 0));
    device->SetBlendMode(2);
    Render::PushAlpha(0.5f * std::min(std::max(pulse, 0.0f), 1.0f));
    nextClick->DrawAt(IPoint(0, 0));
    Render::PopAlpha();
    if (hintClock > buttonHintDelay && nextClickButton) {
        const float fadeIn = std::min(2.0f * (hintClock - buttonHintDelay), 1.0f);
        // The strength swings between 0.1 and 0.7 about every 1.6 seconds, and fadeIn brings it up
        // over the first half second after the delay.
        Render::PushAlpha((0.4f + 0.3f * std::sin(4.0f * hintClock)) * fadeIn);
        nextClickButton->Bind(0, 0);
        nextClickButton->DrawAt(IPoint(0, 0));
        Render::PopAlpha();
    }
    // The mode goes back to 0 here, so what is drawn after the hint does not inherit the overlays'
    // blending.
    device->SetBlendMode(0);
    Render::PopAlpha();
    device->PopMatrix();
}

void DialogWindow::drawButtons()
{
    // The buttons stand in the space kept under the text, placed from the
    // window's bottom centre, where the mouse is handed to them; they show
    // with the bubble and cannot be pressed while it is away.
    if (buttons.Size() == 0)
        return;
    const bool shown = bodyScale > 0.0f && state != kHidden;
    for (const HandButtonList::ButtonPtr& button : buttons.Buttons())
        button->SetVisible(shown);
    Render::RenderDeviceInterface* device = Render::device;
    // Draw has already moved to windowPosition, so that part is taken off again; the mouse methods
    // subtract the full buttonOrigin from a screen point.
    const IPoint origin = buttonOrigin() - windowPosition;
    device->PushMatrix();
    translate(float(origin.x), float(origin.y));
    Render::PushAlpha(std::sin(std::min(std::max(activeLevel, 0.0f), 1.0f) * kPi / 2.0f));
    buttons.Layout(IPoint(0, 0), 1.0f);
    Render::PopAlpha();
    device->PopMatrix();
}

void DialogWindow::DrawBubble(Render::Texture& picture, const IRect& rect) { DrawSpeechBubble(picture, picture, rect); }
