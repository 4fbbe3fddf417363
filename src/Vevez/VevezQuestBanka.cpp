/*
 * Runs the hint jar as a loop of timed states: a click on the ready jar releases the butterfly, it
 * stays away, the jar charges, opens and is ready again. Update steps on when time / duration
 * reaches 1, and Draw takes its fades and squashes from the same ratio. MouseDown relies on the
 * hover flag left by MouseMove. The lid keeps its own states, started and reset together with the
 * jar's, while a cursor change has a separate countdown.
 */
#include "Vevez/VevezQuestBanka.h"

#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/Application.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/Widget.h"
#include "MM/Manager.h"
#include "Menus/MyCursor.h"
#include "People/MessageValues.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/MathUtils.h"

namespace {

// The jar's place in the panel's frame, and the butterfly's in the jar's.
const FPoint kJarOrigin(799.0f, 0.0f);
const FPoint kButterflyOrigin(143.0f, 25.0f);
// The middle of the jar on the screen with the panel in, and the reach of
// the mouse around it.
const FPoint kHoverCentre(937.0f, 57.0f);
constexpr float kHoverRadius = 50.0f;
// The point the jar squashes and swells about.
const math::Vector3 kSquashCentre(143.0f, 22.0f, 0.0f);

constexpr int kTypeDefault = 0;
constexpr int kTypeFinger = 2;
constexpr int kTypeHammer = 5;

bool customCursor() { return Core::application && Core::application->customCursor; }

void drawAt(Render::Texture* texture)
{
    if (texture)
        texture->Draw(0, 0);
}

// Scales the drawing that follows by (sx, sy) about the squash centre.
void scaleAboutCentre(float sx, float sy)
{
    // These act on the drawing from the last call back: the centre goes to the origin, is scaled
    // and returns. With sx 0.9 a point at x 243 lands at 143 + 0.9 * 100 = 233.
    Render::device->Translate(kSquashCentre);
    Render::device->Scale(sx, sy, 1.0f);
    Render::device->Translate(-kSquashCentre);
}

GUI::Widget* shopWidget()
{
    if (!Core::guiManager.hasLayer("Shop"))
        return nullptr;
    Layer* layer = Core::guiManager.getLayer("Shop");
    return layer ? layer->getWidget("Shop") : nullptr;
}

} // namespace

VevezQuestBanka::VevezQuestBanka() : butterfly("quest_butterfly")
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    back = resources.GetTexture("#BankaBack");
    front = resources.GetTexture("#BankaFront");
    open = resources.GetTexture("#BankaOpen");
    shadow = resources.GetTexture("#BankaShadow");
    light = resources.GetTexture("#BankaLightOver");
    Reset();
}

VevezQuestBanka::~VevezQuestBanka() = default;

void VevezQuestBanka::SetMode(const std::string& name)
{
    if (name == "ispy")
        mode = ModeISpy;
    else if (name == "quest")
        mode = ModeQuest;
    else if (name == "vevez_ispy")
        mode = ModeVevezISpy;
    Reset();
}

void VevezQuestBanka::Reset()
{
    butterfly.Reset();
    lid.Reset();
    // Reset leaves the lid charging from empty, so SetFull has to follow it; the other way round a
    // ready jar would show a gauge filling for 30 seconds.
    lid.SetFull();
    state = Ready;
    butterfly.Flutter();
    time = 0.0f;
    duration = 1.0f;
    hovered = false;
    effects.MarkAllFinished();
    glow = nullptr;
}

void VevezQuestBanka::Recharge()
{
    butterfly.Reset();
    lid.Reset();
    time = 0.0f;
    // The same 30 seconds as the lid's charging, so the gauge is full when the jar starts to open;
    // change both together.
    duration = 30.0f;
    state = Charging;
    hovered = false;
    effects.MarkAllFinished();
    glow = nullptr;
}

void VevezQuestBanka::Update(float dt)
{
    time += dt;
    const float p = time / duration;
    butterfly.Update(dt);
    lid.Update(dt);
    switch (state) {
    case Charging:
        if (p >= 1.0f) {
            MM::Manager::Instance().PlaySample("HintButterflyReady", false);
            time = 0.0f;
            duration = 1.0f;
            state = Opening;
            butterfly.Flutter();
            glow = effects.AddEffect("BankaEff");
            if (glow) {
                glow->setPosition(FPoint(146.0f, 40.0f));
                glow->Reset();
            }
        }
        break;
    case Opening:
        if (p >= 1.0f) {
            time = 0.0f;
            duration = 0.2f;
            state = Ready;
        }
        break;
    case Releasing:
        if (p >= 1.0f) {
            MM::Manager::Instance().PlaySample("HintButterflyFly", false);
            state = Away;
            time = 0.0f;
            // One second of release, 8 away, 30 of charging and 1 of opening make 40 from click to
            // ready. The lid's moves take 5.9 of the first 9, so they end before Recharge resets
            // it.
            duration = 8.0f;
        }
        break;
    case Away:
        if (p >= 1.0f)
            Recharge();
        break;
    default:
        break;
    }
    if (cursorDelay > 0.0f) {
        cursorDelay -= dt;
        if (cursorDelay <= 0.0f)
            cursorMode = nextCursorMode;
    }
}

int VevezQuestBanka::restingCursorType() const
{
    if (cursorMode == CursorNormal)
        return kTypeDefault;
    // With -1 setCursorType leaves the cursor alone, so a running change is not cut off.
    return cursorMode == CursorHammer ? kTypeHammer : -1;
}

void VevezQuestBanka::setCursorType(int type) const
{
    if (type >= 0 && myCursor)
        myCursor->SetCursorType(type);
}

