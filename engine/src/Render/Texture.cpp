/*
 * Loads pictures, keeps their drawn size apart from their texture size, and draws them whole, as
 * colour with a separate alpha picture, or as pieces of an atlas. A description first yields sizes
 * only; the pixels are decoded and uploaded later, when a bind needs them. Sizes are settled in a
 * fixed order: drawn size, hit mask, pixel conversion, padding, then the coordinate scales and
 * prescaling. A picture that cannot be loaded is replaced by a checker of a matching size.
 * Decoding and uploading share one set of decode buffers, guarded by a lock, and a piece takes its
 * GPU state from its atlas when bound.
 */
#include "Render/Texture.h"

#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Render/DecodeBuffers.h"
#include "Render/FileAccess.h"
#include "Render/ImageLoader.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceImpl.h"
#include "Render/RenderDeviceInterface.h"
#include "math/MathUtils.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <set>

namespace Render {

namespace {

bool pow2Only() { return device && device->IsPow2Only(); }

RenderDeviceImpl* implDevice() { return dynamic_cast<RenderDeviceImpl*>(device); }

// A description attribute's text; an attribute without a value reads as "".
bool attributeText(const Core::XmlNode* element, const char* name, std::string& out)
{
    if (!element)
        return false;
    const rapidxml::xml_attribute<char>* a = element->first_attribute(name);
    if (!a)
        return false;
    out.assign(a->value(), a->value_size());
    return true;
}

// Pads own pixels (rows bottom first) with zero columns and rows up to
// powers of two, for pictures handed over whole rather than decoded.
void padPixels(Image& image)
{
    // Compressed pictures have no plain rows to move, so they are left alone, as are empty ones.
    if (image.compressed != 0 || image.bytesPerPixel <= 0 || image.width == 0 || image.height == 0)
        return;
    const unsigned w = static_cast<unsigned>(math::NextPowerOfTwo(static_cast<int>(image.width)));
    const unsigned h = static_cast<unsigned>(math::NextPowerOfTwo(static_cast<int>(image.height)));
    if (w == image.width && h == image.height)
        return;
    const std::size_t bpp = static_cast<std::size_t>(image.bytesPerPixel);
    const std::size_t oldStride = image.width * bpp, newStride = w * bpp;
    // Fewer bytes than the sizes call for would make the row copy read past the end, so such an
    // image stays unpadded.
    if (image.pixels.size() < oldStride * image.height)
        return;
    // A 100 x 50 picture of 4 bytes a pixel becomes 128 x 64, its stride growing from 400 to 512
    // bytes. The picture stays at the lower left; the new columns on its right and the rows above
    // it are zero.
    std::vector<unsigned char> padded(newStride * h, 0);
    for (unsigned y = 0; y < image.height; ++y)
        std::memcpy(&padded[y * newStride], &image.pixels[y * oldStride], oldStride);
    image.pixels.swap(padded);
    image.width = w;
    image.height = h;
}

// A missing or unreadable picture is drawn as a checker of these colours
// (blue, green, red, alpha), so the control that shows it is seen and can
// be clicked; cells of 8 pixels, 64 pixels a side when nothing tells the
// picture's size.
const unsigned char kStandInLight[4] = {255, 0, 255, 255};
const unsigned char kStandInDark[4] = {64, 64, 64, 255};
const int kStandInCell = 8;
const int kStandInSide = 64;

Image checkerImage(int width, int height)
{
    Image image;
    image.width = unsigned(width);
    image.height = unsigned(height);
    image.bytesPerPixel = 4;
    image.format = kFormat8888;
    image.hasAlpha = false;
    image.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixel (8, 0) is in cell (1, 0), whose sum is odd, so it is dark; pixel (8, 8) is in
            // cell (1, 1) and is light.
            const bool light = ((x / kStandInCell) + (y / kStandInCell)) % 2 == 0;
            std::memcpy(&image.pixels[(std::size_t(y) * width + x) * 4], light ? kStandInLight : kStandInDark, 4);
        }
    return image;
}

// Whether a picture file of the name is there to try, without a log line.
bool pictureFileThere(const std::string& file)
{
    std::string found = file, alpha;
    return LoadTextureImage(found, alpha) != kImageNone;
}

// The picture files found but not decodable in this run, which were logged
// then: they are not decoded again (a group goes up many times).
std::mutex undecodableLock;
std::set<std::string>& undecodableFiles()
{
    static std::set<std::string> files;
    return files;
}

bool isUndecodable(const std::string& file)
{
    std::lock_guard<std::mutex> guard(undecodableLock);
    return undecodableFiles().count(file) != 0;
}

void noteFailedPicture(const std::string& file)
{
    // Asked before the lock is taken, so that other threads do not wait for the file lookup.
    if (!pictureFileThere(file))
        return; // missing: looked for again, in case it comes
    std::lock_guard<std::mutex> guard(undecodableLock);
    undecodableFiles().insert(file);
}

// Each of these maps the largest input to 255 exactly: 15 * 17 = 255. For 5 and 6 bits, half the
// divisor is added to round to nearest, so the 5 bit value 16 gives 4095 / 31 = 132, not 131.
unsigned char expand4(unsigned v) { return static_cast<unsigned char>((v & 15u) * 17u); }
unsigned char expand5(unsigned v) { return static_cast<unsigned char>(((v & 31u) * 255u + 15u) / 31u); }
unsigned char expand6(unsigned v) { return static_cast<unsigned char>(((v & 63u) * 255u + 31u) / 63u); }

// The 16- and 8-bit pixel types back to four-byte pixels for a device that
// samples BGRA only; the reduced precision stays visible, as intended.
void widenPixels(const unsigned char* src, std::size_t count, int format, std::vector<unsigned char>& out)
{
    out.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char* d = &out[i * 4];
        unsigned v = src[i * 2] | (src[i * 2 + 1] << 8);
        switch (format) {
        case kFormat4444:
            // The top bits go to the first output byte: 0xF00F becomes 255, 0, 0, 255.
            d[0] = expand4(v >> 12); d[1] = expand4(v >> 8); d[2] = expand4(v >> 4); d[3] = expand4(v);
            break;
        case kFormat5551:
            // The single alpha bit gives either full or no opacity.
            d[0] = expand5(v >> 11); d[1] = expand5(v >> 6); d[2] = expand5(v >> 1); d[3] = (v & 1u) ? 255 : 0;
            break;
        case kFormat565:
            d[0] = expand5(v >> 11); d[1] = expand6(v >> 5); d[2] = expand5(v); d[3] = 255;
            break;
        case kFormatAlpha:
            d[0] = d[1] = d[2] = 255; d[3] = src[i];
            break;
        default: // grey
            d[0] = d[1] = d[2] = src[i]; d[3] = 255;
            break;
        }
    }
}

} // namespace

