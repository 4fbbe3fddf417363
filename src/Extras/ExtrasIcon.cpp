/*
 * Runs a sign that hangs from one or two ropes and sends a "press" message under its own name when
 * clicked. The constructor builds the ropes, the layers and an optional limon from the element.
 * Update moves the ropes, and hang then derives the sign's angle and offset from their ends; Draw
 * places the content by these, and LayerPoint uses the offset to turn a screen point into a layer
 * point. Mouse calls are ignored while some layer is not shown.
 */
#include "Extras/ExtrasIcon.h"

#include <algorithm>

#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/WidgetReports.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

constexpr int kNormalBlend = 0;
constexpr int kAdditiveBlend = 2;
constexpr float kLightRate = 4.0f;
constexpr float kPressRate = 5.0f;

} // namespace

ExtrasIcon::ExtrasIcon(const Core::XmlNode* element, void* owner_) : owner(owner_)
{
    if (const Core::XmlNode* limonElement = element ? element->first_node("Limon") : nullptr)
        limon = std::make_shared<ExtrasLimon>(limonElement, this);
    name = Core::GetStringAttr(element, "name");
    if (Render::Texture* main =
            Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "mainTexture"))) {
        width = main->GetBitmapRect().width;
        height = main->GetBitmapRect().height;
    }
    position = IPoint(Core::GetIntAttr(element, "x"), Core::GetIntAttr(element, "y"));
    // The ropes and layers get a pointer to the icon while it is still being built; its name, size
    // and position are set by now, so keep this loop after them.
    for (const Core::XmlNode* e = element ? element->first_node("Item") : nullptr; e; e = e->next_sibling("Item")) {
        const std::string type = Core::GetStringAttr(e, "type");
        if (type == "ExtrasIcon_Rope1") {
            rope1 = std::make_shared<ExtrasIconRope>(e, this);
            // A second rope read earlier has already set mode 2, which must survive a first rope
            // that comes later in the file.
            if (ropeMode != 2)
                ropeMode = 1;
        } else if (type == "ExtrasIcon_Rope2") {
            rope2 = std::make_shared<ExtrasIconRope>(e, this);
            ropeMode = 2;
        } else if (auto layer = ExtrasIconLayer::Create(e, this)) {
            layers.push_back(layer);
        }
    }
    if (!rope1) {
        Core::LogError("ExtrasIcon", "the sign \"" + name + "\" has no \"ExtrasIcon_Rope1\": it hangs straight");
        // A second rope without the first is dropped, so mode 2 implies both pointers, which hang
        // relies on.
        ropeMode = 0;
        rope2.reset();
    }
    // Both ropes start with one shared velocity instead of a draw each.
    const float velocity = RandomFloatBetween(-3.0f, 3.0f);
    if (rope1)
        rope1->swingVelocity = velocity;
    if (rope2)
        rope2->swingVelocity = velocity;
    hang();
}

