/*
 * Turns the mouse's place along a bar into a handle position and reports it as a percentage in
 * messages under the widget's name. The handle position counts pixels from the widget's left edge
 * and includes the lower limit, which the percentage takes off again. MouseMove stores the mouse
 * point, Update makes hover and glow from it, and MouseDown relies on that hover, so a press
 * counts only after an Update has seen the mouse over the slider. Drawing lays each picture down
 * twice, the second time as a glow.
 */
#include "Menus/Slider.h"

#include <algorithm>

#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/ButtonXml.h"
#include "GUI/WidgetReports.h"
#include "Interface/WidgetXml.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

// The glow pass adds the picture's colour to what lies below.
constexpr int kAdditiveBlend = 2;
constexpr int kNormalBlend = 0;

// A missing picture counts as transparent everywhere, so it can never be hit.
bool transparentAt(const Render::Texture* texture, IPoint p)
{
    return !texture || texture->IsTransparent(p.x, p.y);
}

} // namespace

Slider::Slider(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    readKeys(element);
    // Checked after the keys are read, since the range may come from the filled picture or from
    // the limits.
    if (range <= 0)
        Core::LogError(Interface::DescribeWidget(element, "slider", name) +
                       " has a range of " + std::to_string(range) + ": it reports 0 % wherever it stands");
}

Slider::Slider(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_, element)
{
    readKeys(element);
    if (range <= 0)
        Core::LogError(Interface::DescribeWidget(element, "slider", name) +
                       " has a range of " + std::to_string(range) + ": it reports 0 % wherever it stands");
}

template <class Node>
void Slider::readKeys(const Node* element)
{
    namespace xml = GUI::xml;
    if (!element)
        return;
    auto& resources = Core::ResourceManagerImpl::Instance();
    for (const Node* child = xml::firstElement(element); child; child = xml::nextElement(child)) {
        const std::string tag = xml::name(child);
        if (tag == "manipulatorOffset") {
            manipulatorOffset = IPoint(xml::integer(child, "x"), xml::integer(child, "y"));
        } else if (tag == "state") {
            if (xml::has(child, "inactive"))
                inactiveTexture = resources.GetTexture(xml::str(child, "inactive"));
            if (xml::has(child, "manipulator"))
                manipulatorTexture = resources.GetTexture(xml::str(child, "manipulator"));
            if (xml::has(child, "active")) {
                activeTexture = resources.GetTexture(xml::str(child, "active"));
                // Until limits are read the filled picture's width is the range.
                if (activeTexture && min == 0 && max == 0)
                    range = activeTexture->GetBitmapRect().width;
            }
        } else if (tag == "limitOffsets") {
            if (xml::has(child, "min")) {
                // Read before "max", so that the range below uses the new lower limit: 10 and 160
                // give 150. A "min" alone moves the handle but leaves the range as it was.
                min = xml::integer(child, "min");
                handlePosition = min;
            }
            if (xml::has(child, "max")) {
                max = xml::integer(child, "max");
                range = max - min;
            }
        } else if (tag == "active") {
            if (xml::has(child, "alpha"))
                maxGlow = xml::number(child, "alpha");
            if (xml::has(child, "speed"))
                glowSpeed = xml::number(child, "speed");
        }
    }
}

// The handle's drawing point, also used by Update's hit test, so the picture is hit where it is
// seen.
IPoint Slider::HandlePoint() const
{
    return IPoint(position.x + manipulatorOffset.x + handlePosition, position.y + manipulatorOffset.y);
}

// Drops the fraction, while RoundedPercent goes to the nearest: with min 10, range 150 and the
// handle at 110 the share is 66.67, so 66 here and 67 there. The check keeps a zero range from
// being divided by.
int Slider::Percent() const
{
    if (range <= 0)
        return 0;
    return math::SaturatingInt(float(handlePosition - min) / float(range) * 100.0f);
}

// The answer to "GetPos"; the messages sent by post use Percent and can be one lower.
int Slider::RoundedPercent() const
{
    if (range <= 0)
        return 0;
    return math::SaturatingInt(float(handlePosition - min) / float(range) * 100.0f + 0.5f);
}

int Slider::positionAt(IPoint point) const
{
    // Limits given the wrong way round keep the handle at the lower one.
    return std::max(min, std::min(max, point.x - position.x));
}

// The percentage goes out both as text and as a number.
void Slider::post() const
{
    const int percent = Percent();
    Core::messageManager.putMessage(Message(name, Core::IntToString(percent), percent));
}

