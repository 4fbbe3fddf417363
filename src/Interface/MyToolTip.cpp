/*
 * Runs a hint box on three flags, shown, fading and waiting. Show and Hide only set the ends of a
 * fade and its wait; Update counts the wait, then moves alpha between the ends and stores the
 * drawnAlpha that Draw uses. The box is measured from the text, the second line and the inset,
 * never smaller than the frame's border, and Draw moves it by the placement shift before drawing
 * frame, tail and text. Exclusive boxes share the static current, through which the next one shown
 * takes over the fade of the one before.
 */
#include "Interface/MyToolTip.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/TText.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

MyToolTip* MyToolTip::current = nullptr;

namespace {

// The part of the screen the box keeps inside when it keeps on screen.
constexpr int kScreenRight = 1020;
constexpr int kScreenTop = 760;
constexpr int kShiftKey = 16;

struct FrameStyle
{
    const char* id;
    BoxMargins margins;
    BoxMargins inset;
    bool noShowDelay;
};

// The last row serves every other id.
const FrameStyle kFrameStyles[] = {
    {"#HintMarket", {20, 20, 70, 24}, {15, 15, 65, 15}, false},
    {"#HintWindow", {28, 30, 29, 30}, {15, 15, 12, 14}, false},
    {"#tooltipTexture", {28, 30, 29, 30}, {30, 30, 24, 28}, false},
    {"#GUI_TooltipTexture", {14, 15, 14, 15}, {15, 15, 12, 14}, true},
    {"", {28, 30, 29, 30}, {15, 15, 12, 14}, false},
};

const FrameStyle& StyleOf(const std::string& id)
{
    for (const FrameStyle& style : kFrameStyles)
        if (id == style.id)
            return style;
    return kFrameStyles[std::size(kFrameStyles) - 1];
}

} // namespace

MyToolTip::MyToolTip(const std::string& textId, IPoint anchor_, IPoint offset_, int width_,
                     const std::string& frameTextureId, bool keepOnScreen_)
    : anchor(anchor_), width(width_), offset(offset_), keepOnScreen(keepOnScreen_)
{
    auto& resources = Core::ResourceManagerImpl::Instance();
    frameTexture = resources.GetTexture(frameTextureId);
    tailBottomTexture = resources.GetTexture("#HintMarketBottomTriangle");
    tailTopTexture = resources.GetTexture("#HintMarketTopTriangle");
    tailRightTexture = resources.GetTexture("#HintMarketRightTriangle");
    // Only a box that keeps on screen waits by default, half a second; the style's noShowDelay
    // below overrides even that.
    showDelay = keepOnScreen ? 0.5f : 0.0f;
    const FrameStyle& style = StyleOf(frameTextureId);
    frameMargins = style.margins;
    textInset = style.inset;
    if (style.noShowDelay)
        showDelay = 0.0f;
    // The margins and the inset must be set before this, because SetText measures the width from
    // them.
    if (!textId.empty())
        SetText(resources.GetText(textId));
    SetAppearMode(2);
}

MyToolTip::~MyToolTip()
{
    // The pointer is shared by the exclusive boxes; left set, the next Show would call into a
    // destroyed object.
    if (current == this)
        current = nullptr;
}

void MyToolTip::SetText(TText* newText)
{
    if (newText && newText == text)
        return;
    text = newText;
    UpdateWidth();
}

void MyToolTip::SetSecondLine(const std::string& line, const std::string& font)
{
    secondLine = line;
    secondLineFont = font;
    secondLineHeight = Render::GetFontHeight("money_middle");
    width = std::max(width, Render::GetStringWidthInFont(line, font));
    if (minWidth > 0)
        width = std::max(width, minWidth);
}

void MyToolTip::SetAppearMode(int mode)
{
    scaleCurve.Clear();
    alphaCurve.Clear();
    if (mode == 1) {
        for (float key : {0.5f, 0.9f, 1.0f})
            scaleCurve.addKey(key);
    } else if (mode == 2) {
        scaleCurve.addKey(1.0f);
        scaleCurve.addKey(1.0f);
    }
    if (mode == 1 || mode == 2) {
        alphaCurve.addKey(0.0f);
        alphaCurve.addKey(1.0f);
    }
    scaleCurve.CalculateGradient(false);
    alphaCurve.CalculateGradient(false);
}

