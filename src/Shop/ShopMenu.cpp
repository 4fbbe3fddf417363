// The flow between the main menu and the shop over the scene, the shop set
// up from the player's saved progress, and the vevez game's messages.
#include "Shop/Shop.h"

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/Log.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "Interface/MyToolTip.h"
#include "MM/Manager.h"
#include "People/LittlePeople.h"
#include "Menus/StepSlider.h"
#include "People/Linda.h"
#include "People/MessageValues.h"
#include "People/Tom.h"
#include "Shop/BannerPanel.h"
#include "Shop/EyeButton.h"
#include "Shop/IgnoreMousePanel.h"
#include "Shop/SlidingPanel.h"
#include "math/Random.h"

namespace {

void playSample(const char* name)
{
    if (MM::soundManager)
        MM::soundManager->PlaySample(name, false);
}

// Slides the panel in without an end message. Use countedMove instead where a group has to wait
// for its arrival.
void moveIn(SlidingPanel* panel)
{
    if (panel)
        panel->Move("in", nullptr, nullptr);
}

void setNow(SlidingPanel* panel, const char* state)
{
    if (panel)
        panel->SetStateNow(state);
}

} // namespace

// Returns true for each message that belongs here, even one the current mode ignores, and false
// for the rest, so that the caller can tell the two apart.
bool Shop::acceptMenuMessage(const Message& message)
{
    if (message.is("InitMainMenu")) {
        if (gameInfo)
            gameInfo->setLocalString("CurrentHallScene", "noscene");
        // All three modes name the main menu, so no trace of an earlier mode is left. The later
        // variant below keeps the panels as they are and puts the shop into previousMode.
        mode = nextMode = previousMode = ModeMainMenu;
        panelShift = 0;
        HidePanelsNow();
        tellScene(Message("StartMainMenuMode"));
    } else if (message.is("InitMainMenu2")) {
        mode = nextMode = ModeMainMenu;
        previousMode = ModeShop;
        tellScene(Message("StartMainMenuMode"));
        if (currentPersons.farmer)
            currentPersons.farmer->Wait(1.0f);
        if (currentPersons.tom)
            currentPersons.tom->Wait(1.0f);
    } else if (message.is("StartMainMenuPanel")) {
        // The vevez game has its own panels on screen, so the menu's must not slide over them. The
        // message still counts as handled.
        if (mode == ModeVevez)
            return true;
        idleTimer = 0.0f;
        mainMenuLogo.ResetDelay();
        moveIn(extrasPanel.get());
        if (gameInfo && gameInfo->ShowMoreGames())
            moveIn(morePanel.get());
        moveIn(menuPanelLeft.get());
        if (needBanner() && bannerPanel) {
            moveIn(bannerPanel.get());
            bannerPanel->Reset();
        }
        moveIn(freemiumPanel.get());
        moveIn(menuPanelRight.get());
        moveIn(usersPanel.get());
    } else if (message.is("FromMainMenuToShop")) {
        onFromMainMenuToShop();
    } else if (message.is("FromEnterNameToQuest")) {
        // Here the mode changes at once, with no panels sent out and no CrossMenuMode to wait for.
        idleTimer = 0.0f;
        previousMode = mode;
        mode = ModeShop;
        panelShift = 2;
        movingPanels = 0;
        tellScene(Message("EndMainMenuMode"));
        CollectLevelMoney(true);
    } else if (message.is("FromShopToMainMenu")) {
        onFromShopToMainMenu();
    } else if (message.is("FromISpyToMainMenu")) {
        onFromISpyToMainMenu();
    } else if (message.is("CrossMenuMode")) {
        onCrossMenuMode();
    } else if (message.is("InitShop")) {
        onInitShop();
    } else if (message.is("StartInitShop")) {
        onStartInitShop();
    } else if (message.is("StartVevezISpy")) {
        // The whole message is kept, not just the fact that it came, since the start needs its
        // nameHistory and layer values.
        if (mode == ModeMainMenu)
            deferredVevezStart = message;
        else
            StartVevez(MessageValues::String(message, "nameHistory"), MessageValues::String(message, "layer"));
    } else if (message.is("VevezISpyPanelIn")) {
        moveIn(menuPanel.get());
        vevez.AcceptMessage(message);
    } else if (message.is("VevezISpyWin") || message.is("ResumePressed")) {
        vevez.AcceptMessage(message);
    } else if (message.is("VevezISpyPanelOut")) {
        // Without the data and variables of the one received.
        vevez.AcceptMessage(Message("VevezISpyPanelOut"));
    } else if (message.is("FinishVevezISpy")) {
        if (mode == ModeMainMenu)
            return true;
        // Both modes have to name the shop before PanelsIn runs, because the panels are chosen by
        // mode.
        previousMode = mode = ModeShop;
        tellScene(message);
        PanelsIn();
    } else if (message.is("RestartLevel")) {
        if (mode != ModeVevez)
            return true;
        // The menu panel jumps out without a slide, and only the scene on screen is told to begin
        // again.
        setNow(menuPanel.get(), "out");
        if (Core::screen.isLayerOnScreen("Hall"))
            tellHall(Message("RestartVevezISpy"));
        else if (gardenOnScreen())
            tellGarden(Message("RestartVevezISpy"));
    } else {
        return false;
    }
    return true;
}

