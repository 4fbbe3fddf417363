#pragma once
// Test-side model writer: a small model description written out in the XML
// form and in the binary form, so the two readers can be fed the same model
// and damaged files can be made from good ones.
#include "math/Matrix4.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace modelwriter {

struct Vertex {
    float x = 0, y = 0, z = 0, nx = 0, ny = 0, nz = 1, u = 0, v = 0;
};
struct Bone {
    std::string node;
    Matrix4 offset;
    std::vector<std::pair<int, float>> weights;
};
struct Mesh {
    std::string name, material;
    std::vector<Vertex> vertices;
    std::vector<std::array<int, 3>> faces;
    std::vector<Bone> bones;
};
struct Material {
    std::string name, texture;
    float diffuse[4] = {1, 1, 1, 1};
    float specular[3] = {0, 0, 0};
    float power = 0;
    float emissive[3] = {0, 0, 0};
};
struct Node {
    std::string name;
    Matrix4 local;
    std::vector<std::string> meshes; // by name
    std::vector<Mesh> inlineMeshes;  // binary: written in place after the named ones
    std::vector<Node> children;
};
template <class T>
struct Key {
    float time;
    T value;
};
struct Channel {
    std::string node;
    std::vector<Key<math::Vector3>> positions, scalings;
    std::vector<Key<Quaternion>> rotations;
    std::vector<Key<Matrix4>> transforms;
};
struct Animation {
    std::string name;
    float duration = 0, ticksPerSecond = 0;
    std::vector<Channel> channels;
};
struct Model {
    std::string name;
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Node> nodes;
    std::vector<Animation> animations;
};

std::vector<unsigned char> writeBinary(const Model& model);
// Meshes go to "meshes" and nodes refer to them by "ref"; inline meshes are
// written inside their node.
std::string writeXml(const Model& model);

// The demo data's model: a cube and a two-bone strip with one animation.
Model demoModel();

} // namespace modelwriter
