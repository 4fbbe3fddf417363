/*
 * Cycles one banner through resting, sliding out, changing picture and sliding in, driven by
 * Update. The clock counts seconds while the banner rests and a share from 0 to 1 while it slides.
 * MouseMove sets the hover flag that Update, Click and Draw then read, so it must run before a
 * click can count.
 */
#include "Shop/Banner.h"

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Random.h"

namespace {

// Shares of the slide per second: one slide takes 1 / 1.8, about 0.56 seconds.
constexpr float kSlideRate = 1.8f;
constexpr int kNormalBlend = 0;
constexpr int kAdditiveBlend = 2;

Render::Texture* bilinear(const std::string& id) { return Core::ResourceManagerImpl::Instance().GetTexture(id, true); }

} // namespace

Banner::Img::Img(const Core::XmlNode* element)
    : texture(bilinear(Core::GetStringAttr(element, "tex"))), id(Core::GetStringAttr(element, "id"))
{
}

std::unique_ptr<Banner> Banner::Load(const Core::XmlNode* element)
{
    // Refusing an element without pictures here lets the constructor and Update pick a random
    // index without an empty set.
    if (!element || !element->first_node("Img")) {
        Core::LogError("Banner", "a banner without any \"Img\" has nothing to show; none is made");
        return nullptr;
    }
    return std::make_unique<Banner>(element);
}

Banner::Banner(const Core::XmlNode* element)
    : frame(bilinear(Core::GetStringAttr(element, "tex")))
{
    for (const Core::XmlNode* img = element->first_node("Img"); img; img = img->next_sibling("Img"))
        images.push_back(std::make_shared<Img>(img));
    current = RandomBelow(int(images.size()));
    previous = current;
    if (!images.empty())
        hitSize = images[current]->texture->GetBitmapRect();
    home = FPoint(Core::GetFloatAttr(element, "x"), Core::GetFloatAttr(element, "y"));
    if (const Core::XmlNode* s = element->first_node("shift"))
        shift = FPoint(Core::GetFloatAttr(s, "x"), Core::GetFloatAttr(s, "y"));
    frameWidth = float(frame->GetBitmapRect().width);
    const bool right = Core::GetStringAttrOr(element, "type", "") == "right";
    const float targetWidth = Render::device ? float(Render::device->GetWidth()) : 0.0f;
    // Far enough to hide the frame's width: with a target 1024 wide and a frame of 200, the right
    // side gives 1224 and the left -200. The y stays that of home, so the slide is level.
    away = FPoint(right ? targetWidth + frameWidth : -frameWidth, home.y);
    position = home;
}

void Banner::Update(float dt)
{
    switch (state) {
    case Showing:
        // Only the resting clock stops under the mouse; a slide already begun runs on.
        if (hovered)
            return;
        clock += dt;
        if (clock > showTime) {
            state = SlidingOut;
            clock = 0.0f;
        }
        break;
    case SlidingOut:
        clock += kSlideRate * dt;
        if (clock > 1.0f) {
            // Clamped before the position is worked out, so the banner lands exactly on the end
            // point.
            clock = 1.0f;
            state = Changing;
        }
        position = LerpPoint(home, away, clock);
        break;
    case Changing:
        previous = current;
        // Draws again until the index differs. The size test keeps a single picture from looping
        // forever.
        while (images.size() >= 2 && current == previous)
            current = RandomBelow(int(images.size()));
        state = SlidingIn;
        clock = 0.0f;
        break;
    case SlidingIn:
        clock += kSlideRate * dt;
        if (clock > 1.0f) {
            // The clock stays at 1 and counts on as seconds, so a rest after a slide lasts about 7
            // of the 8 seconds; only the first rest, from a clock of 0, is full.
            clock = 1.0f;
            state = Showing;
        }
        position = LerpPoint(away, home, clock);
        break;
    }
}

bool Banner::MouseMove(const IPoint& point)
{
    hovered = position.x < float(point.x) && float(point.x) < position.x + float(hitSize.width) &&
              position.y < float(point.y) && float(point.y) < position.y + float(hitSize.height);
    return hovered;
}

void Banner::Click()
{
    if (!hovered || images.empty())
        return;
    if (gameInfo)
        gameInfo->OpenLink(images[current]->id);
    // Uses up the rest time, so a resting banner slides out at the first update after the mouse
    // has left it.
    clock = showTime;
}

void Banner::Reset()
{
    state = Showing;
    clock = 1.0f;
    // Restoring x is enough, since home and away share the same y.
    position.x = home.x;
}

void Banner::Draw()
{
    if (images.empty())
        return;
    images[current]->texture->DrawAtF(position);
    const FPoint framePlace(position.x + shift.x, position.y + shift.y);
    frame->DrawAtF(framePlace);
    if (hovered && Render::device) {
        // A second, half-strength pass over the frame brightens it. The blend mode is set back
        // afterwards so that later drawing is unaffected.
        Render::device->SetBlendMode(kAdditiveBlend);
        Render::PushAlpha(0.5f);
        frame->DrawAtF(framePlace);
        Render::PopAlpha();
        Render::device->SetBlendMode(kNormalBlend);
    }
}
