/*
 * Picks the reader for a model file and gives the readers their common ways to create meshes and
 * fetch textures.
 */
#include "SceneGraph/ModelFiles.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/FileAccess.h"
#include "Render/RenderDeviceImpl.h"
#include "Render/Texture.h"
#include "SceneGraph/BinaryContentProvider.h"
#include "SceneGraph/SoftwareSkinnedMesh.h"
#include "SceneGraph/XmlContentProvider.h"

namespace SceneGraph {

ModelNodePtr LoadModelFile(const std::string& path)
{
    const std::string binary = path + ".bin";
    // The mere presence of the binary file decides: "a.xml.bin" is read instead of "a.xml", and if
    // it is rejected the XML is not tried.
    if (Render::FileExists(binary)) {
        BinaryContentProvider reader;
        return reader.load(binary);
    }
    XmlContentProvider reader;
    return reader.load(path);
}

MeshPtr createModelMesh(int vertexCount, int faceCount, int boneCount)
{
    if (boneCount < 1)
        return createMesh(vertexCount, faceCount);
    // Without a device the mesh is skinned on the processor.
    Render::RenderDeviceImpl* device = Render::deviceImpl();
    if (device && device->CanSkinOnGpu(boneCount))
        return createGPUSkinnedMesh(vertexCount, faceCount);
    return createSoftwareSkinnedMesh(vertexCount, faceCount);
}

boost::shared_ptr<Render::DeviceTexture> modelTexture(const std::string& id)
{
    Render::Texture* texture = Core::ResourceManagerImpl::Instance().GetTexture(id);
    if (!texture)
        return boost::shared_ptr<Render::DeviceTexture>();
    texture->SetAddressMode(0);
    // The empty deleter leaves ownership with the resource manager, so the texture must outlive
    // the materials pointing to it.
    return boost::shared_ptr<Render::DeviceTexture>(texture, [](Render::DeviceTexture*) {});
}

} // namespace SceneGraph
