#pragma once
// The 4 x 4 matrices of the draw state (row-vector, translation in the fourth
// row): their product and the identity test the device's draws share.
namespace Platform {

// out = a x b; out must be neither.
inline void MultiplyMatrices(const float* a, const float* b, float* out)
{
    // Each row of the product a sum of b's rows, the four columns side by side.
    for (int r = 0; r < 4; ++r) {
        const float* row = a + r * 4;
        for (int c = 0; c < 4; ++c)
            out[r * 4 + c] = row[0] * b[c] + row[1] * b[4 + c] + row[2] * b[8 + c] + row[3] * b[12 + c];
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
