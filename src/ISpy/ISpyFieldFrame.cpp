// The board's frame: its draw steps, its per-frame update and the road of a
// click through the desk, the items and the click limiter.
#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "ISpy/Customer.h"
#include "ISpy/ISpyBonusText.h"
#include "ISpy/BoardFrame.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyWidget.h"
#include "Menus/MyCursor.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Random.h"

namespace {

// Board points at or beyond these never reach the items or the limiter:
// left of the first the click lies on the desk column, right of the second
// under the board's right frame.
const int kPictureLeft = 0;
const int kPictureRight = 820;
// The picture area in board points; the flash grows from its centre.
const int kPictureWidth = 824;
const int kPictureHeight = 768;
// Below this the flash stops growing and fades.
const float kFlashFull = 0.9f;
// photoFlash falls by this per second.
const float kFlashFade = 0.67f;
const float kFindNudge = 30.0f;

IPoint ToBoard(const IPoint& screen) { return IPoint(screen.x - GetFieldOffsetX(), screen.y); }

// The steps the player may take while a tutorial step waits for a click on
// the board.
bool ItemsMayTakeClicks()
{
    return TutorialStepIs("") || TutorialStepIs("TrainISpyHint2") || TutorialStepIs("TrainISpyPhoto1") ||
           TutorialStepIs("TrainISpyTermo1") || TutorialStepIs("TrainISpyTermo2");
}

bool HintShown(const char* name) { return gameInfo && gameInfo->HintWasShowed(name); }

// A random item of the list starts its glitter; false for an empty list.
bool GlitterOneOf(const std::vector<ISpyItemPtr>& items)
{
    if (items.empty())
        return false;
    const ISpyItemPtr& item = items[RandomBelow(int(items.size()))];
    if (item)
        item->RunGlitter();
    return true;
}

} // namespace

// ---- drawing

void ISpyField::DrawItems()
{
    if (ISpyEditorMode) {
        drawEditedItems();
        return;
    }
    BoardFrame frame;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (*it && !(*it)->IsTaken())
            (*it)->Draw();
}

void ISpyField::DrawShadowsAndFlash()
{
    BoardFrame frame;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (*it && (*it)->IsTaken())
            (*it)->DrawShadow();
    if (photoFlash <= 0.0f)
        return;
    const float v = flashCurve.getValue(photoFlash);
    const int alpha = std::clamp(int(std::lround(v * 255.0f)), 0, 255);
    Render::PushColor(Color(255, 255, 255, alpha));
    Render::device->EnableTexturing(false);
    // The flash grows from the picture's centre to the whole picture, then
    // fades with the curve.
    const float s = photoFlash > kFlashFull ? v : 1.0f;
    const float halfWidth = float(kPictureWidth / 2), halfHeight = float(kPictureHeight / 2);
    Render::DrawRect(IRect(int(halfWidth - s * halfWidth), int(halfHeight - s * halfHeight),
                           int(s * float(kPictureWidth)), int(s * float(kPictureHeight))));
    Render::device->EnableTexturing(true);
    // The requested items show on the flash in its colour.
    desk.DrawPhotoHints();
    Render::PopColor();
}

void ISpyField::DrawDesk() { desk.Draw(); }

void ISpyField::DrawCoins() { desk.DrawMoney(); }

void ISpyField::DrawTop()
{
    BoardFrame frame;
    for (const ISpyItemPtr& item : objects)
        if (item && item->IsTaken())
            item->Draw();
    effects.DrawAll();
    if (lightItem)
        lightItem->Draw();
    for (const auto& popup : bonusPopups)
        popup->Draw();
}

void ISpyField::DrawFaded(float alpha) { desk.DrawFaded(alpha); }

void ISpyField::DrawMagnet() { desk.DrawMagnet(); }

// ---- update

