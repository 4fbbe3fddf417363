#pragma once
// A texture atlas: one picture plus a frames file naming rectangles in it.
// Frames are found by name without regard to case; the pieces made by index
// are kept, those made by name belong to the caller.
#include <map>
#include <string>
#include <vector>

#include <rapidxml.hpp>

namespace Core {
class ResourceManagerImpl;
}

namespace Render {

class Texture;
class PartialTexture;

// Compares frame names without regard to (ASCII) case.
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const;
};

// x, y, width, height, innerX, innerY, frameWidth, frameHeight, as the
// partial texture takes them.
struct SheetFrame
{
    int x = 0, y = 0, width = 0, height = 0;
    int innerX = 0, innerY = 0, frameWidth = 0, frameHeight = 0;
};

class TextureSheet
{
public:
    TextureSheet(const std::string& path, const std::string& id);
    ~TextureSheet();
    TextureSheet(const TextureSheet&) = delete;
    TextureSheet& operator=(const TextureSheet&) = delete;

    // Replaces the frames with those of the frames file; a missing file or a
    // root other than "Frames" leaves none.
    void ReadFrames(const std::string& framesFile);
    bool HasFrame(const std::string& name) const;
    // A new piece of the atlas for the frame (owned by the caller), or null.
    PartialTexture* GetFrameTexture(const std::string& name) const;
    // The kept piece of the i-th frame in name order, or null past the end.
    PartialTexture* GetFrameByIndex(unsigned index);
    int FrameCount() const { return static_cast<int>(frames.size()); }

    std::vector<PartialTexture*> frameTextures; // owned; by frame index
    std::map<std::string, SheetFrame, CaseInsensitiveLess> frames;
    Texture* atlas = nullptr;
    bool ownsAtlas = false; // a private atlas; a filed one belongs to the manager
    std::string path;
    std::string id;
    int atlasWidth = 0, atlasHeight = 0;
    bool loaded = false;
};

// A sheet from a "sheet" description element, or null without "path" or
// "xml". A filed atlas goes to the given manager (the program's by default).
TextureSheet* ReadSheetElement(rapidxml::xml_node<char>* element, const std::string& defaultGroup);
TextureSheet* ReadSheetElement(rapidxml::xml_node<char>* element, const std::string& defaultGroup,
                               Core::ResourceManagerImpl& manager);
// A sheet from arguments; its atlas is private (and uploaded at once) exactly
// when the group is empty, else filed with the group.
TextureSheet* MakeSheet(const std::string& framesFile, const std::string& path, const std::string& group,
                        bool compress, bool hitMask, const std::string& pixelType);
TextureSheet* MakeSheet(const std::string& framesFile, const std::string& path, const std::string& group,
                        bool compress, bool hitMask, const std::string& pixelType,
                        Core::ResourceManagerImpl& manager);

} // namespace Render

using Render::MakeSheet;
using Render::ReadSheetElement;
using Render::TextureSheet;
