// The shop's mouse: which of its members takes an event in each mode, and
// what goes on to the scene on screen; the tooltip of the menu buttons, the
// panel groups of the modes and the black veil.
#include "Shop/Shop.h"

#include <utility>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Core/StringUtils.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "Interface/HandButton.h"
#include "Interface/MyToolTip.h"
#include "Menus/MyCursor.h"
#include "Menus/StepSlider.h"
#include "People/LittlePeople.h"
#include "Shop/Banner.h"
#include "Shop/BannerPanel.h"
#include "Shop/EyeButton.h"
#include "Shop/IgnoreMousePanel.h"
#include "Shop/SlidingPanel.h"

namespace {

// Stands in for the real point when a scene or the letter must not react to the mouse, so that
// nothing in it counts as hovered.
const IPoint kNowhere(-1, -1);
constexpr int kShiftKey = 16;
// The money area of the left shop panel, where the developer keys act.
const IRect kMoneyArea(170, 5, 125, 35);

// A missing panel or a name the panel does not hold reads as not hovered, so callers can pass
// optional panels unchecked.
bool itemUnderMouse(const SlidingPanel* panel, const char* name)
{
    const HandButton* item = panel ? panel->FindItem(name) : nullptr;
    return item && item->IsMouseOver();
}

// Turns a screen point into one measured from the panel's current position: with the panel at (0,
// 100), the point (300, 250) becomes (300, 150). Without a panel the point comes back unchanged.
IPoint relativeTo(IPoint point, const SlidingPanel* panel)
{
    return panel ? point - panel->GetPosition().ToIPoint() : point;
}

// Puts the panel straight into its out state. No end message is asked for, so such a panel must
// not be counted in movingPanels.
void setOutNow(SlidingPanel* panel)
{
    if (panel)
        panel->SetStateNow("out");
}

void setItemVisible(SlidingPanel* panel, const char* name, bool on)
{
    if (HandButton* item = panel ? panel->FindItem(name) : nullptr)
        item->SetVisible(on);
}

} // namespace

// ---- moves

void Shop::passMoveToScene(IPoint point)
{
    if (GUI::Widget* scene = sceneOnScreen())
        scene->MouseMove(point);
}

// Offers the move to the panels in a fixed order. No panel stops the loop: the shared flag is
// handed on, so a later panel can see that an earlier one has taken the mouse, and moveByMode uses
// the final value to decide what the scene gets.
void Shop::movePanels(IPoint point, bool* taken)
{
    if (menuPanelLeft)
        menuPanelLeft->MouseMove(point, taken);
    // The banner panel gets no flag, so hovering it does not keep the move from the panels after
    // it or from the scene.
    if (needBanner() && bannerPanel)
        bannerPanel->MouseMove(point);
    if (freemiumPanel)
        freemiumPanel->MouseMove(point, taken);
    if (menuPanelRight)
        menuPanelRight->MouseMove(point, taken);
    if (extrasPanel)
        extrasPanel->MouseMove(point, taken);
    if (gameInfo && gameInfo->ShowMoreGames() && morePanel)
        morePanel->MouseMove(point, taken);
    if (usersPanel)
        usersPanel->MouseMove(point, taken);
    if (shopPanelLeft)
        shopPanelLeft->MouseMove(point, taken);
    if (shopPanelRight)
        shopPanelRight->MouseMove(point, taken);
    // In the vevez game its own panel stands where the menu panel would.
    if (menuPanel && mode != ModeVevez)
        menuPanel->MouseMove(point, taken);
    if (SlidingPanel* page = pagePanel())
        page->MouseMove(point, taken);
    if (designPanel)
        designPanel->MouseMove(point, taken);
}

