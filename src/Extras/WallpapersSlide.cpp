// One wallpaper of the wallpapers page: its four slide paths, its states
// and its drawing through the mask (the picture keeps the mask's
// transparency) under the frame.
#include "Core/ResourceManagerImpl.h"
#include "Extras/Wallpapers.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "Screens/RequiredAttributes.h"

namespace {

constexpr float kMaskShare = 0.395f;  // of the drawn size
constexpr float kMoveSpeed = 2.0f;    // every move lasts half a second
constexpr int kMaskedMode = 512;      // stage 1 keeps stage 0's transparency
const IPoint kFrameOffset(14, 14);

// A straight run: parameter 0 is the first key and 1 the second, which is the range follow()
// relies on.
SceneGraph::SplinePath<FPoint> path(FPoint from, FPoint to)
{
    SceneGraph::SplinePath<FPoint> made;
    made.addKey(from);
    made.addKey(to);
    made.CalculateGradient(false);
    return made;
}

} // namespace

const IPoint Wallpapers::Slide::restCorner(130, 85);

Wallpapers::Slide::Slide(const Core::XmlNode* element)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    {
        RequiredAttributes required(element, "Wallpapers", "a \"Slide\"");
        texture = resources.GetTexture(required.String("textureId"));
    }
    mask = resources.GetTexture("Mask");
    frame = resources.GetTexture("Frame");
    // With shift at 924, a slide from the left starts at x = 130 - 924 = -794 and one from the
    // right at x = 130 + 924 = 1054; y stays 85.
    const FPoint rest(float(restCorner.x), float(restCorner.y));
    const FPoint aside(shift, 0.0f);
    enterFromLeft = path(rest - aside, rest);
    enterFromRight = path(rest + aside, rest);
    leaveToLeft = path(rest, rest - aside);
    leaveToRight = path(rest, rest + aside);
    position = rest + aside;
}

// Restarting the time makes each move begin at the start of its path. A moving state leaves
// position alone until the next Update.
void Wallpapers::Slide::SetState(int state_)
{
    state = state_;
    time = 0.0f;
    if (state == kAtRest)
        position = FPoint(float(restCorner.x), float(restCorner.y));
}

void Wallpapers::Slide::follow(const SceneGraph::SplinePath<FPoint>& along, float at, int after)
{
    // A long frame can overshoot: at 1.4 the slide is put on the path's end first, then changes
    // state. Exactly 1.0 still counts as moving.
    if (at <= 1.0f) {
        position = along.getGlobalFrame(at);
        return;
    }
    position = along.getGlobalFrame(1.0f);
    SetState(after);
}

void Wallpapers::Slide::Update(float dt)
{
    // Time runs in path units, not seconds: a frame of 0.1 s adds 0.2, and 1 is the end of the
    // path.
    time += kMoveSpeed * dt;
    switch (state) {
    case kLeavingLeft: follow(leaveToLeft, time, kHidden); break;
    case kLeavingRight: follow(leaveToRight, time, kHidden); break;
    case kEnteringLeft:
        // The delay is in the same units as time, so 1 would hold the slide back for half a
        // second; at 0 it starts with its leaving partner.
        if (time > delay)
            follow(enterFromLeft, time - delay, kAtRest);
        break;
    case kEnteringRight:
        if (time > delay)
            follow(enterFromRight, time - delay, kAtRest);
        break;
    default: break;
    }
}

IRect Wallpapers::Slide::DrawRect() const
{
    // The size comes from the mask, not the picture: a mask 400 wide gives int(400 / 0.395) =
    // 1012. Without a mask the rectangle is empty.
    const int w = mask ? int(float(mask->bitmapWidth()) / kMaskShare) : 0;
    const int h = mask ? int(float(mask->bitmapHeight()) / kMaskShare) : 0;
    return IRect(int(position.x), int(position.y), w, h);
}

FRect Wallpapers::Slide::PictureUv(int pictureWidth, int pictureHeight, const IRect& rect)
{
    // The whole picture is the answer for sizes that would divide by zero below.
    if (pictureWidth <= 0 || pictureHeight <= 0 || rect.height <= 0)
        return FRect(0.0f, 1.0f, 0.0f, 1.0f);
    const float w = float(pictureWidth);
    // For a 1600 x 900 picture in a 1000 x 750 rectangle, k is 1.2 and shown is 1200, so u runs
    // from 0.125 to 0.875.
    const float k = float(pictureHeight) / float(rect.height);
    const float shown = float(rect.width) * k;
    return FRect((w - shown) * 0.5f / w, (w + shown) * 0.5f / w, 0.0f, 1.0f);
}

void Wallpapers::Slide::Draw()
{
    if (state == kHidden || !mask || !texture)
        return;
    const IRect rect = DrawRect();
    FRect pictureUv = PictureUv(texture->bitmapWidth(), texture->bitmapHeight(), rect);
    FRect maskUv(0.0f, 1.0f, 0.0f, 1.0f);
    FRect unused;
    mask->ScaleUvRect(unused, maskUv);
    texture->ScaleUvRect(unused, pictureUv);
    // The mask must be on stage 0 and the picture on stage 1, matching the order of the two uv
    // rectangles in the draw call.
    mask->Bind(0, 0);
    texture->Bind(1, kMaskedMode);
    Render::DrawRectFTwoUV(float(rect.x), float(rect.y), float(rect.width), float(rect.height), maskUv, pictureUv);
    if (frame) {
        // The frame follows position, so it slides along with the picture; at rest its corner is
        // (116, 71).
        frame->Bind(0, 0);
        frame->DrawAt(IPoint(int(position.x - float(kFrameOffset.x)), int(position.y - float(kFrameOffset.y))));
    }
}
