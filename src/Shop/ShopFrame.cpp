// The shop's frame: what moves every frame and what is drawn over the scene
// in each mode, and the scrolling of the design strip.
#include "Shop/Shop.h"

#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/ScreenImpl.h"
#include "Interface/HandButtonWithBlick.h"
#include "Interface/MyToolTip.h"
#include "Interface/WideScreen.h"
#include "Menus/StepSlider.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Shop/Banner.h"
#include "Shop/BannerPanel.h"
#include "Shop/EyeButton.h"
#include "Shop/IgnoreMousePanel.h"
#include "Shop/SlidingPanel.h"
#include "math/Color.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

constexpr int kLeftAligned = 0;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

void translate(float x, float y) { Render::device->Translate(math::Vector3(x, y, 0.0f)); }
void translate(FPoint p) { translate(p.x, p.y); }

void updatePanel(SlidingPanel* panel, float dt)
{
    if (panel)
        panel->Update(dt);
}

void drawPanel(SlidingPanel* panel)
{
    if (panel)
        panel->Draw();
}

bool localBool(const char* name, bool def) { return gameInfo ? gameInfo->getLocalBool(name, def) : def; }

int signOf(int a) { return a > 0 ? 1 : (a < 0 ? -1 : 0); }

void drawAtImageSize(Render::Texture* texture, int x, int y)
{
    if (texture)
        texture->DrawAt(IPoint(x, y));
}

} // namespace

bool Shop::gardenOnScreen() const { return Core::screen.isLayerOnScreen("Garden"); }

bool Shop::needBanner() const { return gameInfo && gameInfo->getGlobalBool("need_banner", false); }

// Selects the premium shop panel in updatePanels and DrawPage, so both must ask this same test.
// Without gameInfo it is false and the ordinary panel is used.
bool Shop::premiumIteration() const { return gameInfo && gameInfo->PremiumMode() && gameInfo->getGardenIter() == 6; }

// Exclusive end of the shop page, which holds up to four slots. With firstPageSlot 4 and 6 slots
// the page is 4 and 5. If firstPageSlot is past the end, the result is below it and the page loops
// do nothing.
int Shop::pageEnd() const { return std::min(firstPageSlot + 4, int(slots.size())); }

// designFirst may be -1, because StartDesignScroll lets the strip run one slot past its left end.
// Indexing must therefore start from this value, not from designFirst.
int Shop::DesignVisibleFirst() const { return std::max(designFirst, 0); }

// Exclusive end, counted from the raw designFirst. At -1 the window holds one slot fewer, since
// its first place is empty.
int Shop::DesignVisibleEnd() const { return std::min(designFirst + kVisibleDesignSlots, int(designSlots.size())); }

// ---- update

void Shop::Update(float dt)
{
    dialogPlayer.Update(dt);
    if (mode == ModeVevez || (mode == ModeEye && previousMode == ModeVevez)) {
        vevez.Update(dt);
        if (gardenOnScreen() && needBanner() && banner)
            banner->Update(dt);
    }
    // A positive delay brings the panels in once, on the frame it runs out; at 0 or below it is
    // idle.
    if (panelsDelay > 0.0f) {
        panelsDelay -= dt;
        if (panelsDelay <= 0.0f)
            PanelsIn();
    }
    taskQueue.Update(dt);
    updateTutorialChecks(dt);
    // While help is fully open or fading out the rest of the frame stands still. Dialogs, the
    // delayed panels, the task queue and the tutorial checks above keep running.
    if (updateHelpFade(dt))
        return;
    if (panelTooltip)
        panelTooltip->Update(dt);
    // Falls to 0 in the main menu and rises to 1 elsewhere, a quarter of a second for the full
    // way. drawLetter uses it as its alpha.
    menuAlpha = std::clamp(menuAlpha + (mode == ModeMainMenu ? -4.0f : 4.0f) * dt, 0.0f, 1.0f);

    // A negative modeTimer means no mode change is pending. The change happens on the frame the
    // timer drops below 0, so it runs once for each time the timer is set.
    if (modeTimer >= 0.0f) {
        modeTimer -= dt;
        if (modeTimer < 0.0f) {
            // The old mode has to be saved before mode is overwritten. ModeEye reads previousMode
            // to choose what to update and draw behind it.
            if (panelShift == 2)
                previousMode = mode;
            mode = nextMode;
            PanelsIn();
        }
    }

    // Nothing in the frame advances the idle clock: input and mode changes
    // keep it at 0, so the eye mode never starts by itself.
    if (mode != ModeShop || veilOn || panelShift != 0 || dialogPlayer.IsActive()) {
        idleTimer = 0.0f;
    } else if (idleTimer > 60.0f) {
        eyeArmed = true;
        hideTooltips();
        AcceptMessage(Message("StartEyeMode"));
    }

    updateVeil(dt);
    updateByMode(dt);
    if (pricePulse > 0.0f)
        pricePulse -= 1.5f * dt;
    if (noMoneyFlash > 0.0f)
        noMoneyFlash -= 0.4f * dt;
    updateStartHint(dt);
    updatePanels(dt);

    if (mode == ModeShop)
        for (int i = firstPageSlot; i < pageEnd(); ++i)
            slots[i].Update(dt);
    for (int i = DesignVisibleFirst(); i < DesignVisibleEnd(); ++i)
        designSlots[i].Update(dt);
    // Variants go first: removing one clears designActive, which UpdateDesignScroll then reads to
    // decide whether to open a slot's variants.
    UpdateVariants(dt);
    UpdateDesignScroll(dt);
}

