/*
 * Runs one icon through four states: off, appearing, shown and disappearing. Place must come
 * first, since it loads the picture, the motion keys and the tooltip; StartAppear and
 * StartDisappear then set the direction, and Update moves the timers and changes the state when a
 * fade ends. Draw derives the whole pose from those timers and keeps none of it. The mouse methods
 * work only in the shown state, so a sliding icon can't be hovered or clicked.
 */
#include "Extras/MVGIcon.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/WidgetReports.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

constexpr int kNormalBlend = 0;
constexpr int kAdditiveBlend = 2;
constexpr float kEaseShare = 0.4f;
constexpr float kHoverGrowth = 0.05f;
constexpr float kFrameAlpha = 0.5f;
constexpr int kTooltipWidth = 200;

} // namespace

// Only the name and the shared textures are set here; the picture, the description and the tooltip
// stay null until Place, which is why the other methods test for them.
MVGIcon::MVGIcon(const Core::XmlNode* link) : name(Core::GetStringAttr(link, "name"))
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    frame = resources.GetTexture("RamkaMoreGamesAdd");
    mask = resources.GetTexture("MVGIconMask");
}

// Defined here because the header only declares Render::Texture, and destroying the owned picture
// needs the full type.
MVGIcon::~MVGIcon() = default;

int MVGIcon::pictureWidth() const { return picture ? picture->GetBitmapRect().width : 0; }

int MVGIcon::pictureHeight() const { return picture ? picture->GetBitmapRect().height : 0; }

void MVGIcon::Place(const Core::XmlNode* link, IPoint position_, const std::string& dir, float delay_)
{
    position = position_;
    picture = Render::Texture::TextureFromPath(Core::GetStringAttr(link, "mainTexture"), false, 1);
    picture->Upload(true);
    startDelay = delay = delay_;

    slide.Clear();
    swing.Clear();
    // The keys are written for "right" and mirrored for any other word: "right" slides through
    // -40, 3 and 0, the other side through 40, -3 and 0. The last key is 0 in both paths, so the
    // icon ends exactly at its position and upright.
    const float side = dir == "right" ? 1.0f : -1.0f;
    for (float key : {-40.0f, 3.0f, 0.0f})
        slide.addKey(side * key);
    for (float key : {-3.0f, 0.0f})
        swing.addKey(side * key);
    slide.CalculateGradient(false);
    swing.CalculateGradient(false);

    BuildDescription(link ? link->first_node("Description") : nullptr);
    tooltip = std::make_unique<MyToolTip>("EmptyText", IPoint(0, 0), IPoint(0, 0), kTooltipWidth,
                                          "#GUI_TooltipTexture", true);
    tooltip->SetText(description.get());
    const IPoint textSize = description->getSize();
    // Centres the text over the picture's width, less 15, and puts it below the lower edge. With
    // the icon at (100, 300), a picture 120 wide and a text of 80 by 40, this gives x = 100 + 60 -
    // 40 - 15 = 105 and y = 300 - 40 - 24 = 236. Both sizes are needed, so the picture and the
    // description must be ready by now.
    tooltip->SetPosition(IPoint(position.x + pictureWidth() / 2 - textSize.x / 2 - 15, position.y - textSize.y - 24));
    tooltip->SetDelay(0.0f);
}

void MVGIcon::BuildDescription(const Core::XmlNode* element)
{
    // Two passes: every line is laid out in the width of the widest, which is known only once all
    // are measured. Without an element the text stays empty.
    int widest = 0;
    for (const Core::XmlNode* line = element ? element->first_node("line") : nullptr; line;
         line = line->next_sibling("line"))
        widest = std::max(widest, Render::GetStringWidthInFont(line->value(), Core::GetStringAttr(line, "font")));
    description = std::make_unique<TText>();
    for (const Core::XmlNode* line = element ? element->first_node("line") : nullptr; line;
         line = line->next_sibling("line"))
        description->layoutLine(line->value(),
                                "width=" + std::to_string(widest) + " font=" + Core::GetStringAttr(line, "font") +
                                    " align=center",
                                nullptr);
}

void MVGIcon::StartAppear()
{
    state = kAppearing;
    delay = startDelay;
    hoverTimer = 0.0f;
}

// The fade starts from its full length and runs down, whereas StartAppear leaves the timer alone:
// it is 0 in a new icon and again after a finished fade-out.
void MVGIcon::StartDisappear()
{
    state = kDisappearing;
    delay = startDelay;
    fadeTimer = fadeTime;
    hoverTimer = 0.0f;
}

