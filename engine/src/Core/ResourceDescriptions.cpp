// Reading resource description files into the registry.
#include <cstring>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/SampleDescription.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Core/XmlParse.h"
#include "MM/Manager.h"
#include "Render/FileAccess.h"
#include "Render/Font.h"
#include "Render/ResourceFactory.h"
#include "Render/Texture.h"
#include "Render/CubeTexture.h"
#include "Render/VolumeTexture.h"
#include "Render/TextureAccess.h"
#include "Render/TextureSheet.h"

namespace Core {

namespace {

// The type test keeps comments and text between the entries out. A null name accepts an element of
// whatever name.
bool isElement(const XmlNode* node, const char* name)
{
    return node->type() == rapidxml::node_element && (!name || std::strcmp(node->name(), name) == 0);
}

std::string dropHash(const std::string& id)
{
    // One leading '#' goes, so "#logo" and "logo" name the same entry.
    return !id.empty() && id[0] == '#' ? id.substr(1) : id;
}

// The entry's attribute, else the section's, else the default.
std::string inherited(const XmlNode* entry, const XmlNode* section, const char* name, const std::string& def)
{
    // The section's value, or the default, is worked out first and serves as the fallback for the
    // entry's own attribute.
    return GetStringAttrOr(entry, name, GetStringAttrOr(section, name, def));
}

// Every later reader of the element sees the joined path.
void rewritePath(XmlNode* element, const std::string& fullPath)
{
    // rapidxml stores the pointer and does not copy the text, so the string has to live in the
    // document's pool. A pointer into fullPath would dangle once the caller's string is gone.
    char* value = element->document()->allocate_string(fullPath.c_str());
    if (rapidxml::xml_attribute<char>* attr = element->first_attribute("path"))
        attr->value(value);
    else
        element->append_attribute(element->document()->allocate_attribute("path", value));
}

// Description numbers are scanned like "%d": leading blanks, a sign and
// leading zeros are read, trailing text is ignored, nothing readable is 0.
int scannedInt(const XmlNode* node, const char* name, int def)
{
    // The default stands only for an absent attribute. One that is present but unreadable gives 0,
    // so a sample with mix="x" gets 0 and not 2.
    return HasAttr(node, name) ? StrToInt(GetStringAttr(node, name)) : def;
}

void logMissing(const char* entryName, const char* attribute)
{
    LogError(std::string("Resource entry \"") + entryName + "\" without \"" + attribute + "\" is skipped");
}

} // namespace

// Turns one sample element into plain values without touching the registry. Absent attributes take
// the defaults given here, and the group falls back to the one the caller passes, which is the
// section's.
SampleDescription ReadSampleDescription(const XmlNode* sample, const std::string& defaultGroup)
{
    SampleDescription d;
    d.id = GetStringAttrOr(sample, "id", "");
    d.path = GetStringAttrOr(sample, "path", "");
    d.mix = scannedInt(sample, "mix", 2);
    d.volumeFactor = GetFloatAttrOr(sample, "volumeFactor", 1.0f);
    d.pan = GetFloatAttrOr(sample, "pan", 0.0f);
    std::string mode = GetStringAttrOr(sample, "mode", "");
    // The names are compared exactly, case included. "stream+cache" gives 3, the sum of the two
    // single modes, and an absent or unknown name gives 0.
    d.mode = mode == "stream" ? 1 : mode == "cache" ? 2 : mode == "stream+cache" ? 3 : 0;
    d.group = GetStringAttrOr(sample, "group", defaultGroup);
    std::string volumeMode = GetStringAttrOr(sample, "volumeMode", "");
    d.volumeMode = volumeMode == "sound" ? 1 : volumeMode == "music" ? 2 : volumeMode == "ambience" ? 3 : 0;
    d.pausable = GetBoolAttrOr(sample, "pausable", true);
    // "freqFactor" and "freqFactorVariation" are known to the format but have no effect.
    return d;
}

void ResourceManagerImpl::LoadDescription(const std::string& fileName)
{
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> buffer = Render::ReadWholeFile(fileName, size, 1);
    // A description that cannot be read is skipped without a word: scripts
    // ask for descriptions that only some data sets or languages have.
    if (!buffer)
        return;
    // The parsed nodes point into the buffer, so the buffer is declared before the document and
    // outlives it. Both must last until readResources returns.
    rapidxml::xml_document<char> doc;
    std::string problem;
    if (!ParseXml(doc, reinterpret_cast<char*>(buffer.get()), fileName, problem)) {
        LogError("Bad resource description", problem);
        return;
    }
    readResources(&doc);
}

// Does the same for text already in memory. The text is handed over writable and the nodes point
// into it, so the caller must keep it alive during the call. Bad text is logged and nothing is
// read from it.
void ResourceManagerImpl::LoadDescriptionText(char* text)
{
    rapidxml::xml_document<char> doc;
    std::string problem;
    if (!ParseXml(doc, text, "the resource description text", problem)) {
        LogError("Bad resource description", problem);
        return;
    }
    readResources(&doc);
}

// Sends each section below a "Resources" element to its reader, in document order. That order
// matters: a texture looks for its picture in the sheets read so far, so a "Sheets" section has to
// precede the textures that are cut from it.
void ResourceManagerImpl::readResources(XmlNode* root)
{
    using Reader = void (ResourceManagerImpl::*)(XmlNode*);
    // Adding a section kind takes a line here and a reader of the same signature. Names are
    // matched with their case.
    static const struct {
        const char* name;
        Reader read;
    } readers[] = {
        {"Fonts", &ResourceManagerImpl::ReadFonts},
        {"Sheets", &ResourceManagerImpl::ReadSheets},
        {"Textures", &ResourceManagerImpl::ReadTextures},
        {"Textures2D", &ResourceManagerImpl::ReadTextures2D},
        {"Textures3D", &ResourceManagerImpl::ReadTextures3D},
        {"TexturesCube", &ResourceManagerImpl::ReadTexturesCube},
        {"Animations", &ResourceManagerImpl::ReadAnimations},
        {"StreamingAnimations", &ResourceManagerImpl::ReadStreamingAnimations},
        {"ModelAnimations", &ResourceManagerImpl::ReadModelAnimations},
        {"Shaders", &ResourceManagerImpl::ReadShaders},
        {"Sounds", &ResourceManagerImpl::ReadSounds},
    };
    // The document may hold several "Resources" elements, and each is read in turn. Other
    // top-level nodes are passed over.
    for (XmlNode* resources = root->first_node(); resources; resources = resources->next_sibling()) {
        if (!isElement(resources, "Resources"))
            continue;
        for (XmlNode* section = resources->first_node(); section; section = section->next_sibling()) {
            if (!isElement(section, nullptr))
                continue;
            Reader read = nullptr;
            for (const auto& reader : readers)
                if (std::strcmp(section->name(), reader.name) == 0)
                    read = reader.read;
            // An unknown section is logged and skipped, and the sections after it are still read.
            if (read)
                (this->*read)(section);
            else
                globalLog.Write(std::string("Unknown resource: ") + section->name());
        }
    }
}

void ResourceManagerImpl::ReadFonts(XmlNode* section)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    for (XmlNode* font = section->first_node(); font; font = font->next_sibling()) {
        if (!isElement(font, "font"))
            continue;
        // An entry without "name" files nothing but still counts as loaded.
        Render::LoadFontFromDescription(font);
        loadProgress();
    }
}

