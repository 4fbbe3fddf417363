/*
 * Encodes small pictures in memory through libpng and libjpeg and moves bytes and text to and from
 * disk, so that a test can state the pixels it expects back. MakePng and MakeJpeg return whole
 * files as Bytes, which go to WriteBytes or into an archive. The fixture works on state that the
 * whole process shares: the working directory, the locale settings, the archive index and the log.
 * Tests that use it therefore can't run side by side in one process.
 */
#pragma once
// Shared set-up of the file and picture tests: a fresh working folder per
// test (with the archive index and language folder reset), a log of the
// test's own, and writers of the small files the tests read back.
#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Render/PackedTextures.h"
#include "Support/TarArchive.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    fs::path p(path);
    // A bare name such as "rgba.png" has no parent and lands in the working folder; for
    // "de/layer.xml" the folder is made first, since ofstream creates no directories.
    if (p.has_parent_path())
        fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, Bytes(text.begin(), text.end()));
}

inline std::string ReadText(const std::string& path)
{
    // A file that can't be opened reads as an empty string, without an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pixels are given top row first as R, G, B, A.
inline Bytes MakePng(int width, int height, const Bytes& rgba, int colourType = PNG_COLOR_TYPE_RGBA)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            Bytes* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // Each pixel gets a palette entry of its own, even when colours repeat, so a palette
        // picture may have at most 256 pixels. The alpha given in rgba is dropped.
        for (int i = 0; i < width * height; ++i)
            palette.push_back(png_color{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    // Writes the header and the palette, so both must be set by now.
    png_write_info(png, info);
    const int channels = colourType == PNG_COLOR_TYPE_RGBA ? 4 : colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    for (int y = 0; y < height; ++y) {
        Bytes row;
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgba[(y * width + x) * 4];
            // Tested before the channel count, because a palette picture also has one channel but
            // stores an index: at 3 x 2, the pixel x = 1, y = 1 gets index 4.
            if (colourType == PNG_COLOR_TYPE_PALETTE)
                row.push_back(static_cast<unsigned char>(y * width + x));
            else if (channels == 1)
                row.push_back(p[0]);
            else
                row.insert(row.end(), p, p + channels);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG of one flat colour (grey when channels is 1).
inline Bytes MakeJpeg(int width, int height, int channels, unsigned char r, unsigned char g = 0, unsigned char b = 0)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = channels;
    cinfo.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, which must be set before this call.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row;
    for (int x = 0; x < width; ++x) {
        row.push_back(r);
        if (channels == 3) {
            row.push_back(g);
            row.push_back(b);
        }
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The memory destination sets mem and size only when compression finishes, so the copy has to
    // come after that. The buffer was allocated by the library and is the caller's to free.
    Bytes out(mem, mem + size);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

// Every test runs in a fresh working folder with no archives indexed, no
// language folder and its own log.
class FilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/orchavel-files-XXXXXX";
        root_ = ::mkdtemp(pattern);
        fs::create_directories(root_ + "/work");
        fs::current_path(root_ + "/work");
        Core::localeSettings = Core::LocaleSettings();
        Render::PackedTextures::ResetInstance();
        // The log lies beside the work folder, not in it, so a test may empty its working folder
        // without losing the log.
        Core::globalLog.WriteHeader(root_ + "/log.htm", true);
        // Length of the log header, which logged() cuts off.
        logStart_ = ReadText(root_ + "/log.htm").size();
    }

    void TearDown() override
    {
        Render::PackedTextures::ResetInstance();
        Core::localeSettings = Core::LocaleSettings();
        // Leave the folder before it is deleted: the next SetUp asks for the current path, which
        // fails in a removed directory.
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Reads the file anew on each call. A test can note logged().size() before a step and later
    // look only at the text added since.
    std::string logged() const { return ReadText(root_ + "/log.htm").substr(logStart_); }

    std::string root_;
    fs::path previous_;
    std::size_t logStart_ = 0;
};