void ISpyField::Update(float dt)
{
    if (clickModerator)
        clickModerator->Update(dt);
    const bool blocked = IsMouseBlocked();
    if (myCursor && blocked && !myCursor->IsForbidden()) {
        myCursor->SetForbidden();
        if (TutorialStepIs("") && gameInfo && !HintShown("TrainISpyWrong") && CurrentISpyWidget)
            CurrentISpyWidget->AcceptMessage(Message("ShowTutorial", "TrainISpyWrong"));
    } else if (myCursor && !blocked && myCursor->IsForbidden()) {
        myCursor->SetNormal();
    }

    // The first two levels point out the hint items and the coins.
    const int levelNumber = gameInfo ? gameInfo->getLocalInt("AbsoluteLevelNumber", 0) : 0;
    if ((levelNumber == 1 || levelNumber == 2) && TutorialStepIs("")) {
        tutorialHintTimer -= dt;
        if (tutorialHintTimer < 0.0f) {
            if (levelNumber == 1 && !showHintItems.empty() && !HintShown("TrainISpyHint1")) {
                tutorialHintTimer = RandomFloatBetween(15.0f, 20.0f);
                GlitterOneOf(showHintItems);
            } else if (levelNumber == 2 && !coinItems.empty() && !HintShown("TrainISpyCoins")) {
                tutorialHintTimer = RandomFloatBetween(15.0f, 20.0f);
                GlitterOneOf(coinItems);
            }
        }
    }

    deskNudgeTimer -= dt;
    if (deskNudgeTimer < 0.0f && TutorialStepIs("")) {
        deskNudgeTimer = RandomFloatBetween(10.0f, 15.0f);
        desk.ShowGlitter();
    }

    if (photoFlash > 0.0f) {
        photoFlash -= dt * kFlashFade;
        if (TutorialStepIs("TrainISpyPhoto2") && photoFlash < kFlashFull) {
            // The flash and the pause hold while that step waits.
            photoFlash = kFlashFull;
            photoTimeLeft = photoDuration;
        }
        if (photoFlash < 0.0f)
            photoFlash = 0.0f;
    }

    boardClock += dt;

    if (photoTimeLeft > 0.0f) {
        photoTimeLeft -= dt;
    } else {
        // A photo hint stops the clock of the streak, so a streak survives it.
        timeSinceFind += dt;
        if (timeSinceFind > streakWindow && findStreak > 0)
            findStreak = 0;
    }

    desk.Update(dt);
    // Index by index: an item's update may reach the board.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (ISpyItemPtr item = objects[i])
            item->Update(dt);
    updateEditor(dt);
    // Popups stay in the list until the level is cleared.
    for (const auto& popup : bonusPopups)
        popup->Update(dt);
}

// ---- the mouse

void ISpyField::MouseMove(const IPoint& point)
{
    if (ISpyEditorMode && gameInfo && gameInfo->getBool("DevMode")) {
        editorMouseMove(point);
        return;
    }
    const IPoint p = ToBoard(point);
    desk.OnMouseMove(p);
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (ISpyItemPtr item = objects[i])
            item->MouseMove(p);
}

bool ISpyField::MouseDown(const IPoint& point)
{
    if (ISpyEditorMode)
        return editorMouseDown(point);
    if (Core::inputState.IsRightButtonDown())
        return false;
    const IPoint p = ToBoard(point);
    if (desk.OnMouseDown(p))
        return true;
    if (p.x <= kPictureLeft || p.x >= kPictureRight || IsMouseBlocked())
        return false;
    if (ItemsMayTakeClicks()) {
        // Index by index: an item that takes a click may change the board.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            ISpyItemPtr item = objects[i];
            if (item && item->MouseDown(p)) {
                SendToLevelWidget(Message("ResetTutorialTime"));
                return true;
            }
        }
    }
    if (clickModerator)
        clickModerator->OnClick(point);
    return false;
}

void ISpyField::MouseUp(const IPoint& point)
{
    rectSelecting = false;
    if (ISpyEditorMode)
        editorMouseUp(point);
    else
        desk.OnMouseUp();
}

void ISpyField::MouseWheel(int delta) { editorTools.MouseWheel(delta); }

bool ISpyField::IsMouseBlocked() const { return clickModerator && clickModerator->IsBlocked(); }

void ISpyField::ResetClickLimiter()
{
    if (clickModerator)
        clickModerator->Reset();
}