void MVGIcon::Update(float dt)
{
    if (state == kAppearing) {
        delay -= dt;
        if (delay < 0.0f) {
            // Pinned below zero, so every later step passes the test above and the fade goes on.
            // The step that ends the wait already counts in full towards the fade.
            delay = -1.0f;
            fadeTimer += dt;
            if (fadeTimer > fadeTime) {
                fadeTimer = fadeTime;
                state = kShown;
            }
        }
    } else if (state == kShown) {
        // The timer runs both ways between 0 and hoverTime, so an icon left halfway shrinks from
        // its present size without a jump: 0.06 s of growing takes 0.06 s to undo.
        hoverTimer = hovered ? std::min(hoverTime, hoverTimer + dt) : std::max(0.0f, hoverTimer - dt);
    } else if (state == kDisappearing) {
        delay -= dt;
        if (delay < 0.0f) {
            delay = -1.0f;
            fadeTimer -= dt;
            if (fadeTimer < 0.0f) {
                fadeTimer = 0.0f;
                state = kOff;
            }
        }
    }
    if (state != kOff && tooltip)
        tooltip->Update(dt);
}

void MVGIcon::drawPictureAndMask() const
{
    if (picture) {
        picture->Bind(0, 0);
        picture->DrawAt(IPoint(0, 0));
    }
    if (mask) {
        mask->Bind(0, 0);
        mask->DrawAt(IPoint(0, 0));
    }
}

void MVGIcon::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || state == kOff)
        return;
    const math::Vector3 half(float(pictureWidth()) / 2.0f, float(pictureHeight()) / 2.0f, 0.0f);
    const math::Vector3 back(-half.x, -half.y, 0.0f);
    if (state == kAppearing || state == kDisappearing) {
        // Goes from 0 to 1 while appearing and from 1 to 0 while disappearing, so the icon leaves
        // along the path it came by. The motion uses the eased value, the alpha the plain one.
        const float k = fadeTimer / fadeTime;
        const float e = ease(k, kEaseShare, kEaseShare);
        const float offset = slide.getGlobalFrame(e);
        const float angle = swing.getGlobalFrame(e);
        Render::PushAlpha(math::clamp(0.0f, 1.0f, k));
        device->PushMatrix();
        device->Translate(math::Vector3(float(position.x) + offset, float(position.y), 0.0f));
        device->PushMatrix();
        // Moves the centre to the origin, turns there and moves back; without this pair the
        // picture would swing about its lower-left corner.
        device->Translate(half);
        device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
        device->Translate(back);
        drawPictureAndMask();
        device->PopMatrix();
        device->PopMatrix();
        Render::PopAlpha();
        return;
    }
    const float e = ease(hoverTimer / hoverTime, kEaseShare, kEaseShare);
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    device->PushMatrix();
    device->Translate(half);
    // Grows about the centre by up to 5 percent: a picture 200 wide reaches 210 and sticks out by
    // 5 on either side.
    device->ScaleUniform(1.0f + kHoverGrowth * e);
    device->Translate(back);
    drawPictureAndMask();
    if (frame) {
        // The frame lights up by adding to the picture, from nothing to half strength as the hover
        // grows. Normal blending must be set again before anything else is drawn.
        device->SetBlendMode(kAdditiveBlend);
        Render::PushAlpha(kFrameAlpha * e);
        frame->Bind(0, 0);
        frame->DrawAt(IPoint(0, 0));
        Render::PopAlpha();
        device->SetBlendMode(kNormalBlend);
    }
    device->PopMatrix();
    device->PopMatrix();
    // Drawn after both matrices are popped, because its position is not relative to the icon and
    // it must not grow with it.
    if (tooltip)
        tooltip->Draw();
}

bool MVGIcon::HitTest(IPoint point) const
{
    // Tests the picture at its normal size, without the hover growth. Before Place the width and
    // height are 0 and no point passes.
    return position.x < point.x && point.x < position.x + pictureWidth() && position.y < point.y &&
           point.y < position.y + pictureHeight();
}

void MVGIcon::MouseMove(IPoint point)
{
    if (state != kShown)
        return;
    const bool was = hovered;
    hovered = HitTest(point);
    // The sound plays only on the move that enters the picture, not on each move inside it.
    if (hovered && !was)
        GUI::PlayWidgetSample("ButtonOnMouseBonus");
    if (!tooltip)
        return;
    if (hovered && !tooltip->IsShown())
        tooltip->Show(false);
    else if (!hovered && tooltip->IsShown())
        tooltip->Hide(0.0f);
}

bool MVGIcon::MouseDown(IPoint point)
{
    // The hover flag is that of the last move; the press must land on the
    // picture as well.
    if (state != kShown || !hovered || !HitTest(point))
        return false;
    GUI::PlayWidgetSample("ButtonClick");
    pressed = true;
    return true;
}

void MVGIcon::MouseUp(IPoint point)
{
    if (state != kShown)
        return;
    // Needs the press to have begun on this icon and the release to land on it too.
    if (hovered && pressed && HitTest(point) && gameInfo)
        gameInfo->OpenLink(name);
    pressed = false;
}
