/*
 * Tests how bone weights reach the vertex buffer and how the software mesh blends positions,
 * mostly by reading the buffer's bytes. Weights are entered per bone as pairs of vertex and
 * weight; upload() fills the buffer, and for blended vertices it gathers those pairs per vertex.
 * skin() then writes blended positions into the software mesh's buffer, but only if a bone has
 * changed. A test that wants new positions therefore moves a node, updates its world transform and
 * calls skin() again.
 */
#include "MeshTestSupport.h"

#include <cstring>

using namespace SceneGraph;

namespace {

// Copies the four bytes out, as the offset into a byte array need not suit a float pointer. The
// caller must leave four bytes after offset.
float floatAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    float f;
    std::memcpy(&f, &bytes[offset], 4);
    return f;
}

// The position is the first twelve bytes of a vertex in every layout used here; elementSize() is
// the step from one vertex to the next.
math::Vector3 positionOf(const DeviceBuffer& buffer, int vertex)
{
    size_t at = size_t(vertex) * size_t(buffer.elementSize());
    return math::Vector3(floatAt(buffer.contents(), at), floatAt(buffer.contents(), at + 4),
                         floatAt(buffer.contents(), at + 8));
}

// One vertex weighted by six bones, bone k with weight (k + 1) / 10.
template <class M>
void addSixBones(M& mesh)
{
    // The weights run from 0.1 to 0.6 and add up to 2.1, so weights scaled to a sum of one would
    // show as different values.
    for (int k = 0; k < 6; ++k) {
        BoneContentPtr bone(new BoneContent);
        bone->addWeight(0, float(k + 1) / 10.0f);
        mesh.addBone(bone);
    }
}

boost::shared_ptr<MeshData> oneVertexData(float v)
{
    boost::shared_ptr<MeshData> data(new MeshData(1, 3));
    data->addVertex(meshVertex(1, 2, 0.25f, v));
    // All three indices name the only vertex, which makes up the one triangle the mesh is created
    // for.
    for (int i = 0; i < 3; ++i)
        data->addIndex(0);
    return data;
}

} // namespace

TEST(MeshDataTest, IndexKeepsItsLow16BitsAndVerticesGrowTheBounds)
{
    MeshData data(2, 1);
    EXPECT_TRUE(data.bounds.isEmpty());
    data.addIndex(70000);
    // 70000 - 65536 = 4464.
    EXPECT_EQ(data.indices.back(), 4464);
    data.addVertex(meshVertex(-1, 5));
    data.addVertex(meshVertex(3, -2));
    // The box takes each axis by itself: (-1, 5) and (3, -2) give the corners (-1, -2) and (3, 5),
    // neither of which is a vertex.
    EXPECT_FLOAT_EQ(data.bounds.min.x, -1);
    EXPECT_FLOAT_EQ(data.bounds.min.y, -2);
    EXPECT_FLOAT_EQ(data.bounds.max.x, 3);
    EXPECT_FLOAT_EQ(data.bounds.max.y, 5);
}

TEST_F(MeshTest, BlendedVerticesKeepTheFourLowestBonesInTheirKindsLayout)
{
    struct Case {
        const char* name;
        boost::shared_ptr<SkinnedMesh> mesh;
        // Byte offsets within a vertex: 12 for the position, 4 for each stored weight, 4 index
        // bytes, 12 more, then u and v. That is 12 + 12 + 4 + 12 + 8 = 48 with three weights and
        // 12 + 16 + 4 + 12 + 8 = 52 with four.
        int stride, weights, indexAt, vAt;
        // The program kind stores v upside down: 1 - 0.2 = 0.8.
        float storedV;
    };
    Case cases[] = {
        {"fixed-function kind 1", boost::shared_ptr<SkinnedMesh>(new SkinnedMesh(1, 1)), 48, 3, 24, 44, 0.2f},
        {"program kind 2", createGPUSkinnedMesh(1, 1), 52, 4, 28, 48, 0.8f},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        addSixBones(*c.mesh);
        c.mesh->setMeshData(oneVertexData(0.2f));
        c.mesh->upload();
        ASSERT_TRUE(c.mesh->vertexBuffer());
        const std::vector<uint8_t>& bytes = c.mesh->vertexBuffer()->contents();
        ASSERT_EQ(bytes.size(), size_t(c.stride));
        // Bones 0 to 3 are kept although 4 and 5 weigh more: the choice goes by bone number, not
        // by weight.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(bytes[size_t(c.indexAt + k)], k) << "index byte " << k;
        // Fixed-function blending works out the last weight itself as one minus the others, here 1
        // - 0.6 = 0.4, so that kind stores only three.
        for (int k = 0; k < c.weights; ++k)
            EXPECT_FLOAT_EQ(floatAt(bytes, 12 + 4 * size_t(k)), float(k + 1) / 10.0f) << "weight " << k;
        EXPECT_FLOAT_EQ(floatAt(bytes, size_t(c.vAt) - 4), 0.25f);
        EXPECT_FLOAT_EQ(floatAt(bytes, size_t(c.vAt)), c.storedV);
    }
}