void MyToolTip::Show(bool keepPending)
{
    // A box waiting to fade out has shown false and alpha 1. With its wait cancelled, the code
    // below starts a fade from 1 to 1, which the next Update ends at once, so the box simply
    // stays.
    if (!keepPending && fading && waiting) {
        fading = false;
        waiting = false;
    }
    // Cleared even when the box is already shown, so each repeated Show holds off Hide until
    // another Update has run.
    updatedSinceShow = false;
    // A fade still running in either direction is left to finish; a Show that meets a fade-out has
    // to be repeated after it.
    if (shown || fading)
        return;
    shown = true;
    fadeFrom = alpha;
    fadeTo = 1.0f;
    fadeElapsed = 0.0f;
    fading = true;
    if (fadeFrom == 0.0f) {
        waiting = true;
        wait = showDelay;
        waitElapsed = 0.0f;
    }
    if (!exclusive)
        return;
    if (current && current != this) {
        // The box showing hands its fade over, so the hint seems to move.
        const float handed = current->GetAlpha();
        alpha = fadeFrom = handed;
        current->Reset();
        if (handed > 0.0f)
            waiting = false;
    }
    current = this;
}

// The position is set even when Show returns early, so a box already showing follows the point.
void MyToolTip::ShowAt(IPoint point)
{
    Show(true);
    SetPosition(point);
}

void MyToolTip::Hide(float extraDelay)
{
    if (!shown || !updatedSinceShow)
        return;
    shown = false;
    fadeFrom = alpha;
    fadeTo = 0.0f;
    fadeElapsed = 0.0f;
    // Only a fully shown box waits before fading; one caught partway turns back at once from its
    // present alpha. A box hidden during its show delay counts that wait again from zero, with
    // alpha staying at 0.
    if (fadeFrom == 1.0f) {
        waiting = true;
        wait = hideDelay + extraDelay;
        waitElapsed = 0.0f;
        alpha = 1.0f;
    } else if (waitElapsed > 0.0f) {
        waitElapsed = 0.0f;
    }
    fading = true;
}

// Needs neither an earlier Show nor an Update, unlike Hide: the state is set as if a fade-in had
// just ended.
void MyToolTip::HideAfter(float delay)
{
    shown = false;
    alpha = 1.0f;
    fadeFrom = 1.0f;
    fadeTo = 0.0f;
    fadeElapsed = 0.0f;
    waiting = true;
    wait = hideDelay + delay;
    waitElapsed = 0.0f;
    fading = true;
}

// Leaves current as it is; a reset box found there hands over alpha 0, which gives the next box
// nothing to continue from.
void MyToolTip::Reset()
{
    shown = false;
    alpha = 0.0f;
    fading = false;
    waiting = false;
}

void MyToolTip::SetExclusive(float hideDelay_)
{
    hideDelay = hideDelay_;
    exclusive = true;
}

void MyToolTip::SetTailSide(const std::string& side, float position)
{
    tailPosition = position;
    if (side == "Top")
        tailSide = 0;
    else if (side == "Bottom")
        tailSide = 1;
    else if (side == "Right")
        tailSide = 3;
    else
        tailSide = 2;
}

void MyToolTip::SetAnchorCentred(IPoint point, bool plain)
{
    anchor = point;
    if (!plain)
        anchor = anchor + IPoint(-width / 2, GetFrameHeight() / 2);
}

void MyToolTip::Update(float dt)
{
    if (fading && waiting) {
        waitElapsed += dt;
        // The update that ends the wait does not move alpha; the fade starts with the next one.
        if (waitElapsed > wait) {
            waiting = false;
            waitElapsed = 0.0f;
        }
    } else if (fading) {
        fadeElapsed += dt;
        const float span = std::abs(fadeTo - fadeFrom);
        // Dividing by the span keeps one speed for all fades: with fadeTime 0.1, going from 0 to 1
        // takes 0.1 s and from 0.4 to 1 takes 0.06 s. Equal ends would divide by zero, so 1000
        // finishes the fade at once.
        const float progress = span == 0.0f ? 1000.0f : fadeElapsed / span / fadeTime;
        if (progress > 1.0f) {
            alpha = fadeTo;
            fading = false;
            if (alpha == 0.0f && exclusive && current == this)
                current = nullptr;
        } else {
            alpha = Lerp(fadeFrom, fadeTo, progress);
        }
    }
    updatedSinceShow = true;
    drawnAlpha = GetDrawnAlpha();
}

float MyToolTip::GetDrawnAlpha() const { return math::clamp(0.0f, 1.0f, alphaCurve.getGlobalFrame(alpha)); }

