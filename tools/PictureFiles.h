#pragma once
// Reads PNG and JPEG pictures for the demo's build-time tools (PngWriter.h and
// JpegWriter.h write them). Pixels are 8 bits a channel, rows from the top.
#include <string>
#include <vector>

// A picture's pixels as RGBA with straight alpha; false (and why in error)
// when the file is missing, damaged or larger than maxSide on a side.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba,
             std::string& error, int maxSide = 8192);

// A JPEG picture's pixels as RGBA, every alpha 255; false (and why in error)
// as ReadPng.
bool ReadJpeg(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba,
              std::string& error, int maxSide = 8192);
