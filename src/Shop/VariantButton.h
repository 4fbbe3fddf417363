#pragma once
// One design of a purchase shown as a button in the scene: it flies out of
// its slot to its place, takes the mouse (its tooltip names the design and
// its price), flies back when the choice is left, and shrinks away when a
// design is bought, the bought one swelling a little and going last.
#include <string>

#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class MyToolTip;
class SlotIcons;
namespace Render {
class Texture;
}

class VariantButton
{
public:
    enum State { FlyingIn = 0, Shown = 1, FlyingBack = 2, Ending = 3, Gone = 4 };
    // Horizontal distance between the designs of one purchase.
    static constexpr int kSpacing = 105;
    // The extra height the price tooltip gets under its text for the price.
    static constexpr int kPriceRoom = 40;

    // target (-1, -1): the purchase's "PosIcons" point from the table.
    VariantButton(const SlotIcons& slotIcons, float startX, float startY, int purchase, int variant, float delay,
                  int priceKind, MyToolTip* tooltip, int* shownPrice, IPoint target);

    void Update(float dt);
    void Draw();
    bool IsGone() const { return state == Gone; }
    bool IsIdle() const { return state == Shown && delay <= 0.0f; }
    void FlyOut(bool restart, float delay);
    void StartChosen(bool chosen, float x);
    int GetPrice() const { return price; }
    void SetCurrent(bool on) { current = on; }
    IPoint GetTargetPosition() const;

    // Returns true when this move made the button hovered.
    bool MouseMove(const IPoint& mouse, bool alreadyTaken);
    bool MouseDown(const IPoint& mouse);
    // True when a press is released on the button.
    bool MouseUp(const IPoint& mouse);

    int GetState() const { return state; }
    float GetT() const { return t; }
    float GetDelay() const { return delay; }
    FPoint GetPosition() const { return position; }
    int GetPurchase() const { return purchase; }
    int GetVariant() const { return variant; }
    bool EndedByPurchase() const { return endedByPurchase; }
    bool IsHovered() const { return hovered; }
    bool IsPressed() const { return pressed; }
    bool IsCurrent() const { return current; }
    float GetChosenRate() const { return chosenRate; }
    IRect GetHitRect() const { return hitRect; }

private:
    bool underMouse(const IPoint& mouse) const;
    // The width of the line the shop writes under the tooltip's text.
    int priceLineWidth() const;
    void drawCellAndIcon(float x, float y, float scale) const;
    void drawShadow(float x, float y, float scale, int alpha) const;

    Render::Texture* icon = nullptr;
    Render::Texture* cell = nullptr;
    Render::Texture* shadow = nullptr;
    SceneGraph::SplinePath<float> pathX;
    SceneGraph::SplinePath<float> pathY;
    SceneGraph::SplinePath<float> scalePath;
    float t = 0.0f;
    float delay = 0.0f;
    FPoint position;
    int purchase = 0;
    int variant = 0;
    bool endedByPurchase = false;
    bool pressed = false;
    bool hovered = false;
    bool current = false;
    IRect hitRect = IRect(0, 0, 0, 0);
    int price = 0;
    float chosen = 0.0f;
    float chosenRate = 1.0f;
    int state = FlyingIn;
    MyToolTip* tooltip = nullptr;
    int* shownPrice = nullptr;
    std::string textId;
    int textWidth = 0;
    std::string tailSide;
    float tailFactor = 0.0f;
};
