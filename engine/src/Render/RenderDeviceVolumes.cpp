// The render device's textures that come whole from a file (cube maps and
// volumes) and its upload of block-compressed pictures.
#include "Render/RenderDeviceImpl.h"

#include "Core/Log.h"
#include "Render/BlockCompression.h"
#include "Render/CubeTexture.h"
#include "Render/DdsFile.h"
#include "Render/DeviceErrors.h"
#include "Render/VolumeTexture.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace Render {

using Platform::GLPixelLayout;
using Platform::GLTextureImage;
using Platform::GLTextureKind;

namespace {

GLPixelLayout layoutOf(unsigned fourCC)
{
    if (fourCC == kFourCcDxt1)
        return GLPixelLayout::Dxt1;
    if (fourCC == kFourCcDxt3)
        return GLPixelLayout::Dxt3;
    return GLPixelLayout::Dxt5;
}

// Decoded pixels of levels the driver cannot take as blocks, kept alive
// until the texture is made.
struct DecodedLevels {
    std::vector<std::vector<unsigned char>> storage;
    const unsigned char* add(std::vector<unsigned char>&& pixels)
    {
        storage.push_back(std::move(pixels));
        return storage.back().data();
    }
};

} // namespace

unsigned RenderDeviceImpl::uploadBlocks(const DeviceTexture& texture, const DeviceTexture::Blocks& blocks,
                                        size_t& bytes)
{
    bytes = 0;
    if (!blocks.data || BlockBytes(blocks.fourCC) == 0)
        return 0;
    const int levels = std::max(blocks.mipCount, 1);
    // The engine keeps pictures bottom row first and the file top row first,
    // so every level is turned over; that happens in a copy, since the
    // decode buffer may be read again for another upload of the same picture.
    std::vector<unsigned char> flipped;
    std::vector<GLTextureImage> images;
    std::vector<size_t> offsets;
    size_t offset = 0;
    for (int k = 0; k < levels; ++k) {
        const int w = std::max(1, texture.width >> k), h = std::max(1, texture.height >> k);
        const size_t size = BlockLevelSize(w, h, blocks.fourCC);
        // The data size of a mip chain is an estimate: levels past the data are left out.
        if (size > blocks.size - offset)
            break;
        flipped.insert(flipped.end(), blocks.data + offset, blocks.data + offset + size);
        FlipBlockLevel(flipped.data() + offset, w, h, blocks.fourCC);
        GLTextureImage image;
        image.width = w;
        image.height = h;
        image.size = size;
        images.push_back(image);
        offsets.push_back(offset);
        offset += size;
    }
    if (images.empty())
        return 0;
    if (gl_.supportsBlockCompression()) {
        for (size_t i = 0; i < images.size(); ++i)
            images[i].data = flipped.data() + offsets[i];
        bytes = offset;
        return gl_.createTextureImages(GLTextureKind::Flat, layoutOf(blocks.fourCC), texture.alpha,
                                       int(images.size()), images);
    }
    // Without the driver's block formats the picture still shows: level 0
    // decoded here (the device samples no other level).
    std::vector<unsigned char> bgra;
    if (!DecodeBlocks(flipped.data(), images[0].size, images[0].width, images[0].height, blocks.fourCC, bgra))
        return 0;
    bytes = bgra.size();
    return gl_.createTexture(images[0].width, images[0].height, texture.alpha, bgra.data());
}

unsigned RenderDeviceImpl::uploadDdsFile(const DdsFile& file, size_t& bytes)
{
    bytes = 0;
    const GLTextureKind kind = file.kind() == DdsFile::kCube     ? GLTextureKind::Cube
                               : file.kind() == DdsFile::kVolume ? GLTextureKind::Volume
                                                                 : GLTextureKind::Flat;
    const bool blocks = file.fourCC() != 0;
    // Volumes of blocks have no GL format; they go up decoded like pictures
    // on a driver without block formats.
    const bool decode = blocks && (kind == GLTextureKind::Volume || !gl_.supportsBlockCompression());
    DecodedLevels decoded;
    std::vector<GLTextureImage> images;
    for (int face = 0; face < file.faceCount(); ++face)
        for (int k = 0; k < file.mipCount(); ++k) {
            const DdsFile::Level& l = file.level(face, k);
            GLTextureImage image;
            image.width = l.width;
            image.height = l.height;
            image.depth = l.depth;
            image.data = file.data(l);
            image.size = l.size;
            if (decode) {
                const size_t slice = l.size / size_t(l.depth);
                std::vector<unsigned char> all;
                for (int z = 0; z < l.depth; ++z) {
                    std::vector<unsigned char> pixels;
                    if (!DecodeBlocks(file.data(l) + slice * size_t(z), slice, l.width, l.height, file.fourCC(),
                                      pixels))
                        return 0;
                    all.insert(all.end(), pixels.begin(), pixels.end());
                }
                image.size = all.size();
                image.data = decoded.add(std::move(all));
            }
            bytes += image.size;
            images.push_back(image);
        }
    const GLPixelLayout layout = blocks && !decode ? layoutOf(file.fourCC()) : GLPixelLayout::Bgra8;
    return gl_.createTextureImages(kind, layout, file.hasAlpha(), file.mipCount(), images);
}

