/*
 * Holds the state butterflies have in common and draws one picture twice, with opposite wing
 * angles, to make the pair of wings. The base Update moves nothing: derived kinds change the
 * place, heading and wing, and Draw only reads them. Random flap phases and waits keep several
 * butterflies out of step.
 */
#include "Scene/BaseButterfly.h"

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/HingedWing.h"
#include "Scene/SceneCamera.h"
#include "math/Random.h"

BaseButterfly::BaseButterfly(const std::string& name_) : GardenObject(name_)
{
    flapPhase = RandomFloatBetween(0.0f, 7.0f);
    target = start;
    x = start.x;
    y = start.y;
    yBound = start.z;
    waitTimer = RandomFloatBetween(0.0f, 10.0f);
}

BaseButterfly::~BaseButterfly() = default;

void BaseButterfly::Update(float) {}

void BaseButterfly::Reset()
{
    flapPhase = RandomFloatBetween(0.0f, 7.0f);
    t = 1.0f;
    start = target = math::Vector3(1000.0f, 300.0f, 0.0f);
    x = start.x;
    y = start.y;
    yBound = start.z;
    segmentSpeed = 1.0f;
    flapSpeed = 10.0f;
    wing = heading = startHeading = targetHeading = 0.0f;
    scale = 1.0f;
    waitTimer = RandomFloatBetween(0.0f, 10.0f);
}

// Corrects by one full turn at most: 370 becomes 10, -30 becomes 330, and 360 itself stays. A
// single change of heading must therefore be smaller than a turn.
void BaseButterfly::wrapHeading()
{
    if (heading > 360.0f)
        heading -= 360.0f;
    if (heading < 0.0f)
        heading += 360.0f;
}

void BaseButterfly::EndWait()
{
    waitTimer = 0.0f;
}

void BaseButterfly::Draw()
{
    const bool faded = appearAlpha < 1.0f;
    if (faded)
        Render::PushAlpha(appearAlpha);
    Scene::BeginSceneCamera();
    Render::device->EnableDepth(true);
    Render::device->PushMatrix();
    // Puts the origin in the middle of a 1024 by 768 screen, so a butterfly at (512, 384) is drawn
    // at (0, 0). The heading is applied inside the tilt and so turns the body within the tilted
    // plane.
    Render::device->Translate(math::Vector3(x - 512.0f, y - 384.0f, 0.0f));
    Render::device->ScaleUniform(scale);
    Render::device->Rotate(math::Vector3(1.0f, 0.0f, 0.0f), tilt);
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), heading - 90.0f);
    if (texture) {
        const float halfHeight = texture->GetBitmapRect().height / 2.0f;
        Scene::DrawHingedWing(*texture, -wing, false, halfHeight);
        Scene::DrawHingedWing(*texture, wing, true, halfHeight);
    }
    Render::device->EnableDepth(false);
    Render::device->PopMatrix();
    Scene::EndSceneCamera();
    if (faded)
        Render::PopAlpha();
}
