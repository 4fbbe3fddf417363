/*
 * Brackets the drawing of the creatures with a pushed projection and world matrix; each begin
 * needs its end, or both stacks keep growing.
 */
#include "Scene/SceneCamera.h"

#include "Render/RenderDeviceInterface.h"

namespace Scene {

namespace {

// 100 tan 22.5 degrees at the near plane, and that times 1024 / 768.
constexpr float kHalfHeight = 41.421356f;
// At the scene plane 55.228474 * 927.058 / 100 gives 512, half the scene's width.
constexpr float kHalfWidth = 55.228474f;

} // namespace

void BeginSceneCamera()
{
    Render::device->SetMatrixMode(2);
    Render::device->PushMatrix();
    Render::device->SetPerspective(-kHalfWidth, kHalfWidth, -kHalfHeight, kHalfHeight, 100.0f, 10000.0f);
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->LoadIdentity();
    Render::device->Translate(math::Vector3(0.0f, 0.0f, -kCameraDistance));
}

void EndSceneCamera()
{
    // A pop acts on the selected stack, so the mode is chosen before it.
    Render::device->SetMatrixMode(1);
    Render::device->PopMatrix();
    Render::device->SetMatrixMode(2);
    Render::device->PopMatrix();
    Render::device->SetMatrixMode(1);
}

} // namespace Scene
