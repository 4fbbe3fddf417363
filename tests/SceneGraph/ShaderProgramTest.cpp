/*
 * Tests shader programs and GPU skinning: loading and its log messages, which program is current,
 * and which constant registers are written. vertexRegisters() is an array of floats, four to a
 * register, so register r starts at float r * 4. The register tests fill part of it with a marker
 * value first, then see from the marker what a call has touched. The loading tests point the
 * global log at a file of their own and search its text afterwards.
 */
#include "MeshTestSupport.h"

#include "Core/Log.h"

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace SceneGraph;

namespace {

// A file that cannot be opened gives an empty string, so a search for an expected message then
// fails.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string fixture(const std::string& name) { return std::string(ORCHAVEL_TEST_DIR) + "/" + name; }

// A GPU mesh of one triangle whose bones all follow nodes at the identity.
boost::shared_ptr<GPUSkinnedMesh> gpuMesh(int bones, std::vector<SceneNodePtr>& nodes)
{
    boost::shared_ptr<GPUSkinnedMesh> mesh = createGPUSkinnedMesh(3, 1);
    // The bones have nodes but no weights, as the tests look at registers and bound programs, not
    // at pixels. The nodes go into the caller's vector, so that a test can move them later.
    for (int i = 0; i < bones; ++i) {
        nodes.push_back(nodeAt(Matrix4()));
        BoneContentPtr bone(new BoneContent);
        bone->setNode(nodes.back());
        mesh->addBone(bone);
    }
    boost::shared_ptr<MeshData> data(new MeshData(3, 3));
    data->addVertex(meshVertex(0, 0));
    data->addVertex(meshVertex(1, 0));
    data->addVertex(meshVertex(0, 1));
    for (int i = 0; i < 3; ++i)
        data->addIndex(i);
    mesh->setMeshData(data);
    mesh->upload();
    return mesh;
}

} // namespace

TEST_F(MeshTest, LoadLogsEachStageAndCompiledNamesWinOverTheEntry)
{
    std::string log = std::string(ORCHAVEL_BINARY_DIR) + "/shader-test-log.html";
    Core::globalLog.WriteHeader(log, true);

    rapidxml::xml_document<char> doc;
    // rapidxml parses in place: it writes into this buffer and its nodes point into it, so it must
    // be a writable array that lives as long as the document is used.
    char xml[] = "<shader><VSParam name=\"mViewProj\" register=\"40\"/><VSParam name=\"extra\" register=\"9\"/>"
                 "<VSParam name=\"extra\" register=\"11\"/><PSParam name=\"diffuseTexture\" register=\"3\"/></shader>";
    doc.parse<0>(xml);
    Render::ShaderProgramDX9 program(doc.first_node());
    // Checked before load(), while the entry's own register still stands.
    EXPECT_EQ(program.vertexParams().at("mViewProj"), 40);
    ASSERT_TRUE(program.load(shaderPath("SkinningDefault.vs"), shaderPath("SkinningDefault.ps")));
    EXPECT_EQ(program.vertexParams().at("mViewProj"), 0) << "the compiled register replaces the entry's";
    EXPECT_EQ(program.vertexParams().at("mBonesArray"), 4) << "after the four rows of the matrix";
    EXPECT_EQ(program.vertexParams().at("extra"), 11) << "a later entry overrides, uncompiled names stay";
    EXPECT_EQ(program.pixelParamRegister("diffuseTexture"), 0);

    std::string text = readFile(log);
    EXPECT_NE(text.find("Loading shader file " + shaderPath("SkinningDefault.vs")), std::string::npos);
    EXPECT_NE(text.find("Compiling shader..."), std::string::npos);
    EXPECT_NE(text.find("Shader Successful!"), std::string::npos);
    EXPECT_EQ(text.find("Shader Failed!"), std::string::npos);
}

