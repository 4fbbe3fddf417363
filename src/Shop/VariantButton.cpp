/*
 * Runs one design button from its flight out of the slot until it is gone. The constructor takes
 * its data from the catalogue and lays the paths; Update moves t between 0 and 1 as the state
 * demands and samples the position from the paths. Draw paints there and records the hit rectangle
 * that the mouse methods test, so the mouse meets the button where it was last drawn, and one not
 * yet drawn cannot be hit. FlyOut and StartChosen switch the state, and the flight back and the
 * ending both lead to Gone.
 */
#include "Shop/VariantButton.h"

#include "Core/ResourceManagerImpl.h"
#include "GUI/TText.h"
#include "Hall/Hall.h"
#include "Interface/MoneyText.h"
#include "Interface/MyToolTip.h"
#include "Menus/MyCursor.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Shop/PurchaseSlot.h"
#include "Shop/Shop.h"
#include "Shop/SlotIcons.h"
#include "math/Color.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

constexpr int kNormalBlend = 0;
constexpr int kAdditiveBlend = 2;

int widthOf(const Render::Texture* texture) { return texture ? texture->GetTextureRect().width : 0; }
int heightOf(const Render::Texture* texture) { return texture ? texture->GetTextureRect().height : 0; }

void drawCentred(Render::Texture* texture)
{
    if (texture)
        texture->DrawAt(IPoint(-widthOf(texture) / 2, -heightOf(texture) / 2));
}

// The gradients are calculated from the keys, so this step has to follow the last addKey.
void keysFrom(SceneGraph::SplinePath<float>& path, float a, float b, float c)
{
    path.addKey(a);
    path.addKey(b);
    path.addKey(c);
    path.CalculateGradient(false);
}

} // namespace

// The tooltip and the price pointer are kept, not owned, and must stay valid as long as the button
// handles the mouse. Either may be null.
VariantButton::VariantButton(const SlotIcons& slotIcons, float startX, float startY, int purchase_, int variant_,
                             float delay_, int priceKind, MyToolTip* tooltip_, int* shownPrice_, IPoint target)
    : icon(slotIcons.GetIcon(purchase_, variant_)), delay(delay_), purchase(purchase_), variant(variant_),
      price(slotIcons.GetPrice(purchase_, variant_, priceKind)), tooltip(tooltip_), shownPrice(shownPrice_),
      textId(slotIcons.GetText(purchase_, variant_)), textWidth(slotIcons.GetTextWidth(purchase_)),
      tailSide(slotIcons.GetTailSide(purchase_)), tailFactor(slotIcons.GetTailFactor(purchase_, variant_))
{
    cell = Shop::LoadTexture("#Cell");
    shadow = cell;
    // The second design stands on the target, the others in a row around it.
    const IPoint base = target == IPoint(-1, -1) ? slotIcons.GetIconsPos(purchase) : target;
    // With base.x = 400, variants 0, 1 and 2 stand at 295, 400 and 505.
    const float targetX = float(base.x + (variant - 1) * kSpacing);
    const float targetY = float(base.y);
    keysFrom(pathX, startX, targetX, targetX);
    keysFrom(pathY, startY, targetY, targetY);
    keysFrom(scalePath, 1.0f, 1.05f, 0.0f);
    // Set here because Update leaves the position alone while the delay runs, and Draw may come
    // before that.
    position = FPoint(pathX.getGlobalFrame(0.0f), pathY.getGlobalFrame(0.0f));
}

IPoint VariantButton::GetTargetPosition() const
{
    return IPoint(int(pathX.getGlobalFrame(1.0f)), int(pathY.getGlobalFrame(1.0f)));
}

void VariantButton::Update(float dt)
{
    // The update that uses up the delay moves nothing yet: a delay of 0.1 with dt = 0.25 ends the
    // wait, and the flight begins on the next call.
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    switch (state) {
    case FlyingIn:
        // t grows by seconds, so the flight lasts one second; the clamp makes it end exactly on
        // the target.
        t += dt;
        if (t > 1.0f) {
            t = 1.0f;
            state = Shown;
        }
        break;
    case FlyingBack:
        t -= dt;
        if (t < 0.0f) {
            t = 0.0f;
            state = Gone;
        }
        break;
    case Ending:
        t += dt * chosenRate;
        if (t > 1.0f) {
            t = 0.0f;
            state = Gone;
        }
        // Leaves before the path lookup: in this state t measures the shrinking, and sampling the
        // paths with it would throw the button back to its slot.
        return;
    default:
        return;
    }
    position = FPoint(pathX.getGlobalFrame(t), pathY.getGlobalFrame(t));
}

