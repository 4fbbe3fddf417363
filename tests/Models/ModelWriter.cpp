/*
 * Turns a model held in plain structs into the two forms the readers load: bytes with writeBinary
 * and text with writeXml. Both walk the model in the same order, materials, meshes, nodes and
 * animations, and descend into child nodes by recursion. Counts are taken from the lists
 * themselves, so they match what follows, and tests that want damaged data change the struct or
 * the result. demoModel builds the sample that the demo files are made from.
 */
#include "ModelWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace modelwriter {

namespace {

// Appends values to out in the order of the calls, low byte first whatever the machine, so the
// layout of the binary form is exactly the sequence of calls in the write functions.
class Bytes {
public:
    void i32(int v)
    {
        // Unsigned, so that the shifts are well defined for negative values too. 65538 becomes 02
        // 00 01 00.
        uint32_t u = uint32_t(v);
        for (int k = 0; k < 4; ++k)
            out.push_back((unsigned char)((u >> (8 * k)) & 0xFF));
    }
    void f32(float f)
    {
        // Copies the bits rather than the value: 1.0 is 0x3F800000 and goes out as 00 00 80 3F.
        uint32_t u;
        std::memcpy(&u, &f, 4);
        i32(int(u));
    }
    void str(const std::string& s)
    {
        // The length stands in front and no terminator follows: "tri" takes 4 + 3 bytes, an empty
        // string 4.
        i32(int(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    void matrix(const Matrix4& m)
    {
        for (float f : m.m)
            f32(f);
    }
    std::vector<unsigned char> out;
};

void writeMesh(Bytes& b, const Mesh& m)
{
    b.str(m.name);
    b.str(m.material);
    // The three counts come together before the lists they describe, so a reader knows all three
    // sizes before the first vertex.
    b.i32(int(m.vertices.size()));
    b.i32(int(m.faces.size()));
    b.i32(int(m.bones.size()));
    for (const Vertex& v : m.vertices)
        for (float f : {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v})
            b.f32(f);
    for (const auto& f : m.faces)
        for (int i : f)
            b.i32(i);
    for (const Bone& bone : m.bones) {
        b.str(bone.node);
        b.matrix(bone.offset);
        b.i32(int(bone.weights.size()));
        for (const auto& w : bone.weights) {
            b.i32(w.first);
            b.f32(w.second);
        }
    }
}

void writeNode(Bytes& b, const Node& n)
{
    b.str(n.name);
    b.matrix(n.local);
    b.i32(int(n.meshes.size() + n.inlineMeshes.size()));
    for (const std::string& name : n.meshes)
        b.str(name);
    for (const Mesh& m : n.inlineMeshes) {
        // An empty name announces that a whole mesh follows in place of a reference.
        b.str("");
        writeMesh(b, m);
    }
    b.i32(int(n.children.size()));
    for (const Node& c : n.children)
        writeNode(b, c);
}

std::string num(float f)
{
    char text[32];
    // Nine significant digits are enough to get the same float back, so the XML form loses nothing
    // against the raw bits of the binary one.
    std::snprintf(text, sizeof text, "%.9g", double(f));
    return text;
}

std::string matrixAttrs(const Matrix4& m)
{
    std::string s;
    // Attributes count from 1: m(0, 3) is written as _14. Each starts with a space, so the result
    // can follow a tag name directly.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            s += " _" + std::to_string(r + 1) + std::to_string(c + 1) + "=\"" + num(m(r, c)) + "\"";
    return s;
}

std::string meshBody(const Mesh& m)
{
    std::string s = "<vertices count=\"" + std::to_string(m.vertices.size()) + "\">";
    for (const Vertex& v : m.vertices)
        s += "<vertex x=\"" + num(v.x) + "\" y=\"" + num(v.y) + "\" z=\"" + num(v.z) + "\" nx=\"" + num(v.nx) +
             "\" ny=\"" + num(v.ny) + "\" nz=\"" + num(v.nz) + "\" tu=\"" + num(v.u) + "\" tv=\"" + num(v.v) + "\"/>";
    s += "</vertices>\n<faces count=\"" + std::to_string(m.faces.size()) + "\">";
    for (const auto& f : m.faces)
        s += "<face a=\"" + std::to_string(f[0]) + "\" b=\"" + std::to_string(f[1]) + "\" c=\"" +
             std::to_string(f[2]) + "\"/>";
    s += "</faces>\n";
    // The element is left out for a mesh without bones, which the binary form shows by a count of
    // 0.
    if (!m.bones.empty()) {
        s += "<bones count=\"" + std::to_string(m.bones.size()) + "\">\n";
        for (const Bone& bone : m.bones) {
            s += "<bone node=\"" + bone.node + "\"><matrix" + matrixAttrs(bone.offset) + "/>";
            for (const auto& w : bone.weights)
                s += "<weight vertex=\"" + std::to_string(w.first) + "\" weight=\"" + num(w.second) + "\"/>";
            s += "</bone>\n";
        }
        s += "</bones>\n";
    }
    return s;
}

void xmlNode(std::string& s, const Node& n, const std::string& indent)
{
    s += indent + "<node name=\"" + n.name + "\">\n" + indent + "  <matrix" + matrixAttrs(n.local) + "/>\n";
    for (const std::string& name : n.meshes)
        s += indent + "  <mesh ref=\"" + name + "\"/>\n";
    for (const Mesh& m : n.inlineMeshes)
        s += indent + "  <mesh" + (m.material.empty() ? "" : " material=\"" + m.material + "\"") + ">\n" +
             meshBody(m) + indent + "  </mesh>\n";
    for (const Node& c : n.children)
        xmlNode(s, c, indent + "  ");
    s += indent + "</node>\n";
}

} // namespace

std::vector<unsigned char> writeBinary(const Model& model)
{
    Bytes b;
    b.i32(1);
    b.str(model.name);
    b.i32(int(model.materials.size()));
    for (const Material& m : model.materials) {
        b.str(m.name);
        b.str(m.texture);
        for (float f : m.diffuse)
            b.f32(f);
        for (float f : m.specular)
            b.f32(f);
        b.f32(m.power);
        for (float f : m.emissive)
            b.f32(f);
    }
    b.i32(int(model.meshes.size()));
    for (const Mesh& m : model.meshes)
        writeMesh(b, m);
    b.i32(int(model.nodes.size()));
    for (const Node& n : model.nodes)
        writeNode(b, n);
    b.i32(int(model.animations.size()));
    for (const Animation& a : model.animations) {
        b.str(a.name);
        b.f32(a.duration);
        b.f32(a.ticksPerSecond);
        b.i32(int(a.channels.size()));
        // The four key lists are written for each channel even when empty, as a reader has only
        // the counts to find its way. A position or scaling key is 4 floats, a rotation 5 with w
        // last, a transform the time and then the matrix.
        for (const Channel& c : a.channels) {
            b.str(c.node);
            b.i32(int(c.positions.size()));
            for (const auto& k : c.positions)
                for (float f : {k.time, k.value.x, k.value.y, k.value.z})
                    b.f32(f);
            b.i32(int(c.rotations.size()));
            for (const auto& k : c.rotations)
                for (float f : {k.time, k.value.x, k.value.y, k.value.z, k.value.w})
                    b.f32(f);
            b.i32(int(c.scalings.size()));
            for (const auto& k : c.scalings)
                for (float f : {k.time, k.value.x, k.value.y, k.value.z})
                    b.f32(f);
            b.i32(int(c.transforms.size()));
            for (const auto& k : c.transforms) {
                b.f32(k.time);
                b.matrix(k.value);
            }
        }
    }
    return b.out;
}

std::string writeXml(const Model& model)
{
    std::string s = "<?xml version=\"1.0\"?>\n<model name=\"" + model.name + "\">\n<materials>\n";
    for (const Material& m : model.materials) {
        s += "<material id=\"" + m.name + "\"><diffuse r=\"" + num(m.diffuse[0]) + "\" g=\"" + num(m.diffuse[1]) +
             "\" b=\"" + num(m.diffuse[2]) + "\" a=\"" + num(m.diffuse[3]) + "\"/><specular r=\"" +
             num(m.specular[0]) + "\" g=\"" + num(m.specular[1]) + "\" b=\"" + num(m.specular[2]) + "\" power=\"" +
             num(m.power) + "\"/><emissive r=\"" + num(m.emissive[0]) + "\" g=\"" + num(m.emissive[1]) + "\" b=\"" +
             num(m.emissive[2]) + "\"/>";
        if (!m.texture.empty())
            s += "<texture name=\"" + m.texture + "\"/>";
        s += "</material>\n";
    }
    s += "</materials>\n<meshes>\n";
    for (const Mesh& m : model.meshes)
        s += "<mesh id=\"" + m.name + "\"" + (m.material.empty() ? "" : " material=\"" + m.material + "\"") + ">\n" +
             meshBody(m) + "</mesh>\n";
    s += "</meshes>\n";
    for (const Node& n : model.nodes)
        xmlNode(s, n, "");
    s += "<animations>\n";
    for (const Animation& a : model.animations) {
        s += "<animation name=\"" + a.name + "\" duration=\"" + num(a.duration) + "\" ticksPerSec=\"" +
             num(a.ticksPerSecond) + "\">\n";
        for (const Channel& c : a.channels) {
            s += "<channel node=\"" + c.node + "\">\n<positions>";
            for (const auto& k : c.positions)
                s += "<position time=\"" + num(k.time) + "\" x=\"" + num(k.value.x) + "\" y=\"" + num(k.value.y) +
                     "\" z=\"" + num(k.value.z) + "\"/>";
            s += "</positions>\n<rotations>";
            for (const auto& k : c.rotations)
                s += "<rotation time=\"" + num(k.time) + "\" x=\"" + num(k.value.x) + "\" y=\"" + num(k.value.y) +
                     "\" z=\"" + num(k.value.z) + "\" w=\"" + num(k.value.w) + "\"/>";
            s += "</rotations>\n<scalings>";
            for (const auto& k : c.scalings)
                s += "<scaling time=\"" + num(k.time) + "\" x=\"" + num(k.value.x) + "\" y=\"" + num(k.value.y) +
                     "\" z=\"" + num(k.value.z) + "\"/>";
            s += "</scalings>\n<transforms>";
            for (const auto& k : c.transforms)
                s += "<transform time=\"" + num(k.time) + "\"" + matrixAttrs(k.value) + "/>";
            s += "</transforms>\n</channel>\n";
        }
        s += "</animation>\n";
    }
    s += "</animations>\n</model>\n";
    return s;
}

Model demoModel()
{
    // DemoFilesMatchTheWriter compares the written result with the stored demo files byte for
    // byte, so a change to the data here means regenerating them.
    Model model;
    model.name = "Demo";
    Material red;
    red.name = "red";
    const float r[4] = {0.9f, 0.2f, 0.2f, 1.0f};
    std::memcpy(red.diffuse, r, sizeof r);
    red.power = 8.0f;
    Material green;
    green.name = "green";
    const float g[4] = {0.2f, 0.8f, 0.3f, 1.0f};
    std::memcpy(green.diffuse, g, sizeof g);
    model.materials = {red, green};

    Mesh cube;
    cube.name = "cube";
    cube.material = "red";
    // The low three bits of i choose the side on x, y and z: 5 is binary 101 and gives (0.5, -0.5,
    // 0.5). The normal is twice the position, pointing outwards along the corner's diagonal.
    for (int i = 0; i < 8; ++i) {
        Vertex v;
        v.x = (i & 1) ? 0.5f : -0.5f;
        v.y = (i & 2) ? 0.5f : -0.5f;
        v.z = (i & 4) ? 0.5f : -0.5f;
        v.nx = v.x * 2;
        v.ny = v.y * 2;
        v.nz = v.z * 2;
        cube.vertices.push_back(v);
    }
    // Two triangles a side, with the corners ordered so that (b - a) x (c - a) points outwards.
    // For {0, 2, 1} that is (0, 1, 0) x (1, 0, 0) = (0, 0, -1), the side at z -0.5.
    cube.faces = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                  {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};

    // Three pairs of vertices along x; the middle pair follows both bones.
    Mesh strip;
    strip.name = "strip";
    strip.material = "green";
    for (int i = 0; i < 6; ++i) {
        Vertex v;
        v.x = float(i / 2);
        v.y = (i & 1) ? 0.2f : -0.2f;
        v.u = v.x / 2;
        v.v = (i & 1) ? 1.0f : 0.0f;
        strip.vertices.push_back(v);
    }
    strip.faces = {{0, 2, 1}, {1, 2, 3}, {2, 4, 3}, {3, 4, 5}};
    // The weights of each vertex add up to 1 over both bones: vertices 2 and 3 take half from
    // each.
    Bone first{"bone1", Matrix4(), {{0, 1.0f}, {1, 1.0f}, {2, 0.5f}, {3, 0.5f}}};
    // The offset cancels the +1 of the bone2 node, so the strip keeps its shape in the rest pose.
    Bone second{"bone2", Matrix4::Translation(-1, 0, 0), {{2, 0.5f}, {3, 0.5f}, {4, 1.0f}, {5, 1.0f}}};
    strip.bones = {first, second};
    model.meshes = {cube, strip};

    Node cubeNode{"cube", Matrix4::Translation(-2, 0, 0), {"cube"}, {}, {}};
    Node bone2{"bone2", Matrix4::Translation(1, 0, 0), {}, {}, {}};
    // Children are copied into the list, so a node has to be complete before its parent is made.
    Node bone1{"bone1", Matrix4(), {}, {}, {bone2}};
    Node stripNode{"strip", Matrix4(), {"strip"}, {}, {}};
    Node root{"root", Matrix4(), {}, {}, {cubeNode, bone1, stripNode}};
    model.nodes = {root};

    Animation wave;
    wave.name = "wave";
    // 40 ticks at 20 a second last 2 seconds, while the last keys are at tick 20, after 1 second.
    wave.duration = 40;
    wave.ticksPerSecond = 20;
    Channel bend{"bone2", {}, {}, {}, {}};
    // A rotation quaternion holds the sine and cosine of half the angle: 0.3926991 is 22.5 degrees
    // in radians.
    const float s = std::sin(0.3926991f), c = std::cos(0.3926991f); // 45 degrees about z
    bend.rotations = {{0, Quaternion()}, {20, Quaternion(0, 0, s, c)}};
    Channel hop{"cube", {}, {}, {}, {}};
    // Position keys replace the node's own translation, so they repeat its x of -2; with 0 the
    // cube would jump to the middle.
    hop.positions = {{0, math::Vector3(-2, 0, 0)}, {20, math::Vector3(-2, 1, 0)}};
    hop.scalings = {{0, math::Vector3(1, 1, 1)}, {20, math::Vector3(1.5f, 1.5f, 1.5f)}};
    wave.channels = {bend, hop};
    model.animations = {wave};
    return model;
}

} // namespace modelwriter
