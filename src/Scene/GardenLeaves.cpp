/*
 * Draws foliage that sways about a base point, shakes when clicked and grows into view when
 * bought. Update moves separate clocks for the shake, the sway and the purchase, and the drawing
 * methods work out the pose from them. The swayFrozen flag ties them together: a purchase, the
 * aura or a message sets it, which stops the sway clock and fades swayWeight, and the purchase's
 * end or another message clears it.
 */
#include "Scene/GardenLeaves.h"

#include <cmath>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "Interface/JingleController.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/ObjectPicture.h"
#include "Scene/SceneXml.h"
#include "Scene/ScenePan.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "GardenLeaves";
const float kPi = 3.1415927f;

// Rises to the full kick in the first quarter of a second and falls back evenly over the other
// three. At 0.25 the value is the whole kick, at 0.625 half of it, and at 1 it is 0, just when
// Update ends the shake.
float ShakeValue(float kick, float shakeTime)
{
    const float s = 4.0f * shakeTime;
    if (s < 1.0f)
        return Lerp(0.0f, kick, ease(s, 0.0f, 1.0f));
    return Lerp(kick, 0.0f, (s - 1.0f) / 3.0f);
}

} // namespace

GardenLeaves::GardenLeaves(const Core::XmlNode* element, const std::string& name_) : GardenObject(element, name_)
{
    activeObject = true;
    // The object's name serves as the picture id unless "texID" gives another.
    textureId = name;
    // Without an element no picture is loaded, so the drawing methods must cope with a null
    // texture.
    if (!element)
        return;
    Core::ReadXmlAttribute(element, "texID", textureId);
    if (Core::ReadXmlAttribute(element, "texAuraID", auraTextureId)) {
        auraTexture = Core::ResourceManagerImpl::Instance().GetTexture("#" + auraTextureId, true);
        if (const Core::XmlNode* place = element->first_node("posAura"))
            auraPosition = IPoint(place);
    }
    Core::ReadXmlAttribute(element, "buy_sound", buySound);
    // An empty id names no picture: the foliage then draws nothing.
    if (!textureId.empty())
        texture = Core::ResourceManagerImpl::Instance().GetTexture("#" + textureId, true);
    if (texture)
        texture->SetFilter(1);

    // Without its sway settings the foliage stands still.
    const Core::XmlNode* parameters = element->first_node("AddParameters");
    // Tested after the picture is loaded, so foliage without these settings can still be drawn.
    if (!parameters) {
        Core::LogError(kLogTitle, "no \"AddParameters\" in " + Scene::ElementText(element) + "; it does not sway");
        return;
    }
    amplitude = Core::StrToFloat(Scene::RequiredAttr(parameters, "amplitude", kLogTitle));
    timeScale = Core::StrToFloat(Scene::RequiredAttr(parameters, "time_scale", kLogTitle));
    std::string text;
    if (Core::ReadXmlAttribute(parameters, "scatter_x", text))
        scatterX = Core::StrToFloat(text);
    if (Core::ReadXmlAttribute(parameters, "scatter_y", text))
        scatterY = Core::StrToFloat(text);
    basePoint.y = Core::StrToInt(Scene::RequiredAttr(parameters, "base_point_y", kLogTitle));
    basePoint.x = Core::StrToInt(Scene::RequiredAttr(parameters, "base_point_x", kLogTitle));
}

GardenLeaves::~GardenLeaves() = default;

// Depends only on the time and the settings, so a stopped clock holds the pose. The angle stays
// within twice the amplitude, as each of the two terms lies between -1 and 1. The amplitude also
// shifts the phases, so foliage of different amplitudes does not swing in step.
GardenLeaves::Sway GardenLeaves::SwayAt(float t) const
{
    Sway s;
    const float a = amplitude;
    s.angle = a * (std::sin(0.1f * a + t) * std::sin(2.2f * t + 4.0f) + std::sin(1.2f * t + 0.034f * a));
    s.dx = std::sin(3.0f * t) * scatterX;
    s.dy = std::cos(2.4f * t) * scatterY;
    return s;
}

float GardenLeaves::ShakeShare(float time)
{
    return ShakeValue(1.0f, time);
}