// Passes a move from the front to the back: task queue, dialog, letter, panels, then the members
// of the current mode and the scene. The early returns for a busy hall and a busy letter leave
// lastMouse as it was, so the next full move is compared with the last one that came through here
// completely.
void Shop::MouseMove(IPoint point)
{
    taskQueue.MouseMove(point);
    if (hallBusy()) {
        passMoveToScene(point);
        return;
    }
    dialogPlayer.MouseMove(point);
    bool taken = false;
    // The letter in the post sees the mouse only where it stands as drawn,
    // with the menu panel in its place.
    const bool letterInPlace = menuPanel && menuPanel->GetPosition() == FPoint(0.0f, kLetterPanelY);
    letterReader.MouseMove(letterReader.IsBusy() || letterInPlace ? point : kNowhere, myCursor);
    // A letter being read keeps the move from the panels and the modes. The hall is told that the
    // mouse is nowhere, which ends its hovers, while a garden on screen still follows the real
    // point.
    if (letterReader.IsBusy()) {
        if (hallInstance)
            static_cast<GUI::Widget*>(hallInstance)->MouseMove(kNowhere);
        if (gardenOnScreen() && gardenInstance)
            static_cast<GUI::Widget*>(gardenInstance)->MouseMove(point);
        return;
    }
    movePanels(point, &taken);
    UpdatePanelTooltip(point);

    // The eye mode ends with the first move to a new point once the idle
    // clock has started it.
    if (point != lastMouse && eyeArmed && mode == ModeEye && panelShift == 0) {
        eyeArmed = false;
        idleTimer = 0.0f;
        panelShift = 1;
        // The swap has to come before PanelsIn, which picks its panels by mode. With mode at the
        // eye and previousMode at the shop, the shop's panels come in and previousMode then names
        // the eye.
        std::swap(mode, previousMode);
        PanelsIn();
    }
    // Stored only after the test above, which needs the point of the previous move.
    lastMouse = point;
    moveByMode(point, taken);
    // The help tooltip belongs to a resting layout, so it goes as soon as a move arrives while the
    // panels are shifting.
    if (mode != ModeMainMenu && mode != ModeEye && panelShift != 0 && helpTooltip)
        helpTooltip->Hide(0.0f);
}

