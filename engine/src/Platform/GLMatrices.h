#pragma once
// The 4 x 4 matrices of the draw state (row-vector, translation in the fourth
// row): their product and the identity test the device's draws share.
namespace Platform {

// out = a x b; out must be neither.
inline void MultiplyMatrices(const float* a, const float* b, float* out)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a[r * 4 + k] * b[k * 4 + c];
            out[r * 4 + c] = s;
        }
}

inline bool IsIdentityMatrix(const float* m)
{
    for (int i = 0; i < 16; ++i)
        if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f))
            return false;
    return true;
}

} // namespace Platform
