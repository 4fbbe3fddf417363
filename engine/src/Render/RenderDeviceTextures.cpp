// The render device's pictures on the GPU: texture upload and refresh,
// saving, render targets, picking and read-back.
#include "Render/RenderDeviceImpl.h"

#include "Core/Log.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "Render/DecodeBuffers.h"
#include "Render/DeviceErrors.h"
#include "Render/DeviceTexture.h"
#include "Render/Target.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace Render {

// Moves pictures between CPU memory and GL. Pixels go up from decoded textures, and come back for
// saving, locking, picking or copying a drawn target into a texture. A texture without a handle is
// not on the GPU: Upload creates the handle, ReleaseTexture drops it, and the other texture
// methods test it first. Drawing into a target runs between BeginTarget and EndTarget, which share
// the matrix stack and currentTarget_; picking is the same pass on a target kept between picks,
// followed by a one-pixel read. Uploads, refreshes and read-backs into a texture hold the decode
// buffer lock while they use its pixels.
void RenderDeviceImpl::Upload(DeviceTexture& texture)
{
    if (texture.handle || !ready())
        return;
    // Uploads come from worker threads too and read the shared decode buffer.
    auto lock = DecodeBuffers::Instance().lock();
    const bool registered = textures_.count(&texture) != 0;
    long result = kDeviceOk;
    // A side equal to the GL limit still passes. A rejected size leaves the handle empty, so a
    // later Upload tries again.
    if (texture.width <= 0 || texture.height <= 0 || texture.width > gl_.maxTextureSize() ||
        texture.height > gl_.maxTextureSize()) {
        // Blocks go up as they are only for unregistered textures; a registered one takes the
        // pixel path below even when it has blocks.
        result = kInvalidCall;
    } else if (!registered && texture.uploadBlocks().fourCC != 0) {
        size_t bytes = 0;
        texture.handle = uploadBlocks(texture, texture.uploadBlocks(), bytes);
        if (!texture.handle) {
            D3DErrorName("RenderDeviceImpl::Upload, 2", kInvalidCall);
            return;
        }
        // No compression step follows a picture that is compressed already.
        textureBytes_ += bytes;
        texture.uploaded = true;
        return;
    } else {
        // Every GL texture can be rewritten in place, so registered textures
        // need no separate dynamic kind; the pixels go up with the creation.
        texture.handle = gl_.createTexture(texture.width, texture.height, texture.alpha, texture.uploadPixels());
        if (!texture.handle)
            result = kOutOfVideoMemory;
    }
    if (registered && result != kDeviceOk)
        D3DErrorName("RenderDeviceImpl::Upload, 1", result);
    D3DErrorName("RenderDeviceImpl::Upload, 3", result);
    if (result == kOutOfVideoMemory)
        Core::globalLog.WriteError("Out of video memory", "Used mem:" + std::to_string(GetUsedVideoMemoryMb()));
    if (result != kDeviceOk)
        return;
    // No compression format is chosen on this device, so neither the global
    // switch nor a texture's own request changes the upload.
    textureBytes_ += size_t(texture.width) * texture.height * 4;
    texture.uploaded = true;
}

void RenderDeviceImpl::RefreshTexture(DeviceTexture& texture)
{
    if (!texture.handle)
        return;
    auto lock = DecodeBuffers::Instance().lock();
    if (const void* pixels = texture.uploadPixels())
        gl_.updateTexture(texture.handle, 0, 0, texture.width, texture.height, pixels);
}

