// The buy flow: from a slot's click into the variants of its purchase, the
// scene's preview of the design under the mouse, paying for a design, and
// the price tooltip and help overlays drawn over the page and the strip.
#include "Shop/Shop.h"

#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Hall/Hall.h"
#include "Interface/MoneyText.h"
#include "Interface/MyToolTip.h"
#include "MM/Manager.h"
#include "People/MessageValues.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Shop/SlidingPanel.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

constexpr int kLeftAligned = 0;
constexpr int kCentred = 2;
constexpr int kNormalBlend = 0;
constexpr int kAdditiveBlend = 2;
// Measured from the price tooltip's box origin lowered by 5, because DrawPriceTooltip translates
// there before anything is printed.
constexpr float kPriceLineY = 104.0f;
constexpr int kScreenHeight = 768;
// The design strip's area: outside it no design slot is hovered.
constexpr int kStripLeft = 370;
constexpr int kStripRight = 760;
constexpr int kStripTop = 90;
const IPoint kCloseSlotTip(458, 123);

void playSample(const char* name)
{
    if (MM::soundManager)
        MM::soundManager->PlaySample(name, false);
}

void translate(float x, float y) { Render::device->Translate(math::Vector3(x, y, 0.0f)); }

int widthOf(const Render::Texture* texture) { return texture ? texture->GetTextureRect().width : 0; }

// A missing panel counts as standing at the origin, so a slot's own position then serves as its
// screen position.
FPoint positionOf(const SlidingPanel* panel) { return panel ? panel->GetPosition() : FPoint(0.0f, 0.0f); }

} // namespace

// ---- into the variants

void Shop::addVariants(int purchase, FPoint start, int priceKind)
{
    // The list is only appended to here. With four designs the start delays run 0.45, 0.30, 0.15
    // and 0. Each button is given the address of shownPrice, the field DrawPrice later prints, and
    // the price tooltip as a plain pointer that stays owned by the shop.
    const int n = slotIcons.GetIconCount(purchase);
    // The last design leaves first, the first design last.
    for (int i = 0; i < n; ++i)
        variants.emplace_back(slotIcons, start.x, start.y, purchase, i, float(n - 1 - i) * 0.15f, priceKind,
                              priceTooltip.get(), &shownPrice, IPoint(-1, -1));
    playSample("VariantFlyIn");
}

void Shop::EnterBuyMode(int a)
{
    // A bad index leaves before the counter, the modes or any panel has been touched.
    if (a < 0 || a >= int(slots.size()))
        return;
    // The count starts afresh for this group, so it has to be cleared before the first countedMove
    // below.
    movingPanels = 0;
    const Message cross("CrossBuyMode");
    countedMove(shopPanelRight.get(), "out", cross);
    countedMove(menuPanel.get(), "out", cross);
    SlidingPanel* page = pagePanel();
    // Slot positions are relative to their panel, hence the sum. It is taken before the page is
    // sent out, as the move may change the panel's position.
    const FPoint start = FPoint(slots[a].GetPosition()) + positionOf(page);
    countedMove(page, "out", cross);
    panelShift = 2;
    // leaveVariants swaps this back into mode, which is how the player returns to the page or
    // strip he came from.
    previousMode = mode;
    nextMode = ModeVariants;

    const int p = slots[a].GetIndex();
    if (priceTooltip)
        priceTooltip->SetPosition(slotIcons.GetTooltipPos(p));
    addVariants(a, start, SlotIcons::kFirstPrice);

    tellHall(Message("SetActivePurchase", Core::IntToString(a)));
    tellHall(Message("StopAnimationPurchase"));
    tellHall(Message("HideRewardTimer"));
    // Stays last: when no panel is left to wait for, the crossing completes inside this call, and
    // by then nextMode, the variants and the hall's active purchase must be in place.
    finishGroup(Handshake::CrossBuy);
}

