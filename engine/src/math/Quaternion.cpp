/*
 * Turns Euler angles into unit quaternions and quaternions into row-vector matrices, and
 * interpolates between two rotations. ToMatrix and Slerp both take unit length for granted and do
 * not check it.
 */
#include "math/Quaternion.h"

#include <cmath>

#include "math/Matrix4.h"

namespace math {

Quaternion Quaternion::FromEuler(float yaw, float pitch, float roll)
{
    const float cy = std::cos(yaw * 0.5f);
    const float sy = std::sin(yaw * 0.5f);
    const float cp = std::cos(pitch * 0.5f);
    const float sp = std::sin(pitch * 0.5f);
    const float cr = std::cos(roll * 0.5f);
    const float sr = std::sin(roll * 0.5f);
    // The product yaw * pitch * roll multiplied out, in which the roll acts first.
    return Quaternion(cy * sp * cr + sy * cp * sr,
                      sy * cp * cr - cy * sp * sr,
                      cy * cp * sr - sy * sp * cr,
                      cy * cp * cr + sy * sp * sr);
}

Matrix4 Quaternion::ToMatrix() const
{
    return Matrix4(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w), 0.0f,
                   2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w), 0.0f,
                   2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (x * x + y * y), 0.0f,
                   0.0f, 0.0f, 0.0f, 1.0f);
}

Quaternion Quaternion::Slerp(const Quaternion& other, float t) const
{
    Quaternion to = other;
    float d = x * to.x + y * to.y + z * to.z + w * to.w;
    // q and -q are the same rotation; flipping one makes d positive and so picks the shorter arc.
    if (d < 0.0f) {
        d = -d;
        to = Quaternion(-to.x, -to.y, -to.z, -to.w);
    }
    float w0 = 1.0f - t;
    float w1 = t;
    // Nearly equal rotations keep the linear weights, as sinTheta would be close to 0; a d rounded
    // above 1 is also kept from acos this way.
    if (1.0f - d > 0.00001f) {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        w0 = std::sin((1.0f - t) * theta) / sinTheta;
        w1 = std::sin(t * theta) / sinTheta;
    }
    return Quaternion(w0 * x + w1 * to.x, w0 * y + w1 * to.y, w0 * z + w1 * to.z, w0 * w + w1 * to.w);
}

} // namespace math
