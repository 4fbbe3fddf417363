#pragma once
// The program-wide cache of picture sizes and alpha by file name, read from
// "GfxFileInfo.xml" at start-up and written back at exit, so describing
// textures needs no picture file to be opened.
#include "Render/ImageLoader.h"

#include <map>
#include <mutex>
#include <string>

namespace Render {

class PictureInfoCache
{
public:
    static PictureInfoCache& Instance();

    // False when the name is not cached.
    bool find(const std::string& fileName, PictureInfo& info) const;
    // The first insertion of a name wins.
    void insert(const std::string& fileName, const PictureInfo& info);
    void clear();
    std::map<std::string, PictureInfo> entries() const;

private:
    mutable std::mutex mutex_; // pictures are described from worker threads too
    std::map<std::string, PictureInfo> entries_;
};

// Empties the cache and fills it from "GfxFileInfo.xml" (language folder
// first); a missing or broken file leaves it empty. Elements without
// "fileName", "width" or "height" are skipped.
void LoadGfxFileInfo();
// Writes the cache to "GfxFileInfo.xml" in the current folder, in file-name order.
void SaveGfxFileInfo();

} // namespace Render
