#pragma once
// Writes an RGBA picture (rows from the top, 8 bits a channel) as a PNG
// file for the demo's build-time tools. The file is written beside the
// target and renamed over it, so a build running in another folder at the
// same time, or a game started meanwhile, never reads half a picture.
#include <string>
#include <vector>

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
