/*
 * Makes, updates, reads back and deletes the device's GL textures and the off-screen targets built
 * on them. Textures from createTexture also get an entry in pictureAlpha_, under
 * pictureAlphaMutex_, which says how transparent their texels are; updates revise it and deletion
 * drops it. Work that changes or reads a texture, or switches the surface, calls flushQuads first,
 * so that quads still waiting are drawn with the contents and surface they were queued for. A
 * target is a texture with a framebuffer around it, and bindTarget makes its size the current
 * surface size.
 */
#include "Platform/GLDevice.h"
#include "Platform/GLFunctions.h"

#include <cstddef>

namespace Platform {

// Returns 0 on failure, with no texture left behind. A null bgra only reserves the storage, which
// is how createTarget calls it. The new texture stays bound to GL_TEXTURE_2D.
unsigned GLDevice::createTexture(int width, int height, bool alpha, const void* bgra)
{
    if (!glFunctionsLoaded() || width <= 0 || height <= 0)
        return 0;
    GLuint t = 0;
    gl.GenTextures(1, &t);
    gl.BindTexture(GL_TEXTURE_2D, t);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    // Only level 0 exists. GL's defaults, a long level range and a mipmap filter, would leave the
    // texture incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (gl.GetError() != GL_NO_ERROR) {
        gl.DeleteTextures(1, &t);
        return 0;
    }
    // Texels not given yet are left to their first update; a picture without
    // alpha samples opaque whatever it is given.
    PictureAlpha picture{width, height, alpha, !alpha ? TexelAlpha::Opaque : texelAlphaOf(bgra, width, height)};
    // Taken only after the texels were scanned, so a large picture does not hold up other users of
    // the map.
    std::lock_guard<std::mutex> lock(pictureAlphaMutex_);
    pictureAlpha_[t] = picture;
    return t;
}

void GLDevice::updateTexture(unsigned texture, int x, int y, int width, int height, const void* bgra, int pitchBytes)
{
    if (!glFunctionsLoaded() || !texture || !bgra)
        return;
    flushQuads(); // the quads kept back show the picture as it was
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts the row length in texels: a pitch of 1024 bytes gives 256. Zero means rows packed
    // to the given width, and the pitch has to be a multiple of 4.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, pitchBytes > 0 ? pitchBytes / 4 : 0);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    // The row length is context state, and createTexture uploads without setting it, so it has to
    // go back to 0.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    std::lock_guard<std::mutex> lock(pictureAlphaMutex_);
    auto it = pictureAlpha_.find(texture);
    // Textures from createTextureImages have no entry, and pictures without alpha stay opaque
    // whatever is written, so the texel scan is skipped for both.
    if (it == pictureAlpha_.end() || !it->second.hasAlpha)
        return;
    PictureAlpha& picture = it->second;
    const TexelAlpha given = texelAlphaOf(bgra, width, height, pitchBytes);
    // The whole picture replaced takes the alpha of what replaced it; a part
    // can only weaken what the picture holds.
    const bool whole = x <= 0 && y <= 0 && x + width >= picture.width && y + height >= picture.height;
    picture.alpha = whole ? given : weaker(picture.alpha, given);
}

void GLDevice::forgetPicture(unsigned texture)
{
    std::lock_guard<std::mutex> lock(pictureAlphaMutex_);
    pictureAlpha_.erase(texture);
}

void GLDevice::deleteTexture(unsigned texture)
{
    if (glFunctionsLoaded() && texture) {
        flushQuads();
        // The entry goes before the GL name does. Once freed, the name may be given to a new
        // texture, whose own entry would then be erased here.
        forgetPicture(texture);
        GLuint t = texture;
        gl.DeleteTextures(1, &t);
    }
}

// Reads level 0 through readFbo_ and puts the former framebuffer binding back. Rows come in GL
// order, the first uploaded row first. When the texture cannot be attached as a colour buffer the
// result is false and bgra is left as it was.
bool GLDevice::readTexture(unsigned texture, int width, int height, std::vector<uint8_t>& bgra)
{
    if (!ready_ || !texture || width <= 0 || height <= 0)
        return false;
    flushQuads();
    GLint previous = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl.BindFramebuffer(GL_FRAMEBUFFER, readFbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        bgra.resize(size_t(width) * height * 4);
        gl.ReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    }
    // A texture still attached to readFbo_ would keep its storage after being deleted.
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, previous);
    return ok;
}

unsigned GLDevice::textureTarget(GLTextureKind kind)
{
    switch (kind) {
    case GLTextureKind::Cube: return GL_TEXTURE_CUBE_MAP;
    case GLTextureKind::Volume: return GL_TEXTURE_3D;
    case GLTextureKind::Flat: break;
    }
    return GL_TEXTURE_2D;
}

namespace {

// The RGBA form of DXT1 keeps its one-bit alpha. The 0 for Bgra8 is not reached from
// createTextureImages, which asks only for block layouts.
GLenum blockFormat(GLPixelLayout layout)
{
    switch (layout) {
    case GLPixelLayout::Dxt1: return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case GLPixelLayout::Dxt3: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    case GLPixelLayout::Dxt5: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    case GLPixelLayout::Bgra8: break;
    }
    return 0;
}

} // namespace

