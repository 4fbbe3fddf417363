/*
 * Swings an item's picture about a pivot when the mouse sweeps over it. SetMousePoint stores the
 * mouse, and Update measures the sweep since its last call, turns it into a kick to swingSpeed and
 * then moves swingAngle like a damped spring. Draw and GetChildTransform both use DrawnAngle, so
 * attached things follow the picture. The constructor reads the textures, the sensitive rectangle
 * and the pivot from the element's attributes.
 */
#include "ISpy/Moving.h"

#include <cmath>

#include "ISpy/ISpyField.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const float kPi = 3.1415927f;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
// Only a mouse on the virtual screen kicks.
const int kScreenWidth = 1024;
const int kScreenHeight = 768;
const float kMaxStep = 0.1f;
// Below this, angle and speed both count as rest; the steady friction also stops at this speed.
const float kRest = 0.1f;

const char* const kGroup[] = {"CenterX", "CenterY", "RectHeight", "RectWidth", "TranslationPointX",
                              "TranslationPointY"};

ItemTexturePtr OptionalTexture(const Core::XmlNode* attributes, const char* name, ISpyField* board)
{
    if (!board || !Core::HasAttr(attributes, name))
        return ItemTexturePtr();
    return board->GetItemTexture(Core::GetStringAttr(attributes, name));
}

} // namespace

// Gives the x and y shift and, as z, the angle in degrees for something attached at d from the
// pivot. Without the flag the shift is how far the turn carries that point: d (10, 0) at 180
// degrees gives (-20, 0, 180). With the flag it is simply minus d.
math::Vector3 SwingChildTransform(const FPoint& d, float a, bool flag)
{
    if (flag)
        return math::Vector3(-d.x, -d.y, a);
    const FPoint r = d.Rotated(a * kPi / 180.0f);
    return math::Vector3(r.x - d.x, r.y - d.y, a);
}

Moving::Moving(const Core::XmlNode* picture, ISpyField* board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    swingTexture = OptionalTexture(attributes, "ThingResource", board);
    baseTexture = OptionalTexture(attributes, "ThingResource1", board);
    shadowTexture = OptionalTexture(attributes, "ten", board);
    bool group = attributes != nullptr;
    // The six values are taken together or not at all; with one missing, rectangle and pivot keep
    // their initial values.
    for (const char* name : kGroup)
        group = group && Core::HasAttr(attributes, name);
    if (group) {
        center = IPoint(Core::GetIntAttr(attributes, "CenterX"), Core::GetIntAttr(attributes, "CenterY"));
        rectHeight = Core::GetFloatAttr(attributes, "RectHeight");
        rectWidth = Core::GetFloatAttr(attributes, "RectWidth");
        pivot = IPoint(Core::GetIntAttr(attributes, "TranslationPointX"),
                       Core::GetIntAttr(attributes, "TranslationPointY"));
    }
    addVGiven = Core::HasAttr(attributes, "AddV");
    addV = Core::GetFloatAttrOr(attributes, "AddV", 1.0f);
    if (Core::HasAttr(attributes, "xx") && Core::HasAttr(attributes, "yy"))
        shift = FPoint(Core::GetFloatAttr(attributes, "xx"), Core::GetFloatAttr(attributes, "yy"));
    drawScale = Core::GetFloatAttrOr(attributes, "Scale", 1.0f);
    reversed = Core::GetStringAttr(attributes, "rev") == "true";
}

bool Moving::IsInRect(int x, int y)
{
    // The edges are outside: a width of 100 about x 200 takes 151 to 249.
    return std::fabs(float(center.x - x)) < rectWidth / 2.0f && std::fabs(float(center.y - y)) < rectHeight / 2.0f;
}

