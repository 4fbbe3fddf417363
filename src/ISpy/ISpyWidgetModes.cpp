// The level widget's game modes and level tutorials: what a level queues
// for the player before it starts, what finishing or leaving a level of a
// mode records, and the prompts for an idle player; and the widget's own
// effects, where the board's hints play theirs.
#include <string>
#include <vector>

#include "App/GameInfo.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"
#include "ISpy/ISpyWidget.h"

namespace {

// Seconds of an idle player before a hint tutorial is offered.
const float kIdlePrompt = 10.0f;

struct TutorialStepRow
{
    const char* name;
    bool needSwitch;
};

// The tutorials of the first levels of the game: at the given count of
// completed levels, on the given level, unless the player saw them.
struct FirstLevelRow
{
    int completed;
    const char* levelId;
    const char* tag;
    std::vector<TutorialStepRow> steps;
    // Any of these shown skips the row.
    std::vector<const char*> seen;
    bool notOnCollector;
    bool ISpyWidget::*pending;
};

const std::vector<FirstLevelRow>& FirstLevelRows()
{
    static const std::vector<FirstLevelRow> rows = {
        {0,
         "FirePlace2",
         "TrainISpyHello1",
         {{"TrainISpyHello1", true}, {"TrainISpyHelloTime", true}, {"TrainISpyHello2", true}, {"TrainISpyHello3", true}},
         {"TrainISpyHello1"},
         false,
         &ISpyWidget::helloTutorialPending},
        {3,
         "Kitchen1_1",
         "TrainISpyPhoto1",
         {{"TrainISpyPhoto1", true}, {"TrainISpyPhoto2", true}},
         {"TrainISpyPhoto1"},
         true,
         nullptr},
        {6,
         "TreeHouse1_1",
         "TrainISpyTermo1",
         {{"TrainISpyTermo1", false}, {"TrainISpyTermo2", false}},
         {"TrainISpyTermo1", "TrainISpyTermo2"},
         true,
         &ISpyWidget::termoTutorialPending},
    };
    return rows;
}

struct ModeTutorials
{
    const char* mode;
    const char* first;
    const char* second;
};

// The mode's pair of tutorials; null for "normal" and any other word.
const ModeTutorials* ModeTutorialsOf(const std::string& mode)
{
    static const ModeTutorials modes[] = {
        {"siluet", "TrainISpySiluet1", "TrainISpySiluet2"},
        {"wordMix", "TrainISpyWordmix1", "TrainISpyWordmix2"},
        {"mistery", "TrainISpyMistery1", "TrainISpyMistery2"},
        {"group", "TrainISpyGroup1", "TrainISpyGroup2"},
    };
    for (const ModeTutorials& entry : modes)
        if (mode == entry.mode)
            return &entry;
    return nullptr;
}

bool Shown(const char* hint) { return gameInfo->HintWasShowed(hint); }

const ModeTutorials* CurrentModeTutorials() { return ModeTutorialsOf(gameInfo->getLocalString("ISpyMode", "normal")); }

// The first tutorial was shown, the second not yet.
bool HalfwayThrough(const ModeTutorials* pair) { return pair && Shown(pair->first) && !Shown(pair->second); }

} // namespace

ParticleEffect* ISpyWidget::AddEffect(const std::string& effectName) { return effects.AddEffect(effectName); }

void ISpyWidget::InitLevel()
{
    completeEffectStarted = false;
    tutorialIdleTime = 0.0f;
    taskQueue.AcceptMessage(Message("Stop"));
    tutorial.AcceptMessage(Message("Clear"));

    const std::string collector = gameInfo->getLocalString("CollectorLevel", "");
    const int completed = gameInfo->getLocalInt("AbsoluteLevelNumber", 0);

    // Queuing the tutorial task again would clear the steps queued before.
    bool queued = false;
    const auto queue = [&](const std::string& tag) {
        if (!queued)
            queued = taskQueue.AddTask(&tutorial, tag);
    };

    for (const FirstLevelRow& row : FirstLevelRows()) {
        bool holds = row.completed == completed && !(row.notOnCollector && !collector.empty());
        for (const char* hint : row.seen)
            holds = holds && !Shown(hint);
        if (!holds)
            continue;
        // The first row that holds ends the table, on its level or not.
        if (levelId == row.levelId) {
            queue(row.tag);
            for (const TutorialStepRow& step : row.steps)
                tutorial.AddTutorial(step.name, step.needSwitch);
            if (row.pending)
                this->*row.pending = true;
        }
        break;
    }

    if (const ModeTutorials* pair = CurrentModeTutorials()) {
        const char* step = !Shown(pair->first) ? pair->first : !Shown(pair->second) ? pair->second : nullptr;
        if (step) {
            queue(step);
            tutorial.AddTutorial(step, false);
        }
    }

    if (!collector.empty())
        StartCollectorLevel(levelId);
    else
        StartLevel(levelId);

    if (customersText) {
        const auto level = levels.find(levelId);
        const int count = level != levels.end() ? level->second.count : 0;
        customersText->setParam("customer", Core::IntToString(servedCustomers));
        customersText->setParam("customers", Core::IntToString(count));
        customersText->update();
    }
    field.SetRelaxedCustomers(gameInfo->isRelaxMode());
}

void ISpyWidget::RecordModeTutorialOnComplete()
{
    const ModeTutorials* pair = CurrentModeTutorials();
    // Shown again, which keeps the records as they are.
    if (HalfwayThrough(pair))
        gameInfo->ShowHint(pair->first);
}

void ISpyWidget::RecordModeTutorialOnLeave()
{
    const ModeTutorials* pair = CurrentModeTutorials();
    if (HalfwayThrough(pair))
        gameInfo->HintClear(pair->first);
}

void ISpyWidget::PromptIdleHintTutorials(float dt)
{
    if (LevelState != LevelState::Playing || !tutorial.IsCurrentStep("") || dialogPlayer.IsActive()) {
        tutorialIdleTime = 0.0f;
        return;
    }
    if (gameInfo->getLocalInt("HintsCount", 0) != 0) {
        if (Shown("TrainISpyHint3"))
            return;
        tutorialIdleTime += dt;
        if (tutorialIdleTime > kIdlePrompt)
            AcceptMessage(Message("ShowTutorial", "TrainISpyHint3"));
        return;
    }
    if (Shown("TrainISpyHint1"))
        return;
    tutorialIdleTime += dt;
    const IRect item = field.FindItemRectByType("ShowHint");
    if (tutorialIdleTime > kIdlePrompt && item.x > 0) {
        Message prompt("ShowTutorial", "TrainISpyHint2");
        prompt.getVariables().setPoint("pos", IPoint(item.x, item.y));
        prompt.getVariables().setPoint("hw", IPoint(item.width, item.height));
        AcceptMessage(prompt);
    }
}