void VevezQuestBanka::MouseMove(const IPoint& point)
{
    const float dx = float(point.x) - kHoverCentre.x;
    const float dy = float(point.y) - kHoverCentre.y;
    // The edge counts as outside: at (967, 97) dx is 30, dy is 40 and the distance is exactly 50,
    // so the jar is not hovered.
    if (std::sqrt(dx * dx + dy * dy) < kHoverRadius) {
        hovered = true;
        if (customCursor()) {
            if (cursorMode != CursorChanging)
                setCursorType(kTypeFinger);
        } else if (Core::guiManager.hasLayer("Shop") && myCursor) {
            myCursor->SetActive();
        }
    } else {
        hovered = false;
        if (customCursor())
            setCursorType(restingCursorType());
    }
}

// Tests the hover flag and not the point passed in, so a MouseMove over the jar must come first.
bool VevezQuestBanka::MouseDown(const IPoint&)
{
    if (!hovered || state != Ready)
        return false;
    GUI::Widget* asked = mode == ModeVevezISpy ? shopWidget() : nullptr;
    if (customCursor())
        setCursorType(restingCursorType());
    else if (asked && myCursor)
        myCursor->SetNormal();
    MM::Manager::Instance().PlaySample("HintButterflyClick", false);
    // Without anyone to ask the butterfly flies to its last home.
    if (asked) {
        Message answer = asked->QueryState(Message("GetHintPosition"));
        // Without a usable answer the jar stays Ready and can be clicked again, though the click
        // has already sounded.
        if (!answer.is("NotEmpty"))
            return false;
        if (!answer.getVariables().findName("point"))
            return false;
        const FPoint point = answer.getVariables().getFPoint("point");
        // From the screen to the butterfly's frame: the point (1000, 300) gives x 1000 - 799 - 143
        // = 58 and y 300 - 0 - 25 = 275.
        butterfly.SetHome(point.x - kJarOrigin.x - kButterflyOrigin.x, point.y - kJarOrigin.y - kButterflyOrigin.y);
    }
    time = 0.0f;
    duration = 1.0f;
    state = Releasing;
    hovered = false;
    butterfly.FlyOut();
    lid.Start();
    // The wrong-click tutorial about the jar is not offered again.
    if (gameInfo)
        gameInfo->ShowHint("TrainQuestDialog20");
    return true;
}

void VevezQuestBanka::AcceptMessage(const Message& message)
{
    if (message.is("ClickOnQuestButterfly")) {
        // Sets the flag by hand so that the click counts wherever the mouse is; the jar must still
        // be Ready.
        hovered = true;
        MouseDown(Core::inputState.GetMousePos());
    } else if (message.is("HideButterfly")) {
        butterfly.AcceptMessage(message);
    } else if (message.is("SetCursorType")) {
        if (message.getData() == "hammer") {
            if (cursorMode == CursorHammer)
                return;
            if (myCursor) {
                myCursor->AddEffect("HammerAppear");
                myCursor->ChangeCursorType(kTypeHammer, 1.0f);
            }
            nextCursorMode = CursorHammer;
        } else {
            if (cursorMode == CursorNormal)
                return;
            const bool timed = message.getVariables().findName("time");
            const float seconds = timed ? MessageValues::Float(message, "time", 1.0f) : 1.0f;
            if (myCursor) {
                if (!timed)
                    myCursor->AddEffect("HammerAppear");
                myCursor->ChangeCursorType(kTypeDefault, seconds);
            }
            nextCursorMode = CursorNormal;
        }
        // Neither early return above matches this mode, so a request made during a change replaces
        // the target and restarts the half second.
        cursorMode = CursorChanging;
        cursorDelay = 0.5f;
    }
}

void VevezQuestBanka::Draw()
{
    Render::RenderDeviceInterface& dev = *Render::device;
    const float p = time / duration;
    dev.PushMatrix();
    dev.Translate(math::Vector3(kJarOrigin.x, kJarOrigin.y, 0.0f));
    if (state == Releasing) {
        // One squash as the butterfly leaves.
        const float w = p < 0.5f ? 0.03f * std::sin(math::Pi * p / 0.5f) : 0.0f;
        // At p 0.25 w peaks at 0.03, which makes the jar 0.979 as wide and 1.03 as high.
        scaleAboutCentre(1.0f - 0.7f * w, 1.0f + w);
    }
    if (state == Charging && light) {
        // The light comes up over the first 0.3 of the charge, 9 of the 30 seconds, then stays
        // full.
        Render::PushAlpha(p < 0.3f ? p / 0.3f : 1.0f);
        drawAt(light);
        Render::PopAlpha();
    } else if (state == Opening) {
        if (light) {
            Render::PushAlpha(1.0f - p);
            drawAt(light);
            Render::PopAlpha();
        }
        // One full wave, down first: at p 0.25 the jar is 0.985 as wide and 0.97 as high, at p
        // 0.75 it swells to 1.015 and 1.03. The light is drawn before this, so it keeps its size.
        const float w = 0.03f * std::sin(math::Pi * p / 0.5f + math::Pi);
        scaleAboutCentre(1.0f + 0.5f * w, 1.0f + w);
    }
    drawAt(shadow);
    // Back, butterfly, front: this order puts the butterfly behind the front of the jar.
    drawAt(back);
    if (state == Opening) {
        // It fades in as the jar opens.
        Render::PushAlpha(std::max(0.0f, std::min(1.0f, p)));
        butterfly.Draw();
        Render::PopAlpha();
    } else {
        butterfly.Draw();
    }
    drawAt(front);
    effects.DrawAll();
    lid.Draw();
    dev.PopMatrix();
}
