#pragma once
// Turns picture files into pixels: finds which file of a picture exists (DDS,
// JPEG, JPEG colour-and-alpha pairs, PNG, TGA), decodes it into the main
// decode buffer as rows bottom first (four-byte pixels blue, green, red,
// alpha) and fills the Image record. Every reader but TGA looks in the packed
// archives before the disk. Failures are logged; the record stays unfilled.
#include <cstddef>
#include <cstdio>
#include <string>

namespace Render {

class Image;

// A picture's size and alpha, read from its header alone.
struct PictureInfo
{
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
};

enum ImageKind {
    kImageNone = 0,
    kImagePng = 1,
    kImageJpeg = 2,
    kImageTga = 3,
    kImageDds = 5,
};

// Tries the candidate files of path's base name in a fixed order and
// rewrites path to the first that exists; alphaPath gets the alpha half of a
// JPEG pair ("" otherwise). Returns the ImageKind.
int LoadTextureImage(std::string& path, std::string& alphaPath);
// LoadTextureImage, then the reader of the kind; a missing picture logs
// "Image not found <path>.*".
void LoadImageFile(Image& image, const std::string& path);

// With info given, the readers fill only info from the header and leave the
// decode buffer alone. They return true when the record (or info) was filled.
bool LoadPng(Image& image, const std::string& path, PictureInfo* info = nullptr);
// image may be null in info mode. Does not log.
bool LoadJpeg(Image* image, const std::string& path, PictureInfo* info = nullptr);
// LoadJpeg, logging a failure, with three-byte pixels widened to four.
bool LoadJpegImage(Image& image, const std::string& path, PictureInfo* info = nullptr);
// A colour JPEG with a grey JPEG of the same size as its alpha.
bool LoadJpegAlphaPair(Image& image, const std::string& colourPath, const std::string& alphaPath);
// From the disk only.
bool LoadTga(Image& image, const std::string& path, PictureInfo* info = nullptr);
// Run-length pixels of a 24- or 32-bit TGA into buffer as four-byte pixels
// (24-bit ones get alpha 255). A run that would pass the picture's end is
// cut there. False when the file ends first or the picture does not fit
// capacity bytes.
bool DecodeTgaRle(unsigned char* buffer, std::size_t capacity, int width, int height, int bitsPerPixel,
                  std::FILE* file);
bool LoadDds(Image& image, const std::string& path, PictureInfo* info = nullptr);
// Pads the picture in the main buffer to power-of-two width and height (new
// bytes zero); compressed pictures and pictures whose padded size would not
// fit the buffer stay as they are (the latter logged).
void PadToPowerOfTwo(Image& image);
// Width, height and alpha of a picture, from the picture-info cache when it
// knows the path, else from the file's header (then cached). False when no
// picture file exists.
bool GetPictureInfo(const std::string& path, int& width, int& height, bool& hasAlpha);

} // namespace Render