void Shop::EnterDesignVariants(int a)
{
    if (a < 0 || a >= int(designSlots.size()))
        return;
    nextMode = ModeVariants;
    panelShift = 2;
    previousMode = mode;
    movingPanels = 0;
    const Message cross("CrossBuyMode");
    // Read before the strip starts to move, as in EnterBuyMode.
    const FPoint start = FPoint(designSlots[a].GetPosition()) + positionOf(designPanel.get());
    countedMove(shopPanelRight.get(), "out", cross);
    countedMove(menuPanel.get(), "out", cross);
    countedMove(designPanel.get(), "out", cross);

    // Restyling one object of the purchase costs less than the whole. An
    // answer without "num" has no active object.
    const Message answer =
        hallInstance ? static_cast<GUI::Widget*>(hallInstance)->QueryState(Message("GetDesignActiveObject")) : Message();
    const int objectIndex = MessageValues::Int(answer, "num", -1);
    const int priceKind = objectIndex == -1 ? SlotIcons::kDesignPrice : SlotIcons::kObjectPrice;

    if (priceTooltip)
        priceTooltip->SetPosition(slotIcons.GetTooltipPos(designSlots[a].GetIndex()));
    addVariants(a, start, priceKind);

    // The hall's number is one above the list index: 3 marks variants[2], while 0, like a missing
    // hall, gives -1 and marks none. The range check below also covers a number beyond the designs
    // just added.
    currentVariant = hallInstance ? hallInstance->GetDisplayVariant(a) - 1 : -1;
    if (currentVariant >= 0 && currentVariant < int(variants.size()))
        variants[currentVariant].SetCurrent(true);
    tellHall(Message("SetActivePurchase", Core::IntToString(a)));
    tellHall(Message("HideRewardTimer"));
    animating = false;
    finishGroup(Handshake::CrossBuy);
}

// ---- clicks on slots

bool Shop::pressPageSlots()
{
    for (int i = firstPageSlot; i < pageEnd(); ++i) {
        if (!slots[i].MouseDown())
            continue;
        // Too little money does not refuse the press: the slot signals it and the press still
        // counts as taken. releasePageSlots compares the money again, so such a slot does not
        // open.
        if (moneyCounter.GetMoney() < slots[i].GetPrice())
            slots[i].SignalNoMoney();
        return true;
    }
    return false;
}

bool Shop::pressDesignSlots()
{
    for (int i = DesignVisibleFirst(); i < DesignVisibleEnd(); ++i) {
        PurchaseSlot& slot = designSlots[i];
        if (slot.MouseDown()) {
            if (moneyCounter.GetMoney() < slot.GetPrice())
                slot.SignalNoMoney();
            if (tutorial.IsCurrentStep("TrainDesignFirst"))
                tutorial.CloseDialog();
            return true;
        }
        // Reached only when the slot refused the press. Showing the reason does not take the
        // press: the loop goes on, and the result is false unless a later slot takes it.
        if (slot.IsHovered() && helpTooltip) {
            // A locked slot says why it does not open.
            helpTooltip->SetText(Core::ResourceManagerImpl::Instance().GetText("CloseSlot"));
            helpTooltip->ShowAt(kCloseSlotTip);
            helpTooltip->SetDelay(0.0f);
            helpTooltip->HideAfter(3.0f);
        }
    }
    return false;
}

bool Shop::releasePageSlots()
{
    // A new choice opens only when the last one's variants have gone.
    if (!variants.empty())
        return false;
    for (int i = firstPageSlot; i < pageEnd(); ++i) {
        // MouseUp stands first so that a slot too dear to open still gets its release; with the
        // operands swapped the short circuit would skip it. Money equal to the price is enough.
        if (!slots[i].MouseUp() || moneyCounter.GetMoney() < slots[i].GetPrice())
            continue;
        if (gameInfo && !gameInfo->getBool("ShopEntered"))
            gameInfo->setBool("ShopEntered", true);
        EnterBuyMode(i);
        // While the step started here is current, pressVariants does not let a click beside the
        // variants leave them.
        if (tutorial.IsCurrentStep("TrainAfterFirstLevel2")) {
            tutorial.CloseDialog();
            startTrainWindow("TrainAfterFirstLevel3");
        }
        return true;
    }
    return false;
}

