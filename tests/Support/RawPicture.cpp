/*
 * Turns a colour function into a picture the engine can draw. The pixels are computed in memory,
 * saved through the device as a file, loaded back as a texture, uploaded and filed with the
 * resource manager. Each function builds on the one before it, so filing under an owner goes
 * through plain filing, and that through the writer.
 */
#include "RawPicture.h"

#include "Core/ResourceManagerImpl.h"
#include "Core/TempFolder.h"
#include "Render/DeviceErrors.h"
#include "Render/Texture.h"

#include <gtest/gtest.h>

RawPicture::RawPicture(int w, int h, const std::function<uint32_t(int, int)>& argb) : pixels(size_t(w) * h)
{
    width = w;
    height = h;
    alpha = true;
    // Rows follow one another without gaps: at w = 4 the pixel (1, 2) lands at index 2 * 4 + 1 =
    // 9.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * w + x] = argb(x, y);
}

std::string WritePicture(Render::RenderDeviceImpl& dev, const std::string& path, int w, int h,
                         const std::function<uint32_t(int, int)>& argb)
{
    RawPicture raw(w, h, argb);
    EXPECT_EQ(dev.SaveTexture(raw, path), Render::kDeviceOk);
    dev.ReleaseTexture(raw);
    return path;
}

Render::Texture* FileDevicePicture(Render::RenderDeviceImpl& dev, const std::string& id, int w, int h,
                                   const std::function<uint32_t(int, int)>& argb)
{
    auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
    if (textures.Contains(id))
        return textures.Get(id);
    // Kept to the end of the program, as the filed pictures are.
    static TempFolder* folder = new TempFolder;
    const std::string path = WritePicture(dev, folder->file(id + ".png"), w, h, argb);
    // The map takes a bare pointer, so the smart pointer gives up ownership here.
    Render::Texture* picture = Render::Texture::TextureFromPath(path, true).release();
    picture->Upload(true);
    textures.Add(id, picture, path, "DevicePicture");
    return picture;
}

Render::Texture* FileDevicePictureAs(Render::RenderDeviceImpl& dev, const std::string& owner, const std::string& id,
                                     int w, int h, const std::function<uint32_t(int, int)>& argb)
{
    const std::string own = owner + "." + id;
    Render::Texture* picture = FileDevicePicture(dev, own, w, h, argb);
    // An id already filed keeps its entry and path, only its resource is swapped; a new id shares
    // the path filed under the owner's name.
    auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
    if (auto* entry = textures.Find(id))
        entry->resource = picture;
    else
        textures.Add(id, picture, textures.Find(own)->path, "DevicePicture");
    return picture;
}