int PixelTypeFromText(const std::string& text)
{
    static const char* const names[] = {"default", "8888", "888", "4444", "5551", "565", "gray8", "alpha",
                                        "compressed"};
    // The index itself is the result and is stored as the pixel type, which other code here sets
    // from the kFormat constants, so the order of the names has to agree with them. An unknown
    // word reads as 0, like "default".
    for (int i = 0; i < 9; ++i)
        if (text == names[i])
            return i;
    return 0;
}

// ---------------------------------------------------------------- Texture

Texture::Texture()
{
    alpha = false;
    addressMode = 1;
    filter = true;
    colorOp = 1;
}

std::unique_ptr<Texture> Texture::TextureFromPath(const std::string& path, bool hitMaskWanted, int alphaLimit)
{
    std::unique_ptr<Texture> t(new Texture());
    t->path = path;
    t->id = path;
    // Set before Load, which builds the hit mask while the alpha values are at hand.
    t->hitMaskWanted_ = hitMaskWanted;
    t->alphaLimit_ = alphaLimit;
    if (!path.empty())
        t->Load(std::string());
    return t;
}

Texture::~Texture()
{
    if (!device)
        return;
    // The device was given this object's address, so it has to forget it before the object goes.
    if (registered_)
        device->UnregisterTexture(this);
    // Releasing here keeps the device from holding a GPU name or a bound
    // pointer of a texture that no longer exists.
    if (current)
        device->ClearBinding();
    // A texture that never went up may still hold a count of failed binds
    // for the log.
    if (handle || bindFailed)
        device->ReleaseTexture(*this);
}

bool Texture::IsUvScaled() const { return uvScaled_; }

void Texture::ScaleUv(FPoint& uv) const
{
    if (!uvScaled_)
        return;
    uv.x *= uScale_;
    uv.y *= vScale_;
}

void Texture::ScaleUvQuad(math::Vector3&, math::Vector3&, math::Vector3&, math::Vector3&, FRect& uv) const
{
    // A plain picture fills its whole area, so only the coordinates change and the four corners
    // stay as they are. The position rectangle is a dummy.
    FRect unused;
    ScaleUvRect(unused, uv);
}

void Texture::ScaleUvRect(FRect&, FRect& uv) const
{
    if (!uvScaled_)
        return;
    uv.xStart *= uScale_;
    uv.xEnd *= uScale_;
    uv.yStart *= vScale_;
    uv.yEnd *= vScale_;
}

void Texture::Upload(bool freeImage)
{
    if (!device)
        return;
    // The pixels may still be in the shared decode buffer, which another thread's load could
    // overwrite during the upload.
    auto lock = DecodeBuffers::Instance().lock();
    device->Upload(*this);
    if (freeImage) {
        // clear alone would keep the memory, hence shrink_to_fit. Only the pixel bytes go: the
        // image keeps its size, format and mask flag, so hit tests go on working.
        image_.pixels.clear();
        image_.pixels.shrink_to_fit();
        staging_.clear();
        staging_.shrink_to_fit();
    }
}

void Texture::Bind(int stage, int mode)
{
    if (device)
        device->Bind(this, stage, mode);
}

void Texture::BindStage0Mode2()
{
    if (device)
        device->Bind(this, 0, 2);
}

void Texture::Release()
{
    if (device)
        device->ReleaseTexture(*this);
}

void Texture::setBitmapSize(int pictureWidth, int pictureHeight)
{
    // Each axis is decided on its own, and an override of 0 means none: with only a width of 200
    // set, a 100 x 50 picture is drawn 200 x 50.
    bitmapWidth_ = overrideWidth_ ? overrideWidth_ : pictureWidth;
    bitmapHeight_ = overrideHeight_ ? overrideHeight_ : pictureHeight;
}