// Sends the main menu's panels out as one group. Each one reports with CrossMenuMode,
// onCrossMenuMode counts them down, and the last arrival lets completeCrossMenu put nextMode in
// force.
void Shop::onFromMainMenuToShop()
{
    moneyCounter.Reset();
    playSample("VevezPanelOut");
    idleTimer = 0.0f;
    // Must be stored before the choice below, which reads it to find where to go.
    previousMode = mode;
    panelShift = 2;
    movingPanels = 0;
    const Message cross("CrossMenuMode");
    mainMenuLogo.Hide();
    countedMove(extrasPanel.get(), "out", cross);
    if (gameInfo && gameInfo->ShowMoreGames())
        countedMove(morePanel.get(), "out", cross);
    countedMove(menuPanelLeft.get(), "out", cross);
    countedMove(menuPanelRight.get(), "out", cross);
    if (needBanner())
        countedMove(bannerPanel.get(), "out", cross);
    countedMove(freemiumPanel.get(), "out", cross);
    countedMove(usersPanel.get(), "out", cross);
    tellScene(Message("EndMainMenuMode"));
    CollectLevelMoney(true);

    if (playerInt("ShowMinigameNow", 0) != 0) {
        ScriptCall("TalkNewPurchase", std::string());
        // The shop comes at once; the menu panels' arrivals then keep it
        // rather than bringing the main menu back.
        mode = nextMode = ModeShop;
        for (PurchaseSlot& slot : slots)
            slot.SetBlocked(false);
    } else if (!vevez.GetLevelName().empty()) {
        nextMode = ModeVevez;
    } else {
        // The main menu can't be its own target, so coming from there leads to the shop; any other
        // mode is resumed.
        nextMode = previousMode == ModeMainMenu ? ModeShop : previousMode;
        if (nextMode == ModeShop)
            for (PurchaseSlot& slot : slots)
                slot.SetBlocked(false);
    }
    // Called last, when nextMode is settled, since completing the crossing copies nextMode into
    // mode.
    finishGroup(Handshake::CrossMenu);
}

// The way back to the menu, with the same count as the way out. mode keeps its old value until the
// panels have gone; only previousMode and nextMode change here.
void Shop::onFromShopToMainMenu()
{
    if (mode == ModeVevez)
        vevez.AcceptMessage(Message("Out"));
    if (gameInfo) {
        // At most one training is shown for each return: the screen saver's first, and the one for
        // more games only once that has been seen and the offer is shown at all.
        if (!gameInfo->HintWasShowed("TrainScreenSaver"))
            AcceptMessage(Message("ShowTrainOptions"));
        else if (!gameInfo->HintWasShowed("TrainMoreGames") && gameInfo->ShowMoreGames())
            AcceptMessage(Message("ShowTrainMoreGames"));
    }
    playSample("VevezPanelOut");
    panelShift = 2;
    previousMode = mode;
    nextMode = ModeMainMenu;
    movingPanels = 0;
    const Message cross("CrossMenuMode");
    for (SlidingPanel* panel : {shopPanelLeft.get(), shopPanelRight.get(), menuPanel.get(), pagePanel(),
                                designPanel.get()})
        countedMove(panel, "out", cross);
    tellScene(Message("StartMainMenuMode"));
    finishGroup(Handshake::CrossMenu);
}