bool Shop::releaseDesignSlots()
{
    for (int i = DesignVisibleFirst(); i < DesignVisibleEnd(); ++i) {
        // The release is delivered before the money is compared, for the same reason as in
        // releasePageSlots.
        if (!designSlots[i].MouseUp() || moneyCounter.GetMoney() < designSlots[i].GetPrice())
            continue;
        EnterDesignVariants(i);
        return true;
    }
    return false;
}

// ---- clicks on variants

bool Shop::pressVariants(IPoint point)
{
    for (VariantButton& variant : variants) {
        if (!variant.MouseDown(point))
            continue;
        // The press is taken either way; without enough money it only raises the flash that
        // DrawPriceTooltip passes on, and releaseVariants then refuses to buy.
        if (moneyCounter.GetMoney() < variant.GetPrice()) {
            playSample("ClickNoMoney");
            noMoneyFlash = 1.0f;
        } else {
            playSample("ClickOnVariant");
        }
        return true;
    }
    // The design the purchase has already: it neither buys nor leaves, its
    // "AlreadyBuy" line glows.
    if (previousMode == ModeDesign && currentVariant >= 0 && currentVariant < int(variants.size())) {
        VariantButton& current = variants[currentVariant];
        // The loop above asked this button with its mark on. The mark is lifted just for this
        // second test and put back whatever the answer, so the design stays shown as the current
        // one.
        current.SetCurrent(false);
        const bool took = current.MouseDown(point);
        current.SetCurrent(true);
        if (took) {
            pricePulse = 1.0f;
            return true;
        }
    }
    // A click beside the variants leaves them only when modeTimer is negative, the tutorial is not
    // waiting for a choice and "ShowMinigameNow" is 0. The result is false even when it does
    // leave.
    if (modeTimer < 0.0f && !tutorial.IsCurrentStep("TrainAfterFirstLevel3") && playerInt("ShowMinigameNow", 0) == 0)
        leaveVariants();
    return false;
}

void Shop::leaveVariants()
{
    // The delays grow with the index: 0.19, 0.29, 0.39 and so on. The buttons stay in the list
    // while they fly, and releasePageSlots opens nothing until it is empty.
    for (std::size_t i = 0; i < variants.size(); ++i)
        variants[i].FlyOut(false, 0.1f * float(i) + 0.19f);
    tellHall(Message("SetDisActivePurchase"));
    tellHall(Message("ShowRewardTimer"));
    // Must come before PanelsInIfNeeded, which brings in the panels of the mode that is current
    // when it is called.
    std::swap(mode, previousMode);
    PanelsInIfNeeded();
}

bool Shop::releaseVariants(IPoint point)
{
    for (VariantButton& variant : variants) {
        // A release also counts as taken when buyVariant gives up for want of a hall.
        if (variant.MouseUp(point) && moneyCounter.GetMoney() >= variant.GetPrice()) {
            buyVariant(variant);
            return true;
        }
    }
    return false;
}

void Shop::buyVariant(VariantButton& bought)
{
    // Only a scene records a purchase in the player's progress: without the
    // hall the money would go and nothing be built.
    if (!hallInstance) {
        Core::LogError("Shop", "no hall takes the purchase of design " + Core::IntToString(bought.GetVariant()) +
                                   " of purchase " + Core::IntToString(bought.GetPurchase()) +
                                   "; nothing is bought or spent");
        return;
    }
    const int price = bought.GetPrice();
    // The amount is not checked here; releaseVariants has already made sure that the money covers
    // the price.
    moneyCounter.Spend(price, 0.0f);
    for (VariantButton& variant : variants) {
        // Compared by address: bought refers to an element of this same list, so nothing may be
        // added to or removed from the list while this method runs.
        if (&variant == &bought)
            variant.StartChosen(true, 0.65f);
        else
            variant.StartChosen(false, 0.0f);
    }
    // The developer's "+" key sets this flag for its own purchases, so it is cleared before "Buy"
    // goes out.
    if (gameInfo)
        gameInfo->setLocalBool("PlusBuy", false);
    // The message carries only the design. The purchase was named to the hall by
    // "SetActivePurchase" when the variants were opened.
    Message buy("Buy", Core::IntToString(bought.GetVariant()));
    buy.getVariables().setBool("from_designe", mode == ModeDesign);
    tellHall(buy);
    letterText.ShowMoney(price, bought.GetTargetPosition(), 0.5f);
    // Asked so that a change of the garden iteration is recorded.
    if (gameInfo)
        gameInfo->getGardenIter();
    if (tutorial.IsCurrentStep("TrainAfterFirstLevel3"))
        tutorial.CloseDialog();
}

