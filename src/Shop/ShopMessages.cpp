// The shop's message handler, the hub of the game flow: the dispatch of
// names, the hand-shakes by which the shop waits for its sliding panels,
// the design and variants messages and the small messages. The main menu's
// and the stories' names are in ShopMenu.cpp and ShopStories.cpp.
#include "Shop/Shop.h"

#include <cstdio>
#include <set>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ScreenImpl.h"
#include "Core/StringUtils.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "Interface/HandButton.h"
#include "Interface/MyToolTip.h"
#include "MM/Manager.h"
#include "Shop/SlidingPanel.h"

namespace {

void playSample(const char* name)
{
    if (MM::soundManager)
        MM::soundManager->PlaySample(name, false);
}

// These are the end messages that AcceptMessage holds back while a move is being started.
// "CrossDesignMode" is tested separately there because its moves go through uncountedMove and
// never touch movingPanels.
bool isEndMessage(const Message& message)
{
    return message.is("End move") || message.is("CrossBuyMode") || message.is("CrossMenuMode");
}

// Accepted and dropped: nothing in the shop acts on them, and they are not
// the hall's either.
const std::set<std::string> kDropped = {"StartSavedVevezISpy", "CheckShopOnThridIter", "OnCrosFadeOut",
                                        "SaveGameInfo", "LetterStand"};

} // namespace

// ---- the scenes

GUI::Widget* Shop::sceneOnScreen() const
{
    // The garden is chosen only while it is on screen; in every other case the answer is the hall.
    // Either pointer can be null, so tellScene tests the result before it sends.
    if (gardenOnScreen())
        return gardenInstance;
    return hallInstance;
}

void Shop::tellScene(const Message& message)
{
    if (GUI::Widget* scene = sceneOnScreen())
        scene->AcceptMessage(message);
}

void Shop::tellHall(const Message& message)
{
    if (hallInstance)
        static_cast<GUI::Widget*>(hallInstance)->AcceptMessage(message);
}

void Shop::tellGarden(const Message& message)
{
    if (gardenInstance)
        static_cast<GUI::Widget*>(gardenInstance)->AcceptMessage(message);
}

bool Shop::hallBusy() const { return hallInstance && !hallInstance->IsIdle(); }

// The result can be null, since a panel whose element is absent from the settings file is never
// built.
SlidingPanel* Shop::pagePanel() const { return premiumIteration() ? premiumShopPanel.get() : shopPanel.get(); }

bool Shop::playerBool(const char* name, bool def) const { return gameInfo ? gameInfo->getLocalBool(name, def) : def; }

int Shop::playerInt(const char* name, int def) const { return gameInfo ? gameInfo->getLocalInt(name, def) : def; }

// ---- the panel hand-shake

bool Shop::startMove(SlidingPanel* panel, const std::string& state, const Message& end, bool& arrived)
{
    // Move may deliver the end message before it returns. AcceptMessage sees startingMove and only
    // raises arrivalsWhileStarting, so comparing the counter before and after tells whether this
    // panel has already arrived. The panel must not be null; both callers check that first.
    const int before = arrivalsWhileStarting;
    startingMove = true;
    const bool started = panel->Move(state, &end, this);
    startingMove = false;
    arrived = arrivalsWhileStarting != before;
    return started;
}

bool Shop::countedMove(SlidingPanel* panel, const std::string& state, const Message& end)
{
    if (!panel)
        return false;
    bool arrived = false;
    const bool started = startMove(panel, state, end, arrived);
    // Only a panel whose end message is still to come is counted. One that arrived during the
    // start would otherwise leave movingPanels at 1 with no message left to bring it back to 0,
    // and the group would never complete.
    if (started && !arrived)
        ++movingPanels;
    return started;
}

bool Shop::uncountedMove(SlidingPanel* panel, const std::string& state, const Message& end)
{
    if (!panel)
        return false;
    bool arrived = false;
    const bool started = startMove(panel, state, end, arrived);
    // The message was held back while the move started; it goes on now.
    if (arrived)
        AcceptMessage(end);
    // False means that no end message has come or will come, so a caller that depends on it has to
    // send it itself, as onStartDesignMode does.
    return started || arrived;
}

