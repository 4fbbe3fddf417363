#pragma once
// The butterfly of the load screen, drawn in perspective with two flapping
// wings. It rests on one of the perches of its file; once loading has ended
// it hops up, flies in an arc to another perch drawn at random, turns
// upright and settles. Landing on the farmer's hand or on the boy makes the
// screen react, and one perch sends it circling the boy four times, behind
// him and in front of him, before it flies on. A pointer that comes close
// makes a resting butterfly take off in a hurry. While it sits it casts a
// flat shadow.
#include <vector>

#include "Screens/LSObject.h"
#include "math/IPoint.h"
#include "math/Vector3.h"

namespace Render {
class Texture;
}

class LSButterfly : public LSObject
{
public:
    enum State { Resting = 0, Settling = 1, Hopping = 3, Flying = 4, Circling = 6 };
    // Perches with a role, by their place in the list.
    static constexpr std::size_t kBoyPerch = 0;
    static constexpr std::size_t kHandPerch = 1;
    static constexpr std::size_t kCircleEndPerch = 3;
    static constexpr std::size_t kOtherBoyPerch = 4;
    static constexpr std::size_t kCircleStartPerch = 8;

    // "texID" the wing, "bound" the depth before the first perch, and one
    // "Pos" ("x", "y", "bound") per perch; it starts on the first.
    explicit LSButterfly(const Core::XmlNode* element);

    void Update(float dt) override;
    void Draw() override;
    // Every mouse move on the screen: a pointer within 15 pixels across and
    // up of a resting, awake butterfly sends it off in a hurry.
    virtual void OnMouse(int mouseX, int mouseY);

    IPoint GetPosition() const;
    // Takes off from where it is; from now on it flies by itself.
    void StartFlight();
    // The screen's answer to a landing: true sends it off at once, also
    // while it is still settling; nothing while it is in the air.
    void RequestTakeOff(bool now);
    // Both headings in whole degrees below 360 in size, the turn between
    // them the short way round.
    void NormaliseHeadings();

    Render::Texture* wingTexture = nullptr;
    std::vector<math::Vector3> perches;
    float x = 0.0f;
    float y = 0.0f;
    math::Vector3 from;
    math::Vector3 to;
    math::Vector3 start;
    int state = Resting;
    float t = 0.0f;
    float speedFactor = 1.5f;
    float legProgress = 0.0f;
    float legSpeed = 0.3f;
    float hopProgress = 0.0f;
    float settleTime = 0.0f;
    float circleAngle = 0.0f;
    float restTimer = 5.0f;
    float headingFrom = 90.0f;
    float headingTo = 90.0f;
    float heading = 90.0f;
    float wingAngle = 0.0f;
    float shadowAlpha = 0.0f;
    bool awake = false;
    bool hurry = false;
    float hurryTimer = 0.0f;
    bool circling = false;
    bool perched = false;

private:
    void StepResting(float dt);
    void StepHopping(float dt);
    void StepFlying(float dt);
    void StepSettling(float dt);
    void StepCircling(float dt);
    void AimHeading();
    void Arrive();
    bool IsPerch(const math::Vector3& point, std::size_t index) const;
    void DrawShadow(int halfHeight);
    void DrawBody(int halfHeight);
};
