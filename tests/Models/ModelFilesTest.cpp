/*
 * Checks the XML and binary model readers against models built in memory and against the demo
 * files on disk. A test makes a modelwriter::Model, turns it into text or bytes, loads that
 * through a provider and inspects the ModelNode or the log. XML takes a detour through a temporary
 * file, while binary data goes straight in from memory. Tests on what gets logged open a
 * LogCapture before the load, because they read the log back from its file afterwards.
 */
#include "ModelWriter.h"

#include "Core/Log.h"
#include "SceneGraph/BinaryContentProvider.h"
#include "SceneGraph/MeshNode.h"
#include "SceneGraph/ModelFiles.h"
#include "SceneGraph/XmlContentProvider.h"
#include "math/Random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace SceneGraph;
namespace mw = modelwriter;

namespace {

// CTest runs every test as a process of its own, side by side: each test
// writes under its own name so that none reads another's file.
std::string tempPath(const std::string& name)
{
    return std::string(ORCHAVEL_BINARY_DIR) + "/models-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name;
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison rather than an exception.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string demoPath(const std::string& file) { return std::string(ORCHAVEL_SOURCE_DIR) + "/data/models/" + file; }

ModelNodePtr fromXml(const std::string& xml, const std::string& name = "model.xml")
{
    const std::string path = tempPath(name);
    writeFile(path, xml);
    XmlContentProvider reader;
    return reader.load(path);
}

ModelNodePtr fromBinary(const std::vector<unsigned char>& bytes)
{
    BinaryContentProvider reader;
    return reader.loadFromMemory(bytes, "memory");
}

boost::shared_ptr<MeshNode> meshNode(const ModelNodePtr& model, const std::string& name)
{
    auto it = model->registry().find(name);
    return it == model->registry().end() ? boost::shared_ptr<MeshNode>()
                                         : boost::dynamic_pointer_cast<MeshNode>(it->second);
}

// The log written while the object lives.
class LogCapture {
public:
    explicit LogCapture(const std::string& name) : path_(tempPath(name + "-log.html"))
    {
        // The log is global, so the capture has to exist before the load whose messages a test
        // wants to find.
        Core::globalLog.WriteHeader(path_, true);
    }
    std::string text() const { return readFile(path_); }

private:
    std::string path_;
};

// A node "twice" and a node "again" that both use the mesh "tri".
mw::Model sharedMeshModel()
{
    mw::Model m;
    m.name = "shared";
    mw::Mesh tri;
    tri.name = "tri";
    tri.vertices.resize(3);
    tri.vertices[1].x = 1;
    tri.vertices[2].y = 1;
    tri.faces = {{0, 1, 2}};
    m.meshes = {tri};
    m.nodes = {mw::Node{"twice", Matrix4(), {"tri"}, {}, {}}, mw::Node{"again", Matrix4(), {"tri"}, {}, {}}};
    return m;
}

} // namespace

TEST(ModelFiles, DemoFilesMatchTheWriter)
{
    const mw::Model demo = mw::demoModel();
    const std::string xml = mw::writeXml(demo);
    const std::vector<unsigned char> bin = mw::writeBinary(demo);
    // With the variable set the files are rewritten first, so the comparisons below then run
    // against the fresh copies. Without it a change to demoModel's data or to a writer's output
    // fails here until the files are regenerated.
    if (std::getenv("ORCHAVEL_WRITE_DEMO_MODEL")) {
        writeFile(demoPath("Demo.xml"), xml);
        writeFile(demoPath("Demo.xml.bin"), std::string(bin.begin(), bin.end()));
    }
    EXPECT_EQ(readFile(demoPath("Demo.xml")), xml) << "regenerate with ORCHAVEL_WRITE_DEMO_MODEL=1";
    EXPECT_EQ(readFile(demoPath("Demo.xml.bin")), std::string(bin.begin(), bin.end()));
}

TEST(ModelFiles, XmlAndBinaryFormsGiveTheSamePose)
{
    XmlContentProvider xmlReader;
    BinaryContentProvider binReader;
    ModelNodePtr fromXmlFile = xmlReader.load(demoPath("Demo.xml"));
    ModelNodePtr fromBinFile = binReader.load(demoPath("Demo.xml.bin"));
    ASSERT_TRUE(fromXmlFile);
    ASSERT_TRUE(fromBinFile);
    ModelNodePtr chosen = LoadModelFile(demoPath("Demo.xml"));
    ASSERT_TRUE(chosen);

    for (const ModelNodePtr& model : {fromXmlFile, fromBinFile, chosen}) {
        EXPECT_EQ(model->name(), "Demo");
        ASSERT_TRUE(model->animation("wave"));
        model->animation("wave")->play();
    }
    // The steps add up to 0, 0.25, 0.75, 1.75 and 2.35 seconds. The wave lasts 40 ticks at 20 a
    // second, which is 2 seconds, so the last step runs past its end, and the one before lies
    // beyond the last key at 1 second.
    for (float dt : {0.0f, 0.25f, 0.5f, 1.0f, 0.6f}) {
        fromXmlFile->update(dt);
        fromBinFile->update(dt);
        // Equal sizes plus the lookup by name below mean that both registries hold the same names;
        // at() throws if one is absent.
        ASSERT_EQ(fromXmlFile->registry().size(), fromBinFile->registry().size());
        for (const auto& entry : fromXmlFile->registry()) {
            SceneNodePtr other = fromBinFile->registry().at(entry.first);
            EXPECT_TRUE(entry.second->worldTransform().Equals(other->worldTransform(), 1e-5f))
                << entry.first << " after " << dt;
        }
    }
    // Half-way through the first key interval the cube is half a unit up.
    SceneNodePtr cube = fromBinFile->registry().at("cube");
    fromBinFile->update(0.0f);
    const float y = cube->worldTransform().GetTranslation().y;
    EXPECT_GE(y, 0.0f);
    EXPECT_LE(y, 1.0f);

    // What the readers built: materials, bones bound to the model's nodes.
    for (const ModelNodePtr& model : {fromXmlFile, fromBinFile}) {
        auto strip = meshNode(model, "strip");
        ASSERT_TRUE(strip);
        ASSERT_EQ(strip->meshes().size(), 1u);
        auto skinned = boost::dynamic_pointer_cast<SkinnedMesh>(strip->meshes()[0]);
        ASSERT_TRUE(skinned);
        ASSERT_EQ(skinned->bones().size(), 2u);
        EXPECT_EQ(skinned->bones()[1]->node().lock(), model->registry().at("bone2"));
        // The offset undoes the rest position of bone2, which stands one unit along x from bone1.
        EXPECT_EQ(skinned->bones()[1]->offsetMatrix(), Matrix4::Translation(-1, 0, 0));
        ASSERT_TRUE(skinned->material());
        // The writers store no ambient colour. The expected 0.8 is the green part of the strip's
        // diffuse colour, which has to serve for ambient too.
        EXPECT_FLOAT_EQ(skinned->material()->ambient[1], 0.8f);
        EXPECT_EQ(skinned->meshData()->indices.size(), 12u);
        auto cubeMesh = meshNode(model, "cube")->meshes()[0];
        EXPECT_FLOAT_EQ(cubeMesh->material()->power, 8.0f);
        // The XML form writes no alpha for specular, so there the 1 has to be supplied on loading.
        EXPECT_FLOAT_EQ(cubeMesh->material()->specular[3], 1.0f);
    }
}

TEST(ModelFiles, XmlReferencesMakeOwnMeshesAndBinaryNamesShareOne)
{
    const mw::Model model = sharedMeshModel();
    ModelNodePtr xml = fromXml(mw::writeXml(model));
    ModelNodePtr bin = fromBinary(mw::writeBinary(model));
    ASSERT_TRUE(xml);
    ASSERT_TRUE(bin);
    EXPECT_EQ(xml->children().size(), 2u) << "both mesh nodes are listed";
    // The pointers are compared, not the contents, as both meshes hold the same triangle in either
    // form. Whoever edits one node's mesh after a binary load therefore edits the other's too.
    EXPECT_NE(meshNode(xml, "twice")->meshes()[0], meshNode(xml, "again")->meshes()[0]);
    EXPECT_NE(meshNode(xml, "twice")->meshes()[0]->meshData(), meshNode(xml, "again")->meshes()[0]->meshData());
    EXPECT_EQ(meshNode(bin, "twice")->meshes()[0], meshNode(bin, "again")->meshes()[0]);
}

TEST(ModelFiles, XmlDetails)
{
    // No model name, bones with count 0, a ref to nothing, a channel for an unknown node.
    const char* xml = R"(<model>
      <meshes><mesh id="m"><vertices count="1"><vertex x="1" y="2" z="3" nx="0" ny="0" nz="1" tu="0" tv="0"/></vertices>
        <faces count="0"/><bones count="0"><bone node="n"/></bones></mesh></meshes>
      <node name="n"><mesh ref="m"/><mesh ref="none"/></node>
      <animations><animation name="a" duration="10" ticksPerSec="0">
        <channel node="ghost"><positions><position time="0" x="1" y="1" z="1"/></positions></channel>
        <channel node="n"/></animation></animations></model>)";
    LogCapture log("xml-details");
    ModelNodePtr model = fromXml(xml);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name(), "");
    auto node = meshNode(model, "n");
    ASSERT_TRUE(node);
    ASSERT_EQ(node->meshes().size(), 1u) << "the dangling ref is left out";
    EXPECT_FALSE(boost::dynamic_pointer_cast<SkinnedMesh>(node->meshes()[0])) << "bones count 0: a plain mesh";
    EXPECT_EQ(node->bounds().max, math::Vector3(1, 2, 3));
    auto animation = boost::dynamic_pointer_cast<KeyFramedAnimation>(model->animation("a"));
    ASSERT_TRUE(animation);
    // A duration of 10 with a rate of 0 comes out as 1 second, so a rate of 0 counts as 10 ticks a
    // second instead of dividing by zero.
    EXPECT_DOUBLE_EQ(animation->length(), 1.0);
    EXPECT_EQ(animation->bindings().size(), 1u) << "the channel of an unknown node is dropped";
    EXPECT_NE(log.text().find("none"), std::string::npos);
}

