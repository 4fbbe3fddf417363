/*
 * Runs one purchase button from mouse state and a few timers. MouseMove decides hovered, on which
 * MouseDown and MouseUp depend, so it has to come first; Update advances the timers that Draw and
 * DrawTooltip turn into fades, wiggles and flashes. The slot only reads the money: MouseUp reports
 * a click on an available slot, and the caller does the buying and answers with calls such as
 * SetAvailableAnimated or SignalNoMoney. The tooltip has its own draw call, so it can be painted
 * over neighbouring slots.
 */
#include "Shop/PurchaseSlot.h"

#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "Interface/MyToolTip.h"
#include "MM/Manager.h"
#include "Menus/MyCursor.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Results/StatAddress.h"
#include "Shop/MoneyCounter.h"
#include "Shop/Shop.h"
#include "Shop/SlotIcons.h"
#include "math/Color.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

constexpr int kLeftAligned = 0;
constexpr int kCentred = 2;
// The design the slot shows before anything is bought: the third.
constexpr int kIconDesign = 2;
constexpr float kPriceY = 90.0f;

// A null picture counts as 0 pixels, so the layout sums below need no checks of their own.
int heightOf(const Render::Texture* texture) { return texture ? texture->GetTextureRect().height : 0; }
int widthOf(const Render::Texture* texture) { return texture ? texture->GetTextureRect().width : 0; }

void playSample(const char* name)
{
    if (MM::soundManager)
        MM::soundManager->PlaySample(name, false);
}

void translate(float x, float y) { Render::device->Translate(math::Vector3(x, y, 0.0f)); }

} // namespace

PurchaseSlot::PurchaseSlot(const SlotIcons& slotIcons, MoneyCounter* moneyCounter_, Render::Texture* cell_,
                           Render::Texture* shadowPicture_, IPoint position_, int index_, bool design_)
    : icon(slotIcons.GetIcon(index_, kIconDesign)), shadowPicture(shadowPicture_), cell(cell_),
      priceIcon(Shop::LoadTexture("#TooltipMoney")), moneyCounter(moneyCounter_), position(position_),
      homePosition(position_), index(index_), price(slotIcons.GetMinPrice(index_, design_)), design(design_),
      priceText(slotIcons.GetPriceText(index_, design_))
{
    // Only a page slot has a tick; a design slot carries the lock instead.
    if (!design)
        tick = Shop::LoadTexture("#ShadowSlotTick");
    tooltip = std::make_unique<MyToolTip>("", IPoint(0, heightOf(cell) / 2 - 10), IPoint(0, 0), 200, "#HintMarket",
                                          false);
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    tooltip->SetText(resources.GetText(slotIcons.GetName(index)));
    // The price line's room under the name.
    tooltip->SetTailLength(heightOf(priceIcon));
    // A short name must not leave the price hanging over the box's edges.
    tooltip->FitLine(PriceLineWidth(priceText, priceIcon));
    if (TText* words = resources.GetText("NoMoney"))
        noMoneyText = *words;
    if (design)
        lock.Init();
}

// Defined here, where MyToolTip is a complete type: the header only declares it, and destroying
// the unique_ptr needs the full class.
PurchaseSlot::~PurchaseSlot() = default;
PurchaseSlot::PurchaseSlot(PurchaseSlot&&) noexcept = default;
PurchaseSlot& PurchaseSlot::operator=(PurchaseSlot&&) noexcept = default;

void PurchaseSlot::Reset()
{
    // Undoes SetPosition and ApplySlide by going back to the constructor's position. The pressed
    // state, the highlight, the no-money flash and the lock's swing are left as they are.
    position = homePosition;
    slideOffset = 0.0f;
    hovered = false;
    available = true;
    blocked = false;
    tickProgress = 0.0f;
    wiggle = 0.0f;
}

void PurchaseSlot::SetAvailable(bool on)
{
    available = on;
    // 1 is the end of the animation: shadow and tick show in full at once.
    tickProgress = on ? 0.0f : 1.0f;
}

void PurchaseSlot::SetAvailableAnimated(bool on)
{
    available = on;
    wiggle = 0.0f;
    // A start below zero holds the change back for a moment after the buy.
    tickProgress = on ? 0.0f : -0.4f;
}

