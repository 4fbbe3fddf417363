/*
 * Fills device buffers from shared source data and draws them, either plain or deformed by bones.
 * A plain upload copies vertices unchanged, while skinned kinds first turn the bones' weight lists
 * into a per-vertex table and write a wider layout. At draw time the skinned kinds multiply each
 * reachable bone's offset by its node's world matrix, hand the result to the device or to a shader
 * program, and then go through Mesh::draw(). Upload has to follow setting the data and adding the
 * bones, because the buffers and the shader's bone count are filled there. Without a device no
 * buffers exist, and drawing does nothing.
 */
#include "SceneGraph/Mesh.h"

#include "Core/Log.h"
#include "Render/RenderDeviceImpl.h"
#include "Render/ShaderProgram.h"

#include <algorithm>
#include <cstring>

namespace SceneGraph {

namespace {

// Stays silent when nothing was skipped, so an ordinary upload writes no log line.
void logSkippedWeights(int skipped, int vertexCount)
{
    if (skipped > 0)
        Core::LogError("Mesh", std::to_string(skipped) + " bone weights name a vertex outside the mesh's " +
                                   std::to_string(vertexCount) + " vertices; they are left out");
}

void put(uint8_t* at, const void* value, size_t bytes) { std::memcpy(at, value, bytes); }

} // namespace

// ---------------------------------------------------------------- Mesh

Mesh::Mesh(int vertexKind, int vertexSize, int vertexCount, int faceCount)
    : kind_(vertexKind), vertexSize_(vertexSize), vertexCount_(vertexCount), faceCount_(faceCount)
{
    // Without a device both buffers stay empty pointers, which the upload methods test before
    // locking.
    if (Render::RenderDeviceImpl* device = Render::deviceImpl()) {
        vertices_ = device->CreateVertexBuffer(vertexKind, vertexSize, vertexCount);
        indices_ = device->CreateIndexBuffer(false, faceCount * 3);
    }
}

// The source data is shared by pointer, so a change to it shows in both meshes at their next
// upload; the material is cloned and can be changed separately.
void Mesh::copySourceInto(Mesh& copy) const
{
    copy.data_ = data_;
    if (material_)
        copy.material_ = material_->clone();
}

boost::shared_ptr<Mesh> Mesh::clone() const
{
    boost::shared_ptr<Mesh> copy(new Mesh(kind_, vertexSize_, vertexCount_, faceCount_));
    copySourceInto(*copy);
    // The copy has new buffers of its own with nothing in them yet, so they must be filled before
    // it is drawn.
    copy->upload();
    return copy;
}

void Mesh::uploadIndices()
{
    if (!data_ || !indices_)
        return;
    if (void* p = indices_->lock()) {
        // The buffer holds exactly the declared indices.
        size_t n = std::min(data_->indices.size(), size_t(indices_->elementCount()));
        std::memcpy(p, data_->indices.data(), n * sizeof(uint16_t));
        indices_->unlock();
    }
}

void Mesh::upload()
{
    if (!data_)
        return;
    // The raw copy works only where a buffer element has the layout of MeshVertex, 32 bytes. Kinds
    // with wider vertices must override this method. Taking the smaller count keeps the copy
    // inside both the source and the buffer.
    if (vertices_) {
        if (void* p = vertices_->lock()) {
            size_t n = std::min(data_->vertices.size(), size_t(vertices_->elementCount()));
            std::memcpy(p, data_->vertices.data(), n * sizeof(MeshVertex));
            vertices_->unlock();
        }
    }
    uploadIndices();
}

void Mesh::draw()
{
    Render::RenderDeviceImpl* device = Render::deviceImpl();
    if (!device)
        return;
    if (device->IsPicking())
        device->SetLighting(false);
    else if (material_)
        device->SetMaterial(material_);
    device->PrepareColourStages();
    // The matrix is set only if the bound program declares it. GPUSkinnedMesh loads an identity
    // world before coming here, so for it this product holds no further world transform.
    if (Render::ShaderProgram* program = device->GetCurrentProgram())
        if (program->hasVertexParam("mModelViewProj")) {
            Matrix4 m = device->GetWorldViewProjection();
            program->setVertexParam("mModelViewProj", m.m, 16);
        }
    device->DrawIndexed(3, vertices_, indices_);
}

// ---------------------------------------------------------------- SkinnedMesh

InfluenceTable SkinnedMesh::buildInfluences(const std::vector<BoneContentPtr>& bones, int vertexCount, int* skipped)
{
    // A negative count gives an empty table, so every weight then counts as skipped.
    InfluenceTable table(size_t(vertexCount > 0 ? vertexCount : 0));
    int outside = 0;
    // b also counts empty slots, so an influence's bone number stays equal to the index of that
    // bone's matrix. With bones {A, empty, C}, the weights of C are stored under 2.
    for (size_t b = 0; b < bones.size(); ++b) {
        if (!bones[b])
            continue;
        for (const BoneContent::Weight& w : bones[b]->weights()) {
            if (w.vertex < 0 || size_t(w.vertex) >= table.size()) {
                ++outside;
                continue;
            }
            table[size_t(w.vertex)].push_back({int(b), w.weight});
        }
    }
    if (skipped)
        *skipped = outside;
    return table;
}

bool SkinnedMesh::boneWorld(size_t i, Matrix4& out) const
{
    // An index past the end, an empty slot and an expired node all return false and leave out
    // untouched.
    if (i >= bones_.size() || !bones_[i])
        return false;
    SceneNodePtr node = bones_[i]->node().lock();
    if (!node)
        return false;
    out = node->worldTransform();
    return true;
}

void SkinnedMesh::sizeBoneMatrices()
{
    // Growing keeps the matrices already there and fills only the new slots with identity, so
    // bones added later do not disturb earlier ones.
    boneMatrices_.resize(bones_.size(), Matrix4::Identity);
    previousBoneMatrices_.resize(bones_.size(), Matrix4::Identity);
}

void SkinnedMesh::updateBoneMatrices()
{
    changedCount_ = 0;
    // Bones may have been added since the last upload; without this the loop would index past the
    // end of both arrays.
    if (boneMatrices_.size() < bones_.size())
        sizeBoneMatrices();
    for (size_t i = 0; i < bones_.size(); ++i) {
        Matrix4 world;
        // A bone whose node is unbound or gone keeps its last matrix.
        if (!boneWorld(i, world))
            continue;
        // The offset is the left factor and the node's world transform the right one; swapping
        // them gives a different matrix.
        Matrix4 m = bones_[i]->offsetMatrix() * world;
        boneMatrices_[i] = m;
        // Previous matrices start as identity, so on the first update a bone counts as changed
        // only if its matrix differs from identity.
        if (m != previousBoneMatrices_[i]) {
            ++changedCount_;
            previousBoneMatrices_[i] = m;
        }
    }
}

void SkinnedMesh::uploadBlendedVertices()
{
    if (!data_)
        return;
    if (vertices_) {
        int skipped = 0;
        InfluenceTable influences = buildInfluences(bones_, vertexCount_, &skipped);
        logSkippedWeights(skipped, vertexCount_);
        if (uint8_t* p = static_cast<uint8_t*>(vertices_->lock())) {
            // Kind 1 stores three weights and kind 2 four. After the 12-byte position this puts
            // the bone indices at byte 24 or 28 and the normal at 28 or 32. With 12 bytes of
            // normal and 8 of texture coordinates, the vertex ends at 48 or 52, the sizes the
            // constructors pass.
            int weights = kind_ == 2 ? 4 : 3;
            size_t stride = size_t(vertices_->elementSize());
            // The smallest of the three counts bounds the loop, since it indexes the source, the
            // buffer and the influence table together.
            size_t n = std::min({data_->vertices.size(), size_t(vertices_->elementCount()), influences.size()});
            for (size_t i = 0; i < n; ++i) {
                const MeshVertex& src = data_->vertices[i];
                uint8_t* out = p + i * stride;
                // Zeroing first leaves unused weight and index slots at 0 for vertices with fewer
                // than four influences.
                std::memset(out, 0, stride);
                put(out, &src.position, 12);
                size_t indexAt = 12 + 4 * size_t(weights);
                size_t normalAt = indexAt + 4;
                put(out + normalAt, &src.normal, 12);
                // Kind 2 gets its v coordinate flipped: 0.25 in the source is written as 0.75.
                float v = kind_ == 2 ? 1.0f - src.v : src.v;
                put(out + normalAt + 12, &src.u, 4);
                put(out + normalAt + 16, &v, 4);
                const std::vector<Influence>& list = influences[i];
                // The first four influences in bone order are kept, not the four heaviest, and the
                // weights are written as they are, without rescaling.
                for (size_t k = 0; k < list.size() && k < 4; ++k) {
                    out[indexAt + k] = uint8_t(list[k].bone & 0xFF);
                    // The fixed-function kind derives its fourth weight.
                    if (int(k) < weights)
                        put(out + 12 + 4 * k, &list[k].weight, 4);
                }
            }
            vertices_->unlock();
        }
    }
    uploadIndices();
}

void SkinnedMesh::upload()
{
    sizeBoneMatrices();
    uploadBlendedVertices();
}

// The copy receives the existing bone objects and this mesh goes on with clones of them, which is
// why bones_ is mutable. The vector must be copied before the loop replaces its entries. A bone
// pointer fetched from this mesh earlier belongs to the copy afterwards.
void SkinnedMesh::shareBonesWith(SkinnedMesh& copy) const
{
    copy.bones_ = bones_;
    for (BoneContentPtr& bone : bones_)
        if (bone)
            bone = bone->clone();
}

boost::shared_ptr<Mesh> SkinnedMesh::clone() const
{
    boost::shared_ptr<SkinnedMesh> copy(new SkinnedMesh(kind_, vertexSize_, vertexCount_, faceCount_));
    copySourceInto(*copy);
    // The matrices are taken over so that a bone whose node cannot be reached keeps its last pose
    // in the copy; the resize in upload() preserves them.
    copy->boneMatrices_ = boneMatrices_;
    shareBonesWith(*copy);
    copy->upload();
    return copy;
}

void SkinnedMesh::draw()
{
    Render::RenderDeviceImpl* device = Render::deviceImpl();
    if (!device)
        return;
    // The matrices must be current before they are handed over. Blending is switched off again
    // after the draw so that it does not carry over to whatever is drawn next.
    updateBoneMatrices();
    device->SetWorldMatrices(boneMatrices_);
    device->SetVertexBlending(true);
    Mesh::draw();
    device->SetVertexBlending(false);
}

// ---------------------------------------------------------------- GPUSkinnedMesh

GPUSkinnedMesh::GPUSkinnedMesh(int vertexCount, int faceCount) : SkinnedMesh(2, 52, vertexCount, faceCount)
{
    program_ = Render::GetShader("SkinningDefault");
}

void GPUSkinnedMesh::upload()
{
    // This count is what draw() sends to the program, so bones added later have no effect until
    // the next upload.
    boneCount_ = int(bones_.size());
    // Until a bone's node is known it stays where the file put it.
    rows_.assign(size_t(boneCount_) * 12, 0.0f);
    // Each bone has 12 floats, and a step of 5 walks the diagonal of its three rows of four. Bone
    // 1 gets ones at 12, 17 and 22.
    for (int i = 0; i < boneCount_; ++i)
        for (int r = 0; r < 3; ++r)
            rows_[size_t(i) * 12 + size_t(r) * 5] = 1.0f;
    uploadBlendedVertices();
}

boost::shared_ptr<Mesh> GPUSkinnedMesh::clone() const
{
    boost::shared_ptr<GPUSkinnedMesh> copy(new GPUSkinnedMesh(vertexCount_, faceCount_));
    copySourceInto(*copy);
    copy->program_ = program_;
    shareBonesWith(*copy);
    copy->upload();
    // Must come after upload(), which resets the rows to identity.
    copy->rows_ = rows_;
    return copy;
}

void GPUSkinnedMesh::draw()
{
    Render::RenderDeviceImpl* device = Render::deviceImpl();
    if (!device)
        return;
    for (int i = 0; i < boneCount_ && size_t(i) < bones_.size(); ++i) {
        Matrix4 world;
        if (!boneWorld(size_t(i), world))
            continue;
        Matrix4 m = bones_[size_t(i)]->offsetMatrix() * world;
        float* row = &rows_[size_t(i) * 12];
        // Register r takes column r of the matrix, so m(3, 0) lands in the fourth float of the
        // first register.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                row[r * 4 + c] = m(c, r);
    }
    // The bone matrices already contain the world transform, so the node's own is replaced by
    // identity for this draw; otherwise it would be applied twice.
    device->SetMatrixMode(1);
    device->PushTransform();
    device->LoadTransform(Matrix4::Identity);

    Render::ShaderProgram* earlier = device->GetCurrentProgram();
    Render::ShaderProgram* program = earlier;
    // A bound program that takes a bone array is kept, so a caller can substitute its own skinning
    // program. Anything else gives way to program_.
    if (!earlier || !earlier->hasVertexParam("mBonesArray")) {
        if (program_)
            program_->bind();
        program = program_;
    }
    if (program) {
        if (program->hasVertexParam("mViewProj")) {
            Matrix4 vp = device->GetViewProjection();
            program->setVertexParam("mViewProj", vp.m, 16);
        }
        if (program->hasVertexParam("mBonesArray") && boneCount_ > 0)
            program->setVertexParam("mBonesArray", rows_.data(), boneCount_ * 12);
    }
    Mesh::draw();
    // Puts back the program the caller had bound, but only if this method replaced it.
    if (program != earlier) {
        if (program)
            program->unbind();
        if (earlier)
            earlier->bind();
    }
    device->SetMatrixMode(1);
    device->PopTransform();
}

// ---------------------------------------------------------------- factories

boost::shared_ptr<Mesh> createMesh(int vertexCount, int faceCount)
{
    // 32 is the size of MeshVertex, which Mesh::upload() relies on for its raw copy.
    return boost::shared_ptr<Mesh>(new Mesh(0, 32, vertexCount, faceCount));
}

boost::shared_ptr<GPUSkinnedMesh> createGPUSkinnedMesh(int vertexCount, int faceCount)
{
    return boost::shared_ptr<GPUSkinnedMesh>(new GPUSkinnedMesh(vertexCount, faceCount));
}

} // namespace SceneGraph