void Texture::finishSizes(int texWidth, int texHeight)
{
    // The scales are taken before prescaling, which multiplies drawn and texture size alike and so
    // leaves their ratio alone. A 100 pixel picture in a 128 pixel texture has uScale_ 0.78125; a
    // prescale of 0.5 then makes the sizes 50 and 64.
    textureWidth_ = texWidth;
    textureHeight_ = texHeight;
    // A picture of size 0 has no scale: it keeps 1 and draws nothing useful.
    uScale_ = texWidth > 0 ? float(bitmapWidth_) / float(texWidth) : 1.0f;
    vScale_ = texHeight > 0 ? float(bitmapHeight_) / float(texHeight) : 1.0f;
    if (uScale_ != 1.0f || vScale_ != 1.0f)
        uvScaled_ = true;
    if (prescaleX_ != 1.0f) {
        bitmapWidth_ = int(float(bitmapWidth_) * prescaleX_);
        textureWidth_ = int(float(textureWidth_) * prescaleX_);
    }
    if (prescaleY_ != 1.0f) {
        bitmapHeight_ = int(float(bitmapHeight_) * prescaleY_);
        textureHeight_ = int(float(textureHeight_) * prescaleY_);
    }
}

void Texture::buildHitMask(Image& maskImage, const std::string& picturePath, bool pictureCompressed)
{
    const std::string maskFile = Core::RemoveExtension(picturePath) + ".alphamap";
    // The callers run this after setBitmapSize and before finishSizes, so these are still the
    // sizes before prescaling. Called later, the prescale would be applied twice.
    const unsigned w = unsigned(std::max(bitmapWidth_, 0)), h = unsigned(std::max(bitmapHeight_, 0));
    // A mask file holds the picture's own size; a prescaled picture needs a
    // mask of another size, so it is built from the alpha then (when the
    // picture has alpha) rather than left all clear and unclickable.
    const bool prescaled = int(float(w) * prescaleX_) != int(w) || int(float(h) * prescaleY_) != int(h);
    if (FileExists(maskFile) && !prescaled)
        maskImage.LoadHitMask(maskFile, w, h, prescaleX_, prescaleY_);
    else if (!pictureCompressed)
        maskImage.MakeHitMask(alphaLimit_, w, h, prescaleX_, prescaleY_);
}

bool Texture::loadPicture(const std::string& file)
{
    // Starts from an empty image, so that nothing of an earlier picture remains when the load
    // fails.
    image_ = Image();
    // The failure was logged when it was found: a picture still missing, or
    // there but undecodable, is not tried again with another line.
    if (pictureFailed_ && (isUndecodable(file) || !pictureFileThere(file)))
        return false;
    image_.Load(file);
    pictureFailed_ = image_.width == 0 || image_.height == 0;
    if (pictureFailed_)
        noteFailedPicture(file);
    return !pictureFailed_;
}

void Texture::standInSize(int& w, int& h) const
{
    // On each axis the override comes first, then the size last read from the picture, then 64.
    w = overrideWidth_ > 0 ? overrideWidth_ : describedWidth_ > 0 ? describedWidth_ : kStandInSide;
    h = overrideHeight_ > 0 ? overrideHeight_ : describedHeight_ > 0 ? describedHeight_ : kStandInSide;
}

void Texture::useStandIn()
{
    int w = 0, h = 0;
    standInSize(w, h);
    image_ = checkerImage(w, h);
    setBitmapSize(w, h);
    if (pow2Only())
        padPixels(image_);
    alpha = false;
    sizesFromImage();
}

std::string Texture::fileToLoad(const std::string& argument)
{
    // Only an empty path is filled in. A later call with another name loads that file but leaves
    // the path as it was.
    if (path.empty())
        path = argument;
    return argument.empty() ? path : argument;
}

void Texture::sizesFromImage()
{
    width = int(image_.width);
    height = int(image_.height);
    finishSizes(width, height);
}

void Texture::Load(const std::string& argument)
{
    const std::string file = fileToLoad(argument);
    if (file.empty())
        return;
    auto lock = DecodeBuffers::Instance().lock();
    if (!loadPicture(file)) {
        useStandIn();
        return;
    }
    describedWidth_ = int(image_.width);
    describedHeight_ = int(image_.height);
    setBitmapSize(int(image_.width), int(image_.height));
    // Built before the conversion, which may reduce or drop the alpha values the mask is made
    // from, and before padding, while the rows still have the picture's own width.
    if (hitMaskWanted_)
        buildHitMask(image_, file, image_.compressed != 0);
    image_.ConvertPixelFormat(pixelType_);
    if (pow2Only())
        PadToPowerOfTwo(image_);
    alpha = image_.hasAlpha;
    sizesFromImage();
}

void Texture::SetImage(const Image& source)
{
    image_.width = source.width;
    image_.height = source.height;
    image_.bytesPerPixel = source.bytesPerPixel;
    image_.format = source.format;
    image_.hasAlpha = source.hasAlpha;
    // The pixels are copied, so the source may be changed or dropped afterwards.
    image_.pixels = source.pixels;
    setBitmapSize(int(image_.width), int(image_.height));
    if (pow2Only())
        padPixels(image_);
    alpha = image_.hasAlpha;
    sizesFromImage();
}

void Texture::LoadImageFile(const std::string& file)
{
    if (path.empty())
        path = file;
    int w = 0, h = 0;
    bool hasAlpha = false;
    // A miss is logged here; the upload then draws the stand-in without
    // another line.
    pictureFailed_ = !GetPictureInfo(file, w, h, hasAlpha);
    if (pictureFailed_)
        noteFailedPicture(file);
    // Stored before standInSize, which reads them. When the size is unknown they are 0 and the
    // side of 64 applies.
    describedWidth_ = w;
    describedHeight_ = h;
    // The stand-in's size, so that a control laid out before the upload
    // has a place to be seen and pressed.
    if (pictureFailed_)
        standInSize(w, h);
    alpha = hasAlpha;
    setBitmapSize(w, h);
    // Works out the size that padding will give the texture, 128 for a width of 100, so that the
    // scales are right before any pixels are loaded.
    const int tw = pow2Only() ? math::NextPowerOfTwo(w) : w;
    const int th = pow2Only() ? math::NextPowerOfTwo(h) : h;
    width = tw;
    height = th;
    finishSizes(tw, th);
}