IPoint MyToolTip::textSize() const { return text ? text->getSize() : IPoint(0, 0); }

int MyToolTip::boxHeight() const
{
    // With "#HintWindow" (inset 12 + 14, border 29 + 30) and no second line, a text 40 high gives
    // 66, while one 20 high gives 46 and is raised to 59. The tail's room is not included.
    const int h = textSize().y + secondLineHeight + textInset.low + textInset.high;
    return std::max(h, frameMargins.low + frameMargins.high);
}

int MyToolTip::GetFrameHeight() const { return boxHeight() + tailLength; }

void MyToolTip::UpdateWidth()
{
    // Starts afresh from the text, so a width from the constructor or SetSecondLine lasts only
    // until the next call; one that must persist goes through minWidth. With "#HintWindow", a text
    // 20 wide gives 50, not above the border's 58, so the width becomes 59 and the middle column
    // keeps one pixel.
    width = textSize().x + textInset.left + textInset.right;
    if (width <= frameMargins.left + frameMargins.right)
        width = frameMargins.left + frameMargins.right + 1;
    if (minWidth > 0)
        width = std::max(width, minWidth);
}

void MyToolTip::FitLine(int lineWidth)
{
    SetMinWidth(lineWidth + textInset.left + textInset.right);
    UpdateWidth();
}

bool MyToolTip::Contains(IPoint point) const
{
    // boxRect starts with a width and height of -1, so no point is inside before the first Draw.
    return boxRect.x <= point.x && point.x < boxRect.x + boxRect.width && boxRect.y <= point.y &&
           point.y < boxRect.y + boxRect.height;
}

IPoint MyToolTip::placementShift() const
{
    const int frameHeight = GetFrameHeight();
    const IPoint p = anchor + offset;
    if (keepOnScreen) {
        // The box extends up and right from p, so only those two sides are tested. With offset.y
        // 10, a height of 100 and p.y 700, the top would reach 800; the shift of -135 puts the box
        // at 565 to 665, below the anchor at 690.
        IPoint shift;
        // The test takes the box without its tail, the shift the whole frame.
        if (p.y + boxHeight() > kScreenTop)
            shift.y = -(frameHeight + 2 * offset.y + 15);
        if (p.x + width > kScreenRight)
            shift.x = -(width + 2 * offset.x);
        return shift;
    }
    const int along = int(float(frameHeight) * tailPosition);
    // Y grows upwards. "Top" stands the box above the anchor with the tail on its low edge,
    // "Bottom" hangs it below with the tail on the high edge, "Right" puts it to the left of the
    // anchor, and the default to the right.
    switch (tailSide) {
    case 0:
        return IPoint(-width / 2, 0);
    case 1:
        return IPoint(-width / 2, -frameHeight);
    case 3:
        return IPoint(-width, -along);
    default:
        return IPoint(0, -along);
    }
}

IPoint MyToolTip::GetBoxOrigin() const
{
    IPoint origin = anchor + offset;
    if (!keepOnScreen)
        origin = origin + placementShift();
    return origin + IPoint(width / 2, -40);
}

void MyToolTip::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (drawnAlpha <= 0.0f || !device)
        return;
    const IPoint p = anchor + offset;
    const float scale = alpha < 1.0f ? scaleCurve.getGlobalFrame(alpha) : 1.0f;
    // A box scaled to nothing shows nothing; the shift below divides by it.
    if (!(scale > 0.0f))
        return;
    // The early returns all come before this push, so it and PushAlpha stay paired with the pops
    // at the end.
    device->PushMatrix();
    const IPoint shift = placementShift();
    device->Translate(math::Vector3(float(shift.x), float(shift.y), 0.0f));
    // The box grows about its own origin corner.
    device->Scale(scale, scale, 1.0f);
    // Cancels the drift that scaling gives to p: at scale 0.5 and p.x 200 this adds 200, and 0.5 *
    // (200 + 200) is 200 again.
    device->Translate(math::Vector3((1.0f / scale - 1.0f) * float(p.x), (1.0f / scale - 1.0f) * float(p.y), 0.0f));
    Render::PushAlpha(drawnAlpha);

    const IPoint size = textSize();
    boxRect = IRect(p.x, p.y, width, GetFrameHeight());
    const int textX = (textInset.left + width - textInset.right) / 2;
    // Low edge of the block made of the second line with the text above it. When the text sets the
    // box height this comes to tailLength + textInset.low; when the border sets it, half the spare
    // height is added.
    const int textY = (boxRect.height + tailLength - textInset.low - textInset.high - size.y - secondLineHeight) / 2 +
                      textInset.low;

    frameTexture->SetFilter(1);
    frameTexture->Bind(0, 0);
    const NineCellFrame cells(*frameTexture, frameMargins, boxRect.width, boxRect.height);
    if (keepOnScreen)
        cells.DrawPlain(IPoint(boxRect.x, boxRect.y));
    else
        drawTailedFrame(cells);

    // Runs after boxRect and textX were taken, so a changed text size reaches the frame with the
    // next Draw.
    UpdateWidth();
    if (text && !text->getLines().empty())
        text->Draw(float(p.x + textX), float(p.y + textY + size.y + secondLineHeight));
    writeDeveloperLine();
    if (secondLineHeight > 0) {
        Render::SetCurrentFont(secondLineFont);
        Render::PrintString(p + IPoint(textX, textY), secondLine, 1.0f, 2, false, false);
    }
    Render::PopAlpha();
    device->PopMatrix();
}