TEST(ModelFiles, BinaryDetails)
{
    mw::Model model = sharedMeshModel();
    model.name = std::string(600, 'n'); // read in several pieces
    model.meshes[0].faces = {{0, 1, 65536 + 2}}; // only the low 16 bits count
    mw::Mesh inlined = model.meshes[0];
    inlined.name = "inline";
    // The node now has the named mesh and an inline one. The writer puts names first, so
    // meshes()[0] below is the shared mesh and the count is 2.
    model.nodes[1].inlineMeshes = {inlined};
    ModelNodePtr bin = fromBinary(mw::writeBinary(model));
    ASSERT_TRUE(bin);
    EXPECT_EQ(bin->name(), model.name);
    auto again = meshNode(bin, "again");
    ASSERT_EQ(again->meshes().size(), 2u);
    // 65538 is 0x10002, and its low 16 bits are 2, which is the last of the three vertices.
    EXPECT_EQ(again->meshes()[0]->meshData()->indices[2], 2);

    // Missing files and other versions give nothing.
    BinaryContentProvider reader;
    EXPECT_FALSE(reader.load(tempPath("no-such-file.bin")));
    std::vector<unsigned char> v2 = mw::writeBinary(sharedMeshModel());
    v2[0] = 2;
    EXPECT_FALSE(fromBinary(v2));
    EXPECT_FALSE(LoadModelFile(tempPath("no-such-model.xml")));
}

