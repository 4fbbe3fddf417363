#pragma once
// The preview picture built into the program (its bitmap resource 132):
// 155 x 115 pixels, a 24-bit uncompressed device-independent bitmap, header
// first. Drawn and written at build time by tools/make_saver_picture.
#include <cstddef>

extern const unsigned char kPreviewBitmap[];
extern const std::size_t kPreviewBitmapSize;