void Shop::updateTutorialChecks(float dt)
{
    if (!gameInfo)
        return;
    // The timer may be negative, which postpones the check. An open dialog pushes it back by 10
    // seconds, so the hint does not come up on top of that dialog.
    if (absoluteLevelNumber == 1 && !gameInfo->HintWasShowed("TrainAfterFirstLevel2") && mode == ModeShop) {
        afterFirstLevelTimer += dt;
        if (afterFirstLevelTimer <= 0.0f)
            return;
        if (tutorial.IsDialogActive()) {
            afterFirstLevelTimer -= 10.0f;
            return;
        }
        gardenProgress = gameInfo->GetGardenProgress();
        // Progress is compared as a string of 24 or 20 characters, and all '0' counts as an
        // untouched garden. A different length would never match, and the hint would be marked as
        // showed at once.
        const std::string nothingBought(gameInfo->PremiumMode() ? 24 : 20, '0');
        if (gardenProgress == nothingBought) {
            // Only a slot that exists has a price to compare.
            if (!slots.empty() && moneyCounter.GetMoney() > slots[0].GetPrice() &&
                !gameInfo->getLocalBool("ShowAdvert", false)) {
                AcceptMessage(Message("ShowTutorialAfter1Lvl"));
                afterFirstLevelTimer = 0.0f;
            }
        } else {
            // Progress has already been made, so the hint is marked without being played. That
            // also ends this check for later frames.
            gameInfo->ShowHint("TrainAfterFirstLevel2");
        }
    } else if (absoluteLevelNumber == 5 && mode == ModeShop) {
        // The message goes out again on each frame these conditions hold. It stops once
        // TrainDesignButton, or both of the other design hints, are marked as showed.
        const bool designHintsSeen =
            gameInfo->HintWasShowed("TrainDesignEmpty") && gameInfo->HintWasShowed("TrainDesignFirst");
        if (!designHintsSeen && !gameInfo->HintWasShowed("TrainDesignButton") &&
            !gameInfo->getLocalBool("ShowAdvert", false))
            AcceptMessage(Message("ShowDesignButton"));
    }
}

// Returns true when Update must stop early. The fade takes a third of a second each way: the frame
// goes on while help fades in, but is held at full fade and all through the fade out.
bool Shop::updateHelpFade(float dt)
{
    if (helpMode) {
        helpFade += 3.0f * dt;
        if (helpFade >= 1.0f) {
            helpFade = 1.0f;
            return true;
        }
    } else if (helpFade > 0.0f) {
        helpFade = std::max(0.0f, helpFade - 3.0f * dt);
        return true;
    }
    return false;
}

void Shop::updateVeil(float dt)
{
    // From a level of -0.5 the veil waits half a second in real time, then rises at veilRate.
    // Switching it off lowers it from 1 to 0 in a quarter of a second.
    if (veilOn && veilLevel < 1.0f) {
        // A negative level is a delay before the veil starts to rise.
        veilLevel += veilLevel < 0.0f ? dt : veilRate * dt;
        veilLevel = std::min(veilLevel, 1.0f);
    } else if (!veilOn && veilLevel > 0.0f) {
        veilLevel = std::max(0.0f, veilLevel - 4.0f * dt);
    }
}