void GardenLeaves::Draw()
{
    if (buying) {
        DrawAppearing();
        return;
    }
    sway = SwayAt(swayTime);
    // The kick is added before the weight is applied, so a shake fades together with the sway and
    // does not show at weight 0.
    if (shaking) {
        sway.dx += ShakeValue(kick.dx, shakeTime);
        sway.dy += ShakeValue(kick.dy, shakeTime);
        sway.angle += ShakeValue(kick.angle, shakeTime);
    }
    if (!texture)
        return;
    const float w = swayWeight;
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    Render::device->PushMatrix();
    // The origin moves to the base point and the picture is drawn back by the same amount, so it
    // turns about that point. With a base of 40, 90 and no sway it is drawn from -40, -90 and
    // lands exactly on x, y.
    Render::device->Translate(math::Vector3(basePoint.x + sway.dx * w, basePoint.y + sway.dy * w, 0.0f));
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), sway.angle * w);
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(-basePoint.x, -basePoint.y));
    Render::device->PopMatrix();
    Render::device->PopMatrix();
}

void GardenLeaves::DrawAppearing()
{
    if (!texture)
        return;
    const Sway s = SwayAt(swayTime);
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    Render::device->Translate(math::Vector3(basePoint.x + s.dx, basePoint.y + s.dy, 0.0f));
    // The scale follows a quarter of a sine: 0 at the start, about 0.71 at half progress and 1 at
    // the end, so growth is quick at first and then slows.
    Render::device->ScaleUniform(std::sin(kPi * buyProgress / 2.0f));
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), s.angle);
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(-basePoint.x, -basePoint.y));
    Render::device->PopMatrix();
}

void GardenLeaves::DrawAura(float t)
{
    // Set even when there is no aura picture: asking for the aura is enough to bring the foliage
    // to rest.
    swayFrozen = true;
    if (!auraTexture)
        return;
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(auraPosition.x + x, auraPosition.y + y, 0.0f));
    Render::device->SetBlendMode(2);
    // Starts from 0 at time 0, peaks at about 0.45 and is back at 0 at about 0.9.
    Render::PushAlpha(Lerp(0.0f, 1.0f, 0.5f - 0.5f * std::cos(7.0f * t)));
    auraTexture->Bind(0, 0);
    auraTexture->DrawAt(IPoint(0, 0));
    Render::PopAlpha();
    // Put back to 0 so that what is drawn next does not inherit the aura's blending.
    Render::device->SetBlendMode(0);
    Render::device->PopMatrix();
}

void GardenLeaves::DrawBlink()
{
    if (!texture)
        return;
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    // The blink takes its rhythm from swayTime, so it follows timeScale and holds one brightness
    // while the sway is frozen.
    Render::PushColor(Color(255, 255, 255, static_cast<int>(255.0f * (0.5f + 0.5f * std::sin(5.0f * swayTime)))));
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(0, 0));
    Render::PopColor();
    Render::device->PopMatrix();
}

void GardenLeaves::Update(float dt)
{
    if (shaking) {
        shakeTime += dt;
        if (shakeTime > 1.0f) {
            shaking = false;
            shakeTime = 0.0f;
        }
    }
    if (swayFrozen) {
        // Fading from 1 to 0 takes two seconds. The test comes before the step, so the weight may
        // pass its end by up to one step.
        if (swayWeight > 0.0f)
            swayWeight -= 0.5f * dt;
    } else {
        if (swayWeight < 1.0f)
            swayWeight += 0.5f * dt;
        // Advances only while not frozen, so the sway resumes from the pose it stopped in.
        swayTime += dt * timeScale;
    }
    if (buying)
        UpdateBuying(dt);
}

void GardenLeaves::UpdateBuying(float dt)
{
    if (buyCountdown > 0.0f) {
        buyCountdown -= dt;
    } else {
        buyProgress += dt * buyTimeScale;
        // The flag makes the sound start once, on the first frame after the pause, and not on
        // every frame of the growth.
        if (!buySoundStarted) {
            buySoundStarted = true;
            if (!buySound.empty())
                StartJingle(buySound, 0.7f, 0.5f, true);
        }
    }
    if (buyProgress > 1.0f) {
        buyProgress = 0.0f;
        buyCountdown = 0.0f;
        buying = false;
        // The sway comes back gradually, because swayWeight climbs again from wherever the freeze
        // left it.
        swayFrozen = false;
    }
}

IRect GardenLeaves::PictureSize() const
{
    return texture ? texture->GetBitmapRect() : IRect();
}

