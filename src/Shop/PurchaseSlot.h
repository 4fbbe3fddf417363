#pragma once
// The button of one purchase in the shop: on the page of four slots, where a
// purchase is bought, or on the design strip, where a bought purchase gets
// another design. It lifts under the mouse when the money covers its price,
// wiggles now and then to draw the eye, shows its name and price in a
// tooltip (flashing "no money" when the player cannot pay) and, once
// bought, a tick (page) or no lock any more (strip).
#include <functional>
#include <memory>
#include <string>

#include "GUI/TText.h"
#include "Shop/Lock.h"
#include "math/IPoint.h"

class MoneyCounter;
class MyToolTip;
class SlotIcons;
namespace Render {
class Texture;
}

class PurchaseSlot
{
public:
    // The cell's hit box and the step between neighbouring slots.
    static constexpr int kCellWidth = 98;
    static constexpr int kCellHeight = 78;

    PurchaseSlot(const SlotIcons& slotIcons, MoneyCounter* moneyCounter, Render::Texture* cell,
                 Render::Texture* shadowPicture, IPoint position, int index, bool design);
    ~PurchaseSlot();
    PurchaseSlot(PurchaseSlot&&) noexcept;
    PurchaseSlot& operator=(PurchaseSlot&&) noexcept;

    void Reset();
    void SetAvailable(bool on);
    // Not available: the shadow fades in after 0.4 s and the tick is wiped in.
    void SetAvailableAnimated(bool on);
    void SetIcon(Render::Texture* texture) { icon = texture; }
    Render::Texture* GetIcon() const { return icon; }
    IPoint GetPosition() const { return position; }
    void SetPosition(int x, int y);
    int GetPrice() const { return price; }
    int GetIndex() const { return index; }
    bool IsAvailable() const { return available; }
    bool IsHovered() const { return hovered; }
    void SetHighlighted() { highlighted = true; }
    void ClearHighlighted() { highlighted = false; }
    void SetBlocked(bool on);
    void HideTooltip();
    void HideTooltipNow();

    void SetSlideOffset(float offset) { slideOffset = offset; }
    float GetSlideOffset() const { return slideOffset; }
    // Moves the slot by its slide offset and swings its lock that way.
    void ApplySlide();
    void KickLock(float impulse);

    void StartWiggle(float amount);

    void Update(float dt);
    void Draw(bool withShadow);
    void DrawTooltip();

    // mouse: relative to the slot's panel; taken: shared by the slots of one
    // pass, so that only the first hovered slot counts.
    void MouseMove(const IPoint& mouse, bool* taken);
    bool MouseDown();
    bool MouseUp();
    void SignalNoMoney();

    bool IsDesign() const { return design; }
    bool IsPressed() const { return pressed; }
    bool IsBlocked() const { return blocked; }
    bool IsHighlighted() const { return highlighted; }
    float GetTickProgress() const { return tickProgress; }
    float GetWiggle() const { return wiggle; }
    float GetNoMoneyFlash() const { return noMoneyFlash; }
    const std::string& GetPriceText() const { return priceText; }
    MyToolTip& Tooltip() { return *tooltip; }
    const Lock& GetLock() const { return lock; }

private:
    bool affordable() const;
    bool inside(const IPoint& local) const;
    void drawCentred(Render::Texture* texture) const;
    void drawCellShadow(float x, float y) const;
    void drawIcon(float x, float y);
    void drawPrice();

    bool highlighted = false;
    Render::Texture* icon = nullptr;
    Render::Texture* tick = nullptr;
    Render::Texture* shadowPicture = nullptr;
    Render::Texture* cell = nullptr;
    Render::Texture* priceIcon = nullptr;
    std::unique_ptr<MyToolTip> tooltip;
    MoneyCounter* moneyCounter = nullptr;
    TText noMoneyText;
    float noMoneyFlash = 0.0f;
    IPoint position;
    IPoint homePosition;
    int index = 0;
    bool available = true;
    bool hovered = false;
    float tickProgress = 0.0f;
    bool blocked = false;
    float slideOffset = 0.0f;
    int price = 0;
    Lock lock;
    bool design = false;
    bool pressed = false;
    float wiggle = 0.0f;
    float wiggleRate = 0.605f;
    std::string priceText;
    float wigglePhase = 0.0f;
};

// A tooltip's price line at height y under a no-money flash (1 falling to
// 0; none at 0 or below): the price fades out, the words pop in, hold,
// shrink away and the price fades back. drawPrice draws the price line.
void DrawPriceOrNoMoney(float flash, TText& words, float y, const std::function<void()>& drawPrice);

// The width of a price line: the coin picture beside the price in the wider
// of the two fonts it is written in (the money covers it, or not).
int PriceLineWidth(const std::string& price, const Render::Texture* coin);
