#pragma once
// The skinned mesh for devices that cannot skin on the graphics card: the
// processor blends the bone matrices and writes world-space vertices into
// the plain vertex buffer, only in frames in which a bone moved.
#include "SceneGraph/Mesh.h"

namespace SceneGraph {

class SoftwareSkinnedMesh : public SkinnedMesh {
public:
    // Vertex kind 0, 32-byte vertices.
    SoftwareSkinnedMesh(int vertexCount, int faceCount) : SkinnedMesh(0, 32, vertexCount, faceCount) {}

    boost::shared_ptr<Mesh> clone() const override;
    // Influence table and indices; the vertices get the bind pose until the
    // first skinning.
    void upload() override;
    void draw() override;
    void skin();

    const InfluenceTable& influences() const { return influences_; }

private:
    InfluenceTable influences_;
};

boost::shared_ptr<SoftwareSkinnedMesh> createSoftwareSkinnedMesh(int vertexCount, int faceCount);

} // namespace SceneGraph
