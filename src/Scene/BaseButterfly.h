#pragma once
// What every butterfly kind shares: its place and flight target in 3D, the
// flight parameter, heading, wing opening and flapping, scale and wait, and
// the drawing of two wing pictures hinged on the body axis through the
// creatures' perspective camera. The kinds move it in their own updates.
#include "Scene/GardenObject.h"
#include "math/Vector3.h"

class BaseButterfly : public GardenObject
{
public:
    explicit BaseButterfly(const std::string& name);
    ~BaseButterfly() override;

    void Draw() override;
    // The base does not move.
    void Update(float dt) override;

    // Starts the flight anew; each kind has its own start.
    virtual void Reset();
    // Cuts the current wait short.
    virtual void EndWait();

    float tilt = -45.0f;
    float wing = 0.0f;
    float heading = 0.0f;
    float targetHeading = 0.0f;
    float startHeading = 0.0f;
    float flapPhase = 0.0f;
    float flapSpeed = 10.0f;
    float t = 1.0f;
    float scale = 1.0f;
    math::Vector3 start;
    math::Vector3 target;
    float waitTimer = 0.0f;
    float segmentSpeed = 1.0f;

protected:
    // A turn past either end of the circle comes back into 0..360.
    void wrapHeading();
};
