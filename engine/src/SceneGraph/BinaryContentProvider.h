#pragma once
// Reads a model from its binary form (version 1, little-endian): materials
// and meshes by name, the node tree and key-framed animations. A mesh named by
// several nodes is one shared mesh.
#include "Core/MemoryReader.h"
#include "SceneGraph/BoneContent.h"
#include "SceneGraph/ContentProvider.h"
#include "SceneGraph/Material.h"
#include "SceneGraph/Mesh.h"
#include "SceneGraph/ModelNode.h"

#include <map>
#include <string>

namespace SceneGraph {

class BinaryContentProvider : public ContentProvider {
public:
    // Empty for a missing file, another version, and a truncated or damaged
    // file (logged): counts beyond the file's size, faces naming vertices the
    // mesh lacks, reads past the end.
    ModelNodePtr load(const std::string& path) override;
    // The same from bytes in memory; name is for the log.
    ModelNodePtr loadFromMemory(std::vector<unsigned char> bytes, const std::string& name);

    std::string readString();
    Matrix4 readMatrix();
    math::Vector3 readVector();
    void readMaterials();
    void readMeshes();
    void readTopNodes();
    void readAnimations();
    MeshPtr readMesh();
    SceneNodePtr readNode(const SceneNodeWeak& parent, int depth);

private:
    // Reads a count; false (and the file marked damaged) when that many
    // records of at least recordBytes each cannot fit in what is left.
    bool readCount(int& count, int recordBytes, const char* what);
    void damage(const std::string& why);
    bool ok() const { return !reader_.failed() && damaged_.empty(); }

    ModelNodePtr model_;
    std::map<std::string, boost::shared_ptr<Material>> materials_;
    std::map<std::string, MeshPtr> meshes_;
    std::multimap<std::string, BoneContentPtr> bones_;
    Core::MemoryReader reader_;
    std::string damaged_;
};

} // namespace SceneGraph