void Slider::Update(float dt)
{
    // Over means a visible pixel of the bar or of the handle. It is tested on each update, so
    // hover also changes when the handle moves under a still mouse.
    const bool over = !(transparentAt(inactiveTexture, lastMouse - position) &&
                        transparentAt(manipulatorTexture, lastMouse - HandlePoint()));
    // Plays on entering only, and not when a drag comes back over the slider.
    if (over && !hover && !pressed)
        GUI::PlayWidgetSample("ButtonOnMouse");
    hover = over;
    // The glow also holds during a drag that has left the pictures. Both directions are clamped:
    // at speed 2 a step of 0.1 changes it by 0.2, but not past `maxGlow` or 0.
    if (hover || pressed) {
        if (glow < maxGlow)
            glow = std::min(glow + glowSpeed * dt, maxGlow);
    } else if (glow > 0.0f) {
        glow = std::max(glow - glowSpeed * dt, 0.0f);
    }
}

bool Slider::MouseDown(IPoint point)
{
    if (!pressed && hover) {
        // The handle jumps to the click at once and is reported even if it did not move.
        handlePosition = positionAt(point);
        post();
        GUI::SetCursorPressed();
        pressed = true;
        pressPoint = point;
        GUI::PlayWidgetSample("ButtonClick");
    }
    return pressed;
}

void Slider::MouseMove(IPoint point)
{
    // Depends on `pressed` and not on hover, so the drag goes on beside the bar. A move that
    // leaves the handle where it is sends nothing, as at either limit.
    if (pressed) {
        const int at = positionAt(point);
        if (at != handlePosition) {
            handlePosition = at;
            post();
        }
    }
    if (hover) {
        if (pressed)
            GUI::SetCursorPressed();
        else
            GUI::SetCursorActive();
    }
    // Kept for the next Update, which decides hover from it.
    lastMouse = point;
}

void Slider::MouseUp(IPoint)
{
    if (hover)
        GUI::SetCursorActive();
    // A release anywhere ends the drag; the last position was already reported by the press or the
    // move.
    pressed = false;
}

// First in the widget's colour, then added on top at the strength of the glow. The caller must
// have checked the picture and the device, as both are used without a test.
void Slider::drawTwice(Render::Texture* texture, IPoint at, float fraction) const
{
    // The left `fraction` of the picture, at its own size.
    const float f = std::min(fraction, 1.0f);
    const IRect size = texture->GetBitmapRect();
    auto draw = [&] {
        texture->Bind(0, 0);
        // Width and texture range are cut by the same share, so the picture is cropped and not
        // squeezed: 0.25 of a 200 pixel picture draws its first 50 pixels.
        Render::DrawRectXYWH(at.x, at.y, int(float(size.width) * f), size.height, 0.0f, texture->uScale() * f, 0.0f,
                             texture->vScale());
    };
    Render::PushColor(color);
    draw();
    Render::PopColor();
    Render::device->SetBlendMode(kAdditiveBlend);
    Render::PushAlpha(glow);
    draw();
    Render::PopAlpha();
    // Put back here, or whatever is drawn next would be added to the screen too.
    Render::device->SetBlendMode(kNormalBlend);
}

void Slider::Draw()
{
    if (!Render::device)
        return;
    if (inactiveTexture)
        drawTwice(inactiveTexture, position, 1.0f);
    if (activeTexture) {
        // The filled part reaches the handle, measured on the bar; without a
        // bar picture on the filled picture itself.
        const Render::Texture* bar = inactiveTexture ? inactiveTexture : activeTexture;
        const int barWidth = bar->GetBitmapRect().width;
        // With a 200 pixel bar and the handle at 50 the share is 0.25. It is applied to the filled
        // picture's own width, so the fill meets that place when both pictures are equally wide.
        // An empty bar gives 0 instead of a division by zero.
        const float fraction = barWidth > 0 ? float(handlePosition) / float(barWidth) : 0.0f;
        drawTwice(activeTexture, position, std::max(fraction, 0.0f));
    }
    // Last, so the handle lies over the bar and its fill.
    if (manipulatorTexture)
        drawTwice(manipulatorTexture, HandlePoint(), 1.0f);
}

void Slider::AcceptMessage(const Message& message)
{
    if (!message.is("SetPos"))
        return;
    // The text is a percentage, held between 0 and 100: "50" with range 150 and min 10 puts the
    // handle at 75 + 10 = 85. Nothing is posted, so setting the slider from outside sends no
    // message back.
    const float v = std::clamp(float(Core::StrToInt(message.getData())) / 100.0f, 0.0f, 1.0f);
    handlePosition = int(float(range) * v) + min;
}

Message Slider::QueryState(const Message& message)
{
    if (message.is("GetPos"))
        return Message(name, Core::IntToString(RoundedPercent()));
    return Message();
}