void Shop::updateByMode(float dt)
{
    if (mode == ModeStory) {
        // Story mode updates just the part being shown and returns, so gardenTime and the wiggle
        // timer stand still. The return also keeps letterReader from being updated twice in one
        // frame.
        switch (storyKind) {
        case StoryNewspaper:
            newspaper.Update(dt);
            break;
        case StoryLetter:
            letterReader.Update(dt);
            // Only the two letter steps of the tutorial may stay open over a letter; a dialog at
            // another step is closed.
            if (tutorial.IsDialogActive() && !tutorial.IsCurrentStep("TrainLetter") &&
                !tutorial.IsCurrentStep("TrainLetterTom"))
                tutorial.CloseDialog();
            break;
        case StoryPhone:
        case StoryMult:
            skipButtons.Update(dt);
            break;
        case StoryEndGame:
            updatePanel(finishPanel.get(), dt);
            break;
        default:
            break;
        }
        return;
    }
    if (mode == ModeMainMenu)
        return;
    gardenTime += dt;
    wiggleTimer -= dt;
    // Picks one random slot on the current page that is available and affordable. The timer
    // restarts even outside the shop or with no candidate, so a missed wiggle is not made up
    // later.
    if (wiggleTimer < 0.0f) {
        if (mode == ModeShop) {
            std::vector<PurchaseSlot*> candidates;
            for (int i = firstPageSlot; i < pageEnd(); ++i)
                if (slots[i].IsAvailable() && moneyCounter.GetMoney() >= slots[i].GetPrice())
                    candidates.push_back(&slots[i]);
            if (!candidates.empty())
                candidates[RandomBetween(0, int(candidates.size()))]->StartWiggle(RandomFloatBetween(1.0f, 3.0f));
        }
        // With fewer than 4 purchases the wiggles come more often: after 15 to 25 seconds instead
        // of 25 to 50.
        const bool few = gameInfo && gameInfo->GetNumberOfPurchase() < 4;
        wiggleTimer = few ? RandomFloatBetween(15.0f, 25.0f) : RandomFloatBetween(25.0f, 50.0f);
    }
    letterText.Update(dt);
    letterReader.Update(dt);
}

void Shop::updateStartHint(float dt)
{
    // The glint fills the last second of each wait. With a wait of 7 seconds GlintTarget is left
    // alone for 6, names a button for 1, and is cleared when the timer passes 0.
    startHintTimer -= dt;
    if (startHintTimer < 0.0f) {
        GlintTarget.clear();
        startHintTimer = localBool("FirstInNewIter", true) ? RandomFloatBetween(7.0f, 20.0f)
                                                           : RandomFloatBetween(20.0f, 43.0f);
    } else if (startHintTimer < 1.0f) {
        GlintTarget = mode == ModeMainMenu ? "MoreGames" : "StartGame";
    }
}

void Shop::updatePanels(float dt)
{
    updatePanel(usersPanel.get(), dt);
    updatePanel(menuPanelLeft.get(), dt);
    if (needBanner() && bannerPanel)
        bannerPanel->Update(dt, !tutorial.IsDialogActive());
    updatePanel(freemiumPanel.get(), dt);
    updatePanel(extrasPanel.get(), dt);
    if (gameInfo && gameInfo->ShowMoreGames())
        updatePanel(morePanel.get(), dt);
    mainMenuLogo.Update(dt);
    updatePanel(menuPanelRight.get(), dt);
    updatePanel(shopPanelLeft.get(), dt);
    updatePanel(shopPanelRight.get(), dt);
    updatePanel(menuPanel.get(), dt);
    updatePanel(designPanel.get(), dt);
    updatePanel(premiumIteration() ? premiumShopPanel.get() : shopPanel.get(), dt);
    if (priceTooltip)
        priceTooltip->Update(dt);
    if (helpTooltip)
        helpTooltip->Update(dt);
    moneyCounter.Update(dt);
}