// Files each sheet under its group, where readTextureSection and the particle lookups find it
// through sheetsOf. An element that yields no sheet files nothing but still counts as a loading
// step.
void ResourceManagerImpl::ReadSheets(XmlNode* section)
{
    std::string defaultGroup = GetStringAttrOr(section, "group", kCommonGroup);
    for (XmlNode* element = section->first_node(); element; element = element->next_sibling()) {
        if (!isElement(element, "sheet"))
            continue;
        Render::TextureSheet* sheet = Render::ReadSheetElement(element, defaultGroup, *this);
        if (sheet) {
            std::string group = GetStringAttrOr(element, "group", defaultGroup);
            // The lock is taken just for the filing, after the sheet has been read, so other
            // threads are not held up by this method while ReadSheetElement works.
            std::lock_guard<std::recursive_mutex> guard(lock_);
            sheetsByGroup[group].push_back(sheet);
        }
        loadProgress();
    }
}

void ResourceManagerImpl::ReadTextures(XmlNode* section)
{
    // With false, "alphaLimit" is not looked at for frames taken from a sheet; the "Textures2D"
    // section passes true.
    readTextureSection(section, "texture", false);
}

void ResourceManagerImpl::ReadTextures2D(XmlNode* section)
{
    readTextureSection(section, "texture2D", true);
}