// Runs after movePanels, with taken telling whether a panel has the mouse. The flag is a copy, so
// what the panels below do to it stays inside this call.
void Shop::moveByMode(IPoint point, bool taken)
{
    switch (mode) {
    case ModeMainMenu:
        mainMenuLogo.MouseMove(point);
        break;
    case ModeEye:
        passMoveToScene(point);
        break;
    case ModeVevez:
        vevez.MouseMove(point);
        // While its dialog is shown the scenes do not hear the mouse.
        if (!VevezISpy::dialogShown) {
            if (Core::screen.isLayerOnScreen("Hall")) {
                if (hallInstance)
                    static_cast<GUI::Widget*>(hallInstance)->MouseMove(point);
                // movePanels leaves the menu panel out in this mode, so it gets its move here, and
                // only while the dialog is hidden and one of the two scenes is shown.
                if (menuPanel)
                    menuPanel->MouseMove(point, &taken);
            } else if (gardenOnScreen()) {
                if (gardenInstance)
                    static_cast<GUI::Widget*>(gardenInstance)->MouseMove(point);
                if (menuPanel)
                    menuPanel->MouseMove(point, &taken);
            }
        }
        if (needBanner() && gardenOnScreen() && banner && banner->MouseMove(point) && myCursor)
            myCursor->SetActive();
        break;
    case ModeStory:
        if (storyKind == StoryPhone || storyKind == StoryMult)
            skipButtons.MouseMove(point);
        else if (storyKind == StoryEndGame && finishPanel)
            finishPanel->MouseMove(point, &taken);
        break;
    case ModeDesign: {
        // The slider works in the design panel's own coordinates. Its dragged flag is not used
        // further; the scroll is worked out from the slider's step instead.
        if (stepSlider) {
            bool dragged = false;
            stepSlider->MouseMove(relativeTo(point, designPanel.get()), &dragged);
        }
        // Only scrollKind 0, set by a press on the slider, makes the strip follow it. The slider's
        // step stands one above designFirst: with designFirst 5 and step 6 the delta is 0, with
        // step 3 it is 3, and the strip goes back three slots. A positive delta lowers
        // designFirst.
        if (scrollKind == 0 && stepSlider) {
            const int delta = designFirst - stepSlider->GetStep() + 1;
            if (delta != 0) {
                if (scrollSteps != 0 && (delta > 0 ? 1 : -1) != scrollDirection) {
                    // The step in hand completes at once before the strip
                    // turns; with nothing left running, the new scroll does
                    // not shift the strip a second time.
                    scrollPhase = 0.0f;
                    for (PurchaseSlot& slot : designSlots) {
                        slot.SetSlideOffset(float(scrollDirection) * slotSpacing);
                        slot.ApplySlide();
                    }
                    designFirst -= scrollDirection;
                    scrollSteps = 0;
                }
                StartDesignScroll(delta);
            }
        }
        // Cleared before the slots are previewed, so that the test below sees only hovers found by
        // this very move.
        anySlotHovered = false;
        previewDesignSlots(point);
        // A panel or slot under the mouse hides it from the scene. Otherwise the garden follows at
        // all times, but the hall only while nothing is animating; during an animation the hall
        // gets no move at all, not even kNowhere.
        if (taken || anySlotHovered)
            passMoveToScene(kNowhere);
        else if (gardenOnScreen())
            passMoveToScene(point);
        else if (!animating)
            passMoveToScene(point);
        break;
    }
    case ModeVariants:
        previewVariants(point);
        break;
    case ModeShop:
        // While the panels shift, each slot is handed a flag that is already set, as if something
        // else had the mouse, and the scene is told that it is nowhere.
        if (panelShift != 0) {
            if (!gardenOnScreen())
                for (int i = firstPageSlot; i < pageEnd(); ++i) {
                    bool lost = true;
                    slots[i].MouseMove(point, &lost);
                }
            passMoveToScene(kNowhere);
        } else {
            // At rest the slots work in the page panel's coordinates and share one flag, so a slot
            // can see that an earlier one is already hovered.
            if (!gardenOnScreen()) {
                const IPoint local = relativeTo(point, pagePanel());
                bool hovered = false;
                for (int i = firstPageSlot; i < pageEnd(); ++i)
                    slots[i].MouseMove(local, &hovered);
            }
            // A hovered page slot still lets the scene see the mouse.
            passMoveToScene(taken ? kNowhere : point);
        }
        break;
    default:
        break;
    }
}

// Chooses one text id from the hovered button and the mode; an empty id means that no button is
// under the mouse and closes the tooltip. It has to run after movePanels, which brings the
// buttons' hover up to date.
void Shop::UpdatePanelTooltip(IPoint point)
{
    if (!panelTooltip)
        return;
    std::string id;
    if (mode == ModeMainMenu) {
        if (extrasPanel && itemUnderMouse(extrasPanel.get(), "Extras"))
            id = "MainMenuExtrasToolTip";
        else if (gameInfo && gameInfo->ShowMoreGames() && itemUnderMouse(morePanel.get(), "MoreGames"))
            id = "MainMenuMoreGamesToolTip";
    } else if ((mode == ModeShop || mode == ModeDesign || mode == ModeVevez) && menuPanel &&
               menuPanel->GetStateName() == "in") {
        if (itemUnderMouse(menuPanel.get(), "Hint"))
            id = "ShopHintToolTip";
        else if (itemUnderMouse(menuPanel.get(), "Eye"))
            id = "ShopEyeToolTip";
    }
    if (id.empty()) {
        if (panelTooltip->IsShown())
            panelTooltip->Hide(0.0f);
        return;
    }
    // The tooltip follows the pointer on each move, while the text is fetched only when it opens.
    // A tooltip still fading is left to finish rather than opened again.
    panelTooltip->SetPosition(point);
    if (!panelTooltip->IsShown() && !panelTooltip->fading) {
        panelTooltip->SetText(Core::ResourceManagerImpl::Instance().GetText(id));
        panelTooltip->Show(false);
    }
}

// ---- presses

void Shop::closeMenuHints()
{
    if (tutorial.IsCurrentStep("TrainMoreGames") || tutorial.IsCurrentStep("TrainScreenSaver"))
        tutorial.CloseDialog();
}

