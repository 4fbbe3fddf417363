#pragma once
// A findable butterfly seen in perspective: one wing picture drawn twice,
// mirrored and flapping about the body, over a shadow. It sits on one of up
// to nine points of its level element, each with a size and a brightness,
// and flies to another when the mouse waves over it, or, waiting in a box,
// when that box opens.
#include <string>
#include <vector>

#include "ISpy/ISpyPurchase.h"
#include "SceneGraph/SplinePath.h"

class ISpyButterfly : public ISpyPurchase
{
public:
    enum FlightState { InFlight = 0, Perched = 1 };

    ISpyButterfly(const Core::XmlNode* picture, ISpyField* board);
    ~ISpyButterfly() override;

    void DrawTexture() override;
    // Its own perching and flights; once found, the findable item's flight
    // to the customer.
    void UpdateFlight(float dt) override;
    // Not while it waits unseen in its box.
    bool IsPointInside(const IPoint& point) override;
    // "OpenBox" of its box lets it out; nothing else is handled.
    void AcceptMessage(const Message& message) override;

    // To another point at least 20 away on an axis; without one it stays.
    void StartFlight();
    void SetPath(const math::Vector3& to);
    // The curves of a flight from `current` to p (size at p.z), the size
    // starting at sizeFrom and the brightness going from brightFrom to brightTo.
    void SetFlightCurves(const math::Vector3& p, float sizeFrom, float brightTo, float brightFrom);
    // Seconds to target at 50 units a second.
    float GetFlightTime() const;
    // Board points.
    bool IsNearMouse(const IPoint& mouse) const;
    bool IsInAlertZone(const IPoint& mouse) const;
    void UpdatePerched(float dt);
    void UpdateInFlight(float dt);
    // Both wings with the bound picture, moved by the offset.
    void DrawFigure(const math::Vector3& offset, bool asShadow);

    // ---- state, in declaration order
    std::string parentBox;
    bool inBox = true;
    float angleGlobal = 0.0f; // degrees
    ItemTexturePtr body;
    ItemTexturePtr shadow;
    float lift = 0.0f; // degrees, about the x axis
    float wing = 0.0f; // degrees, about the y axis
    float bank = 0.0f; // degrees, in the picture plane
    int pointCount = 0;
    int pointIndex = 0;
    float phase = 0.0f; // radians
    int crossings = 0;
    float crossTimer = 0.0f;
    float duration = 0.0f;
    IPoint homePosition;
    IPoint homeTopLeft;
    int flightState = Perched;
    math::Vector3 current{0.0f, 0.0f, 0.0f}; // from home
    math::Vector3 target{0.0f, 0.0f, 0.0f};  // (x, y, size)
    std::vector<math::Vector3> points;       // (x, y, size) from home
    std::vector<float> brights;
    SceneGraph::SplinePath<float> pathX;
    SceneGraph::SplinePath<float> pathY;
    SceneGraph::SplinePath<float> liftCurve;
    SceneGraph::SplinePath<float> bankCurve;
    SceneGraph::SplinePath<float> shadowXCurve;
    SceneGraph::SplinePath<float> shadowYCurve;
    SceneGraph::SplinePath<float> sizeCurve;
    SceneGraph::SplinePath<float> brightCurve;
    float flightTime = 0.0f; // 0 at the start of a flight, past 1 at its end

private:
    // Unseen in the box it waits in, until the box first opens.
    bool waitingInBox() const { return !parentBox.empty() && flightState == Perched && inBox; }
    float size() const { return sizeCurve.getGlobalFrame(flightTime); }
    // The board column the body turns about: the picture's middle.
    float axisX() const;
    // position and topLeft at home moved by current.
    void placeAtCurrent();
};
