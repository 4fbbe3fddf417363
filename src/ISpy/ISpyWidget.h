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
    // A board still running counts as a level left unfinished.
    ~ISpyWidget() override;

    // The screen's whole vocabulary, tried by name in a fixed order; every
    // message then goes on to the board and the interface (unless its entry
    // ends the handling), and in developer mode a "KeyPress" runs the
    // developer keys. Messages the widget sends itself run at once, nested.
    void AcceptMessage(const Message& message) override;
    // "GetHintPosition" and "Is Need" are the board's to answer.
    Message QueryState(const Message& message) override;
    // The board editor's double click.
    void MouseDoubleClick(IPoint point) override;

    // The frame conducts the board, the interface, the tutorial queue, the
    // dialog player and the widget's effects in a fixed order, gated by the
    // level's stage: before a level only the tutorial queue hears the mouse,
    // during a level dialog only the dialog player (after its first second),
    // during the end sequence neither the interface nor (until the collector
    // is done) the board.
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
    // The complexity file of a level (ISpyWidgetComplexity.cpp): how hard
    // each of its objects is to find, with a few points where it shows.
    void CalcObjectComplexes(const std::string& path);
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

    // ---- the level's life
    // The board loads the level (the list's first, with a log line, for an
    // id the list does not hold; levelId follows the level loaded), its
    // sounds start, the interface slides in and the results screen gets
    // ready; the stage is Idle until "start level".
    void StartLevel(std::string id);
    // The same for the collector's single customer.
    void StartCollectorLevel(std::string id);
    // What the level leaves for the shop: the customers not served, and a
    // completed level's (or a collector's nearly done one's) money.
    void SettleLevelMoney();
    // The player's counters move on for a level played to its end; the
    // music flag changes nothing.
    void CompleteLevel(bool withMusic);
    // A level left before its end: the same level name is offered again.
    void FastFinishLevel();
    // A tutorial step around its target point ("pos", optional "hw"): the
    // arrow just short of it and the dialog clear of it.
    void AddTutorialStep(const Message& message);
    // The desk's places faded over the board while the help window shows.
    void DrawHelpOverlay();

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
    // The file that keeps the last level prepared from being built, "" when
    // none does; the query "UnreadableLevelFile" answers it.
    std::string unreadableLevelFile;
    bool needComplex = false;
    std::map<std::string, LevelVariant> variants;
    std::vector<IterLevelSet> iterSets;
    std::vector<IterLevelSet> workingIterSets;
    TText* customersText = nullptr; // the resource manager's
    float dialogClock = 0.0f;

private:
    void startLevel(const std::string& id, bool collector);
    // The record of the current level; null while levelId names none.
    const LevelInfo* currentLevel() const;
    // The end of a level, run by the frame in the three ending stages;
    // false where the frame stops.
    bool runEndSequence();
    // The completion effect, the music's fade and the end sample; a level
    // won with customers also collects the coins still lying on the desk.
    void startCompleteEffect(bool collectCoins);
    // The message to the widget "Statistic" of the layer "ISpyStatistic".
    void sendToResults(const Message& message);
    // "Init" with levelId to the level intro screen, when it is there.
    void sendToIntro();
    // The file that keeps the level chosen from being built ("" when it can
    // be); when there is one the player is told (at each try: each is his
    // own press) and no intro shows.
    std::string checkLevelReady();
    // "StartTestMode", "PrevLevelTest", "NextLevelTest": the level of that
    // index of testLevelIds, whole, for the editor.
    void testModeLoad(int index);
    // At most one row of the developer keys, then the developer script.
    void runDeveloperKey(int key);
    // The widget's own entries, in three groups whose names never meet;
    // each answers whether the message had an entry there. stop is set
    // where the entry ends the handling.
    bool acceptTutorial(const Message& message);
    bool acceptLevel(const Message& message, bool& stop);
    void acceptPanel(const Message& message);
    // "StartNewIter": the names of the last iteration beyond the player's
    // position are offered afresh.
    void startNewIteration();
    void setCustomerParams(int toServe);
    void sendSelf(const std::string& name) { AcceptMessage(Message(name)); }
    void idleReset() { tutorialIdleTime = 0.0f; }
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
