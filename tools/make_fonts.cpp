// Renders the demo's bitmap fonts from Debian's font packages: for every font
// a picture "<id>.png" holding the glyphs (white, or the font's tint, with
// the coverage as alpha) and its metrics "<id>.fnt" in the text form the
// engine's ".fnt" reader takes. Titles and money are written in a casual
// display face (fonts-comic-neue), handwriting in a script face
// (fonts-dancingscript), other text in DejaVu; without the first two
// packages DejaVu stands in. Usage: make_fonts <output folder> [font folder]
#include "PngWriter.h"
#include "Platform/AtomicFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A face: the files to try under the font folder, in order; the last is
// DejaVu, which the build always has.
struct Face
{
    const char* name;
    std::vector<const char*> files;
};

const Face kText{"text", {"truetype/dejavu/DejaVuSans.ttf"}};
const Face kTextBold{"bold text", {"truetype/dejavu/DejaVuSans-Bold.ttf"}};
const Face kDisplay{"display", {"opentype/comic-neue/ComicNeue-Bold.otf", "truetype/dejavu/DejaVuSans-Bold.ttf"}};
const Face kHandwriting{"handwriting",
                        {"opentype/dancingscript/DancingScript-Bold.otf", "truetype/dejavu/DejaVuSans.ttf"}};

struct FontSpec
{
    const char* id;
    const Face* face;
    int pixelSize;
    unsigned char r, g, b;
    int lineHeight = 0; // pixels from one line to the next; 0: the face's own
    // A dark edge of this many pixels round every letter, for a light colour
    // that must read on light cards as well as on dark wood; 0: none.
    int outline = 0;
    unsigned char outlineR = 0, outlineG = 0, outlineB = 0;
};

// The ids the engine's widgets and the demo's texts ask for by name.
const FontSpec kFonts[] = {
    {"default", &kText, 18, 255, 255, 255},
    {"ButtonNormal", &kDisplay, 22, 255, 255, 255},
    {"ButtonActive", &kDisplay, 22, 255, 222, 96},
    // The older buttons' text while pressed, and on a button that is off.
    {"ButtonPress", &kDisplay, 22, 230, 190, 80},
    {"ButtonNormalBW", &kDisplay, 22, 170, 170, 165},
    {"arial", &kText, 14, 255, 255, 255},
    // The bone test tool's entry under the pointer or chosen last.
    {"arial_green", &kText, 14, 120, 255, 120},
    // The results screen: the level's total, the other amounts, its captions.
    {"Stat_Total_Money", &kDisplay, 32, 255, 214, 72},
    {"Stat_Money", &kDisplay, 24, 255, 244, 210},
    {"Stat_Text", &kText, 20, 250, 236, 200},
    // The game's big gold numbers, edged in dark brown so that a price reads
    // on the shop's cream tooltips too; the "PAUSED" veil writes with it.
    {"BigMoney", &kDisplay, 26, 255, 214, 64, 0, 2, 74, 44, 16},
    // The shop's price of what the money does not cover, and its "no money" line.
    {"NoMoney", &kDisplay, 26, 235, 80, 50},
    // Its tips box: 18 pixels a line, the spacing the box writes its lines at.
    {"TextInPanel", &kText, 15, 255, 250, 232, 18},
    // The greetings the farm writes to the player by hand.
    {"Handwriting", &kHandwriting, 30, 255, 250, 235},
    // A level customer's card: its pay in dark brown ink on the cream card.
    {"Albertus_Extra_Bold20", &kTextBold, 20, 90, 55, 25},
    // The number of hints on the hint jar's paper label.
    {"Lithos_Pro23", &kDisplay, 23, 92, 54, 24},
    // The music page's track names and times on its paper, in brown ink;
    // the playing row's in green.
    {"Lithos_Pro24", &kDisplay, 24, 92, 54, 24},
    {"Lithos_Pro24_active", &kDisplay, 24, 40, 120, 30},
    // What a customer asks for, in its speech bubble.
    {"Tahoma14", &kText, 14, 60, 40, 20},
    // A title over the developer editors' lists, light and edged in dark
    // brown, so that it reads over the editors' black veils and over a
    // level's board alike.
    {"GardenTitle", &kDisplay, 18, 255, 236, 190, 0, 2, 70, 40, 20},
    // The developer editors' names of properties and objects, and values.
    {"EditorFont", &kText, 13, 30, 30, 30},
    {"EditorFont2", &kText, 14, 20, 20, 70},
    // The group editor's objects, dark on their white boxes.
    {"DialogTextBold", &kTextBold, 14, 30, 30, 30},
};

// The face's first file that is there, or "".
std::string FaceFile(const Face& face, const std::string& fontFolder)
{
    for (const char* file : face.files) {
        const std::string path = fontFolder + "/" + file;
        if (std::filesystem::is_regular_file(path))
            return path;
    }
    return "";
}

struct PlacedGlyph
{
    unsigned code;
    int x, y, width, height, xoffset, yoffset, xadvance;
};

std::vector<unsigned> characterSet()
{
    std::vector<unsigned> codes;
    for (unsigned c = 32; c < 127; ++c)
        codes.push_back(c);
    for (unsigned c = 160; c < 256; ++c)
        codes.push_back(c);
    for (unsigned c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x20ACu})
        codes.push_back(c);
    return codes;
}