// Updates the open variant buttons, then removes those that are gone, passing each one's result on
// to the slots. Erasing moves the iterator on by itself, so only a kept button needs the
// increment.
void Shop::UpdateVariants(float dt)
{
    for (VariantButton& variant : variants)
        variant.Update(dt);
    for (auto it = variants.begin(); it != variants.end();) {
        if (!it->IsGone()) {
            ++it;
            continue;
        }
        // The purchase number indexes both slots and designSlots. Each list is checked on its own
        // because their sizes may differ, and the button is read before erase destroys it.
        const int p = it->GetPurchase();
        Render::Texture* icon = slotIcons.GetIcon(p, it->GetVariant());
        if (p >= 0 && p < int(slots.size()))
            slots[p].SetIcon(icon);
        if (p >= 0 && p < int(designSlots.size()))
            designSlots[p].SetIcon(icon);
        // A purchase moves the item from the shop to the design strip: its shop slot becomes
        // unavailable and its design slot available. The IsAvailable test keeps an already bought
        // item from going through this again.
        if (it->EndedByPurchase() && p >= 0 && p < int(slots.size()) && slots[p].IsAvailable()) {
            slots[p].SetAvailableAnimated(false);
            if (p < int(designSlots.size()))
                designSlots[p].SetAvailableAnimated(true);
            bool anyLeft = false;
            for (int i = firstPageSlot; i < pageEnd(); ++i)
                anyLeft = anyLeft || slots[i].IsAvailable();
            // The whole page is bought out. The flag makes updateStartHint use its shorter waits,
            // and the next glint is timed afresh.
            if (!anyLeft) {
                if (gameInfo)
                    gameInfo->setLocalBool("FirstInNewIter", true);
                startHintTimer = RandomFloatBetween(10.0f, 30.0f);
            }
        }
        it = variants.erase(it);
        designActive = -1;
        // The hall is told only when the last variant has gone, so several closing together give
        // one message. Design mode sends none.
        if (variants.empty() && mode != ModeDesign)
            tellHall(Message("StartAnimationPurchase"));
    }
}

void Shop::UpdateDesignScroll(float dt)
{
    if (mode != ModeDesign)
        return;
    // Set to 0.2 when the strip comes to rest with a slot selected. The variants open after this
    // pause, and only if the selection still stands.
    if (designSelectDelay > 0.0f) {
        designSelectDelay -= dt;
        if (designSelectDelay <= 0.0f && designActive >= 0)
            EnterDesignVariants(designActive);
    }
    if (stepSlider)
        stepSlider->Update(dt);
    const bool sliderMoves = scrollKind == 1 || scrollKind == 2;
    // scrollPhase is the part of the current one-slot step already covered, from 0 to 1. The strip
    // waits while panelShift is not 0 and goes on from the same phase afterwards.
    if (scrollSteps > 0 && panelShift == 0) {
        // Speed nears its target by 20 per second and is clamped so it cannot overshoot. Going
        // from 2 to 8 takes 0.3 seconds.
        if (scrollSpeed < scrollTargetSpeed)
            scrollSpeed = std::min(scrollTargetSpeed, scrollSpeed + 20.0f * dt);
        else
            scrollSpeed = std::max(scrollTargetSpeed, scrollSpeed - 20.0f * dt);
        scrollPhase += scrollSpeed * dt;
        // The sign is turned because a positive scrollDirection lowers designFirst, and the
        // slider's step follows designFirst.
        if (sliderMoves && stepSlider)
            stepSlider->MoveBy(scrollPhase, -scrollDirection);
        // A full step is done. Each slot, visible or not, gets the whole slot offset and applies
        // it, so the strip stays evenly spaced when designFirst changes.
        if (scrollPhase > 1.0f) {
            for (PurchaseSlot& slot : designSlots) {
                slot.SetSlideOffset(slotSpacing * float(scrollDirection));
                slot.ApplySlide();
            }
            if (scrollSteps > 1) {
                // The excess is carried over so the motion has no hitch: a phase of 1.2 becomes
                // 0.2 of the next step. designFirst must change before StartDesignScroll, which
                // checks the ends against it.
                scrollPhase -= 1.0f;
                designFirst -= scrollDirection;
                StartDesignScroll((scrollSteps - 1) * scrollDirection);
                // designFirst starts at -1 while slider steps start at 0, hence the added 1.
                if (sliderMoves && stepSlider)
                    stepSlider->SetStep(designFirst + 1);
            } else {
                scrollPhase = 0.0f;
                scrollSteps = 0;
                scrollSpeed = scrollTargetSpeed = 2.0f;
                designFirst -= scrollDirection;
                if (sliderMoves) {
                    if (stepSlider)
                        stepSlider->SetStep(designFirst + 1);
                    // Leaving kinds 1 and 2 stops the scroll code from driving the slider until a
                    // new kind is set.
                    scrollKind = 3;
                }
                if (designActive != -1)
                    designSelectDelay = 0.2f;
            }
        }
        // The target speed climbs while more than one step is left and eases down to no less than
        // 1.5 on the last, so the strip slows before it stops.
        if (scrollSteps > 1)
            scrollTargetSpeed += 3.0f * dt;
        else if (scrollSteps == 1)
            scrollTargetSpeed = std::max(1.5f, scrollTargetSpeed - 0.7f * dt);
        if (scrollSteps >= 1) {
            // The offset covers only the step in hand, since finished steps were applied above.
            // With spacing 100, phase 0.25 and direction -1 it is -25.
            scrollOffset = Lerp(0.0f, slotSpacing, scrollPhase) * float(scrollDirection);
            for (PurchaseSlot& slot : designSlots)
                slot.SetSlideOffset(scrollOffset);
        }
    } else if (stepSlider) {
        stepSlider->MoveBy(0.0f, 0);
    }
    bool variantBusy = false;
    for (const VariantButton& variant : variants)
        variantBusy = variantBusy || !variant.IsIdle();
    // Covers the pause before variants open as well as visible movement. It is worked out here
    // only in design mode; in other modes this method leaves it as it was.
    animating = (stepSlider && stepSlider->IsMoving()) || variantBusy || designSelectDelay > 0.0f;
}

