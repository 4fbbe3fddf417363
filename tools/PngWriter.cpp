/*
 * Encodes packed RGBA rows as an 8-bit PNG through libpng, in a temporary file that replaces the
 * target only when writeFile has succeeded and commit is reached. The caller must pass at least
 * width * height * 4 bytes.
 */
#include "PngWriter.h"

#include <png.h>

#include <cstdio>

#include "Platform/AtomicFile.h"

namespace {

bool writeFile(std::FILE* f, int width, int height, const std::vector<unsigned char>& rgba)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error in a later call by jumping back to this test, which then sees a
    // nonzero value and cleans up.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<std::size_t>(y) * width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba)
{
    // A temporary of its own, never one another build shares.
    Platform::AtomicFile file(path);
    std::FILE* f = file.open();
    return f && writeFile(f, width, height, rgba) && file.commit();
}
