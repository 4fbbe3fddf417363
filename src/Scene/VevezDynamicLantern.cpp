/*
 * Swings a hanging picture about its position and switches its light effects on and off by clicks.
 * Mouse moves, messages and StartBuying change the swing speed, Update turns that speed into the
 * swing angle, and DrawAngle adds the wind's sway for the drawing methods. MouseMove and MouseDown
 * both test a point that has gone through Shifted. While a purchase is running, Draw hands over to
 * DrawAppearing, which also sets the object's scale.
 */
#include "Scene/VevezDynamicLantern.h"

#include <cmath>
#include <vector>

#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "Core/XmlUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "Scene/LP_StaticTexture.h"
#include "Scene/SwingMath.h"
#include "math/Random.h"

namespace {

const float kPi = 3.14159265358979f;

} // namespace

VevezDynamicLantern::VevezDynamicLantern(const Core::XmlNode* element, const std::string& name_, float touchAngle,
                                         float push, float limit, float damp, float frequency)
    : GardenStandartObject(element, name_),
      windFrequency(frequency),
      maxTouchAngle(touchAngle),
      pushFactor(push),
      pushLimit(limit),
      damping(damp)
{
    // DrawAngle adds the phase to the time before multiplying by the frequency, so it shifts the
    // sway in time and keeps lanterns created together from moving in step.
    phase = 2.0f * kPi * float(math::Rand()) / 32767.0f;
    clickSound = false;
    if (const Core::XmlNode* more = element ? element->first_node("AddParameters") : nullptr) {
        maxWindAngle = Core::GetFloatAttrOr(more, "max_wind_angle", 10.0f);
        // The kind's own angle is the fallback, so an element without this attribute keeps the
        // tuning given to the constructor.
        maxTouchAngle = Core::GetFloatAttrOr(more, "max_ang_on_touch", touchAngle);
        SetPivot(Core::GetFloatAttrOr(more, "base_point_x", 0.0f), Core::GetFloatAttrOr(more, "base_point_y", 0.0f));
        // Present with any value, "false" included.
        mirrored = more->first_attribute("mirror") != nullptr;
        rotationDisabled = more->first_attribute("disable_rotate") != nullptr;
    }
    // The third key lies above the last: the scale passes 1.0, reaches 1.1 and settles back. The
    // gradients are computed once, after the last key is in.
    for (float key : {0.0f, 0.55f, 1.1f, 1.0f})
        appearCurve.addKey(key);
    appearCurve.CalculateGradient(false);
    lightEmitter.Load(element, "EffConst");
    lightEmitter2.Load(element, "EffConst2");
}

VevezDynamicLantern::~VevezDynamicLantern() = default;

float VevezDynamicLantern::DrawAngle() const
{
    // The wind's length scales the sway and is not clamped here: with a maximum of 10 degrees, a
    // wind of length 0.5 sways up to 5 degrees and one of length 2 up to 20. Without wind only the
    // swing remains.
    return std::sin((time + phase) * windFrequency) * maxWindAngle * wind.Length() + swing;
}

void VevezDynamicLantern::Mirror() const
{
    if (!mirrored || !texture)
        return;
    // Maps a picture column c to width - c, so at width 80 column 10 lands on 70. The matrix is
    // changed without a push, so the caller must have pushed one and must pop it.
    const float halfWidth = float(texture->GetTextureRect().width) / 2.0f;
    Render::device->Translate(math::Vector3(halfWidth, 0.0f, 0.0f));
    Render::device->Scale(-1.0f, 1.0f, 1.0f);
    Render::device->Translate(math::Vector3(-halfWidth, 0.0f, 0.0f));
}

bool VevezDynamicLantern::IsClickSoundEnabled() const
{
    // The lantern's own hover wins: it answers false even when a child is under the mouse as well.
    if (underMouse)
        return false;
    for (const GardenObject* child : GetChildren())
        if (child->IsUnderMouse())
            return true;
    return false;
}

void VevezDynamicLantern::Draw()
{
    if (buying) {
        DrawAppearing();
        return;
    }
    // The matrix pushed by this call is the one popped below, after the light effects and the
    // picture.
    Scene::PushSwungTransform(x, y, scaleX, scaleY, pivotX, pivotY, DrawAngle());
    Mirror();
    lightEffects.DrawAll();
    if (texture) {
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(0, 0));
    }
    Render::device->SetMatrixMode(1);
    Render::device->PopMatrix();
    // Drawn after the pop, so these effects neither swing nor flip with the picture, unlike the
    // light effects.
    effects.DrawAll();
}

void VevezDynamicLantern::DrawAppearing()
{
    const float s = appearCurve.getGlobalFrame(localTimeScale * buyProgress);
    // Has to come before the matrix is built, because the Scale call below reads the stored scale.
    SetScale(s, s);
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    Render::device->Scale(scaleX, scaleY, 1.0f);
    Render::device->Rotate(Scene::kSwingAxis, DrawAngle());
    Mirror();
    lightEffects.DrawAll();
    // The picture waits for the countdown to end and stops at full progress; the light effects are
    // not bound by this test.
    if (buyCountdown <= 0.0f && buyProgress < 1.0f && texture) {
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(0, 0));
    }
    Render::device->SetMatrixMode(1);
    Render::device->PopMatrix();
}

