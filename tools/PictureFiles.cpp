/*
 * Decodes PNG and JPEG files into the same layout, four bytes a pixel with no padding between
 * rows. ReadPng uses libpng's simplified API, which reports failure by its return values; ReadJpeg
 * drives libjpeg row by row and gets its errors through a long jump. Both check the size before
 * they allocate the pixels. Callers must go by the returned bool, since a failure late in decoding
 * leaves the outputs already changed.
 */
#include "PictureFiles.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>


bool ReadPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba,
             std::string& error, int maxSide)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > png_uint_32(maxSide) ||
        image.height > png_uint_32(maxSide)) {
        error = "its size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " is out of range";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format, so that must be set first: 10 x 4 as RGBA gives 160
    // bytes.
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}


namespace {

struct JpegFailure
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = "";
};

void OnJpegFailure(j_common_ptr info)
{
    JpegFailure* failure = reinterpret_cast<JpegFailure*>(info->err);
    info->err->format_message(info, failure->message);
    std::longjmp(failure->jump, 1);
}

} // namespace

bool ReadJpeg(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba,
              std::string& error, int maxSide)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot be opened";
        return false;
    }
    jpeg_decompress_struct info;
    JpegFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = OnJpegFailure;
    // Declared before setjmp, so that a jump back does not pass over its construction and lose its
    // memory.
    std::vector<unsigned char> row;
    if (setjmp(failure.jump)) {
        error = failure.message;
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // The output format has to be chosen between reading the header and starting; a grey JPEG then
    // also comes out as three channels.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const bool fits = info.output_width > 0 && info.output_height > 0 && info.output_width <= JDIMENSION(maxSide) &&
                      info.output_height <= JDIMENSION(maxSide) && info.output_components == 3;
    if (!fits) {
        error = "its size " + std::to_string(info.output_width) + " x " + std::to_string(info.output_height) +
                " is out of range";
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return false;
    }
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    // Filling with 255 sets every alpha, as the loop below writes colour only: at width 10, pixel
    // 3 of row 2 goes to bytes 92 to 94.
    rgba.assign(std::size_t(width) * std::size_t(height) * 4, 255);
    row.resize(std::size_t(width) * 3);
    while (info.output_scanline < info.output_height) {
        const std::size_t at = std::size_t(info.output_scanline) * std::size_t(width) * 4;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rgba[at + std::size_t(x) * 4 + std::size_t(c)] = row[std::size_t(x) * 3 + std::size_t(c)];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}
