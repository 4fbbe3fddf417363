/*
 * Passes the loading, binding and releasing of a cube map on to the render device; without a
 * device these calls do nothing.
 */
#include "Render/CubeTexture.h"

#include "Render/RenderDeviceImpl.h"
#include "Render/WholeFileTextureDescription.h"

namespace Render {

std::unique_ptr<CubeTexture> CubeTexture::FromDescription(const Core::XmlNode* element)
{
    return WholeFileTextureFromDescription<CubeTexture>(element);
}

// Runs after an explicit Release too, so the device can be asked to release the same texture
// twice.
CubeTexture::~CubeTexture()
{
    // The device must not keep a binding to a texture that is gone.
    if (RenderDeviceImpl* d = deviceImpl())
        d->ReleaseCubeTexture(*this);
}

void CubeTexture::Upload()
{
    if (RenderDeviceImpl* d = deviceImpl())
        d->UploadCubeTexture(*this);
}

void CubeTexture::Bind(int stage, int mode)
{
    if (RenderDeviceImpl* d = deviceImpl())
        d->BindCubeTexture(this, stage, mode);
}

void CubeTexture::Release()
{
    if (RenderDeviceImpl* d = deviceImpl())
        d->ReleaseCubeTexture(*this);
}

} // namespace Render
