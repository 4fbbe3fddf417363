#pragma once
// Writes an RGB picture (rows from the top, 8 bits a channel) as a JPEG
// file, for the demo's build-time pictures and the tests that need a JPEG.
// The file is written to a temporary of its own beside the target and
// renamed over it, so neither a game started meanwhile nor a build running
// in another folder at the same time ever reads half a picture. Colour is kept at full
// resolution (no chroma subsampling), so small coloured details survive.
#include <string>
#include <vector>

bool writeJpeg(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb,
               int quality = 92);