void Texture::AdoptReadBack(int pictureWidth, int pictureHeight)
{
    alpha = image_.hasAlpha;
    // The image holds the size of the texture, padding included, so the drawn size has to come
    // from the caller.
    setBitmapSize(pictureWidth, pictureHeight);
    sizesFromImage();
}

bool Texture::IsTransparent(int x, int y) const { return transparentIn(image_, x, y); }

bool Texture::transparentIn(const Image& maskImage, int x, int y) const
{
    // Columns 0 .. width - 1 and rows 0 .. height - 1 are the picture.
    if (x < 0 || y < 0 || x >= bitmapWidth_ || y >= bitmapHeight_)
        return true;
    // Without a mask the whole rectangle counts as solid and can be hit everywhere.
    if (!hitMaskWanted_ || !maskImage.hasHitMask)
        return false;
    // Outside the mask (its right and top edge) counts as transparent.
    return maskImage.IsTransparent(x, y);
}

void Texture::ReadDescription(const Core::XmlNode* element)
{
    hitMaskWanted_ = false;
    std::string text, picture;
    const bool hasPath = attributeText(element, "path", picture);
    filter = !(attributeText(element, "filter", text) && text == "NEAREST");
    // A limit asks for a mask by itself and makes "biteMask" go unread. With "biteMask" alone the
    // limit is 1.
    if (attributeText(element, "alphaLimit", text)) {
        alphaLimit_ = Core::StrToInt(text);
        hitMaskWanted_ = true;
    } else if (attributeText(element, "biteMask", text)) {
        hitMaskWanted_ = Core::TextToBool(text);
        alphaLimit_ = 1;
    }
    // Mipmaps and pixel type fall back to a default when not given, while compression, prescale
    // and size overrides keep the value they had.
    mipmaps_ = attributeText(element, "mipmaps", text) ? Core::StrToInt(text) : 1;
    if (attributeText(element, "compress", text))
        compress_ = Core::TextToBool(text);
    pixelType_ = attributeText(element, "pixelType", text) ? PixelTypeFromText(text) : 0;
    // The common factor is read first, so that the factors of single axes can replace it:
    // "prescale" 2 with "prescale_y" 1 gives 2 and 1.
    if (attributeText(element, "prescale", text))
        prescaleX_ = prescaleY_ = Core::StrToFloat(text);
    if (attributeText(element, "prescale_x", text))
        prescaleX_ = Core::StrToFloat(text);
    if (attributeText(element, "prescale_y", text))
        prescaleY_ = Core::StrToFloat(text);
    if (attributeText(element, "width", text))
        overrideWidth_ = Core::StrToInt(text);
    if (attributeText(element, "height", text))
        overrideHeight_ = Core::StrToInt(text);
    // Comes last because the sizes worked out there depend on the overrides and prescales read
    // above. The path is set first, as LoadImageFile fills it only when empty.
    if (hasPath) {
        path = picture;
        LoadImageFile(picture);
    }
}

void Texture::SetFilter(int value) { filter = value != 0; }

void Texture::SetAddressMode(int value) { addressMode = value; }

void Texture::SetDeviceRegistered(bool on)
{
    // Remembered even without a device, since the destructor goes by this flag.
    registered_ = on;
    if (!device)
        return;
    if (on)
        device->RegisterTexture(this);
    else
        device->UnregisterTexture(this);
}

void Texture::RefreshPixels()
{
    if (RenderDeviceImpl* d = implDevice())
        d->RefreshTexture(*this);
}

bool Texture::loadAndUploadForBind()
{
    // The empty argument makes Load use the stored path. The result is true even when the picture
    // failed, as the checker then goes up in its place.
    Load(std::string());
    Upload(true);
    return true;
}

const void* Texture::uploadPixels() const
{
    // Null means there are no plain pixels to send; compressed pictures go through uploadBlocks
    // instead.
    if (image_.compressed != 0 || image_.width == 0 || image_.height == 0)
        return nullptr;
    const std::size_t count = std::size_t(image_.width) * image_.height;
    const std::size_t bpp = std::size_t(std::max(image_.bytesPerPixel, 0));
    const unsigned char* source = nullptr;
    if (!image_.pixels.empty()) {
        // Own pixels too short for the stated size are refused, so that the reader does not run
        // past their end.
        if (image_.pixels.size() < count * bpp)
            return nullptr;
        source = image_.pixels.data();
    } else {
        // The picture is still (or again) in the decode buffer.
        if (!DecodeBuffers::fits(count, 4))
            return nullptr;
        source = DecodeBuffers::Instance().main();
    }
    // Four-byte pixels are passed on without a copy. The pointer may lead into the shared decode
    // buffer, so the caller should hold its lock while using it.
    if (bpp == 4)
        return source;
    // Only 1 and 2 byte formats can be widened; 3 byte pixels give null.
    if (bpp != 1 && bpp != 2)
        return nullptr;
    widenPixels(source, count, image_.format, staging_);
    return staging_.data();
}

