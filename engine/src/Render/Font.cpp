/*
 * Loads bitmap fonts from a picture and a text metrics file, keeps them by name in a registry, and
 * turns UTF-8 strings into textured quads. A loader fills a FontLoadRecord, and RegisterFont
 * converts its pixel rectangles into glyphs with texture coordinates, found later through a
 * two-level code table. BuildStringVertices works with the current font and writes into one shared
 * vertex array with its glyph count and width. Drawing, buffer filling and the accessors read that
 * state, so it must be used before the next string is built.
 */
#include "Render/Font.h"

#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Core/Utf8.h"
#include "Render/FileStream.h"
#include "Render/ImageLoader.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/ResourceFactory.h"
#include "Render/Texture.h"
#include "Render/VertexBuffer.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace Render {

namespace {

// Map nodes do not move on insertion, so the Font pointers given out by GetFont and kept in
// currentFont survive later registrations.
std::map<std::string, Font>& registry()
{
    static std::map<std::string, Font> fonts;
    return fonts;
}

Font* currentFont = nullptr;
// Added to the advance of spaces whichever font is in use; it belongs to the program, not to a
// font.
int spaceExtraWidth = 0;

// One string's quads, reused for every string so building allocates nothing.
std::array<Vertex, kMaxStringGlyphs * 6> glyphVertices;
int glyphCount = 0;
// Width of the last built string with the font's scale applied, but not the scale given to the
// drawing functions.
int builtWidth = 0;

const std::uint32_t kNoBreakSpace = 0x00A0;
const std::uint32_t kNarrowNoBreakSpace = 0x202F;

// A font's picture goes off the device with the last entry that uses it.
std::shared_ptr<Texture> ownTexture(Texture* texture)
{
    return std::shared_ptr<Texture>(texture, [](Texture* t) {
        t->Release();
        delete t;
    });
}

// The picture of a font: uploaded at once, or only its sizes when no upload
// is wanted. pictureHeight is what the metrics' y coordinates are turned by.
void loadPicture(FontLoadRecord& record, const std::string& basePath, bool upload, int pixelType,
                 int& pictureHeight)
{
    pictureHeight = 0;
    if (upload) {
        record.texture = ownTexture(TheResourceFactory().CreateTextureFromPath(basePath));
        record.texture->SetPixelType(pixelType);
        TheResourceFactory().LoadAndUpload(record.texture.get());
        record.textureWidth = record.texture->textureWidth();
        record.textureHeight = record.texture->textureHeight();
        pictureHeight = record.texture->bitmapHeight();
    } else {
        // A font loaded this way has metrics and can be measured, but IsFontLoaded answers false
        // for it because it has no texture.
        record.texture.reset();
        int width = 0, height = 0;
        bool hasAlpha = false;
        GetPictureInfo(basePath, width, height, hasAlpha);
        record.textureWidth = width;
        record.textureHeight = height;
        pictureHeight = height;
    }
}

// Every number of a metrics file is clamped to what drawing can use, and the
// sums below are taken in 64 bits: a damaged file may hold anything.
long long headerValue(FileStream& in, const std::string& prefix)
{
    // Values are read by position: each call takes one line and does not test whether the prefix
    // matched, so the calls must follow the order of the lines in the metrics file.
    std::string line = in.ReadLine();
    Core::StartsWithCut(line, prefix);
    return math::ClampCoordinate(Core::StringToInt(line));
}

int coordinate(long long value) { return math::ClampCoordinate(value); }

void logBadCharLine(const std::string& basePath, std::size_t index)
{
    Core::LogError("Font \"" + basePath + "\". Char coordinates definition at line " + std::to_string(index) +
                   " is wrong.");
}

// Bits 8 to 15 of the code choose the page and the low byte the entry in it: 0x0416 goes to page
// 4, entry 22. A page is made on first use and filled with kNoGlyph, so unset entries are not
// taken for glyph 0.
Font::Page& pageFor(Font& font, std::uint32_t code)
{
    std::unique_ptr<Font::Page>& page = font.pages[(code >> 8) & 255];
    if (!page) {
        page = std::make_unique<Font::Page>();
        page->fill(Font::kNoGlyph);
    }
    return *page;
}

float safeRatio(float value, int size)
{
    // A font without a picture has no sizes; its glyphs keep zero coordinates.
    return size > 0 ? value / static_cast<float>(size) : 0.0f;
}

} // namespace

