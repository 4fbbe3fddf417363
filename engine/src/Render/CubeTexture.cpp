#include "Render/CubeTexture.h"

#include "Render/RenderDeviceImpl.h"

namespace Render {

std::unique_ptr<CubeTexture> CubeTexture::FromDescription(const Core::XmlNode* element)
{
    if (!element)
        return nullptr;
    const rapidxml::xml_attribute<char>* pathAttr = element->first_attribute("path");
    if (!pathAttr)
        return nullptr;
    auto texture = std::make_unique<CubeTexture>();
    texture->path.assign(pathAttr->value(), pathAttr->value_size());
    const rapidxml::xml_attribute<char>* filterAttr = element->first_attribute("filter");
    const std::string filter = filterAttr ? std::string(filterAttr->value(), filterAttr->value_size()) : "BILINEAR";
    texture->filter = filter == "NEAREST" ? 0 : 1;
    return texture;
}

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
