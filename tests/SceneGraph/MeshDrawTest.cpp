/*
 * Draws meshes on the shared headless device and checks the pixels or objects that come out. One
 * test draws the same strip through the GPU path and the CPU path and compares the pictures; the
 * others cover a node's world transform, what a clone shares with its original, and lighting.
 * Scene y runs upward while readBack counts rows from the top, so a scene y is looked up at row
 * 767 - y. Pixels are four bytes each in the order blue, green, red, alpha.
 */
#include "MeshTestSupport.h"

#include "SceneGraph/MeshNode.h"

#include <boost/make_shared.hpp>

#include <cstdlib>

using namespace SceneGraph;

namespace {

// A picture of its own pixels: top row red, bottom row blue.
class TwoRowTexture : public Render::DeviceTexture {
public:
    TwoRowTexture()
    {
        // The size must match the array below, one column of two words, because uploadPixels()
        // hands out that array as it stands.
        width = 1;
        height = 2;
        filter = false;
        id = "two rows";
    }
    const void* uploadPixels() const override { return pixels; }
    // On a little-endian machine 0xFFFF0000 lies in memory as 00 00 FF FF: blue 0, green 0, red
    // 255, alpha 255.
    uint32_t pixels[2] = {0xFFFF0000, 0xFF0000FF}; // ARGB words are BGRA bytes
};

// Deleter for a shared_ptr to a texture that lives on a test's stack: the material wants shared
// ownership, but its last release must not delete the object.
void noDelete(Render::DeviceTexture*) {}

// A strip of two triangles from (100, 100) to (200, 200) whose right edge
// follows the second bone; the texture's top row at the top of the strip.
template <class M>
void buildStrip(M& mesh, const std::vector<SceneNodePtr>& nodes, Render::DeviceTexture& texture)
{
    // Bone 0 takes vertices 0 and 2, the left edge, and bone 1 takes 1 and 3, the right edge. Each
    // vertex has one bone at full weight, so nothing is blended.
    for (int b = 0; b < 2; ++b) {
        BoneContentPtr bone(new BoneContent);
        bone->setNode(nodes[size_t(b)]);
        bone->addWeight(b, 1.0f);
        bone->addWeight(b + 2, 1.0f);
        mesh.addBone(bone);
    }
    boost::shared_ptr<MeshData> data(new MeshData(4, 6));
    // v falls as y rises: y 100 gets v 1 and y 200 gets v 0, which puts the red first row at the
    // higher y.
    data->addVertex(meshVertex(100, 100, 0, 1));
    data->addVertex(meshVertex(200, 100, 1, 1));
    data->addVertex(meshVertex(100, 200, 0, 0));
    data->addVertex(meshVertex(200, 200, 1, 0));
    // Triangles 0 1 2 and 2 1 3 share the diagonal between vertices 1 and 2 and are wound the same
    // way.
    for (int i : {0, 1, 2, 2, 1, 3})
        data->addIndex(i);
    // The bones are already added at this point, because upload() packs their weights into the GPU
    // mesh's vertices.
    mesh.setMeshData(data);
    mesh.upload();
    boost::shared_ptr<Material> material(new Material);
    material->setTexture(boost::shared_ptr<Render::DeviceTexture>(&texture, noDelete));
    mesh.setMaterial(material);
}

struct Coverage {
    int red = 0, blue = 0;
};

// Counts the pixels that are plainly red or plainly blue. Black background and mixed colours fall
// between the limits of 200 and 50 and are left out.
Coverage count(const std::vector<uint8_t>& bgra)
{
    Coverage c;
    for (size_t i = 0; i + 3 < bgra.size(); i += 4) {
        if (bgra[i + 2] > 200 && bgra[i] < 50)
            ++c.red;
        if (bgra[i] > 200 && bgra[i + 2] < 50)
            ++c.blue;
    }
    return c;
}

// A square with its lowest corner at (x, y), uploaded but without a material; a caller can still
// set one afterwards.
boost::shared_ptr<Mesh> square(float x, float y, float size)
{
    boost::shared_ptr<Mesh> mesh = createMesh(4, 2);
    boost::shared_ptr<MeshData> data(new MeshData(4, 6));
    data->addVertex(meshVertex(x, y));
    data->addVertex(meshVertex(x + size, y));
    data->addVertex(meshVertex(x, y + size));
    data->addVertex(meshVertex(x + size, y + size));
    for (int i : {0, 1, 2, 2, 1, 3})
        data->addIndex(i);
    mesh->setMeshData(data);
    mesh->upload();
    return mesh;
}

} // namespace

