/*
 * Turns presses and drags along a track into a position in pixels and reports it as a percent
 * under the widget's name. The position counts from limitStart, and drawing, hit tests and
 * messages are derived from it. A press on the manipulator starts a drag, which MouseMove follows
 * and MouseUp ends with an "up" message. A press on the bare track moves the position there at
 * once and starts no drag. Scripts set and read the position through "SetPos" and "GetPos".
 */
#include "GUI/Slider.h"

#include <algorithm>

#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/ButtonXml.h"
#include "GUI/WidgetReports.h"
#include "Render/Texture.h"

namespace GUI {

Slider::Slider(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    freeze = true;
    if (!element)
        return;
    vertical = xml::truth(xml::str(element, "vertical"));
    auto texture = [](const Core::XmlNode* node, const char* key) -> Render::Texture* {
        return xml::has(node, key) ? Core::ResourceManagerImpl::Instance().GetTexture(xml::str(node, key)) : nullptr;
    };
    for (const Core::XmlNode* child = xml::firstElement(element); child; child = xml::nextElement(child)) {
        const std::string tag = xml::name(child);
        if (tag == "manipulatorOffset") {
            manipulatorOffset = IPoint(xml::integer(child, "x"), xml::integer(child, "y"));
        } else if (tag == "state") {
            if (xml::has(child, "inactive")) {
                inactiveTexture = texture(child, "inactive");
                // The picture gives the range only while both limits are zero: limits read earlier
                // win, and limits read later overwrite the range at their own tag.
                if (inactiveTexture && limitStart == 0 && limitEnd == 0)
                    range = vertical ? inactiveTexture->bitmapHeight() : inactiveTexture->bitmapWidth();
                // The fill is measured against the range known at this point,
                // so "state" before or after "limitOffsets" gives different fills.
                fillLength = float(range);
            }
            // From here on, a key that is absent or gives no texture keeps the picture of an
            // earlier "state".
            if (Render::Texture* t = texture(child, "active"))
                activeTexture = t;
            if (Render::Texture* t = texture(child, "manipulator")) {
                manipulator = t;
                manipulatorRect = IRect(0, 0, t->bitmapWidth(), t->bitmapHeight());
                picture.reset(new CrossFadePicture(t));
            }
            if (Render::Texture* t = texture(child, "manipulator_active"))
                manipulatorActive = t;
            if (Render::Texture* t = texture(child, "manipulator_pressed"))
                manipulatorPressed = t;
            if (Render::Texture* t = texture(child, "manipulator_shadow"))
                manipulatorShadow = t;
        } else if (tag == "limitOffsets") {
            limitStart = xml::integer(child, "min");
            limitEnd = xml::integer(child, "max");
            range = limitEnd - limitStart;
        } else if (tag == "samples") {
            mouseDownSound = xml::str(child, "mouseDown");
            mouseUpSound = xml::str(child, "mouseUp");
        }
    }
}

Slider::~Slider() = default;

int Slider::percent() const
{
    // An empty track has no percent to speak of.
    if (range == 0)
        return 0;
    // Position 61 of range 180 is 33.9 and reports 33, while "GetPos" rounds the same position to
    // 34.
    return math::SaturatingInt(float(sliderPosition) / float(range) * 100.0f);
}

IPoint Slider::manipulatorPoint() const
{
    IPoint p = position + manipulatorOffset;
    if (vertical)
        p.y += limitStart + sliderPosition;
    else
        p.x += limitStart + sliderPosition;
    return p;
}

bool Slider::onManipulator(IPoint point) const
{
    const IPoint m = manipulatorPoint();
    const IRect placed(m.x + manipulatorRect.x, m.y + manipulatorRect.y, manipulatorRect.width, manipulatorRect.height);
    return placed.width > 0 && placed.height > 0 && placed.Contains(point);
}

void Slider::queuePercent() { Core::messageManager.putMessage(Message(name, percent())); }

bool Slider::MouseDown(IPoint point)
{
    if (!visible || pressed) {
        pressed = false;
        trackClicked = false;
        return false;
    }
    if (onManipulator(point)) {
        pressed = true;
        // The drag is measured from this point and position, so the manipulator keeps its distance
        // to the mouse instead of jumping to it.
        pressPoint = point;
        pressSliderPosition = sliderPosition;
        SetCursorPressed();
        if (picture && manipulatorPressed)
            picture->SetTexture(manipulatorPressed);
        PlayWidgetSample(mouseDownSound);
        return true;
    }
    // Across the axis the track is as thick as the manipulator is high, in
    // both orientations.
    const IPoint start = position + manipulatorOffset;
    const IRect track = vertical ? IRect(start.x, start.y + limitStart, manipulatorRect.height, range)
                                 : IRect(start.x + limitStart, start.y, range, manipulatorRect.height);
    if (!track.Contains(point)) {
        pressed = false;
        trackClicked = false;
        return false;
    }
    // With position 100, offset 5 and limitStart 10, a click at 150 gives 35. The track test above
    // has already bounded the point, so no clamp follows.
    sliderPosition = axis(point) - axis(position) - axis(manipulatorOffset) - limitStart;
    queuePercent();
    SetCursorPressed();
    trackClicked = true;
    PlayWidgetSample(mouseDownSound);
    return true;
}

void Slider::showHover(IPoint point)
{
    if (!picture)
        return;
    Render::Texture* wanted = manipulator;
    if (onManipulator(point)) {
        // Without a "manipulator_active" picture this is null, and the picture shown stays as it
        // is.
        wanted = manipulatorActive;
        SetCursorActive();
    }
    // Compared with where the picture is heading, so that leaving the
    // manipulator during a blend still brings the plain picture back.
    if (wanted && wanted != picture->targetTexture())
        picture->SetTexture(wanted);
}

void Slider::MouseMove(IPoint point)
{
    if (pressed) {
        SetCursorPressed();
        // Grabbed at 100 with position 40 and moved to 130, the slider goes to 70, or to 60 if
        // that is the range. The inner max keeps the upper bound from falling below 0, since
        // std::clamp needs ordered bounds.
        sliderPosition = std::clamp(pressSliderPosition + (axis(point) - axis(pressPoint)), 0, std::max(range, 0));
        queuePercent();
        return;
    }
    showHover(point);
}

void Slider::MouseUp(IPoint point)
{
    if (pressed || trackClicked)
        PlayWidgetSample(mouseUpSound);
    trackClicked = false;
    // Only a drag reports "up"; a track click queued its percent on the press and has just the
    // sound left to play.
    if (pressed) {
        pressed = false;
        Core::messageManager.putMessage(Message(name, "up", percent()));
        showHover(point);
    }
}

void Slider::Update(float dt)
{
    if (picture)
        picture->Update(dt);
}

void Slider::Draw()
{
    if (inactiveTexture) {
        inactiveTexture->Bind(0, 0);
        inactiveTexture->DrawAt(position);
    }
    if (activeTexture && fillLength > 0.0f) {
        // The fill is measured from the picture's edge, so limitStart counts too: with limitStart
        // 10, position 90 and fillLength 200 the active picture is drawn at half its length.
        const float f = float(limitStart + sliderPosition) / fillLength;
        activeTexture->DrawScaled(position, vertical ? 1.0f : f, vertical ? f : 1.0f);
    }
    const IPoint m = manipulatorPoint();
    // The shadow shares the manipulator's corner and is drawn first, so that it lies beneath.
    if (manipulatorShadow) {
        manipulatorShadow->Bind(0, 0);
        manipulatorShadow->DrawAt(m);
    }
    if (picture)
        picture->Draw(m);
}

void Slider::AcceptMessage(const Message& message)
{
    // "SetPos" with 25 on a range of 180 gives 45. No percent is queued, so a script gets no echo
    // of its own change.
    if (message.is("SetPos"))
        // Any percent a script sends gives a position a screen can hold.
        sliderPosition =
            math::ClampCoordinate(math::SaturatingInt(float(Core::StrToInt(message.getData())) / 100.0f * float(range)));
}

Message Slider::QueryState(const Message& message)
{
    if (message.is("GetPos")) {
        const int rounded = range == 0 ? 0 : math::SaturatingInt(float(sliderPosition) / float(range) * 100.0f + 0.5f);
        return Message(name, std::to_string(rounded));
    }
    return Message();
}

} // namespace GUI