// Hands out a CPU copy of four bytes a pixel, which reaches the GPU only in UnlockTexture. There
// is one buffer for the whole device: locking a second texture replaces the first one's pixels,
// and unlocking the first then does nothing.
bool RenderDeviceImpl::LockTexture(DeviceTexture& texture, unsigned char*& pixels)
{
    pixels = nullptr;
    if (!texture.handle || texture.width <= 0 || texture.height <= 0)
        return false;
    lockBuffer_.clear();
    // A registered texture's old contents are discarded; others keep theirs.
    if (textures_.count(&texture) == 0)
        gl_.readTexture(texture.handle, texture.width, texture.height, lockBuffer_);
    // For a registered texture the buffer was just emptied, so this fills it with zeros; after a
    // read-back it only guarantees the full size.
    lockBuffer_.resize(size_t(texture.width) * texture.height * 4);
    lockedTexture_ = &texture;
    pixels = lockBuffer_.data();
    return true;
}

void RenderDeviceImpl::UnlockTexture(DeviceTexture& texture)
{
    if (lockedTexture_ != &texture || !texture.handle)
        return;
    gl_.updateTexture(texture.handle, 0, 0, texture.width, texture.height, lockBuffer_.data());
    lockedTexture_ = nullptr;
    lockBuffer_.clear();
}