void Moving::Update(float dt)
{
    if (swingMouse.x >= 0 && swingMouse.x <= kScreenWidth && swingMouse.y >= 0 && swingMouse.y <= kScreenHeight) {
        float s = std::fabs(float(lastMouse.x - swingMouse.x)) / 4.0f;
        // The first point after start has nothing to measure a sweep from.
        const float dx = float(swingMouse.x - lastMouse.x);
        // A last point with either coordinate 0 counts as no point yet, so it gives no kick.
        const float energy = (lastMouse.x == 0 || lastMouse.y == 0) ? 0.0f : dx * dx * addV;
        if (IsInRect(swingMouse.x, swingMouse.y)) {
            s = std::sqrt(s);
            if (s < 8.0f)
                s = 8.0f;
            // An item already swinging fast takes no further kick, so repeated sweeps cannot drive
            // it ever faster.
            if (std::fabs(swingSpeed) < 2.0f) {
                // With addV 1, a sweep from x 500 to 540 has s 10, whose root is raised to 8; e is
                // then 40 / 30 * 8 / 2 / 25, about 0.21, and the speed gains about 0.18. At that
                // addV, sweeps of about 330 units or less in one update still kick. addV counts
                // here and within energy, so 4 kicks eight times as hard as 1.
                const float e = std::sqrt(energy) / 30.0f * s / 2.0f / 25.0f * addV;
                // A very fast sweep passes without a kick.
                if (e < 2.0f)
                    swingSpeed += (lastMouse.x > swingMouse.x ? -e : e) / 1.2f;
            }
        }
    }
    // Done on each update, also off the screen; otherwise a resting mouse would go on kicking with
    // its old sweep.
    lastMouse = swingMouse;
    // After a long frame the swing advances by 0.1 at most, so one step cannot throw the angle far
    // off.
    const float h = dt < kMaxStep ? dt : kMaxStep;
    swingAngle += swingSpeed * h * 10.0f;
    // Steady friction against the direction of movement; the pull back towards angle 0 follows and
    // grows with the angle.
    if (swingSpeed > kRest)
        swingSpeed -= 1.5f * h;
    else if (swingSpeed < -kRest)
        swingSpeed += 1.5f * h;
    swingSpeed -= swingAngle * 1.3f * h;
    // Without this the last small swings would go on, as friction no longer acts on them, and
    // IsSwinging would not turn false. It also swallows weak kicks: from rest with addV 1, a sweep
    // of 22 units gives a speed of only 0.098.
    if (std::fabs(swingAngle) < kRest && std::fabs(swingSpeed) < kRest)
        swingAngle = swingSpeed = 0.0f;
}

bool Moving::IsSwinging() { return swingSpeed != 0.0f; }

bool Moving::IsHeld() { return false; }

void Moving::SetMousePoint(const IPoint& point) { swingMouse = point; }

math::Vector3 Moving::GetChildTransform(const FPoint& point, bool flag)
{
    return SwingChildTransform(point - FPoint(pivot), DrawnAngle(), flag);
}

void Moving::Draw()
{
    const float a = DrawnAngle();
    const math::Vector3 p(float(pivot.x), float(pivot.y), 0.0f);
    Render::device->PushMatrix();
    // The scale covers all three pictures and also the pivot and shift used below.
    Render::device->ScaleUniform(drawScale);
    if (baseTexture)
        baseTexture->Draw(0, 0);
    // The shadow keeps 3 units left of and 2 below the swinging picture.
    Render::device->PushMatrix();
    // shift moves the shadow and the swinging picture, while the base stays at the origin.
    Render::device->Translate(shift.ToVector3());
    Render::device->Translate(math::Vector3(p.x - 3.0f, p.y - 2.0f, 0.0f));
    Render::device->Rotate(kZAxis, a);
    if (shadowTexture)
        shadowTexture->Draw(-pivot.x, -pivot.y);
    Render::device->PopMatrix();
    Render::device->PushMatrix();
    Render::device->Translate(shift.ToVector3());
    Render::device->Translate(p);
    Render::device->Rotate(kZAxis, a);
    // Drawing at minus the pivot after moving to it makes the picture turn about that point; at
    // angle 0 the two moves cancel out.
    if (swingTexture)
        swingTexture->Draw(-pivot.x, -pivot.y);
    Render::device->PopMatrix();
    Render::device->PopMatrix();
}