void VariantButton::FlyOut(bool restart, float delay_)
{
    if (restart && state != FlyingIn) {
        state = FlyingIn;
        t = 0.0f;
        endedByPurchase = false;
    } else if (state != FlyingBack) {
        // t is kept, so a button turned round at t = 0.6 flies back from where it is and needs 0.6
        // seconds once the delay is over.
        state = FlyingBack;
    }
    delay = delay_;
}

void VariantButton::StartChosen(bool chosen_, float x)
{
    // A repeated call must not start the shrinking over.
    if (state == Ending)
        return;
    chosen = chosen_ ? 1.0f : 0.0f;
    // A delay still running would hold up the ending, since Update handles it before the state.
    delay = 0.0f;
    state = Ending;
    t = 0.0f;
    // The larger x, the slower the ending: x = 0 takes half a second, x = 1 a full one. x has to
    // stay below 2, or t would not grow and the button would never be gone.
    chosenRate = 2.0f - x;
    endedByPurchase = true;
}

bool VariantButton::underMouse(const IPoint& mouse) const
{
    // The button takes the mouse only in the second half of its flight in and while it stands in
    // place. The comparisons below are strict, so the border itself does not count.
    if (t <= 0.5f || (state != FlyingIn && state != Shown))
        return false;
    return mouse.x > hitRect.x && mouse.x < hitRect.x + hitRect.width && mouse.y > hitRect.y &&
           mouse.y < hitRect.y + hitRect.height;
}

int VariantButton::priceLineWidth() const
{
    // The design shown now has no price: the shop writes that it is the
    // player's already, centred 7 pixels right of the box's middle.
    if (current) {
        // A line shifted 7 pixels right needs 7 more on that side, and a box centred on its middle
        // must grow equally on both: a text of 100 pixels asks for 114.
        TText* already = Core::ResourceManagerImpl::Instance().GetText("AlreadyBuy");
        return already && Render::IsFontLoaded("BigMoney")
                   ? Render::GetStringWidthInFont(already->getText(), "BigMoney") + 2 * 7
                   : 0;
    }
    return PriceLineWidth(MoneyText(price), Shop::LoadTexture("#TooltipMoney"));
}

bool VariantButton::MouseMove(const IPoint& mouse, bool alreadyTaken)
{
    if (underMouse(mouse)) {
        if (!current && myCursor)
            myCursor->SetActive();
        bool madeHovered = false;
        // The tooltip is filled only on entering the button; further moves inside find hovered set
        // and skip this.
        if (!hovered && tooltip) {
            TText* text = Core::ResourceManagerImpl::Instance().GetText(textId);
            // The text is laid out again only when its width differs from the catalogue's; a width
            // of 0 keeps the text's own.
            if (text && textWidth > 0 && text->getStyle().width != textWidth) {
                TextStyle wide = text->getStyle();
                wide.width = std::int16_t(textWidth);
                text->replaceStyle(text->getStyle(), wide);
                text->update();
            }
            tooltip->SetText(text);
            tooltip->SetTailSide(tailSide, tailFactor);
            // The room under the text where the shop writes the price.
            tooltip->SetTailLength(kPriceRoom);
            tooltip->FitLine(priceLineWidth());
            tooltip->Show(false);
            tooltip->SetDelay(0.0f);
            // -1 stands for the design shown now, which has no price to write.
            if (shownPrice)
                *shownPrice = current ? -1 : price;
            madeHovered = true;
        }
        hovered = true;
        return madeHovered;
    }
    // Done once, on the first move that misses. A button that starts flying back or ending under
    // the mouse also comes here, as underMouse refuses those states; it hides its tooltip but
    // sends no message.
    if (hovered) {
        // Back to the scene's own design, unless another design took over.
        if (!alreadyTaken && (state == FlyingIn || state == Shown) && hallInstance)
            static_cast<GUI::Widget*>(hallInstance)->AcceptMessage(Message("ChangeTexOfPurchase", "-1"));
        if (tooltip)
            tooltip->Hide(0.5f);
    }
    hovered = false;
    return false;
}

