/*
 * Draws a node's meshes under that node's world transform and copies the node in two stages:
 * copyNode() shares the meshes, then clone() replaces them with clones.
 */
#include "SceneGraph/MeshNode.h"

#include "Render/RenderDeviceImpl.h"

namespace SceneGraph {

void MeshNode::addMesh(const MeshPtr& mesh)
{
    if (!mesh)
        return;
    // The mesh's bounds are read only at this moment, so its source data should be set before it
    // is added.
    meshes_.push_back(mesh);
    // A mesh without source data has no bounds to give.
    if (mesh->meshData())
        bounds_.merge(mesh->meshData()->bounds);
}

void MeshNode::draw()
{
    Render::RenderDeviceImpl* device = Render::deviceImpl();
    if (!device)
        return;
    device->SetMatrixMode(1);
    device->PushTransform();
    device->LoadTransform(worldTransform());
    for (const MeshPtr& mesh : meshes_)
        if (mesh)
            mesh->draw();
    device->PopTransform();
}

SceneNodePtr MeshNode::copyNode() const
{
    boost::shared_ptr<MeshNode> copy(new MeshNode(name_, parent_));
    copyPlacementInto(*copy);
    copy->meshes_ = meshes_;
    return copy;
}

SceneNodePtr MeshNode::clone() const
{
    SceneNodePtr copy = copyNode();
    cloneChildrenInto(*copy, copy);
    // The cast holds because copyNode() created a MeshNode.
    MeshNode& node = static_cast<MeshNode&>(*copy);
    for (MeshPtr& mesh : node.meshes_)
        if (mesh)
            mesh = mesh->clone();
    return copy;
}

} // namespace SceneGraph