// Meant to be called once all the moves of a group have been started. If one panel slides and
// another arrives at once, movingPanels is 1 and nothing happens here; the sliding panel's end
// message completes the group later. If both arrive at once, the count is 0 and the group is
// completed here.
void Shop::finishGroup(Handshake kind)
{
    // No move of the group is under way: no end message will come.
    if (movingPanels != 0)
        return;
    switch (kind) {
    case Handshake::EndMove:
        completeEndMove();
        break;
    case Handshake::CrossBuy:
        completeCrossBuy();
        break;
    case Handshake::CrossMenu:
        completeCrossMenu();
        break;
    }
}

void Shop::onEndMove()
{
    // Each "End move" that gets here must have been counted by countedMove. With two panels under
    // way the first message takes the count from 2 to 1 and returns; the second takes it to 0 and
    // completes the group.
    --movingPanels;
    if (movingPanels != 0)
        return;
    completeEndMove();
}

void Shop::completeEndMove()
{
    // Works from the pair previousMode and mode, so both must be settled before the last panel
    // stops. Going from design to variants, the eye or a story sends no "SetNormalMode"; going
    // from design to any other mode does.
    panelShift = 0;
    if (previousMode == ModeDesign && mode != ModeDesign && mode != ModeVariants && mode != ModeEye &&
        mode != ModeStory)
        tellScene(Message("SetNormalMode"));
    // Only a return from the eye or the variants has slots to unblock and a scene to set again.
    if (previousMode != ModeEye && previousMode != ModeVariants)
        return;
    if (mode == ModeDesign) {
        for (PurchaseSlot& slot : designSlots)
            slot.SetBlocked(false);
        tellScene(Message("SetDesignMode"));
        // Past the test above, previousMode is either the eye or the variants, so the sound
        // accompanies only a return from the variants.
        if (previousMode != ModeEye)
            playSample("VariantFlyOut");
    } else if (mode == ModeShop) {
        for (PurchaseSlot& slot : slots)
            slot.SetBlocked(false);
        if (previousMode != ModeEye)
            playSample("VariantFlyOut");
    }
}

void Shop::onCrossBuyMode()
{
    // The sound and the buttons follow each panel that arrives, while the mode changes only when
    // the last one has stopped.
    playSample("VevezPanelIn");
    setDesignButtons(true);
    --movingPanels;
    if (movingPanels == 0)
        completeCrossBuy();
}

void Shop::completeCrossBuy()
{
    // Repeated here because finishGroup can come straight to this point without any "CrossBuyMode"
    // having been handled.
    setDesignButtons(true);
    // nextMode must have been chosen before the panels were started; previousMode is left as it
    // was.
    mode = nextMode;
    panelShift = 0;
}

// ---- dispatch

void Shop::AcceptMessage(const Message& message)
{
    // An end message that a panel delivers while its move is being started
    // is counted by the one who starts it.
    if (startingMove && (isEndMessage(message) || message.is("CrossDesignMode"))) {
        // startMove reads this counter. A counted panel's message is not sent again, so the sound
        // and buttons of onCrossBuyMode are given here, without its decrement, as countedMove has
        // not counted the panel. An uncounted move's message is sent again by uncountedMove once
        // the start is over.
        ++arrivalsWhileStarting;
        if (message.is("CrossBuyMode")) {
            playSample("VevezPanelIn");
            setDesignButtons(true);
        }
        return;
    }
    // The handlers are tried in this order and the first that returns true ends the search, so a
    // name known to two of them reaches only the earlier one.
    if (acceptFlowMessage(message) || acceptMenuMessage(message) || acceptStoryMessage(message) ||
        acceptTutorialMessage(message))
        return;
    if (message.is("KeyPress")) {
        // The developer keys: the pass before the other names, then the key
        // table (no other name is "KeyPress"); dropped outside developer mode.
        acceptKeyPress(message);
        return;
    }
    if (kDropped.count(message.getPublisher()))
        return;
    // Whatever nobody took goes to the hall, even while the garden is the scene on screen.
    tellHall(message);
}