// Called once the left shop panel has taken a press. It acts only in DevMode with the right button
// down.
void Shop::developerMoneyKeys(IPoint point)
{
    if (!gameInfo || !gameInfo->getBool("DevMode") || !Core::inputState.IsRightButtonDown())
        return;
    // The edges do not count: x has to be 171 to 294 and y 6 to 39.
    const bool inside = point.x > kMoneyArea.x && point.x < kMoneyArea.x + kMoneyArea.width &&
                        point.y > kMoneyArea.y && point.y < kMoneyArea.y + kMoneyArea.height;
    if (!inside)
        return;
    // With Shift held the money is set to zero, without it each press adds 5000.
    if (Core::inputState.IsKeyDown(kShiftKey))
        moneyCounter.Set(0);
    else
        moneyCounter.Add(5000, 0.0f);
}

// True when a panel took the press and the handling ends there; *toMode is
// cleared then.
bool Shop::pressPanels(IPoint point, bool* toMode)
{
    *toMode = true;
    // The start button is checked before any panel gets the press. While the letter is still
    // arriving the press shows the letter's training instead, and while an animation runs it is
    // swallowed, so the game can't be started in either state.
    const HandButton* start = shopPanelRight ? shopPanelRight->FindItem("StartGame") : nullptr;
    if (start && start->IsMouseOver()) {
        if (letterReader.IsArriving()) {
            AcceptMessage(Message("ShowTrainLetter"));
            *toMode = false;
            return true;
        }
        if (animating) {
            *toMode = false;
            return true;
        }
    }
    // Any press that gets past the start button's checks closes the letter's training, whatever it
    // hits.
    if (tutorial.IsCurrentStep("TrainLetter") || tutorial.IsCurrentStep("TrainLetterTom"))
        tutorial.CloseDialog();
    // The users panel is the exception: it ends the search through the panels, but toMode stays
    // true, so the press still reaches the mode and perhaps the scene.
    if (usersPanel && usersPanel->MouseDown(point)) {
        closeMenuHints();
        return false;
    }
    const auto ends = [toMode]() {
        *toMode = false;
        return true;
    };
    // From here on the order of the tests is the order of priority. The first panel to take the
    // press ends it, and the panels after it do not hear it.
    if (gameInfo && gameInfo->ShowMoreGames() && morePanel && morePanel->MouseDown(point))
        return ends();
    if (extrasPanel && extrasPanel->MouseDown(point))
        return ends();
    if (menuPanelLeft && menuPanelLeft->MouseDown(point)) {
        closeMenuHints();
        return ends();
    }
    if (menuPanelRight && menuPanelRight->MouseDown(point)) {
        closeMenuHints();
        return ends();
    }
    if (shopPanelLeft && shopPanelLeft->MouseDown(point)) {
        developerMoneyKeys(point);
        return ends();
    }
    if (shopPanelRight && shopPanelRight->MouseDown(point))
        return ends();
    // In the vevez game the menu panel's buttons still react, but the press
    // goes on as if it were not there.
    if (menuPanel && menuPanel->MouseDown(point) && mode != ModeVevez)
        return ends();
    // The banner panel and the freemium panel exclude each other for presses. A press on the
    // banner panel does not end here: its answer is ignored and the mode gets the press too.
    if (needBanner()) {
        if (bannerPanel)
            bannerPanel->MouseDown(point);
    } else if (freemiumPanel && freemiumPanel->MouseDown(point)) {
        return ends();
    }
    return false;
}

