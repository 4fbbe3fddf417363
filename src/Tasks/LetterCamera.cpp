/*
 * Holds a perspective frustum and a placement, and swaps both into the device's projection stack
 * around a drawing pass. SetParams derives the half extents that Projection reads, so a parameter
 * has to go through it to take effect. Each Apply that found a device needs one Restore after it,
 * or the projection stack is left unbalanced.
 */
#include "Tasks/LetterCamera.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"

namespace {

constexpr float kPi = 3.14159265f;

} // namespace

LetterCamera::LetterCamera() { Reset(); }

void LetterCamera::Reset()
{
    SetParams(kDefaultFieldOfView, kDefaultNear, kDefaultFar, kDefaultAspect);
    scale = math::Vector3(1.0f, 1.0f, 1.0f);
    rotation = math::Vector3();
    position = math::Vector3();
}

void LetterCamera::SetParams(float fieldOfView_, float nearPlane_, float farPlane_, float aspect_)
{
    fieldOfView = fieldOfView_;
    nearPlane = nearPlane_;
    farPlane = farPlane_;
    aspect = aspect_;
    // Half the width seen at the near plane. The defaults give tan(12.5 degrees) * 0.01, about
    // 0.00222, and dividing by the aspect gives a half height of about 0.00166. The aspect must
    // not be zero.
    halfWidth = std::tan(fieldOfView * kPi / 180.0f / 2.0f) * nearPlane;
    halfHeight = halfWidth / aspect;
}

void LetterCamera::GetParams(float& fieldOfView_, float& nearPlane_, float& farPlane_, float& aspect_) const
{
    fieldOfView_ = fieldOfView;
    nearPlane_ = nearPlane;
    farPlane_ = farPlane;
    aspect_ = aspect;
}

Matrix4 LetterCamera::Projection() const
{
    return Matrix4::PerspectiveOffCenterRH(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

Matrix4 LetterCamera::CameraMatrix() const
{
    return Matrix4::Translation(-position) * Matrix4::RotationZ(-rotation.z) * Matrix4::RotationY(-rotation.y) *
           Matrix4::RotationX(-rotation.x) * Matrix4::Scaling(scale);
}

void LetterCamera::Apply() const
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    const int mode = device->GetMatrixMode();
    device->SetMatrixMode(Render::RenderDeviceInterface::kProjectionMatrixMode);
    device->PushMatrix();
    device->LoadMatrix(CameraMatrix() * Projection());
    device->SetMatrixMode(mode);
}

void LetterCamera::Restore() const
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    const int mode = device->GetMatrixMode();
    // The mode is switched before the pop so that it takes from the stack Apply pushed to,
    // whatever mode the caller is in.
    device->SetMatrixMode(Render::RenderDeviceInterface::kProjectionMatrixMode);
    device->PopMatrix();
    device->SetMatrixMode(mode);
}
