/*
 * Runs the logo through a chain of timed phases and draws its items under one shared transform. A
 * single clock serves the phases: it starts at minus the pause and returns to 0 when a phase gives
 * way to the next. Update carries the logo from Start to Held, where it stays until Disappear is
 * called; after the fade Update resets and starts everything again. The items keep clocks of their
 * own, which advance only when Update reaches its last step.
 */
#include "Screens/VelmoraLogo.h"

#include <string>

#include "Core/Log.h"
#include "Core/Message.h"
#include "GUI/Widget.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Screens/RequiredAttributes.h"
#include "Screens/VelmoraLetter.h"
#include "Screens/VelmoraLine.h"
#include "math/Vector3.h"

namespace {

constexpr const char* kLogTitle = "VelmoraLogo";

// The share of a phase that has run; a phase of no length is over at once.
float share(float time, float length) { return length > 0.0f ? time / length : 1.0f; }

} // namespace

VelmoraLogo::VelmoraLogo(const Core::XmlNode* element, GUI::Widget* owner_) : owner(owner_)
{
    {
        RequiredAttributes attributes(element, kLogTitle, "the \"VelmoraLogo\" element");
        position = IPoint(attributes.Int("x"), attributes.Int("y"));
        pause = attributes.Float("pause");
        timeAppear = attributes.Float("timeAppear");
        timeNormal = attributes.Float("timeNormal");
        scaleTime = attributes.Float("scaleTime");
        timeDisappear = attributes.Float("timeDisappear");
        width = attributes.Float("width");
        height = attributes.Float("height");
    }
    if (!element)
        return;
    // Items are drawn in the order they are read here. Each keeps a plain pointer to this logo, so
    // the logo must stay where it was made.
    for (const Core::XmlNode* item = element->first_node("Item"); item; item = item->next_sibling("Item")) {
        const std::string type = Core::GetStringAttr(item, "type");
        if (type == "VelmoraLetter")
            items.push_back(std::make_shared<VelmoraLetter>(item, this));
        else if (type == "VelmoraLine")
            items.push_back(std::make_shared<VelmoraLine>(item, this));
        else
            Core::LogError(kLogTitle, "an \"Item\" of the unknown type \"" + type + "\" is skipped");
    }
    const Core::XmlNode* splines = element->first_node("LogoSplines");
    ReadLogoSpline(splines, "SplineX", "x", splineX);
    ReadLogoSpline(splines, "SplineY", "y", splineY);
    ReadLogoSpline(splines, "SplineAngle", "angle", splineAngle);
    ReadLogoSpline(splines, "SplineScale", "scale", splineScale);
}

void VelmoraLogo::Start()
{
    state = Appearing;
    time = -pause;
    for (const auto& item : items)
        item->Start();
}

void VelmoraLogo::Reset()
{
    state = Idle;
    time = -pause;
    for (const auto& item : items)
        item->Reset();
}

void VelmoraLogo::Disappear()
{
    state = Disappearing;
    time = 0.0f;
}

void VelmoraLogo::Update(float dt)
{
    if (state == Idle)
        return;
    // The logo's own pause holds the items too.
    if (time < 0.0f) {
        // The update that crosses 0 also ends here, so the delays add up: with a logo pause of 0.5
        // and an item pause of 0.3, the item appears about 0.8 seconds after Start.
        time += dt;
        return;
    }
    time += dt;
    // Zeroing the clock keeps the later tests from passing in the same update, given lengths that
    // are not negative. The overrun is dropped: with a timeAppear of 2, a clock at 2.05 starts the
    // next phase at 0, not 0.05.
    if (state == Appearing && time > timeAppear) {
        time = 0.0f;
        // The owner is called while the state is still Appearing; Shown is set only after it
        // returns.
        if (owner)
            owner->AcceptMessage(Message("StartScence"));
        state = Shown;
    }
    if (state == Shown && time > timeNormal) {
        time = 0.0f;
        state = Moving;
    }
    if (state == Moving && time > scaleTime) {
        time = 0.0f;
        state = Held;
    }
    if (state == Disappearing && time > timeDisappear) {
        time = 0.0f;
        Reset();
        Start();
    }
    for (const auto& item : items)
        item->Update(dt);
}

void VelmoraLogo::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (state == Idle || time < 0.0f || !device)
        return;
    float px = 0.0f, py = 0.0f, angle = 0.0f, scale = 1.0f;
    // Relies on the order of the enum: Moving, Held and Disappearing take the curves, the last two
    // at their end.
    if (state >= Moving) {
        const float u = state == Moving ? share(time, scaleTime) : 1.0f;
        px = splineX.getValue(u);
        py = splineY.getValue(u);
        angle = splineAngle.getValue(u);
        scale = splineScale.getValue(u);
    }
    const bool fading = state == Disappearing;
    // One second into a timeDisappear of 4 the alpha is 0.75.
    if (fading)
        Render::PushAlpha(1.0f - share(time, timeDisappear));
    device->PushMatrix();
    // The origin goes to the centre of the logo for the turn and the scale, then back by half the
    // size, so items place themselves from the logo's own position.
    device->Translate(math::Vector3(float(position.x) + px + width / 2.0f, float(position.y) + py + height / 2.0f,
                                    0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    device->ScaleUniform(scale);
    device->Translate(math::Vector3(-width / 2.0f, -height / 2.0f, 0.0f));
    for (const auto& item : items)
        item->Draw();
    if (fading)
        Render::PopAlpha();
    device->PopMatrix();
}

void VelmoraLogo::MouseMove(const IPoint& point)
{
    for (const auto& item : items)
        item->MouseMove(point);
}
