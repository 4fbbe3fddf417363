/*
 * Moves a ball along an eased straight line and adds a hop and two bounces on top of it.
 * "StartFly" stores the end points and sets the clock below zero; Update counts it up to zero and
 * then hands over to fly, which runs until the clock reaches 1 and leaves the ball resting. One
 * clock serves both stages, so it is set anew for each.
 */
#include "Scene/Ball.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "Render/Primitives.h"
#include "math/MathUtils.h"

namespace {

const float kPi = 3.14159265358979f;
// Seconds between "StartFly" and the ball's take-off.
const float kTakeOffDelay = 1.5f;
// The ball's depth bound while it rests and bounces.
const float kGroundBound = 7.0f;

} // namespace

Ball::Ball(const Core::XmlNode* element, const std::string& name_) : LP_StaticTexture(element, name_)
{
    textureId = "Ball";
    LookUpPicture("#Ball");
}

Ball::~Ball() = default;

void Ball::Draw()
{
    if (!texture || state == Waiting || buying)
        return;
    Render::PushAlpha(alpha);
    DrawInPictureFrame();
    Render::PopAlpha();
}

void Ball::Update(float dt)
{
    if (buying)
        UpdateBuying(dt);
    if (state == Waiting) {
        clock += dt;
        if (clock >= 0.0f) {
            state = Flying;
            clock = 0.0f;
            alpha = 0.0f;
        }
    } else if (state == Flying) {
        fly(dt);
    }
}

void Ball::fly(float dt)
{
    if (alpha < 1.0f)
        alpha = std::min(1.0f, alpha + dt * 50.0f);
    clock += dt * 0.7f;
    if (clock < 1.0f) {
        const float e = ease(clock, 0.0f, 0.2f);
        x = Lerp(static_cast<float>(startPoint.x), static_cast<float>(endPoint.x), e);
        y = Lerp(static_cast<float>(startPoint.y), static_cast<float>(endPoint.y), e);
        // The clock gains 0.7 a second, so a flight takes about 1.43 seconds while h runs from 0
        // to 1.4: the hop up to 1, a bounce of 50 up to 1.3, one of 10 to the end. At h = 0.5 the
        // ball is 200 up and yBound is 7 - 200 = -193, which cancels the hop in the sum of the
        // two.
        const float h = clock * 1.4f;
        if (h < 1.0f) {
            const float hop = 200.0f * std::sin(kPi * h);
            y += hop;
            yBound = kGroundBound - hop;
        } else if (h < 1.3f) {
            y += 50.0f * std::sin(kPi * (h - 1.0f) / 0.3f);
            yBound = kGroundBound;
        } else {
            y += 10.0f * std::sin(kPi * (h - 1.3f) / 0.1f);
        }
        return;
    }
    // Ends exactly on the target and restores the ground bound, whatever the last step left.
    x = static_cast<float>(endPoint.x);
    y = static_cast<float>(endPoint.y);
    yBound = kGroundBound;
    clock = 0.0f;
    state = Resting;
}

void Ball::MouseMove(const IPoint&)
{
    underMouse = false;
    highlighted = false;
}

void Ball::AcceptMessage(const Message& message)
{
    if (message.is("SetTexture")) {
        if (!texture)
            return;
        textureId = message.getData();
        LookUpPicture("#" + textureId);
    } else if (message.is("SetProject")) {
        int arrow = 0;
        if (texture && ReadMessageVariable(message, "arrow", arrow, "Ball"))
            mirrored = arrow >= 5;
    } else if (message.is("StartFly")) {
        IPoint from, to;
        // Both points must be read before a field changes, so an incomplete message leaves the
        // current state alone.
        if (!ReadMessageVariable(message, "startPos", from, "Ball") || !ReadMessageVariable(message, "endPos", to, "Ball"))
            return;
        clock = -kTakeOffDelay;
        startPoint = from;
        endPoint = to;
        alpha = 0.0f;
        state = Waiting;
    } else if (message.is("ShowBall")) {
        state = Resting;
    } else if (message.is("HideBall")) {
        state = Stopped;
    } else {
        LP_StaticTexture::AcceptMessage(message);
    }
}

Message Ball::Query(const Message&)
{
    return Message();
}

void Ball::SaveSettings(TiXmlElement* element) const
{
    // Calls GardenObject directly, past LP_StaticTexture, so nothing that class might add is
    // written.
    GardenObject::SaveSettings(element);
    element->SetAttribute("type", "Ball");
    element->SetAttribute("texID", "NoTex");
}
