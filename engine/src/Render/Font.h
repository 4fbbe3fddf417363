#pragma once
// Bitmap fonts: the two metrics readers, the program-wide registry of fonts
// by name with its aliases and its current font, measuring UTF-8 strings and
// turning them into glyph quads, and printing them through the render device.
// Main thread only: the registry and the glyph array are unguarded.
#include "Core/XmlUtils.h"
#include "Render/Vertex.h"
#include "math/Color.h"
#include "math/IPoint.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Render {

class Texture;
class VertexBuffer;

// One character's cell in the picture and its spacing, in font pixels.
struct Glyph
{
    int A = 0; // advance before the glyph
    int B = 0; // glyph width
    int C = 0; // advance after the glyph
    int cellHeight = 0;
    int bottomOffset = 0; // from the line's bottom to the cell's bottom
    float uStart = 0.0f, uEnd = 0.0f, vStart = 0.0f, vEnd = 0.0f;
};

// One character as a metrics file lists it; (x, y) is the cell's lower-left
// corner in picture pixels from the picture's lower-left corner.
struct FontChar
{
    int code = 0, A = 0, B = 0, C = 0, x = 0, y = 0, cellHeight = 0, bottomOffset = 0;
};

// What a metrics file is read into before it is registered.
struct FontLoadRecord
{
    std::string name;
    std::shared_ptr<Texture> texture; // null when loaded without upload
    int height = 0;
    int track = 0;
    int spaceWidth = 0;
    int verticalOffset = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    float spaceCoeff = 0.0f;
    float scale = 1.0f;
    std::vector<FontChar> chars;
};

// One registry entry. The picture is shared with the entry's aliases, so
// replacing or dropping either never leaves the other with a dead picture.
class Font
{
public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Fill the record from basePath's picture and basePath + ".txt" / ".fnt".
    static void LoadTxtMetrics(FontLoadRecord& record, const std::string& basePath, bool upload, int pixelType);
    static void LoadFnt(FontLoadRecord& record, const std::string& basePath, bool upload, int pixelType);

    // The glyph of a code point (folded to 16 bits), or null.
    const Glyph* findGlyph(std::uint32_t code) const;
    // The glyph of a code point, appended zeroed when missing.
    Glyph& glyphFor(std::uint32_t code);
    // Takes everything of other (its pages copied), keeping the picture shared.
    void copyFrom(const Font& other);
    // Back to an entry without picture or glyphs.
    void clear();

    static constexpr std::uint16_t kNoGlyph = 0xFFFF;
    using Page = std::array<std::uint16_t, 256>;

    std::shared_ptr<Texture> texture;
    int height = 0;
    int track = 0;
    int verticalOffset = 0;
    int spaceWidth = 0;
    std::string name;
    float spaceCoeff = 0.0f;
    float scale = 1.0f;
    bool alias = false;
    std::array<std::unique_ptr<Page>, 256> pages;
    std::vector<Glyph> glyphs;
};

// The most glyphs one built string holds; later ones are cut off.
const int kMaxStringGlyphs = 400;

// ---- registry
void RegisterFont(const FontLoadRecord& record);
void AliasFont(const std::string& name, const std::string& otherName);
bool IsFontLoaded(const std::string& name);
// IsFontLoaded, logging "Font \"name\" is not loaded." when it is not.
bool CheckFontLoaded(const std::string& name);
// Never null: an entry without picture or glyphs for an unknown name.
Font* GetFont(const std::string& name);
// The font "default" when it is loaded, else null.
Font* GetDefaultFont();
void SetCurrentFont(const std::string& name);
void SetCurrentFontMode2(const std::string& name);
// Makes the entry current and binds its picture to stage 0 (null: no current font).
void MakeFontCurrent(Font* font);
Font* GetCurrentFont();
int GetFontHeight(const std::string& name);
int GetCurrentFontHeight();
// -10 for a font that is not loaded.
int GetFontSpaceWidth(const std::string& name);
float GetFontSpaceCoeff(const std::string& name);
float GetNarrowSpaceCut(const Font* font);
bool IsSpaceCharacter(std::uint32_t code);
void SetSpaceExtraWidth(int width);
int GetSpaceExtraWidth();

// Reads one "font" element of the resource descriptions: an alias, or a
// font loaded from its metrics and registered. An element without "name"
// files nothing.
void LoadFontFromDescription(const Core::XmlNode* element);

// ---- measuring and drawing
float MeasureString(const std::string& text, const Font* font);
int GetStringWidthInFont(const std::string& text, const std::string& fontName);
int GetStringWidth(const std::string& text);
// Fills the program-wide glyph array with text in the current font; with no
// colour the device's current colour is used.
void BuildStringVertices(const std::string& text, const Color* color = nullptr);
void FillTextVertexBuffer(const std::string& text, VertexBuffer& buffer, const Color* color = nullptr);
// The array BuildStringVertices fills, its glyph count and the string's width.
const Vertex* GlyphVertices();
int GlyphCount();
int BuiltStringWidth();

// alignment: 0 left, 1 right (ends at x), 2 centred on x; others draw as left.
void DrawStringAt(float x, float y, const std::string& text, float scale, int alignment, bool centreVertically);
void PrintStringF(float x, float y, const std::string& text, float scale, int alignment, bool centreVertically,
                  bool flag);
void PrintStringAt(int x, int y, const std::string& text, float scale, int alignment, bool centreVertically,
                   bool flag);
void PrintString(const IPoint& p, const std::string& text, float scale, int alignment, bool centreVertically,
                 bool flag);

} // namespace Render