// Handles a press that no panel has kept. The result counts only when *toScene is cleared;
// otherwise MouseDown passes the press to the scene and returns false itself.
bool Shop::pressByMode(IPoint point, bool* toScene)
{
    *toScene = true;
    switch (mode) {
    case ModeVevez:
        // The press goes on to the scene whether the jar took it or not.
        vevez.MouseDown(point);
        return false;
    case ModeStory:
        if (storyKind == StoryLetter) {
            letterReader.MouseDown(point, myCursor);
            // Money enclosed in the letter is paid on the press and the stored sum is then set to
            // 0, so a second press can't pay it again.
            const int letterMoney = playerInt("LetterMoney", 0);
            if (letterMoney != 0) {
                moneyCounter.Add(letterMoney, 0.0f);
                gameInfo->setLocalInt("LetterMoney", 0);
            }
            *toScene = false;
            return false;
        }
        if (storyKind == StoryPhone || storyKind == StoryMult) {
            // A press beside the skip buttons leaves toScene set and goes on to the scene.
            if (skipButtons.MouseDown(point)) {
                AcceptMessage(Message("SkipHistoryButtonPress"));
                *toScene = false;
            }
            return false;
        }
        if (storyKind == StoryEndGame) {
            *toScene = false;
            return false;
        }
        return false;
    default:
        break;
    }

    // The strip and the page accept presses only while the panels stand still, and the strip only
    // while no purchase is chosen, which designActive shows with -1.
    const bool designAtRest = mode == ModeDesign && panelShift == 0 && designActive == -1;
    const bool shopAtRest = mode == ModeShop && panelShift == 0;
    if (!designAtRest && !shopAtRest) {
        // A press ends the eye mode just as the first mouse move does after the idle clock, but
        // without needing eyeArmed. The same press also goes on to the scene.
        if (mode == ModeEye) {
            panelShift = 1;
            std::swap(mode, previousMode);
            PanelsIn();
            return false;
        }
        if (mode == ModeVariants && !variants.empty()) {
            *toScene = false;
            return pressVariants(point);
        }
        // A press while the panels are still on their way out to the eye mode turns the change
        // round. It sets the same marks as leaving the eye mode does: panelShift 1 and
        // previousMode at the eye.
        if (nextMode == ModeEye && panelShift == 2) {
            panelShift = 1;
            previousMode = ModeEye;
        }
        return false;
    }

    // The letter comes before slots and arrows, so one that is being read shields everything
    // behind it.
    bool letterResult = false;
    if (pressLetter(point, &letterResult)) {
        *toScene = false;
        return letterResult;
    }
    if (shopAtRest) {
        if (pressPageSlots()) {
            *toScene = false;
            return true;
        }
        return false;
    }

    if (designLeftButton && designLeftButton->MouseDown(point)) {
        // scrollKind 1 marks a scroll that lasts while the button is held. All steps down to
        // designFirst -1 are asked for at once, five of them from designFirst 4, and MouseUp cuts
        // the rest.
        scrollKind = 1;
        StartDesignScroll(designFirst + 1);
        *toScene = false;
        return true;
    }
    if (designRightButton && designRightButton->MouseDown(point)) {
        scrollKind = 1;
        // Asks for the way to designFirst = size - 5. With 24 slots and designFirst 2 the delta is
        // -17, which leads to 19; the negative sign raises designFirst.
        StartDesignScroll(designFirst - int(designSlots.size()) + 5);
        *toScene = false;
        return true;
    }
    // Slots and slider are tried only for x from 146 to 799. A press outside this band goes
    // straight on to the question put to the hall.
    if (point.x > 145 && point.x < 800) {
        if (pressDesignSlots()) {
            *toScene = false;
            return true;
        }
        if (stepSlider && stepSlider->MouseDown(relativeTo(point, designPanel.get()))) {
            StartDesignScroll(designFirst - stepSlider->GetStep() + 1);
            scrollKind = 0;
        }
    }
    // Without a hall no purchase is under the mouse.
    const std::string answer =
        hallInstance ? static_cast<GUI::Widget*>(hallInstance)->QueryState(Message("GetDesignActivePerchase")).getPublisher()
                     : std::string();
    // The hall answers with a number as text, and an empty answer means that no purchase was hit.
    designActive = answer.empty() ? -1 : Core::StrToInt(answer);
    if (designActive != -1) {
        Core::globalLog.WriteColored("ClickDesignPurchase: " + Core::IntToString(designActive), "GREEN");
        // Asks the strip to bring the chosen purchase three places after designFirst: with
        // purchase 10 and designFirst 4 the delta is -3, which makes designFirst 7.
        StartDesignScroll(designFirst - designActive + 3);
        scrollKind = 2;
        // StartDesignScroll has set scrollSteps by now. Zero means that the strip already stands
        // right and the variants can open at once; otherwise scrollKind stays 2 while the strip
        // moves towards the purchase.
        if (scrollSteps == 0 && variants.empty()) {
            EnterDesignVariants(designActive);
            scrollKind = 3;
        }
    }
    return false;
}

