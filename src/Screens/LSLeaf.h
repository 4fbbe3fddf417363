#pragma once
// A single leaf that now and then falls across the load screen: it enters
// above the top edge at a random place, drifts down and to the left along a
// sagging curve while it spins, leaves past the left edge, waits, and falls
// again from a new place. It is drawn only while it falls.
#include "Screens/LSSprite.h"
#include "math/Vector3.h"

class LSLeaf : public LSSprite
{
public:
    enum State { Waiting = 0, Falling = 1 };

    // The sprite's "texID" and "bound"; its place is its own.
    explicit LSLeaf(const Core::XmlNode* element);

    void Update(float dt) override;
    void Draw() override;

    int state = Waiting;
    float timer = 0.0f; // waiting: seconds waited; falling: progress 0..1
    float wait = 0.0f;
    float speed = 0.0f; // progress a second, fixed for the leaf's life
    FPoint start;
    FPoint end;
    math::Vector3 position{0.0f, 0.0f, 0.0f};
    // The spin in degrees; it stands for the sprite's own turn, which plays no part.
    float angle = 0.0f;

private:
    void StartFall();
};