void PurchaseSlot::SetPosition(int x, int y)
{
    position = IPoint(x, y);
    slideOffset = 0.0f;
}

void PurchaseSlot::SetBlocked(bool on)
{
    blocked = on;
    if (on)
        tooltip->Reset();
}

void PurchaseSlot::HideTooltip() { tooltip->Hide(0.0f); }

void PurchaseSlot::HideTooltipNow() { tooltip->Reset(); }

void PurchaseSlot::ApplySlide()
{
    // The direction is read before the offset is cleared. The cast drops any fraction, so an
    // offset of 97.6 moves the slot by 97.
    const bool forward = slideOffset > 0.0f;
    position.x += int(slideOffset);
    KickLock(forward ? RandomFloatBetween(2.0f, 3.0f) : -RandomFloatBetween(2.0f, 3.0f));
    slideOffset = 0.0f;
}

void PurchaseSlot::KickLock(float impulse)
{
    if (design && !available)
        lock.Kick(impulse);
}

// Without a counter nothing is affordable; money equal to the price is enough.
bool PurchaseSlot::affordable() const { return moneyCounter && moneyCounter->GetMoney() >= price; }

void PurchaseSlot::StartWiggle(float amount)
{
    // An amount above 1 starts with a pause, because drawIcon moves the slot only while wiggle is
    // between 0 and 1.
    if (available && moneyCounter && moneyCounter->GetMoney() > price)
        wiggle = amount;
}

void PurchaseSlot::Update(float dt)
{
    if (!available)
        tickProgress = std::min(1.0f, tickProgress + dt);
    if (design && !available)
        lock.Update(dt);
    tooltip->Update(dt);
    // From 1 the flash lasts about 1.7 seconds.
    if (noMoneyFlash > 0.0f)
        noMoneyFlash -= 0.6f * dt;
    // Above 1 the value falls in real time, below it at wiggleRate: 1.5 waits half a second, then
    // wiggles for about 1.65 seconds.
    if (wiggle > 0.0f)
        wiggle -= wiggle < 1.0f ? dt * wiggleRate : dt;
    wigglePhase += 32.0f * dt;
}

bool PurchaseSlot::inside(const IPoint& local) const
{
    // local is measured from the cell's corner. The bounds are tested before the pixel lookup, and
    // a see-through pixel of the cell does not count as a hit.
    if (local.x <= 0 || local.x >= kCellWidth || local.y <= 0 || local.y >= kCellHeight)
        return false;
    return cell && !cell->IsTransparent(local.x, local.y);
}

void PurchaseSlot::MouseMove(const IPoint& mouse, bool* taken)
{
    // Another slot already has the mouse, so this one gives up its hover and tooltip.
    if (taken && *taken) {
        tooltip->Hide(0.0f);
        hovered = false;
        return;
    }
    // position is the cell's centre; adding half the size turns the mouse into corner coordinates,
    // so in a cell 98 wide the centre reads 49.
    const IPoint local = mouse - position + IPoint(widthOf(cell) / 2, heightOf(cell) / 2);
    const bool in = inside(local);
    // A bought or sliding slot shows no tooltip but can still be hovered, which lets MouseDown
    // react to a click on a locked one. A blocked slot loses its hover.
    if (blocked || slideOffset != 0.0f || !available) {
        if (hovered)
            tooltip->Hide(0.0f);
        hovered = !blocked && in;
    } else if (!in) {
        tooltip->Hide(0.0f);
        hovered = false;
    } else {
        if (myCursor)
            myCursor->SetActive();
        // Show is called only on entering, not on each move within the slot.
        if (!hovered) {
            tooltip->Show(false);
            tooltip->SetDelay(0.0f);
        }
        hovered = true;
    }
    if (hovered && taken)
        *taken = true;
}