TEST_F(MeshTest, FailingStagesMakeLoadFalseButTheOtherStageStillCompiles)
{
    struct Case {
        const char* name;
        std::string vs, ps;
        // Whether the pixel stage is expected to compile although load() as a whole returns false.
        bool pixelCompiled;
    };
    Case cases[] = {
        {"missing file", fixture("no-such.vs"), shaderPath("SkinningDefault.ps"), true},
        {"syntax error", fixture("broken.vs"), shaderPath("SkinningDefault.ps"), true},
        {"missing pixel file", shaderPath("SkinningDefault.vs"), fixture("no-such.ps"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log = std::string(ORCHAVEL_BINARY_DIR) + "/shader-fail-log.html";
        Core::globalLog.WriteHeader(log, true);
        Render::ShaderProgramDX9 program;
        EXPECT_FALSE(program.load(c.vs, c.ps));
        // This program has no XML entry, so the name can only have come from a pixel shader that
        // compiled.
        EXPECT_EQ(program.hasPixelParam("diffuseTexture"), c.pixelCompiled);
        std::string text = readFile(log);
        EXPECT_NE(text.find("Shader Failed!"), std::string::npos);
    }
    Render::ShaderProgramDX9 empty;
    EXPECT_TRUE(empty.load("", "")) << "empty paths skip their stages";
}

TEST_F(MeshTest, OnlyAProgramWithAVertexStageBecomesCurrent)
{
    Render::ShaderProgramDX9 pixelOnly;
    ASSERT_TRUE(pixelOnly.load("", shaderPath("SkinningDefault.ps")));
    pixelOnly.upload();
    pixelOnly.bind();
    // SetUp left no program bound, so null here means that bind() made no change.
    EXPECT_EQ(dev->GetCurrentProgram(), nullptr);

    Render::ShaderProgramDX9 plain;
    ASSERT_TRUE(plain.load(fixture("plain.vs"), ""));
    plain.upload();
    plain.bind();
    EXPECT_EQ(dev->GetCurrentProgram(), &plain);
    plain.unbind();
    EXPECT_EQ(dev->GetCurrentProgram(), nullptr);
    // Bound again so that release() meets a current program; otherwise the null check below would
    // prove nothing.
    plain.bind();
    plain.release();
    EXPECT_EQ(dev->GetCurrentProgram(), nullptr) << "a released program is no longer current";
}

TEST_F(MeshTest, ParametersSetFourFloatRegistersEach)
{
    Render::ShaderProgramDX9 program;
    // Register 10 starts at float 40.
    program.setVertexRegister("m", 10);
    float data[18];
    for (int i = 0; i < 18; ++i)
        data[i] = float(i + 1);
    float* regs = dev->vertexRegisters();
    // Marks floats 40 to 63, registers 10 to 15, which is more than the call may write.
    for (int i = 40; i < 64; ++i)
        regs[i] = -1.0f;
    program.setVertexParam("m", data, 18); // four whole registers; the two floats left over are not sent
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(regs[40 + i], float(i + 1));
    // The sixteen values sent end at float 55. A seventeenth would have landed here.
    EXPECT_FLOAT_EQ(regs[56], -1.0f);
    EXPECT_FALSE(program.hasVertexParam("unknown"));
    program.setVertexParam("unknown", data, 4);
    EXPECT_TRUE(program.hasVertexParam("unknown")) << "an unknown name is entered with register 0";
    // Register 0 starts at float 0, which now holds the first value of data.
    EXPECT_FLOAT_EQ(regs[0], 1.0f);
}

TEST_F(MeshTest, GpuSkinningTakesUpTo83BonesInThreeRegistersEach)
{
    ASSERT_TRUE(skinningProgram());
    struct Case {
        int bones;
        bool gpu;
    };
    // At three registers a bone, 83 bones take 249 registers and 84 would take 252.
    for (Case c : {Case{1, true}, Case{83, true}, Case{84, false}})
        EXPECT_EQ(dev->CanSkinOnGpu(c.bones), c.gpu) << c.bones << " bones";

    std::vector<SceneNodePtr> nodes;
    boost::shared_ptr<GPUSkinnedMesh> mesh = gpuMesh(83, nodes);
    EXPECT_EQ(mesh->skinningProgram(), skinningProgram().get());
    // Only the last bone is moved, so its rows differ from those of the other bones, which stay at
    // the identity.
    nodes[82]->setCurrentTransform(Matrix4::Translation(5, 6, 7));
    nodes[82]->updateWorldTransform();
    int base = skinningProgram()->vertexParams().at("mBonesArray");
    float* regs = dev->vertexRegisters();
    for (int i = 0; i < Render::RenderDeviceImpl::kShaderRegisters * 4; ++i)
        regs[i] = 7777.0f;
    mesh->draw();
    // bone 82's third row: the third column of a translation by (5, 6, 7)
    const float* last = regs + size_t(base + 248) * 4;
    EXPECT_FLOAT_EQ(last[0], 0.0f);
    EXPECT_FLOAT_EQ(last[2], 1.0f);
    EXPECT_FLOAT_EQ(last[3], 7.0f);
    EXPECT_FLOAT_EQ(regs[size_t(base + 249) * 4], 7777.0f) << "nothing past 249 registers";
    // The first row of bone 0, an identity matrix, begins with 1.
    EXPECT_FLOAT_EQ(regs[size_t(base) * 4], 1.0f);
}

TEST_F(MeshTest, GpuMeshRestoresTheProgramBoundBeforeIt)
{
    ASSERT_TRUE(skinningProgram());
    std::vector<SceneNodePtr> nodes;
    boost::shared_ptr<GPUSkinnedMesh> mesh = gpuMesh(2, nodes);

    // A program that does not skin: draw() has to switch to the skinning program and then bring
    // this one back.
    Render::ShaderProgramDX9 plain;
    ASSERT_TRUE(plain.load(fixture("plain.vs"), ""));
    plain.upload();
    plain.bind();
    // Taken before the draw, so the check holds whatever depth the stack starts from.
    int depth = dev->GetMatrixStackDepth(1);
    mesh->draw();
    EXPECT_EQ(dev->GetCurrentProgram(), &plain);
    EXPECT_EQ(dev->GetMatrixStackDepth(1), depth);

    // Nothing is bound now, so draw() has to go back to no program at all.
    dev->BindProgram(nullptr);
    mesh->draw();
    EXPECT_EQ(dev->GetCurrentProgram(), nullptr);

    // A current program that skins itself is used as it is.
    skinningProgram()->bind();
    mesh->draw();
    // It stays bound after the draw; TearDown unbinds it.
    EXPECT_EQ(dev->GetCurrentProgram(), skinningProgram().get());
}
