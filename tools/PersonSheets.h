#pragma once
// What the people's and the animals' drawing tools share: colours from
// 0xRRGGBBAA, a figure drawn as a list of shape layers (ellipses, rounded
// rectangles and lines of round dabs), and the frame sheet writer, which
// composes one picture a pose into a sheet of rows of eight and writes the
// frames file that places each frame's box in the frame the game draws.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ArtComposer.h"
#include "ArtRecipe.h"
#include "PngWriter.h"
#include "Platform/AtomicFile.h"

inline ArtColour Colour(unsigned rgba)
{
    return ArtColour{std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8), std::uint8_t(rgba)};
}

inline ArtColour Darker(ArtColour c, double by = 0.8)
{
    return ArtColour{std::uint8_t(c.r * by), std::uint8_t(c.g * by), std::uint8_t(c.b * by), c.a};
}

// The frame the game draws (its size), and where in it the drawn box lies
// (its top-left corner and its size).
struct FrameLayout
{
    int width, height, boxLeft, boxTop;
    int boxWidth = 120;
    int boxHeight = 170;
};

// A figure's shapes for one frame, in drawing order.
class ShapeLayers
{
protected:
    void Ellipse(int x, int y, int width, int height, ArtColour colour)
    {
        ArtLayer layer;
        layer.kind = ArtLayer::Ellipse;
        layer.x = x;
        layer.y = y;
        layer.width = width;
        layer.height = height;
        layer.colour = colour;
        layers_.push_back(layer);
    }
    void Rect(int x, int y, int width, int height, int radius, ArtColour colour)
    {
        Ellipse(x, y, width, height, colour);
        layers_.back().kind = ArtLayer::Rect;
        layers_.back().radius = radius;
    }
    // A limb from one point to another, as round dabs along the line.
    void Line(double x0, double y0, double x1, double y1, int thickness, ArtColour colour)
    {
        const double length = std::hypot(x1 - x0, y1 - y0);
        const int dabs = std::max(2, int(length / 2.0));
        for (int n = 0; n <= dabs; ++n) {
            const double t = double(n) / dabs;
            const int cx = int(std::lround(x0 + (x1 - x0) * t));
            const int cy = int(std::lround(y0 + (y1 - y0) * t));
            Ellipse(cx - thickness / 2, cy - thickness / 2, thickness, thickness, colour);
        }
    }

    std::vector<ArtLayer> layers_;
};

// The picture turned left-right about its middle.
inline ArtCanvas Mirrored(const ArtCanvas& picture)
{
    ArtCanvas turned(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const float* from = picture.at(picture.width() - 1 - x, y);
            std::copy(from, from + 4, turned.at(x, y));
        }
    return turned;
}

// Composes the frames into a sheet, turned left-right when asked, and
// writes it with its frames file (through a temporary, so a build never
// finds half of one).
template <class Drawer, class Posed>
bool WriteSheet(const std::string& folder, const std::string& name, Drawer& figure, const std::vector<Posed>& poses,
                bool mirrored, const FrameLayout& layout)
{
    constexpr int kSheetColumns = 8;
    const int count = int(poses.size());
    const int columns = std::min(count, kSheetColumns);
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    ArtCanvas sheet(columns * layout.boxWidth, rows * layout.boxHeight);
    std::string frames = "<Frames count=\"" + std::to_string(count) + "\" frameWidth=\"" +
                         std::to_string(layout.width) + "\" frameHeight=\"" + std::to_string(layout.height) + "\">\n";
    for (int n = 0; n < count; ++n) {
        ArtRecipe recipe;
        recipe.output = name + ".png";
        recipe.width = layout.boxWidth;
        recipe.height = layout.boxHeight;
        recipe.layers = figure.Layers(poses[std::size_t(n)]);
        ArtReport report;
        const int x = (n % kSheetColumns) * layout.boxWidth, y = (n / kSheetColumns) * layout.boxHeight;
        const ArtCanvas frame = ComposeArt(recipe, std::string(), report);
        sheet.DrawOver(mirrored ? Mirrored(frame) : frame, x, y);
        frames += "  <frame x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                  std::to_string(layout.boxWidth) + "\" height=\"" + std::to_string(layout.boxHeight) +
                  "\" innerX=\"" + std::to_string(layout.boxLeft) + "\" innerY=\"" + std::to_string(layout.boxTop) +
                  "\"/>\n";
    }
    frames += "</Frames>\n";
    const std::string base = folder + "/" + name;
    if (!writePng(base + ".png", sheet.width(), sheet.height(), sheet.ToRgba()))
        return false;
    return Platform::WriteFileAtomically(base + ".xml", frames);
}