// Starts or retargets a scroll of |a| slots. A positive a lowers designFirst and a negative one
// raises it. Zero is ignored, so a running scroll cannot be stopped this way.
void Shop::StartDesignScroll(int a)
{
    if (a == 0)
        return;
    const int count = int(designSlots.size());
    const bool sliderMoves = scrollKind == 1 || scrollKind == 2;
    // Turning back in mid-step books that step as finished and mirrors the phase, so nothing
    // jumps. At 0.3 of a step the strip is moved a full slot, then starts 0.7 of the way back,
    // which is the same place.
    if (scrollSteps > 0 && signOf(a) != scrollDirection) {
        for (PurchaseSlot& slot : designSlots) {
            slot.SetSlideOffset(slotSpacing * float(scrollDirection));
            slot.ApplySlide();
        }
        scrollPhase = 1.0f - scrollPhase;
        designFirst -= scrollDirection;
        if (sliderMoves && stepSlider)
            stepSlider->SetStep(designFirst + 1);
    }
    scrollDirection = signOf(a);
    if (scrollDirection == 1 && designFirst <= 0 && designLeftButton)
        designLeftButton->Disable();
    if (scrollDirection == -1 && designFirst >= count - kVisibleDesignSlots && designRightButton)
        designRightButton->Disable();
    const bool atEnd = (scrollDirection == 1 && designFirst <= 0) ||
                       (scrollDirection == -1 && designFirst >= count - 5);
    if (scrollSteps > 1 && atEnd) {
        // Only the step in hand is finished.
        scrollSteps = 1;
        scrollTargetSpeed = 2.0f;
        return;
    }
    // A scroll away from one end makes the button for the opposite direction usable again.
    EyeButton* other = scrollDirection == 1 ? designRightButton : designLeftButton;
    if (other)
        other->Enable();
    // Cuts the request so designFirst ends between -1 and count - 5. With 10 slots and designFirst
    // 3, a of 5 becomes 4 and ends at -1, while a of -4 becomes -2 and ends at 5.
    if (designFirst - a < -1)
        a = designFirst + 1;
    else if (designFirst - a > count - 5)
        a = designFirst + 5 - count;
    // The cut may leave nothing to do while the strip stands between two slots. One step is kept
    // so it still comes to rest on a slot.
    if (a == 0 && scrollPhase > 0.0f && scrollPhase < 1.0f)
        a = scrollDirection;
    scrollSteps = std::abs(a);
    // Longer scrolls aim for a higher speed so they do not drag. Three steps give a target of 6
    // for kind 1 and 18 for the other kinds.
    scrollTargetSpeed = scrollKind == 1 ? 2.0f * float(scrollSteps) : 2.0f * float(scrollSteps * scrollSteps);
}

