#pragma once
// Entry points for whoever loads model files (the resource manager's model
// resources), and the pieces both model readers share.
#include "SceneGraph/Mesh.h"
#include "SceneGraph/ModelNode.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Render {
class DeviceTexture;
}

namespace SceneGraph {

// The binary reader on path + ".bin" when that file exists, else the XML
// reader on path itself. Empty when the file is missing or rejected.
ModelNodePtr LoadModelFile(const std::string& path);

// A plain mesh without bones; with bones a mesh skinned on the graphics card
// when the device can take that many bones, else one skinned on the processor.
MeshPtr createModelMesh(int vertexCount, int faceCount, int boneCount);

// The resource manager's texture of that id, set to wrap; the material only
// borrows it.
boost::shared_ptr<Render::DeviceTexture> modelTexture(const std::string& id);

// Node trees deeper than this are taken for damaged files.
const int kMaxModelDepth = 256;

} // namespace SceneGraph
