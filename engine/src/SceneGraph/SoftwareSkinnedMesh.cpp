/*
 * Skins a mesh on the processor. upload() builds the influence table and the indices and fills the
 * vertex buffer with the bind pose; skin() then rewrites the buffer from the unchanged source
 * vertices whenever a bone matrix has changed. draw() skins first and draws under an identity
 * transform, because the bone matrices already bring the vertices into world space. Bones and mesh
 * data have to be in place before upload().
 */
#include "SceneGraph/SoftwareSkinnedMesh.h"

#include "Core/Log.h"
#include "Render/RenderDeviceImpl.h"

#include <algorithm>
#include <cstring>

namespace SceneGraph {

void SoftwareSkinnedMesh::upload()
{
    sizeBoneMatrices();
    if (!data_)
        return;
    int skipped = 0;
    influences_ = buildInfluences(bones_, vertices_ ? vertices_->elementCount() : vertexCount_, &skipped);
    if (skipped > 0)
        Core::LogError("Mesh", std::to_string(skipped) + " bone weights name a vertex outside the mesh's " +
                                   std::to_string(influences_.size()) + " vertices; they are left out");
    uploadIndices();
    // A mesh whose bones never move is never skinned: it shows the bind
    // pose rather than a buffer nobody wrote. The previous matrices then
    // describe what the buffer holds.
    if (vertices_) {
        if (void* p = vertices_->lock()) {
            size_t n = std::min(data_->vertices.size(), size_t(vertices_->elementCount()));
            std::memcpy(p, data_->vertices.data(), n * sizeof(MeshVertex));
            vertices_->unlock();
        }
    }
    std::fill(previousBoneMatrices_.begin(), previousBoneMatrices_.end(), Matrix4::Identity);
}

void SoftwareSkinnedMesh::skin()
{
    updateBoneMatrices();
    if (changedCount_ == 0 || !data_ || !vertices_)
        return;
    MeshVertex* out = static_cast<MeshVertex*>(vertices_->lock());
    if (!out)
        return;
    // The smallest of the three sizes bounds the loop, so neither the source, the buffer nor the
    // influence table is passed at its end.
    size_t n = std::min({data_->vertices.size(), size_t(vertices_->elementCount()), influences_.size()});
    for (size_t i = 0; i < n; ++i) {
        const MeshVertex& src = data_->vertices[i];
        Matrix4 blended;
        // The sum has to start from zero: weights 0.75 and 0.25 give three quarters of one bone's
        // matrix plus a quarter of the other's.
        for (float& e : blended.m)
            e = 0.0f;
        for (const Influence& in : influences_[i])
            if (in.bone >= 0 && size_t(in.bone) < boneMatrices_.size())
                blended += boneMatrices_[size_t(in.bone)] * in.weight;
        MeshVertex v;
        v.position = math::Vector3::TransformCoord(src.position, blended);
        v.normal = math::Vector3::TransformNormal(src.normal, blended);
        // A vertex without influences has no direction to keep.
        if (v.normal.Length() > 0.0f)
            v.normal.Normalize();
        v.u = src.u;
        v.v = src.v;
        out[i] = v;
    }
    vertices_->unlock();
}

void SoftwareSkinnedMesh::draw()
{
    Render::RenderDeviceImpl* device = Render::deviceImpl();
    if (!device)
        return;
    skin();
    device->SetMatrixMode(1);
    device->PushTransform();
    device->LoadTransform(Matrix4::Identity);
    Mesh::draw();
    // Selected again so that the pop meets the stack pushed above, whatever mode Mesh::draw()
    // leaves behind.
    device->SetMatrixMode(1);
    device->PopTransform();
}

boost::shared_ptr<Mesh> SoftwareSkinnedMesh::clone() const
{
    boost::shared_ptr<SoftwareSkinnedMesh> copy(new SoftwareSkinnedMesh(vertexCount_, faceCount_));
    copySourceInto(*copy);
    copy->boneMatrices_ = boneMatrices_;
    copy->influences_ = influences_;
    shareBonesWith(*copy);
    // Comes last because it rebuilds the influence table from the shared bones and the copied
    // source; without mesh data the table copied above stays.
    copy->upload();
    return copy;
}

boost::shared_ptr<SoftwareSkinnedMesh> createSoftwareSkinnedMesh(int vertexCount, int faceCount)
{
    return boost::shared_ptr<SoftwareSkinnedMesh>(new SoftwareSkinnedMesh(vertexCount, faceCount));
}

} // namespace SceneGraph
