/*
 * Prepares and clears the device state around each mesh test and builds the small pieces the tests
 * share. Pixels and programs go through the fixture's dev, and the tests that need skinning all
 * get the same program object.
 */
#include "MeshTestSupport.h"

void MeshTest::SetUp()
{
    // A failed assertion returns here, before dev is used.
    ASSERT_TRUE(dev && dev->gl().isReady());
    dev->BindProgram(nullptr);
    DeviceTest::SetUp();
}

void MeshTest::TearDown()
{
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so dev may be null here.
    if (dev)
        dev->BindProgram(nullptr);
    DeviceTest::TearDown();
}

std::string MeshTest::shaderPath(const std::string& file)
{
    return std::string(ORCHAVEL_SOURCE_DIR) + "/data/shaders/" + file;
}

boost::shared_ptr<Render::ShaderProgramDX9> MeshTest::skinningProgram()
{
    static boost::shared_ptr<Render::ShaderProgramDX9> program;
    // Compiled at the first call and kept until the process ends. A null result is not remembered:
    // the next call tries again.
    if (!program)
        program = Render::CreateShaderProgram("SkinningDefault", shaderPath("SkinningDefault.vs"),
                                              shaderPath("SkinningDefault.ps"));
    return program;
}

std::vector<uint8_t> MeshTest::readBack(int x, int y, int w, int h)
{
    std::vector<uint8_t> p;
    dev->ReadPixels(x, y, w, h, p);
    return p;
}

SceneGraph::MeshVertex meshVertex(float x, float y, float u, float v)
{
    SceneGraph::MeshVertex m;
    m.position = math::Vector3(x, y, 0.0f);
    m.normal = math::Vector3(0.0f, 0.0f, 1.0f);
    m.u = u;
    m.v = v;
    return m;
}

SceneGraph::SceneNodePtr nodeAt(const Matrix4& world)
{
    SceneGraph::SceneNodePtr node(new SceneGraph::SceneNode("bone", SceneGraph::SceneNodeWeak()));
    node->setCurrentTransform(world);
    node->updateWorldTransform();
    return node;
}
