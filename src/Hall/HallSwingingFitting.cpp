/*
 * Hangs a picture from a pivot and turns it by the sum of two motions: a sway that follows the
 * wind and a swing that the mouse sets going. The constructor takes the kind's constants and lets
 * "AddParameters" replace some of them. Pointer handling works on the point from Shifted: Push
 * turns its travel since lastPointer into speed, and EndMove then limits that speed and stores the
 * point, so it has to come after Push. Swing steps angle and speed, and DrawHanging reads the
 * result through DrawAngle.
 */
#include "Hall/HallSwingingFitting.h"

#include <cmath>

#include <tinyxml.h>

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/XmlUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "Hall/FittingSupport.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "Scene/SwingMath.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const float kPi = 3.14159265358979f;

// Without needTrue the mere presence of the attribute counts, so even mirror="false" switches the
// flag on; with it only the exact text "true" does.
bool Flag(const Core::XmlNode* element, const char* key, bool needTrue)
{
    std::string text;
    if (!Core::ReadXmlAttribute(element, key, text))
        return false;
    return !needTrue || text == "true";
}

} // namespace

HallSwingingFitting::HallSwingingFitting(const Core::XmlNode* element, const std::string& name_, float touchAngle,
                                         float gain, float limit, float damp, float sway, float gravity_,
                                         bool flagsNeedTrue)
    : VevezAppearObject(element, name_),
      swaySpeed(sway),
      maxTouchAngle(touchAngle),
      touchGain(gain),
      touchLimit(limit),
      damping(damp),
      gravity(gravity_)
{
    // A random start keeps fittings from swaying in step. A raw value of 16383 gives a phase of
    // about pi.
    phase = 2.0f * kPi * float(math::Rand()) / 32767.0f;
    HallFitting::ReadEffect(element, effectName, effectPosition, name);
    const Core::XmlNode* more = element ? element->first_node("AddParameters") : nullptr;
    if (more) {
        if (Core::ReadXmlAttribute(more, "name", extraPictureId)) {
            extraPicture = Core::ResourceManagerImpl::Instance().GetTexture(extraPictureId);
            extraPosition = HallFitting::ReadOwnPoint(more, name);
            hasExtraPicture = true;
        }
        maxWindAngle = Core::GetFloatAttrOr(more, "max_wind_angle", 10.0f);
        randomPush = more->first_attribute("random_vector") != nullptr;
        // Without the attribute the kind's own touch angle stays, while the wind angle above falls
        // back to a fixed 10 degrees.
        maxTouchAngle = Core::GetFloatAttrOr(more, "max_ang_on_touch", touchAngle);
        SetPivot(Core::GetFloatAttrOr(more, "base_point_x", 0.0f), Core::GetFloatAttrOr(more, "base_point_y", 0.0f));
        mirrored = Flag(more, "mirror", flagsNeedTrue);
        rotationDisabled = Flag(more, "disable_rotate", flagsNeedTrue);
    } else {
        SetPivot(0.0f, 0.0f);
    }
    // The fitting plays its own sound when clicked.
    clickSound = false;
}

HallSwingingFitting::~HallSwingingFitting() = default;

float HallSwingingFitting::DrawAngle() const
{
    // Only the wind's strength matters, not its direction: with maxWindAngle 10 and a wind of
    // length 0.5 the picture sways 5 degrees to either side of angle. The phase is added to the
    // clock before the multiplication, so it acts as a time offset. Disabled rotation stops only
    // the stepping of angle, not this sway.
    return std::sin((clock + phase) * swaySpeed) * maxWindAngle * wind.Length() + angle;
}

void HallSwingingFitting::Swing(float dt)
{
    if (!rotationDisabled)
        Scene::StepSwing(angle, speed, dt, gravity, damping);
}

IPoint HallSwingingFitting::Shifted(const IPoint& pointer) const
{
    return Scene::HangingPointer(texture ? texture->GetTextureRect() : IRect(), pointer);
}

bool HallSwingingFitting::InHitRect(const IPoint& shifted) const
{
    // Expects a point that has already gone through Shifted, not the raw pointer.
    return Scene::InHangingPicture(texture ? texture->GetTextureRect() : IRect(), x, y, pivotX, pivotY, shifted);
}

void HallSwingingFitting::Push(const IPoint& shifted)
{
    const float push = Scene::SwingPush(shifted.x - lastPointer.x, touchGain, touchLimit);
    // The same sideways travel turns the picture one way when it passes on one side of the hanging
    // height y and the other way on the opposite side, so the push changes sign here.
    if (y > float(shifted.y))
        speed -= push;
    else
        speed += push;
    // The extra is a multiple of the same push, so a push of 0 stays 0.
    if (randomPush)
        speed += float(RandomBetween(-1, 2)) * push;
}

