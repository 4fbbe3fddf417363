/*
 * Keeps picture descriptions in one mutex-guarded map and moves them between memory and an XML
 * file. Loading clears the map, parses the text and inserts one entry per usable element; saving
 * walks a copy of the map and writes the elements back. Each method holds the lock for its own
 * call only, so a load is not atomic: a lookup from another thread meanwhile can miss names still
 * to be inserted.
 */
#include "Render/PictureInfoCache.h"

#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "Render/FileAccess.h"

#include <rapidxml.hpp>
#include <tinyxml.h>

#include <cstdio>

namespace Render {

namespace {

const char* const kFileName = "GfxFileInfo.xml";

} // namespace

PictureInfoCache& PictureInfoCache::Instance()
{
    static PictureInfoCache cache;
    return cache;
}

bool PictureInfoCache::find(const std::string& fileName, PictureInfo& info) const
{
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = entries_.find(fileName);
    if (it == entries_.end())
        return false;
    info = it->second;
    return true;
}

void PictureInfoCache::insert(const std::string& fileName, const PictureInfo& info)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // emplace leaves an existing entry as it is, so of two elements with the same name in the file
    // the first one counts.
    entries_.emplace(fileName, info);
}

void PictureInfoCache::clear()
{
    std::lock_guard<std::mutex> guard(mutex_);
    entries_.clear();
}

std::map<std::string, PictureInfo> PictureInfoCache::entries() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    // The copy is made under the lock, so the caller can iterate over it while other threads
    // insert.
    return entries_;
}

void LoadGfxFileInfo()
{
    PictureInfoCache& cache = PictureInfoCache::Instance();
    cache.clear();
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> text = ReadWholeFile(kFileName, size, 1);
    if (!text)
        return;
    // rapidxml nodes point into the text they were parsed from, so the buffer has to outlive the
    // document.
    rapidxml::xml_document<> doc;
    std::string problem;
    if (!Core::ParseXml(doc, reinterpret_cast<char*>(text.get()), kFileName, problem)) {
        Core::LogError("XML", problem);
        return;
    }
    const rapidxml::xml_node<>* root = doc.first_node();
    if (!root)
        return;
    for (const rapidxml::xml_node<>* e = root->first_node(); e; e = e->next_sibling()) {
        const rapidxml::xml_attribute<>* name = e->first_attribute("fileName");
        const rapidxml::xml_attribute<>* width = e->first_attribute("width");
        const rapidxml::xml_attribute<>* height = e->first_attribute("height");
        if (!name || !width || !height)
            continue;
        PictureInfo info;
        std::sscanf(width->value(), "%d", &info.width);
        std::sscanf(height->value(), "%d", &info.height);
        // Only the presence of the attribute counts, not its text; saving writes it just for
        // pictures without alpha.
        info.hasAlpha = e->first_attribute("alphaChannel") == nullptr;
        cache.insert(name->value(), info);
    }
}

void SaveGfxFileInfo()
{
    TiXmlDocument doc;
    // Linking hands an element to its parent, so the document frees the whole tree.
    TiXmlElement* root = new TiXmlElement("root");
    doc.LinkEndChild(root);
    for (const auto& entry : PictureInfoCache::Instance().entries()) {
        TiXmlElement* file = new TiXmlElement("File");
        file->SetAttribute("fileName", entry.first);
        file->SetAttribute("width", entry.second.width);
        file->SetAttribute("height", entry.second.height);
        if (!entry.second.hasAlpha)
            file->SetAttribute("alphaChannel", "false");
        root->LinkEndChild(file);
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    if (!Platform::WriteFileAtomically(kFileName, printer.Str()))
        Core::LogError("Can't save " + std::string(kFileName));
}

} // namespace Render
