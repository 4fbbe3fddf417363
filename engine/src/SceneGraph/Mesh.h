#pragma once
// Meshes: device buffers filled from shared source data, drawn with a
// material at the device's world transform. Skinned kinds deform the mesh by
// bones that follow scene nodes: fixed-function vertex blending (kind 1) and
// a skinning program on the graphics card (kind 2).
#include "SceneGraph/BoneContent.h"
#include "SceneGraph/DeviceBuffer.h"
#include "SceneGraph/Material.h"
#include "SceneGraph/MeshData.h"
#include "math/Matrix4.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Render {
class ShaderProgram;
}

namespace SceneGraph {

class Mesh {
public:
    Mesh(int vertexKind, int vertexSize, int vertexCount, int faceCount);
    virtual ~Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    virtual boost::shared_ptr<Mesh> clone() const;
    // Copies the mesh data into the device buffers.
    virtual void upload();
    // Draws with the device's current world transform.
    virtual void draw();

    void setMeshData(const boost::shared_ptr<MeshData>& data) { data_ = data; }
    const boost::shared_ptr<MeshData>& meshData() const { return data_; }
    void setMaterial(const boost::shared_ptr<Material>& material) { material_ = material; }
    const boost::shared_ptr<Material>& material() const { return material_; }

    int vertexKind() const { return kind_; }
    int vertexSize() const { return vertexSize_; }
    int vertexCount() const { return vertexCount_; }
    int faceCount() const { return faceCount_; }
    const boost::shared_ptr<VertexBufferD3D9>& vertexBuffer() const { return vertices_; }
    const boost::shared_ptr<IndexBufferD3D9>& indexBuffer() const { return indices_; }

protected:
    // Shared data, a clone of the material, no upload yet.
    void copySourceInto(Mesh& copy) const;
    void uploadIndices();

    int kind_ = 0;
    int vertexSize_ = 0;
    int vertexCount_ = 0;
    int faceCount_ = 0;
    boost::shared_ptr<VertexBufferD3D9> vertices_;
    boost::shared_ptr<IndexBufferD3D9> indices_;
    boost::shared_ptr<Material> material_;
    boost::shared_ptr<MeshData> data_;
};

// {bone index, weight} per vertex, bones in order and each bone's weights in
// order.
struct Influence {
    int bone = 0;
    float weight = 0.0f;
};
typedef std::vector<std::vector<Influence>> InfluenceTable;

class SkinnedMesh : public Mesh {
public:
    // Vertex kind 1 (48-byte vertices) unless a derived kind says otherwise.
    SkinnedMesh(int vertexCount, int faceCount) : SkinnedMesh(1, 48, vertexCount, faceCount) {}

    boost::shared_ptr<Mesh> clone() const override;
    void upload() override;
    void draw() override;

    // The new bone's index is the old bone count.
    void addBone(const BoneContentPtr& bone) { bones_.push_back(bone); }
    std::vector<BoneContentPtr>& bones() { return bones_; }
    const std::vector<BoneContentPtr>& bones() const { return bones_; }
    // Bone matrix i = offset i x world of bone i's node; counts the changed ones.
    void updateBoneMatrices();
    const std::vector<Matrix4>& boneMatrices() const { return boneMatrices_; }
    const std::vector<Matrix4>& previousBoneMatrices() const { return previousBoneMatrices_; }
    int changedCount() const { return changedCount_; }

    // The influence table of these bones for vertexCount vertices; weights
    // naming a vertex outside it are left out (and counted in skipped).
    static InfluenceTable buildInfluences(const std::vector<BoneContentPtr>& bones, int vertexCount, int* skipped);

protected:
    SkinnedMesh(int kind, int vertexSize, int vertexCount, int faceCount)
        : Mesh(kind, vertexSize, vertexCount, faceCount)
    {
    }
    void sizeBoneMatrices();
    // Bone vector copied, then the source's entries replaced by their clones.
    void shareBonesWith(SkinnedMesh& copy) const;
    // Writes the blended vertex kinds 1 and 2 and the indices.
    void uploadBlendedVertices();
    // The world matrix bone i follows; false when its node is unbound or gone.
    bool boneWorld(size_t i, Matrix4& out) const;

    mutable std::vector<BoneContentPtr> bones_;
    std::vector<Matrix4> boneMatrices_;
    std::vector<Matrix4> previousBoneMatrices_;
    int changedCount_ = 0;
};

class GPUSkinnedMesh : public SkinnedMesh {
public:
    // Vertex kind 2 (52-byte vertices); looks up the program "SkinningDefault".
    GPUSkinnedMesh(int vertexCount, int faceCount);

    boost::shared_ptr<Mesh> clone() const override;
    void upload() override;
    void draw() override;

    Render::ShaderProgram* skinningProgram() const { return program_; }
    int boneCount() const { return boneCount_; }
    // Three four-float registers per bone: the first three columns of its matrix.
    const std::vector<float>& boneRows() const { return rows_; }

private:
    Render::ShaderProgram* program_ = nullptr; // the resource manager's
    std::vector<float> rows_;
    int boneCount_ = 0;
};

typedef boost::shared_ptr<Mesh> MeshPtr;

boost::shared_ptr<Mesh> createMesh(int vertexCount, int faceCount);
boost::shared_ptr<GPUSkinnedMesh> createGPUSkinnedMesh(int vertexCount, int faceCount);

} // namespace SceneGraph
