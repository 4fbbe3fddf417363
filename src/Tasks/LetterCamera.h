#pragma once
// The perspective camera the letter is seen through: a right-handed
// off-centre frustum of a horizontal field of view, and the camera's own
// place, turn and scale carried in the projection so that the view
// transform of the device is left alone.
#include "math/Matrix4.h"
#include "math/Vector3.h"

class LetterCamera
{
public:
    static constexpr float kDefaultFieldOfView = 25.0f;
    static constexpr float kDefaultNear = 0.01f;
    static constexpr float kDefaultFar = 1000.0f;
    static constexpr float kDefaultAspect = 1.3333334f;

    // The default parameters, no turn, no offset, scale 1.
    LetterCamera();
    void Reset();

    // Field of view in degrees across the width; aspect is width / height.
    void SetParams(float fieldOfView, float nearPlane, float farPlane, float aspect);
    void GetParams(float& fieldOfView, float& nearPlane, float& farPlane, float& aspect) const;
    void SetPosition(const math::Vector3& v) { position = v; }
    void SetRotation(const math::Vector3& radians) { rotation = radians; }
    void SetScale(const math::Vector3& v) { scale = v; }
    const math::Vector3& GetPosition() const { return position; }
    float HalfWidth() const { return halfWidth; }
    float HalfHeight() const { return halfHeight; }

    // The frustum over the near plane.
    Matrix4 Projection() const;
    // Applies before the frustum: moved by minus the position, turned back
    // about z, y and x, then scaled.
    Matrix4 CameraMatrix() const;

    // Pushes the device's projection and puts the camera's in its place
    // (CameraMatrix, then Projection); the matrix mode is left as it was.
    void Apply() const;
    // The projection before Apply returns.
    void Restore() const;

private:
    math::Vector3 scale{1.0f, 1.0f, 1.0f};
    math::Vector3 rotation;
    math::Vector3 position;
    float halfHeight = 0.0f;
    float halfWidth = 0.0f;
    float fieldOfView = kDefaultFieldOfView;
    float nearPlane = kDefaultNear;
    float farPlane = kDefaultFar;
    float aspect = kDefaultAspect;
};
