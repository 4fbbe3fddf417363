/*
 * Turns one running phase into a small turn and a small drift and draws the picture turned about
 * its pivot. The turn and the drift are computed afresh from the phase on each call, so Draw
 * changes nothing in the object, and only Advance moves it on.
 */
#include "Screens/LSSway.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LSPicture.h"
#include "Screens/RequiredAttributes.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {
constexpr const char* kSettingsFile = "LoadScreen_Objects.xml";
}

LSSway::LSSway(const Core::XmlNode* element, const std::string& what) : phase(RandomFloat(0.0f, 3.0f))
{
    {
        RequiredAttributes required(element, kSettingsFile, what);
        texture = LoadScreenPicture(required.String("texID"), what);
        timeScale = required.Float("timeScale");
        amp = required.Float("amp");
        dx = required.Float("dx");
        dy = required.Float("dy");
    }
    const Core::XmlNode* center = element ? element->first_node("PosCenter") : nullptr;
    RequiredAttributes required(center, kSettingsFile, what + "'s \"PosCenter\"");
    // Read in a statement of its own: C++ leaves the order of arguments open, and this way "x" is
    // looked up before "y".
    const int x = required.Int("x");
    pivot = IPoint(x, required.Int("y"));
}

LSSway::LSSway() : phase(RandomFloat(0.0f, 3.0f)) {}

// Both sines stay within -1 to 1, so the turn never exceeds amp degrees either way.
float LSSway::Rotation() const { return std::sin(2.2f * phase + 4.0f) * std::sin(phase) * amp; }

FPoint LSSway::Drift() const { return FPoint(std::sin(3.0f * phase) * dx, std::cos(2.4f * phase) * dy); }

void LSSway::Draw(float extraDegrees, float shiftX) const
{
    if (!texture)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    const FPoint drift = Drift();
    device->SetMatrixMode(Render::RenderDeviceInterface::kWorldMatrixMode);
    device->PushMatrix();
    // With pivot (20, 10) and position (100, 50) the origin moves to (120, 60) and the picture is
    // drawn at (-20, -10): without turn or drift its corner lands on (100, 50) again.
    device->Translate(math::Vector3(float(position.x + pivot.x) + drift.x + shiftX,
                                    float(position.y + pivot.y) + drift.y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), Rotation() + extraDegrees);
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(-pivot.x, -pivot.y));
    device->PopMatrix();
}
