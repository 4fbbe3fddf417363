#include "RawPicture.h"

#include "Render/DeviceErrors.h"

#include <gtest/gtest.h>

RawPicture::RawPicture(int w, int h, const std::function<uint32_t(int, int)>& argb) : pixels(size_t(w) * h)
{
    width = w;
    height = h;
    alpha = true;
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
