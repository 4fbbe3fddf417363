#include "Render/AnimationDataProvider.h"

#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Render/DecodeBuffers.h"
#include "Render/FileAccess.h"
#include "Render/ZipArchive.h"

#include <rapidxml.hpp>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>

namespace Render {

namespace {

const char* const kDecodeFailed = "jpeg decoding failed";

struct ErrorManager
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg is C: the failure leaves it by a long jump, never by a C++ throw.
[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void noMessage(j_common_ptr, int) {}

void initSource(j_decompress_ptr) {}

// The buffer holds the whole file: asking for more means it is truncated.
boolean fillInput(j_decompress_ptr cinfo)
{
    errorExit(reinterpret_cast<j_common_ptr>(cinfo));
}

void skipInput(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* src = cinfo->src;
    if (count <= 0)
        return;
    if (std::size_t(count) > src->bytes_in_buffer)
        errorExit(reinterpret_cast<j_common_ptr>(cinfo));
    src->next_input_byte += count;
    src->bytes_in_buffer -= std::size_t(count);
}

void termSource(j_decompress_ptr) {}

// Reads every frame's pair from the zip path + ".anim", leaving an unreadable
// one empty; the failure to log, or "" when all were read.
std::string readArchiveFrames(const std::string& path, std::vector<AnimDataProvider::AnimFrame>& frames)
{
    const std::string archiveName = path + ".anim";
    std::string failure;
    int unreadable = 0;
    try {
        ZipArchive archive(archiveName);
        std::vector<char> data;
        for (AnimDataProvider::AnimFrame& f : frames) {
            for (int half = 0; half < 2; ++half) {
                std::vector<unsigned char>& out = half == 0 ? f.colourData : f.alphaData;
                try {
                    archive.readFile(f.name + (half == 0 ? "c.jpg" : "a.jpg"), data);
                    out.assign(data.begin(), data.end());
                } catch (const std::exception& e) {
                    out.clear();
                    if (failure.empty())
                        failure = archiveName + ": " + e.what();
                    ++unreadable;
                }
            }
        }
    } catch (const std::exception& e) {
        // The archive itself: its own text names it.
        return e.what();
    }
    if (unreadable > 1)
        failure += " (" + std::to_string(unreadable) + " frame files unreadable)";
    return failure;
}

} // namespace

struct AnimDataProvider::Decoder
{
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    jpeg_source_mgr source;

    Decoder()
    {
        std::memset(&cinfo, 0, sizeof cinfo);
        cinfo.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = errorExit;
        error.manager.emit_message = noMessage;
        jpeg_create_decompress(&cinfo);
        source.init_source = initSource;
        source.fill_input_buffer = fillInput;
        source.skip_input_data = skipInput;
        source.resync_to_restart = jpeg_resync_to_restart;
        source.term_source = termSource;
        cinfo.src = &source;
    }
    ~Decoder() { jpeg_destroy_decompress(&cinfo); }