// ---- the scene's preview

void Shop::previewDesignSlots(IPoint point)
{
    // The Enter methods set panelShift to 2, so the strip stops previewing once a purchase has
    // been chosen.
    if (panelShift != 0)
        return;
    // The slots compare in the panel's coordinates, while the strip's bounds on the next line are
    // screen coordinates and need the unconverted point.
    const IPoint local = designPanel ? point - designPanel->GetPosition().ToIPoint() : point;
    bool taken = point.x < kStripLeft || point.x > kStripRight || point.y > kStripTop;
    for (int i = DesignVisibleFirst(); i < DesignVisibleEnd(); ++i) {
        const bool before = taken;
        // Every visible slot gets the move, even when it is already taken. Outside the strip, for
        // example at x 800, taken starts as true, so no slot can claim the mouse.
        designSlots[i].MouseMove(local, &taken);
        // Told on every move over the slot, not only on entering it.
        if (!before && taken) {
            tellHall(Message("SetActivePurchase", Core::IntToString(i)));
            anySlotHovered = true;
        }
    }
    // anySlotHovered is set above but not cleared in this method. While variants are on screen
    // their purchase has to stay the active one.
    if (!anySlotHovered && variants.empty())
        tellHall(Message("SetDisActivePurchase"));
}

void Shop::previewVariants(IPoint point)
{
    bool newHover = false;
    // The loop does not stop at a hit: the later buttons still get the move, with newHover telling
    // them that one has reacted.
    for (VariantButton& variant : variants) {
        if (!variant.MouseMove(point, newHover))
            continue;
        newHover = true;
        tellHall(Message("ChangeTexOfPurchase", Core::IntToString(variant.GetVariant())));
        noMoneyFlash = 0.0f;
        pricePulse = 1.0f;
    }
}

// ---- drawing

void Shop::DrawPriceTooltip()
{
    if (!Render::device)
        return;
    if (priceTooltip) {
        priceTooltip->Draw();
        const float a = priceTooltip->GetAlpha();
        // One pulse when the tooltip has fully appeared.
        if (a == 1.0f && !priceShown) {
            // Acts as a latch: a tooltip that dips to half alpha and returns to 1 does not pulse
            // again; only a full fade to 0 rearms it.
            priceShown = true;
            pricePulse = 1.0f;
        }
        if (a <= 0.0f) {
            priceShown = false;
            noMoneyFlash = 0.0f;
        } else {
            Render::PushAlpha(a);
            Render::device->PushMatrix();
            const IPoint origin = priceTooltip->GetBoxOrigin() + IPoint(0, 5);
            translate(float(origin.x), float(origin.y));
            DrawPriceOrNoMoney(noMoneyFlash, noMoneyText, kPriceLineY, [this]() { DrawPrice(); });
            Render::device->PopMatrix();
            Render::PopAlpha();
        }
    }
    // In eye mode these two are held back, while the price tooltip above is drawn in every mode.
    if (mode != ModeEye) {
        if (helpTooltip)
            helpTooltip->Draw();
        if (panelTooltip)
            panelTooltip->Draw();
    }
}