TEST_F(MeshTest, SkinnedStripGivesTheSamePixelsOnTheCardAndTheProcessor)
{
    // The call also registers the program that the GPU mesh draws with.
    ASSERT_TRUE(skinningProgram());
    TwoRowTexture texture;
    dev->Upload(texture);
    // The left edge stays and the right edge moves by (100, 50), so the corners come to (100,
    // 100), (300, 150), (100, 200) and (300, 250).
    std::vector<SceneNodePtr> nodes = {nodeAt(Matrix4()), nodeAt(Matrix4::Translation(100, 50, 0))};

    boost::shared_ptr<GPUSkinnedMesh> gpu = createGPUSkinnedMesh(4, 2);
    buildStrip(*gpu, nodes, texture);
    gpu->draw();
    std::vector<uint8_t> onCard = readBack(0, 0, 1024, 768);

    // The second picture covers the same place. Without this clear the first one would still be
    // there, and the comparison could pass even if the second mesh drew nothing.
    dev->gl().clear(true, 0xFF000000, true, 1.0f);
    boost::shared_ptr<SoftwareSkinnedMesh> cpu = createSoftwareSkinnedMesh(4, 2);
    buildStrip(*cpu, nodes, texture);
    cpu->draw();
    std::vector<uint8_t> onProcessor = readBack(0, 0, 1024, 768);

    ASSERT_EQ(onCard.size(), onProcessor.size());
    Coverage card = count(onCard), processor = count(onProcessor);
    // A parallelogram 100 wide and 100 high, half of it each colour.
    EXPECT_GT(card.red, 4000);
    EXPECT_GT(card.blue, 4000);
    // Counts pixels, not channels: the first of blue, green or red that is off by more than 8
    // counts the pixel and ends its loop. Alpha is not compared.
    int differing = 0;
    for (size_t i = 0; i < onCard.size(); i += 4)
        for (int k = 0; k < 3; ++k)
            if (std::abs(int(onCard[i + k]) - int(onProcessor[i + k])) > 8) {
                ++differing;
                break;
            }
    EXPECT_LT(differing, 20) << "card red " << card.red << " blue " << card.blue << ", processor red "
                             << processor.red << " blue " << processor.blue;
    // The moved edge: the strip's top right corner went to (300, 250).
    auto at = [&](const std::vector<uint8_t>& p, int x, int y) { return &p[(size_t(767 - y) * 1024 + x) * 4]; };
    // At x 290 the strip spans y 147.5 to 247.5, so y 240 is in the upper, red half. At x 110 it
    // spans 102.5 to 202.5, so 105 is in the blue half. At x 150 it ends at 212.5, below 240.
    EXPECT_GT(at(onCard, 290, 240)[2], 200) << "top row red near the moved corner";
    EXPECT_GT(at(onCard, 110, 105)[0], 200) << "bottom row blue near the fixed corner";
    EXPECT_EQ(at(onCard, 150, 240)[2], 0) << "nothing above the fixed left edge";
}