void VevezDynamicLantern::DrawAura(float t)
{
    if (!auraTexture)
        return;
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->SetBlendMode(2);
    // The pulse runs from 0 to 0.8 of auraAlpha, starts at 0 for t = 0 and repeats about every 0.9
    // seconds.
    Render::PushAlpha(auraAlpha * (0.4f - 0.4f * std::cos(7.0f * t)));
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    Render::device->Scale(scaleX, scaleY, 1.0f);
    Render::device->Rotate(Scene::kSwingAxis, DrawAngle());
    Mirror();
    Render::device->Translate(math::Vector3(-pivotX, -pivotY, 0.0f));
    lightEffects.DrawAll();
    auraTexture->Bind(0, 0);
    auraTexture->DrawAt(IPoint(0, 0));
    // A second pass over the same spot strengthens the glow.
    auraTexture->DrawAt(IPoint(0, 0));
    Render::PopAlpha();
    Render::device->SetBlendMode(0);
    Render::device->SetMatrixMode(1);
    Render::device->PopMatrix();
}

void VevezDynamicLantern::Update(float dt)
{
    GardenStandartObject::Update(dt);
    // Only the swing is held still; DrawAngle goes on adding the wind's sway.
    if (rotationDisabled)
        return;
    Scene::StepSwing(swing, speed, dt, stiffness, damping);
}

void VevezDynamicLantern::UpdateBuying(float dt)
{
    GardenStandartObject::UpdateBuying(dt);
}

IPoint VevezDynamicLantern::Shifted(const IPoint& point) const
{
    return Scene::HangingPointer(texture ? texture->GetTextureRect() : IRect(), point);
}

bool VevezDynamicLantern::InArea(const IPoint& q) const
{
    return Scene::InHangingPicture(texture ? texture->GetTextureRect() : IRect(), x, y, pivotX, pivotY, q);
}

void VevezDynamicLantern::MouseMove(const IPoint& point)
{
    const IPoint q = Shifted(point);
    // The base runs first, so the area test below has the last word on both hover flags.
    GardenStaticTexture::MouseMove(q);
    if (InArea(q)) {
        underMouse = true;
        highlighted = true;
        const float push = Scene::SwingPush(q.x - lastMouse.x, pushFactor, pushLimit);
        // The same sideways travel turns the picture one way at or above the object's y and the
        // other way below it, hence the change of sign.
        if (y <= float(q.y))
            speed += push;
        else
            speed -= push;
    } else {
        underMouse = false;
        highlighted = false;
    }
    // No push swings it past the widest touch angle.
    Scene::LimitSwingSpeed(speed, swing, maxTouchAngle, stiffness);
    // Stored on every move, also outside the picture, so that entering it pushes by the last step
    // alone and not by the whole way since the previous visit. The point is kept shifted, like the
    // one it is compared with.
    lastMouse = q;
}

void VevezDynamicLantern::PutOutLights()
{
    lightEffects.MarkAllFinished();
    // Walks a copy, because removeProxy changes the container the proxies come from.
    const std::vector<EffectProxyPtr> held(lightEffects.proxies().begin(), lightEffects.proxies().end());
    for (const EffectProxyPtr& proxy : held)
        lightEffects.removeProxy(proxy.get());
}

bool VevezDynamicLantern::MouseDown(const IPoint& point)
{
    const IPoint q = Shifted(point);
    GardenStandartObject::MouseDown(q);
    // A click during the purchase does not toggle the light, though the base has already been told
    // of it.
    if (InArea(q) && !buying) {
        lit = !lit;
        if (lit) {
            lightEmitter.Emit(lightEffects, IPoint(-1, -1));
            lightEmitter2.Emit(lightEffects, IPoint(-1, -1));
        } else {
            PutOutLights();
        }
        MM::Manager::Instance().PlaySample("LightOn", false);
    }
    return false;
}

void VevezDynamicLantern::AcceptMessage(const Message& message)
{
    // Replaces the speed outright, where a mouse push adds to it.
    if (message.is("AddBroken"))
        speed = 100.0f;
    else if (message.is("SetWindVector"))
        ReadMessageVariable(message, "WindVector", wind, "VevezDynamicLantern");
}

void VevezDynamicLantern::StartBuying(bool on, float pause)
{
    GardenStandartObject::StartBuying(on, pause);
    speed = 20.0f;
    // The flag and the effects must change together; otherwise the next click would put out a dark
    // lantern or light a burning one twice.
    lit = false;
    PutOutLights();
}

void VevezDynamicLantern::SaveSettings(TiXmlElement* element) const
{
    GardenStandartObject::SaveSettings(element);
    TiXmlElement* more = ChildToWriteOver(*element, "AddParameters");
    more->SetAttribute("max_wind_angle", Core::FloatToStreamString(maxWindAngle));
    more->SetAttribute("base_point_x", Core::FloatToStreamString(pivotX));
    more->SetAttribute("base_point_y", Core::FloatToStreamString(pivotY));
    // The constructor takes the mere presence of these attributes as true, so a false flag has to
    // remove the attribute; writing "false" would switch it on at the next load.
    WriteOrClearAttribute(*more, "mirror", mirrored, "true");
    WriteOrClearAttribute(*more, "disable_rotate", rotationDisabled, "true");
    lightEmitter.Save(element);
    lightEmitter2.Save(element);
}