void Shop::DrawPrice()
{
    const std::string font = moneyCounter.GetMoney() < shownPrice ? "NoMoney" : "BigMoney";
    Render::SetCurrentFont(font);
    // At exactly 0 or 1 there is no glow. In between it follows half a sine wave, strongest at
    // pricePulse 0.5 with an alpha of 0.7.
    const bool pulsing = pricePulse > 0.0f && pricePulse < 1.0f;
    const float glow = 0.7f * std::sin(math::Pi * pricePulse);
    // Prints the same text once more over the plain one, additively, and sets the normal blend
    // again for whatever is drawn next.
    const auto printGlow = [&](float x, const std::string& text, int align) {
        Render::device->SetBlendMode(kAdditiveBlend);
        Render::PushAlpha(glow);
        Render::PrintStringF(x, kPriceLineY, text, 1.0f, align, false, false);
        Render::PopAlpha();
        Render::device->SetBlendMode(kNormalBlend);
    };
    // A negative price stands for the design the purchase already has, so a line of text replaces
    // the sum and the coin.
    if (shownPrice < 0) {
        TText* already = Core::ResourceManagerImpl::Instance().GetText("AlreadyBuy");
        const std::string text = already ? already->getText() : std::string();
        Render::PrintStringF(7.0f, kPriceLineY, text, 1.0f, kCentred, false, false);
        if (pulsing)
            printGlow(7.0f, text, kCentred);
        return;
    }
    const std::string text = MoneyText(shownPrice);
    const int w = widthOf(texTooltipMoney);
    const int t = Render::GetStringWidthInFont(text, font);
    // Coin and sum are centred as a pair around 0. With a coin 40 wide and a text 100 wide the
    // text starts at -34 and ends at 66, and the coin starts at -70.
    const float x = float((w - t) / 2 - 4);
    Render::PrintStringF(x, kPriceLineY, text, 1.0f, kLeftAligned, false, false);
    if (pulsing)
        printGlow(x, text, kLeftAligned);
    // Without its coin picture the line still glows; only the coin is left out.
    if (!texTooltipMoney)
        return;
    const IPoint coin((-t - w) / 2, 100);
    if (pulsing) {
        Render::device->PushMatrix();
        translate(float(coin.x), float(coin.y));
        // As pricePulse falls from 1 to 0, this argument runs from 0 to 1.
        Render::DrawTextureBlick(*texTooltipMoney, 10, 10, 3.0f, 1.0f - pricePulse, 20, 255, 255, 255, true);
        Render::device->PopMatrix();
    } else {
        texTooltipMoney->DrawAt(coin);
    }
}

void Shop::DrawHelpPage()
{
    DrawPage();
    // The page itself has been drawn by now; without a first slot only its highlighted copy is
    // left out.
    if (firstPageSlot < 0 || firstPageSlot >= int(slots.size()) || !Render::device)
        return;
    Render::device->PushMatrix();
    if (shopPanel) {
        const FPoint at = shopPanel->GetPosition();
        translate(at.x, at.y);
    }
    Render::PushAlpha(Lerp(0.0f, 255.0f, helpFade) / 255.0f);
    slots[firstPageSlot].Draw(false);
    slots[firstPageSlot].DrawTooltip();
    Render::PopAlpha();
    Render::device->PopMatrix();
}

void Shop::DrawHelpDesign()
{
    DrawDesign();
    if (!designPanel || !Render::device)
        return;
    // The y is turned from a distance below the top into one above the bottom: with the default
    // clip, 768 - 0 - 107 = 661.
    Render::device->Begin2DViewport(designClip.x, kScreenHeight - designClip.y - designClip.height,
                                    designClip.width, designClip.height);
    // Inside the viewport the origin is the clip's corner, so the clip's offset is taken off the
    // panel's position.
    const FPoint at = designPanel->GetPosition() - FPoint(float(designClip.x), float(designClip.y));
    translate(at.x, at.y);
    Render::PushAlpha(std::clamp(Lerp(0.0f, 255.0f, helpFade) / 255.0f, 0.0f, 1.0f));
    // Shows the two slots after designFirst: at -1 these are slots 0 and 1. Indices outside the
    // list are skipped.
    for (int k = 1; k <= 2; ++k) {
        const int i = designFirst + k;
        if (i < 0 || i >= int(designSlots.size()))
            continue;
        // The highlight lasts for this one draw and is cleared again, so the ordinary strip does
        // not show it.
        designSlots[i].SetHighlighted();
        designSlots[i].Draw(k == 1);
        designSlots[i].ClearHighlighted();
    }
    Render::PopAlpha();
    Render::device->End2D();
    // Gives the whole screen back to what is drawn after the strip; otherwise it would stay
    // confined to the clip.
    Render::device->SetScreenViewport();
}
