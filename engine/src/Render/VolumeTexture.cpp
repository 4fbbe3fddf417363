#include "Render/VolumeTexture.h"

#include "Render/RenderDeviceImpl.h"

namespace Render {

std::unique_ptr<VolumeTexture> VolumeTexture::FromDescription(const Core::XmlNode* element)
{
    if (!element)
        return nullptr;
    const rapidxml::xml_attribute<char>* pathAttr = element->first_attribute("path");
    if (!pathAttr)
        return nullptr;
    auto texture = std::make_unique<VolumeTexture>();
    texture->path.assign(pathAttr->value(), pathAttr->value_size());
    const rapidxml::xml_attribute<char>* filterAttr = element->first_attribute("filter");
    const std::string filter = filterAttr ? std::string(filterAttr->value(), filterAttr->value_size()) : "BILINEAR";
    texture->filter = filter == "NEAREST" ? 0 : 1;
    return texture;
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
