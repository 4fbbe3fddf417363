#pragma once
// Reads PNG pictures and writes JPEG ones for the demo's build-time picture
// tool (PngWriter.h writes PNG). Pixels are 8 bits a channel, rows from the
// top; JPEG files are written beside the target and renamed over it.
#include <string>
#include <vector>

// A picture's pixels as RGBA with straight alpha; false (and why in error)
// when the file is missing, damaged or larger than maxSide on a side.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba,
             std::string& error, int maxSide = 8192);

// RGB pixels; quality 1 to 100. Colour is kept at full resolution (no chroma
// subsampling), so small coloured details survive.
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb, int quality);