DeviceTexture::Blocks Texture::uploadBlocks() const
{
    Blocks blocks;
    // For an uncompressed picture the blocks stay empty, so at most one of uploadPixels and
    // uploadBlocks has data.
    if (image_.compressed == 0 || image_.dataSize <= 0)
        return blocks;
    blocks.fourCC = image_.compressed;
    blocks.mipCount = image_.mipmapCount;
    if (!image_.pixels.empty()) {
        blocks.data = image_.pixels.data();
        // The stated size is cut to the bytes really held, here and for the decode buffer below.
        blocks.size = std::min(image_.pixels.size(), std::size_t(image_.dataSize));
    } else {
        // The picture is still (or again) in the decode buffer.
        blocks.data = DecodeBuffers::Instance().main();
        blocks.size = std::min(DecodeBuffers::kBufferSize, std::size_t(image_.dataSize));
    }
    return blocks;
}

// -------------------------------------------------------------- draw family

void Texture::DrawMirroredF(const FPoint& p, int kind)
{
    Bind(0, 0);
    FPoint at = p;
    // The whole texture is drawn, padding included, so the quad is moved by the padding: -28 for a
    // 100 pixel picture in a 128 pixel texture. Kind 1 applies the width's padding to y, and kind
    // 3 the height's padding to x.
    if (kind == 1)
        at.y += float(bitmapWidth_ - textureWidth_);
    else if (kind == 2)
        at.x += float(bitmapWidth_ - textureWidth_);
    else if (kind == 3)
        at.x += float(bitmapHeight_ - textureHeight_);
    DrawRectRotatedF(at.x, at.y, float(textureWidth_), float(textureHeight_), kind);
}

void Texture::DrawAtF(const FPoint& p)
{
    Bind(0, 0);
    // Draws just the part of the texture that holds the picture, at the picture's size, so no
    // padding shows.
    DrawRectFUV(p.x, p.y, float(bitmapWidth_), float(bitmapHeight_), FRect(0, uScale_, 0, vScale_));
}

void Texture::DrawFloatRectUV(float x, float y, float w, float h, const FRect& uv)
{
    Bind(0, 0);
    DrawRectFUV(x, y, w, h, uv);
}

void Texture::DrawRectUVRect(const IRect& r, const FRect& uv)
{
    Bind(0, 0);
    // The namespace is needed: the bare name would find this member function first.
    Render::DrawRectUVRect(r, uv);
}

void Texture::DrawRectUV(const IRect& r, float uStart, float uEnd, float vStart, float vEnd)
{
    Bind(0, 0);
    Render::DrawRectUV(r, uStart, uEnd, vStart, vEnd);
}

void Texture::DrawMirrored(const IPoint& p, int kind)
{
    Bind(0, 0);
    IPoint at = p;
    if (kind == 1)
        at.y += bitmapWidth_ - textureWidth_;
    else if (kind == 2)
        at.x += bitmapWidth_ - textureWidth_;
    else if (kind == 3)
        at.x += bitmapHeight_ - textureHeight_;
    DrawRectRotated(IRect(at, textureWidth_, textureHeight_), kind);
}

void Texture::DrawInRect(const IPoint& offset, const IRect& r)
{
    Bind(0, 0);
    DrawRect(r.MovedBy(offset.x, offset.y));
}

void Texture::DrawAt(const IPoint& p)
{
    Bind(0, 0);
    Render::DrawRectUV(IRect(p, bitmapWidth_, bitmapHeight_), 0, uScale_, 0, vScale_);
}

void Texture::Draw(int x, int y)
{
    Bind(0, 0);
    DrawRectXYWH(x, y, bitmapWidth_, bitmapHeight_, 0, uScale_, 0, vScale_);
}

void Texture::DrawScaledF(const FPoint& p, float sx, float sy)
{
    Bind(0, 0);
    // Size and factor multiply to the wanted extent: a 100 pixel picture in a 128 pixel texture at
    // sx 0.5 passes 128 and 0.390625, whose product is 50.
    DrawRectFScaled(p.x, p.y, float(textureWidth_), float(textureHeight_), uScale_ * sx, vScale_ * sy);
}

void Texture::DrawScaled(const IPoint& p, float sx, float sy)
{
    Bind(0, 0);
    DrawRectScaled(IRect(p, textureWidth_, textureHeight_), uScale_ * sx, vScale_ * sy);
}

// -------------------------------------------------------- CombinedTexture

CombinedTexture::~CombinedTexture() = default;

void CombinedTexture::Bind(int, int)
{
    if (!device)
        return;
    // The stage and mode asked for are ignored: the colour goes to stage 0 and the alpha texture,
    // if there is one, to stage 1.
    device->Bind(this, 0, 0);
    if (alphaTexture)
        device->Bind(alphaTexture, 1, 1);
}

void CombinedTexture::BindStage0Mode2()
{
    // The mask comes from the alpha texture; without one the colour texture stands in for it.
    if (device)
        device->BindMask(alphaTexture ? alphaTexture : static_cast<DeviceTexture*>(this));
}

void CombinedTexture::Release()
{
    if (!device)
        return;
    device->ReleaseTexture(*this);
    if (alphaTexture)
        device->ReleaseTexture(*alphaTexture);
    alphaTexture = nullptr;
}

