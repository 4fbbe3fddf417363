/*
 * Passes a volume texture's upload, binding and release on to the render device, and builds one
 * from its XML element through the shared whole-file template. When deviceImpl() gives null, these
 * calls do nothing, so a texture can be destroyed after the device.
 */
#include "Render/VolumeTexture.h"

#include "Render/RenderDeviceImpl.h"
#include "Render/WholeFileTextureDescription.h"

namespace Render {

std::unique_ptr<VolumeTexture> VolumeTexture::FromDescription(const Core::XmlNode* element)
{
    return WholeFileTextureFromDescription<VolumeTexture>(element);
}

VolumeTexture::~VolumeTexture()
{
    // The device must not keep a binding to a texture that is gone.
    if (RenderDeviceImpl* d = deviceImpl())
        d->ReleaseVolumeTexture(*this);
}

void VolumeTexture::Upload()
{
    if (RenderDeviceImpl* d = deviceImpl())
        d->UploadVolumeTexture(*this);
}

void VolumeTexture::Bind(int stage, int mode)
{
    if (RenderDeviceImpl* d = deviceImpl())
        d->BindVolumeTexture(this, stage, mode);
}

void VolumeTexture::Release()
{
    if (RenderDeviceImpl* d = deviceImpl())
        d->ReleaseVolumeTexture(*this);
}

} // namespace Render
