/*
 * Flies a block of the credits, a picture with extra textures and a text, along a path read from
 * XML, holds it in place and flies it back out. Load() fills the key lists and builds the
 * position, angle and scale curves from them; Start() then begins the run that Update() carries
 * from FlyingIn through Holding and FlyingBack to Done. The phases share t, which is a pause or a
 * curve parameter in flight and seconds during the hold. The way back runs over the same curves
 * with reversed keys, so a reversal has to be undone before the next run.
 */
#include "Screens/Credits.h"

#include <algorithm>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/TText.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/RequiredAttributes.h"
#include "math/Vector3.h"

namespace {

const math::Vector3 kScreenNormal(0.0f, 0.0f, 1.0f);
// Flying back takes half a second.
constexpr float kBackRate = 2.0f;

void translate(Render::RenderDeviceInterface& device, float x, float y)
{
    device.Translate(math::Vector3(x, y, 0.0f));
}

} // namespace

Credits::AddTexture::AddTexture(const Core::XmlNode* element)
{
    RequiredAttributes attributes(element, Credits::kSettingsFile, "an \"AddTexture\" element");
    const std::string id = attributes.String("textureId");
    if (!id.empty())
        texture = Core::ResourceManagerImpl::Instance().GetTexture(id);
    position = IPoint(attributes.Int("x"), attributes.Int("y"));
    angle = attributes.Float("angle");
}

// Turns the picture about its own centre by shifting to the centre, rotating and shifting back.
// For a 100 x 40 bitmap the shifts are (50, 20) and (-50, -20), so the centre keeps its place at
// any angle.
void Credits::AddTexture::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!texture || !device)
        return;
    const float w = float(texture->bitmapWidth()), h = float(texture->bitmapHeight());
    device->PushMatrix();
    translate(*device, float(position.x), float(position.y));
    device->PushMatrix();
    translate(*device, w / 2.0f, h / 2.0f);
    device->Rotate(kScreenNormal, angle);
    translate(*device, -w / 2.0f, -h / 2.0f);
    texture->DrawAt(IPoint(0, 0));
    device->PopMatrix();
    device->PopMatrix();
}

void Credits::TextBlock::Load(const Core::XmlNode* element, float sceneTime_)
{
    sceneTime = sceneTime_;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    {
        RequiredAttributes attributes(element, Credits::kSettingsFile, "a \"List\" element");
        const std::string tex = attributes.String("tex");
        if (!tex.empty())
            picture = resources.GetTexture(tex);
        const std::string textId = attributes.String("text");
        if (!textId.empty())
            text = resources.GetText(textId);
        speed = attributes.Float("timeScale");
        pause = attributes.Float("pause");
        angleText = attributes.Float("angleText");
    }
    // Without a value of its own, the wait before leaving is as long as the pause before the
    // entry.
    pauseDisappear = Core::GetFloatAttrOr(element, "pauseDisappear", pause);
    if (const Core::XmlNode* at = element->first_node("PosText"))
        textPos = IPoint(Core::GetIntAttr(at, "x"), Core::GetIntAttr(at, "y"));
    for (const Core::XmlNode* e = element->first_node("Angle"); e; e = e->next_sibling("Angle"))
        angleKeys.push_back(Core::GetFloatAttr(e, "key"));
    for (const Core::XmlNode* e = element->first_node("Scale"); e; e = e->next_sibling("Scale"))
        scaleKeys.push_back(Core::GetFloatAttr(e, "key"));
    for (const Core::XmlNode* e = element->first_node("Pos"); e; e = e->next_sibling("Pos"))
        points.emplace_back(Core::GetFloatAttr(e, "x"), Core::GetFloatAttr(e, "y"));
    if (points.empty())
        Core::LogError(Credits::kSettingsFile, "a \"List\" element has no \"Pos\": its block stays at (0, 0)");
    if (const Core::XmlNode* list = element->first_node("AddTextures"))
        for (const Core::XmlNode* e = list->first_node("AddTexture"); e; e = e->next_sibling("AddTexture"))
            addTextures.push_back(std::make_shared<AddTexture>(e));
    buildCurves();
    state = Idle;
    t = 0.0f;
}

// Each curve is emptied first, so that a rebuild after reverse() replaces the keys; the gradients
// are calculated once the last key is in.
void Credits::TextBlock::buildCurves()
{
    path.Clear();
    for (const FPoint& p : points)
        path.addKey(p);
    path.CalculateGradient(false);
    angle.Clear();
    for (float key : angleKeys)
        angle.addKey(key);
    angle.CalculateGradient(false);
    scale.Clear();
    for (float key : scaleKeys)
        scale.addKey(key);
    scale.CalculateGradient(false);
}

// With the keys turned round, a t rising from 0 to 1 runs the way back: angles 0, 10, 30 become
// 30, 10, 0. A second call restores the loaded order.
void Credits::TextBlock::reverse()
{
    std::reverse(points.begin(), points.end());
    std::reverse(angleKeys.begin(), angleKeys.end());
    std::reverse(scaleKeys.begin(), scaleKeys.end());
    reversed = !reversed;
    buildCurves();
}

// A pause of 2 s starts t at -2, and Draw() shows nothing while t is below 0.
void Credits::TextBlock::Start()
{
    state = FlyingIn;
    t = -pause;
}

void Credits::TextBlock::Reset()
{
    // A block reset on its way back would otherwise fly its next run
    // from the end of its path to the start.
    if (reversed)
        reverse();
    state = Idle;
    t = 0.0f;
}

void Credits::TextBlock::Update(float dt)
{
    switch (state) {
    case FlyingIn:
        if (t < 0.0f) {
            // The pause stops at exactly 0, so the flight begins at the start of its curves
            // whatever the frame length.
            t = std::min(0.0f, t + dt);
            break;
        }
        // The speed is in flights a second: 0.5 makes the way in last 2 s.
        t += dt * speed;
        if (t >= 1.0f) {
            t = 0.0f;
            state = Holding;
            hold = -pauseDisappear;
        }
        break;
    case Holding:
        // The hold has two parts, pauseDisappear seconds counted up in hold and then sceneTime
        // seconds counted in t: with 1 and 4 the block stays for about 5 s.
        if (hold < 0.0f) {
            hold += dt;
            break;
        }
        t += dt;
        if (t >= sceneTime) {
            t = 0.0f;
            reverse();
            state = FlyingBack;
        }
        break;
    case FlyingBack:
        t += kBackRate * dt;
        if (t >= 1.0f) {
            state = Done;
            t = 0.0f;
            // Puts the keys back in their loaded order, so that another Start() flies in along the
            // path again.
            reverse();
        }
        break;
    default:
        break;
    }
}

void Credits::TextBlock::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || state == Idle || state == Done || t < 0.0f)
        return;
    // During the hold t counts seconds, so the end of the curves is asked for instead.
    const float at = state == Holding ? 1.0f : t;
    const FPoint where = path.getGlobalFrame(at);
    device->PushMatrix();
    translate(*device, where.x, where.y);
    device->Rotate(kScreenNormal, angle.getGlobalFrame(at));
    const float s = scale.getGlobalFrame(at);
    device->Scale(s, s, 1.0f);
    if (picture)
        picture->DrawAt(IPoint(-picture->bitmapWidth() / 2, -picture->bitmapHeight() / 2));
    for (const auto& add : addTextures)
        add->Draw();
    // Coming after the pictures, this turn affects the text alone, on top of the block's own angle
    // and scale.
    device->Rotate(kScreenNormal, angleText);
    if (text)
        text->Draw(float(textPos.x), float(textPos.y));
    device->PopMatrix();
}
