/*
 * Keeps the clock that the logo's items draw from, and reads the key curves for both the items and
 * the logo. Start sets the clock running from minus the pause, and Update moves it until it stops
 * at the duration.
 */
#include "Screens/VelmoraLogoBase.h"

#include "Screens/RequiredAttributes.h"

VelmoraLogoBase::VelmoraLogoBase(const Core::XmlNode* element, VelmoraLogo* logo_) : logo(logo_)
{
    RequiredAttributes attributes(element, "VelmoraLogo", "an \"Item\" element");
    position = IPoint(attributes.Int("x"), attributes.Int("y"));
    pause = attributes.Float("pause");
    duration = attributes.Float("effTime");
}

void VelmoraLogoBase::Update(float dt)
{
    if (state == Idle)
        return;
    time += dt;
    // With a pause of 0.3 and a duration of 1, the item finishes about 1.3 seconds after Start.
    if (time >= 0.0f && time > duration) {
        time = duration;
        if (state == Running)
            state = Finished;
    }
}

void VelmoraLogoBase::Start()
{
    state = Running;
    time = -pause;
}

void VelmoraLogoBase::Reset()
{
    state = Idle;
    time = -pause;
}

float VelmoraLogoBase::Progress() const
{
    // Below 0 during the start delay, so callers test time first.
    if (!(duration > 0.0f))
        return 1.0f;
    return time / duration;
}

void ReadLogoSpline(const Core::XmlNode* parent, const char* element, const char* valueAttribute,
                    GUI::KeySpline& spline)
{
    spline.clear();
    if (parent)
        for (const Core::XmlNode* key = parent->first_node(element); key; key = key->next_sibling(element))
            spline.addKey(Core::GetFloatAttr(key, "t"), Core::GetFloatAttr(key, valueAttribute));
    // The gradients depend on the keys, so this must follow the last addKey.
    spline.CalculateGradient(false);
}
