/*
 * Compresses packed RGB rows with libjpeg into a temporary file that replaces the target only on
 * commit. writeJpeg checks the sizes and opens the file, and writeFile feeds it to the encoder one
 * scanline at a time. A libjpeg error jumps back into writeFile, whose false keeps commit from
 * running.
 */
#include "JpegWriter.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "Platform/AtomicFile.h"

namespace {

struct ErrorExit
{
    // First in the struct, so that libjpeg's pointer to the manager can be cast back to the whole
    // ErrorExit.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's own error_exit ends the process, and a replacement must not return to it.
void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1); }

bool writeFile(std::FILE* f, int width, int height, const std::vector<unsigned char>& rgb, int quality)
{
    jpeg_compress_struct info;
    ErrorExit error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Must follow jpeg_set_defaults, which sets the sampling factors itself.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[std::size_t(info.next_scanline) * std::size_t(width) * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool writeJpeg(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb, int quality)
{
    // A 4 x 2 picture needs 24 bytes; a longer buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 || rgb.size() < std::size_t(width) * std::size_t(height) * 3)
        return false;
    // A temporary of its own, never one another build shares.
    Platform::AtomicFile file(path);
    std::FILE* f = file.open();
    return f && writeFile(f, width, height, rgb, quality) && file.commit();
}
