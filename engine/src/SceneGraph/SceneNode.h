#pragma once
// A node of the 3D scene tree: a name, a weak link to its parent, children
// by unique name, and the transforms from which its world transform follows
// (world = current local transform x parent's world, row vectors).
#include "SceneGraph/BoundingBox.h"
#include "math/Matrix4.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <string>

namespace SceneGraph {

class SceneNode;
typedef boost::shared_ptr<SceneNode> SceneNodePtr;
typedef boost::weak_ptr<SceneNode> SceneNodeWeak;

class SceneNode {
public:
    enum Kind { kPlain = 1, kMesh = 2, kModel = 3 };

    SceneNode(const std::string& name, const SceneNodeWeak& parent, int kind = kPlain);
    virtual ~SceneNode() = default;

    // A deep copy of the subtree; its top keeps this node's parent link.
    virtual SceneNodePtr clone() const;
    virtual int typeMask() const { return 0; }
    // World transform, then the children in name order.
    virtual void update(float dt);
    virtual void draw() {}

    const std::string& name() const { return name_; }
    int kind() const { return kind_; }
    // False when a child of that name is already there.
    bool addChild(const SceneNodePtr& child);
    const std::map<std::string, SceneNodePtr>& children() const { return children_; }
    void setParent(const SceneNodeWeak& parent) { parent_ = parent; }
    SceneNodeWeak parent() const { return parent_; }
    // Among the children first, then depth-first through them in name order.
    SceneNodePtr findNode(const std::string& name) const;

    void setLocalTransform(const Matrix4& m);
    void setCurrentTransform(const Matrix4& m) { current_ = m; }
    void addToCurrentTransform(const Matrix4& m) { current_ += m; }
    const math::Vector3& translation() const { return translation_; }
    const math::Quaternion& rotation() const { return rotation_; }
    const math::Vector3& scale() const { return scale_; }
    const Matrix4& bindTransform() const { return bind_; }
    const Matrix4& currentTransform() const { return current_; }
    const Matrix4& worldTransform() const { return world_; }
    const BoundingBox& bounds() const { return bounds_; }
    void updateWorldTransform();
    // Current transform back to the bind transform, here and below.
    void resetToBind();

protected:
    // Copies everything but the children, which clone() fills in.
    virtual SceneNodePtr copyNode() const;
    void cloneChildrenInto(SceneNode& copy, const SceneNodePtr& copyPtr) const;
    // The kind, every transform and the bounds, for a copy made with its own
    // name and parent.
    void copyPlacementInto(SceneNode& copy) const;

    std::map<std::string, SceneNodePtr> children_;
    int kind_ = kPlain;
    std::string name_;
    SceneNodeWeak parent_;
    Matrix4 bind_;
    math::Vector3 translation_{0.0f};
    math::Quaternion rotation_;
    math::Vector3 scale_{0.0f};
    Matrix4 current_;
    Matrix4 world_;
    BoundingBox bounds_;
};

} // namespace SceneGraph