// ---- drawing

void Shop::drawSideBars() { DrawWideScreenBars(); }

void Shop::DrawFrame()
{
    // Positions count from the bottom left corner, so the top strip is at y 741 and the bottom one
    // at 0. The right strip starts at 996, which leaves 28 of the 1024 width.
    drawAtImageSize(texLeftPanel, 0, 0);
    drawAtImageSize(texRightPanel, 996, 0);
    drawAtImageSize(texTopPanel, 28, 741);
    drawAtImageSize(texBottomPanel, 28, 0);
}

void Shop::drawVariants()
{
    letterText.Draw();
    for (VariantButton& variant : variants)
        variant.Draw();
}

void Shop::DrawPage()
{
    Render::device->PushMatrix();
    // Slots are placed relative to their panel, so the matrix is moved to the panel and they slide
    // along with it. Variants are drawn after PopMatrix, in screen coordinates.
    if (premiumIteration() && premiumShopPanel) {
        premiumShopPanel->Draw();
        translate(premiumShopPanel->GetPosition());
    } else if (shopPanel) {
        shopPanel->DrawBackground();
        translate(shopPanel->GetPosition());
    }
    for (int i = firstPageSlot; i < pageEnd(); ++i) {
        slots[i].Draw(true);
        // Open variants suppress the slot tooltips, here and in DrawDesign.
        if (variants.empty())
            slots[i].DrawTooltip();
    }
    Render::device->PopMatrix();
    drawVariants();
}

void Shop::DrawDesign()
{
    if (designPanel) {
        designPanel->DrawBackground();
        // The strip is clipped to its window. The clip is given from the
        // bottom of the screen, as drawing counts; the device's view counts
        // from the top.
        Render::device->Begin2DViewport(designClip.x, kScreenHeight - designClip.y - designClip.height,
                                        designClip.width, designClip.height);
        // Inside the viewport the origin is the clip's corner, so that corner is taken off the
        // panel's position. A panel at (100, 50) with a clip at (60, 40) is drawn from (40, 10).
        translate(designPanel->GetPosition() - FPoint(float(designClip.x), float(designClip.y)));
        for (int i = DesignVisibleFirst(); i < DesignVisibleEnd(); ++i)
            designSlots[i].Draw(true);
        // The clip must end before the buttons, slider and tooltips are drawn, or they would be
        // cut to the strip's window. This is why tooltips have their own loop.
        Render::device->End2D();
        Render::device->SetScreenViewport();
        designPanel->DrawButtons();
        Render::device->PushMatrix();
        translate(designPanel->GetPosition());
        if (stepSlider)
            stepSlider->Draw();
        if (variants.empty())
            for (int i = DesignVisibleFirst(); i < DesignVisibleEnd(); ++i)
                designSlots[i].DrawTooltip();
        Render::device->PopMatrix();
    }
    drawVariants();
}

void Shop::DrawMainMenu() { drawPanel(usersPanel.get()); }

void Shop::DrawVevez() { vevez.Draw(); }

void Shop::drawPanels()
{
    drawPanel(menuPanel.get());
    drawPanel(shopPanelLeft.get());
    drawPanel(shopPanelRight.get());
    // The counter stands where the left shop panel is now.
    moneyCounter.Draw(shopPanelLeft ? shopPanelLeft->GetStatePosition("") : FPoint(0.0f, 0.0f));
    drawPanel(menuPanelLeft.get());
    if (gameInfo && gameInfo->ShowMoreGames())
        drawPanel(morePanel.get());
    drawPanel(extrasPanel.get());
    drawPanel(menuPanelRight.get());
    if (mode == ModeMainMenu)
        mainMenuLogo.Draw();
}

void Shop::drawLetter()
{
    // The letter in the post rides on the menu panel; an open letter fills
    // the screen where it is.
    const bool shifted = !letterReader.IsBusy() && menuPanel;
    Render::device->PushMatrix();
    if (shifted)
        translate(menuPanel->GetPosition() - FPoint(0.0f, kLetterPanelY));
    Render::PushAlpha(menuAlpha);
    letterReader.Draw();
    Render::PopAlpha();
    Render::device->PopMatrix();
}

