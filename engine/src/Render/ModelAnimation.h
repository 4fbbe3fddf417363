#pragma once
// A described 3D model: the model file read by the reader its file form
// calls for, placed by the description's scaling, rotation and translation.
// Each clone owns a deep copy of the model.
#include "Core/XmlUtils.h"
#include "SceneGraph/ModelNode.h"
#include "math/Matrix4.h"

namespace Render {

class ShaderProgramDX9;

class ModelAnimation
{
public:
    explicit ModelAnimation(const Core::XmlNode* element);
    virtual ~ModelAnimation();
    ModelAnimation& operator=(const ModelAnimation&) = delete;

    static ModelAnimation* FromDescription(const Core::XmlNode* element);
    virtual ModelAnimation* Clone() const;

    // The placement of the description's children: scaling, then rotation,
    // then translation, whatever their order in the file.
    static math::Matrix4 PlacementFromDescription(const Core::XmlNode* element);

    SceneGraph::ModelNodePtr model;
    math::Matrix4 firstMatrix = math::Matrix4::Identity;
    math::Matrix4 secondMatrix = math::Matrix4::Identity;

private:
    ModelAnimation() = default;
};

// A shader program of a "Shaders" entry loaded from its "vs" and "ps" files;
// null when loading fails.
ShaderProgramDX9* ShaderProgramFromDescription(const Core::XmlNode* element);

} // namespace Render
