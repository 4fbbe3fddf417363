// The bird drawn as a small 3D model through the creatures' camera.
#include "Scene/Bird.h"

#include <cmath>

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/GardenLeaves.h"
#include "Scene/SceneCamera.h"
#include "math/MathUtils.h"

namespace {

const float kPi = 3.1415927f;
const math::Vector3 kAxisX(1.0f, 0.0f, 0.0f);
const math::Vector3 kAxisY(0.0f, 1.0f, 0.0f);
const math::Vector3 kAxisZ(0.0f, 0.0f, 1.0f);

void DrawPictureAt(Render::Texture* picture, const FPoint& at)
{
    if (!picture)
        return;
    picture->Bind(0, 0);
    picture->DrawAtF(at);
}

// Gives 0 for a missing picture, so the layout sums below still work and DrawPictureAt then skips
// the drawing.
float Width(const Render::Texture* picture)
{
    return picture ? static_cast<float>(picture->GetBitmapRect().width) : 0.0f;
}

float Height(const Render::Texture* picture)
{
    return picture ? static_cast<float>(picture->GetBitmapRect().height) : 0.0f;
}

} // namespace

// Sets up one frame for the whole model, then picks the pictures by state. Every push here has its
// pop further down, so a new early return after the first push would upset the drawing of whatever
// follows.
void Bird::Draw()
{
    if (!active)
        return;
    const bool faded = appearAlpha < 1.0f;
    if (faded)
        Render::PushAlpha(appearAlpha);
    Scene::BeginSceneCamera();
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x - 512.0f, y - 384.0f + 9.0f, 0.0f));
    Render::device->ScaleUniform(size);
    // Moves to the base point plus the sway offset, turns there and moves back. With no sway the
    // two translations cancel and the bird stays where it was.
    if (onBranch && branch) {
        // The bird rides the branch's sway about the branch's base point.
        const float px = static_cast<float>(static_cast<int>(branch->x));
        const float py = static_cast<float>(static_cast<int>(branch->y));
        const float bx = static_cast<float>(branch->basePoint.x);
        const float by = static_cast<float>(branch->basePoint.y);
        const GardenLeaves::Sway& s = branch->sway;
        Render::device->Translate(math::Vector3(px + bx - x + s.dx, py + by - y + s.dy, 0.0f));
        Render::device->Rotate(kAxisZ, s.angle);
        Render::device->Translate(math::Vector3(x - px - bx, y - py - by, 0.0f));
    }

    switch (state) {
    case kPerched:
        DrawPerched();
        break;
    case kFlying:
        DrawInFlight(0.0f, 1.0f);
        break;
    // f is the share of the take-off done. The stand picture fades out over the first tenth while
    // the wings unfold over the first quarter: at f = 0.125, g is 0.5, the fold 52.5 degrees and
    // the wing scale 0.9.
    case kTakingOff: {
        const float f = pathPosition / takeOffShare;
        const float standAlpha = f < 0.1f ? 1.0f - f / 0.1f : 0.0f;
        float fold = 0.0f;
        float wingScale = 1.0f;
        if (f < 0.25f) {
            const float g = 1.0f - f / 0.25f;
            fold = Lerp(0.0f, 105.0f, g);
            wingScale = Lerp(1.0f, 0.8f, g);
        }
        // A startled bird has its shadow at the far distance from the first frame instead of
        // letting it drift away.
        const float shadowY = startled ? -180.0f : Lerp(-10.0f, -180.0f, f);
        DrawShadowedBody(shadowY, 1.0f - f, fold, wingScale);
        DrawInFlight(fold, wingScale);
        Render::PushAlpha(standAlpha);
        DrawPerched();
        Render::PopAlpha();
        break;
    }
    // The take-off in reverse: the wings fold over the last fifth and the stand picture fades in
    // over the last 0.07, reaching 0.5 at p = 0.965. At p = 1 the fold is 105 and the scale 0.8,
    // the values a take-off begins with.
    case kLanding: {
        const float p = pathPosition;
        const float standAlpha = p > 0.93f ? (p - 0.93f) / 0.07f : 0.0f;
        float fold = 0.0f;
        float wingScale = 1.0f;
        if (p > 0.8f) {
            const float g = (p - 0.8f) / 0.2f;
            fold = Lerp(0.0f, 105.0f, g);
            wingScale = Lerp(1.0f, 0.8f, g);
        }
        DrawShadowedBody(Lerp(-180.0f, -10.0f, p), 1.0f, fold, wingScale);
        Render::PushAlpha(1.0f - standAlpha);
        DrawInFlight(fold, wingScale);
        Render::PopAlpha();
        Render::PushAlpha(standAlpha);
        DrawPerched();
        Render::PopAlpha();
        break;
    }
    default:
        break;
    }

    Render::device->PopMatrix();
    Scene::EndSceneCamera();
    // Drawn after the camera has ended, so the effects get neither the bird's scale nor its sway,
    // but they still fade with appearAlpha.
    effects.DrawAll();
    if (faded)
        Render::PopAlpha();
}