// Registers the textures of a section. Each entry is either an alias, a frame of a sheet already
// read for its group, or a texture made by the factory, tried in that order. The lock is held for
// the whole section, so other threads see it complete or not at all.
void ResourceManagerImpl::readTextureSection(XmlNode* section, const char* entryName, bool hitTestKeys)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // The base path is joined as it stands, with no separator added: "ui/" and "logo.png" give
    // "ui/logo.png", while "ui" would give "uilogo.png".
    std::string basePath = GetStringAttrOr(section, "basePath", "");
    for (XmlNode* element = section->first_node(); element; element = element->next_sibling()) {
        if (!isElement(element, entryName))
            continue;
        if (!HasAttr(element, "id")) {
            logMissing(entryName, "id");
            // A skipped entry still counts as a step, so the progress moves on over faulty entries
            // too.
            loadProgress();
            continue;
        }
        std::string id = dropHash(GetStringAttr(element, "id"));
        // Aliases are handled before the test for "path", which they don't need. emplace keeps the
        // first alias filed under an id, and a later one with the same id changes nothing. The
        // target need not exist yet, since GetTexture resolves it at lookup.
        if (HasAttr(element, "aliasOf")) {
            aliases.emplace(id, dropHash(GetStringAttr(element, "aliasOf")));
            continue;
        }
        if (!HasAttr(element, "path")) {
            logMissing(entryName, "path");
            loadProgress();
            continue;
        }
        std::string group = inherited(element, section, "group", kCommonGroup);
        bool upload = TextToBool(inherited(element, section, "upload", "true"));
        std::string fullPath = basePath + GetStringAttr(element, "path");
        // This has to come before CreateTexture, which gets nothing but the element and so must
        // find the joined path in it.
        rewritePath(element, fullPath);

        // Frames are looked up by normalized path without the extension, so "ui/logo.png" is
        // sought as "ui/logo". The full path goes along to be noted on the piece that is found.
        // Only sheets of the entry's own group are searched.
        Render::Texture* texture =
            frameFromSheets(sheetsOf(group), NormalizePath(RemoveExtension(fullPath)), fullPath);
        if (texture && hitTestKeys) {
            // The presence of "alphaLimit" switches the first argument, whatever its value; even
            // "0" counts as given.
            if (HasAttr(element, "alphaLimit"))
                Render::SetTextureHitMask(*texture, true, scannedInt(element, "alphaLimit", 0));
            else
                Render::SetTextureHitMask(*texture, false, 1);
        }
        if (!texture)
            texture = TheResourceFactory().CreateTexture(element);
        if (texture) {
            texture->id = id;
            texture->group = group;
            // Layers may hold the group already: their count must survive a
            // description read while they are on screen.
            textures.TouchCount(group);
            if (!textures.Add(id, texture, fullPath, group))
                delete texture;
            // A held group has its textures on the device, the new one too.
            if (upload || textures.Count(group) > 0)
                textures.Upload(id);
        }
        loadProgress();
    }
}

// The shared reader for volume and cube textures. It differs from readTextureSection in that ids
// keep a leading '#', and neither aliases nor sheets are considered. The make argument builds the
// resource from the element, and a null answer files nothing.
template <class T, class Make>
void ResourceManagerImpl::readDeviceTextureSection(XmlNode* section, const char* entryName, ResourceMap<T>& map,
                                                   Make make)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    std::string basePath = GetStringAttrOr(section, "basePath", "");
    for (XmlNode* element = section->first_node(); element; element = element->next_sibling()) {
        if (!isElement(element, entryName))
            continue;
        if (!HasAttr(element, "id") || !HasAttr(element, "path")) {
            // When both attributes are missing, "id" is the one reported.
            logMissing(entryName, HasAttr(element, "id") ? "path" : "id");
            loadProgress();
            continue;
        }
        std::string id = GetStringAttr(element, "id");
        std::string group = inherited(element, section, "group", kCommonGroup);
        bool upload = TextToBool(inherited(element, section, "upload", "true"));
        std::string fullPath = basePath + GetStringAttr(element, "path");
        // As with plain textures, make sees only the element, so the joined path must be written
        // into it first.
        rewritePath(element, fullPath);
        if (T* resource = make(element)) {
            resource->id = id;
            resource->group = group;
            map.TouchCount(group);
            map.Add(id, resource, fullPath, group);
            // upload="false" puts the upload off until the group is referenced, unless something
            // holds the group already. Then the resource goes up at once, because addRef uploads
            // only on the first reference.
            if (upload || map.Count(group) > 0)
                map.Upload(id);
        }
        loadProgress();
    }
}

