#pragma once
// The perspective camera of the small 3D creatures (birds, butterflies): a
// 45-degree vertical field of view placed so that the plane z = 0 shows the
// 1024 x 768 scene at scale 1, with the scene's centre at the origin.
namespace Scene {

// The distance 384 / tan 22.5 degrees at which the scene plane fills the screen.
constexpr float kCameraDistance = 927.05798f;

// Pushes the projection and the world transform, sets the frustum and
// leaves the world transform selected at identity, moved back to the plane.
void BeginSceneCamera();
// Pops both again, leaving the world transform selected.
void EndSceneCamera();

} // namespace Scene
