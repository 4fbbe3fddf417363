/*
 * Keeps a tree of named nodes and works out their world matrices from the root down. resetToBind
 * puts the bind matrix into current_, and update then combines current_ with the parent's world
 * matrix, so parents must be done before children. Cloning copies a node without its children,
 * then clones those and hangs them under the copy.
 */
#include "SceneGraph/SceneNode.h"

namespace SceneGraph {

SceneNode::SceneNode(const std::string& name, const SceneNodeWeak& parent, int kind)
    : kind_(kind), name_(name), parent_(parent)
{
}

bool SceneNode::addChild(const SceneNodePtr& child)
{
    if (!child)
        return false;
    // A name already taken leaves the old child in place and returns false. The child's parent is
    // not set here.
    return children_.emplace(child->name(), child).second;
}

SceneNodePtr SceneNode::findNode(const std::string& name) const
{
    auto it = children_.find(name);
    if (it != children_.end())
        return it->second;
    // All direct children are tried before going deeper, so the nearer one wins here.
    for (const auto& entry : children_)
        if (entry.second)
            if (SceneNodePtr found = entry.second->findNode(name))
                return found;
    return SceneNodePtr();
}

void SceneNode::setLocalTransform(const Matrix4& m)
{
    // current_ is untouched, so the new matrix takes effect only after resetToBind.
    bind_ = m;
    m.Decompose(scale_, rotation_, translation_);
}

void SceneNode::updateWorldTransform()
{
    if (SceneNodePtr parent = parent_.lock())
        world_ = current_ * parent->worldTransform();
    else
        world_ = current_;
}

void SceneNode::update(float dt)
{
    updateWorldTransform();
    for (auto& entry : children_)
        if (entry.second)
            entry.second->update(dt);
}

void SceneNode::resetToBind()
{
    current_ = bind_;
    for (auto& entry : children_)
        if (entry.second)
            entry.second->resetToBind();
}

SceneNodePtr SceneNode::copyNode() const
{
    SceneNodePtr copy(new SceneNode(*this));
    // The copied map points at the original's children, which the two trees must not share.
    copy->children_.clear();
    return copy;
}

// Name, parent and children are left as the copy has them.
void SceneNode::copyPlacementInto(SceneNode& copy) const
{
    copy.kind_ = kind_;
    copy.bind_ = bind_;
    copy.translation_ = translation_;
    copy.rotation_ = rotation_;
    copy.scale_ = scale_;
    copy.current_ = current_;
    copy.world_ = world_;
    copy.bounds_ = bounds_;
}

void SceneNode::cloneChildrenInto(SceneNode& copy, const SceneNodePtr& copyPtr) const
{
    for (const auto& entry : children_) {
        if (!entry.second)
            continue;
        SceneNodePtr child = entry.second->clone();
        // copyPtr must own copy, as the children refer to their parent through it.
        child->setParent(copyPtr);
        copy.children_[entry.first] = child;
    }
}

SceneNodePtr SceneNode::clone() const
{
    // The copied root still has the original's parent.
    SceneNodePtr copy = copyNode();
    cloneChildrenInto(*copy, copy);
    return copy;
}

} // namespace SceneGraph