void CombinedTexture::Load(const std::string& argument)
{
    const std::string file = fileToLoad(argument);
    if (file.empty())
        return;
    auto lock = DecodeBuffers::Instance().lock();
    if (!loadPicture(file)) {
        // The alpha picture would only give the hit mask: the stand-in is
        // hit everywhere.
        useStandIn();
        alphaImage_ = Image();
        alphaTexture = nullptr;
        if (device && !handle)
            device->Upload(*this);
        return;
    }
    // With no pixel type asked for, the colour picture is reduced to 888, as its transparency is
    // read from the separate alpha picture. Smaller formats are left as they are.
    if ((image_.format == kFormat8888 || image_.format == kFormat888) && pixelType_ == 0)
        pixelType_ = kFormat888;
    setBitmapSize(int(image_.width), int(image_.height));
    image_.ConvertPixelFormat(pixelType_);
    // Padded before the upload, so the colour texture has the size the UV
    // scales below are computed for.
    if (pow2Only())
        PadToPowerOfTwo(image_);
    alpha = image_.hasAlpha;
    width = int(image_.width);
    height = int(image_.height);
    // Uploaded before the alpha picture is loaded, because the colour pixels may still be in the
    // decode buffer that the next load could use.
    if (device && !handle)
        device->Upload(*this);

    alphaImage_ = Image();
    // For "face.png" the alpha picture is looked up as "face!a".
    alphaImage_.Load(Core::RemoveExtension(file) + "!a");
    const bool alphaFound = alphaImage_.width > 0 && alphaImage_.height > 0;
    // Of a full colour picture only the alpha channel is kept; another format stays what it is.
    const int alphaType = alphaImage_.format == kFormat8888 ? kFormatAlpha : alphaImage_.format;
    if (hitMaskWanted_ && alphaFound)
        buildHitMask(alphaImage_, file, image_.compressed != 0);
    alphaImage_.ConvertPixelFormat(alphaType);
    if (pow2Only() && alphaFound)
        PadToPowerOfTwo(alphaImage_);
    // The device makes no texture of its own from a picture, so the alpha
    // texture stays absent and the alpha picture serves the hit mask only.
    alphaTexture = nullptr;
    // Left until the hit mask is built, because it applies the prescale to the drawn size that the
    // mask is made from.
    finishSizes(int(image_.width), int(image_.height));
}

bool CombinedTexture::IsTransparent(int x, int y) const { return transparentIn(alphaImage_, x, y); }

// --------------------------------------------------------- PartialTexture

namespace {

// A piece is described against the atlas's described size; the atlas may have
// been loaded at another size, and each axis follows it on its own.
void scaleAll(float k, std::initializer_list<int*> values)
{
    // The result is cut to a whole number: with an atlas described as 1024 wide but loaded at 512,
    // k is 0.5 and an x of 101 becomes 50.
    for (int* value : values)
        *value = int(float(*value) * k);
}

} // namespace

PartialTexture::PartialTexture(Texture* atlas, int x, int y, int w, int h, int ox, int oy, int fullW, int fullH,
                               int atlasW, int atlasH)
    : atlas_(atlas), x_(x), y_(y), w_(w), h_(h), ox_(ox), oy_(oy), fullW_(fullW), fullH_(fullH), atlasW_(atlasW),
      atlasH_(atlasH)
{
    // The atlas size is read once, here, so the atlas needs its sizes before pieces of it are
    // made. Without an atlas the size counts as 0.
    const int atlasBitmapW = atlas ? atlas->bitmapWidth() : 0;
    const int atlasBitmapH = atlas ? atlas->bitmapHeight() : 0;
    bitmapWidth_ = textureWidth_ = fullW_;
    bitmapHeight_ = textureHeight_ = fullH_;
    // A described size of 0 means the numbers are already in pixels of the loaded atlas, and it
    // also avoids a division by zero.
    if (atlasW_ != 0)
        scaleAll(float(atlasBitmapW) / float(atlasW_), {&bitmapWidth_, &textureWidth_, &x_, &w_, &ox_, &fullW_});
    // Replaced only after the factor above has used the described size. From here on the member is
    // the real atlas size, the divisor of the coordinate formulas.
    atlasW_ = atlasBitmapW;
    if (atlasH_ != 0)
        scaleAll(float(atlasBitmapH) / float(atlasH_), {&bitmapHeight_, &textureHeight_, &y_, &h_, &oy_, &fullH_});
    atlasH_ = atlasBitmapH;
    // Set even when the piece covers the whole atlas, so that callers who check the flag do
    // convert their coordinates.
    uvScaled_ = true;
}

void PartialTexture::ScaleUv(FPoint& uv) const
{
    // Rows count from the top in y_ and oy_ but from the bottom in v, hence the mixed signs. Take
    // a 100 x 50 picture whose 60 x 30 piece has offset (20, 10) and lies at (40, 20) in a 200 x
    // 100 atlas: u 0.2 gives 40 / 200 = 0.2, and v 0.8 gives 80 / 100 = 0.8.
    const float W = float(fullW_), H = float(fullH_), M = float(atlasW_), N = float(atlasH_);
    uv.x = (W * uv.x + float(x_) - float(ox_)) / M;
    uv.y = (float(oy_) - float(y_) - H + N + H * uv.y) / N;
    if (atlas_)
        atlas_->ScaleUv(uv);
}