void HallSwingingFitting::EndMove(const IPoint& shifted)
{
    Scene::LimitSwingSpeed(speed, angle, maxTouchAngle, gravity);
    // The next push is measured from here; a move that left this out would add its own travel to
    // that of the following one.
    lastPointer = shifted;
}

void HallSwingingFitting::ToggleLight(const IPoint& shifted)
{
    if (!InHitRect(shifted) || buying)
        return;
    // A light that went out by itself is gone from the container: the
    // click lights a new one.
    if (runningEffect && !HallFitting::Holds(lightEffects, runningEffect))
        runningEffect = nullptr;
    if (runningEffect) {
        // The pointer is dropped at once, so the next click lights a new effect without waiting
        // for the container to let the old one go.
        runningEffect->setFinished();
        runningEffect = nullptr;
    } else {
        // The position is the picture's own, without x and y, because DrawHanging draws the
        // container inside the swung frame.
        runningEffect = HallFitting::StartEffect(lightEffects, effectName, FPoint(effectPosition));
    }
    MM::Manager::Instance().PlaySample("LightOn", false);
}

void HallSwingingFitting::Mirror() const
{
    if (!mirrored)
        return;
    // Moving by half the width before and after the flip keeps the picture in its place: at width
    // 100 a point at 10 goes to -40, then 40, then 90. The flip alone would put it at -10, outside
    // the picture.
    const float halfWidth = texture ? float(texture->GetTextureRect().width) / 2.0f : 0.0f;
    Render::device->Translate(math::Vector3(halfWidth, 0.0f, 0.0f));
    Render::device->Scale(-1.0f, 1.0f, 1.0f);
    Render::device->Translate(math::Vector3(-halfWidth, 0.0f, 0.0f));
}

void HallSwingingFitting::DrawArriving()
{
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    VevezAppearObject::DrawAppearing();
    Render::device->PopMatrix();
}

void HallSwingingFitting::DrawHanging()
{
    // Drawn before the swung transform is pushed, so it stays still behind the swinging picture.
    if (hasExtraPicture && extraPicture) {
        extraPicture->Bind(0, 0);
        extraPicture->DrawAt(extraPosition);
    }
    Scene::PushSwungTransform(x, y, scaleX, scaleY, pivotX, pivotY, DrawAngle());
    Mirror();
    if (texture) {
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(0, 0));
    }
    lightEffects.DrawAll();
    // Balances the push made inside PushSwungTransform.
    Render::device->PopMatrix();
}

void HallSwingingFitting::DrawAura(float t)
{
    if (!auraTexture)
        return;
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->SetBlendMode(2);
    // The factor runs from 0 to 0.8 and back about every 0.9 seconds (2 pi / 7), so the aura
    // starts invisible and peaks at 0.8 of auraAlpha.
    Render::PushAlpha(Lerp(0.0f, auraAlpha, 0.4f - 0.4f * std::cos(7.0f * t)));
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    Render::device->Scale(scaleX, scaleY, 1.0f);
    // The aura flips about the middle of the picture, not its own, so the two stay aligned. It
    // follows position and scale but not the swing.
    Mirror();
    auraTexture->Bind(0, 0);
    auraTexture->DrawAt(auraPosition);
    Render::PopAlpha();
    Render::device->SetBlendMode(0);
    Render::device->PopMatrix();
}

void HallSwingingFitting::SaveSettings(TiXmlElement* element) const
{
    VevezAppearObject::SaveSettings(element);
    TiXmlElement* more = ChildToWriteOver(*element, "AddParameters");
    more->SetAttribute("max_wind_angle", Core::FloatToStreamString(maxWindAngle));
    more->SetAttribute("base_point_x", Core::FloatToStreamString(pivotX));
    more->SetAttribute("base_point_y", Core::FloatToStreamString(pivotY));
    HallFitting::SaveEffect(element, effectName, effectPosition);
    const bool extra = !extraPictureId.empty();
    // The attributes of the extra picture are kept or cleared together, by whether it has an id.
    WriteOrClearAttribute(*more, "name", extra, extraPictureId);
    WriteOrClearAttribute(*more, "x", extra, Core::IntToString(extraPosition.x));
    WriteOrClearAttribute(*more, "y", extra, Core::IntToString(extraPosition.y));
    WriteOrClearAttribute(*more, "mirror", mirrored, "true");
    WriteOrClearAttribute(*more, "disable_rotate", rotationDisabled, "true");
    // Reading takes this attribute by its presence alone, so a flag that is off must be absent
    // rather than written as "false".
    WriteOrClearAttribute(*more, "random_vector", randomPush, "true");
}
