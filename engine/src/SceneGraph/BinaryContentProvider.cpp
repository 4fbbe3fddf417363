/*
 * Builds a model from bytes that are read once, front to back: version, model name, materials,
 * meshes, node tree, animations. Later stages look up by name what earlier ones left in the maps
 * or in the model, so the order of the calls must follow the file. The readers share one cursor
 * and one failure state. Once that state is bad they give up with empty results, and
 * loadFromMemory drops the half-built model. Record counts pass through readCount before storage
 * is sized or a loop runs by them.
 */
#include "SceneGraph/BinaryContentProvider.h"

#include "Core/Log.h"
#include "Render/FileAccess.h"
#include "SceneGraph/MeshNode.h"
#include "SceneGraph/ModelFiles.h"

namespace SceneGraph {

ModelNodePtr BinaryContentProvider::load(const std::string& path)
{
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> bytes = Render::ReadWholeFile(path, size);
    if (!bytes)
        return ModelNodePtr();
    return loadFromMemory(std::vector<unsigned char>(bytes.get(), bytes.get() + size), path);
}

ModelNodePtr BinaryContentProvider::loadFromMemory(std::vector<unsigned char> bytes, const std::string& name)
{
    // Leftovers of an earlier load must go first: a stale entry in damaged_ would make ok() false
    // from the start, and stale materials or meshes could be found by name.
    materials_.clear();
    meshes_.clear();
    bones_.clear();
    model_.reset();
    damaged_.clear();
    reader_ = Core::MemoryReader(std::move(bytes));

    const int version = reader_.ReadInt();
    if (version != 1) {
        Core::LogError("Model", name + " is not a model file of version 1 (version " + std::to_string(version) + ")");
        return ModelNodePtr();
    }
    // The model has to exist before readTopNodes, which gives top nodes a weak link to it. A name
    // cut short needs no test here, because the readCount in readMaterials then fails.
    model_.reset(new ModelNode(readString()));
    readMaterials();
    if (ok())
        readMeshes();
    if (ok())
        readTopNodes();
    if (ok()) {
        // Bones were read with their meshes, before any node existed, so they are tied to their
        // nodes by name only now that the whole tree stands. Animations come last for the same
        // reason: their channels look up nodes too.
        model_->rebuildRegistry();
        for (const auto& entry : bones_)
            entry.second->setNode(model_->findNode(entry.first));
        readAnimations();
    }

    // This ok() also covers readAnimations. If it is false while damaged_ is empty, the reader
    // itself failed, hence the message about the file's end.
    ModelNodePtr model;
    if (ok())
        model.swap(model_);
    else
        Core::LogError("Model", "Rejected " + name + ": " +
                                    (damaged_.empty() ? std::string("the file ends inside a record") : damaged_));
    // After a successful load the swap has left model_ empty, so this frees something only when
    // the file was rejected.
    model_.reset();
    materials_.clear();
    meshes_.clear();
    bones_.clear();
    reader_ = Core::MemoryReader();
    return model;
}

// The first reason is kept, since later failures tend to follow from it. A non-empty text is also
// what makes ok() false, so why must not be empty.
void BinaryContentProvider::damage(const std::string& why)
{
    if (damaged_.empty())
        damaged_ = why;
}

bool BinaryContentProvider::readCount(int& count, int recordBytes, const char* what)
{
    // Zero and negative counts both come back as 0 with a true result, so callers can loop without
    // a test of their own.
    count = reader_.ReadInt();
    if (!ok())
        return false;
    if (count < 1) {
        count = 0;
        return true;
    }
    const std::size_t left = reader_.size() - std::size_t(reader_.position());
    // Dividing avoids the overflow that count * recordBytes could cause. With 100 bytes left and
    // records of 32, 100 / 32 is 3: a count of 3 passes and 4 marks the file damaged. The message
    // gives the offset of the count itself, 4 bytes back.
    if (std::size_t(count) > left / std::size_t(recordBytes)) {
        damage(std::to_string(count) + " " + what + " at byte " + std::to_string(reader_.position() - 4) +
               " cannot fit in the " + std::to_string(left) + " bytes left");
        return false;
    }
    return true;
}

// Reads a length and then that many bytes; a length of zero or less gives an empty text. After a
// failure the part read so far is returned, so callers must consult ok() before relying on it.
std::string BinaryContentProvider::readString()
{
    const int length = reader_.ReadInt();
    std::string text;
    // Past the end of the file the reader fails and the loop stops.
    for (int i = 0; i < length && !reader_.failed(); ++i) {
        const unsigned char c = reader_.ReadByte();
        if (!reader_.failed())
            text.push_back(char(c));
    }
    return text;
}

Matrix4 BinaryContentProvider::readMatrix()
{
    Matrix4 m;
    for (float& value : m.m)
        value = reader_.ReadFloat();
    return m;
}

math::Vector3 BinaryContentProvider::readVector()
{
    math::Vector3 v;
    v.x = reader_.ReadFloat();
    v.y = reader_.ReadFloat();
    v.z = reader_.ReadFloat();
    return v;
}

void BinaryContentProvider::readMaterials()
{
    int count = 0;
    // The smallest material is two empty strings, 4 bytes of length each, and 11 floats: 8 + 44 =
    // 52. The other record sizes given to readCount are lower bounds found in the same way.
    if (!readCount(count, 52, "materials"))
        return;
    for (int i = 0; i < count && ok(); ++i) {
        const std::string name = readString();
        const std::string texture = readString();
        boost::shared_ptr<Material> material(new Material);
        float c[11]; // diffuse 4, specular 3, power, emissive 3
        for (float& value : c)
            value = reader_.ReadFloat();
        if (!ok())
            return;
        if (!texture.empty())
            material->setTexture(modelTexture(texture));
        // The file has no ambient colour of its own, so the diffuse one serves for both.
        material->setAmbient(c[0], c[1], c[2], c[3]);
        material->setDiffuse(c[0], c[1], c[2], c[3]);
        material->setSpecular(c[4], c[5], c[6], 1.0f);
        material->setPower(c[7]);
        material->setEmissive(c[8], c[9], c[10], 1.0f);
        // A repeated name replaces the earlier material.
        materials_[name] = material;
    }
}

// Reads one mesh at the cursor, either from the mesh list or inline in a node, and files it in
// meshes_ under its name. An empty result is returned only when ok() is already false, so callers
// need no error handling beyond ok().
MeshPtr BinaryContentProvider::readMesh()
{
    const std::string name = readString();
    const std::string materialName = readString();
    int vertexCount = 0, faceCount = 0, boneCount = 0;
    // A bone takes at least 72 bytes: name length 4, matrix 64, weight count 4.
    if (!readCount(vertexCount, 32, "vertices") || !readCount(faceCount, 12, "faces") ||
        !readCount(boneCount, 72, "bones"))
        return MeshPtr();
    // Checked together: vertices and faces both lie ahead of the position.
    const std::size_t left = reader_.size() - std::size_t(reader_.position());
    // Each count fitted alone, but both together may not. With 320 bytes left, 10 vertices (320)
    // and 20 faces (240) pass singly and fail here. Past this test the vertex and index loops
    // cannot run off the end, so they do not check the reader.
    if (std::size_t(vertexCount) * 32 + std::size_t(faceCount) * 12 > left) {
        damage("mesh \"" + name + "\" declares more vertices and faces than the file holds");
        return MeshPtr();
    }

    MeshPtr mesh = createModelMesh(vertexCount, faceCount, boneCount);
    boost::shared_ptr<MeshData> data(new MeshData(vertexCount, faceCount * 3));
    for (int i = 0; i < vertexCount; ++i) {
        MeshVertex v;
        v.position = readVector();
        v.normal = readVector();
        v.u = reader_.ReadFloat();
        v.v = reader_.ReadFloat();
        data->addVertex(v);
    }
    for (int i = 0; i < faceCount * 3; ++i) {
        const int index = reader_.ReadInt();
        if ((index & 0xFFFF) >= vertexCount) {
            damage("mesh \"" + name + "\" has a face naming vertex " + std::to_string(index) + " of " +
                   std::to_string(vertexCount));
            return MeshPtr();
        }
        data->addIndex(index);
    }
    for (int b = 0; b < boneCount && ok(); ++b) {
        const std::string nodeName = readString();
        BoneContentPtr bone(new BoneContent(readMatrix()));
        int weights = 0;
        if (!readCount(weights, 8, "bone weights"))
            return MeshPtr();
        for (int w = 0; w < weights; ++w) {
            // The vertex is read in its own statement because C++ does not fix the order in which
            // arguments are evaluated; two reads inside one call could swap the fields. The key
            // loops in readAnimations read the time first for the same reason.
            const int vertex = reader_.ReadInt();
            bone->addWeight(vertex, reader_.ReadFloat());
        }
        // The map and the mesh are given the same bone, which lets loadFromMemory set its node
        // later. It is a multimap because several meshes may have a bone for the same node.
        bones_.insert(std::make_pair(nodeName, bone));
        // static_cast checks nothing: this relies on createModelMesh returning a SkinnedMesh
        // whenever boneCount is above zero.
        static_cast<SkinnedMesh&>(*mesh).addBone(bone);
    }
    // The bone loop also ends on a failure, so this keeps an incomplete mesh from being uploaded
    // or registered.
    if (!ok())
        return MeshPtr();
    mesh->setMeshData(data);
    mesh->upload();
    auto material = materials_.find(materialName);
    // An unknown material name leaves the mesh without a material and does not reject the file.
    mesh->setMaterial(material != materials_.end() ? material->second : boost::shared_ptr<Material>());
    meshes_[name] = mesh;
    return mesh;
}

void BinaryContentProvider::readMeshes()
{
    int count = 0;
    if (!readCount(count, 20, "meshes"))
        return;
    for (int i = 0; i < count && ok(); ++i)
        readMesh();
}

SceneNodePtr BinaryContentProvider::readNode(const SceneNodeWeak& parent, int depth)
{
    // Top nodes have depth 0, so kMaxModelDepth levels are accepted. The limit bounds the
    // recursion, whose depth the file would otherwise decide.
    if (depth >= kMaxModelDepth) {
        damage("nodes nested deeper than " + std::to_string(kMaxModelDepth));
        return SceneNodePtr();
    }
    const std::string name = readString();
    const Matrix4 local = readMatrix();
    int meshCount = 0;
    if (!readCount(meshCount, 4, "node meshes"))
        return SceneNodePtr();

    SceneNodePtr node;
    if (meshCount >= 1) {
        boost::shared_ptr<MeshNode> meshNode(new MeshNode(name, parent));
        for (int i = 0; i < meshCount && ok(); ++i) {
            const std::string meshName = readString();
            // An empty name means that the mesh itself follows at this point in the file. readMesh
            // also registers it, so later nodes can refer to it by name.
            if (meshName.empty()) {
                meshNode->addMesh(readMesh());
                continue;
            }
            // An unknown mesh is logged and skipped while the file stays valid. The ok() test
            // keeps a name cut off by the file's end from being reported as unknown.
            auto found = meshes_.find(meshName);
            if (found != meshes_.end())
                meshNode->addMesh(found->second);
            else if (ok())
                Core::LogError("Model", "Node \"" + name + "\" names the unknown mesh \"" + meshName + "\"");
        }
        node = meshNode;
    } else {
        node.reset(new SceneNode(name, parent));
    }
    node->setLocalTransform(local);
    node->setCurrentTransform(local);

    int childCount = 0;
    if (!ok() || !readCount(childCount, 76, "child nodes"))
        return SceneNodePtr();
    for (int i = 0; i < childCount && ok(); ++i)
        node->addChild(readNode(SceneNodeWeak(node), depth + 1));
    return node;
}

void BinaryContentProvider::readTopNodes()
{
    int count = 0;
    if (!readCount(count, 76, "top nodes"))
        return;
    for (int i = 0; i < count && ok(); ++i) {
        SceneNodePtr node = readNode(SceneNodeWeak(model_), 0);
        // A node that addTopNode turns down is skipped without rejecting the file, and its mesh
        // nodes are not collected.
        if (node && ok() && model_->addTopNode(node))
            model_->collectMeshNodes(node);
    }
}

void BinaryContentProvider::readAnimations()
{
    int count = 0;
    if (!readCount(count, 16, "animations"))
        return;
    for (int a = 0; a < count && ok(); ++a) {
        const std::string name = readString();
        const double duration = reader_.ReadFloat();
        const double ticks = reader_.ReadFloat();
        KeyFramedAnimationPtr animation(new KeyFramedAnimation(name, duration, ticks));
        int channels = 0;
        // A channel holds at least its name length and four key counts, 20 bytes. The four key
        // lists come in a fixed order, and each must be read even when empty to keep the cursor in
        // step.
        if (!readCount(channels, 20, "channels"))
            return;
        for (int c = 0; c < channels && ok(); ++c) {
            const std::string nodeName = readString();
            SceneNodePtr node = model_->findNode(nodeName);
            KeyFramedAnimationChannelPtr channel(new KeyFramedAnimationChannel(nodeName, animation));
            int keys = 0;
            if (!readCount(keys, 16, "position keys"))
                return;
            for (int k = 0; k < keys; ++k) {
                const double time = reader_.ReadFloat();
                channel->addPositionKey(time, readVector());
            }
            if (!readCount(keys, 20, "rotation keys"))
                return;
            for (int k = 0; k < keys; ++k) {
                const double time = reader_.ReadFloat();
                Quaternion q;
                q.x = reader_.ReadFloat();
                q.y = reader_.ReadFloat();
                q.z = reader_.ReadFloat();
                q.w = reader_.ReadFloat();
                channel->addRotationKey(time, q);
            }
            if (!readCount(keys, 16, "scaling keys"))
                return;
            for (int k = 0; k < keys; ++k) {
                const double time = reader_.ReadFloat();
                channel->addScalingKey(time, readVector());
            }
            if (!readCount(keys, 68, "transform keys"))
                return;
            for (int k = 0; k < keys; ++k) {
                const double time = reader_.ReadFloat();
                channel->addTransformKey(time, readMatrix());
            }
            // Keys of a node the model lacks are read and dropped.
            if (node) {
                channel->finish();
                animation->addChannel(SceneNodeWeak(node), channel);
            }
        }
        model_->addAnimation(animation);
    }
}

} // namespace SceneGraph
