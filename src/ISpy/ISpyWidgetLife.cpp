// The life of a level: its start, its money and counters when it ends or is
// left, and the end sequence with the completion effect that hands the
// level to the results screen (or, for a collector level, back).
#include "App/GameInfo.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"
#include "ISpy/ISpyTuning.h"
#include "ISpy/ISpyWidget.h"
#include "MM/Manager.h"
#include "SceneGraph/ParticleEffect.h"
#include "Scene/GardenSounds.h"

namespace {

const char* const kLogTitle = "ISpyWidget";

// The progress above which a collector who was still at the desk when the
// level ended counts as served.
const float kCollectorDone = 0.7f;

bool AdvertDue()
{
    const int advert = gameInfo->getLocalInt("Advert", 0);
    return advert == 1 || advert == 4;
}

} // namespace

const LevelInfo* ISpyWidget::currentLevel() const
{
    auto level = levels.find(levelId);
    return level != levels.end() ? &level->second : nullptr;
}

void ISpyWidget::StartLevel(std::string id) { startLevel(id, false); }

void ISpyWidget::StartCollectorLevel(std::string id) { startLevel(id, true); }

void ISpyWidget::startLevel(const std::string& id, bool collector)
{
    auto level = levels.find(id);
    if (level == levels.end()) {
        if (levels.empty()) {
            Core::LogError(kLogTitle, "the level \"" + id + "\" cannot start: the level list is empty");
            return;
        }
        level = levels.begin();
        Core::LogError(kLogTitle, "the level list has no level \"" + id + "\": the level \"" + level->first +
                                      "\" starts instead");
    }
    // Later lookups by levelId (the dialogs, the count, the music) must find
    // the level really played.
    levelId = level->first;
    LevelInfo& info = level->second;

    ISpyCollectorLevel = collector ? 1 : 0;
    if (collector)
        gameInfo->setLocalInt("LevelsAfterCollector", 0);
    servedCustomers = 0;
    if (!collector && customersText) {
        customersText->setParam("customer", "0");
        customersText->update();
    }
    LevelState = LevelState::Idle;
    // Each level plays its completion effect once; a level started without
    // its preparation (a restart, the editor's selector) would otherwise
    // end without it.
    completeEffectStarted = false;

    if (!levelSounds)
        levelSounds = std::make_unique<GardenSounds>();
    levelSounds->Load(info.soundFile);
    levelSounds->StartBought();
    field.Init(&info);
    boardInterface.ShowAll();
    sendToResults(Message("start level"));
    MM::Manager::Instance().FadeOutTrack(1.0f);
}

void ISpyWidget::SettleLevelMoney()
{
    const LevelInfo* level = currentLevel();
    int remaining = (level ? level->count : 0) - servedCustomers;
    if (ISpyCollectorLevel == 1 && remaining > 0 && field.GetDeskProgress() > kCollectorDone)
        remaining = 0;
    if (remaining == 0) {
        gameInfo->setLocalInt("MoneyInLevel", ISpyTuning::Int("Money_Collector"));
        gameInfo->setLocalString("CollectorLevel", "");
    }
    gameInfo->setLocalInt("remainingCustomers", remaining);
}

void ISpyWidget::CompleteLevel(bool)
{
    if (ISpyCollectorLevel == 1) {
        gameInfo->setLocalString("CollectorLevel", "");
    } else {
        gameInfo->setLocalInt("AbsoluteLevelNumber", gameInfo->getLocalInt("AbsoluteLevelNumber", 0) + 1);
        const std::string mode = gameInfo->getLocalString("ISpyMode", "normal");
        if (mode == "normal") {
            const int completed = gameInfo->getLocalInt("LevelNumber", 0) + 1;
            gameInfo->setLocalInt("LevelNumber", completed);
            gameInfo->SetIterLevels(completed);
            gameInfo->SetLevelCost(gameInfo->getLocalString("LevelName", ""), -1);
        } else {
            RecordModeTutorialOnComplete();
        }
    }
    gameInfo->setLocalBool("FastFinishLevel", false);
    gameInfo->setLocalBool("AfterISpy", true);
    gameInfo->setLocalInt("LevelsAfterCollector", gameInfo->getLocalInt("LevelsAfterCollector", 0) + 1);
    if (levelSounds)
        levelSounds->StopAll();
    field.boardClock = 0.0f;
    boardInterface.AcceptMessage("InitButterflies");
    if (!tutorial.IsCurrentStep(""))
        tutorial.CloseDialog();
    if (AdvertDue())
        gameInfo->setLocalBool("ShowAdvert", true);
}