void Bird::DrawInFlight(float fold, float wingScale) const
{
    Render::device->PushMatrix();
    Render::device->Rotate(kAxisX, tilt);
    // The pictures are drawn pointing along heading 90, which therefore needs no turn. The tilt is
    // set first so that the turn happens within the tilted plane.
    Render::device->Rotate(kAxisZ, heading - 90.0f);
    DrawLetter();
    DrawFlyingBody(fold, wingScale);
    Render::device->PopMatrix();
}

// Draws the same body and wings again, smaller and tinted translucent black, so the shadow flaps
// and folds in step with the bird.
void Bird::DrawShadowedBody(float shadowY, float shadowAlpha, float fold, float wingScale) const
{
    Render::device->PushMatrix();
    Render::PushAlpha(shadowAlpha);
    Render::device->Translate(math::Vector3(-10.0f, shadowY, 0.0f));
    Render::device->Rotate(kAxisX, tilt);
    Render::device->Rotate(kAxisZ, heading - 90.0f);
    Render::device->ScaleUniform(0.6f);
    Render::PushColor(Color(0, 0, 0, 70));
    DrawFlyingBody(fold, wingScale);
    Render::PopColor();
    Render::PopAlpha();
    Render::device->PopMatrix();
}

void Bird::DrawFlyingBody(float fold, float wingScale) const
{
    // The far wing first.
    const bool left = FacingLeft();
    DrawWing(!left, fold, wingScale);
    DrawPictureAt(body, FPoint(-Width(body) / 2.0f, -Height(body) / 2.0f));
    DrawWing(left, fold, wingScale);
}

// Builds the wing as a chain of joints: the shoulder beside the body, the fold about a pivot half
// a wing height along, the flap, then the outer part hinged at the inner one's end. The outer part
// inherits the earlier turns, so its angle adds to the inner one. It needs no sign for the left
// side because the negative x scale already mirrors it.
void Bird::DrawWing(bool left, float fold, float wingScale) const
{
    const float bodyHalf = Width(body) / 2.0f;
    const float half = Height(wingInner) / 2.0f;
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(left ? -bodyHalf - posWing.x : bodyHalf + posWing.x, posWing.y, 0.0f));
    Render::device->Translate(math::Vector3(0.0f, half, 0.0f));
    Render::device->Rotate(kAxisZ, left ? fold : -fold);
    Render::device->Translate(math::Vector3(0.0f, -half, 0.0f));
    Render::device->Rotate(kAxisY, left ? -innerWingAngle : innerWingAngle);
    Render::device->Scale(left ? -wingScale : wingScale, wingScale, wingScale);
    DrawPictureAt(wingInner, FPoint(0.0f, 0.0f));
    Render::device->Translate(math::Vector3(Width(wingInner) + posWing2.x, posWing2.y, 0.0f));
    Render::device->Rotate(kAxisY, outerWingAngle);
    DrawPictureAt(wingOuter, FPoint(0.0f, 0.0f));
    Render::device->PopMatrix();
}

// Shows the letter only up to the landing: Land moves letterState from 1 to 2, and from then on
// nothing is drawn here.
void Bird::DrawLetter() const
{
    if (!letterMode || (letterState != 0 && letterState != 1) || !letter)
        return;
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(-letter->GetTextureRect().width / 2.0f, 14.0f, 0.0f));
    DrawPictureAt(letter, FPoint(0.0f, 0.0f));
    Render::device->PopMatrix();
}

void Bird::DrawPerched() const
{
    Render::device->PushMatrix();
    // The stand picture faces left, so headings to the right are mirrored. This comes first so
    // that the shadow, the hop tilt and the head are mirrored too.
    if (heading > -90.0f && heading < 90.0f)
        Render::device->Scale(-1.0f, 1.0f, 1.0f);
    DrawPictureAt(shadow, FPoint(static_cast<float>(static_cast<int>(-posStandShadow.x)),
                                 static_cast<float>(static_cast<int>(-posStandShadow.y))));
    const float p = pathPosition;
    // The hop lifts the bird by up to 3 units at p = 0.5, after the shadow is drawn, so the shadow
    // stays down. pathPosition also measures flights; the sitTimer test keeps this arc out of the
    // take-off fade, since UpdatePerched calls Leave only when that timer has run out.
    if (sitTimer > 0.0f && !raining && p > 0.0f && p < 1.0f)
        Render::device->Translate(math::Vector3(0.0f, 3.0f * std::sin(kPi * p), 0.0f));
    Render::device->Rotate(kAxisZ, hopTilt);
    DrawPictureAt(stand, FPoint(-posCenter.x, -posCenter.y));
    switch (headPose) {
    case 0:
        DrawPictureAt(headLeft, posHeadLeft);
        break;
    case 1: {
        const float w = Width(headLeft);
        Render::device->PushMatrix();
        // Mirrors the left head about its own centre: with a width of 20 and posHeadRight.x of 5,
        // the centre is 15 and the picture still covers 5 to 25.
        Render::device->Translate(math::Vector3(posHeadRight.x + w / 2.0f, posHeadRight.y, 0.0f));
        Render::device->Scale(-1.0f, 1.0f, 1.0f);
        DrawPictureAt(headLeft, FPoint(-w / 2.0f, 0.0f));
        Render::device->PopMatrix();
        break;
    }
    default:
        DrawPictureAt(head, posHead);
        break;
    }
    Render::device->PopMatrix();
}
