// The tutorial's share of the owner's mouse: the skip button, the step's
// buttons, then the step's target, which lets the mouse through to the
// owner; elsewhere the step decides whether the owner sees the mouse.
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ScriptCall.h"
#include "GUI/Widget.h"
#include "Interface/HandButtonSimple.h"
#include "Render/Texture.h"
#include "Tasks/TaskTutorial.h"

namespace {

// A field counts as a target only right of these (the unset field stands at -100).
constexpr int kFieldLimitMove = -50;
// A field starting at x = -30 passes the move limit but not this one, so it lets moves through to
// the owner but not presses.
constexpr int kFieldLimitPress = -10;

bool inField(const TutorialStep& step, const IPoint& point, int limit)
{
    return step.field.x > limit && step.field.Contains(point);
}

} // namespace

// Callers must have checked the current step and its aura picture, as neither is tested here. With
// the aura at (100, 50), point (120, 90) reads the picture at (20, 40).
bool TaskTutorial::onAura(const IPoint& point) const
{
    const IPoint local = point - current->auraPosition;
    return !current->auraPicture->IsTransparent(local.x, local.y);
}

void TaskTutorial::hideQuestToolTips() const
{
    if (!Core::guiManager.hasLayer("Garden"))
        return;
    if (Layer* layer = Core::guiManager.getLayer("Garden"))
        if (GUI::Widget* garden = layer->getWidget("Garden"))
            garden->AcceptMessage(Message("HideAllQuestToolTips"));
}

bool TaskTutorial::MouseMove(const IPoint& point)
{
    if (!current)
        return false;
    // The panel is drawn (1 - skipAlpha) * 100 away from its place, so the button answers only
    // once it has arrived.
    if (skipButton && skipAlpha >= 1.0f) {
        skipButton->MouseMove(point, nullptr);
        if (skipButton->IsMouseOver())
            return true;
    }
    current->buttons.MouseMove(point);
    // Only the first kind of target present is tested: owner button, then aura, then field. False
    // hands the mouse to the owner.
    if (controlButton) {
        controlButton->MouseMove(point, nullptr);
        if (controlButton->IsMouseOver())
            return false;
    } else if (current->auraPicture) {
        if (onAura(point)) {
            if (!current->auraScript.empty())
                hideQuestToolTips();
            return false;
        }
    } else if (inField(*current, point, kFieldLimitMove)) {
        return false;
    }
    if (current->portrait)
        current->portrait->OnMouseMove(point - current->dialogPosition);
    return current->mouseMoveBlock;
}

bool TaskTutorial::MouseDown(const IPoint& point)
{
    if (!current)
        return false;
    if (skipButton && skipAlpha >= 1.0f && skipButton->MouseDown(point))
        return true;
    // In other states a click closes nothing and reaches neither buttons nor target.
    const bool listening = state == kShown || (state == kAvatarHides && paused) ||
                           (state == kWaiting && current->skipWait);
    if (!listening)
        return current->mouseDownBlock;
    if (current->buttons.MouseDown(point))
        return true;
    if (current->continueWithoutButton) {
        // This delay runs from the moment the dialog is fully shown, while the OK branch below
        // counts from the step's start.
        if (state == kShown && shownClock > current->clickDelay) {
            if (owner)
                owner->AcceptMessage(Message("TutorialClickWithoutButton"));
            CloseDialog();
        }
    } else if (current->mouseDownBlock && current->withOk && clock > current->clickDelay) {
        // A click anywhere answers the OK button.
        CloseDialog();
    }
    // CloseDialog drops a waiting step at once, which can leave no current step for the code below
    // to read.
    if (!current)
        return true;
    if (controlButton) {
        if (controlButton->MouseDown(point))
            return true;
    } else if (current->auraPicture) {
        // A press off the aura's opaque pixels is kept from the owner even when the step doesn't
        // block presses.
        if (!onAura(point))
            return true;
        if (!current->auraScript.empty()) {
            // Copied before closing, because the step may no longer be current once CloseDialog
            // returns.
            const std::string script = current->auraScript;
            CloseDialog();
            ScriptCall(script, Message("OnClickTutorialAura", GetName()));
            hideQuestToolTips();
        }
        return false;
    } else if (inField(*current, point, kFieldLimitPress)) {
        return false;
    }
    if (current->portrait)
        current->portrait->OnMouseDown(point - current->dialogPosition);
    return current->mouseDownBlock;
}

bool TaskTutorial::MouseUp(const IPoint& point)
{
    if (!current)
        return false;
    if (skipButton && skipAlpha >= 1.0f)
        skipButton->MouseUp(point);
    current->buttons.MouseUp(point);
    if (controlButton && controlButton->CheckPress(point))
        CloseDialog();
    // Tested again because the button handlers and CloseDialog above may have ended the step.
    return current && current->mouseDownBlock;
}