TEST_F(MeshTest, FewerInfluencesLeaveTheRestZeroAndStrayWeightsAreDropped)
{
    boost::shared_ptr<GPUSkinnedMesh> mesh = createGPUSkinnedMesh(1, 1);
    // Bone a has no weights but still takes number 0, which makes b number 1, the value expected
    // in the first index byte.
    BoneContentPtr a(new BoneContent), b(new BoneContent);
    b->addWeight(0, 0.75f);
    b->addWeight(7, 1.0f);  // no vertex 7
    b->addWeight(-1, 1.0f); // nor -1
    mesh->addBone(a);
    mesh->addBone(b);
    mesh->setMeshData(oneVertexData(0.0f));
    mesh->upload();
    const std::vector<uint8_t>& bytes = mesh->vertexBuffer()->contents();
    EXPECT_EQ(bytes[28], 1);
    EXPECT_FLOAT_EQ(floatAt(bytes, 12), 0.75f);
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(bytes[size_t(28 + k)], 0);
        EXPECT_FLOAT_EQ(floatAt(bytes, 12 + 4 * size_t(k)), 0.0f);
    }
    int skipped = 0;
    // The table has one entry per vertex, here one. The weights for vertices 7 and -1 are only
    // counted in skipped.
    InfluenceTable table = SkinnedMesh::buildInfluences(mesh->bones(), 1, &skipped);
    EXPECT_EQ(skipped, 2);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].size(), 1u);
}

// One software mesh whose vertices have weights adding up to 0, 0.5 and 1. Nodes 0 to 5 belong to
// the six moved bones, and node 6 to the unmoved one. The mesh shares data with the fixture, so a
// test can change the source vertices after the upload.
class SoftwareSkinningTest : public MeshTest {
protected:
    // Vertex 0 unweighted, vertex 1 weighted 0.5 by an unmoved bone, vertex 2
    // weighted 1/6 by six bones moved by (k, 0, 0).
    void SetUp() override
    {
        MeshTest::SetUp();
        mesh = createSoftwareSkinnedMesh(3, 1);
        for (int k = 0; k < 6; ++k) {
            nodes.push_back(nodeAt(Matrix4::Translation(float(k), 0, 0)));
            BoneContentPtr bone(new BoneContent);
            bone->setNode(nodes.back());
            bone->addWeight(2, 1.0f / 6.0f);
            mesh->addBone(bone);
        }
        nodes.push_back(nodeAt(Matrix4()));
        BoneContentPtr half(new BoneContent);
        half->setNode(nodes.back());
        half->addWeight(1, 0.5f);
        mesh->addBone(half);
        data.reset(new MeshData(3, 3));
        data->addVertex(meshVertex(5, 5));
        data->addVertex(meshVertex(8, -4));
        data->addVertex(meshVertex(1, 1));
        for (int i = 0; i < 3; ++i)
            data->addIndex(i);
        mesh->setMeshData(data);
        mesh->upload();
    }

    boost::shared_ptr<SoftwareSkinnedMesh> mesh;
    boost::shared_ptr<MeshData> data;
    std::vector<SceneNodePtr> nodes;
};

TEST_F(SoftwareSkinningTest, BlendsEveryInfluenceAsStored)
{
    mesh->skin();
    EXPECT_GT(mesh->changedCount(), 0);
    const DeviceBuffer& vb = *mesh->vertexBuffer();
    // With no influence the sum is empty, so the source position (5, 5) is not kept.
    EXPECT_TRUE(positionOf(vb, 0).Equals(math::Vector3(0, 0, 0), 1e-5f)) << "no influence: the origin";
    // The weight is not scaled up to one: 0.5 * (8, -4) = (4, -2).
    EXPECT_TRUE(positionOf(vb, 1).Equals(math::Vector3(4, -2, 0), 1e-5f)) << "weights of 0.5 halve";
    // The moves average (0 + 1 + 2 + 3 + 4 + 5) / 6 = 2.5, added to x 1. With only the four lowest
    // bones x would be 10 / 6, about 1.67.
    EXPECT_TRUE(positionOf(vb, 2).Equals(math::Vector3(3.5f, 1, 0), 1e-4f)) << "all six bones count";
}