bool PurchaseSlot::MouseDown()
{
    // Returns true only for an available slot. A press on a bought one is still recorded, and
    // answered with a sound and a swing of the lock.
    if (!hovered)
        return false;
    pressed = true;
    if (available) {
        playSample("ClickOnSlot");
        if (myCursor)
            myCursor->SetPressed();
        return true;
    }
    if (gameInfo && !gameInfo->HintWasShowed("TrainDesignButton")) {
        // Static, so it is built on the first such click and then shared by all slots.
        static StatAddress shop("Shop", "Shop");
        shop.Send(Message("ShowDesignButton"));
    }
    if (!blocked) {
        if (design) {
            // Lock::Kick limits the speed to 7, so from rest any draw above 7 swings equally far,
            // and it ignores the kick while the lock is still fast.
            const float kick = RandomFloatBetween(4.0f, 10.0f);
            lock.Kick(RandomBetween(0, 2) == 0 ? -kick : kick);
            playSample("ClickLock");
        } else {
            playSample("ClickNoActiveSlot");
        }
    }
    return false;
}

bool PurchaseSlot::MouseUp()
{
    // A click needs both press and release on the slot; pressed is cleared either way, so a
    // release elsewhere cannot complete a click later.
    const bool wasPressed = hovered && pressed;
    pressed = false;
    if (!wasPressed)
        return false;
    // While the no-money flash runs the tooltip stays up to show it. Otherwise an available slot
    // drops its hover too, so the next MouseMove counts as entering and shows the tooltip again.
    if (noMoneyFlash <= 0.0f) {
        tooltip->Hide(0.0f);
        if (available)
            hovered = false;
    }
    return available;
}

void PurchaseSlot::SignalNoMoney()
{
    noMoneyFlash = 1.0f;
    playSample("ClickNoMoney");
}

void PurchaseSlot::drawCentred(Render::Texture* texture) const
{
    if (texture)
        texture->DrawAt(IPoint(-widthOf(texture) / 2, -heightOf(texture) / 2));
}

void PurchaseSlot::drawCellShadow(float x, float y) const
{
    if (!cell)
        return;
    Render::PushColor(Color(0, 0, 0, 100));
    cell->DrawAt(IPoint(int(x) - widthOf(cell) / 2, int(y) - heightOf(cell) / 2));
    Render::PopColor();
}

void PurchaseSlot::drawIcon(float x, float y)
{
    // x and y are not used here: Draw passes an offset only for an affordable slot.
    if (!affordable()) {
        drawCentred(cell);
        Render::PushAlpha(0.75f);
        drawCentred(icon);
        Render::PopAlpha();
        return;
    }
    Render::device->PushMatrix();
    translate(x, y);
    // As wiggle falls from 1 to 0, w rises and falls twice, peaking at 0.75 and 0.25, so the slot
    // shakes in two bursts of up to 6 degrees. The shadow is drawn before the second translate and
    // stays behind while the cell lifts by up to 2 pixels.
    if (wiggle > 0.0f && wiggle < 1.0f && !hovered) {
        const float w = std::fabs(std::sin(2.0f * math::Pi * wiggle));
        Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), std::sin(wigglePhase) * 6.0f * w);
        drawCellShadow(0.0f, 0.0f);
        translate(-2.0f * w, 2.0f * w);
    }
    drawCentred(cell);
    drawCentred(icon);
    Render::device->PopMatrix();
}

void PurchaseSlot::Draw(bool withShadow)
{
    if (!Render::device)
        return;
    Render::device->PushMatrix();
    translate(float(position.x) + slideOffset, float(position.y));
    // A highlighted slot splits its parts between the two kinds of call: with shadow it draws cell
    // and icon, without it the shadow picture and a design slot's lock. Lift, tick and fade are
    // left out.
    if (highlighted) {
        if (withShadow) {
            drawIcon(0.0f, 0.0f);
        } else {
            drawCentred(shadowPicture);
            if (design)
                lock.Draw();
        }
        Render::device->PopMatrix();
        return;
    }
    if (!(available && hovered && affordable())) {
        drawIcon(0.0f, 0.0f);
    } else if (!pressed) {
        // Lifted: the cell's shadow stays down while the cell rises.
        drawCellShadow(2.0f, -2.0f);
        drawIcon(-2.0f, 2.0f);
    } else {
        Render::PushColor(Color(230, 230, 230, 255));
        drawIcon(1.0f, -1.0f);
        Render::PopColor();
    }
    if (!available) {
        // drawIcon dims the icon when money is short, so a bought page slot gets it again at full
        // strength; a design slot does so only while tickProgress is exactly 0.
        if (!(design && tickProgress != 0.0f))
            drawCentred(icon);
        // After SetAvailableAnimated(false) the progress runs from -0.4 to 1: the shadow is full
        // at 2/3, and the tick is wiped in over the second half, half of it showing at 0.75.
        Render::PushAlpha(std::clamp(1.5f * tickProgress, 0.0f, 1.0f));
        if (withShadow)
            drawCentred(shadowPicture);
        if (design)
            lock.Draw();
        Render::PopAlpha();
        if (!design && withShadow && tick)
            Render::DrawTextureProgress(*tick, float(-widthOf(tick) / 2), float(-heightOf(tick) / 2),
                                        std::max(0.0f, 2.0f * (tickProgress - 0.5f)), 5.0f);
    }
    Render::device->PopMatrix();
}