bool VariantButton::MouseDown(const IPoint& mouse)
{
    if (state == FlyingBack || current || !underMouse(mouse))
        return false;
    pressed = true;
    return true;
}

bool VariantButton::MouseUp(const IPoint& mouse)
{
    // The press is cleared before any check, so a release elsewhere ends it. Otherwise a later
    // release over the button would pass for a click.
    const bool wasPressed = pressed;
    pressed = false;
    if (state == FlyingBack || current)
        return false;
    return wasPressed && underMouse(mouse);
}

// The shadow is the cell's own picture drawn in black, so it always has the cell's outline.
void VariantButton::drawShadow(float x, float y, float scale, int alpha) const
{
    if (!shadow || alpha <= 0)
        return;
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    Render::device->Scale(scale, scale, 1.0f);
    Render::PushColor(Color(0, 0, 0, alpha));
    drawCentred(shadow);
    Render::PopColor();
    Render::device->PopMatrix();
}

void VariantButton::drawCellAndIcon(float x, float y, float scale) const
{
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    Render::device->Scale(scale, scale, 1.0f);
    drawCentred(cell);
    drawCentred(icon);
    Render::device->PopMatrix();
}

void VariantButton::Draw()
{
    if (!Render::device)
        return;
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(position.x, position.y, 0.0f));
    if (state != Ending) {
        const bool lifted = hovered && !current;
        // The cell moves by (-lift, lift) and the shadow the opposite way. Hovering parts them by
        // 2 pixels each, and pressing, with -1, pushes them the other way.
        const float lift = lifted ? (pressed ? -1.0f : 2.0f) : 0.0f;
        float offset = 0.0f;
        int alpha = 100;
        if (t < 0.1f) {
            alpha = 0;
        } else if (t < 0.3f) {
            const float c = (t - 0.1f) / 0.2f;
            offset = 7.0f * c;
            alpha = int(Lerp(0.0f, 100.0f, c));
        }
        drawShadow(offset + lift, -offset - lift, 1.0f, alpha);
        if (lifted && pressed)
            Render::PushColor(Color(230, 230, 230, 255));
        drawCellAndIcon(-lift, lift, 1.0f);
        if (lifted && pressed)
            Render::PopColor();
        // A second, additive pass at a tenth of the strength brightens the hovered button. The
        // blend mode belongs to the device, so it is put back for whatever is drawn next.
        if (lifted && !pressed) {
            Render::device->SetBlendMode(kAdditiveBlend);
            Render::PushAlpha(0.1f);
            drawCellAndIcon(-lift, lift, 1.0f);
            Render::PopAlpha();
            Render::device->SetBlendMode(kNormalBlend);
        }
    } else if (chosen == 0.0f || current) {
        // A design not bought, or the one already shown, shrinks and fades evenly: at t = 0.25
        // both scale and opacity are 0.75.
        const float s = Lerp(1.0f, 0.0f, t);
        drawShadow(7.0f * s, -7.0f * s, s, 100);
        Render::PushAlpha(s);
        drawCellAndIcon(0.0f, 0.0f, s);
        Render::PopAlpha();
    } else {
        // The bought design follows scalePath instead, through 1.05 down to 0, and keeps its full
        // opacity.
        const float s = scalePath.getGlobalFrame(ease(t, 0.2f, 0.2f));
        drawShadow(7.0f * s, -7.0f * s, s, 100);
        drawCellAndIcon(0.0f, 0.0f, s);
    }
    Render::device->PopMatrix();
    const int w = widthOf(cell), h = heightOf(cell);
    // Centred on the position, as drawCentred draws: x = 300.6 and a width of 80 give a left edge
    // of 260. Lift and shrinking are left out, so hovering does not move the area under the mouse.
    hitRect = IRect(int(position.x) - w / 2, int(position.y) - h / 2, w, h);
}
