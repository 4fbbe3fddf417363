#pragma once
// The preview picture as rows of colours, read from the bitmap the program
// carries: only 24-bit uncompressed bitmaps are read.
#include <cstddef>
#include <cstdint>
#include <vector>

struct PreviewPicture
{
    int width = 0;
    int height = 0;
    // Red, green, blue for each pixel, the top row first.
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* PixelAt(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// Reads a device-independent bitmap (header and rows, no file header);
// false for anything but a whole 24-bit uncompressed one.
bool ReadBitmap(const unsigned char* data, std::size_t size, PreviewPicture& picture);

// The picture built into the program.
bool LoadPreviewPicture(PreviewPicture& picture);

// The picture as it fills a pane of width x height: scaled with its aspect
// kept and centred, the strips beside or above and below it carrying on the
// colours of its edges. An empty picture or pane gives an empty result.
PreviewPicture FitToPane(const PreviewPicture& picture, int width, int height);
