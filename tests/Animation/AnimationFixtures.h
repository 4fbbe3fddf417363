#pragma once
// Writes small streaming-animation fixtures into a temporary folder: frame
// JPEG pairs (colour and grey alpha) with an index, as a folder and as a zip.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <minizip/zip.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fixtures {

// A folder of this process's own under the temp folder, made empty on the
// first call and removed at exit: CTest runs every test as a process of its
// own, side by side. Each test file keeps its fixtures in a subfolder.
inline const std::filesystem::path& ProcessFolder()
{
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("orchavel-anim-" + std::to_string(::getpid()));
        Folder()
        {
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// A w x h JPEG of one grey level (components 1) or one colour (3).
inline std::vector<unsigned char> MakeJpeg(int w, int h, int components, unsigned char level)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = unsigned(w);
    cinfo.image_height = unsigned(h);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(std::size_t(w) * components, level);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<unsigned char> data(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return data;
}

// count frames of 4 x 2 inside a 16 x 16 frame, each placed at innerX 10,
// innerY 2; frame i has colour level 20 * i and alpha 255.
inline std::string FrameIndex(int count)
{
    std::string xml = "<Frames count=\"" + std::to_string(count) +
                      "\" frameWidth=\"16\" frameHeight=\"16\" fpsFactor=\"1\">";
    for (int i = 0; i < count; ++i)
        xml += "<frame name=\"f" + std::to_string(i) + "\" innerX=\"10\" innerY=\"2\" width=\"4\" height=\"2\"/>";
    return xml + "</Frames>";
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<unsigned char>& data)
{
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

// base + "_anim/" with index.xml and the frames.
inline void WriteAnimFolder(const std::string& base, int count)
{
    std::filesystem::create_directories(base + "_anim");
    std::ofstream(base + "_anim/index.xml") << FrameIndex(count);
    for (int i = 0; i < count; ++i) {
        WriteFile(base + "_anim/f" + std::to_string(i) + "c.jpg", MakeJpeg(4, 2, 3, (unsigned char)(20 * i)));
        WriteFile(base + "_anim/f" + std::to_string(i) + "a.jpg", MakeJpeg(4, 2, 1, 255));
    }
}

// A w x h RGBA PNG, every pixel (level, level, level, alpha).
inline std::vector<unsigned char> MakePng(int w, int h, unsigned char level, unsigned char alpha)
{
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row;
    for (int x = 0; x < w; ++x)
        row.insert(row.end(), {level, level, level, alpha});
    for (int y = 0; y < h; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A zip of the named entries. The directory records of the first
// `slowRecords` entries carry the largest extra field (zeros: a run of
// 16,383 empty records, slow to step over) and a 32 KB comment.
inline void WriteZip(const std::string& path,
                     const std::vector<std::pair<std::string, std::vector<unsigned char>>>& entries,
                     std::size_t slowRecords = 0)
{
    zipFile z = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    const std::vector<unsigned char> extra(65535, 0);
    const std::string comment(32767, 'c');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        const bool slow = i < slowRecords;
        zipOpenNewFileInZip(z, entry.first.c_str(), nullptr, nullptr, 0, slow ? extra.data() : nullptr,
                            slow ? unsigned(extra.size()) : 0, slow ? comment.c_str() : nullptr, Z_DEFLATED, 6);
        zipWriteInFileInZip(z, entry.second.data(), unsigned(entry.second.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
}

// base + ".anim", the same entries in a zip; corruptFrame >= 0 writes that
// frame's colour JPEG cut short.
inline void WriteAnimZip(const std::string& base, int count, int corruptFrame = -1)
{
    zipFile z = zipOpen((base + ".anim").c_str(), APPEND_STATUS_CREATE);
    auto add = [&](const std::string& name, const std::vector<unsigned char>& data) {
        zipOpenNewFileInZip(z, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
        zipWriteInFileInZip(z, data.data(), unsigned(data.size()));
        zipCloseFileInZip(z);
    };
    std::string index = FrameIndex(count);
    add("index.xml", std::vector<unsigned char>(index.begin(), index.end()));
    for (int i = 0; i < count; ++i) {
        std::vector<unsigned char> colour = MakeJpeg(4, 2, 3, (unsigned char)(20 * i));
        if (i == corruptFrame)
            colour.resize(colour.size() / 2);
        add("F" + std::to_string(i) + "C.jpg", colour);
        add("f" + std::to_string(i) + "a.jpg", MakeJpeg(4, 2, 1, 255));
    }
    zipClose(z, nullptr);
}

} // namespace fixtures