void PurchaseSlot::drawPrice()
{
    const bool short_ = !moneyCounter || moneyCounter->GetMoney() < price;
    const std::string font = short_ ? "NoMoney" : "BigMoney";
    // Coin and price are centred as one line: with a coin 30 wide and a price 50 wide the coin
    // starts at -40 and ends at -10, and the text starts at -14, 4 pixels into the coin's box. The
    // font is chosen first because the width depends on it.
    const int w = widthOf(priceIcon);
    const int t = Render::GetStringWidthInFont(priceText, font);
    Render::SetCurrentFont(font);
    Render::PrintStringF(float((w - t) / 2 - 4), kPriceY, priceText, 1.0f, kLeftAligned, false, false);
    if (priceIcon)
        priceIcon->DrawAt(IPoint((-w - t) / 2, 86));
}

void PurchaseSlot::DrawTooltip()
{
    if (!available || !Render::device)
        return;
    Render::device->PushMatrix();
    const float a = tooltip->GetAlpha();
    // An invisible tooltip cancels the flash, so the next one to appear opens with the price.
    if (a <= 0.0f) {
        noMoneyFlash = 0.0f;
        Render::device->PopMatrix();
        return;
    }
    translate(float(position.x) + slideOffset, float(position.y));
    tooltip->Draw();
    // The price line fades together with the box drawn beneath it.
    Render::PushAlpha(a);
    DrawPriceOrNoMoney(noMoneyFlash, noMoneyText, kPriceY, [this]() { drawPrice(); });
    Render::PopAlpha();
    Render::device->PopMatrix();
}

int PriceLineWidth(const std::string& price, const Render::Texture* coin)
{
    // With neither font loaded the result is the coin's width alone.
    int widest = 0;
    // A font not loaded yet is not measured here: drawing the line says so.
    for (const char* font : {"BigMoney", "NoMoney"})
        if (Render::IsFontLoaded(font))
            widest = std::max(widest, Render::GetStringWidthInFont(price, font));
    return widthOf(coin) + widest;
}

void DrawPriceOrNoMoney(float flash, TText& words, float y, const std::function<void()>& drawPrice)
{
    if (flash <= 0.0f) {
        drawPrice();
        return;
    }
    // Over the flash the price fades out, the words pop in, hold, shrink
    // away and the price fades back.
    const float d = 7.0f * flash;
    if (d > 6.0f || d <= 1.0f) {
        Render::PushAlpha(d > 6.0f ? d - 6.0f : 1.0f - d);
        drawPrice();
        Render::PopAlpha();
        return;
    }
    // The bounce is 0 at every whole d, so the scale does not jump where one phase meets the next.
    const float bounce = 0.03f * std::sin((d - 6.0f) * math::Pi);
    float s = 1.0f + bounce;
    float alpha = 1.0f;
    if (d > 5.0f) {
        // At flash 0.8, d is 5.6: the words have an alpha of 0.4 and a scale of 0.7 before the
        // bounce.
        s = Lerp(0.5f, 1.0f, 6.0f - d) + bounce;
        alpha = 6.0f - d;
    } else if (d <= 2.0f) {
        s = Lerp(0.5f, 1.0f, d - 1.0f) + bounce;
        alpha = d - 1.0f;
    }
    Render::PushAlpha(alpha);
    Render::SetCurrentFont("NoMoney");
    // The flash's scale on top of the scale the text table gives the words.
    Render::PrintStringF(0.0f, y, words.getText(), s * words.getStyle().yScale, kCentred, false, false);
    Render::PopAlpha();
}
