#pragma once
// Composes one recipe's picture: the background, then each layer laid over
// it in order, a clip-art picture of the package fitted into its box (or a
// plain stand-in where the picture is missing) or a drawn shape, each tinted,
// mirrored and shadowed as the recipe says; and writes it as PNG or JPEG.
#include "ArtRecipe.h"

#include <string>
#include <vector>

// Pixels as premultiplied RGBA in 0..1, rows from the top.
class ArtCanvas
{
public:
    ArtCanvas() = default;
    ArtCanvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height * 4, 0.0f) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float* at(int x, int y) { return &pixels_[(std::size_t(y) * width_ + x) * 4]; }
    const float* at(int x, int y) const { return &pixels_[(std::size_t(y) * width_ + x) * 4]; }

    // From straight-alpha RGBA bytes.
    static ArtCanvas FromRgba(int width, int height, const std::vector<unsigned char>& rgba);
    // Straight-alpha RGBA bytes.
    std::vector<unsigned char> ToRgba() const;
    // RGB bytes of the picture laid over black.
    std::vector<unsigned char> ToRgb() const;

    // Lays `layer` over this picture with its top-left corner at (x, y).
    void DrawOver(const ArtCanvas& layer, int x, int y);

private:
    int width_ = 0, height_ = 0;
    std::vector<float> pixels_;
};

struct ArtReport
{
    std::vector<std::string> messages; // one line each, for the build's output
    std::vector<std::string> filesRead; // the clip-art files used
    int standIns = 0;                   // layers drawn as stand-ins
};

// The recipe's picture; clip art is looked up under clipArtFolder.
ArtCanvas ComposeArt(const ArtRecipe& recipe, const std::string& clipArtFolder, ArtReport& report);

// Writes the picture as the recipe's format; false when it cannot.
bool WriteArt(const ArtCanvas& picture, const ArtRecipe& recipe, const std::string& path);

// Resamples a picture to width x height: each target pixel averages the
// source pixels it covers when shrinking, and interpolates between the
// nearest ones when growing.
ArtCanvas Resample(const ArtCanvas& source, int width, int height);
