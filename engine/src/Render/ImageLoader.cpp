/*
 * Finds the file behind a picture name and decodes it into the shared decode buffer.
 * LoadTextureImage picks the file by suffix, LoadImageFile hands it to the reader for its kind,
 * and the reader fills the Image record once the pixels are in place. GetPictureInfo takes the
 * same route with a PictureInfo, which makes the readers stop after the header, and caches the
 * answer. PNG and JPEG data come from the packed textures when they hold the path, else from disk.
 * The readers take the decode buffer's lock again inside callers that already hold it, so that
 * lock has to be re-entrant.
 */
#include "Render/ImageLoader.h"

#include "Core/Log.h"
#include "Core/TextFunctions.h"
#include "Platform/Paths.h"
#include "Render/DecodeBuffers.h"
#include "Render/FileAccess.h"
#include "Render/FileStream.h"
#include "Render/Image.h"
#include "Render/PackedTextures.h"
#include "Render/PictureInfoCache.h"
#include "math/MathUtils.h"

#include <csetjmp>
#include <cstring>
#include <vector>

// The C decoders report errors by longjmp: the functions that set a jump
// point below keep only trivially destructible locals.
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace Render {

namespace {

const char* const kTgaErrorTitle = "Ошибка TGA";

std::FILE* openForReading(const std::string& path)
{
    return std::fopen(Platform::ResolveDataPath(ResolveFilePath(path)).c_str(), "rb");
}

// ---------------------------------------------------------------- JPEG

struct JpegErrorManager
{
    // Has to stay the first member: libjpeg only knows this part, and jpegErrorExit casts its
    // address back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that its error exit never returns. The text is formatted into the error manager
// first, then control jumps back into runJpeg, which copies it to the result and cleans up.
[[noreturn]] void jpegErrorExit(j_common_ptr cinfo)
{
    JpegErrorManager* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// A file that ends early would otherwise decode "successfully" with made-up
// grey rows; treat it as the damage it is.
void jpegEmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        jpegErrorExit(cinfo);
    // Negative levels are warnings, which are counted while decoding goes on. Levels from 0 up are
    // trace messages and are dropped.
    if (level < 0)
        cinfo->err->num_warnings++;
}

// Filled by runJpeg and owned by its caller, so the message and the tooLarge flag outlive the jump
// and the destroyed decoder. channels stays 0 when only the header was read.
struct JpegResult
{
    int width = 0;
    int height = 0;
    int channels = 0;
    bool tooLarge = false;
    char message[JMSG_LENGTH_MAX] = {0};
};

// Decodes (or with dest null reads only the header of) one JPEG from memory
// or a file; rows land bottom first.
bool runJpeg(const unsigned char* memory, std::size_t memorySize, std::FILE* file, unsigned char* dest,
             std::size_t capacity, JpegResult& result)
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    cinfo.err = jpeg_std_error(&err.manager);
    // Replaced after jpeg_std_error, which fills in the whole table with the default handlers; the
    // default error exit would end the program.
    err.manager.error_exit = jpegErrorExit;
    err.manager.emit_message = jpegEmitMessage;
    err.message[0] = 0;
    // Armed before the first decoder call that can fail. An error in a later call lands here with
    // the decoder still to be destroyed; the file or packed data stays with decodeJpeg, which
    // releases it on success and failure alike.
    if (setjmp(err.jump)) {
        std::memcpy(result.message, err.message, sizeof result.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    if (memory)
        jpeg_mem_src(&cinfo, memory, static_cast<unsigned long>(memorySize));
    else
        jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    result.width = static_cast<int>(cinfo.image_width);
    result.height = static_cast<int>(cinfo.image_height);
    // No destination means a size query: the dimensions are known once the header is read, and no
    // pixel is decoded.
    if (!dest) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    jpeg_start_decompress(&cinfo);
    result.width = static_cast<int>(cinfo.output_width);
    result.height = static_cast<int>(cinfo.output_height);
    result.channels = cinfo.output_components;
    // Room for the widened four-byte form, which the callers make in place.
    if (!DecodeBuffers::fits(cinfo.output_width, cinfo.output_height, 4)
        || static_cast<std::size_t>(cinfo.output_width) * cinfo.output_height * 4 > capacity) {
        result.tooLarge = true;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Rows are packed without padding at the decoder's own channel count. The vertical flip is
    // done by the row address: in a picture 4 rows high, scanline 0 is written to row 3 and
    // scanline 3 to row 0.
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * cinfo.output_components;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = dest + (cinfo.output_height - 1 - cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// LoadJpeg's work, into the given buffer and without filling a record.
bool decodeJpeg(const std::string& path, unsigned char* dest, JpegResult& result)
{
    PackedTextures& packed = PackedTextures::Instance();
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    bool ok;
    // The packed data is held only between Lookup and ReleaseFile, so the whole decode has to
    // happen between the two.
    if (packed.IsLoaded() && packed.Lookup(path, data, size)) {
        ok = runJpeg(data, size, nullptr, dest, DecodeBuffers::kBufferSize, result);
        packed.ReleaseFile(path);
    } else {
        std::FILE* f = openForReading(path);
        // A file that cannot be opened fails without a message here; LoadJpegImage and
        // LoadJpegAlphaPair log the path themselves.
        if (!f)
            return false;
        ok = runJpeg(nullptr, 0, f, dest, DecodeBuffers::kBufferSize, result);
        std::fclose(f);
    }
    if (!ok && result.tooLarge)
        Core::LogError("File loading error", path + ": the picture is too large");
    else if (!ok && result.message[0])
        Core::LogError("File loading error", path + ": " + result.message);
    return ok;
}

// ---------------------------------------------------------------- PNG

struct PngSource
{
    // start is kept beside pos so that pngReadPacked can recognise its first call and work out how
    // many bytes are left.
    const unsigned char* start = nullptr;
    const unsigned char* pos = nullptr;
    std::size_t size = 0;
};

// What the PNG steps and the libpng callbacks share. It lives in loadPngImpl, outside the
// functions that set a jump point, so the stage and message written before an error are still
// valid after the jump. The stage tells loadPngImpl how far the work got.
struct PngJob
{
    std::FILE* file = nullptr;
    PngSource packed;
    bool fromPack = false;
    bool infoOnly = false;
    unsigned char* dest = nullptr;
    png_bytep* rows = nullptr; // one per row, made by the caller once the header is read
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    char message[256] = {0};
    int stage = 0; // 0 failed before the header, 1 header read, 2 too large, 3 decoded
};

// Must not return to libpng. It jumps to the point armed last, in runPngHeader or runPngDecode;
// the message is cut to 255 characters.
void pngError(png_structp png, png_const_charp text)
{
    PngJob* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", text ? text : "");
    png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on.
void pngWarning(png_structp, png_const_charp) {}

// Feeds libpng from memory. The first call checks and skips the eight signature bytes, because
// runPngHeader tells libpng that they are already consumed; for a disk file loadPngImpl does the
// same with fread. A read past the end becomes a libpng error before anything is copied.
void pngReadPacked(png_structp png, png_bytep out, png_size_t n)
{
    PngJob* job = static_cast<PngJob*>(png_get_io_ptr(png));
    PngSource& src = job->packed;
    static const unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (src.pos == src.start) {
        if (src.size < 8 || std::memcmp(src.start, kSignature, 8) != 0)
            png_error(png, "invalid png signature");
        src.pos += 8;
    }
    const std::size_t left = src.size - static_cast<std::size_t>(src.pos - src.start);
    if (n > left)
        png_error(png, "unexpected end of the packed file");
    std::memcpy(out, src.pos, n);
    src.pos += n;
}

// Reads up to the picture's size. An error jumps back to the return below and leaves the stage at
// 0, so loadPngImpl reports the stored message.
void runPngHeader(png_structp png, png_infop info, PngJob& job)
{
    if (setjmp(png_jmpbuf(png)))
        return;
    if (job.fromPack)
        png_set_read_fn(png, &job, pngReadPacked);
    else
        png_init_io(png, job.file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    job.width = png_get_image_width(png, info);
    job.height = png_get_image_height(png, info);
    job.stage = 1;
    // Four bytes a pixel is the form runPngDecode produces, whatever the file holds. A size query
    // still counts stage 2 as success, since the dimensions are known.
    if (!DecodeBuffers::fits(job.width, job.height, 4))
        job.stage = 2;
}

void runPngDecode(png_structp png, png_infop info, PngJob& job)
{
    // Armed anew, as the point set in runPngHeader died when that function returned.
    if (setjmp(png_jmpbuf(png)))
        return;
    const int colourType = png_get_color_type(png, info);
    // The transformations requested from here on bring every colour type to four 8-bit channels in
    // the order blue, green, red, alpha. Palette and grey pixels are expanded to colour, and a
    // transparency chunk becomes real alpha.
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    // Adds the 255 only to pixels that have no alpha channel; existing alpha is kept.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // 0.45455 is 1/2.2, so with the screen value 2.2 below a file that states no gamma comes out
    // unchanged. A file that states 1.0 is brightened for display.
    double fileGamma = 0.45455;
    if (!png_get_gAMA(png, info, &fileGamma))
        fileGamma = 0.45455;
    png_set_gamma(png, 2.2, fileGamma);
    // Has to follow the transformations: only now does the row size reflect them. The check below
    // keeps libpng from writing rows longer than the spacing of the row pointers.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(job.width) * 4)
        png_error(png, "unexpected row layout");
    // The rows are stored bottom first: in a picture 3 rows high, file row 0 goes to the start
    // plus two rows. All pointers are set up front because png_read_image goes over the rows
    // several times for interlaced files.
    for (png_uint_32 y = 0; y < job.height; ++y)
        job.rows[y] = job.dest + static_cast<std::size_t>(job.height - 1 - y) * job.width * 4;
    png_read_image(png, job.rows);
    job.stage = 3;
}

bool loadPngImpl(Image* image, const std::string& path, PictureInfo* info)
{
    const std::string prefix = "Can't load texture " + path + ". ";
    png_structp png = nullptr;
    PngJob job;
    // The job is passed as the error pointer, which is how pngError finds where to store its
    // message.
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, pngError, pngWarning);
    if (!png) {
        Core::LogError(prefix + "Error while allocating memory for reading data.");
        return false;
    }
    png_infop pngInfo = png_create_info_struct(png);
    if (!pngInfo) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        Core::LogError(prefix + "Error while reading texture info.");
        return false;
    }

    PackedTextures& packed = PackedTextures::Instance();
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (packed.IsLoaded() && packed.Lookup(path, data, size)) {
        job.fromPack = true;
        // With start and pos equal, the first read checks the signature.
        job.packed.start = job.packed.pos = data;
        job.packed.size = size;
    } else {
        job.file = openForReading(path);
        if (!job.file) {
            png_destroy_read_struct(&png, &pngInfo, nullptr);
            Core::LogError(prefix + "Failed to open the file.");
            return false;
        }
        unsigned char signature[8];
        if (std::fread(signature, 1, 8, job.file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
            std::fclose(job.file);
            png_destroy_read_struct(&png, &pngInfo, nullptr);
            Core::LogError(prefix + "Error while checking signature.");
            return false;
        }
    }

    job.infoOnly = info != nullptr;
    job.dest = DecodeBuffers::Instance().main();
    // Kept here because a vector must not be a local of a function that sets a jump point, and
    // sized only once the header has given the height.
    std::vector<png_bytep> rows;
    runPngHeader(png, pngInfo, job);
    if (!job.infoOnly && job.stage == 1) {
        rows.resize(job.height);
        job.rows = rows.data();
        runPngDecode(png, pngInfo, job);
    }
    // Shared clean-up for success and failure: libpng lets go first, then the file is closed or
    // the packed data released, and only then is the stage judged.
    png_destroy_read_struct(&png, &pngInfo, nullptr);
    if (job.file)
        std::fclose(job.file);
    if (job.fromPack)
        packed.ReleaseFile(path);

    if (job.infoOnly && job.stage >= 1) {
        info->width = static_cast<int>(job.width);
        info->height = static_cast<int>(job.height);
        // Reported for every PNG regardless of its colour type, in step with the record filled
        // below.
        info->hasAlpha = true;
        return true;
    }
    if (job.stage == 2) {
        Core::LogError(prefix + "The picture is too large.");
        return false;
    }
    // Stage 0 or 1 here means that libpng raised an error in the header or in the pixels, and its
    // text is in the message.
    if (job.stage != 3) {
        Core::LogError(prefix + job.message);
        return false;
    }
    image->width = job.width;
    image->height = job.height;
    image->format = kFormat8888;
    image->bytesPerPixel = 4;
    image->hasAlpha = true;
    return true;
}

// ---------------------------------------------------------------- TGA

bool readBytes(std::FILE* f, void* out, std::size_t n) { return std::fread(out, 1, n, f) == n; }

// Low byte first: the bytes 80 02 give 640.
unsigned readLe16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// One pixel of the file to four bytes; a 24-bit pixel gets alpha 255.
bool readTgaPixel(std::FILE* f, int bytes, unsigned char* out)
{
    if (!readBytes(f, out, static_cast<std::size_t>(bytes)))
        return false;
    if (bytes == 3)
        out[3] = 255;
    return true;
}

} // namespace

// ---------------------------------------------------------------- public

int LoadTextureImage(std::string& path, std::string& alphaPath)
{
    // The extension passed in does not matter: a request for "a.tga" yields "a.dds" when that file
    // exists. The list below is tried in order and the first existing file wins; path is rewritten
    // only on a find.
    const std::string base = Core::RemoveExtension(path);
    alphaPath.clear();
    struct Candidate {
        const char* suffix;
        const char* alphaSuffix;
        int kind;
    };
    static const Candidate kCandidates[] = {
        {".dds", nullptr, kImageDds},     {"_pb.jpg", "_pa.jpg", kImageJpeg}, {"_b.jpg", nullptr, kImageJpeg},
        {".jpg", nullptr, kImageJpeg},    {"_tb.jpg", "_ta.jpg", kImageJpeg}, {".png", nullptr, kImagePng},
        {".tga", nullptr, kImageTga},
    };
    for (const Candidate& c : kCandidates) {
        const std::string candidate = base + c.suffix;
        if (!FileExists(candidate))
            continue;
        path = candidate;
        // The alpha partner is optional. Without it alphaPath stays empty, and the picture is
        // loaded as a plain JPEG.
        if (c.alphaSuffix && FileExists(base + c.alphaSuffix))
            alphaPath = base + c.alphaSuffix;
        return c.kind;
    }
    return kImageNone;
}

void LoadImageFile(Image& image, const std::string& path)
{
    // Held over the whole choice and decode. It ends with this function, so a caller that goes on
    // to use the buffer needs its own lock around both.
    auto lock = DecodeBuffers::Instance().lock();
    std::string found = path;
    std::string alpha;
    switch (LoadTextureImage(found, alpha)) {
    case kImagePng:
        LoadPng(image, found);
        break;
    case kImageJpeg:
        if (!alpha.empty()) {
            LoadJpegAlphaPair(image, found, alpha);
        } else {
            // Set before the load, so that a failed decode leaves it false as well.
            image.hasAlpha = false;
            LoadJpegImage(image, found);
        }
        break;
    case kImageTga:
        LoadTga(image, found);
        break;
    case kImageDds:
        LoadDds(image, found);
        break;
    default:
        Core::LogError("Image not found " + path + ".*");
        break;
    }
}

bool LoadPng(Image& image, const std::string& path, PictureInfo* info)
{
    auto lock = DecodeBuffers::Instance().lock();
    return loadPngImpl(&image, path, info);
}

bool LoadJpeg(Image* image, const std::string& path, PictureInfo* info)
{
    auto lock = DecodeBuffers::Instance().lock();
    JpegResult result;
    // A null destination makes runJpeg stop after the header, so a size query leaves the decode
    // buffer untouched.
    unsigned char* dest = info ? nullptr : DecodeBuffers::Instance().main();
    if (!decodeJpeg(path, dest, result))
        return false;
    if (info) {
        info->width = result.width;
        info->height = result.height;
        info->hasAlpha = false;
        return true;
    }
    if (image) {
        image->width = static_cast<unsigned>(result.width);
        image->height = static_cast<unsigned>(result.height);
        image->bytesPerPixel = result.channels;
        image->hasAlpha = false;
        // Three-channel pixels are still three bytes each, red first, at this point. LoadJpegImage
        // widens them to the four bytes the format stands for, and LoadJpegAlphaPair builds its
        // own record.
        image->format = result.channels == 4 ? kFormat8888 : result.channels == 3 ? kFormat888 : kFormatGray8;
    }
    return true;
}

bool LoadJpegImage(Image& image, const std::string& path, PictureInfo* info)
{
    auto lock = DecodeBuffers::Instance().lock();
    if (!LoadJpeg(&image, path, info)) {
        Core::LogError("File loading error", path);
        return false;
    }
    if (!info && image.bytesPerPixel == 3) {
        unsigned char* buffer = DecodeBuffers::Instance().main();
        const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
        // Widens in place from the last pixel down, because each target lies at or beyond its
        // source: pixel 1 is read from bytes 3 to 5 and written to bytes 4 to 7, where pixel 2
        // began. The three values are read before any is written, as a pixel can overlap itself.
        // Red and blue change places on the way. runJpeg has already checked that four bytes a
        // pixel fit.
        for (std::size_t i = count; i-- > 0;) {
            const unsigned char r = buffer[i * 3], g = buffer[i * 3 + 1], b = buffer[i * 3 + 2];
            buffer[i * 4] = b;
            buffer[i * 4 + 1] = g;
            buffer[i * 4 + 2] = r;
            buffer[i * 4 + 3] = 255;
        }
        image.bytesPerPixel = 4;
        image.hasAlpha = false;
    }
    return true;
}

// Joins two JPEGs into one picture with alpha. The colour goes to the scratch buffer first,
// because decoding the alpha half overwrites the main one. A false result can still come with a
// filled record: when only the alpha half fails, the opaque picture is in place.
bool LoadJpegAlphaPair(Image& image, const std::string& colourPath, const std::string& alphaPath)
{
    DecodeBuffers& buffers = DecodeBuffers::Instance();
    auto lock = buffers.lock();
    Image colour;
    if (!LoadJpeg(&colour, colourPath)) {
        Core::LogError("File loading error", colourPath);
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(colour.width) * colour.height;
    const unsigned char* in = buffers.main();
    unsigned char* scratch = buffers.scratch();
    const int channels = colour.bytesPerPixel;
    if (channels != 3 && channels != 1) {
        Core::LogError("File loading error", colourPath + ": unsupported colour layout");
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = in + i * channels;
        // A grey colour picture repeats its single channel three times.
        const unsigned char r = p[0], g = channels == 3 ? p[1] : p[0], b = channels == 3 ? p[2] : p[0];
        scratch[i * 4] = b;
        scratch[i * 4 + 1] = g;
        scratch[i * 4 + 2] = r;
        scratch[i * 4 + 3] = 0;
    }
    // Filled before the alpha half is tried, so the record is complete when that half fails; only
    // the format and the alpha flag are then taken back.
    image.width = colour.width;
    image.height = colour.height;
    image.format = kFormat8888;
    image.bytesPerPixel = 4;
    image.hasAlpha = true;

    // The alpha half must be one grey channel of exactly the colour's size;
    // anything else would be read out of step. Without a usable alpha half
    // the picture is the opaque colour picture.
    Image alpha;
    const bool alphaLoaded = LoadJpeg(&alpha, alphaPath);
    const bool alphaUsable = alphaLoaded && alpha.width == colour.width && alpha.height == colour.height
        && alpha.bytesPerPixel == 1;
    if (!alphaLoaded)
        Core::LogError("File loading error", alphaPath);
    else if (!alphaUsable)
        Core::LogError("File loading error", alphaPath + ": the alpha picture does not match " + colourPath);
    unsigned char* out = buffers.main();
    // The alpha bytes are taken from the main buffer, one per pixel, before the memcpy below
    // replaces them with the joined picture.
    for (std::size_t i = 0; i < count; ++i)
        scratch[i * 4 + 3] = alphaUsable ? out[i] : 255;
    std::memcpy(out, scratch, count * 4);
    if (!alphaUsable) {
        image.format = kFormat888;
        image.hasAlpha = false;
    }
    return alphaUsable;
}

// Expands run-length packets to four bytes a pixel. A packet's low seven bits hold its count less
// one and the high bit marks a repeat: 0x83 is one stored pixel used four times, 0x02 is followed
// by three separate pixels. False for sizes that do not fit, depths other than 24 and 32 bits, and
// files that end early.
bool DecodeTgaRle(unsigned char* buffer, std::size_t capacity, int width, int height, int bitsPerPixel,
                  std::FILE* file)
{
    const int bytes = bitsPerPixel / 8;
    if (width <= 0 || height <= 0 || (bytes != 3 && bytes != 4))
        return false;
    const std::size_t total = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!DecodeBuffers::fits(total, 4) || total * 4 > capacity)
        return false;
    std::size_t written = 0;
    while (written < total) {
        unsigned char packet;
        if (!readBytes(file, &packet, 1))
            return false;
        std::size_t count = (packet & 0x7F) + 1u;
        // A packet may promise more than the picture has left; with 3 of 4 pixels written, a run
        // of 4 is cut to 1, so nothing lands past the last pixel.
        if (count > total - written)
            count = total - written;
        if (packet & 0x80) {
            unsigned char pixel[4];
            if (!readTgaPixel(file, bytes, pixel))
                return false;
            for (std::size_t i = 0; i < count; ++i)
                std::memcpy(buffer + (written + i) * 4, pixel, 4);
        } else {
            for (std::size_t i = 0; i < count; ++i)
                if (!readTgaPixel(file, bytes, buffer + (written + i) * 4))
                    return false;
        }
        written += count;
    }
    return true;
}

bool LoadTga(Image& image, const std::string& path, PictureInfo* info)
{
    std::FILE* f = std::fopen(Platform::ResolveDataPath(path).c_str(), "rb");
    if (!f)
        return false;
    // Logs and closes the file, so each early exit below goes through it or closes the file
    // itself.
    auto fail = [&](const char* message) {
        Core::LogError(kTgaErrorTitle, message);
        std::fclose(f);
        return false;
    };
    unsigned char header[18];
    if (!readBytes(f, header, sizeof header))
        return fail("Unexpected end of file.");
    const unsigned idLength = header[0];
    const unsigned mapType = header[1];
    const unsigned imageType = header[2];
    const unsigned mapLength = readLe16(header + 5);
    const unsigned mapEntryBits = header[7];
    const int width = static_cast<int>(readLe16(header + 12));
    const int height = static_cast<int>(readLe16(header + 14));
    const int bits = header[16];
    // A size query is answered before the type and depth checks, so it also succeeds for pictures
    // the decoder would refuse.
    if (info) {
        info->width = width;
        info->height = height;
        info->hasAlpha = true;
        std::fclose(f);
        return true;
    }
    // The optional identification text sits between the header and the colour map and has to be
    // skipped to reach either the map or the pixels.
    if (idLength && std::fseek(f, static_cast<long>(idLength), SEEK_CUR) != 0)
        return fail("Unexpected end of file.");
    switch (imageType) {
    case 2:
    case 10:
    case 3:
    case 11:
        break;
    case 1:
    case 9:
        if (mapType != 1 || mapEntryBits != 24)
            return fail("Only 24bit paletted images are supported.");
        // The map itself is of no use to the true-colour reading below.
        if (std::fseek(f, static_cast<long>(mapLength) * 3, SEEK_CUR) != 0)
            return fail("Unexpected end of file.");
        break;
    default:
        return fail("Unsupported image type.");
    }
    // Applies to every type let through above, so an 8-bit grey picture ends here.
    if (bits != 24 && bits != 32)
        return fail("Unsupported image depth.");
    if (width == 0 || height == 0 || !DecodeBuffers::fits(width, height, 4))
        return fail("Unsupported image size.");

    auto lock = DecodeBuffers::Instance().lock();
    unsigned char* buffer = DecodeBuffers::Instance().main();
    const bool rle = imageType == 9 || imageType == 10 || imageType == 11;
    if (rle) {
        if (!DecodeTgaRle(buffer, DecodeBuffers::kBufferSize, width, height, bits, f))
            return fail("Unexpected end of file.");
    } else {
        const std::size_t count = static_cast<std::size_t>(width) * height;
        const int bytes = bits / 8;
        for (std::size_t i = 0; i < count; ++i)
            if (!readTgaPixel(f, bytes, buffer + i * 4))
                return fail("Unexpected end of file.");
    }
    std::fclose(f);
    // The record is written only after the last pixel was read; a failed load leaves it as it was,
    // though the buffer may hold part of the picture.
    image.width = static_cast<unsigned>(width);
    image.height = static_cast<unsigned>(height);
    image.format = kFormat8888;
    image.bytesPerPixel = 4;
    image.hasAlpha = true;
    return true;
}

bool LoadDds(Image& image, const std::string& path, PictureInfo* info)
{
    FileStream stream(path);
    if (!stream.IsOpen())
        return false;
    const std::string prefix = "Can't load texture " + path + ". ";
    unsigned char header[128];
    if (stream.Read(header, sizeof header) != sizeof header) {
        Core::LogError(prefix + "The DDS header is incomplete.");
        return false;
    }
    // Builds the number byte by byte, so it depends on neither the machine's byte order nor
    // alignment. The bytes 44 58 54 31 give 0x31545844, which is how the block format codes below
    // are written.
    auto le32 = [&](int offset) {
        return static_cast<unsigned>(header[offset]) | (static_cast<unsigned>(header[offset + 1]) << 8)
            | (static_cast<unsigned>(header[offset + 2]) << 16) | (static_cast<unsigned>(header[offset + 3]) << 24);
    };
    const unsigned height = le32(12), width = le32(16), linearSize = le32(20), mipmaps = le32(28);
    const unsigned fourCC = le32(84), alphaMask = le32(104);
    if (info) {
        info->width = static_cast<int>(width);
        info->height = static_cast<int>(height);
        info->hasAlpha = alphaMask != 0;
        return true;
    }
    const unsigned dxt1 = 0x31545844u; // "DXT1"
    if (fourCC != dxt1 && fourCC != 0x33545844u && fourCC != 0x35545844u) {
        Core::LogError(prefix + "Only DXT1, DXT3 and DXT5 pictures are supported.");
        return false;
    }
    std::size_t dataSize = linearSize;
    // Allows for the smaller levels stored behind the top one: a DXT5 picture with mipmaps and a
    // top level of 4096 bytes asks for 16384. The read below may return less.
    if (mipmaps > 1)
        dataSize *= fourCC == dxt1 ? 2 : 4;
    // The upper limit is there because the record keeps the size in an int.
    if (linearSize == 0 || !DecodeBuffers::fits(dataSize, 1) || dataSize > 0x7FFFFFFF) {
        Core::LogError(prefix + "The DDS data size does not fit.");
        return false;
    }
    auto lock = DecodeBuffers::Instance().lock();
    unsigned char* buffer = DecodeBuffers::Instance().main();
    const std::size_t got = stream.Read(buffer, dataSize);
    // The mipmap size is only an upper bound, but the top level must be whole.
    if (got < linearSize) {
        Core::LogError(prefix + "The DDS data is incomplete.");
        return false;
    }
    // Whatever the bound promised beyond the file is zero, not an older picture.
    std::memset(buffer + got, 0, dataSize - got);
    image.compressed = fourCC;
    image.mipmapCount = static_cast<int>(mipmaps);
    image.dataSize = static_cast<int>(dataSize);
    image.width = width;
    image.height = height;
    image.format = kFormatCompressed;
    // Zero bytes a pixel and a non-zero block code make the plain-pixel operations, such as
    // PadToPowerOfTwo, leave this picture alone; its length is in dataSize.
    image.bytesPerPixel = 0;
    image.hasAlpha = alphaMask != 0;
    return true;
}

void PadToPowerOfTwo(Image& image)
{
    if (image.compressed != 0 || image.bytesPerPixel <= 0 || image.width == 0 || image.height == 0)
        return;
    const unsigned newWidth = static_cast<unsigned>(math::NextPowerOfTwo(static_cast<int>(image.width)));
    const unsigned newHeight = static_cast<unsigned>(math::NextPowerOfTwo(static_cast<int>(image.height)));
    if (newWidth == image.width && newHeight == image.height)
        return;
    const std::size_t bpp = static_cast<std::size_t>(image.bytesPerPixel);
    if (!DecodeBuffers::fits(newWidth, newHeight, bpp)) {
        Core::LogError("Can't pad texture " + image.name + ". The padded picture is too large.");
        return;
    }
    auto lock = DecodeBuffers::Instance().lock();
    unsigned char* buffer = DecodeBuffers::Instance().main();
    const std::size_t oldStride = image.width * bpp, newStride = newWidth * bpp;
    // Rows move to higher addresses, so the last goes first. With rows widened from 400 to 512
    // bytes, row 1 moves from 400 to 512 and its zeroed tail reaches 1024, over the old place of
    // row 2, which has already moved. A row can overlap its own old place, hence memmove.
    for (std::size_t y = image.height; y-- > 0;) {
        std::memmove(buffer + y * newStride, buffer + y * oldStride, oldStride);
        std::memset(buffer + y * newStride + oldStride, 0, newStride - oldStride);
    }
    // The added rows follow the picture's own in the buffer, so the picture keeps its place at the
    // first row and column.
    std::memset(buffer + image.height * newStride, 0, (newHeight - image.height) * newStride);
    image.width = newWidth;
    image.height = newHeight;
}

// Gives a picture's size and alpha without decoding it. On failure it returns false and leaves the
// three outputs untouched.
bool GetPictureInfo(const std::string& path, int& width, int& height, bool& hasAlpha)
{
    PictureInfoCache& cache = PictureInfoCache::Instance();
    PictureInfo info;
    // The cache is keyed by the path as asked for, not by the file found, so a hit also saves the
    // search through the suffixes.
    if (!cache.find(path, info)) {
        std::string found = path;
        std::string alpha;
        const int kind = LoadTextureImage(found, alpha);
        Image none;
        bool ok = false;
        switch (kind) {
        case kImagePng:
            ok = LoadPng(none, found, &info);
            break;
        case kImageJpeg:
            ok = LoadJpeg(nullptr, found, &info);
            // A JPEG has no alpha of its own; the existence of the partner file decides, without
            // opening it.
            info.hasAlpha = !alpha.empty();
            break;
        case kImageTga:
            ok = LoadTga(none, found, &info);
            break;
        case kImageDds:
            ok = LoadDds(none, found, &info);
            break;
        default:
            Core::LogError("Image not found " + path + ".*");
            return false;
        }
        // A header that cannot be read is not a size worth remembering.
        if (!ok)
            return false;
        // Only successes are stored, so a path that failed is searched for and read again at the
        // next call.
        cache.insert(path, info);
    }
    width = info.width;
    height = info.height;
    hasAlpha = info.hasAlpha;
    return true;
}

} // namespace Render