// Jumps to the main menu without slides. As no panel reports back, mode is set directly and the
// count is cleared instead of being used for a handshake.
void Shop::onFromISpyToMainMenu()
{
    // The persons drop the actions still queued for them, so none of these plays on in the main
    // menu. Each person may be absent.
    if (currentPersons.farmer)
        currentPersons.farmer->AcceptMessage(Message("ClearActionsQuene"));
    if (currentPersons.tom)
        currentPersons.tom->AcceptMessage(Message("ClearActionsQuene"));
    if (currentPersons.linda)
        currentPersons.linda->AcceptMessage(Message("ClearActionsQuene"));
    previousMode = mode;
    mode = ModeMainMenu;
    movingPanels = 0;
    for (SlidingPanel* panel : {shopPanelLeft.get(), shopPanelRight.get(), menuPanel.get(), pagePanel(),
                                designPanel.get()})
        setNow(panel, "out");
    setNow(extrasPanel.get(), "in");
    if (gameInfo && gameInfo->ShowMoreGames())
        setNow(morePanel.get(), "in");
    setNow(menuPanelLeft.get(), "in");
    setNow(menuPanelRight.get(), "in");
    if (needBanner())
        setNow(bannerPanel.get(), "in");
    setNow(freemiumPanel.get(), "in");
    mainMenuLogo.Show();
    setNow(usersPanel.get(), "in");
    // Always the garden, whichever scene is shown.
    tellGarden(Message("StartMainMenuMode"));
    tellGarden(Message("HideAllQuestToolTips"));
    // previousMode holds the mode left just now. A vevez game cut off this way is reset in the
    // garden and its own panel sent out.
    if (previousMode == ModeVevez) {
        tellGarden(Message("RestartVevezISpy"));
        vevez.AcceptMessage(Message("Out"));
    }
}

void Shop::onCrossMenuMode()
{
    // With five panels under way the fifth message brings the count to 0 and completes the
    // crossing. A message that comes with the count already at 0 makes it -1 and is ignored.
    --movingPanels;
    if (movingPanels != 0)
        return;
    completeCrossMenu();
}

// The second half of the crossing: the old panels are gone, nextMode takes effect and the new
// mode's panels come in.
void Shop::completeCrossMenu()
{
    playSample("VevezPanelIn");
    mode = nextMode;
    if (mode == ModeMainMenu) {
        mainMenuLogo.Show();
        // A second group starts here, now with "End move", so its arrivals are not mistaken for
        // those of the crossing.
        movingPanels = 0;
        const Message end("End move");
        countedMove(extrasPanel.get(), "in", end);
        if (gameInfo && gameInfo->ShowMoreGames())
            countedMove(morePanel.get(), "in", end);
        countedMove(menuPanelLeft.get(), "in", end);
        countedMove(menuPanelRight.get(), "in", end);
        countedMove(usersPanel.get(), "in", end);
        // countedMove tells whether a panel was really started, which also guards the Reset
        // against a missing banner panel.
        if (needBanner() && countedMove(bannerPanel.get(), "in", end))
            bannerPanel->Reset();
        countedMove(freemiumPanel.get(), "in", end);
        finishGroup(Handshake::EndMove);
    } else if (mode == ModeVevez) {
        PanelsIn();
        tellGarden(Message("ShopStartISpyInVevez"));
    } else {
        PanelsIn();
    }
}

// ---- the slots from the player's progress

void Shop::restDesignStrip()
{
    scrollKind = 3;
    scrollSteps = 0;
    scrollOffset = 0.0f;
    scrollPhase = 0.0f;
    designFirst = -1;
    if (designLeftButton)
        designLeftButton->Disable();
    scrollSpeed = scrollTargetSpeed = 2.0f;
}

// Sets both rows of slots from the progress text, which holds one digit for each purchase: 0 is
// not bought, and any other digit is the chosen variant plus one. Returns true if a slot was set
// wiggling, so that the caller can start the timer.
bool Shop::setUpSlots(bool pickWiggle)
{
    const std::string progress = gameInfo ? gameInfo->GetGardenProgress() : std::string();
    bool picked = false;
    // Digits past the catalogue have no slot to set.
    const std::size_t count = std::min(progress.size(), slots.size());
    for (std::size_t i = 0; i < count; ++i) {
        PurchaseSlot& slot = slots[i];
        // The design strip may be shorter than the catalogue, in which case only the shop's slot
        // is set.
        PurchaseSlot* design = i < designSlots.size() ? &designSlots[i] : nullptr;
        slot.Reset();
        if (design)
            design->Reset();
        const char digit = progress[i];
        int d = 0;
        if (digit >= '0' && digit <= '9') {
            d = digit - '0';
        } else {
            Core::LogError("Shop", std::string("the progress digit ") + Core::IntToString(int(i)) + " is \"" +
                                       digit + "\"; it reads as not bought");
        }
        if (d == 0) {
            // The two rows are opposites: what is not bought can be had in the shop, and what is
            // bought can be changed in the design strip.
            slot.SetAvailable(true);
            // Picks the first unbought slot that costs less than the money held, and only that
            // one. A price equal to the money does not qualify.
            if (pickWiggle && !picked && moneyCounter.GetMoney() > slot.GetPrice()) {
                picked = true;
                slot.StartWiggle(1.5f);
            }
            if (design)
                design->SetAvailable(false);
        } else {
            // Variants count from 0 in the icons, so the digit 3 asks for variant 2.
            Render::Texture* icon = slotIcons.GetIcon(int(i), d - 1);
            slot.SetAvailable(false);
            slot.SetIcon(icon);
            if (design) {
                design->SetAvailable(true);
                design->SetIcon(icon);
            }
        }
    }
    return picked;
}