// Looking up does not create pages, so an absent character costs no memory. The result points into
// the glyphs vector and may become invalid when glyphFor adds a glyph.
const Glyph* Font::findGlyph(std::uint32_t code) const
{
    const std::unique_ptr<Page>& page = pages[(code >> 8) & 255];
    if (!page)
        return nullptr;
    std::uint16_t index = (*page)[code & 255];
    if (index == kNoGlyph || index >= glyphs.size())
        return nullptr;
    return &glyphs[index];
}

// A code seen before gets its existing slot back, so a repeated definition overwrites the earlier
// one. A new code takes the next index at the end of the list.
Glyph& Font::glyphFor(std::uint32_t code)
{
    Page& page = pageFor(*this, code);
    std::uint16_t& index = page[code & 255];
    if (index == kNoGlyph || index >= glyphs.size()) {
        index = static_cast<std::uint16_t>(glyphs.size());
        glyphs.emplace_back();
    }
    return glyphs[index];
}

void Font::copyFrom(const Font& other)
{
    // Without this test the loop below would free the font's own pages before copying them.
    if (&other == this)
        return;
    alias = other.alias;
    texture = other.texture;
    name = other.name;
    height = other.height;
    track = other.track;
    verticalOffset = other.verticalOffset;
    spaceWidth = other.spaceWidth;
    spaceCoeff = other.spaceCoeff;
    scale = other.scale;
    glyphs = other.glyphs;
    // Pages are owned singly and are copied in full, while the texture is shared. Pages that the
    // other font lacks must be dropped, or their indices would point into the wrong glyph list.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i].reset();
        if (other.pages[i])
            pages[i] = std::make_unique<Page>(*other.pages[i]);
    }
}

void Font::clear()
{
    texture.reset();
    // The pages hold indices into this list, so both are emptied together.
    glyphs.clear();
    for (auto& page : pages)
        page.reset();
}

void Font::LoadTxtMetrics(FontLoadRecord& record, const std::string& basePath, bool upload, int pixelType)
{
    int pictureHeight = 0;
    // The picture comes first because its height is needed to turn the y coordinates below. A
    // missing metrics file leaves the record with the picture but no characters.
    loadPicture(record, basePath, upload, pixelType, pictureHeight);
    FileStream in;
    if (!in.Open(basePath + ".txt"))
        return;
    // Read only to step past the ascent line.
    headerValue(in, "ascent = ");
    const long long descent = headerValue(in, "descent = ");
    const long long height = headerValue(in, "height = ");
    const long long xOffset = headerValue(in, "xOffset = ");
    const long long yOffset = headerValue(in, "yOffset = ");
    const long long numChars = headerValue(in, "numChars = ");

    // A file height of 40 with yOffset 3 gives a font height of 34 and, in whole numbers, a space
    // width of 8.
    record.height = coordinate(height - 2 * yOffset);
    record.spaceWidth = record.height / 4;
    record.verticalOffset = coordinate(yOffset);
    record.chars.clear();
    // A count larger than the file is not trusted: the list ends with the lines.
    for (long long i = 0; i < numChars; ++i) {
        std::string line = in.ReadLine();
        if (line.empty() && in.Eof())
            break;
        FontChar c;
        int read = std::sscanf(line.c_str(), "char = %d; A = %d; B = %d; C = %d; x = %d; y = %d; ", &c.code, &c.A,
                               &c.B, &c.C, &c.x, &c.y);
        if (read < 6)
            logBadCharLine(basePath, static_cast<std::size_t>(i));
        // The offset is taken from both sides and given to the width twice, so the advance A + B +
        // C is unchanged: 2, 10, 1 with xOffset 3 become -1, 16, -2, and both sum to 13.
        c.A = coordinate((long long)coordinate(c.A) - xOffset);
        c.C = coordinate((long long)coordinate(c.C) - xOffset);
        c.B = coordinate((long long)coordinate(c.B) + 2 * xOffset);
        c.x = coordinate(c.x);
        // Turns y to count from the opposite edge: picture height 256, yOffset 3, descent 5 and y
        // 200 give 256 - 6 - 5 - 200 - 1 = 44.
        c.y = coordinate((long long)pictureHeight - 2 * yOffset - descent - coordinate(c.y) - 1);
        if (c.y < 0)
            c.y = 0;
        c.cellHeight = record.height;
        c.bottomOffset = 0;
        record.chars.push_back(c);
    }
}