namespace {

// Loads the whole file for a texture of the wanted kind; a bad file is
// logged with its reason and gives no texture.
bool readWholeFile(const std::string& path, bool cube, DdsFile& file)
{
    if (!file.Load(path)) {
        Core::LogError("Can't load texture " + path + ". " + file.error());
        return false;
    }
    if (cube && file.kind() != DdsFile::kCube) {
        Core::LogError("Can't load texture " + path + ". The file is not a cube map.");
        return false;
    }
    // A flat picture serves as a volume of one slice.
    if (!cube && file.kind() == DdsFile::kCube) {
        Core::LogError("Can't load texture " + path + ". The file is not a volume picture.");
        return false;
    }
    return true;
}

} // namespace

template <class T>
static void uploadWhole(RenderDeviceImpl& device, T& texture, bool supported, bool cube,
                        unsigned (RenderDeviceImpl::*make)(const DdsFile&, size_t&))
{
    if (!supported || texture.handle)
        return;
    DdsFile file;
    size_t bytes = 0;
    unsigned handle = 0;
    if (readWholeFile(texture.path, cube, file))
        handle = (device.*make)(file, bytes);
    if (!handle) {
        D3DErrorName("RenderDeviceImpl::Upload, 1", kInvalidCall);
        return;
    }
    texture.handle = handle;
    texture.alpha = file.hasAlpha();
    texture.uploaded = true;
}

void RenderDeviceImpl::UploadCubeTexture(CubeTexture& texture)
{
    uploadWhole(*this, texture, SupportsCubeTextures(), true, &RenderDeviceImpl::uploadDdsFile);
}

void RenderDeviceImpl::UploadVolumeTexture(VolumeTexture& texture)
{
    uploadWhole(*this, texture, SupportsVolumeTextures(), false, &RenderDeviceImpl::uploadDdsFile);
}

template <class T>
void RenderDeviceImpl::releaseWholeFileTexture(T& texture, T*& bound)
{
    if (bound == &texture) {
        texture.current = false;
        bound = nullptr;
    }
    texture.uploaded = false;
    if (!texture.handle)
        return;
    for (auto& s : state_.stages)
        if (s.texture == texture.handle)
            s.texture = 0;
    gl_.deleteTexture(texture.handle);
    texture.handle = 0;
}

void RenderDeviceImpl::ReleaseCubeTexture(CubeTexture& texture) { releaseWholeFileTexture(texture, boundCube_); }

void RenderDeviceImpl::ReleaseVolumeTexture(VolumeTexture& texture) { releaseWholeFileTexture(texture, boundVolume_); }

template <class T>
void RenderDeviceImpl::bindWholeFileTexture(T* texture, int stage, int mode, bool supported, GLTextureKind kind)
{
    if (!texture || stage < 0)
        return;
    if (stage == 0) {
        disableStages();
        ClearBinding();
        texture->current = true;
        if constexpr (std::is_same<T, CubeTexture>::value)
            boundCube_ = texture;
        else
            boundVolume_ = texture;
    }
    if (!texture->handle) {
        if (!supported)
            return;
        Core::globalLog.WriteError("Bind Error", "Upload has not called for texture #" + texture->id);
        texture->Upload();
    }
    if (stage >= Platform::DrawState::kStages)
        return;
    Platform::StageState& s = state_.stages[stage];
    s.texture = texture->handle;
    s.kind = kind;
    stagesInUse_ = std::max(stagesInUse_, stage + 1);
    s.clamp = texture->addressMode == 1;
    s.linear = texture->filter != 0;
    s.projected = (mode & 0x10000) != 0;
    s.coordSet = s.projected ? 3 : stage;
    if (mode != 0) {
        ApplyCombineMode(s, mode);
    } else {
        defaultCombination(s, 1);
        s.colorOp = Platform::StageOp::Modulate;
    }
}

void RenderDeviceImpl::BindCubeTexture(CubeTexture* texture, int stage, int mode)
{
    bindWholeFileTexture(texture, stage, mode, SupportsCubeTextures(), GLTextureKind::Cube);
}

void RenderDeviceImpl::BindVolumeTexture(VolumeTexture* texture, int stage, int mode)
{
    bindWholeFileTexture(texture, stage, mode, SupportsVolumeTextures(), GLTextureKind::Volume);
}

} // namespace Render
