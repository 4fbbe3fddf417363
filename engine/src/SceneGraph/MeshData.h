#pragma once
// The source geometry of a mesh, kept on the processor after upload and
// shared by a mesh and its clones: vertices, 16-bit indices and bounds.
#include "SceneGraph/BoundingBox.h"
#include "math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SceneGraph {

struct MeshVertex {
    math::Vector3 position;
    math::Vector3 normal;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(MeshVertex) == 32, "plain mesh vertices are copied as they are");

class MeshData {
public:
    MeshData(int vertexCount, int indexCount);

    void addVertex(const MeshVertex& vertex);
    // Keeps the low 16 bits: a mesh addresses at most 65,536 vertices.
    void addIndex(int index) { indices.push_back(uint16_t(index & 0xFFFF)); }

    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    BoundingBox bounds;
};

} // namespace SceneGraph
