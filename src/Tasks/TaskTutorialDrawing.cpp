// The tutorial's drawing: the avatar in its round frame, the speech dialog
// (a stretched frame with its shadow, the text and the buttons, and the hint
// to click), the arrows and the sliding skip panel. A step facing left shows
// its avatar and dialog mirrored; what is to be read never is.
#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Interface/HandButtonSimple.h"
#include "Interface/NineCellFrame.h"
#include "Interface/SkipPanel.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Tasks/TaskTutorial.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kShiftKey = 16;

// From the dialog's anchor: the avatar's centre and the frame's corner.
constexpr float kAvatarX = -88.0f;
constexpr float kAvatarY = 88.0f;
constexpr float kFrameX = -46.0f;
constexpr float kFrameY = 34.0f;
// The dialog stands this much below its anchor.
constexpr float kDialogDrop = 10.0f;
// The point of the frame that stays put while the dialog grows.
constexpr float kPivotX = 11.0f;
constexpr float kPivotY = 47.0f;
constexpr float kShadowDrop = 9.0f;
// The frame picture's borders, and the rows of the frame drawn from them: its
// top band of 74 pixels is squeezed into 59.
constexpr int kBorderLeft = 83;
constexpr int kBorderRight = 35;
constexpr int kBorderTop = 74;
constexpr int kBorderBottom = 35;
constexpr int kDrawnTopRow = 59;
// The text's room in the frame.
constexpr int kPaddingLeft = 46;
constexpr int kPaddingRight = 33;
constexpr int kPaddingTop = 33;
// The buttons stand at the middle of their band, this far above the anchor.
constexpr int kButtonsAbove = 52;
// The skip panel slides in from this far below its place.
constexpr float kSkipSlide = 100.0f;

void translate(float x, float y) { Render::device->Translate(math::Vector3(x, y, 0.0f)); }

} // namespace

void TaskTutorial::mirror() const
{
    if (current && current->orientation == 0)
        Render::device->Scale(-1.0f, 1.0f, 1.0f);
}

FPoint TaskTutorial::Anchor() const
{
    if (!current)
        return FPoint();
    const FPoint position(current->dialogPosition);
    if (moveFade >= 1.0f)
        return position;
    return LerpPoint(previousPosition, position, ease(moveFade, 0.4f, 0.4f));
}

void TaskTutorial::Draw()
{
    if (!current || !Render::device)
        return;
    const FPoint anchor = Anchor();
    if (gameInfo && gameInfo->getBool("DevMode") && Core::inputState.IsKeyDown(kShiftKey))
        drawDeveloperTarget();

    Render::PushAlpha(avatarAlpha);
    if (current->hasAvatar)
        drawAvatarFrame(anchor);
    if (current->portrait)
        drawPortrait(anchor);
    drawDialog(anchor);
    if (TutorialSettings::Shared().arrow) {
        Render::PushAlpha(dialogAlpha);
        current->DrawArrows(clock, *TutorialSettings::Shared().arrow);
        Render::PopAlpha();
    }
    Render::PopAlpha();

    if (skipAlpha > 0.0f)
        drawSkipPanel();
}

void TaskTutorial::drawDeveloperTarget() const
{
    if (current->auraPicture) {
        current->auraPicture->Bind(0, 0);
        current->auraPicture->DrawAt(IPoint(0, 0));
    } else if (current->field.x > -50) {
        Render::device->EnableTexturing(false);
        Render::PushColor(Color(255, 0, 0));
        Render::DrawFrame(current->field);
        Render::PopColor();
        Render::device->EnableTexturing(true);
    }
}

void TaskTutorial::drawAvatarFrame(const FPoint& anchor) const
{
    Render::Texture* frame = TutorialSettings::Shared().circleFrame;
    if (!frame)
        return;
    const IRect size = frame->GetTextureRect();
    Render::device->PushMatrix();
    translate(anchor.x, anchor.y);
    mirror();
    translate(kAvatarX, kAvatarY);
    Render::device->ScaleUniform(avatarScale);
    translate(-size.width / 2.0f, -size.height / 2.0f);
    frame->Bind(0, 0);
    Render::PushColor(Color(30, 30, 30, 77));
    frame->DrawAt(IPoint(0, 0));
    Render::PopColor();
    frame->DrawAt(IPoint(0, 0));
    Render::device->PopMatrix();
}

void TaskTutorial::drawPortrait(const FPoint& anchor) const
{
    Render::device->PushMatrix();
    translate(anchor.x, anchor.y);
    mirror();
    translate(kAvatarX, kAvatarY);
    Render::device->ScaleUniform(avatarScale);
    current->portrait->Draw();
    Render::device->PopMatrix();
}