void MyToolTip::drawTailedFrame(const NineCellFrame& cells)
{
    Render::RenderDeviceInterface* device = Render::device;
    const int w = boxRect.width;
    const int h = boxRect.height;
    const BoxMargins& m = frameMargins;
    device->PushMatrix();
    device->Translate(math::Vector3(float(boxRect.x), float(boxRect.y), 0.0f));
    const IPoint origin(0, 0);
    // Corners and middle go first; each edge cell is then drawn just before its own tail, so that
    // the triangle lies over the edge.
    for (const IPoint cell : {IPoint(0, 0), IPoint(2, 0), IPoint(0, 2), IPoint(2, 2), IPoint(1, 1)})
        cells.DrawCell(cell.x, cell.y, origin);

    const int across = w - m.right - m.left;
    const int along = h - m.high - m.low;
    // DrawCell uses whichever texture is bound, so the frame is bound again before each edge, as a
    // tail may have been drawn in between.
    frameTexture->Bind(0, 0);
    cells.DrawCell(1, 0, origin);
    if (tailSide == 0)
        drawTail(tailTopTexture, across, IPoint(m.left, 0), false, false);
    frameTexture->Bind(0, 0);
    cells.DrawCell(1, 2, origin);
    if (tailSide == 1)
        drawTail(tailBottomTexture, across, IPoint(m.left, h - m.high), false, false);
    frameTexture->Bind(0, 0);
    cells.DrawCell(0, 1, origin);
    if (tailSide == 2)
        drawTail(tailRightTexture, along, IPoint(m.left, m.low), true, true);
    frameTexture->Bind(0, 0);
    cells.DrawCell(2, 1, origin);
    if (tailSide == 3)
        drawTail(tailRightTexture, along, IPoint(w - m.right, m.low), true, false);
    device->PopMatrix();
}

void MyToolTip::drawTail(Render::Texture* triangle, int edgeLength, IPoint at, bool alongY, bool mirrored) const
{
    if (!triangle)
        return;
    const int half = triangle->GetBitmapRect().width / 2;
    // Centres the triangle on the tail position: on an edge of 200, a triangle 20 wide at 0.5
    // starts at 90. At 0.98 it would start at 186 and is held at 180, clear of the corner.
    int along = int(float(edgeLength) * tailPosition - float(half));
    if (along < 0)
        along = 0;
    else
        along = std::min(along, edgeLength - 2 * half);
    const IPoint place = alongY ? at + IPoint(0, along) : at + IPoint(along, 0);
    if (mirrored) {
        // The right triangle turned to point left, ending at the left border.
        Render::RenderDeviceInterface* device = Render::device;
        device->PushMatrix();
        device->Translate(math::Vector3(float(place.x), float(place.y), 0.0f));
        device->Scale(-1.0f, 1.0f, 1.0f);
        triangle->DrawAt(IPoint(0, 0));
        device->PopMatrix();
        return;
    }
    triangle->DrawAt(place);
}

void MyToolTip::writeDeveloperLine()
{
    // Once while Shift is held, then again after some 300 frames.
    if (logCounter >= 0 && ++logCounter > 300)
        logCounter = -1;
    if (logCounter < 0 && gameInfo && gameInfo->getBool("DevMode") && Core::inputState.IsKeyDown(kShiftKey)) {
        Core::globalLog.WriteTagged("MyToolTip", "red", "width=" + std::to_string(width));
        // Goes from -1 to 0, which closes the test above and starts the count of draws.
        ++logCounter;
    }
}
