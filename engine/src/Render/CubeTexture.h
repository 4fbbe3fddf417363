#pragma once
// A cube map loaded whole from a DDS file (six faces with their mip levels), for 3D materials and data programs that sample it by direction.
// The render device keeps its GPU texture and marks.
#include "Core/XmlUtils.h"

#include <memory>
#include <string>

namespace Render {

class CubeTexture {
public:
    // Null without a "path" attribute; the filter is nearest only for
    // exactly "NEAREST". Id and group are the resource manager's to set.
    static std::unique_ptr<CubeTexture> FromDescription(const Core::XmlNode* element);

    virtual ~CubeTexture();
    // Loads the file of path onto the device, when it has no texture yet.
    virtual void Upload();
    virtual void Bind(int stage, int mode);
    virtual void Release();

    std::string id;
    std::string group;
    std::string path;
    bool current = false;  // kept by the device while bound
    bool uploaded = false; // kept by the device
    unsigned handle = 0;   // GPU texture name; 0 when not uploaded
    int filter = 1;        // 1 bilinear, 0 nearest
    int addressMode = 1;   // 1 clamp, else wrap
    bool alpha = true;     // set by the device from the file
};

} // namespace Render