void PartialTexture::ScaleUvRect(FRect& position, FRect& uv) const
{
    const float W = float(fullW_), H = float(fullH_), M = float(atlasW_), N = float(atlasH_);
    const float x = float(x_), y = float(y_), w = float(w_), h = float(h_), ox = float(ox_), oy = float(oy_);
    // The part of the full picture that the piece really covers. In the example of ScaleUv this is
    // 0.2 to 0.8 on both axes; the rest is a border without pixels in the atlas.
    const float uLeft = ox / W, uRight = (ox + w) / W, vBottom = (H - oy - h) / H, vTop = (H - oy) / H;
    // The request lies wholly in the border, or just touches the piece, so both rectangles shrink
    // to nothing.
    if (uRight <= uv.xStart || uLeft >= uv.xEnd || vTop <= uv.yStart || vBottom >= uv.yEnd) {
        position.xEnd = position.xStart;
        position.yEnd = position.yStart;
        uv.xEnd = uv.xStart;
        uv.yEnd = uv.yStart;
        return;
    }
    float sx = 0.0f, sy = 0.0f;
    // Drawn units per picture pixel, needed only when some border is cut off: the 100 pixel
    // picture drawn 200 wide gives 2.
    if (uv.xStart < uLeft || uRight < uv.xEnd)
        sx = (position.xEnd - position.xStart) / ((uv.xEnd - uv.xStart) * W);
    const float uStart = uv.xStart, uEnd = uv.xEnd;
    if (uLeft > uStart) {
        // As ox / uLeft equals W, this is the cut border in picture pixels times sx. In the
        // example, a full request at natural size moves the left edge by 20 and the right edge
        // back by 20, leaving 20 to 80.
        position.xStart += (uLeft - uStart) / uLeft * ox * sx;
        uv.xStart = x / M;
    } else {
        uv.xStart = (uStart * W + x - ox) / M;
    }
    if (uRight < uEnd) {
        position.xEnd -= sx * (uEnd - uRight) / (1.0f - uRight) * (W - w - ox);
        uv.xEnd = (w + x) / M;
    } else {
        uv.xEnd = (uEnd * W + x - ox) / M;
    }
    if (uv.yStart < vBottom || vTop < uv.yEnd)
        sy = (position.yEnd - position.yStart) / ((uv.yEnd - uv.yStart) * H);
    const float vStart = uv.yStart, vEnd = uv.yEnd;
    if (vBottom > vStart) {
        // The same trim for the rows: the bottom border is H - oy - h = 10 pixels and the top
        // border oy = 10, so a height of 0 to 50 becomes 10 to 40.
        position.yStart += (vBottom - vStart) / vBottom * (H - oy - h) * sy;
        uv.yStart = (N - h - y) / N;
    } else {
        uv.yStart = (N + oy - H - y + H * vStart) / N;
    }
    if (vTop < vEnd) {
        position.yEnd -= sy * (vEnd - vTop) / (1.0f - vTop) * oy;
        uv.yEnd = (N - y) / N;
    } else {
        uv.yEnd = (N + oy - H - y + H * vEnd) / N;
    }
    // So far the coordinates are fractions of the atlas picture. The atlas adds its own padding:
    // for 200 pixels in a 256 pixel texture, 0.5 becomes 0.390625.
    if (atlas_)
        atlas_->ScaleUvRect(position, uv);
}

void PartialTexture::ScaleUvQuad(math::Vector3& bl, math::Vector3& br, math::Vector3& tl, math::Vector3& tr,
                                 FRect& uv) const
{
    const float W = float(fullW_), H = float(fullH_), M = float(atlasW_), N = float(atlasH_);
    const float x = float(x_), y = float(y_), w = float(w_), h = float(h_), ox = float(ox_), oy = float(oy_);
    const float uLeft = ox / W, uRight = (ox + w) / W, vBottom = (H - oy - h) / H, vTop = (H - oy) / H;
    if (uRight <= uv.xStart || uLeft >= uv.xEnd || vTop <= uv.yStart || vBottom >= uv.yEnd) {
        // Nothing of the piece is asked for, so all corners fall together and the quad has no
        // area.
        br = tl = tr = bl;
        uv.xEnd = uv.xStart;
        uv.yEnd = uv.yStart;
        return;
    }
    const float uStart = uv.xStart, uEnd = uv.xEnd;
    if (uStart < uLeft || uRight < uEnd) {
        const float span = (uEnd - uStart) * W;
        // The steps for one picture pixel along the bottom and top edges. Working with edge
        // vectors lets the quad be turned or slanted; both are taken before any corner moves.
        const math::Vector3 eb = (br - bl) / span, et = (tr - tl) / span;
        if (uLeft > uStart) {
            const float a = (uLeft - uStart) / uLeft * ox;
            bl += eb * a;
            tl += et * a;
        }
        if (uRight < uEnd) {
            const float b = (uEnd - uRight) / (1.0f - uRight) * (W - w - ox);
            br -= eb * b;
            tr -= et * b;
        }
    }
    uv.xStart = uLeft > uStart ? x / M : (uStart * W + x - ox) / M;
    uv.xEnd = uRight < uEnd ? (w + x) / M : (uEnd * W + x - ox) / M;
    const float vStart = uv.yStart, vEnd = uv.yEnd;
    if (vStart < vBottom || vTop < vEnd) {
        const float span = (vEnd - vStart) * H;
        // Taken after the columns are trimmed, so that the rows are cut along the new left and
        // right edges.
        const math::Vector3 el = (tl - bl) / span, er = (tr - br) / span;
        if (vBottom > vStart) {
            const float c = (vBottom - vStart) / vBottom * (H - oy - h);
            bl += el * c;
            br += er * c;
        }
        if (vTop < vEnd) {
            const float d = (vEnd - vTop) / (1.0f - vTop) * oy;
            tl -= el * d;
            tr -= er * d;
        }
    }
    uv.yStart = vBottom > vStart ? (N - h - y) / N : (N + oy - H - y + H * vStart) / N;
    uv.yEnd = vTop < vEnd ? (N - y) / N : (N + oy - H - y + H * vEnd) / N;
    if (atlas_)
        atlas_->ScaleUvQuad(bl, br, tl, tr, uv);
}