// The coverage of a round edge of `radius` pixels about a letter's coverage
// (each pixel the most of the pixels within the radius); all zero without one.
std::vector<unsigned char> outlineOf(const std::vector<unsigned char>& coverage, int width, int height, int radius)
{
    std::vector<unsigned char> edge(coverage.size(), 0);
    if (radius <= 0)
        return edge;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            unsigned char most = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int y = row + dy, x = col + dx;
                    if (dx * dx + dy * dy > radius * radius || y < 0 || y >= height || x < 0 || x >= width)
                        continue;
                    most = std::max(most, coverage[static_cast<std::size_t>(y) * width + x]);
                }
            edge[static_cast<std::size_t>(row) * width + col] = most;
        }
    return edge;
}

// Writes through a temporary of its own beside the target, so a build
// running in another folder at the same time never reads half a file.
bool writeText(const std::string& path, const std::string& text)
{
    return Platform::WriteFileAtomically(path, text);
}

bool renderFont(FT_Library library, const FontSpec& spec, const std::string& ttf, const std::string& outFolder)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, ttf.c_str(), 0, &face) != 0) {
        std::cerr << "make_fonts: cannot open " << ttf << "\n";
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.pixelSize));
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = spec.lineHeight > 0 ? spec.lineHeight : static_cast<int>(face->size->metrics.height >> 6);

    const int atlasWidth = 256;
    const int padding = 1;
    std::vector<PlacedGlyph> placed;
    std::vector<std::vector<unsigned char>> bitmaps;
    int penX = padding, penY = padding, rowHeight = 0;
    for (unsigned code : characterSet()) {
        FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
            continue;
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        const int edge = spec.outline;
        PlacedGlyph g{code,
                      0,
                      0,
                      static_cast<int>(bm.width) + 2 * edge,
                      static_cast<int>(bm.rows) + 2 * edge,
                      slot->bitmap_left - edge,
                      ascender - slot->bitmap_top - edge,
                      static_cast<int>(slot->advance.x >> 6) + edge};
        if (penX + g.width + padding > atlasWidth) {
            penX = padding;
            penY += rowHeight + padding;
            rowHeight = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.width + padding;
        rowHeight = std::max(rowHeight, g.height);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(g.width) * g.height);
        for (unsigned row = 0; row < bm.rows; ++row)
            std::copy_n(bm.buffer + row * bm.pitch, bm.width, pixels.begin() + (row + edge) * g.width + edge);
        placed.push_back(g);
        bitmaps.push_back(std::move(pixels));
    }
    int atlasHeight = 1;
    while (atlasHeight < penY + rowHeight + padding)
        atlasHeight *= 2;

    std::vector<unsigned char> rgba(static_cast<std::size_t>(atlasWidth) * atlasHeight * 4, 0);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedGlyph& g = placed[i];
        const std::vector<unsigned char> edge = outlineOf(bitmaps[i], g.width, g.height, spec.outline);
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                const std::size_t at = static_cast<std::size_t>(row) * g.width + col;
                const int fill = bitmaps[i][at];
                unsigned char* p = &rgba[(static_cast<std::size_t>(g.y + row) * atlasWidth + g.x + col) * 4];
                // The letter over its edge: the colour goes from the edge's to
                // the letter's with the letter's coverage.
                const auto mix = [fill](unsigned char under, unsigned char over) {
                    return static_cast<unsigned char>((under * (255 - fill) + over * fill + 127) / 255);
                };
                p[0] = mix(spec.outlineR, spec.r);
                p[1] = mix(spec.outlineG, spec.g);
                p[2] = mix(spec.outlineB, spec.b);
                p[3] = static_cast<unsigned char>(std::max<int>(fill, edge[at]));
            }
    }

    std::ostringstream fnt;
    fnt << "info face=\"" << face->family_name << "\" size=" << spec.pixelSize << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << ascender << " scaleW=" << atlasWidth
        << " scaleH=" << atlasHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << spec.id << ".png\"\n";
    fnt << "chars count=" << placed.size() << "\n";
    for (const PlacedGlyph& g : placed)
        fnt << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance
            << " page=0 chnl=0\n";
    FT_Done_Face(face);

    const std::string base = outFolder + "/" + spec.id;
    if (!writePng(base + ".png", atlasWidth, atlasHeight, rgba)) {
        std::cerr << "make_fonts: cannot write " << base << ".png\n";
        return false;
    }
    return writeText(base + ".fnt", fnt.str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: make_fonts <output folder> [font folder]\n";
        return 2;
    }
    const std::string outFolder = argv[1];
    const std::string fontFolder = argc > 2 ? argv[2] : "/usr/share/fonts";
    std::error_code ec;
    std::filesystem::create_directories(outFolder, ec);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::cerr << "make_fonts: FreeType did not start\n";
        return 1;
    }
    bool ok = true;
    for (const Face* face : {&kDisplay, &kHandwriting})
        if (FaceFile(*face, fontFolder) != fontFolder + "/" + face->files[0])
            std::cout << "make_fonts: " << face->files[0] << " is not installed (bash tools/install-deps --demo"
                      << " installs it): the " << face->name << " fonts are rendered in DejaVu\n";
    for (const FontSpec& spec : kFonts) {
        const std::string file = FaceFile(*spec.face, fontFolder);
        if (file.empty()) {
            std::cerr << "make_fonts: no file of the " << spec.face->name << " face under " << fontFolder << "\n";
            ok = false;
            continue;
        }
        ok = renderFont(library, spec, file, outFolder) && ok;
    }
    FT_Done_FreeType(library);
    return ok ? 0 : 1;
}