// The full set-up. It may run behind the main menu, in which case mode stays there and only
// nextMode and previousMode point to the shop.
void Shop::onInitShop()
{
    startHintTimer = RandomFloatBetween(30.0f, 50.0f);
    tellHall(Message("StartAnimationPurchase"));
    // Every hover ends.
    MouseMove(IPoint(-1, -1));
    if (gameInfo)
        gameInfo->setLocalString("HistoryRead", "");
    idleTimer = 0.0f;
    absoluteLevelNumber = playerInt("AbsoluteLevelNumber", 0);
    gardenProgress = gameInfo ? gameInfo->GetGardenProgress() : std::string();
    // Each garden iteration has a page of four slots: iteration 1 begins at slot 0, iteration 3 at
    // slot 8.
    firstPageSlot = gameInfo ? 4 * gameInfo->getGardenIter() - 4 : 0;
    if (mode != ModeMainMenu)
        mode = ModeShop;
    nextMode = previousMode = ModeShop;
    panelShift = 0;
    restDesignStrip();

    // Most set-ups draw no eye to a slot.
    const bool pickWiggle = !(RandomBelow(100) < 60);
    // The counter is reset before the slots are set up, because the choice of a wiggling slot
    // compares prices with its money. That choice is made in 40 of 100 set-ups.
    moneyCounter.Reset();
    if (setUpSlots(pickWiggle)) {
        // A player with fewer than four purchases has the shorter wait.
        const bool few = gameInfo && gameInfo->GetNumberOfPurchase() < 4;
        wiggleTimer = few ? RandomFloatBetween(15.0f, 30.0f) : RandomFloatBetween(25.0f, 50.0f);
    }
    if (helpTooltip)
        helpTooltip->Hide(0.0f);
    tellScene(Message("ToAllClearAction"));
    if (stepSlider)
        stepSlider->Reset();

    const std::string vevezLevel = gameInfo ? gameInfo->getLocalString("VevezISpy", "") : std::string();
    // A saved vevez game is taken up again only behind the main menu and only if its name is
    // allowed. A name that was found also proves that gameInfo is there.
    if (!vevezLevel.empty() && mode == ModeMainMenu && vevezNameAllowed(vevezLevel)) {
        currentHistory = vevezLevel;
        gameInfo->setLocalString("VevezISpy", vevezLevel);
        previousMode = ModeVevez;
        if (menuPanel)
            menuPanel->Move("out", nullptr, nullptr);
    }
    afterFirstLevelTimer = 0.0f;
    if (mode != ModeMainMenu)
        tellScene(Message("EndMainMenuMode"));
    CollectLevelMoney(false);
}

// The lighter set-up: mode is left alone, the scenes are told nothing, a wiggling slot is looked
// for each time, and the shorter wait applies whatever has been bought.
void Shop::onStartInitShop()
{
    idleTimer = 0.0f;
    firstPageSlot = gameInfo ? 4 * gameInfo->getGardenIter() - 4 : 0;
    nextMode = previousMode = ModeShop;
    panelShift = 0;
    restDesignStrip();
    absoluteLevelNumber = playerInt("AbsoluteLevelNumber", 0);
    gardenProgress = gameInfo ? gameInfo->GetGardenProgress() : std::string();
    // The pass compares with the money held before the counter reads "Cash"
    // again.
    if (setUpSlots(true))
        wiggleTimer = RandomFloatBetween(15.0f, 30.0f);
    if (helpTooltip)
        helpTooltip->Hide(0.0f);
    moneyCounter.Reset();
    if (stepSlider)
        stepSlider->Reset();
}
