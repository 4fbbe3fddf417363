/*
 * Makes a smooth button tremble and hop by changing only the matrix it is drawn with. Update
 * advances the clocks while the mouse is over it, CurrentPose derives a shift and a turn from them
 * without changing anything, and Draw wraps the base drawing in that pose.
 */
#include "Interface/EggButton.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "GUI/ButtonXml.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

constexpr float kHopRate = 3.0f;
constexpr float kHopHeight = 5.0f;
// The pause before the next hop: the hop clock restarts this far below 0.
constexpr float kLongestPause = -15.0f;
constexpr float kShortestPause = -12.0f;
constexpr float kPi = 3.14159265f;

} // namespace

EggButton::EggButton(const std::string& name_, const Core::XmlNode* element) : GUI::SmoothButton(name_, element)
{
    readKeys(element);
}

EggButton::EggButton(const std::string& name_, const TiXmlElement* element) : GUI::SmoothButton(name_, element)
{
    readKeys(element);
}

template <class Node>
void EggButton::readKeys(const Node* element)
{
    namespace xml = GUI::xml;
    const Node* quake = element ? xml::child(element, "quake") : nullptr;
    if (!quake)
        return;
    // Without "quake" the defaults stay. A frequency of 0 holds the tremble at one fixed pose, so
    // only the hop still moves.
    angle = xml::has(quake, "angle") ? xml::number(quake, "angle") : 0.0f;
    frequency = xml::has(quake, "frequency") ? xml::number(quake, "frequency") : 0.0f;
}

void EggButton::Update(float dt)
{
    if (hover) {
        hop += kHopRate * dt;
        if (!hopping && hop > 0.0f) {
            hop = 0.0f;
            hopping = true;
        } else if (hopping && hop > 1.0f) {
            // At 3 per second the climb from -12 or -15 back to 0 takes 4 to 5 seconds; the hop
            // itself lasts a third of a second.
            hop = RandomFloatBetween(kShortestPause, kLongestPause);
        }
        clock += dt;
    } else if (!hopping) {
        hop = 0.0f;
    } else {
        // A hop under way sinks back; a pause is cut short.
        hop = std::max(0.0f, hop - kHopRate * dt);
    }
    GUI::SmoothButton::Update(dt);
}

EggButton::Pose EggButton::CurrentPose() const
{
    const float tau = frequency * clock;
    Pose pose;
    pose.sway = 1.5f * std::sin(1.2f * tau + 0.32f) * std::sin(0.7f * tau + 2.2f);
    pose.lift = std::fabs(std::sin(tau + 1.2f) * std::sin(1.6f * tau + 1.23f));
    // The half sine is 0 at both ends and 5 at the middle, so a hop starts and lands without a
    // jump.
    if (hopping && hop > 0.0f)
        pose.lift += kHopHeight * std::sin(kPi * hop);
    pose.turn = angle * std::sin(tau) * std::sin(0.66f * tau + 1.23f);
    return pose;
}

void EggButton::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device) {
        GUI::SmoothButton::Draw();
        return;
    }
    const Pose pose = CurrentPose();
    const IPoint turnPoint = position + pivot;
    device->PushMatrix();
    device->Translate(math::Vector3(float(turnPoint.x), float(turnPoint.y), 0.0f));
    device->Translate(math::Vector3(pose.sway, pose.lift, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), pose.turn);
    // Moving back by the turn point makes the button rotate about it, not about the screen's
    // origin.
    device->Translate(math::Vector3(-float(turnPoint.x), -float(turnPoint.y), 0.0f));
    GUI::SmoothButton::Draw();
    device->PopMatrix();
}