TEST_F(SoftwareSkinningTest, SkipsFramesWithoutBoneChangesAndStartsFromTheBindPose)
{
    // Before any skinning the buffer holds the source vertices.
    const DeviceBuffer& vb = *mesh->vertexBuffer();
    EXPECT_TRUE(positionOf(vb, 0).Equals(math::Vector3(5, 5, 0), 1e-6f));
    EXPECT_TRUE(positionOf(vb, 2).Equals(math::Vector3(1, 1, 0), 1e-6f));

    mesh->skin();
    // Changes the source without touching a bone. If skin() did any work now, the new position
    // would show in the buffer.
    data->vertices[2].position = math::Vector3(100, 100, 100);
    mesh->skin();
    EXPECT_EQ(mesh->changedCount(), 0);
    EXPECT_TRUE(positionOf(vb, 2).Equals(math::Vector3(3.5f, 1, 0), 1e-4f)) << "re-skinned without a change";

    nodes[0]->setCurrentTransform(Matrix4::Translation(6, 0, 0));
    nodes[0]->updateWorldTransform();
    mesh->skin();
    EXPECT_EQ(mesh->changedCount(), 1);
    // bones now moved by 6, 1, 2, 3, 4, 5: on average 3.5
    EXPECT_TRUE(positionOf(vb, 2).Equals(math::Vector3(103.5f, 100, 100), 1e-3f));
}

TEST_F(MeshTest, MeshInItsBindPoseIsNeverSkinnedButShowsItsVertices)
{
    boost::shared_ptr<SoftwareSkinnedMesh> mesh = createSoftwareSkinnedMesh(1, 1);
    // At the identity the bone has not moved from its starting state, so even the first skin()
    // finds no change and the uploaded vertices stay.
    SceneNodePtr node = nodeAt(Matrix4());
    BoneContentPtr bone(new BoneContent);
    bone->setNode(node);
    bone->addWeight(0, 1.0f);
    mesh->addBone(bone);
    mesh->setMeshData(oneVertexData(0.5f));
    mesh->upload();
    mesh->skin();
    EXPECT_EQ(mesh->changedCount(), 0);
    EXPECT_TRUE(positionOf(*mesh->vertexBuffer(), 0).Equals(math::Vector3(1, 2, 0), 1e-6f));
}

TEST_F(MeshTest, ClonesShareDataAndBoneContentButNotBones)
{
    boost::shared_ptr<SoftwareSkinnedMesh> mesh = createSoftwareSkinnedMesh(1, 1);
    SceneNodePtr node = nodeAt(Matrix4::Translation(1, 0, 0));
    BoneContentPtr bone(new BoneContent);
    bone->setNode(node);
    bone->addWeight(0, 1.0f);
    mesh->addBone(bone);
    mesh->setMeshData(oneVertexData(0.5f));
    boost::shared_ptr<Material> material(new Material);
    material->setDiffuse(0.5f, 0.25f, 1, 1);
    mesh->setMaterial(material);
    mesh->upload();

    auto copy = boost::dynamic_pointer_cast<SoftwareSkinnedMesh>(mesh->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->meshData(), mesh->meshData());
    EXPECT_NE(copy->vertexBuffer(), mesh->vertexBuffer());
    ASSERT_TRUE(copy->material());
    EXPECT_NE(copy->material(), mesh->material());
    EXPECT_FLOAT_EQ(copy->material()->diffuse[1], 0.25f);
    // Each mesh has bone objects of its own, but the content behind them, which holds the weights,
    // is shared.
    EXPECT_NE(copy->bones()[0], mesh->bones()[0]);
    EXPECT_EQ(copy->bones()[0]->content(), mesh->bones()[0]->content());

    // Re-pointing the copy's bone moves only the copy.
    SceneNodePtr other = nodeAt(Matrix4::Translation(0, 9, 0));
    // Set on the bone, not on its shared content; otherwise the original would follow the new node
    // too.
    copy->bones()[0]->setNode(other);
    mesh->skin();
    copy->skin();
    // From the source (1, 2), the original moves by (1, 0) to (2, 2) and the copy by (0, 9) to (1,
    // 11).
    EXPECT_TRUE(positionOf(*mesh->vertexBuffer(), 0).Equals(math::Vector3(2, 2, 0), 1e-5f));
    EXPECT_TRUE(positionOf(*copy->vertexBuffer(), 0).Equals(math::Vector3(1, 11, 0), 1e-5f));
}