bool GardenLeaves::InsidePicture(const IPoint& p) const
{
    // MouseDown uses the texture without a null test and relies on this one: without a picture the
    // size is empty and no point may pass. Points on the very edge count as outside.
    const IRect size = PictureSize();
    return x < p.x && p.x < x + size.width && y < p.y && p.y < y + size.height;
}

void GardenLeaves::MouseMove(const IPoint& point)
{
    // Hovering goes by the aura when there is one and otherwise by the plain rectangle; only a
    // click looks at single pixels.
    if (auraTexture)
        underMouse = Scene::AuraUnderPoint(*this, point);
    else
        underMouse = InsidePicture(point);
    highlighted = underMouse;
}

bool GardenLeaves::MouseDown(const IPoint& point)
{
    // The pixel is looked up in the picture at rest, whatever the sway of the moment.
    if (!InsidePicture(point) ||
        texture->IsTransparent(static_cast<int>(point.x - x), static_cast<int>(point.y - y)))
        return false;
    const float pan = Scene::ScreenPan(x);
    const int n = RandomBetween(1, 4);
    MM::Manager& sound = MM::Manager::Instance();
    const int voice = sound.PlaySample("ClickOnTree" + std::to_string(n), false);
    Shake(FPoint(static_cast<float>(point.x), static_cast<float>(point.y)), 0.4f);
    // The pan belongs to the voice that PlaySample returned, so it can only be set after the
    // sample has started.
    sound.SetSamplePan(voice, pan);
    return true;
}

void GardenLeaves::Shake(const FPoint& point, float strength)
{
    const float width = static_cast<float>(PictureSize().width);
    // A picture of no width is hit at its base.
    const float k = width > 0.0f ? (basePoint.x + x - point.x) / width : 0.0f;
    // For x 100, base 50, width 200 and a hit at 250, k is -0.5. A strength of 0.4 squares to
    // 0.16, which gives a dx of -0.8, a dy of -0.48 and an angle of -1.6: a hit right of the base
    // pushes to the left.
    const float s2 = strength * strength;
    shaking = true;
    kick.dx = 10.0f * k * s2;
    kick.dy = -3.0f * s2;
    kick.angle = 20.0f * k * s2;
    // Strong hits far from the base are capped: strength 1 with k at 0.5 would give 10 and is held
    // to 5.
    if (std::fabs(kick.angle) > 5.0f)
        kick.angle = kick.angle > 0.0f ? 5.0f : -5.0f;
    // A hit during a shake replaces the old kick and starts again from 0; kicks do not add up.
    shakeTime = 0.0f;
}

IRect GardenLeaves::GetRect() const
{
    const IRect size = PictureSize();
    return IRect(static_cast<int>(x), static_cast<int>(y), size.width, size.height);
}

void GardenLeaves::AcceptMessage(const Message& message)
{
    if (message.is("StopAnimationPurchase"))
        swayFrozen = true;
    else if (message.is("StartAnimationPurchase"))
        swayFrozen = false;
}

void GardenLeaves::StartBuying(bool on, float pause)
{
    swayFrozen = true;
    GardenObject::StartBuying(on, pause);
    swayTime = 0.0f;
    shakeTime = 0.0f;
    shaking = false;
    // Set after the base call, so that it is the countdown that stays. A buyPause of 3 gives a
    // wait of 1.98.
    buyCountdown = 0.66f * buyPause;
    buySoundStarted = false;
}

void GardenLeaves::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    element->SetAttribute("type", "Leaves");
    element->SetAttribute("texID", textureId);
    TiXmlElement* parameters = ChildToWriteOver(*element, "AddParameters");
    parameters->SetAttribute("base_point_x", basePoint.x);
    parameters->SetAttribute("base_point_y", basePoint.y);
    // The scatter values are written even if the description had none, so a saved element carries
    // all the sway settings.
    parameters->SetAttribute("scatter_x", Core::FloatToStreamString(scatterX));
    parameters->SetAttribute("scatter_y", Core::FloatToStreamString(scatterY));
    parameters->SetAttribute("amplitude", Core::FloatToStreamString(amplitude));
    parameters->SetAttribute("time_scale", Core::FloatToStreamString(timeScale));
    Scene::SaveAura(*this, element, false, 0.0f);
}
