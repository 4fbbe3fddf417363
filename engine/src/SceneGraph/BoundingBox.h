#pragma once
// An axis-aligned box that grows by points and other boxes; empty until the
// first point.
#include "math/Vector3.h"

#include <limits>

namespace SceneGraph {

struct BoundingBox {
    math::Vector3 min{std::numeric_limits<float>::infinity()};
    math::Vector3 max{-std::numeric_limits<float>::infinity()};

    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void extend(const math::Vector3& p)
    {
        if (p.x < min.x) min.x = p.x;
        if (p.y < min.y) min.y = p.y;
        if (p.z < min.z) min.z = p.z;
        if (p.x > max.x) max.x = p.x;
        if (p.y > max.y) max.y = p.y;
        if (p.z > max.z) max.z = p.z;
    }
    void merge(const BoundingBox& other)
    {
        extend(other.min);
        extend(other.max);
    }
};

} // namespace SceneGraph