void ISpyWidget::FastFinishLevel()
{
    if (!gameInfo)
        return;
    gameInfo->setLocalBool("FastFinishLevel", true);
    gameInfo->setLocalBool("AfterISpy", true);
    RecordModeTutorialOnLeave();
    if (AdvertDue())
        gameInfo->setLocalBool("ShowAdvert", true);
    if (levelSounds)
        levelSounds->StopAll();
    field.boardClock = 0.0f;
}

void ISpyWidget::sendToResults(const Message& message)
{
    Layer* layer = Core::guiManager.getLayer("ISpyStatistic");
    GUI::Widget* results = layer ? layer->getWidget("Statistic") : nullptr;
    if (!results) {
        Core::LogError(kLogTitle, "no results screen (widget \"Statistic\" of the layer \"ISpyStatistic\") for \"" +
                                      message.getPublisher() + "\"");
        return;
    }
    results->AcceptMessage(message);
}

void ISpyWidget::startCompleteEffect(bool collectCoins)
{
    completeEffectStarted = true;
    // A data set without the effect ends the sequence at the next frame.
    completeEffect = effects.AddEffect("LevelComplete1");
    if (completeEffect) {
        const float s = float(GetFieldOffsetX());
        completeEffect->setPosition(FPoint(s + (1024.0f - s) / 2.0f, 384.0f));
    }
    // The coins still lying on the desk go to the panel with the level won;
    // a collector's level, which has no results screen, leaves them as they
    // are.
    if (collectCoins)
        field.GetMoneyCounter().CollectAll();
    MM::Manager::Instance().FadeOutTrack(0.4f);
    MM::Manager::Instance().PlaySample("ISpyLevelEnd", false);
}

bool ISpyWidget::runEndSequence()
{
    const LevelInfo* level = currentLevel();
    if (LevelState == LevelState::Ending) {
        if (!field.desk.AllGone() && !forceComplete)
            return true;
        if (!completeEffectStarted) {
            startCompleteEffect(true);
            return true;
        }
        if (effects.IsEffectActive(completeEffect))
            return true;
        // The results count what the money panel ends at: the coins
        // collected with the level won land and the number runs up first. A
        // stack paid too late to be collected with the others goes once its
        // coins lie.
        ISpyMoneyCounter& panel = field.GetMoneyCounter();
        if (!panel.IsSettled()) {
            panel.CollectAll();
            return true;
        }
        LevelState = LevelState::Finished;
        if (level)
            MM::Manager::Instance().FadeInTrack(level->musicFile, 3.5f, true);
        forceComplete = false;
        completeEffect = nullptr;
        Message finish("FinishLevel");
        VariableSet& figures = finish.getVariables();
        figures.setInt("money", panel.GetMoney() - panel.GetCoinMoney());
        figures.setInt("coin", panel.GetCoinMoney());
        figures.setInt("hint", gameInfo->getLocalInt("HintsCount", 0) * ISpyTuning::Int("Money_Hint"));
        sendToResults(finish);
        SendToLevelWidget(Message("Show statistic"));
    } else if (LevelState == LevelState::CollectorEnding) {
        if (dialogPlayer.IsActive())
            return false;
        const std::string closing = level ? level->dialog2 : std::string();
        if (closing.empty()) {
            dialogPlayer.Stop();
            LevelState = LevelState::CollectorComplete;
            return false;
        }
        // A closing dialog the file lacks would never end: the level goes
        // on to its completion without it.
        if (!dialogPlayer.HasDialog(closing)) {
            Core::LogError(kLogTitle, "the collector level \"" + levelId + "\" closes with the dialog \"" + closing +
                                          "\", which DialogBeforeCollector.xml lacks: it completes without it");
            LevelState = LevelState::CollectorComplete;
            return false;
        }
        const int money = ISpyTuning::Int("Money_Collector");
        if (money != 0)
            if (TText* text = Core::ResourceManagerImpl::Instance().GetText(closing))
                text->setParam("MONEY", Core::IntToString(money));
        dialogPlayer.Start(closing, "", 20);
        dialogClock = 0.0f;
        LevelState = LevelState::ClosingDialog;
        return false;
    } else if (LevelState == LevelState::CollectorComplete) {
        if (!completeEffectStarted) {
            startCompleteEffect(false);
            return true;
        }
        if (effects.IsEffectActive(completeEffect))
            return true;
        LevelState = LevelState::Finished;
        completeEffect = nullptr;
        Core::messageManager.putMessage(Message("end level"));
    }
    return true;
}
