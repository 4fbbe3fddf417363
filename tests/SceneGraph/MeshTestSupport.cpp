#include "MeshTestSupport.h"

std::unique_ptr<Platform::Window> MeshTest::window;
std::unique_ptr<Render::RenderDeviceImpl> MeshTest::dev;

void MeshTest::SetUpTestSuite()
{
    if (dev)
        return;
    Platform::WindowDesc desc;
    desc.title = "mesh tests";
    desc.width = 1024;
    desc.height = 768;
    desc.visible = false;
    window = std::make_unique<Platform::Window>(desc);
    dev = std::make_unique<Render::RenderDeviceImpl>();
    dev->SetFatalExit([](int code) { FAIL() << "device creation failed, exit " << code; });
    ASSERT_TRUE(window->isOpen()) << window->error();
    ASSERT_TRUE(dev->Init(window.get(), 1024, 768));
}

void MeshTest::SetUp()
{
    ASSERT_TRUE(dev && dev->gl().isReady());
    dev->Reset(1, 1024, 768);
    dev->BindProgram(nullptr);
    dev->SetColorArgb(0xFFFFFFFF);
    dev->SetBlendMode(0);
    dev->SetFullViewport();
    dev->BeginFrame();
    dev->SetScreenViewport();
    dev->Begin2D();
    dev->EnableTexturing(false);
}

void MeshTest::TearDown()
{
    if (dev) {
        dev->BindProgram(nullptr);
        dev->End2D();
        dev->EndFrame();
    }
}

std::string MeshTest::shaderPath(const std::string& file)
{
    return std::string(ORCHAVEL_SOURCE_DIR) + "/data/shaders/" + file;
}

boost::shared_ptr<Render::ShaderProgramDX9> MeshTest::skinningProgram()
{
    static boost::shared_ptr<Render::ShaderProgramDX9> program;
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