TEST(ModelFiles, DamagedFilesAreLoggedAndGiveNoModel)
{
    const std::vector<unsigned char> good = mw::writeBinary(mw::demoModel());
    ASSERT_TRUE(fromBinary(good));

    // Every truncation of a good file.
    for (size_t n = 0; n < good.size(); n += (n < 64 ? 1 : 7)) {
        // Lengths below 64 are tried one by one and longer ones in steps of 7. A cut can fall
        // inside a number, inside a string or between two records, and each must fail.
        LogCapture log("truncated");
        std::vector<unsigned char> cut(good.begin(), good.begin() + long(n));
        EXPECT_FALSE(fromBinary(cut)) << n << " bytes";
        EXPECT_NE(log.text().find("Model"), std::string::npos) << n << " bytes";
    }

    // Random bytes, some behind a valid version so the records are read.
    math::SeedRandom(19);
    for (int round = 0; round < 200; ++round) {
        std::vector<unsigned char> noise(size_t(math::Rand() % 400));
        for (unsigned char& b : noise)
            b = (unsigned char)(math::Rand() & 0xFF);
        // Odd rounds start with 1, 0, 0, 0, the version the writer emits; without it the data
        // would nearly always be refused at the version and the records behind it left untried.
        if (round % 2 && noise.size() >= 4)
            noise[0] = 1, noise[1] = noise[2] = noise[3] = 0;
        LogCapture log("random");
        ModelNodePtr model = fromBinary(noise);
        // Noise may happen to form a loadable model, so only a null result is checked, for its log
        // entry.
        if (!model) {
            EXPECT_NE(log.text().find("Model"), std::string::npos) << "round " << round;
        }
    }

    // Damage inside a good file: a huge vertex count, a face beyond the vertices.
    struct Patch {
        const char* what;
        void (*apply)(mw::Model&);
    };
    // The cube has vertices 0 to 7, so index 8 is the first one out of range.
    const Patch patches[] = {
        {"face beyond the vertices", [](mw::Model& m) { m.meshes[0].faces[0][1] = 8; }},
        {"deep nesting",
         [](mw::Model& m) {
             // The chain is built from the inside out: each pass wraps the nodes so far in a new
             // parent, which ends five levels of parents beyond kMaxModelDepth.
             mw::Node chain{"leaf", Matrix4(), {}, {}, {}};
             for (int i = 0; i < kMaxModelDepth + 5; ++i)
                 chain = mw::Node{"n" + std::to_string(i), Matrix4(), {}, {}, {chain}};
             m.nodes = {chain};
         }},
    };
    for (const Patch& p : patches) {
        mw::Model m = mw::demoModel();
        p.apply(m);
        LogCapture log("patched");
        EXPECT_FALSE(fromBinary(mw::writeBinary(m))) << p.what;
        EXPECT_FALSE(fromXml(mw::writeXml(m))) << p.what;
        EXPECT_NE(log.text().find("Rejected"), std::string::npos) << p.what;
    }
    std::vector<unsigned char> huge = mw::writeBinary(sharedMeshModel());
    // version, name "shared" (4 + 6), material count, mesh count, mesh name "tri" (4 + 3), material "" (4): vertex count.
    const size_t at = 4 + 10 + 4 + 4 + 7 + 4;
    // Overwriting the four bytes with FF FF FF 7F gives 0x7FFFFFFF, or 2147483647 vertices, the
    // largest count a signed 32-bit number holds. The reader has to refuse it, as the data ends
    // far sooner.
    huge[at] = huge[at + 1] = huge[at + 2] = 0xFF;
    huge[at + 3] = 0x7F;
    EXPECT_FALSE(fromBinary(huge));
}

TEST(ModelFiles, XmlThatListsOtherCountsThanItDeclaresIsRejected)
{
    const std::string good = mw::writeXml(sharedMeshModel());
    ASSERT_TRUE(fromXml(good));
    struct Case {
        const char* what;
        const char* from;
        const char* to;
    };
    // The count is tested against the list in both directions. The 300000000 also makes sure that
    // a declared count far above the data is refused.
    const Case cases[] = {
        {"more vertices than declared", "<vertices count=\"3\">", "<vertices count=\"2\">"},
        {"fewer vertices than declared", "<vertices count=\"3\">", "<vertices count=\"300000000\">"},
        {"more faces than declared", "<faces count=\"1\">", "<faces count=\"0\">"},
        {"not XML", "</model>", ""},
    };
    for (const Case& c : cases) {
        std::string xml = good;
        const size_t at = xml.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        xml.replace(at, std::strlen(c.from), c.to);
        LogCapture log("counts");
        EXPECT_FALSE(fromXml(xml)) << c.what;
        EXPECT_NE(log.text().find("Model"), std::string::npos) << c.what;
    }
    EXPECT_FALSE(fromXml("<other/>")) << "no model element";
}
