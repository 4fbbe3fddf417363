#pragma once
// Reads a model from its XML form: node tree, meshes (shared descriptions
// by "ref"), materials, bones and key-framed animations.
#include "Core/XmlUtils.h"
#include "SceneGraph/Animation.h"
#include "SceneGraph/BoneContent.h"
#include "SceneGraph/ContentProvider.h"
#include "SceneGraph/Material.h"
#include "SceneGraph/Mesh.h"
#include "SceneGraph/ModelNode.h"

#include <map>
#include <string>

namespace SceneGraph {

class XmlContentProvider : public ContentProvider {
public:
    typedef std::multimap<std::string, BoneContentPtr> BoneMap;

    // Empty for a missing or unparsable file, a file without "model", and a
    // mesh that lists other numbers of vertices or faces than it declares or
    // a face naming a vertex it lacks (those are logged).
    ModelNodePtr load(const std::string& path) override;

    ModelNodePtr readModel(const Core::XmlNode* element);
    SceneNodePtr readNode(const Core::XmlNode* element, const SceneNodeWeak& parent, BoneMap& bones);
    MeshPtr readMesh(const Core::XmlNode* element, BoneMap& bones);
    boost::shared_ptr<Material> readMaterial(const Core::XmlNode* element);
    BoneContentPtr readBone(const Core::XmlNode* element, BoneMap& bones);
    AnimationPtr readAnimation(const Core::XmlNode* element, ModelNode& model);
    AnimationChannelPtr readChannel(const Core::XmlNode* element, const KeyFramedAnimationPtr& animation,
                                    ModelNode& model);
    Matrix4 readMatrix(const Core::XmlNode* element);
    math::Vector3 readVector(const Core::XmlNode* element);
    Quaternion readQuaternion(const Core::XmlNode* element);

    // Why the last readModel gave no model; empty when it gave one.
    const std::string& error() const { return error_; }

private:
    float floatAttr(const Core::XmlNode* element, const char* name);
    double doubleAttr(const Core::XmlNode* element, const char* name);
    int intAttr(const Core::XmlNode* element, const char* name);
    std::string textAttr(const Core::XmlNode* element, const char* name);
    const char* requiredAttr(const Core::XmlNode* element, const char* name);
    void fail(const std::string& why);

    // The "model" element of the model being read: "ref" and "material" look there.
    const Core::XmlNode* model_ = nullptr;
    std::string error_;
    std::string missing_;
    int missingCount_ = 0;
    int depth_ = 0;
};

} // namespace SceneGraph