    // Decodes one JPEG of exactly width x height into dest, rows bottom-up,
    // bytesPerPixel 4 (BGRX) or 1 (grey). False on any failure.
    bool decode(const std::vector<unsigned char>& data, int width, int height, J_COLOR_SPACE space,
                int bytesPerPixel, unsigned char* dest)
    {
        if (data.empty())
            return false;
        source.next_input_byte = data.data();
        source.bytes_in_buffer = data.size();
        if (setjmp(error.jump)) {
            jpeg_abort_decompress(&cinfo);
            return false;
        }
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = space;
        jpeg_start_decompress(&cinfo);
        // The index states the frame's size; a picture of another size
        // would write past the frame.
        if (int(cinfo.output_width) != width || int(cinfo.output_height) != height
            || cinfo.output_components != bytesPerPixel) {
            jpeg_abort_decompress(&cinfo);
            return false;
        }
        const std::size_t stride = std::size_t(width) * bytesPerPixel;
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = dest + std::size_t(height - 1 - int(cinfo.output_scanline)) * stride;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        return true;
    }
};

AnimDataProvider::AnimDataProvider(const std::string& p)
{
    path = p;
    std::vector<char> text;
    try {
        std::size_t size = 0;
        std::unique_ptr<unsigned char[]> file = ReadWholeFile(path + "_anim/index.xml", size, 1);
        if (file) {
            text.assign(file.get(), file.get() + size + 1);
        } else {
            ZipArchive archive(path + ".anim");
            archive.readFile("index.xml", text, 1);
        }
        rapidxml::xml_document<char> doc;
        std::string problem;
        if (!Core::ParseXml(doc, text.data(), path + (file ? "_anim/index.xml" : ".anim/index.xml"), problem))
            throw std::runtime_error(problem);
        rapidxml::xml_node<char>* root = doc.first_node("Frames");
        if (!root)
            throw std::runtime_error("no Frames element in the index of " + path);
        readIndex(root, frames, [](rapidxml::xml_node<char>* e, AnimFrame& f) {
            f.name = Core::GetStringAttr(e, "name");
            f.innerY = Core::GetIntAttr(e, "innerY");
            f.innerX = Core::GetIntAttr(e, "innerX");
            f.height = Core::GetIntAttr(e, "height");
            f.width = Core::GetIntAttr(e, "width");
        });
    } catch (const std::exception& e) {
        // The parser's (with its place in the file) or the archive's own
        // text, passed on.
        Core::globalLog.Error(e.what());
        throw;
    }
}

AnimDataProvider::~AnimDataProvider() = default;

bool AnimDataProvider::fromFolder() const
{
    return FileExists(path + "_anim/index.xml");
}

void AnimDataProvider::load()
{
    if (loaded)
        return;
    // One attempt until unload, whatever it finds: a damaged archive opened
    // again for every frame drawn would cost a walk of its whole directory
    // each time. What could be read plays; a frame left empty fails to decode.
    std::string failure;
    if (fromFolder()) {
        for (AnimFrame& f : frames) {
            // A loose file that cannot be read leaves its data empty; its
            // decoding then fails.
            for (int half = 0; half < 2; ++half) {
                std::size_t size = 0;
                std::string name = path + "_anim/" + f.name + (half == 0 ? "c.jpg" : "a.jpg");
                std::unique_ptr<unsigned char[]> data = ReadWholeFile(name, size);
                std::vector<unsigned char>& out = half == 0 ? f.colourData : f.alphaData;
                if (data)
                    out.assign(data.get(), data.get() + size);
                else
                    out.clear();
            }
        }
    } else {
        failure = readArchiveFrames(path, frames);
    }
    decoder_.reset(new Decoder());
    loaded = true;
    if (failure.empty())
        return;
    Core::globalLog.Error(failure);
    throw std::runtime_error(failure);
}

void AnimDataProvider::unload()
{
    for (AnimFrame& f : frames) {
        std::vector<unsigned char>().swap(f.colourData);
        std::vector<unsigned char>().swap(f.alphaData);
    }
    decoder_.reset();
    loaded = false;
}

void AnimDataProvider::decodeFrame(int frame)
{
    if (frame < 0 || frame >= int(frames.size()))
        return;
    if (!loaded) {
        try {
            load();
        } catch (const std::exception&) {
            // Logged by load; the frames it could read still play.
        }
    }
    const AnimFrame& f = frames[std::size_t(frame)];
    decodedFrame = frame;
    if (!DecodeBuffers::fits(std::size_t(f.width), std::size_t(f.height), 4)) {
        pixels.clear();
        throw std::runtime_error(kDecodeFailed);
    }
    pixels.assign(std::size_t(f.width) * f.height * 4, 0);
    auto lock = DecodeBuffers::Instance().lock();
    unsigned char* alpha = DecodeBuffers::Instance().scratch();
    if (!decoder_->decode(f.colourData, f.width, f.height, JCS_EXT_BGRX, 4, pixels.data())
        || !decoder_->decode(f.alphaData, f.width, f.height, JCS_GRAYSCALE, 1, alpha)) {
        // No half-decoded frame is kept: the next request tries again.
        decodedFrame = -1;
        throw std::runtime_error(kDecodeFailed);
    }
    const std::size_t count = std::size_t(f.width) * f.height;
    for (std::size_t i = 0; i < count; ++i)
        pixels[i * 4 + 3] = alpha[i];
}

void AnimDataProvider::copyFrame(int frame)
{
    if (frame < 0 || frame >= int(frames.size()))
        return;
    const AnimFrame& f = frames[std::size_t(frame)];
    if (decodedFrame != frame || pixels.size() != std::size_t(f.width) * f.height * 4)
        decodeFrame(frame);
    auto lock = DecodeBuffers::Instance().lock();
    unsigned char* box = DecodeBuffers::Instance().main();
    std::memset(box, 0, std::size_t(boxWidth) * boxHeight * 4);
    const std::size_t rowBytes = std::size_t(f.width) * 4;
    for (int row = 0; row < f.height; ++row)
        std::memcpy(box + (std::size_t(f.innerY + row) * boxWidth + std::size_t(f.innerX)) * 4,
                    pixels.data() + std::size_t(row) * rowBytes, rowBytes);
}

bool AnimDataProvider::isOpaque(int frame, int x, int y)
{
    if (frame < 0 || frame >= int(frames.size()))
        return false;
    const AnimFrame& f = frames[std::size_t(frame)];
    if (x < f.innerX || x >= f.innerX + f.width || y < f.innerY || y >= f.innerY + f.height)
        return false;
    // Decoded unless it is the frame in `pixels`: another frame of the same
    // size would answer with its own alpha.
    if (decodedFrame != frame || pixels.size() != std::size_t(f.width) * f.height * 4) {
        try {
            decodeFrame(frame);
        } catch (const std::exception& e) {
            // A frame that cannot be decoded has nothing to hit.
            reportFailure(frame, "Streaming animation " + path + " frame " + std::to_string(frame) + ": " + e.what());
            return false;
        }
    }
    return pixels[(std::size_t(y - f.innerY) * f.width + std::size_t(x - f.innerX)) * 4 + 3] != 0;
}

} // namespace Render