void Font::LoadFnt(FontLoadRecord& record, const std::string& basePath, bool upload, int pixelType)
{
    int pictureHeight = 0;
    loadPicture(record, basePath, upload, pixelType, pictureHeight);
    FileStream in;
    if (!in.Open(basePath + ".fnt"))
        return;
    // The layout is fixed: lines one and three are read only to step past them, line two holds the
    // common sizes and line four the count. Values that cannot be scanned stay 0, so a damaged
    // count line gives no glyphs.
    in.ReadLine();
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0, packed = 0;
    std::sscanf(in.ReadLine().c_str(), "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=%d packed=%d",
                &lineHeight, &base, &scaleW, &scaleH, &pages, &packed);
    in.ReadLine();
    int count = 0;
    std::sscanf(in.ReadLine().c_str(), "chars count=%d", &count);

    record.chars.clear();
    for (int i = 0; i < count; ++i) {
        std::string line = in.ReadLine();
        if (line.empty() && in.Eof())
            break;
        int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0, chnl = 0;
        int read = std::sscanf(line.c_str(),
                               "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=%d "
                               "chnl=%d",
                               &id, &x, &y, &width, &height, &xoffset, &yoffset, &xadvance, &page, &chnl);
        // Without its eight numbers up to xadvance a line cannot place a glyph.
        if (read < 8) {
            logBadCharLine(basePath, static_cast<std::size_t>(i));
            continue;
        }
        FontChar c;
        c.code = id;
        c.A = coordinate(xoffset);
        c.B = coordinate(width);
        c.C = coordinate((long long)coordinate(xadvance) - c.B);
        c.x = coordinate(x);
        // The file counts y from the top; here it becomes the glyph's lower edge counted from the
        // bottom. Picture height 256, y 10 and height 20 give 226.
        c.y = coordinate((long long)pictureHeight - coordinate(y) - coordinate(height));
        c.cellHeight = coordinate(height);
        // The room left under the glyph in its line: lineHeight 40, height 20 and yoffset 8 leave
        // 12.
        c.bottomOffset = coordinate((long long)coordinate(lineHeight) - c.cellHeight - coordinate(yoffset));
        record.chars.push_back(c);
    }
    // Spaces advance by the space width, not by a glyph of their own.
    for (std::size_t i = record.chars.size(); i-- > 0;) {
        if (record.chars[i].code == 32) {
            record.chars.erase(record.chars.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    record.height = coordinate(lineHeight);
    record.verticalOffset = 0;
    record.spaceWidth = record.height / 4;
}

void RegisterFont(const FontLoadRecord& record)
{
    // The error does not stop the registration; the entry is refilled in place, so pointers to
    // this font stay valid.
    if (IsFontLoaded(record.name))
        Core::LogError("Font already loaded", record.name);
    Font& font = registry()[record.name];
    // Clamped here as well, so the sums of measuring and drawing stay in range
    // for records made by code.
    font.texture = record.texture;
    font.height = coordinate(record.height);
    font.track = coordinate(record.track);
    font.verticalOffset = coordinate(record.verticalOffset);
    font.spaceWidth = coordinate(record.spaceWidth);
    font.name = record.name;
    font.spaceCoeff = record.spaceCoeff;
    font.scale = record.scale;
    font.glyphs.reserve(font.glyphs.size() + record.chars.size());
    for (const FontChar& c : record.chars) {
        Glyph& g = font.glyphFor(static_cast<std::uint32_t>(c.code));
        g.A = coordinate(c.A);
        g.B = coordinate(c.B);
        g.C = coordinate(c.C);
        g.cellHeight = coordinate(c.cellHeight);
        g.bottomOffset = coordinate(c.bottomOffset);
        const long long x = coordinate(c.x), y = coordinate(c.y);
        // Pixels become fractions of the texture size: x 64 and width 16 in a texture 256 wide
        // give 0.25 to 0.3125.
        g.uStart = safeRatio(static_cast<float>(x), record.textureWidth);
        g.uEnd = safeRatio(static_cast<float>(x + g.B), record.textureWidth);
        g.vStart = safeRatio(static_cast<float>(y), record.textureHeight);
        // The span of 2 * verticalOffset + cellHeight must equal the quad height in
        // BuildStringVertices, or the glyphs would be stretched.
        g.vEnd = safeRatio(static_cast<float>(y + 2LL * font.verticalOffset + g.cellHeight), record.textureHeight);
    }
}

// The alias is a copy taken now, so the other font has to be registered first; an unknown name
// creates an empty entry and copies that. The name field is copied too, so lookups through
// font->name reach the other font's entry.
void AliasFont(const std::string& name, const std::string& otherName)
{
    Font& other = registry()[otherName];
    Font& font = registry()[name];
    font.copyFrom(other);
    // Set after copyFrom, which overwrites the mark with the other font's.
    font.alias = true;
}

bool IsFontLoaded(const std::string& name)
{
    // Uses find, since operator[] would add an empty font for a name that is merely asked about.
    auto it = registry().find(name);
    return it != registry().end() && it->second.texture && !it->second.texture->NeedsUpload();
}

bool CheckFontLoaded(const std::string& name)
{
    if (IsFontLoaded(name))
        return true;
    Core::LogError("Font \"" + name + "\" is not loaded.");
    return false;
}

// Does not return null: an unknown name is logged and gets an empty font, in which no glyph is
// found. Later calls return that same entry, which a registration under the name then fills.
Font* GetFont(const std::string& name)
{
    CheckFontLoaded(name);
    auto it = registry().find(name);
    if (it == registry().end()) {
        it = registry().emplace(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple()).first;
        it->second.name = name;
    }
    return &it->second;
}

Font* GetDefaultFont()
{
    // Tested first because GetFont would log an error and create an entry when there is no default
    // font.
    return IsFontLoaded("default") ? GetFont("default") : nullptr;
}

// Binds the font's picture as well, which drawing relies on. Null is allowed and leaves no current
// font, so strings then build to nothing.
void MakeFontCurrent(Font* font)
{
    currentFont = font;
    if (font && font->texture)
        font->texture->Bind(0, 0);
}

void SetCurrentFont(const std::string& name)
{
    MakeFontCurrent(GetFont(name));
}

void SetCurrentFontMode2(const std::string& name)
{
    currentFont = GetFont(name);
    if (currentFont->texture)
        currentFont->texture->BindStage0Mode2();
}

Font* GetCurrentFont()
{
    return currentFont;
}

int GetFontHeight(const std::string& name)
{
    const Font* font = GetFont(name);
    return math::SaturatingInt(static_cast<float>(font->height) * font->scale);
}

int GetCurrentFontHeight()
{
    if (!currentFont)
        return 0;
    CheckFontLoaded(currentFont->name);
    return math::SaturatingInt(static_cast<float>(currentFont->height) * currentFont->scale);
}

// Gives -10 after logging when the font is not loaded, so a caller has to expect a negative width.
// The result is in unscaled font units.
int GetFontSpaceWidth(const std::string& name)
{
    if (!CheckFontLoaded(name))
        return -10;
    const Font& font = registry()[name];
    return font.spaceWidth + font.track + spaceExtraWidth;
}

float GetFontSpaceCoeff(const std::string& name)
{
    return GetFont(name)->spaceCoeff;
}

// The part taken off a narrow no-break space; spaceCoeff is the share that remains. With a space
// width of 8, no track or extra width and a coefficient of 0.75, the cut is 2 and the space
// advances by 6.
float GetNarrowSpaceCut(const Font* font)
{
    if (!font)
        return 0.0f;
    float keep = std::clamp(1.0f - GetFontSpaceCoeff(font->name), 0.0f, 1.0f);
    return static_cast<float>(GetFontSpaceWidth(font->name)) * keep;
}

bool IsSpaceCharacter(std::uint32_t code)
{
    if (code == kNoBreakSpace || code == kNarrowNoBreakSpace)
        return true;
    // While the locale flag is set, a plain space is not a space here and is looked up as an
    // ordinary glyph.
    return code == 0x20 && !Core::localeSettings.getFlag();
}

void SetSpaceExtraWidth(int width)
{
    spaceExtraWidth = coordinate(width);
}

int GetSpaceExtraWidth()
{
    return spaceExtraWidth;
}

void LoadFontFromDescription(const Core::XmlNode* element)
{
    if (!element || !Core::HasAttr(element, "name"))
        return;
    std::string name = Core::GetStringAttr(element, "name");
    if (Core::HasAttr(element, "aliasOf")) {
        // An alias takes its data from the other font, so the path, track and remaining attributes
        // of the element are not read.
        AliasFont(name, Core::GetStringAttr(element, "aliasOf"));
        return;
    }
    FontLoadRecord record;
    record.name = name;
    std::string path = Core::GetStringAttrOr(element, "path", "font/" + name);
    bool upload = Core::TextToBool(Core::GetStringAttrOr(element, "upload", "true"));
    int pixelType = PixelTypeFromText(Core::GetStringAttrOr(element, "pixelType", "default"));
    if (Core::GetBoolAttr(element, "cocosFont"))
        Font::LoadFnt(record, path, upload, pixelType);
    else
        Font::LoadTxtMetrics(record, path, upload, pixelType);
    // Scanned like every other number of a description, so a blank or a
    // leading zero written by a data author reads as the number it shows;
    // kept within the range the drawing can use.
    int track = 0;
    Core::ReadXmlAttribute(element, "track", track);
    record.track = coordinate(track);
    int spaceSize = 0;
    Core::ReadXmlAttribute(element, "spaceSize", spaceSize);
    spaceSize = coordinate(spaceSize);
    // Has to follow the loaders, which set the space width to a quarter of the height; zero or a
    // negative size keeps that value.
    if (spaceSize > 0)
        record.spaceWidth = spaceSize;
    record.spaceCoeff = Core::GetFloatAttrOr(element, "spaceCoeff", 0.0f);
    record.scale = Core::GetFloatAttrOr(element, "scale", 1.0f);
    RegisterFont(record);
}

// Adds up the advances and scales the total once; characters without a glyph count nothing. Track
// is counted after the last glyph too, whereas BuildStringVertices takes it off: two glyphs of A
// 1, B 10, C 1 with track 2 measure 28 here and 26 there, before scaling.
float MeasureString(const std::string& text, const Font* font)
{
    if (!font)
        return 0.0f;
    long long sum = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::uint32_t code = Core::Utf8NextChar(text, pos);
        if (IsSpaceCharacter(code))
            sum += font->spaceWidth + font->track + spaceExtraWidth;
        else if (const Glyph* g = font->findGlyph(code))
            sum += font->track + g->C + g->B + g->A;
    }
    return static_cast<float>(sum) * font->scale;
}

int GetStringWidthInFont(const std::string& text, const std::string& fontName)
{
    CheckFontLoaded(fontName);
    return math::SaturatingInt(MeasureString(text, GetFont(fontName)));
}

int GetStringWidth(const std::string& text)
{
    return math::SaturatingInt(MeasureString(text, currentFont));
}

void BuildStringVertices(const std::string& text, const Color* color)
{
    // The given colour wins, then the device's current one; without a device the text is opaque
    // white.
    std::uint32_t argb = color ? color->ToARGB() : (device ? device->GetColorArgb() : 0xFFFFFFFFu);
    // Reset before the font test, so a build without a font leaves an empty result and not the
    // previous string.
    glyphCount = 0;
    builtWidth = 0;
    const Font* font = currentFont;
    if (!font)
        return;
    const float s = font->scale;
    long long pen = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::uint32_t code = Core::Utf8NextChar(text, pos);
        if (IsSpaceCharacter(code)) {
            int extra = code == kNarrowNoBreakSpace ? -math::SaturatingInt(GetNarrowSpaceCut(font)) : spaceExtraWidth;
            pen += font->spaceWidth + font->track + extra;
            continue;
        }
        const Glyph* g = font->findGlyph(code);
        if (!g)
            continue;
        // With pen 0, A 1, B 10, C 1 and track 2 the quad runs from 1 to 11 and the pen ends at
        // 14.
        pen += g->A;
        // Tested before the write, so the array is not overrun; the quads built so far are kept
        // and the rest of the text is dropped.
        if (glyphCount == kMaxStringGlyphs) {
            Core::LogError("String is too long", text);
            break;
        }
        const float x0 = static_cast<float>(pen) * s;
        const float x1 = static_cast<float>(pen + g->B) * s;
        // verticalOffset widens the cell at both ends: bottomOffset 12, verticalOffset 3 and
        // cellHeight 20 give 9 to 35, a height of 26.
        const float y0 = static_cast<float>(g->bottomOffset - font->verticalOffset) * s;
        const float y1 = static_cast<float>(font->verticalOffset + g->cellHeight + g->bottomOffset) * s;
        // Two triangles share the diagonal from (x1, y0) to (x0, y1), and both run in the same
        // direction, so they face the same way.
        const float corners[6][4] = {
            {x0, y0, g->uStart, g->vStart}, {x1, y0, g->uEnd, g->vStart}, {x0, y1, g->uStart, g->vEnd},
            {x0, y1, g->uStart, g->vEnd},   {x1, y0, g->uEnd, g->vStart}, {x1, y1, g->uEnd, g->vEnd},
        };
        Vertex* v = &glyphVertices[static_cast<std::size_t>(glyphCount) * 6];
        for (int k = 0; k < 6; ++k) {
            v[k].x = corners[k][0];
            v[k].y = corners[k][1];
            v[k].z = 0.0f;
            v[k].color = argb;
            v[k].u = corners[k][2];
            v[k].v = corners[k][3];
        }
        pen += font->track + g->C + g->B;
        ++glyphCount;
    }
    // The track after the last character is a gap to a neighbour that does not exist, so it is not
    // part of the width.
    if (pen > 0)
        pen -= font->track;
    builtWidth = math::SaturatingInt(static_cast<float>(pen) * s);
}

void FillTextVertexBuffer(const std::string& text, VertexBuffer& buffer, const Color* color)
{
    BuildStringVertices(text, color);
    // SetVertices is given no count, so the buffer must have its size first. An empty string
    // leaves it with no quads.
    buffer.ResizeQuads(glyphCount);
    if (glyphCount > 0)
        buffer.SetVertices(glyphVertices.data());
}

// The pointer does not change, but the next build overwrites what it shows; only the first
// GlyphCount() * 6 vertices belong to the last string.
const Vertex* GlyphVertices()
{
    return glyphVertices.data();
}

int GlyphCount()
{
    return glyphCount;
}

int BuiltStringWidth()
{
    return builtWidth;
}

// Draws with the current font and binds no texture, so the font's picture has to be bound already,
// as MakeFontCurrent does.
void DrawStringAt(float x, float y, const std::string& text, float scale, int alignment, bool centreVertically)
{
    BuildStringVertices(text, nullptr);
    // Leaves before PushMatrix, so the matrix stack stays balanced when there is nothing to draw.
    if (glyphCount == 0 || !device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(x, y, 0.0f));
    device->Scale(scale, scale, 1.0f);
    if (centreVertically && currentFont)
        device->Translate(
            math::Vector3(0.0f, -(static_cast<float>(currentFont->height) * currentFont->scale) / 2.0f, 0.0f));
    // Alignment 1 ends the text at x, 2 centres it and other values start it there. The width
    // lacks the scale argument, so the shift is issued after Scale. Halving is done in whole
    // numbers: a width of 101 moves by 50.
    if (alignment == 1)
        device->Translate(math::Vector3(-static_cast<float>(builtWidth), 0.0f, 0.0f));
    else if (alignment == 2)
        device->Translate(math::Vector3(-static_cast<float>(builtWidth / 2), 0.0f, 0.0f));
    device->DrawTriangles(glyphVertices.data(), glyphCount * 6);
    device->PopMatrix();
}

// The point, integer and float forms end in DrawStringAt, so its rules for font, scale and
// alignment hold for them too.
void PrintStringF(float x, float y, const std::string& text, float scale, int alignment, bool centreVertically,
                  bool)
{
    DrawStringAt(x, y, text, scale, alignment, centreVertically);
}

void PrintStringAt(int x, int y, const std::string& text, float scale, int alignment, bool centreVertically,
                   bool flag)
{
    PrintStringF(static_cast<float>(x), static_cast<float>(y), text, scale, alignment, centreVertically, flag);
}

void PrintString(const IPoint& p, const std::string& text, float scale, int alignment, bool centreVertically,
                 bool flag)
{
    PrintStringAt(p.x, p.y, text, scale, alignment, centreVertically, flag);
}

} // namespace Render
