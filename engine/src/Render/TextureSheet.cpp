/*
 * Builds a sheet from one atlas picture and an XML list of rectangles, and hands out pieces of
 * that atlas as partial textures. ReadSheetElement and MakeSheet gather the settings and end in
 * buildSheet, which gets the atlas ready first and reads the frames afterwards. Pieces take the
 * atlas pointer when they are made, so the atlas has to be set before a frame is asked for. The
 * frame map and the list of kept pieces run in parallel by position, so code that changes the map
 * must reset the list too, as ReadFrames does.
 */
#include "Render/TextureSheet.h"

#include <cctype>
#include <iterator>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Core/XmlParse.h"
#include "Core/XmlUtils.h"
#include "Render/FileAccess.h"
#include "Render/ResourceFactory.h"
#include "Render/Texture.h"
#include "Render/TextureAccess.h"

namespace Render {

namespace {

// Data authored on Windows writes folders with either separator, so the two
// compare equal along with the letter case.
int foldChar(unsigned char c)
{
    return c == '\\' ? '/' : std::tolower(c);
}

// Leaves value alone when the attribute is absent, which lets a caller put a default in it first;
// the result lets the caller insist on required attributes.
bool readFrameInt(rapidxml::xml_node<char>* node, const char* name, int& value)
{
    rapidxml::xml_attribute<char>* attr = node->first_attribute(name);
    if (!attr)
        return false;
    value = Core::StringToInt(attr->value());
    return true;
}

} // namespace

// The first differing folded character decides, and after an equal prefix the shorter name comes
// first. Digits compare as characters, so frames "1", "2" and "10" sort as "1", "10", "2", and
// GetFrameByIndex(1) gives "10".
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        int ca = foldChar(static_cast<unsigned char>(a[i]));
        int cb = foldChar(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

TextureSheet::TextureSheet(const std::string& path_, const std::string& id_) : path(path_), id(id_) {}

TextureSheet::~TextureSheet()
{
    // The pieces were built on the atlas pointer, so they go before the atlas.
    for (PartialTexture* piece : frameTextures)
        delete piece;
    if (ownsAtlas)
        delete atlas;
}

void TextureSheet::ReadFrames(const std::string& framesFile)
{
    atlasWidth = 0;
    atlasHeight = 0;
    frames.clear();

    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> buffer = ReadWholeFile(framesFile, size, 1);
    if (buffer) {
        // rapidxml keeps pointers into the text it parsed, so the buffer has to outlive the
        // document.
        rapidxml::xml_document<char> doc;
        std::string problem;
        // A parse error is logged without returning; the root check below decides whether anything
        // is read.
        if (!Core::ParseXml(doc, reinterpret_cast<char*>(buffer.get()), framesFile, problem))
            Core::LogError("Bad frames file", problem);
        rapidxml::xml_node<char>* root = doc.first_node();
        if (root && std::string(root->name()) == "Frames") {
            int defaultWidth = 0, defaultHeight = 0;
            readFrameInt(root, "frameWidth", defaultWidth);
            readFrameInt(root, "frameHeight", defaultHeight);
            readFrameInt(root, "atlasWidth", atlasWidth);
            readFrameInt(root, "atlasHeight", atlasHeight);
            for (rapidxml::xml_node<char>* node = root->first_node("frame"); node;
                 node = node->next_sibling("frame")) {
                SheetFrame frame;
                // A frame without its rectangle cannot be drawn: it is left out.
                if (!readFrameInt(node, "x", frame.x) || !readFrameInt(node, "y", frame.y) ||
                    !readFrameInt(node, "width", frame.width) || !readFrameInt(node, "height", frame.height) ||
                    !readFrameInt(node, "innerX", frame.innerX) || !readFrameInt(node, "innerY", frame.innerY)) {
                    Core::LogError("Frame without its rectangle in " + framesFile);
                    continue;
                }
                // The root's frame size goes in first and the frame's own attributes replace it:
                // with 64 by 64 on the root, a frame that gives only frameHeight="32" ends up 64
                // by 32.
                frame.frameWidth = defaultWidth;
                frame.frameHeight = defaultHeight;
                readFrameInt(node, "frameWidth", frame.frameWidth);
                readFrameInt(node, "frameHeight", frame.frameHeight);
                // A frame without a path is named by the number of frames stored so far, so the
                // first one in a file becomes "0".
                rapidxml::xml_attribute<char>* pathAttr = node->first_attribute("path");
                std::string name = pathAttr ? Core::RemoveExtension(pathAttr->value())
                                            : Core::IntToString(static_cast<int>(frames.size()));
                // Names that differ only in case or slash direction share one entry, and the last
                // rectangle read wins.
                if (!name.empty())
                    frames[name] = frame;
            }
        }
    }
    // Kept pieces describe the old rectangles, so they are dropped even when the new file gave no
    // frames. Pointers handed out earlier by GetFrameByIndex are dead after this.
    for (PartialTexture* piece : frameTextures)
        delete piece;
    frameTextures.assign(frames.size(), nullptr);
}

bool TextureSheet::HasFrame(const std::string& name) const
{
    return frames.count(name) != 0;
}

// Makes a fresh piece on each hit, so asking twice for one name gives two objects to delete.
PartialTexture* TextureSheet::GetFrameTexture(const std::string& name) const
{
    auto it = frames.find(name);
    if (it == frames.end())
        return nullptr;
    const SheetFrame& f = it->second;
    auto* piece = new PartialTexture(atlas, f.x, f.y, f.width, f.height, f.innerX, f.innerY, f.frameWidth,
                                     f.frameHeight, atlasWidth, atlasHeight);
    piece->path = name;
    return piece;
}

// Makes the piece on the first request and returns the same pointer afterwards, until ReadFrames
// or the destructor deletes it.
PartialTexture* TextureSheet::GetFrameByIndex(unsigned index)
{
    if (index >= frames.size() || index >= frameTextures.size())
        return nullptr;
    if (!frameTextures[index]) {
        // A map has no random access, so this steps over index entries, but only while the piece
        // is not yet kept.
        auto it = std::next(frames.begin(), static_cast<long>(index));
        const SheetFrame& f = it->second;
        frameTextures[index] = new PartialTexture(atlas, f.x, f.y, f.width, f.height, f.innerX, f.innerY,
                                                  f.frameWidth, f.frameHeight, 0, 0);
    }
    return frameTextures[index];
}

namespace {

// The atlas and frames of a sheet; upload false with a named group files the
// atlas with that group, anything else gives a private atlas on the device now.
TextureSheet* buildSheet(const std::string& framesFile, const std::string& path, const std::string& id,
                         const std::string& group, bool upload, bool compress, bool hitMask,
                         const std::string& pixelType, Core::ResourceManagerImpl& manager)
{
    auto* sheet = new TextureSheet(path, id);
    int type = PixelTypeFromText(pixelType);
    if (upload || group.empty()) {
        Texture* atlas = TheResourceFactory().CreateTextureFromPath(path);
        // The hit mask, pixel type and compression have to be in place before LoadAndUpload.
        SetTextureHitMask(*atlas, hitMask, 1);
        atlas->SetPixelType(type);
        atlas->SetCompress(compress);
        atlas->id = path;
        atlas->group = group;
        TheResourceFactory().LoadAndUpload(atlas);
        sheet->atlas = atlas;
        sheet->ownsAtlas = true;
    } else {
        // The atlas is filed under its own path and fetched back by it, then given its format
        // before the image is read. ownsAtlas stays false, so the sheet's destructor leaves it
        // alone.
        manager.AddTexture(path, path, group, false, hitMask);
        Texture* atlas = manager.GetTexture(path, true);
        atlas->SetPixelType(type);
        atlas->SetCompress(compress);
        atlas->LoadImageFile(path);
        sheet->atlas = atlas;
    }
    // Set whatever the frames file gives, so a sheet without frames still counts as loaded;
    // FrameCount tells the difference.
    sheet->loaded = true;
    sheet->ReadFrames(framesFile);
    return sheet;
}

} // namespace

// Because upload defaults to true, a group name alone still gives a private atlas. The manager
// gets it only with upload false and a group, from the element or the default, that is not empty.
TextureSheet* ReadSheetElement(rapidxml::xml_node<char>* element, const std::string& defaultGroup,
                               Core::ResourceManagerImpl& manager)
{
    if (!element || !element->first_attribute("path") || !element->first_attribute("xml")) {
        Core::LogError("Sheet without \"path\" or \"xml\" is skipped");
        return nullptr;
    }
    std::string path = Core::GetStringAttr(element, "path");
    std::string framesFile = Core::GetStringAttr(element, "xml");
    std::string group = Core::GetStringAttrOr(element, "group", defaultGroup);
    bool upload = Core::GetBoolAttrOr(element, "upload", true);
    bool compress = Core::GetBoolAttrOr(element, "compress", false);
    bool hitMask = Core::GetBoolAttrOr(element, "biteMask", false);
    std::string id = Core::GetStringAttrOr(element, "id", "");
    std::string pixelType = Core::GetStringAttrOr(element, "pixelType", "default");
    return buildSheet(framesFile, path, id, group, upload, compress, hitMask, pixelType, manager);
}

TextureSheet* ReadSheetElement(rapidxml::xml_node<char>* element, const std::string& defaultGroup)
{
    return ReadSheetElement(element, defaultGroup, Core::ResourceManagerImpl::Instance());
}

TextureSheet* MakeSheet(const std::string& framesFile, const std::string& path, const std::string& group,
                        bool compress, bool hitMask, const std::string& pixelType,
                        Core::ResourceManagerImpl& manager)
{
    return buildSheet(framesFile, path, "", group, false, compress, hitMask, pixelType, manager);
}

TextureSheet* MakeSheet(const std::string& framesFile, const std::string& path, const std::string& group,
                        bool compress, bool hitMask, const std::string& pixelType)
{
    return MakeSheet(framesFile, path, group, compress, hitMask, pixelType, Core::ResourceManagerImpl::Instance());
}

} // namespace Render
