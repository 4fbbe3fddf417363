#pragma once
// A picture with pixels of its own, made from a colour function, the
// writer that saves such a picture as a PNG file through the device, and
// such a picture filed with the resource manager under an id.
#include "Render/RenderDeviceImpl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// ARGB words, row 0 the bottom.
class RawPicture : public Render::DeviceTexture {
public:
    RawPicture(int w, int h, const std::function<uint32_t(int, int)>& argb);
    const void* uploadPixels() const override { return pixels.data(); }
    std::vector<uint32_t> pixels;
};

// Saves a w x h picture of argb(x, y), y from the bottom, at path and gives
// the path back; a failed save fails the running test.
std::string WritePicture(Render::RenderDeviceImpl& dev, const std::string& path, int w, int h,
                         const std::function<uint32_t(int, int)>& argb);

namespace Render {
class Texture;
}

// A picture of w x h in the colour argb(x, y) (y from the bottom), written
// through the device, loaded with its hit mask, uploaded and filed under the
// id; a second call with the id gives the picture filed first.
Render::Texture* FileDevicePicture(Render::RenderDeviceImpl& dev, const std::string& id, int w, int h,
                                   const std::function<uint32_t(int, int)>& argb);

// The same picture filed under "<owner>.<id>" and put in the place of the id:
// widgets ask for their pictures by fixed ids, and where the demo's own were
// filed under them first (a data-set test runs in the same program), the
// test's pictures take their place.
Render::Texture* FileDevicePictureAs(Render::RenderDeviceImpl& dev, const std::string& owner, const std::string& id,
                                     int w, int h, const std::function<uint32_t(int, int)>& argb);