namespace {

// libpng calls this for each piece of output; the io pointer is the string that encodePng passed
// to png_set_write_fn.
void pngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void pngFlush(png_structp) {}

// BGRA rows, row 0 the picture's bottom, as an RGBA PNG top row first.
bool encodePng(const std::vector<uint8_t>& bgra, int width, int height, std::string& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<uint8_t> row(size_t(width) * 4);
    // libpng reports errors by jumping back here, so both structs are freed in this one place. The
    // row buffer is built before the jump point and is therefore still released normally. After a
    // failure, out may hold part of a file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Walks from the last stored row down to 0, since PNG wants the top first: with height 3 the
    // order is 2, 1, 0. Swapping bytes 0 and 2 turns BGRA into RGBA.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* src = &bgra[size_t(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            row[x * 4 + 0] = src[x * 4 + 2];
            row[x * 4 + 1] = src[x * 4 + 1];
            row[x * 4 + 2] = src[x * 4 + 0];
            row[x * 4 + 3] = src[x * 4 + 3];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

long RenderDeviceImpl::SaveTexture(DeviceTexture& texture, const std::string& path)
{
    if (!texture.handle)
        Upload(texture);
    std::vector<uint8_t> bgra;
    if (!texture.handle || !gl_.readTexture(texture.handle, texture.width, texture.height, bgra))
        return kInvalidCall;
    // The PNG always carries an alpha channel, so a texture without alpha is made opaque here;
    // otherwise its fourth byte would show up as transparency.
    if (!texture.alpha)
        for (size_t i = 3; i < bgra.size(); i += 4)
            bgra[i] = 255;
    std::string png;
    if (!encodePng(bgra, texture.width, texture.height, png))
        return kInvalidCall;
    return Platform::WriteFileAtomically(Platform::ResolveDataPath(path), png) ? kDeviceOk : kInvalidCall;
}

// Clears the device's references before the GL texture goes, and resets the bind-failure state
// even when there is no handle. The registration stays, so a later Upload still treats the texture
// as registered.
void RenderDeviceImpl::ReleaseTexture(DeviceTexture& texture)
{
    if (boundTexture_ == &texture) {
        texture.current = false;
        boundTexture_ = nullptr;
    }
    if (lockedTexture_ == &texture)
        lockedTexture_ = nullptr;
    texture.uploaded = false;
    if (texture.failedBinds > 0)
        Core::globalLog.WriteError("Bind Error", "texture #" + texture.textureId() + " was not drawn on " +
                                                     std::to_string(texture.failedBinds) + " more binds");
    texture.bindFailed = false;
    texture.failedBinds = 0;
    if (!texture.handle)
        return;
    gl_.deleteTexture(texture.handle);
    size_t bytes = size_t(texture.width) * texture.height * 4;
    // The count is unsigned, so it stops at 0 instead of wrapping round to a huge value.
    textureBytes_ = textureBytes_ > bytes ? textureBytes_ - bytes : 0;
    // GL may give a deleted texture's name to a new one, and a stage still holding it would then
    // draw the wrong picture.
    for (auto& s : state_.stages)
        if (s.texture == texture.handle)
            s.texture = 0;
    texture.handle = 0;
}

// The set holds plain pointers and owns nothing. Lookups go by address, so an entry left behind
// would make a new texture at the same address count as registered.
void RenderDeviceImpl::RegisterTexture(DeviceTexture* texture)
{
    if (texture)
        textures_.insert(texture);
}

void RenderDeviceImpl::UnregisterTexture(DeviceTexture* texture) { textures_.erase(texture); }

Target* RenderDeviceImpl::CreateTarget(int width, int height, bool alpha, bool multisampled, bool depth)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* t = new Target(width, height);
    // On such devices 300 x 200 gets a 512 x 256 surface, while width and height keep the
    // requested size.
    if (pow2Only_) {
        t->textureWidth = math::NextPowerOfTwo(width);
        t->textureHeight = math::NextPowerOfTwo(height);
    }
    t->alpha = alpha;
    t->multisampled = multisampled && multisample_ > 0;
    t->depth = depth;
    restoreTarget(*t);
    targets_.push_back(t);
    return t;
}

// The target must still be alive while EndTarget and ClearBinding let go of it, so freeing comes
// last. The caller's pointer is set to null; other copies of it dangle.
void RenderDeviceImpl::DeleteTarget(Target*& target)
{
    if (!target)
        return;
    if (currentTarget_ == target)
        EndTarget();
    if (boundTarget_ == target)
        ClearBinding();
    if (pickTarget_ == target)
        pickTarget_ = nullptr;
    for (auto& s : state_.stages)
        if (target->gl.texture && s.texture == target->gl.texture)
            s.texture = 0;
    gl_.deleteTarget(target->gl);
    targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
    delete target;
    target = nullptr;
}

// The matrix mode must be the same again at EndTarget, because PushMatrix and PopMatrix work on
// the current mode's stack.
void RenderDeviceImpl::BeginTarget(Target* target, const Color& clear)
{
    if (!target || !target->valid)
        return;
    drawingIntoTarget_ = true;
    gl_.bindTarget(&target->gl);
    viewport_ = IRect(0, 0, target->textureWidth, target->textureHeight);
    gl_.setViewport(0, 0, target->textureWidth, target->textureHeight);
    gl_.clear(true, clear.ToARGB(), target->depth, 1.0f, target->depth, 0);
    lastNear = defaultNear;
    lastFar = defaultFar;
    SetOrtho(float(target->textureWidth), float(target->textureHeight), -1000.0f, 1000.0f);
    // y' = height - y: what is drawn with the engine's upward y lands bottom
    // row first in the texture, like every decoded picture.
    PushMatrix();
    // Each call multiplies from the left, so the translation reaches a point first: with height
    // 256, y = 10 becomes -246, then 246.
    Scale(1, -1, 1);
    Translate(math::Vector3(0, -float(target->textureHeight), 0));
    target->needsRedraw = false;
    currentTarget_ = target;
}

void RenderDeviceImpl::EndTarget()
{
    if (!currentTarget_ && !drawingIntoTarget_)
        return;
    drawingIntoTarget_ = false;
    PopMatrix();
    gl_.bindTarget(nullptr);
    // Multisampled surfaces are never made here, so there is nothing to resolve.
    currentTarget_ = nullptr;
    // Must follow the clearing of currentTarget_, since SetViewport measures by the target while
    // one is set.
    SetScreenViewport();
}

// The result has power-of-two sides: a 300 x 200 target fills one corner of a 512 x 256 picture.
// The target is read before the texture is touched, so a failed read leaves the texture as it was.
bool RenderDeviceImpl::ReadTarget(Target* target, DeviceTexture* texture)
{
    if (!target || !texture || !target->valid || !target->gl.texture)
        return false;
    const int w = math::NextPowerOfTwo(target->width), h = math::NextPowerOfTwo(target->height);
    std::vector<uint8_t> pixels;
    if (!gl_.readTexture(target->gl.texture, target->textureWidth, target->textureHeight, pixels))
        return false;
    if (!DecodeBuffers::fits(size_t(w), size_t(h), 4))
        return false;
    auto lock = DecodeBuffers::Instance().lock();
    unsigned char* buffer = DecodeBuffers::Instance().main();
    // The shared buffer still holds earlier pixels, which would show in the area the target does
    // not cover.
    std::memset(buffer, 0, size_t(w) * h * 4);
    const int rows = std::min(h, target->textureHeight), columns = std::min(w, target->textureWidth);
    for (int y = 0; y < rows; ++y)
        std::memcpy(buffer + size_t(y) * w * 4, &pixels[size_t(y) * target->textureWidth * 4], size_t(columns) * 4);
    // Has to come before the new size is stored, because the release computes the freed bytes from
    // the old one.
    if (texture->handle && (texture->width != w || texture->height != h))
        ReleaseTexture(*texture);
    auto* picture = dynamic_cast<Texture*>(texture);
    if (picture) {
        Image& image = picture->image();
        image = Image();
        image.width = unsigned(w);
        image.height = unsigned(h);
        image.bytesPerPixel = 4;
        image.format = kFormat8888;
        image.hasAlpha = true;
        image.TakeFrameBuffer();
        picture->AdoptReadBack(target->width, target->height);
    } else {
        texture->width = w;
        texture->height = h;
        texture->alpha = true;
    }
    if (!texture->handle)
        texture->handle = gl_.createTexture(w, h, true, buffer);
    else
        gl_.updateTexture(texture->handle, 0, 0, w, h, buffer);
    if (!texture->handle)
        return false;
    texture->uploaded = true;
    return true;
}

void RenderDeviceImpl::BeginPicking()
{
    if (!pickTarget_) {
        pickTarget_ = CreateTarget(GetWidth(), GetHeight(), true, false, true);
        if (!pickTarget_)
            return;
        // The picking surface keeps the virtual-screen size on every device.
        if (pickTarget_->textureWidth != pickTarget_->width || pickTarget_->textureHeight != pickTarget_->height) {
            gl_.deleteTarget(pickTarget_->gl);
            pickTarget_->textureWidth = pickTarget_->width;
            pickTarget_->textureHeight = pickTarget_->height;
            restoreTarget(*pickTarget_);
        }
    }
    // White is also what ReadPickColor returns for a miss or a failed read, so nothing pickable
    // can be drawn in white.
    BeginTarget(pickTarget_, Color(255, 255, 255, 255));
    picking_ = true;
}

uint32_t RenderDeviceImpl::ReadPickColor(const IPoint& point)
{
    picking_ = false;
    if (!pickTarget_)
        return 0xFFFFFF;
    // EndTarget restores the matrix and the screen viewport; the target is then bound again just
    // for the read.
    if (drawingIntoTarget_)
        EndTarget();
    const int row = GetHeight() - point.y;
    if (!pickTarget_->valid || point.x < 0 || point.x >= pickTarget_->textureWidth || row < 0 ||
        row >= pickTarget_->textureHeight)
        return 0xFFFFFF;
    std::vector<uint8_t> p;
    gl_.bindTarget(&pickTarget_->gl);
    const bool ok = gl_.readPixels(point.x, row, 1, 1, p);
    gl_.bindTarget(nullptr);
    SetScreenViewport();
    if (!ok || p.size() < 4)
        return 0xFFFFFF;
    // The bytes arrive as blue, green, red: 3, 2, 1 gives 0x010203. Alpha is dropped.
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

bool RenderDeviceImpl::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& bgra)
{
    return gl_.readPixels(x, y, width, height, bgra);
}

} // namespace Render