void ExtrasIcon::hang()
{
    const FPoint half(float(width) / 2.0f, float(height) / 2.0f);
    if (ropeMode == 1) {
        const float previous = angle;
        angle = rope1->bottomAngle;
        hangOffset = HangOffset(rope1->EndPoint(), half, previous);
    } else if (ropeMode == 2) {
        const float previous = angle;
        const FPoint a = rope1->EndPoint(), b = rope2->EndPoint();
        const FPoint middle((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
        // The sum is divided by 4, which is half the mean: bottom angles of 10 and 6 tilt the sign
        // by 4.
        angle = (rope1->bottomAngle + rope2->bottomAngle) / 4.0f;
        hangOffset = HangOffset(middle, half, previous);
    } else {
        // No rope: the main picture's corner stays on the sign's place.
        hangOffset = half;
    }
}

IPoint ExtrasIcon::LayerPoint(IPoint screen) const
{
    // Undoes the shifts of Draw but not its turn: with position 100, 50, hangOffset 60, 40 and a
    // size of 100 by 80, the screen point 160, 90 becomes 50, 40, the middle of the sign.
    return screen - IPoint(math::Round(hangOffset.x), math::Round(hangOffset.y)) + IPoint(width / 2, height / 2) - position;
}

bool ExtrasIcon::IsDeaf() const
{
    return std::any_of(layers.begin(), layers.end(), [](const auto& layer) { return !layer->IsShown(); });
}

bool ExtrasIcon::hitTest(IPoint screen) const
{
    const IPoint local = LayerPoint(screen);
    return std::any_of(layers.begin(), layers.end(),
                       [&](const auto& layer) { return !layer->mouseIgnore && layer->HitTest(local); });
}

void ExtrasIcon::MouseMove(IPoint mouse)
{
    if (IsDeaf())
        return;
    const IPoint local = LayerPoint(mouse);
    if (limon)
        limon->MouseMove(local);
    if (rope1)
        rope1->MouseMove(local);
    if (rope2)
        rope2->MouseMove(local);
    for (auto& layer : layers)
        layer->MouseMove(local);
    const bool was = hover;
    hover = hitTest(mouse);
    if (hover && !was)
        GUI::PlayWidgetSample("ButtonOnMouseBonus");
}

bool ExtrasIcon::MouseDown(IPoint /*mouse*/)
{
    if (IsDeaf())
        return false;
    if (hover) {
        GUI::PlayWidgetSample("ButtonClick");
        pressed = true;
    }
    return false;
}

void ExtrasIcon::MouseUp(IPoint /*mouse*/)
{
    if (IsDeaf())
        return;
    // The cursor has to be over the sign at the press and again at the release; letting go
    // elsewhere sends nothing.
    if (hover && pressed)
        Core::messageManager.putMessage(Message(name, "press"));
    pressed = false;
}

void ExtrasIcon::Reset()
{
    // The flags are cleared directly because MouseMove returns at once while the sign is deaf; the
    // far-off point tells the parts that the cursor is gone.
    hover = pressed = false;
    lightFade = press = 0.0f;
    MouseMove(IPoint(-1000, -1000));
}

void ExtrasIcon::Appear()
{
    Reset();
    if (rope1)
        rope1->Show();
    if (rope2)
        rope2->Show();
    for (auto& layer : layers)
        layer->Show();
    hang();
}

void ExtrasIcon::Update(float dt)
{
    // At 4 per second the light takes 0.25 seconds to fade in fully, and the press at 5 takes 0.2;
    // both stay within 0 to 1.
    lightFade = hover ? std::min(1.0f, lightFade + kLightRate * dt) : std::max(0.0f, lightFade - kLightRate * dt);
    press = hover && pressed ? std::min(1.0f, press + kPressRate * dt) : std::max(0.0f, press - kPressRate * dt);
    for (auto& layer : layers)
        layer->Update(dt);
    if (rope1)
        rope1->Update(dt);
    if (rope2)
        rope2->Update(dt);
    // Comes after the rope updates so that the sign is placed by this frame's rope ends.
    hang();
    if (limon)
        limon->Update(dt);
}

void ExtrasIcon::drawContent()
{
    if (limon)
        limon->Draw();
    for (auto& layer : layers)
        layer->Draw();
}

void ExtrasIcon::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    if (rope1)
        rope1->Draw();
    if (rope2)
        rope2->Draw();
    // Halfway into a press, dark is 20 and the scale below is 0.99.
    const float light = Lerp(0.0f, 0.2f, lightFade);
    const float dark = Lerp(0.0f, 40.0f, press);
    const float squash = Lerp(0.0f, -0.02f, press);
    const float half = float(height) / 2.0f;
    device->PushMatrix();
    device->Translate(math::Vector3(hangOffset.x, hangOffset.y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    // The sink's pivot takes half the height on every axis.
    device->Translate(math::Vector3(half, half, half));
    device->ScaleUniform(1.0f + squash);
    device->Translate(math::Vector3(-half, -half, -half));
    device->Translate(math::Vector3(float(-width) / 2.0f, -half, 0.0f));
    drawContent();
    // The content is drawn again over itself, additively for the light and, further down, in black
    // for the press.
    if (light > 0.0f) {
        Render::PushAlpha(light);
        device->SetBlendMode(kAdditiveBlend);
        drawContent();
        device->SetBlendMode(kNormalBlend);
        Render::PopAlpha();
    }
    if (squash < 0.0f) {
        Render::PushColor(Color(0, 0, 0, static_cast<unsigned char>(int(dark))));
        drawContent();
        Render::PopColor();
    }
    device->PopMatrix();
    device->PopMatrix();
}