TEST_F(MeshTest, MeshNodeDrawsItsMeshesAtItsWorldTransformAndNotItsChildren)
{
    boost::shared_ptr<MeshNode> node(new MeshNode("node", SceneNodeWeak()));
    node->addMesh(square(0, 0, 10));
    node->addMesh(square(50, 0, 10));
    node->setCurrentTransform(Matrix4::Translation(300, 400, 0));
    node->updateWorldTransform();
    boost::shared_ptr<MeshNode> child(new MeshNode("child", node));
    child->addMesh(square(0, 100, 10));
    child->update(0);
    ASSERT_TRUE(node->addChild(child));
    // The right edge of the second square, 50 + 10, in the node's own space: the translation by
    // 300 is not in it.
    EXPECT_FLOAT_EQ(node->bounds().max.x, 60.0f);

    // The squares have no material, so they show the device's current colour.
    dev->SetColorArgb(0xFF00FF00);
    node->draw();
    std::vector<uint8_t> p = readBack(0, 0, 1024, 768);
    auto green = [&](int x, int y) { return p[(size_t(767 - y) * 1024 + x) * 4 + 1]; };
    // The squares land at x 300 to 310 and 350 to 360, y 400 to 410, and x 330 is in the gap.
    // Under the same translation the child's square would cover (305, 505).
    EXPECT_GT(green(305, 405), 200);
    EXPECT_GT(green(355, 405), 200);
    EXPECT_EQ(green(330, 405), 0);
    EXPECT_EQ(green(305, 505), 0) << "the child is not drawn";
    EXPECT_EQ(green(5, 5), 0) << "nothing at the untransformed place";
    EXPECT_EQ(dev->GetMatrixStackDepth(1), 1) << "the world transform is popped again";
}

TEST_F(MeshTest, ClonedMeshNodeHasItsOwnBuffersOverSharedData)
{
    boost::shared_ptr<MeshNode> node(new MeshNode("node", SceneNodeWeak()));
    boost::shared_ptr<Mesh> mesh = square(0, 0, 1);
    mesh->setMaterial(boost::make_shared<Material>());
    node->addMesh(mesh);
    node->addChild(SceneNodePtr(new SceneNode("child", node)));
    node->addMesh(createMesh(3, 1)); // no source data: no bounds, no crash

    auto copy = boost::dynamic_pointer_cast<MeshNode>(node->clone());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->meshes().size(), 2u);
    // Mesh, vertex buffer and material must be new objects in the copy, while the source data must
    // be the very same object.
    EXPECT_NE(copy->meshes()[0], mesh);
    EXPECT_NE(copy->meshes()[0]->vertexBuffer(), mesh->vertexBuffer());
    EXPECT_NE(copy->meshes()[0]->material(), mesh->material());
    EXPECT_EQ(copy->meshes()[0]->meshData(), mesh->meshData());
    ASSERT_EQ(copy->children().size(), 1u);
    // The copied child has to point at the copy, not at the node it was cloned from.
    EXPECT_EQ(copy->children().begin()->second->parent().lock(), copy);
    EXPECT_EQ(copy->typeMask(), 4);
}

TEST_F(MeshTest, LitMeshTakesItsMaterialAndTheLights)
{
    boost::shared_ptr<Mesh> mesh = square(500, 500, 20);
    boost::shared_ptr<Material> material(new Material);
    // With no ambient part, the colour read back comes from the diffuse light alone.
    material->setAmbient(0, 0, 0, 1);
    material->setDiffuse(1, 0.5f, 0, 1);
    mesh->setMaterial(material);

    struct Light : Render::LightDescription {
        int lightType() const override { return 2; }
    } light;
    light.direction = math::Vector3(0, 0, -1); // straight onto the normal (0, 0, 1)
    light.diffuse[0] = light.diffuse[1] = light.diffuse[2] = 1.0f;
    light.enabled = true;
    dev->AddLight(light);
    dev->SetLighting(true);
    mesh->draw();
    // The device is shared, so lighting left on could reach later tests.
    dev->SetLighting(false);
    std::vector<uint8_t> p = readBack(510, 767 - 510, 1, 1);
    // Light and normal are in line, so the full diffuse colour arrives: 1 * 255 = 255 red, 0.5 *
    // 255 = 127.5 green, rounded to 128, and no blue.
    EXPECT_NEAR(p[2], 255, 2);
    EXPECT_NEAR(p[1], 128, 2);
    EXPECT_NEAR(p[0], 0, 2);
}