void PartialTexture::Bind(int stage, int mode)
{
    if (!atlas_ || !device)
        return;
    atlas_->Bind(stage, mode);
    // Copied after the atlas is bound, since that bind may be what uploads it and gives it a
    // handle.
    handle = atlas_->handle;
    width = atlas_->width;
    height = atlas_->height;
    uploaded = atlas_->uploaded;
    // Names the piece itself as the bound texture, in place of the atlas that was just bound.
    device->SetBoundTexture(this);
}

void PartialTexture::BindStage0Mode2()
{
    if (!atlas_ || !device)
        return;
    if (!atlas_->handle)
        atlas_->Bind(0, 0); // uploads a texture whose group was not uploaded
    handle = atlas_->handle;
    device->BindMask(this);
}

void PartialTexture::bindUnlessAtlasBound()
{
    DeviceTexture* bound = device ? device->GetBoundTexture() : nullptr;
    // Handles are compared, not objects, so pieces of one atlas drawn in a row need no new bind. A
    // handle of 0 does not count as a match.
    if (bound && bound->handle != 0 && atlas_ && bound->handle == atlas_->handle)
        return;
    Bind(0, 0);
}

void PartialTexture::drawCropped(FRect position, FRect uv, int kind)
{
    // Binding comes first, because it may load the atlas and so settle the scale that ScaleUvRect
    // applies. The rectangles are copies, so the trimming does not reach the caller.
    bindUnlessAtlasBound();
    ScaleUvRect(position, uv);
    // A negative kind means plain drawing; the others are passed on as the turn or mirroring.
    if (kind < 0)
        DrawFRect(position, uv);
    else
        DrawFRectRotated(position, uv, kind);
}

void PartialTexture::DrawMirroredF(const FPoint& p, int kind)
{
    // The rectangle is that of the full picture, border included. The crop then puts the piece
    // where it would be if the border had been stored too.
    drawCropped(FRect(p.x, p.x + float(textureWidth_), p.y, p.y + float(textureHeight_)), FRect(0, 1, 0, 1), kind);
}

void PartialTexture::DrawAtF(const FPoint& p)
{
    drawCropped(FRect(p.x, p.x + float(textureWidth_), p.y, p.y + float(textureHeight_)), FRect(0, 1, 0, 1), -1);
}

void PartialTexture::DrawFloatRectUV(float x, float y, float w, float h, const FRect& uv)
{
    drawCropped(FRect(x, x + w, y, y + h), uv, -1);
}

void PartialTexture::DrawRectUVRect(const IRect& r, const FRect& uv) { drawCropped(FRect(r), uv, -1); }

void PartialTexture::DrawRectUV(const IRect& r, float uStart, float uEnd, float vStart, float vEnd)
{
    drawCropped(FRect(r), FRect(uStart, uEnd, vStart, vEnd), -1);
}

void PartialTexture::DrawMirrored(const IPoint& p, int kind)
{
    drawCropped(FRect(IRect(p, textureWidth_, textureHeight_)), FRect(0, 1, 0, 1), kind);
}

void PartialTexture::DrawInRect(const IPoint& offset, const IRect& r)
{
    drawCropped(FRect(r.MovedBy(offset.x, offset.y)), FRect(0, 1, 0, 1), -1);
}

void PartialTexture::DrawAt(const IPoint& p)
{
    drawCropped(FRect(IRect(p, textureWidth_, textureHeight_)), FRect(0, 1, 0, 1), -1);
}

void PartialTexture::Draw(int x, int y) { DrawAt(IPoint(x, y)); }

void PartialTexture::DrawScaledF(const FPoint& p, float sx, float sy)
{
    // Shows the first part of the picture without squeezing it: at sx 0.5, a 100 pixel picture is
    // drawn 50 wide with u from 0 to 0.5. The extent is cut to whole pixels.
    drawCropped(FRect(p.x, p.x + float(int(float(textureWidth_) * sx)), p.y,
                      p.y + float(int(float(textureHeight_) * sy))),
                FRect(0, sx, 0, sy), -1);
}

void PartialTexture::DrawScaled(const IPoint& p, float sx, float sy) { DrawScaledF(FPoint(float(p.x), float(p.y)), sx, sy); }

bool PartialTexture::IsTransparent(int px, int py) const
{
    if (px < ox_ || px >= ox_ + w_)
        return true;
    // Here py counts from the bottom. In the example of ScaleUv the piece covers rows 10 to 39 and
    // columns 20 to 79; all else is border.
    if (py >= fullH_ - oy_ || py < fullH_ - oy_ - h_)
        return true;
    if (!atlas_)
        return true;
    // Moves the point into the atlas, also counted from its bottom: (20, 10) becomes column 20 +
    // 40 - 20 = 40 and row 100 + 10 + 10 - 20 - 50 = 50, the piece's lower left pixel.
    return atlas_->IsTransparent(px + x_ - ox_, atlasH_ + oy_ + py - y_ - fullH_);
}

} // namespace Render
