#pragma once
// Writes an RGBA picture (rows from the top, 8 bits a channel) as a PNG
// file for the demo's build-time tools.
#include <string>
#include <vector>

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
