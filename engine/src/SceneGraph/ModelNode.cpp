/*
 * Keeps a model's nodes in three maps: top nodes for the hierarchy, a registry for lookup by name,
 * and children_ for the mesh nodes to draw. update() poses the hierarchy and gathers the bounds,
 * after which drawMeshes() draws the model and draw() adds optional debug lines. Cloning copies
 * the nodes first and then uses the copy's registry to point bones and animations at the new nodes
 * by name. The registry is not kept up to date automatically, so rebuildRegistry() has to follow
 * changes to the hierarchy.
 */
#include "SceneGraph/ModelNode.h"

#include "Render/RenderDeviceImpl.h"
#include "Render/ShaderProgram.h"
#include "SceneGraph/Mesh.h"
#include "SceneGraph/MeshNode.h"
#include "math/Color.h"

namespace SceneGraph {

ModelNode::ModelNode(const std::string& name) : SceneNode(name, SceneNodeWeak(), kModel) {}

bool ModelNode::addTopNode(const SceneNodePtr& node)
{
    if (!node)
        return false;
    return topNodes_.emplace(node->name(), node).second;
}

void ModelNode::enterSubtree(const SceneNodePtr& node)
{
    if (!node)
        return;
    // emplace keeps the first node of a name. A later namesake is left out, but its children are
    // still entered.
    registry_.emplace(node->name(), node);
    for (const auto& child : node->children())
        enterSubtree(child.second);
}

void ModelNode::rebuildRegistry()
{
    registry_.clear();
    for (const auto& top : topNodes_)
        enterSubtree(top.second);
}

// The subscript inserts an empty pointer for an unknown name, so code that walks the registry has
// to test its entries.
SceneNodePtr ModelNode::findNode(const std::string& name) { return registry_[name]; }

void ModelNode::collectMeshNodes(const SceneNodePtr& root)
{
    if (!root)
        return;
    // Nodes are listed here without changing their parent, and a second mesh node of the same name
    // is not added.
    if (root->kind() == kMesh)
        children_.emplace(root->name(), root);
    for (const auto& child : root->children())
        collectMeshNodes(child.second);
}

void ModelNode::addAnimation(const AnimationPtr& animation)
{
    if (animation)
        animations_[animation->name()] = animation;
}

AnimationPtr ModelNode::animation(const std::string& name) const
{
    auto it = animations_.find(name);
    return it == animations_.end() ? AnimationPtr() : it->second;
}

void ModelNode::update(float dt)
{
    // The order matters: nodes return to their bind pose before the animations advance, and world
    // transforms are computed only after that, so they include this frame's animation. The model's
    // own transform comes before those of the top nodes below it.
    resetToBind();
    for (auto& top : topNodes_)
        if (top.second)
            top.second->resetToBind();
    for (auto& entry : animations_)
        if (entry.second)
            entry.second->advance(dt);
    updateWorldTransform();
    for (auto& top : topNodes_)
        if (top.second)
            top.second->update(dt);
    // An empty box would spread the bounds to infinity.
    for (auto& entry : children_)
        if (entry.second && !entry.second->bounds().isEmpty())
            bounds_.merge(entry.second->bounds());
}

SceneNodePtr ModelNode::clone() const { return cloneModel(); }

// Works in stages that depend on each other: mesh nodes, top nodes, registry, then bones and
// animations, which are looked up in that registry.
ModelNodePtr ModelNode::cloneModel() const
{
    ModelNodePtr copy(new ModelNode(name_));
    copyPlacementInto(*copy);
    copy->drawSkeleton = drawSkeleton;
    copy->drawBounds = drawBounds;
    for (const auto& entry : children_)
        if (entry.second)
            copy->children_[entry.first] = entry.second->clone();
    // For the moment these maps point to the source's nodes and animations; the loops below
    // replace the entries with copies.
    copy->topNodes_ = topNodes_;
    copy->animations_ = animations_;

    // A top node that is itself a mesh node is already cloned above; every
    // other one is cloned with its subtree, so mesh nodes keep their own
    // parents and with them every intermediate transform.
    for (auto& top : copy->topNodes_) {
        // The base class search is named explicitly because the copy's registry is still empty,
        // and ModelNode's own findNode() would just enter the name with an empty node.
        SceneNodePtr node = copy->SceneNode::findNode(top.first);
        if (!node && top.second)
            node = top.second->clone();
        if (node)
            node->setParent(SceneNodeWeak(copy));
        top.second = node;
    }
    // Must wait until the top nodes are replaced, or the registry would list the source's nodes.
    copy->rebuildRegistry();

    // A mesh node deeper in the tree has now been cloned twice, once through children_ and once
    // with its top node. The one in the hierarchy is kept, since update() moves that one and
    // drawMeshes() would otherwise draw a stray copy.
    for (auto& entry : copy->children_) {
        auto found = copy->registry_.find(entry.first);
        if (found != copy->registry_.end() && found->second)
            entry.second = found->second;
    }

    for (const auto& entry : copy->children_) {
        boost::shared_ptr<MeshNode> meshNode = boost::dynamic_pointer_cast<MeshNode>(entry.second);
        if (!meshNode)
            continue;
        for (const MeshPtr& mesh : meshNode->meshes()) {
            boost::shared_ptr<SkinnedMesh> skinned = boost::dynamic_pointer_cast<SkinnedMesh>(mesh);
            if (!skinned)
                continue;
            for (const BoneContentPtr& bone : skinned->bones()) {
                if (!bone)
                    continue;
                SceneNodePtr old = bone->node().lock();
                if (!old)
                    continue;
                // A bone finds its new node by name. If the copy has none, the bone is unbound and
                // keeps its last matrix instead of following the source's node.
                auto found = copy->registry_.find(old->name());
                bone->setNode(found != copy->registry_.end() ? SceneNodeWeak(found->second) : SceneNodeWeak());
            }
        }
    }

    for (auto& entry : copy->animations_) {
        if (!entry.second)
            continue;
        AnimationPtr animation = entry.second->clone();
        // The surviving bindings are gathered separately and swapped in, so the loop does not
        // alter the container it walks.
        AnimationBindings rebound;
        for (const auto& binding : animation->bindings()) {
            SceneNodePtr old = binding.first.lock();
            if (!old)
                continue;
            auto found = copy->registry_.find(old->name());
            // A target outside the copy would move the source's node: drop it.
            if (found == copy->registry_.end() || !found->second)
                continue;
            rebound.insert(AnimationBindings::value_type(SceneNodeWeak(found->second), binding.second));
        }
        animation->bindings().swap(rebound);
        entry.second = animation;
    }
    return copy;
}

// Uses the world transforms left by the last update(), so that has to run first in a frame.
void ModelNode::drawMeshes()
{
    for (auto& entry : children_)
        if (entry.second)
            entry.second->draw();
}

// Does not test the device itself; draw() has done so before calling.
void ModelNode::drawSkeletonLines()
{
    Render::RenderDeviceImpl* device = Render::deviceImpl();
    device->SetMatrixMode(1);
    device->PushTransform();
    // The end points are already world positions, so they are drawn under an identity transform.
    device->LoadTransform(Matrix4::Identity);
    device->SetColor(Color(255, 255, 255));
    const math::Vector3 origin = worldTransform().GetTranslation();
    for (const auto& top : topNodes_)
        if (top.second)
            device->DrawLine(origin, top.second->worldTransform().GetTranslation());
    // The registry holds one node per name, so a node left out as a namesake gets no lines to its
    // own children.
    for (const auto& entry : registry_) {
        if (!entry.second)
            continue;
        const math::Vector3 from = entry.second->worldTransform().GetTranslation();
        for (const auto& child : entry.second->children())
            if (child.second)
                device->DrawLine(from, child.second->worldTransform().GetTranslation());
    }
    device->SetMatrixMode(1);
    device->PopTransform();
}

void ModelNode::drawBoundsBox()
{
    if (bounds_.isEmpty())
        return;
    Render::RenderDeviceImpl* device = Render::deviceImpl();
    device->SetMatrixMode(1);
    device->PushTransform();
    // The corners are in the model's own space, so here its world transform is loaded, unlike for
    // the skeleton.
    device->LoadTransform(worldTransform());
    device->SetColor(Color(255, 0, 0));
    const math::Vector3& a = bounds_.min;
    const math::Vector3& b = bounds_.max;
    const math::Vector3 corner[8] = {
        {a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
        {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z},
    };
    // Corners 0 to 3 lie at the lower z and 4 to 7 above them. Each pass draws one edge of both
    // faces and the upright between them, 12 edges in total; the last pass closes the loops with 3
    // to 0 and 7 to 4, and joins 3 to 7.
    for (int i = 0; i < 4; ++i) {
        device->DrawLine(corner[i], corner[(i + 1) % 4]);
        device->DrawLine(corner[4 + i], corner[4 + (i + 1) % 4]);
        device->DrawLine(corner[i], corner[4 + i]);
    }
    device->SetMatrixMode(1);
    device->PopTransform();
}

void ModelNode::draw()
{
    Render::RenderDeviceImpl* device = Render::deviceImpl();
    if (!device || (!drawSkeleton && !drawBounds))
        return;
    // Read before anything is drawn, because both parts change the colour and run() changes the
    // lighting and the program.
    const Color colour = device->GetColor();
    const bool lighting = device->IsLightingEnabled();
    Render::ShaderProgram* program = device->GetCurrentProgram();
    // Wraps one part so that its lines are drawn without a shader program, lighting or texturing,
    // then gives the caller's program and lighting setting back.
    auto run = [&](void (ModelNode::*part)()) {
        if (program)
            program->unbind();
        device->EnableLighting(false);
        device->EnableTexturing(false);
        (this->*part)();
        device->EnableTexturing(true);
        device->EnableLighting(lighting);
        if (program)
            program->bind();
    };
    if (drawSkeleton)
        run(&ModelNode::drawSkeletonLines);
    if (drawBounds)
        run(&ModelNode::drawBoundsBox);
    device->SetColor(colour);
}

} // namespace SceneGraph