// Images come face by face, each with its levels from the largest down: a cube with 3 levels takes
// 18, and face 2, level 1 is images[7]. The alpha flag matters only for uncompressed layouts.
unsigned GLDevice::createTextureImages(GLTextureKind kind, GLPixelLayout layout, bool alpha, int levels,
                                       const std::vector<GLTextureImage>& images)
{
    const int faces = kind == GLTextureKind::Cube ? 6 : 1;
    const bool blocks = layout != GLPixelLayout::Bgra8;
    if (!glFunctionsLoaded() || levels <= 0 || images.size() != size_t(faces) * size_t(levels) ||
        (blocks && (!s3tc_ || kind == GLTextureKind::Volume)))
        return 0;
    const GLenum target = textureTarget(kind);
    // Errors left by earlier calls are drained, so the check after the uploads speaks for these
    // alone.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    GLuint t = 0;
    gl.GenTextures(1, &t);
    forgetPicture(t); // its alpha is not followed
    gl.BindTexture(target, t);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (int face = 0; face < faces; ++face)
        for (int level = 0; level < levels; ++level) {
            const GLTextureImage& image = images[size_t(face) * levels + level];
            const GLenum imageTarget = kind == GLTextureKind::Cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
            if (blocks)
                gl.CompressedTexImage2D(imageTarget, level, blockFormat(layout), image.width, image.height, 0,
                                        GLsizei(image.size), image.data);
            else if (kind == GLTextureKind::Volume)
                gl.TexImage3D(target, level, alpha ? GL_RGBA8 : GL_RGB8, image.width, image.height, image.depth, 0,
                              GL_BGRA, GL_UNSIGNED_BYTE, image.data);
            else
                gl.TexImage2D(imageTarget, level, alpha ? GL_RGBA8 : GL_RGB8, image.width, image.height, 0, GL_BGRA,
                              GL_UNSIGNED_BYTE, image.data);
        }
    // The level range ends at the last image given, so the chain can be complete; GL_LINEAR itself
    // samples the base level only.
    gl.TexParameteri(target, GL_TEXTURE_MAX_LEVEL, levels - 1);
    gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const bool ok = gl.GetError() == GL_NO_ERROR;
    gl.BindTexture(target, 0);
    if (!ok) {
        gl.DeleteTextures(1, &t);
        return 0;
    }
    return t;
}

// The sizes come from GL, not from the caller, and stay 0 on failure. Compressed levels are
// unpacked to BGRA by GetTexImage.
bool GLDevice::readTextureImage(unsigned texture, GLTextureKind kind, int face, int level,
                                std::vector<uint8_t>& bgra, int& width, int& height, int& depth)
{
    width = height = depth = 0;
    if (!glFunctionsLoaded() || !texture || level < 0 || face < 0 || face >= (kind == GLTextureKind::Cube ? 6 : 1))
        return false;
    flushQuads();
    const GLenum target = textureTarget(kind);
    const GLenum imageTarget = kind == GLTextureKind::Cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
    while (gl.GetError() != GL_NO_ERROR) {
    }
    gl.BindTexture(target, texture);
    GLint w = 0, h = 0, d = 1;
    gl.GetTexLevelParameteriv(imageTarget, level, GL_TEXTURE_WIDTH, &w);
    gl.GetTexLevelParameteriv(imageTarget, level, GL_TEXTURE_HEIGHT, &h);
    if (kind == GLTextureKind::Volume)
        gl.GetTexLevelParameteriv(imageTarget, level, GL_TEXTURE_DEPTH, &d);
    // A level that was not given reports zero width, or leaves w at 0 on an error, and so ends as
    // false.
    bool ok = w > 0 && h > 0 && d > 0;
    if (ok) {
        bgra.resize(size_t(w) * h * d * 4);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.GetTexImage(imageTarget, level, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
        ok = gl.GetError() == GL_NO_ERROR;
    }
    gl.BindTexture(target, 0);
    if (ok) {
        width = w;
        height = h;
        depth = d;
    }
    return ok;
}

bool GLDevice::createTarget(GLTarget& target, int width, int height, bool alpha, bool depth)
{
    // Overwritten without freeing, so a target that still holds GL objects has to go through
    // deleteTarget first.
    target = GLTarget();
    if (!ready_ || width <= 0 || height <= 0)
        return false;
    target.width = width;
    target.height = height;
    target.alpha = alpha;
    target.texture = createTexture(width, height, alpha, nullptr);
    if (!target.texture)
        return false;
    GLint previous = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl.GenFramebuffers(1, &target.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    if (depth) {
        gl.GenRenderbuffers(1, &target.depth);
        gl.BindRenderbuffer(GL_RENDERBUFFER, target.depth);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
    bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, previous);
    // deleteTarget skips the names that are 0, so it also clears up a target made without depth.
    if (!ok)
        deleteTarget(target);
    return ok;
}

void GLDevice::deleteTarget(GLTarget& target)
{
    if (glFunctionsLoaded()) {
        // Compared by address: the device must not keep pointing at a target that is about to be
        // emptied.
        if (target_ == &target)
            bindTarget(nullptr);
        if (target.framebuffer)
            gl.DeleteFramebuffers(1, &target.framebuffer);
        if (target.depth)
            gl.DeleteRenderbuffers(1, &target.depth);
        deleteTexture(target.texture);
    }
    target = GLTarget();
}

// Keeps the pointer, not a copy, so the target must stay in place while bound. Null, or a target
// without a framebuffer, selects the back buffer.
void GLDevice::bindTarget(const GLTarget* target)
{
    if (!ready_)
        return;
    flushQuads();
    target_ = target && target->framebuffer ? target : nullptr;
    gl.BindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->framebuffer : 0);
    surfaceW_ = target_ ? target_->width : backW_;
    surfaceH_ = target_ ? target_->height : backH_;
    setViewport(0, 0, surfaceW_, surfaceH_);
}

void GLDevice::setBackBufferSize(int width, int height)
{
    flushQuads();
    backW_ = width;
    backH_ = height;
    // While a target is bound the surface keeps its size; bindTarget(nullptr) picks up the new
    // back buffer size later.
    if (!target_) {
        surfaceW_ = width;
        surfaceH_ = height;
    }
}

} // namespace Platform