// Returns true when the press must go no further: either the letter took it or it is busy. *result
// is true only when it was taken, and becomes the answer of MouseDown.
bool Shop::pressLetter(IPoint point, bool* result)
{
    if (letterReader.MouseDown(point, myCursor)) {
        if (tutorial.IsCurrentStep("TrainLetter") || tutorial.IsCurrentStep("TrainLetterTom"))
            tutorial.CloseDialog();
        *result = true;
        return true;
    }
    *result = false;
    return letterReader.IsBusy();
}

// Offers a press to the task queue, the dialog, the story pages, the panels, the mode and at last
// the scene. A true result means that a member kept the press; one that ends at the scene gives
// false.
bool Shop::MouseDown(IPoint point)
{
    if (taskQueue.MouseDown(point))
        return true;
    if (tutorial.IsCurrentStep("TrainHello3")) {
        tutorial.CloseDialog();
    } else if (tutorial.IsCurrentStep("TrainAfterFirstLevel3")) {
        if (currentPersons.farmer)
            currentPersons.farmer->AcceptMessage(Message("EndTutorial"));
    }
    GUI::Widget* scene = sceneOnScreen();
    // While the hall is busy the press goes to the scene alone, so no panel or slot can start a
    // change in the middle of it.
    if (hallBusy()) {
        if (scene)
            scene->MouseDown(point);
        return false;
    }
    dialogPlayer.MouseDown(point);
    if (mode == ModeStory) {
        if (storyKind == StoryNewspaper) {
            newspaper.MouseDown(point);
            return false;
        }
        // The finish panel's answer is final here: neither the other panels nor the mode sees the
        // press.
        if (storyKind == StoryEndGame)
            return finishPanel && finishPanel->MouseDown(point);
    }
    // An active dialog blocks the panels but not the mode or the scene.
    if (!dialogPlayer.IsActive()) {
        bool toMode = true;
        const bool result = pressPanels(point, &toMode);
        if (!toMode)
            return result;
    }
    // The help page holds the shop still while it shows, so a slot, an arrow
    // or the strip pressed under it would start a move that never ends: a
    // press beside the panels puts the page away first, as HINT again would.
    if (helpMode && (mode == ModeShop || mode == ModeDesign))
        AcceptMessage(Message("EndHelpMode"));
    bool toScene = true;
    const bool result = pressByMode(point, &toScene);
    if (!toScene)
        return result;
    // In the main menu the scene gets no press. The hall is told instead to cut short the phrase
    // being spoken.
    if (mode == ModeMainMenu)
        tellHall(Message("PersSkipCurrentPhrase"));
    else if (GUI::Widget* target = sceneOnScreen())
        target->MouseDown(point);
    return false;
}

// A double click counts as one more full press and release at the same point.
void Shop::MouseDoubleClick(IPoint point)
{
    MouseDown(point);
    MouseUp(point);
}

// ---- releases

void Shop::releasePanels(IPoint point)
{
    if (extrasPanel)
        extrasPanel->MouseUp(point);
    if (gameInfo && gameInfo->ShowMoreGames() && morePanel)
        morePanel->MouseUp(point);
    for (SlidingPanel* panel : {menuPanelLeft.get(), menuPanelRight.get(), usersPanel.get(), shopPanelLeft.get(),
                                shopPanelRight.get(), menuPanel.get()})
        if (panel)
            panel->MouseUp(point);
    if (needBanner() && bannerPanel)
        bannerPanel->MouseUp(point);
    if (freemiumPanel)
        freemiumPanel->MouseUp(point);
    if (designPanel)
        designPanel->MouseUp(point);
}