// Returns true for a name it knows, even when the branch found nothing to do, and false only for
// an unknown name, which AcceptMessage then offers to the next handler.
bool Shop::acceptFlowMessage(const Message& message)
{
    if (message.is("End move")) {
        onEndMove();
    } else if (message.is("CrossBuyMode")) {
        onCrossBuyMode();
    } else if (message.is("StartDesignMode")) {
        onStartDesignMode();
    } else if (message.is("CrossDesignMode")) {
        onCrossDesignMode();
    } else if (message.is("BackButtonPress")) {
        onBackButtonPress();
    } else if (message.is("ShowShopPanels")) {
        mode = ModeShop;
        for (PurchaseSlot& slot : slots)
            slot.SetBlocked(false);
        PanelsIn();
    } else if (message.is("BackUpPanel")) {
        onBackUpPanel(message);
    } else if (message.is("OnStartPressed")) {
        // Design and variants are left as if the player had pressed the back button, before the
        // hall hears of the start.
        if (mode == ModeVariants || mode == ModeDesign)
            AcceptMessage(Message("BackButtonPress"));
        tellHall(message);
    } else if (message.is("StartEyeMode")) {
        // The vevez game goes on under the eye mode, its panel sliding out.
        if (mode == ModeVevez)
            vevez.AcceptMessage(Message("Out"));
        idleTimer = 0.0f;
        panelShift = 2;
        // The old mode is saved before it is overwritten: completeEndMove decides by previousMode
        // what to restore.
        previousMode = mode;
        mode = ModeEye;
        PanelsOut();
    } else if (message.is("HidePanelNow")) {
        HidePanelsNow();
    } else if (message.is("InitCounter")) {
        moneyCounter.Reset();
    } else if (message.is("UploadResourses")) {
        // Moves on by one page of four, up to the first slot of the iteration's own page. For
        // iteration 3 the limit is 8: a first slot of 4 becomes 8, and 8 stays.
        if (gameInfo && firstPageSlot < 4 * gameInfo->getGardenIter() - 4)
            firstPageSlot += 4;
    } else if (message.is("HelpMode")) {
        idleTimer = 0.0f;
        helpMode = true;
        tellScene(Message("HelpMode"));
    } else if (message.is("EndHelpMode")) {
        helpMode = false;
        tellScene(Message("EndHelpMode"));
        // A fade above 1 is cut to 1, so 1.5 becomes 1 while 0.4 is kept.
        if (helpFade > 1.0f)
            helpFade = 1.0f;
    } else if (message.is("StartSnow")) {
        if (gardenInstance)
            gardenInstance->ToggleSnow();
    } else if (message.is("ReleaseResources")) {
        AcceptMessage(Message("DeleteLetter"));
        letterText.Clear();
    } else if (message.is("DeleteLetter")) {
        letterReader.ResetState();
    } else if (message.is("ClearShop")) {
        moneyCounter.Reset();
        letterReader.ResetState();
        currentHistory.clear();
        devSnapshots.clear();
        devLines.clear();
        dialogPlayer.Stop();
        absoluteLevelNumber = playerInt("AbsoluteLevelNumber", 0);
    } else if (message.is("PlayerChanged")) {
        if (!vevez.GetLevelName().empty())
            vevez.AcceptMessage(Message("VevezISpyPanelOut"));
        // A message with an empty publisher stands for no deferred start.
        if (!deferredVevezStart.getPublisher().empty())
            deferredVevezStart = Message();
    } else if (message.is("StartVevezActions")) {
        idleTimer = 0.0f;
    } else {
        return false;
    }
    return true;
}

// ---- design and variants

void Shop::onStartDesignMode()
{
    // Has to be set before any move starts: a panel that arrives at once makes uncountedMove
    // deliver "CrossDesignMode" before it returns, and onCrossDesignMode takes its mode from here.
    nextMode = ModeDesign;
    const Message cross("CrossDesignMode");
    bool moves = false;
    if (premiumIteration()) {
        // With 24 purchases the page panel is not moved, so moves stays false and the message is
        // sent directly below.
        if (gameInfo->GetNumberOfPurchase() < 24)
            moves = uncountedMove(premiumShopPanel.get(), "out", cross);
    } else if (!playerBool("GameFinished", false)) {
        moves = uncountedMove(shopPanel.get(), "out", cross);
    }
    // A page panel that is missing or already out brings no "CrossDesignMode".
    if (!moves)
        AcceptMessage(cross);
    playSample("VevezPanelOut");
    // The page slots stay blocked through design mode; onBackButtonPress unblocks them on the way
    // out.
    for (PurchaseSlot& slot : slots)
        slot.SetBlocked(true);
    tellHall(Message("StopAnimationPurchase"));
}

