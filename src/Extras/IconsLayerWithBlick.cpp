/*
 * Adds a glint to a sign layer, driven by one timer that Update counts up: below 0 the plain
 * picture is drawn, from 0 to blickPeriod the glint runs, and past that the timer falls back for
 * another wait. Show starts the first wait over.
 */
#include "Extras/IconsLayerWithBlick.h"

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {
// The glint's first wait is drawn in [-20, 0) seconds; after each glint it
// waits 10 s more.
constexpr float kFirstWait = -20.0f;
constexpr float kRestart = -10.0f;
} // namespace

IconsLayerWithBlick::IconsLayerWithBlick(const Core::XmlNode* element, ExtrasIcon* owner_)
    : ExtrasIconLayer(element, owner_), blickTime(RandomFloatBetween(kFirstWait, 0.0f))
{
}

void IconsLayerWithBlick::Show()
{
    ExtrasIconLayer::Show();
    blickTime = RandomFloatBetween(kFirstWait, 0.0f);
}

void IconsLayerWithBlick::Update(float dt)
{
    ExtrasIconLayer::Update(dt);
    blickTime += dt;
    // Counting from -10 to the end at 2 makes the 12 s cycle.
    if (blickTime > blickPeriod)
        blickTime = kRestart;
}

void IconsLayerWithBlick::Draw()
{
    if (state == kHidden || !texture)
        return;
    if (blickTime < 0.0f || !Render::device) {
        drawPictureAt(position);
        return;
    }
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    // Progress goes from 0 to 1: half a second in, it is 0.25. The position comes from the matrix.
    Render::DrawTextureBlick(*texture, 7, 3, 3.0f, blickTime / blickPeriod, 150, 255, 255, 255, true);
    Render::device->PopMatrix();
}
