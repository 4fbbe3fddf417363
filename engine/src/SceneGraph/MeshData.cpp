/*
 * Collects source vertices and widens the bounds with each one passed to addVertex(); the
 * constructor's counts only reserve space and set no limit.
 */
#include "SceneGraph/MeshData.h"

namespace SceneGraph {

MeshData::MeshData(int vertexCount, int indexCount)
{
    vertices.reserve(size_t(vertexCount > 0 ? vertexCount : 0));
    indices.reserve(size_t(indexCount > 0 ? indexCount : 0));
}

void MeshData::addVertex(const MeshVertex& vertex)
{
    vertices.push_back(vertex);
    bounds.extend(vertex.position);
}

} // namespace SceneGraph
