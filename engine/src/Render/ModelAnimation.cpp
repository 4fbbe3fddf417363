/*
 * Builds a placed model from an XML description and loads shader programs from theirs. The
 * constructor reads the model file, then sets the product of the description's placement elements
 * as the model's local transform. Clone copies a finished object in memory, without going back to
 * the XML or the file.
 */
#include "Render/ModelAnimation.h"

#include "Render/ShaderProgram.h"
#include "SceneGraph/ModelFiles.h"

#include <cstdlib>

namespace Render {

namespace {

// A decimal number; text that is none reads as 0.
float decimal(const Core::XmlNode* node, const char* name)
{
    const std::string text = Core::GetStringAttr(node, name);
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// A component whose text is no number becomes 0, which in a scaling flattens the model along that
// axis.
math::Vector3 xyz(const Core::XmlNode* node)
{
    return math::Vector3(decimal(node, "x"), decimal(node, "y"), decimal(node, "z"));
}

} // namespace

math::Matrix4 ModelAnimation::PlacementFromDescription(const Core::XmlNode* element)
{
    // Absent elements add no factor, so a description with only a translation yields that
    // translation alone.
    math::Matrix4 m = math::Matrix4::Identity;
    if (!element)
        return m;
    if (const Core::XmlNode* s = element->first_node("scaling"))
        m = m * math::Matrix4::Scaling(xyz(s));
    if (const Core::XmlNode* r = element->first_node("rotation"))
        m = m * math::Matrix4::Rotation(xyz(r));
    if (const Core::XmlNode* t = element->first_node("translation"))
        m = m * math::Matrix4::Translation(xyz(t));
    return m;
}

ModelAnimation::ModelAnimation(const Core::XmlNode* element)
{
    if (!element)
        return;
    // The reader is chosen by which file form exists (".bin" first).
    model = SceneGraph::LoadModelFile(Core::GetStringAttr(element, "path"));
    // A model no reader could produce stays empty; there is nothing to place.
    if (model)
        model->setLocalTransform(PlacementFromDescription(element));
}

ModelAnimation::~ModelAnimation() = default;

// Never null, even when no model could be read, so callers must test the model member. The caller
// owns the object.
ModelAnimation* ModelAnimation::FromDescription(const Core::XmlNode* element)
{
    return new ModelAnimation(element);
}

ModelAnimation* ModelAnimation::Clone() const
{
    ModelAnimation* copy = new ModelAnimation();
    if (model)
        copy->model = model->cloneModel();
    copy->firstMatrix = firstMatrix;
    return copy;
}

ShaderProgramDX9* ShaderProgramFromDescription(const Core::XmlNode* element)
{
    if (!element)
        return nullptr;
    ShaderProgramDX9* program = new ShaderProgramDX9(element);
    if (!program->load(Core::GetStringAttr(element, "vs"), Core::GetStringAttr(element, "ps"))) {
        // A program that failed to load is destroyed here; on success ownership passes to the
        // caller.
        delete program;
        return nullptr;
    }
    return program;
}

} // namespace Render
