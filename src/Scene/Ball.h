#pragma once
// The dog's ball: told to fly, it waits unseen, then fades in and flies in
// a hop of 200 units and two smaller bounces from one point to another,
// keeping its depth key on the ground line during the hop. It never counts
// as under the mouse.
#include "Scene/LP_StaticTexture.h"
#include "math/IPoint.h"

class Ball : public LP_StaticTexture
{
public:
    enum State { Stopped = 0, Waiting = 1, Flying = 2, Resting = 3 };

    Ball(const Core::XmlNode* element, const std::string& name);
    ~Ball() override;

    // Not while waiting or bought; at the ball's alpha.
    void Draw() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    // "SetTexture", "SetProject", "StartFly", "ShowBall", "HideBall"; the
    // rest go to the project picture's handler.
    void AcceptMessage(const Message& message) override;
    // Always an empty message.
    Message Query(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;

    int state = Resting;
    float alpha = 1.0f;
    IPoint startPoint;
    IPoint endPoint;

private:
    void fly(float dt);
};
