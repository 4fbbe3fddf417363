#pragma once
// The cubic Hermite basis shared by the engine's curves: a segment from p0 to
// p1 with tangents m0 and m1 over the local parameter s in [0, 1]. Templates so
// that float curves and point curves use one formula; all in 32-bit floats.

namespace GUI {

template <class T>
T hermiteValue(const T& p0, const T& p1, const T& m0, const T& m1, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    return p0 * (2.0f * s3 - 3.0f * s2 + 1.0f) + m0 * (s3 - 2.0f * s2 + s) + p1 * (-2.0f * s3 + 3.0f * s2)
           + m1 * (s3 - s2);
}

// Derivative of hermiteValue with respect to s.
template <class T>
T hermiteGradient(const T& p0, const T& p1, const T& m0, const T& m1, float s)
{
    const float s2 = s * s;
    return p0 * (6.0f * (s2 - s)) + m0 * (3.0f * s2 - 4.0f * s + 1.0f) + p1 * (6.0f * (s - s2))
           + m1 * (3.0f * s2 - 2.0f * s);
}

} // namespace GUI