void Shop::drawDeveloperLines()
{
    if (!gameInfo || !gameInfo->getGlobalBool("DevMode", false) || devLines.empty())
        return;
    Render::SetCurrentFont("arial");
    Render::PrintStringF(27.0f, 626.0f, "DadOviz", 1.0f, kLeftAligned, false, false);
    // Lines run downwards from the heading at 626 in steps of 14: the first is at 612, the second
    // at 598.
    for (std::size_t k = 0; k < devLines.size(); ++k)
        Render::PrintStringF(35.0f, 626.0f - 14.0f * float(k + 1), devLines[k], 1.0f, kLeftAligned, false, false);
}

void Shop::Draw()
{
    if (!Render::device)
        return;
    dialogPlayer.Draw();
    // A negative level is still the delay, so nothing is drawn. At level 0.5 the black rectangle
    // has alpha 50, and it never goes above 100.
    if (veilLevel > 0.0f && veilLevel <= 1.0f) {
        Render::device->EnableTexturing(false);
        Render::PushColor(Color(0, 0, 0, int(Lerp(0.0f, 100.0f, veilLevel))));
        Render::DrawRect(IRect(0, 0, kScreenWidth, kScreenHeight));
        Render::PopColor();
        Render::device->EnableTexturing(true);
    }
    // Without its settings the shop has nothing of its own to show.
    if (!settingsRead)
        return;
    // While the hall is busy (its editor is on) only the veil shows.
    if (hallBusy())
        return;
    const bool garden = gardenOnScreen();
    if (!garden) {
        if (mode == ModeMainMenu) {
            if (needBanner() && bannerPanel)
                bannerPanel->Draw();
            drawPanel(freemiumPanel.get());
        }
        // The newspaper is the exception because its frame has to be drawn over it, in its own
        // case below.
        if (!(mode == ModeStory && storyKind == StoryNewspaper)) {
            DrawFrame();
            drawSideBars();
        }
        switch (mode) {
        case ModeStory:
            // The kinds that return leave out the panels, letter, tooltip, developer lines and
            // task queue at the end. A letter breaks instead, since it needs drawLetter on top of
            // the page.
            switch (storyKind) {
            case StoryNewspaper:
                newspaper.Draw();
                DrawFrame();
                drawSideBars();
                return;
            case StoryLetter:
                DrawPage();
                break;
            case StoryPhone:
            case StoryMult:
                skipButtons.Layout(IPoint(0, 0), 1.0f);
                return;
            case StoryEndGame:
                drawPanel(finishPanel.get());
                return;
            case StoryDialog:
                return;
            default:
                break;
            }
            break;
        case ModeShop:
            // The help page stays up until its fade out has ended, not just while helpMode is set.
            if (helpMode || helpFade > 0.0f)
                DrawHelpPage();
            else
                DrawPage();
            break;
        case ModeDesign:
            if (helpMode || helpFade > 0.0f)
                DrawHelpDesign();
            else
                DrawDesign();
            break;
        case ModeVariants:
            drawVariants();
            break;
        case ModeMainMenu:
            DrawMainMenu();
            break;
        case ModeEye:
            // The eye mode shows the mode it was entered from. ModeVevez is not handled here but
            // after the switch, because it is also drawn with the garden on screen.
            if (previousMode == ModeDesign)
                DrawDesign();
            else if (previousMode == ModeShop)
                DrawPage();
            break;
        default:
            break;
        }
    } else {
        // With the garden on screen no shop page, design strip or main menu is drawn, only the
        // frame and the common parts below.
        DrawFrame();
        drawSideBars();
        if (mode == ModeStory && storyKind == StoryMult) {
            skipButtons.Layout(IPoint(0, 0), 1.0f);
            return;
        }
        if (mode == ModeStory && storyKind == StoryEndGame) {
            drawPanel(finishPanel.get());
            return;
        }
    }
    // The same condition as in Update; the two should change together, or the scene would be drawn
    // without moving.
    if (mode == ModeVevez || (mode == ModeEye && previousMode == ModeVevez)) {
        DrawVevez();
        if (garden && needBanner() && banner)
            banner->Draw();
    }
    // Order is depth from here on: the letter lies over the panels, the price tooltip over both,
    // and the task queue is drawn last.
    drawPanels();
    drawLetter();
    DrawPriceTooltip();
    drawDeveloperLines();
    taskQueue.Draw();
}
