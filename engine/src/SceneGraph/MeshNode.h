#pragma once
// A scene node that draws its meshes at its own world transform; its bounds
// are the union of its meshes' bounds. It does not draw its children.
#include "SceneGraph/Mesh.h"
#include "SceneGraph/SceneNode.h"

#include <vector>

namespace SceneGraph {

class MeshNode : public SceneNode {
public:
    MeshNode(const std::string& name, const SceneNodeWeak& parent) : SceneNode(name, parent, kMesh) {}

    // Children cloned, then every mesh replaced by its own clone.
    SceneNodePtr clone() const override;
    int typeMask() const override { return 4; }
    void draw() override;

    void addMesh(const MeshPtr& mesh);
    std::vector<MeshPtr>& meshes() { return meshes_; }
    const std::vector<MeshPtr>& meshes() const { return meshes_; }

protected:
    SceneNodePtr copyNode() const override;

private:
    std::vector<MeshPtr> meshes_;
};

} // namespace SceneGraph
