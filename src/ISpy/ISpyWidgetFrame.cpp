// The level widget's frame: what is drawn over what, the order of the
// per-frame update with its stops, and who gets the mouse first.
#include <algorithm>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"
#include "ISpy/ISpyWidget.h"
#include "Interface/WideScreen.h"
#include "MM/Manager.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Scene/GardenSounds.h"

namespace {

// Where the count of served customers stands, under the desk.
const IPoint kCustomersTextAt(108, 679);
// The help overlay fades in and out at this rate per second.
const float kHelpFade = 3.0f;
// A level dialog ignores clicks until it has shown this long, so that the
// click that started the level does not skip its first phrase.
const float kDialogClickDelay = 1.0f;

// In these two stages MouseDown and MouseMove keep the mouse from the board. MouseUp does not ask,
// so a release still gets there.
bool InLevelDialog() { return LevelState == LevelState::OpeningDialog || LevelState == LevelState::ClosingDialog; }

// Finished and CollectorComplete do not count as ending; MouseDown tests for them separately.
bool Ending() { return LevelState == LevelState::Ending || LevelState == LevelState::CollectorEnding; }

void DrawDeveloperOverlay(const std::string& levelId)
{
    if (ISpyTestMode) {
        Render::SetCurrentFont("NoMoney");
        Render::PrintStringAt(20, 550, "TEST_MODE", 1.0f, 0, false, false);
    }
    Render::SetCurrentFont("arial");
    const IPoint mouse = Core::inputState.GetMousePos();
    Render::PrintStringAt(60, 105, "Level " + levelId, 1.0f, 0, false, false);
    Render::PrintStringAt(946, 143, "x " + Core::IntToString(mouse.x), 1.0f, 0, false, false);
    Render::PrintStringAt(946, 130, "y " + Core::IntToString(mouse.y), 1.0f, 0, false, false);
}

} // namespace

// Later calls paint over earlier ones, so the order here is the layering: panels cover the items,
// the dialog covers the effects, and the task queue lies on top of everything.
void ISpyWidget::Draw()
{
    field.DrawItems();
    field.DrawShadowsAndFlash();
    boardInterface.DrawPanel();
    field.DrawDesk();
    boardInterface.DrawFrames();
    if (ISpyCollectorLevel != 1) {
        boardInterface.DrawMoneyFrame();
        field.DrawCoins();
    }
    if (ISpyCollectorLevel == 0 && customersText) {
        // The text is drawn at its own origin and moved into place by the matrix; the pop keeps
        // the shift from the drawing that follows.
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(float(kCustomersTextAt.x), float(kCustomersTextAt.y), 0.0f));
        customersText->Draw(0.0f, 0.0f);
        Render::device->PopMatrix();
    }
    boardInterface.DrawItems();
    DrawWideScreenBars();
    field.DrawTop();
    if (gameInfo && gameInfo->getBool("DevMode"))
        DrawDeveloperOverlay(levelId);
    // The first test covers the frame where help has just opened and alpha is still 0, the second
    // the fade-out after the board is active again.
    if (fieldActive == 0 || helpAlpha > 0.0f)
        DrawHelpOverlay();
    field.DrawMagnet();
    effects.DrawAll();
    dialogPlayer.Draw();
    field.DrawEditor();
    taskQueue.Draw();
}

void ISpyWidget::DrawHelpOverlay() { field.DrawFaded(helpAlpha); }

// Each early return freezes everything below it, so a step's place decides when it runs: the task
// queue in every stage, the music delay even while locked, the dialog even under the help overlay.
void ISpyWidget::Update(float dt)
{
    taskQueue.Update(dt);
    if (LevelState == LevelState::Idle)
        return;
    if (musicDelay > 0.0f) {
        // With 0.02 s left and a frame of 0.03 s the delay falls to -0.01 and is set to 0, so the
        // track starts once and the block is not entered again.
        musicDelay -= dt;
        if (musicDelay <= 0.0f) {
            musicDelay = 0.0f;
            if (const LevelInfo* level = currentLevel())
                MM::Manager::Instance().FadeInTrack(level->musicFile, 0.5f, true);
        }
    }
    if (locked)
        return;
    // Must stay above the fieldActive stop below, or the overlay could never fade in. At 3 per
    // second, frames of 0.1 s give 0.3, 0.6, 0.9 and then the cap of 1, about a third of a second
    // in all.
    if (fieldActive == 0 && helpAlpha < 1.0f)
        helpAlpha = std::min(1.0f, helpAlpha + kHelpFade * dt);
    else if (fieldActive == 1 && helpAlpha > 0.0f)
        helpAlpha = std::max(0.0f, helpAlpha - kHelpFade * dt);
    dialogPlayer.Update(dt);
    dialogClock += dt;
    if (fieldActive == 0)
        return;
    if (levelSounds)
        levelSounds->Update(dt);
    field.Update(dt);
    boardInterface.Update(dt);
    if (!runEndSequence())
        return;
    PromptIdleHintTutorials(dt);
}

bool ISpyWidget::MouseDown(IPoint point)
{
    if (taskQueue.MouseDown(point))
        return true;
    if (LevelState == LevelState::Idle || LevelState == LevelState::Finished)
        return false;
    if (InLevelDialog()) {
        // dialogClock advances in Update after the locked test, so a locked widget does not come
        // nearer to accepting clicks.
        if (dialogClock > kDialogClickDelay)
            dialogPlayer.MouseDown(point);
        return false;
    }
    // Reset for each press, so that only what the interface does with this press can keep the
    // board from it; a flag left set would block later ones.
    ISpyJarTookClick = false;
    // In the editor and in CollectorComplete the interface is passed over, yet the board below
    // still gets the press.
    if (!ISpyEditorMode && !Ending() && LevelState != LevelState::CollectorComplete)
        boardInterface.MouseDown(point);
    if (!Ending() && !ISpyJarTookClick)
        return field.MouseDown(point);
    return false;
}

void ISpyWidget::MouseUp(IPoint point)
{
    // Unlike a press, a release goes on whatever the queue does with it.
    taskQueue.MouseUp(point);
    if (LevelState == LevelState::Idle)
        return;
    dialogPlayer.MouseUp(point);
    if (LevelState == LevelState::Finished)
        return;
    if (!ISpyEditorMode)
        boardInterface.MouseUp(point);
    field.MouseUp(point);
}

void ISpyWidget::MouseMove(IPoint point)
{
    // When the queue takes the move, the others are still called, but with a point off the screen,
    // so they do not go on treating the mouse as being where it last was.
    if (taskQueue.MouseMove(point))
        point = IPoint(-1, -1);
    if (LevelState == LevelState::Idle)
        return;
    if (InLevelDialog()) {
        dialogPlayer.MouseMove(point);
        boardInterface.MouseMove(point);
        return;
    }
    if (LevelState == LevelState::Finished)
        return;
    field.MouseMove(point);
    boardInterface.MouseMove(point);
}

void ISpyWidget::MouseWheel(int delta) { field.MouseWheel(delta); }

void ISpyWidget::MouseDoubleClick(IPoint point) { field.MouseDoubleClick(point); }
