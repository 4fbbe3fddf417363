#pragma once
// One picture of the load screen that swings about a pivot on a path of its
// own: a sum of sines of one running phase turns it and drifts it, so that
// every branch and leaf cluster moves irregularly and out of step with the
// others. The phase starts at random. The logo panel's leaves sway so too.
#include <string>

#include "Core/XmlUtils.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class LSSway
{
public:
    // "texID", "timeScale" (phase units a second), "amp" (degrees), "dx",
    // "dy" (the drift's amplitudes) and the pivot of the child "PosCenter",
    // in the picture's own pixels. `what` names the element in log lines.
    LSSway(const Core::XmlNode* element, const std::string& what);
    // Still, without a picture, its phase drawn at random: for an owner
    // that reads the keys itself.
    LSSway();

    void Advance(float dt) { phase += dt * timeScale; }
    // Degrees, before any extra turn of the owner.
    float Rotation() const;
    FPoint Drift() const;
    // The picture with its pivot at position + pivot + drift (+ shift),
    // turned by the rotation and the extra degrees.
    void Draw(float extraDegrees = 0.0f, float shiftX = 0.0f) const;

    Render::Texture* texture = nullptr;
    float phase = 0.0f;
    float timeScale = 0.0f;
    float amp = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    IPoint position;
    IPoint pivot;
};