void TaskTutorial::drawDialog(const FPoint& anchor)
{
    const TutorialSettings& settings = TutorialSettings::Shared();
    Render::RenderDeviceInterface* device = Render::device;
    device->PushMatrix();
    Render::PushAlpha(std::min(dialogScale, 1.0f));
    translate(anchor.x, anchor.y - kDialogDrop);
    mirror();
    translate(kFrameX, kFrameY);
    translate(kPivotX, kPivotY);
    device->ScaleUniform(dialogScale);
    translate(-kPivotX, -kPivotY);

    if (settings.hintWindowShade) {
        device->PushMatrix();
        translate(0.0f, -kShadowDrop);
        drawHintFrame(*settings.hintWindowShade);
        device->PopMatrix();
    }
    if (settings.hintWindow)
        drawHintFrame(*settings.hintWindow);

    const int band = current->ButtonBand();
    const int textX = (dialogRect.width + kPaddingLeft - kPaddingRight) / 2;
    const int textY = (dialogRect.height + textRect.height + band) / 2;
    if (current->text) {
        device->PushMatrix();
        Render::PushAlpha(dialogAlpha);
        translate(float(textX + 15), float(textY));
        mirror();
        current->text->Draw(0.0f, 0.0f);
        Render::PopAlpha();
        device->PopMatrix();
    }

    if (current->buttons.Size() > 0) {
        // Drawn unmirrored where their hit rectangles are laid out: at the
        // offset from the anchor, in the frame's transform (which also grows
        // them with the dialog).
        const int bx = current->orientation == 1 ? textX - kPaddingLeft : -(textX - kPaddingLeft);
        const int by = band / 2 + kButtonsAbove;
        const IPoint offset(math::Round(anchor.x) + bx, math::Round(anchor.y) + by);
        device->PushMatrix();
        translate(float(textX), float(by) + kDialogDrop - kFrameY);
        mirror();
        current->LayoutButtons(offset);
        device->PopMatrix();
    }

    if (hintClock > 0.0f && current->continueWithoutButton)
        drawClickHint();

    Render::PopAlpha();
    device->PopMatrix();
}

void TaskTutorial::drawHintFrame(Render::Texture& picture) const
{
    // Measured on the frame picture, whichever of the two is drawn.
    const Render::Texture& measure = TutorialSettings::Shared().hintWindow ? *TutorialSettings::Shared().hintWindow
                                                                          : picture;
    BoxMargins pictureBorder;
    pictureBorder.left = kBorderLeft;
    pictureBorder.right = kBorderRight;
    pictureBorder.low = kBorderTop;
    pictureBorder.high = kBorderBottom;
    BoxMargins boxBorder = pictureBorder;
    boxBorder.low = kDrawnTopRow;
    NineCellFrame(measure, pictureBorder, boxBorder, dialogRect.width, dialogRect.height)
        .DrawWith(picture, IPoint(dialogRect.x, dialogRect.y));
}

void TaskTutorial::drawClickHint() const
{
    const TutorialSettings& settings = TutorialSettings::Shared();
    if (!settings.nextClick)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    const float a = std::min(hintClock, 1.0f);
    const IRect size = settings.nextClick->GetTextureRect();
    const float w = float(size.width);
    const float h = float(size.height);
    const float s = 1.0f + 0.05f * std::sin(kPi * a);
    device->PushMatrix();
    translate(float(dialogRect.width - kPaddingRight) - w + 3.0f, float(kPaddingTop - 3));
    translate(w / 2.0f, h / 2.0f);
    device->Scale(s, s, 1.0f);
    mirror();
    translate(-w / 2.0f, -h / 2.0f);
    translate(0.0f, -30.0f);
    Render::PushAlpha(a);
    settings.nextClick->Bind(0, 0);
    settings.nextClick->DrawAt(IPoint(0, 0));
    if (hintGlowStart < hintClock && settings.nextClickButton) {
        const float glow = std::min(2.0f * (hintClock - hintGlowStart), 1.0f);
        Render::PushAlpha((0.4f + 0.3f * std::sin(4.0f * hintClock)) * glow);
        settings.nextClickButton->Bind(0, 0);
        settings.nextClickButton->DrawAt(IPoint(0, 0));
        Render::PopAlpha();
    }
    Render::PopAlpha();
    device->PopMatrix();
}

void TaskTutorial::drawSkipPanel()
{
    Render::Texture* panel = TutorialSettings::Shared().cancelPanel;
    if (!skipButton || !panel)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    device->PushMatrix();
    translate(0.0f, (1.0f - skipAlpha) * kSkipSlide);
    DrawSkipPanel(*panel);
    translate(float(skipButtonPosition.x), float(skipButtonPosition.y));
    skipButton->Layout(skipButtonPosition, 1.0f);
    device->PopMatrix();
}