void ResourceManagerImpl::ReadTextures3D(XmlNode* section)
{
    readDeviceTextureSection(section, "texture3D", volumeTextures,
                             [](XmlNode* e) { return TheResourceFactory().CreateVolumeTexture(e); });
}

void ResourceManagerImpl::ReadTexturesCube(XmlNode* section)
{
    readDeviceTextureSection(section, "textureCube", cubeTextures,
                             [](XmlNode* e) { return TheResourceFactory().CreateCubeTexture(e); });
}

// The shared reader for animations and shaders. There is no "upload" attribute here:
// uploadWhenHeld says whether this kind may go up while it is being read. ownSourcePath says
// whether the entry is filed with its own path or with "None".
template <class T, class Make>
void ResourceManagerImpl::readHeldKindSection(XmlNode* section, const char* entryName, ResourceMap<T>& map,
                                              Make make, bool uploadWhenHeld, bool ownSourcePath)
{
    std::string defaultGroup = GetStringAttrOr(section, "group", kCommonGroup);
    for (XmlNode* element = section->first_node(); element; element = element->next_sibling()) {
        if (!isElement(element, entryName))
            continue;
        if (!HasAttr(element, "id")) {
            // The element's own name is logged because entryName is null for shaders.
            logMissing(element->name(), "id");
            loadProgress();
            continue;
        }
        std::string id = GetStringAttr(element, "id");
        std::string group = GetStringAttrOr(element, "group", defaultGroup);
        // The lock is taken anew for each entry, so another thread can get in between two of them.
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (T* resource = make(element)) {
            // A streaming animation is filed with its own source, which it
            // takes from the element's "path".
            std::string path = ownSourcePath ? GetStringAttrOr(element, "path", "None") : "None";
            map.Add(id, resource, path, group);
            // The common group goes up at once, even with a count of 0. An entry of another group
            // waits for the group's first reference, or goes up now if the count is already above
            // 0.
            if (uploadWhenHeld && (group == kCommonGroup || map.Count(group) > 0))
                map.Upload(id);
        }
        loadProgress();
    }
}

void ResourceManagerImpl::ReadAnimations(XmlNode* section)
{
    // Plain animations are filed without an upload; GetAnimation clones them for its callers.
    readHeldKindSection(section, "animation", animations,
                        [](XmlNode* e) { return TheResourceFactory().CreateAnimation(e); }, false, false);
}

void ResourceManagerImpl::ReadStreamingAnimations(XmlNode* section)
{
    // The entries are called "animation" here as well; the enclosing section alone tells the kinds
    // apart.
    readHeldKindSection(section, "animation", streamingAnimations,
                        [](XmlNode* e) { return TheResourceFactory().CreateStreamingAnimation(e); }, true,
                        true);
}

void ResourceManagerImpl::ReadModelAnimations(XmlNode* section)
{
    readHeldKindSection(section, "animation", modelAnimations,
                        [](XmlNode* e) { return TheResourceFactory().CreateModelAnimation(e); }, true,
                        false);
}

void ResourceManagerImpl::ReadShaders(XmlNode* section)
{
    // Every child is a shader entry, whatever its element name.
    readHeldKindSection(section, nullptr, shaders, [](XmlNode* e) { return TheResourceFactory().CreateShader(e); },
                        true, false);
}

// Samples go to the sound manager and not into this registry, so the manager lock is not taken.
// Without a "group" on the section the default is the empty string, not the common group.
void ResourceManagerImpl::ReadSounds(XmlNode* section)
{
    std::string defaultGroup = GetStringAttrOr(section, "group", "");
    for (XmlNode* element = section->first_node(); element; element = element->next_sibling()) {
        if (!isElement(element, "sample"))
            continue;
        SampleDescription d = ReadSampleDescription(element, defaultGroup);
        // A refused sample (no working audio device) is not retried.
        MM::Manager::Instance().AddSample(d.id, d.path, d.mode, d.mix, d.volumeFactor, d.group, d.volumeMode, d.pan,
                                          d.pausable);
        loadProgress();
    }
}

} // namespace Core
