#pragma once
// The part of a picture the render device works with: its GPU texture, size,
// sampling settings and the "current" mark it carries while bound. The
// texture resource class builds on it and supplies pixels and UV rules
// through the virtual hooks.
#include <cstddef>
#include <string>

class FPoint;
class FRect;

namespace Render {

class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;

    // Picture id, for error messages.
    virtual std::string textureId() const { return id; }
    // Called by a bind that finds no GPU texture: load the picture and
    // upload it. False when that was not possible.
    virtual bool loadAndUploadForBind() { return false; }
    // Pixels (BGRA, row 0 first, width x height) for an upload; null gives
    // an uninitialised texture that the owner fills later.
    virtual const void* uploadPixels() const { return nullptr; }
    // A block-compressed picture for an upload: its FourCC (0 for plain
    // pixels), mip level count and the data of every level one after
    // another, level 0 first, rows top first as the file stores them.
    struct Blocks {
        unsigned fourCC = 0;
        int mipCount = 0;
        const unsigned char* data = nullptr;
        std::size_t size = 0;
    };
    virtual Blocks uploadBlocks() const { return Blocks(); }
    // Texture coordinate corrections of padded or trimmed pictures.
    virtual bool needsUvScale() const { return false; }
    virtual void scaleUv(FPoint&) const {}
    virtual void adjustRectUv(FRect&, FRect&) const {}

    std::string id;
    unsigned handle = 0;       // GPU texture name; 0 when not uploaded
    int width = 0, height = 0; // of the GPU texture
    bool alpha = true;
    int addressMode = 0;       // 1 clamp, else wrap
    bool filter = true;        // linear, else point
    int colorOp = 1;           // 1 modulate, else add (the default combination)
    bool current = false;      // set while the device has it bound
    bool uploaded = false;     // false when its owner must fill it again
    // A bind that found no GPU texture and could not make one: logged in
    // full once, later binds only counted until the texture is released.
    bool bindFailed = false;
    unsigned failedBinds = 0;
};

} // namespace Render
