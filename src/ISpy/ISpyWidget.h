#pragma once
// The screen widget of a hidden-object level, the widget "ISpyField" of the
// layer "ISpyField" (type word "ISpyWidget"). It owns the board, reads the
// screen's settings and the level list, picks the level the player gets
// next, and takes its commands as messages. There is one, reached from the
// board's items and customers through `CurrentISpyWidget`.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Core/XmlUtils.h"
#include "GUI/Widget.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyInterface.h"
#include "ISpy/IterLevelSet.h"
#include "ISpy/LevelInfo.h"
#include "ISpy/LevelState.h"
#include "ISpy/LevelVariant.h"
#include "Interface/DialogPlayer.h"
#include "SceneGraph/SplinePath.h"
#include "Tasks/TaskQueue.h"
#include "Tasks/TaskTutorial.h"

class GardenSounds;
class ParticleEffect;
class TText;

class ISpyWidget : public GUI::Widget
{
public:
    explicit ISpyWidget(const std::string& name);
    // The layer file's element is not read: the settings come with
    // "FirstStartLayer".
    ISpyWidget(const std::string& name, const Core::XmlNode* element);
    ~ISpyWidget() override;

    // "UpdateIterLevels", "SetNextLevelName", "FirstStartLayer" and
    // "LoadLevel"; every message then goes on to the board and the
    // interface.
    void AcceptMessage(const Message& message) override;
    // "GetHintPosition" and "Is Need" are the board's to answer.
    Message QueryState(const Message& message) override;

    // The board's frame, drawn, updated and clicked.
    void Draw() override;
    void Update(float dt) override;
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int delta) override;

    // The level list, then "ISpySettings.xml".
    void LoadSettings();

    // ---- game modes, level tutorials and the widget's effects
    // (ISpyWidgetModes.cpp)
    // "init level": the tutorial cleared, the steps of the first levels and
    // of the game mode that the player has not seen queued, the customer
    // counter laid out and the board's relaxed customers set.
    void InitLevel();
    // The game mode's tutorial records when a level of that mode ends:
    // finished, they stay as they are; left unfinished after the first
    // tutorial only, the first is shown again next time.
    void RecordModeTutorialOnComplete();
    void RecordModeTutorialOnLeave();
    // Each frame while the level is played: after 10 s of an idle player
    // with nothing queued, the tutorial on using a hint, or on finding the
    // hint item when no hint is held.
    void PromptIdleHintTutorials(float dt);
    // Starts the library's effect among the widget's own effects, for the
    // caller to place; null when the library has none of that name.
    ParticleEffect* AddEffect(const std::string& effectName);

    // ---- the level list
    // "Levels.xml" ("Premium\Levels.xml" in the collector's edition).
    void LoadLevels();
    // Rebuilds workingIterSets for the garden iteration (counted from 1):
    // the names an earlier iteration left unplayed open the next one.
    void UpdateIterLevels(int iteration);
    // The player's "LevelName" becomes the name at the player's position in
    // the current iteration's set, or a name drawn from the player's
    // records; an unfinished level ("FastFinishLevel") keeps its name.
    void SetNextLevelName();
    void ResetNextLevelName();
    // The level id to load for the player's "LevelName": its variants in
    // turn, one per completion; "" for an empty variant or an unknown name.
    std::string ChooseLevelVariant();

    // ---- state, in declaration order
    // The buttons the tutorial's steps may point at, lent to the tutorial.
    TaskTutorial::OwnerButtons tutorialSteps;
    std::vector<std::string> testLevelIds; // level ids in file order, test mode only
    bool helloTutorialPending = false;
    bool termoTutorialPending = false;
    float tutorialIdleTime = 0.0f;
    float musicDelay = 0.0f;
    TaskQueue taskQueue;
    // The level tutorial, its steps from "Tutorial_HO.xml".
    TaskTutorial tutorial;
    DialogPlayer dialogPlayer;
    int fieldActive = 1;
    float helpAlpha = 0.0f;
    // The widget's own effects (the completion effect), apart from the
    // base's that DrawTree draws.
    EffectsContainer effects;
    ParticleEffect* completeEffect = nullptr; // one of effects
    bool completeEffectStarted = false;
    bool forceComplete = false;
    std::string levelId;
    std::map<std::string, LevelInfo> levels;
    ISpyField field;
    // The board's panels, frames and hint jar, read from the settings.
    ISpyInterface boardInterface;
    // None until a level reads its schedule.
    std::unique_ptr<GardenSounds> levelSounds;
    int servedCustomers = 0;
    bool locked = false;
    bool needComplex = false;
    std::map<std::string, LevelVariant> variants;
    std::vector<IterLevelSet> iterSets;
    std::vector<IterLevelSet> workingIterSets;
    TText* customersText = nullptr; // the resource manager's
    float dialogClock = 0.0f;

private:
    // "LoadLevel": the board loads the level of the id (the list's first for
    // an unknown id) and play begins.
    void loadLevel(const std::string& id);
};

// ---- program-wide values of the hidden-object screen
extern ISpyWidget* CurrentISpyWidget;
extern TaskTutorial* CurrentISpyTutorial;
// The stage of the level, one of the names of `LevelState`.
extern int LevelState;
extern int ISpyCollectorLevel; // 1 while a collector level runs
extern bool ISpyTestMode;
extern int ISpyDefaultCount; // customers of a level without "count"
extern SceneGraph::SplinePath<float> ISpyScaleSpline;
extern SceneGraph::SplinePath<float> ISpyFlyScaleSpline; // the size of landing items
extern int ISpyFieldShiftX;
extern bool ISpyEditorMode;
extern bool ISpyJarTookClick;
// Whether a customer at the desk may be given a hint now; the desk keeps it
// on every update. True at program start.
extern bool customerWaiting;
