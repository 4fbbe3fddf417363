/*
 * Hangs a picture on a rope that it owns and steps itself. Update takes the angle and the lower
 * end from the rope, and Draw and MouseMove both work from the resulting hangOffset, so Update has
 * to run before either gives a current result.
 */
#include "Extras/ExtrasLimon.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
}

FPoint HangOffset(const FPoint& end, const FPoint& half, float degrees)
{
    // At 0 degrees an end of (100, 50) and a half of (20, 30) give (80, 20).
    return end + FPoint(-half.x, -half.y).Rotated(degrees * kRadiansPerDegree);
}

ExtrasLimon::ExtrasLimon(const Core::XmlNode* element, ExtrasIcon* icon)
    : position(Core::GetIntAttr(element, "x"), Core::GetIntAttr(element, "y"))
{
    const Core::XmlNode* ropeElement = element ? element->first_node("Rope") : nullptr;
    if (!ropeElement)
        Core::LogError("ExtrasIcon", "a \"Limon\" without its \"Rope\" hangs on a rope without a picture");
    // Made even without an element, since the other methods use the rope unchecked.
    rope = std::make_unique<ExtrasIconRope>(ropeElement, icon);
    rope->swingVelocity = RandomFloatBetween(-3.0f, 3.0f);
    texture = Core::ResourceManagerImpl::Instance().GetTexture("#Bonus_Vegetable_Wallpapers");
    if (texture) {
        width = texture->GetBitmapRect().width;
        height = texture->GetBitmapRect().height;
    }
}

void ExtrasLimon::Update(float dt)
{
    rope->Update(dt);
    const float previous = angle;
    angle = rope->bottomAngle;
    // Placed with the angle of the update before, while Draw turns by the new one.
    hangOffset = HangOffset(rope->EndPoint(), FPoint(float(width) / 2.0f, float(height) / 2.0f), previous);
}

void ExtrasLimon::MouseMove(IPoint m)
{
    const IPoint hang(math::Round(hangOffset.x), math::Round(hangOffset.y));
    // Measures from the picture's corner without undoing the turn: with hang (100, 50), size 40 x
    // 60 and position (0, 0), m (110, 40) becomes (30, 20).
    rope->MouseMove(m - hang + IPoint(width / 2, height / 2) - position);
}

void ExtrasLimon::Draw()
{
    rope->Draw();
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !texture)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(hangOffset.x, hangOffset.y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    // Puts the picture's middle on hangOffset, so the turn is about that point before position
    // shifts it.
    device->Translate(math::Vector3(float(-width) / 2.0f, float(-height) / 2.0f, 0.0f));
    texture->Bind(0, 0);
    texture->DrawAt(position);
    device->PopMatrix();
}
