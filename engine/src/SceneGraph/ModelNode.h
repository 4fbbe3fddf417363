#pragma once
// The root of one loaded model: its top-level nodes, every node of it by
// name, its animations and the list of its mesh nodes; updates the whole
// model once per frame and makes independent copies of it.
#include "SceneGraph/Animation.h"
#include "SceneGraph/SceneNode.h"

#include <map>
#include <string>

namespace SceneGraph {

class ModelNode;
typedef boost::shared_ptr<ModelNode> ModelNodePtr;

class ModelNode : public SceneNode {
public:
    explicit ModelNode(const std::string& name);

    // The same as cloneModel().
    SceneNodePtr clone() const override;
    int typeMask() const override { return 16; }
    // Reset to bind, animations, world transforms top-down, bounds.
    void update(float dt) override;
    // Debug geometry only: the skeleton and the bounds when switched on.
    void draw() override;
    // Each mesh node of the model at its own world transform.
    void drawMeshes();

    // False when a top node of that name is already there.
    bool addTopNode(const SceneNodePtr& node);
    const std::map<std::string, SceneNodePtr>& topNodes() const { return topNodes_; }
    // Every node below the model, the first of each name in depth-first order.
    void rebuildRegistry();
    const std::map<std::string, SceneNodePtr>& registry() const { return registry_; }
    // Registry lookup; an unknown name is entered with an empty node.
    SceneNodePtr findNode(const std::string& name);
    // Gathers the mesh nodes of the subtree into the model's children map.
    void collectMeshNodes(const SceneNodePtr& root);
    // A later animation of the same name replaces the earlier.
    void addAnimation(const AnimationPtr& animation);
    const std::map<std::string, AnimationPtr>& animations() const { return animations_; }
    AnimationPtr animation(const std::string& name) const;

    // A deep copy that shares only mesh data, bone content and textures.
    ModelNodePtr cloneModel() const;

    bool drawSkeleton = false;
    bool drawBounds = false;

private:
    void enterSubtree(const SceneNodePtr& node);
    void drawSkeletonLines();
    void drawBoundsBox();

    std::map<std::string, SceneNodePtr> topNodes_;
    std::map<std::string, SceneNodePtr> registry_;
    std::map<std::string, AnimationPtr> animations_;
};

} // namespace SceneGraph
