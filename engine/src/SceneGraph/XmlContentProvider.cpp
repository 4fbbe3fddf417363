/*
 * Builds a ModelNode tree from an XML model file. load() parses the file and hands the root
 * element to readModel(), which reads nodes with their meshes and bones first, then ties bones to
 * nodes, and reads animations last, since both look nodes up by name. Problems take two paths:
 * fail() stores an error that stops the reading and rejects the whole model, while a missing
 * required attribute is only counted, reads as zero or empty text, and is reported once at the
 * end. The error, the counters, the depth and the current model element are members shared by the
 * readers and reset by readModel().
 */
#include "SceneGraph/XmlContentProvider.h"

#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Render/FileAccess.h"
#include "SceneGraph/MeshNode.h"
#include "SceneGraph/ModelFiles.h"

#include <rapidxml.hpp>

#include <cstdlib>
#include <cstring>

namespace SceneGraph {

namespace {

using Core::XmlNode;

int countChildren(const XmlNode* parent, const char* name)
{
    int n = 0;
    for (const XmlNode* c = parent ? parent->first_node(name) : nullptr; c; c = c->next_sibling(name))
        ++n;
    return n;
}

// Row digit first, then column, in the order of Matrix4's array: "_12" fills element 1 and "_21"
// element 4.
const char* const kMatrixNames[16] = {"_11", "_12", "_13", "_14", "_21", "_22", "_23", "_24",
                                      "_31", "_32", "_33", "_34", "_41", "_42", "_43", "_44"};

} // namespace

// ---------------------------------------------------------------- attributes

const char* XmlContentProvider::requiredAttr(const XmlNode* element, const char* name)
{
    if (const rapidxml::xml_attribute<char>* a = element ? element->first_attribute(name) : nullptr)
        return a->value();
    // Only the first missing attribute is remembered by name; later ones just raise the count, so
    // a file with thousands of gaps still gives one log line.
    if (missingCount_++ == 0)
        missing_ = std::string("attribute \"") + name + "\" of <" + (element ? element->name() : "") + ">";
    return nullptr;
}

float XmlContentProvider::floatAttr(const XmlNode* element, const char* name)
{
    return float(doubleAttr(element, name));
}

// Only an absent attribute counts as missing. Text that is not a number also gives 0, and "12px"
// gives 12, without being counted.
double XmlContentProvider::doubleAttr(const XmlNode* element, const char* name)
{
    const char* text = requiredAttr(element, name);
    return text ? std::strtod(text, nullptr) : 0.0;
}

int XmlContentProvider::intAttr(const XmlNode* element, const char* name)
{
    const char* text = requiredAttr(element, name);
    return text ? int(std::strtol(text, nullptr, 10)) : 0;
}

std::string XmlContentProvider::textAttr(const XmlNode* element, const char* name)
{
    const char* text = requiredAttr(element, name);
    return text ? std::string(text) : std::string();
}

// Keeps the first reason, as later ones may only follow from it. A non-empty error_ is also the
// signal that ends the node and mesh loops, so the reason must not be empty.
void XmlContentProvider::fail(const std::string& why)
{
    if (error_.empty())
        error_ = why;
}

Matrix4 XmlContentProvider::readMatrix(const XmlNode* element)
{
    Matrix4 m;
    // An absent element yields a default Matrix4 and counts nothing as missing, unlike
    // readVector(), which would count x, y and z.
    if (!element)
        return m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = floatAttr(element, kMatrixNames[i]);
    return m;
}

math::Vector3 XmlContentProvider::readVector(const XmlNode* element)
{
    return math::Vector3(floatAttr(element, "x"), floatAttr(element, "y"), floatAttr(element, "z"));
}

Quaternion XmlContentProvider::readQuaternion(const XmlNode* element)
{
    return Quaternion(floatAttr(element, "x"), floatAttr(element, "y"), floatAttr(element, "z"),
                      floatAttr(element, "w"));
}

// ---------------------------------------------------------------- load

ModelNodePtr XmlContentProvider::load(const std::string& path)
{
    // rapidxml keeps pointers into the text it parses, so the bytes have to outlive the document
    // and every element read from it.
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> bytes = Render::ReadWholeFile(path, size, 1);
    if (!bytes)
        return ModelNodePtr();
    rapidxml::xml_document<char> document;
    std::string problem;
    if (!Core::ParseXml(document, reinterpret_cast<char*>(bytes.get()), path, problem)) {
        Core::LogError("Model", problem);
        return ModelNodePtr();
    }
    const XmlNode* element = document.first_node("model");
    if (!element)
        return ModelNodePtr();
    ModelNodePtr model = readModel(element);
    if (!model) {
        Core::LogError("Model", "Rejected " + path + ": " + error_);
        return ModelNodePtr();
    }
    // The model is still returned here; missing attributes are reported but do not reject it.
    if (missingCount_ > 0)
        Core::LogError("Model", path + ": " + std::to_string(missingCount_) + " required attributes missing (first: " +
                                    missing_ + "); they read as 0");
    return model;
}

ModelNodePtr XmlContentProvider::readModel(const XmlNode* element)
{
    // readMesh() finds shared meshes and materials through this pointer. It points into the
    // caller's document and may be used only while that document lives.
    model_ = element;
    error_.clear();
    missing_.clear();
    missingCount_ = 0;
    depth_ = 0;
    if (!element)
        return ModelNodePtr();

    const rapidxml::xml_attribute<char>* name = element->first_attribute("name");
    ModelNodePtr model(new ModelNode(name ? name->value() : ""));
    BoneMap bones;
    for (const XmlNode* n = element->first_node("node"); n && error_.empty(); n = n->next_sibling("node")) {
        SceneNodePtr node = readNode(n, SceneNodeWeak(model), bones);
        // Mesh nodes are collected only from a top node that the model has accepted.
        if (node && model->addTopNode(node))
            model->collectMeshNodes(node);
    }
    if (!error_.empty())
        return ModelNodePtr();
    // Bones get their nodes only now because a mesh may name a node that stands later in the
    // document. Linking them while the tree is being read would miss those.
    model->rebuildRegistry();
    for (const auto& entry : bones)
        entry.second->setNode(model->findNode(entry.first));

    // Has to follow the nodes: readChannel() drops a channel whose node it cannot find.
    if (const XmlNode* animations = element->first_node("animations"))
        for (const XmlNode* a = animations->first_node("animation"); a; a = a->next_sibling("animation"))
            model->addAnimation(readAnimation(a, *model));
    return model;
}

// Reads a node and, by recursion, everything below it. One with at least one mesh element becomes
// a MeshNode, any other a plain SceneNode. Children get only a weak link to their parent, so
// parent and child do not keep each other alive.
SceneNodePtr XmlContentProvider::readNode(const XmlNode* element, const SceneNodeWeak& parent, BoneMap& bones)
{
    // Bounds the recursion, and with it the stack a deeply nested file can use. Top nodes are read
    // at depth 0, so exactly kMaxModelDepth levels are accepted. The early return comes before the
    // increment below, which keeps the depth balanced.
    if (depth_ >= kMaxModelDepth) {
        fail("nodes nested deeper than " + std::to_string(kMaxModelDepth));
        return SceneNodePtr();
    }
    const std::string name = textAttr(element, "name");
    SceneNodePtr node;
    if (element->first_node("mesh")) {
        boost::shared_ptr<MeshNode> meshNode(new MeshNode(name, parent));
        for (const XmlNode* m = element->first_node("mesh"); m && error_.empty(); m = m->next_sibling("mesh"))
            meshNode->addMesh(readMesh(m, bones));
        node = meshNode;
    } else {
        node.reset(new SceneNode(name, parent));
    }
    const Matrix4 local = readMatrix(element->first_node("matrix"));
    node->setLocalTransform(local);
    // The world transform follows from the current transform, so that also starts as the file's
    // matrix; a node without animation then stands where the file puts it.
    node->setCurrentTransform(local);
    ++depth_;
    for (const XmlNode* c = element->first_node("node"); c && error_.empty(); c = c->next_sibling("node"))
        node->addChild(readNode(c, SceneNodeWeak(node), bones));
    --depth_;
    return node;
}

// Reads a mesh given in place or through "ref". The geometry comes from the description, while the
// referring element can still choose the material. Nothing is cached: each reference to a shared
// description builds a mesh of its own.
MeshPtr XmlContentProvider::readMesh(const XmlNode* element, BoneMap& bones)
{
    const XmlNode* description = element;
    if (const rapidxml::xml_attribute<char>* ref = element->first_attribute("ref")) {
        description = nullptr;
        const XmlNode* meshes = model_ ? model_->first_node("meshes") : nullptr;
        for (const XmlNode* m = meshes ? meshes->first_node("mesh") : nullptr; m; m = m->next_sibling("mesh")) {
            const rapidxml::xml_attribute<char>* id = m->first_attribute("id");
            if (id && std::strcmp(id->value(), ref->value()) == 0) {
                description = m;
                break;
            }
        }
        // An unknown reference costs only this mesh; the rest of the model is still read because
        // fail() is not called.
        if (!description) {
            Core::LogError("Model", std::string("No mesh with the id \"") + ref->value() + "\"; the node goes without it");
            return MeshPtr();
        }
    }

    const XmlNode* vertices = description->first_node("vertices");
    const XmlNode* faces = description->first_node("faces");
    const int vertexCount = vertices ? intAttr(vertices, "count") : 0;
    const int faceCount = faces ? intAttr(faces, "count") : 0;
    // The device buffers are sized from the declared counts.
    const int listedVertices = countChildren(vertices, "vertex");
    const int listedFaces = countChildren(faces, "face");
    // A difference in either direction rejects the whole model. A missing count reads as 0 and so
    // fails as soon as one element is listed.
    if (listedVertices != vertexCount || listedFaces != faceCount) {
        fail("a mesh declares " + std::to_string(vertexCount) + " vertices and " + std::to_string(faceCount) +
             " faces but lists " + std::to_string(listedVertices) + " and " + std::to_string(listedFaces));
        return MeshPtr();
    }

    const XmlNode* boneList = description->first_node("bones");
    const int boneCount = boneList ? intAttr(boneList, "count") : 0;
    MeshPtr mesh = createModelMesh(vertexCount, faceCount, boneCount);
    // The cast holds only if createModelMesh() gives a SkinnedMesh for counts of 1 and above, so
    // the two conditions have to stay in step. With a count of 0 the listed bones are not read.
    if (boneCount >= 1) {
        SkinnedMesh& skinned = static_cast<SkinnedMesh&>(*mesh);
        for (const XmlNode* b = boneList->first_node("bone"); b; b = b->next_sibling("bone"))
            skinned.addBone(readBone(b, bones));
    }

    boost::shared_ptr<MeshData> data(new MeshData(vertexCount, faceCount * 3));
    for (const XmlNode* v = vertices ? vertices->first_node("vertex") : nullptr; v; v = v->next_sibling("vertex")) {
        MeshVertex vertex;
        vertex.position = readVector(v);
        vertex.normal = math::Vector3(floatAttr(v, "nx"), floatAttr(v, "ny"), floatAttr(v, "nz"));
        vertex.u = floatAttr(v, "tu");
        vertex.v = floatAttr(v, "tv");
        data->addVertex(vertex);
    }
    for (const XmlNode* f = faces ? faces->first_node("face") : nullptr; f; f = f->next_sibling("face")) {
        for (const char* corner : {"a", "b", "c"}) {
            const int index = intAttr(f, corner);
            // Compares the low 16 bits of the index. In a mesh of 4 vertices, 3 passes and 4
            // fails, and -1 fails too because its low bits give 65535.
            if ((index & 0xFFFF) >= vertexCount) {
                fail("a face names vertex " + std::to_string(index) + " of a mesh with " +
                     std::to_string(vertexCount) + " vertices");
                return MeshPtr();
            }
            data->addIndex(index);
        }
    }
    mesh->setMeshData(data);
    // Bones and data have to be set by now: the software skinned mesh builds its influence table
    // from the bones and fills its buffers from the data in upload().
    mesh->upload();

    // The referring element's material wins over the description's own.
    const rapidxml::xml_attribute<char>* material = element->first_attribute("material");
    if (!material)
        material = description->first_attribute("material");
    // An id that matches no material leaves the mesh without one being set, and nothing is logged.
    // Meshes naming the same id each get their own Material object.
    if (material) {
        const XmlNode* materials = model_ ? model_->first_node("materials") : nullptr;
        for (const XmlNode* m = materials ? materials->first_node("material") : nullptr; m;
             m = m->next_sibling("material")) {
            const rapidxml::xml_attribute<char>* id = m->first_attribute("id");
            if (id && std::strcmp(id->value(), material->value()) == 0) {
                mesh->setMaterial(readMaterial(m));
                break;
            }
        }
    }
    return mesh;
}

// Each part is optional and, when absent, leaves what the Material constructor set. The diffuse
// colour serves as the ambient colour too, and only its alpha is read from the file; specular and
// emissive use 1.
boost::shared_ptr<Material> XmlContentProvider::readMaterial(const XmlNode* element)
{
    boost::shared_ptr<Material> material(new Material);
    if (const XmlNode* d = element->first_node("diffuse")) {
        const float r = floatAttr(d, "r"), g = floatAttr(d, "g"), b = floatAttr(d, "b"), a = floatAttr(d, "a");
        material->setAmbient(r, g, b, a);
        material->setDiffuse(r, g, b, a);
    }
    if (const XmlNode* s = element->first_node("specular")) {
        material->setSpecular(floatAttr(s, "r"), floatAttr(s, "g"), floatAttr(s, "b"), 1.0f);
        material->setPower(floatAttr(s, "power"));
    }
    if (const XmlNode* e = element->first_node("emissive"))
        material->setEmissive(floatAttr(e, "r"), floatAttr(e, "g"), floatAttr(e, "b"), 1.0f);
    if (const XmlNode* t = element->first_node("texture"))
        if (const rapidxml::xml_attribute<char>* name = t->first_attribute("name"))
            material->setTexture(modelTexture(name->value()));
    return material;
}

// The same bone object goes to the mesh and into the map, so the node that readModel() sets
// through the map later reaches the mesh's bone as well.
BoneContentPtr XmlContentProvider::readBone(const XmlNode* element, BoneMap& bones)
{
    BoneContentPtr bone(new BoneContent(readMatrix(element->first_node("matrix"))));
    for (const XmlNode* w = element->first_node("weight"); w; w = w->next_sibling("weight")) {
        // Read in its own statement because C++ leaves the order of call arguments open; a missing
        // "vertex" is thus always noted before a missing "weight". The key times below are read
        // first in the same way.
        const int vertex = intAttr(w, "vertex");
        bone->addWeight(vertex, floatAttr(w, "weight"));
    }
    bones.insert(BoneMap::value_type(textAttr(element, "node"), bone));
    return bone;
}

AnimationPtr XmlContentProvider::readAnimation(const XmlNode* element, ModelNode& model)
{
    const std::string name = textAttr(element, "name");
    const double duration = doubleAttr(element, "duration");
    const double ticks = doubleAttr(element, "ticksPerSec");
    KeyFramedAnimationPtr animation(new KeyFramedAnimation(name, duration, ticks));
    // The returned channel is not needed here, since readChannel() adds it to the animation
    // itself.
    for (const XmlNode* c = element->first_node("channel"); c; c = c->next_sibling("channel"))
        readChannel(c, animation, model);
    return animation;
}

AnimationChannelPtr XmlContentProvider::readChannel(const XmlNode* element, const KeyFramedAnimationPtr& animation,
                                                    ModelNode& model)
{
    const std::string nodeName = textAttr(element, "node");
    SceneNodePtr node = model.findNode(nodeName);
    // A channel for an unknown node is skipped without a message, and the animation keeps its
    // other channels.
    if (!node)
        return AnimationChannelPtr();
    KeyFramedAnimationChannelPtr channel(new KeyFramedAnimationChannel(nodeName, animation));
    if (const XmlNode* list = element->first_node("positions"))
        for (const XmlNode* k = list->first_node("position"); k; k = k->next_sibling("position")) {
            const double time = doubleAttr(k, "time");
            channel->addPositionKey(time, readVector(k));
        }
    if (const XmlNode* list = element->first_node("rotations"))
        for (const XmlNode* k = list->first_node("rotation"); k; k = k->next_sibling("rotation")) {
            const double time = doubleAttr(k, "time");
            channel->addRotationKey(time, readQuaternion(k));
        }
    if (const XmlNode* list = element->first_node("scalings"))
        for (const XmlNode* k = list->first_node("scaling"); k; k = k->next_sibling("scaling")) {
            const double time = doubleAttr(k, "time");
            channel->addScalingKey(time, readVector(k));
        }
    // The four key lists are independent: a channel may carry any mix of them, and an absent list
    // simply adds no keys.
    if (const XmlNode* list = element->first_node("transforms"))
        for (const XmlNode* k = list->first_node("transform"); k; k = k->next_sibling("transform")) {
            const double time = doubleAttr(k, "time");
            channel->addTransformKey(time, readMatrix(k));
        }
    // Called after the last key of every list and before the animation receives the channel; new
    // kinds of keys belong above this line.
    channel->finish();
    animation->addChannel(SceneNodeWeak(node), channel);
    return channel;
}

} // namespace SceneGraph