void Shop::MouseUp(IPoint point)
{
    taskQueue.MouseUp(point);
    GUI::Widget* scene = sceneOnScreen();
    if (hallBusy()) {
        if (scene)
            scene->MouseUp(point);
        return;
    }
    if (panelTooltip && panelTooltip->IsShown())
        panelTooltip->Hide(0.0f);
    dialogPlayer.MouseUp(point);
    releasePanels(point);
    if (helpTooltip)
        helpTooltip->Hide(0.0f);
    // The price tooltip stays while the flash for missing money or the price pulse is still
    // running.
    if (priceTooltip && noMoneyFlash <= 0.0f && pricePulse <= 0.0f)
        priceTooltip->Hide(0.0f);
    // Variants get the release only when the right button is up. If they use it, the modes and the
    // scene below do not hear it.
    if (!Core::inputState.IsRightButtonDown() && releaseVariants(point))
        return;
    if (letterReader.IsBusy())
        letterReader.MouseUp(point, myCursor);
    if (mode == ModeVevez) {
        vevez.MouseUp(point);
        // The garden hears it even while the hall is shown.
        if (gardenInstance)
            static_cast<GUI::Widget*>(gardenInstance)->MouseUp(point);
        // The banner is clicked on release, and only over the garden, matching the hover test in
        // moveByMode.
        if (needBanner() && gardenOnScreen() && banner)
            banner->Click();
    }
    if (mode == ModeStory) {
        if (storyKind == StoryPhone || storyKind == StoryMult)
            skipButtons.MouseUp(point);
        else if (storyKind == StoryEndGame && finishPanel)
            finishPanel->MouseUp(point);
    } else if (mode == ModeDesign) {
        // With no variants open a slot may use the release, and then the rest of the handling, the
        // scene included, is skipped.
        if (variants.empty() && releaseDesignSlots())
            return;
        // Letting go of an arrow leaves only one step pending. If four are left, the strip
        // finishes one and stops on a whole slot instead of between two.
        if (scrollSteps > 0 && scrollKind == 1)
            scrollSteps = 1;
        if (stepSlider)
            stepSlider->MouseUp(relativeTo(point, designPanel.get()));
        // The drag is over, so scrollKind goes to 3 and later moves no longer pull the strip along
        // with the slider.
        if (scrollKind == 0)
            scrollKind = 3;
        // An arrow comes back only if there is something left on its side: the left one from
        // designFirst 1 upwards, the right one while slots remain past the visible ones.
        if (designLeftButton && designFirst > 0)
            designLeftButton->Enable();
        if (designRightButton && designFirst < int(designSlots.size()) - kVisibleDesignSlots)
            designRightButton->Enable();
    } else if (mode == ModeShop && panelShift == 0) {
        if (releasePageSlots())
            return;
    }
    if (GUI::Widget* target = sceneOnScreen())
        target->MouseUp(point);
}

// The scene hears the wheel in each mode. The strip turns only in design mode with no purchase
// chosen.
void Shop::MouseWheel(int delta)
{
    if (GUI::Widget* scene = sceneOnScreen())
        scene->MouseWheel(delta);
    if (mode != ModeDesign || designActive != -1)
        return;
    // The slots are about to slide away from the pointer, so their tooltips would be left standing
    // in the wrong place.
    for (int i = DesignVisibleFirst(); i < DesignVisibleEnd(); ++i)
        designSlots[i].HideTooltip();
    // The wheel shares scrollKind 1 with the arrows, so a mouse release during the scroll cuts its
    // pending steps down to one as well.
    scrollKind = 1;
    // A turn while the strip scrolls adds to the steps still pending.
    StartDesignScroll(delta < 1 ? delta - scrollSteps : delta + scrollSteps);
}

// ---- panel groups

void Shop::setDesignButtons(bool design)
{
    setItemVisible(shopPanelLeft.get(), "Design", !design);
    setItemVisible(shopPanelLeft.get(), "Back", design);
}

void Shop::PanelsIn()
{
    panelsInGroup(false);
}

void Shop::PanelsInIfNeeded()
{
    panelsInGroup(true);
}

