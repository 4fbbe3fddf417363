/*
 * Shows video frames by converting their planes to 32-bit pixels and refreshing one texture with
 * them. The pixels live in the decode buffer shared with other decoders, not in the texture, so
 * filling that buffer and sending it on happen under one lock. The constructor uploads black, and
 * UploadFrame then replaces the picture frame by frame. Drawing flips the picture vertically
 * through the UV hooks.
 */
#include "Render/YuvTexture.h"

#include "Core/Log.h"
#include "MM/OggDecoder.h"
#include "Render/DecodeBuffers.h"
#include "math/MathUtils.h"

#include <algorithm>
#include <cstring>

namespace Render {

namespace {

unsigned char clampByte(int v) { return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

} // namespace

// k is a factor in 65536ths and c is centred on 128, which gives 0. For c = 255 and k = 113443 the
// product 14407261 plus the bias, shifted, gives 220.
int YuvTableEntry(int c, int k)
{
    // Arithmetic shift: negative products round toward minus infinity, so
    // with the 32768 bias every entry rounds half up.
    const long long product = static_cast<long long>(c - 128) * k + 32768;
    return static_cast<int>(product >> 16);
}

// Built on the first call and shared from then on; C++ makes the initialisation of a local static
// thread-safe.
const YuvTables& GetYuvTables()
{
    static const YuvTables tables = [] {
        YuvTables t{};
        for (int c = 0; c < 256; ++c) {
            t.crToRed[c] = YuvTableEntry(c, 113443);
            t.crToGreen[c] = YuvTableEntry(c, 45744);
            t.cbToGreen[c] = YuvTableEntry(c, 22020);
            t.cbToBlue[c] = YuvTableEntry(c, 113508);
        }
        return t;
    }();
    return tables;
}

YuvTexture::YuvTexture(int offsetX, int offsetY, int frameWidth, int frameHeight)
    : offsetX_(offsetX), offsetY_(offsetY)
{
    alpha = false;
    // The bitmap keeps the frame's size while the texture takes the sizes from NextPowerOfTwo;
    // negative sizes count as zero.
    const int w = std::max(frameWidth, 0), h = std::max(frameHeight, 0);
    const int tw = math::NextPowerOfTwo(w), th = math::NextPowerOfTwo(h);
    image_.width = unsigned(tw);
    image_.height = unsigned(th);
    image_.bytesPerPixel = 4;
    image_.hasAlpha = false;
    width = tw;
    height = th;
    setBitmapSize(w, h);
    finishSizes(tw, th);
    SetDeviceRegistered(true);
    uploadBlack();
}

bool YuvTexture::fitsBuffer() const
{
    if (DecodeBuffers::fits(std::size_t(textureWidth_), std::size_t(textureHeight_), 4))
        return true;
    Core::LogError("YuvTexture", "Video frame " + std::to_string(textureWidth_) + "x" +
                                     std::to_string(textureHeight_) + " does not fit the decode buffer");
    return false;
}

void YuvTexture::uploadBlack()
{
    if (!fitsBuffer())
        return;
    DecodeBuffers& buffers = DecodeBuffers::Instance();
    auto lock = buffers.lock();
    std::memset(buffers.main(), 0, std::size_t(textureWidth_) * textureHeight_ * 4);
    // The image holds no pixels of its own, so nothing is freed.
    Upload(false);
}

// No frame is kept to restore, so a bind that needs the texture gets black until the next
// UploadFrame.
bool YuvTexture::loadAndUploadForBind()
{
    uploadBlack();
    return handle != 0;
}

// The buffer is shared, so its contents are this texture's only while the lock is held.
const void* YuvTexture::uploadPixels() const { return DecodeBuffers::Instance().main(); }

void YuvTexture::UploadFrame(const MM::YuvFrame& frame)
{
    if (!fitsBuffer())
        return;
    DecodeBuffers& buffers = DecodeBuffers::Instance();
    // Held from the conversion to the refresh, so no other decode can
    // overwrite the buffer in between.
    auto lock = buffers.lock();
    // Comes before the plane check, so a frame with missing planes still gets the pending upload
    // done.
    if (NeedsUpload())
        Upload(false);
    if (!frame.y || !frame.u || !frame.v)
        return;
    const YuvTables& t = GetYuvTables();
    // A frame larger than the texture is cut at its edges rather than
    // written past the buffer's rows.
    const int rows = std::min(frame.yHeight, textureHeight_);
    const int columns = std::min(frame.yWidth, textureWidth_);
    unsigned char* out = buffers.main();
    for (int i = 0; i < rows; ++i) {
        const unsigned char* yRow = frame.y + std::ptrdiff_t(i) * frame.yStride;
        // Each colour sample covers a 2 x 2 block of pixels, so rows 6 and 7 both read colour row
        // 3. The signed offset also allows a negative stride.
        const unsigned char* cbRow = frame.u + std::ptrdiff_t(i / 2) * frame.uvStride;
        const unsigned char* crRow = frame.v + std::ptrdiff_t(i / 2) * frame.uvStride;
        unsigned char* pixel = out + std::size_t(i) * std::size_t(textureWidth_) * 4;
        for (int j = 0; j < columns; ++j, pixel += 4) {
            const int y = yRow[j];
            const int cb = cbRow[j / 2];
            const int cr = crRow[j / 2];
            // Bytes go out as blue, green, red; the fourth is left as it was, since the texture
            // has no alpha. Sums can leave the byte range, as 255 + 220 does, hence the clamp.
            pixel[0] = clampByte(y + t.cbToBlue[cb]);
            pixel[1] = clampByte(y - t.cbToGreen[cb] - t.crToGreen[cr]);
            pixel[2] = clampByte(y + t.crToRed[cr]);
        }
    }
    RefreshPixels();
}

void YuvTexture::DrawRect(int x, int y, int width_, int height_)
{
    DrawRectUV(IRect(x - offsetX_, y - offsetY_, width_, height_), 0.0f, uScale_, vScale_, 0.0f);
}

void YuvTexture::ScaleUvQuad(math::Vector3& bl, math::Vector3& br, math::Vector3& tl, math::Vector3& tr,
                             FRect& uv) const
{
    (void)bl;
    (void)br;
    (void)tl;
    (void)tr;
    // The corners carry the position here, so the rectangle call only needs a dummy to fill.
    FRect unused;
    // The rectangle slot scales and flips; flipping here as well would undo it.
    ScaleUvRect(unused, uv);
}

void YuvTexture::ScaleUvRect(FRect& position, FRect& uv) const
{
    Texture::ScaleUvRect(position, uv);
    std::swap(uv.yStart, uv.yEnd);
}

} // namespace Render
