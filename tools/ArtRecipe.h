#pragma once
// The recipes of the demo's composed pictures: each names an output file (its
// size, PNG or JPEG), a background and the layers laid over it in order,
// clip-art pictures and drawn shapes. ParseArtRecipes reads the text form of
// the recipe lists in tools/art/ (README.txt there gives the words).
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct ArtColour
{
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct ArtShadow
{
    int dx = 0, dy = 0; // pixels right and down of the layer
    float opacity = 0;  // 0 for no shadow
    int blur = 0;       // box-blur radius in pixels
};

struct ArtLayer
{
    enum Kind { ClipArt, Rect, Ellipse };
    Kind kind = ClipArt;
    std::string file;                  // clip art: its path inside the package's folder
    int x = 0, y = 0, width = 0, height = 0; // the layer's box, from the picture's top-left corner
    ArtColour colour{255, 255, 255, 255};    // a shape's fill; a clip-art layer's stand-in colour
    bool hasStandInColour = false;
    ArtColour tint{255, 255, 255, 255};      // multiplies every pixel of the layer
    bool mirror = false, flip = false;       // left-right, top-bottom
    bool stretch = false;                    // fill the box instead of keeping the picture's shape
    int radius = 0;                          // a rectangle's rounded corners
    enum Shading { Flat, Down, Across };
    Shading shading = Flat;                  // a shape's fill runs from its colour to shadeTo
    ArtColour shadeTo;                       // down to the bottom row, or across to the right column
    bool hasCrop = false;
    int cropX = 0, cropY = 0, cropWidth = 0, cropHeight = 0; // the part of the clip art used, in its pixels
    ArtShadow shadow;
    int line = 0;
};

struct ArtRecipe
{
    enum Format { Png, Jpeg };
    std::string output; // relative to the checkout's top folder
    int width = 0, height = 0;
    Format format = Png;
    int quality = 90; // JPEG only
    ArtColour top, bottom; // the background, a vertical gradient (equal: one colour)
    std::vector<ArtLayer> layers;
    std::string source; // the recipe list and line, for messages
    int line = 0;
};

struct ArtRecipeList
{
    std::vector<ArtRecipe> recipes;
    std::vector<std::string> errors; // "list:line: what is wrong"
};

// Appends the recipes of one list to `into`; errors name the list and line.
// A recipe with an error in it is left out.
void ParseArtRecipes(std::istream& text, const std::string& listName, ArtRecipeList& into);

// Every "*.txt" recipe list in the folder, in name order; a folder that
// cannot be read is an error. An output named twice is an error too.
ArtRecipeList ReadArtRecipeFolder(const std::string& folder);
// The recipe lists ReadArtRecipeFolder reads, in that order.
std::vector<std::string> ArtRecipeLists(const std::string& folder);