// Starts the panels of the current mode as one group. Each counted panel reports with "End move"
// when it arrives, and finishGroup is called only after the last one has been started, so mode
// must be set before this runs.
void Shop::panelsInGroup(bool onlyIfNeeded)
{
    movingPanels = 0;
    const Message end("End move");
    // Only the left shop panel knows the milder move; the others are sent in either way.
    const char* const leftMove = onlyIfNeeded ? "inIfNeed" : "in";
    if (mode == ModeShop) {
        countedMove(shopPanelLeft.get(), leftMove, end);
        countedMove(shopPanelRight.get(), "in", end);
        countedMove(menuPanel.get(), "in", end);
        // The milder call brings in whichever page pagePanel names. The full call chooses by
        // progress: the premium page only below 24 purchases, the ordinary page only until the
        // game is finished.
        if (onlyIfNeeded) {
            countedMove(pagePanel(), "in", end);
        } else if (premiumIteration()) {
            if (gameInfo->GetNumberOfPurchase() < 24)
                countedMove(premiumShopPanel.get(), "in", end);
        } else if (!playerBool("GameFinished", false)) {
            countedMove(shopPanel.get(), "in", end);
        }
        setDesignButtons(false);
    } else if (mode == ModeDesign) {
        countedMove(shopPanelLeft.get(), leftMove, end);
        for (SlidingPanel* panel : {shopPanelRight.get(), menuPanel.get(), designPanel.get()})
            countedMove(panel, "in", end);
        setDesignButtons(true);
    } else if (mode == ModeVevez) {
        vevezPanelsIn();
    }
    hideTooltips();
    finishGroup(Handshake::EndMove);
}

void Shop::vevezPanelsIn()
{
    vevez.AcceptMessage(Message("VevezISpyPanelIn"));
    // Moved without an end message, so it is not part of the count that panelsInGroup keeps.
    if (menuPanel)
        menuPanel->Move("in", nullptr, nullptr);
}

void Shop::hideTooltips()
{
    if (helpTooltip)
        helpTooltip->Hide(0.0f);
    if (priceTooltip)
        priceTooltip->Hide(0.0f);
}

// Sends out the panels of both the shop and the design mode, whichever is current, so callers
// needn't know which of them are in.
void Shop::PanelsOut()
{
    movingPanels = 0;
    const Message end("End move");
    for (SlidingPanel* panel : {shopPanelLeft.get(), shopPanelRight.get(), menuPanel.get(), pagePanel(),
                                designPanel.get()})
        countedMove(panel, "out", end);
    hideTooltips();
    for (PurchaseSlot& slot : slots)
        slot.HideTooltipNow();
    finishGroup(Handshake::EndMove);
}

// Unlike PanelsOut this also covers the main menu's panels, and it starts no slides: no end
// message comes back and movingPanels is left alone.
void Shop::HidePanelsNow()
{
    setOutNow(usersPanel.get());
    setOutNow(extrasPanel.get());
    if (gameInfo && gameInfo->ShowMoreGames())
        setOutNow(morePanel.get());
    setOutNow(menuPanelLeft.get());
    if (needBanner())
        setOutNow(bannerPanel.get());
    setOutNow(freemiumPanel.get());
    mainMenuLogo.SetNoDraw();
    for (SlidingPanel* panel : {menuPanelRight.get(), shopPanelLeft.get(), shopPanelRight.get(), menuPanel.get(),
                                pagePanel(), designPanel.get()})
        setOutNow(panel);
    hideTooltips();
    for (PurchaseSlot& slot : slots)
        slot.HideTooltipNow();
}

// The delay is kept in the level itself instead of in a separate timer. With a delay of 0.5 a veil
// going on starts at -0.5 and one going off at 1.5, half a unit outside the range from 0 to 1.
// Only going on moves the panels; taking the veil off does not bring them back.
void Shop::SetVeil(bool on, float delay, float rate)
{
    idleTimer = 0.0f;
    veilOn = on;
    veilRate = rate;
    if (on) {
        veilLevel = -delay;
        PanelsOut();
    } else {
        veilLevel = delay + 1.0f;
    }
}