void Shop::onCrossDesignMode()
{
    // Serves both directions, into design and back to the shop; nextMode, set by whoever started
    // the move, tells which.
    previousMode = mode;
    mode = nextMode;
    idleTimer = 0.0f;
    playSample("VevezPanelIn");
    if (mode == ModeDesign) {
        if (designPanel)
            designPanel->Move("in", nullptr, nullptr);
        setDesignButtons(true);
        tellScene(Message("SetDesignMode"));
        if (tutorial.IsCurrentStep("TrainDesignButton"))
            tutorial.CloseDialog();
        if (!gameInfo)
            return;
        gardenProgress = gameInfo->GetGardenProgress();
        // The progress holds one character per purchase, '0' for one not made, so an untouched
        // garden equals a string of 24 or 20 zeros.
        const std::string nothingBought(gameInfo->PremiumMode() ? 24 : 20, '0');
        if (gardenProgress == nothingBought && !gameInfo->HintWasShowed("TrainDesignEmpty")) {
            AcceptMessage(Message("ShowDesignEmpty"));
            gameInfo->ShowHint("TrainDesignButton");
        } else if (!gameInfo->HintWasShowed("TrainDesignFirst")) {
            Message first("ShowDesignFirst", "TrainDesignFirst");
            // Points at the first purchase among the first five: with "00100" the loop stops at i
            // = 2 and gives x = 430 + 200 = 630. If none of the five is bought, the message goes
            // out without a "pos".
            for (int i = 0; i < 5 && i < int(gardenProgress.size()); ++i) {
                if (gardenProgress[i] != '0') {
                    first.getVariables().setPoint("pos", IPoint(430 + 100 * i, 65));
                    break;
                }
            }
            AcceptMessage(first);
            gameInfo->ShowHint("TrainDesignButton");
        }
    } else if (mode == ModeShop) {
        // The same conditions as in onStartDesignMode, so a page panel that was not sent out for
        // design is not brought in either.
        if (premiumIteration()) {
            if (gameInfo->GetNumberOfPurchase() < 24 && premiumShopPanel)
                premiumShopPanel->Move("in", nullptr, nullptr);
        } else if (!playerBool("GameFinished", false) && shopPanel) {
            shopPanel->Move("in", nullptr, nullptr);
        }
        setDesignButtons(false);
        tellScene(Message("SetNormalMode"));
    }
}

void Shop::onBackButtonPress()
{
    playSample("VevezPanelOut");
    switch (mode) {
    case ModeVariants:
        // The second argument staggers the variants: 0.19 for the first, 0.29 for the second, 0.39
        // for the third.
        for (std::size_t i = 0; i < variants.size(); ++i)
            variants[i].FlyOut(false, 0.1f * float(i) + 0.19f);
        tellHall(Message("SetDisActivePurchase"));
        // Without this the swap below would exchange variants with variants and the player could
        // not leave them.
        if (previousMode == ModeVariants)
            previousMode = ModeShop;
        // After the swap previousMode is ModeVariants, which completeEndMove needs to unblock the
        // slots and play its sound.
        std::swap(mode, previousMode);
        PanelsInIfNeeded();
        break;
    case ModeDesign:
        // Not while the strip moves.
        if (animating)
            break;
        // Set before the move for the same reason as in onStartDesignMode: the message may be
        // handled before uncountedMove returns.
        nextMode = ModeShop;
        if (!uncountedMove(designPanel.get(), "out", Message("CrossDesignMode")))
            AcceptMessage(Message("CrossDesignMode"));
        for (PurchaseSlot& slot : slots)
            slot.SetBlocked(false);
        tellHall(Message("StartAnimationPurchase"));
        break;
    case ModeShop:
        PanelsIn();
        break;
    default:
        Core::globalLog.WriteColored("Assertion failed", "Green");
        break;
    }
}

void Shop::onBackUpPanel(const Message& message)
{
    // The hall gives the seconds as text after a first purchase, and as the
    // integer (no text) after a restyle: a text without a number takes the
    // integer, so a restyle waits for its pause instead of none.
    float seconds = 0.0f;
    // The text "1.5" gives 1.5 seconds; an empty text makes sscanf return EOF, so an integer of 2
    // gives 2.0.
    if (std::sscanf(message.getData().c_str(), "%f", &seconds) != 1)
        seconds = float(message.getIntegerParam());
    modeTimer = seconds;
    if (mode == ModeVariants) {
        countedMove(shopPanelLeft.get(), "out", Message("End move"));
        // Leaving the variants leads back to the mode they were opened from; in any other mode the
        // shop stays where it is.
        nextMode = previousMode;
    } else {
        nextMode = mode;
    }
}
