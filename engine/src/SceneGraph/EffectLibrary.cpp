/*
 * Fills a list of effect templates from XML or binary files and finds them again by name.
 * LoadEffects sets the global particle group, prefers the binary twin and passes on to loadXml or
 * loadBinary; calling those two directly leaves the group as it was. The binary paths first read
 * into a temporary list through readBinaryEffects, then merge it, whereas loadXml adds effects as
 * it goes. The globals are shared by all loads, so two loads must not overlap.
 */
#include "SceneGraph/EffectLibrary.h"

#include <cstdio>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/MemoryReader.h"
#include "Core/XmlDocument.h"
#include "Render/FileAccess.h"
#include "SceneGraph/ParticleSystemVer1.h"
#include "SceneGraph/ParticleSystemVer2.h"
#include "SceneGraph/ParticleSystemVer3.h"

std::string currentParticleGroup;
uint8_t currentEffectVersion = 0;

// The caller owns the returned system. Its group is copied from the global at this moment, so the
// global must be set beforehand.
SceneGraph::AbstractParticleSystem* createParticleSystem(int version)
{
    SceneGraph::AbstractParticleSystem* system = nullptr;
    switch (version)
    {
    case 1:
        system = new SceneGraph::ParticleSystemVer1();
        break;
    case 2:
        system = new SceneGraph::ParticleSystemVer2();
        break;
    case 3:
        system = new SceneGraph::ParticleSystemVer3();
        break;
    default:
        return nullptr;
    }
    system->group = currentParticleGroup;
    return system;
}

namespace {

void logCannotFind(const std::string& path)
{
    Core::globalLog.Error("Cannot find file \"" + path + "\"");
}

void logUnsupported(const std::string& path)
{
    Core::globalLog.Error("Unsupported effect version: " + path);
}

} // namespace

EffectLibrary& EffectLibrary::Instance()
{
    static EffectLibrary library;
    return library;
}

// Searches in load order. The pointer stays valid while the list grows, since the effects are held
// by unique_ptr, but clear() or a reload of the same name destroys the effect behind it.
ParticleEffect* EffectLibrary::find(const std::string& name) const
{
    for (const auto& effect : effects_)
        if (effect->name == name)
            return effect.get();
    return nullptr;
}

ParticleEffect* EffectLibrary::findEffect(const std::string& name) const
{
    ParticleEffect* effect = find(name);
    if (effect == nullptr)
        Core::globalLog.Error("Effect \"" + name + "\" not found!");
    return effect;
}

// Uses the quiet find, so an unknown name does nothing and logs nothing.
void EffectLibrary::uploadEffect(const std::string& name)
{
    if (ParticleEffect* effect = find(name))
        effect->upload();
}

void EffectLibrary::releaseEffect(const std::string& name)
{
    if (ParticleEffect* effect = find(name))
        effect->release();
}

// Only the low byte counts: 257 (0x101) is accepted as version 1, while 3 is refused.
bool EffectLibrary::isSupportedVersion(int version)
{
    const int low = version & 0xFF;
    return low == 1 || low == 2;
}

// The last three characters go whatever they are and the dot stays: "fire.xml" becomes "fire.pbi",
// while "ab" becomes "abpbi".
std::string EffectLibrary::binaryTwin(const std::string& path)
{
    if (path.size() < 3)
        return path + "pbi";
    return path.substr(0, path.size() - 3) + "pbi";
}

bool EffectLibrary::LoadEffects(const std::string& path, const std::string& group)
{
    currentParticleGroup = group;
    const std::string twin = binaryTwin(path);
    // The existence of the twin decides alone: if it turns out broken, the load fails without
    // falling back to the XML file.
    if (Render::FileExists(twin))
        return loadBinary(twin, group);
    return loadXml(path, group);
}

void EffectLibrary::logDuplicate(const std::string& path, const std::string& name) const
{
    Core::globalLog.Error(path + ": effect \"" + name + "\" already exist!");
}

bool EffectLibrary::loadXml(const std::string& path, const std::string& group)
{
    Core::XmlDocument document;
    if (!document.LoadFile(path))
    {
        logCannotFind(path);
        return false;
    }
    // A document without an element has no version either: it is refused as
    // version 0 like a root without the attribute.
    const TiXmlElement* root = document.FirstChildElement();
    int version = 0;
    // The number is read up to the first character that does not fit, so "2.1" gives 2; text
    // without a leading number gives 0.
    if (const char* text = root != nullptr ? root->Attribute("version") : nullptr)
        if (std::sscanf(text, "%d", &version) != 1)
            version = 0;
    currentEffectVersion = static_cast<uint8_t>(version & 0xFF);
    // This also guards the use of root below, because a missing root left the version at 0.
    if (!isSupportedVersion(version))
    {
        logUnsupported(path);
        return false;
    }
    for (const TiXmlElement* element = root->FirstChildElement("Effect"); element != nullptr;
         element = element->NextSiblingElement("Effect"))
    {
        const char* name = element->Attribute("name");
        if (name == nullptr)
            continue;
        // Effects added earlier from this same file are in the list already, so a name repeated
        // within the file is caught too. Skipped effects do not make the load fail.
        if (find(name) != nullptr)
        {
            logDuplicate(path, name);
            continue;
        }
        auto effect = std::make_unique<ParticleEffect>(group);
        effect->readXml(element, currentEffectVersion);
        effects_.push_back(std::move(effect));
    }
    return true;
}

bool EffectLibrary::readBinaryEffects(const std::string& path, const std::string& group, bool developerReload,
                                      std::vector<std::unique_ptr<ParticleEffect>>& read)
{
    Core::MemoryReader reader;
    if (!reader.LoadFile(path))
    {
        logCannotFind(path);
        return false;
    }
    const int version = reader.ReadInt();
    currentEffectVersion = static_cast<uint8_t>(version & 0xFF);
    if (reader.failed())
    {
        Core::globalLog.Error("Broken effect file: " + path);
        return false;
    }
    if (!isSupportedVersion(version))
    {
        logUnsupported(path);
        // Version 3 is the one value that gets past this test, and only for a developer reload;
        // the unsupported message has been logged by then all the same.
        if (!developerReload || currentEffectVersion < 1 || currentEffectVersion > 3)
            return false;
    }
    const int count = reader.ReadInt();
    // Each effect takes at least its name's length and its system count.
    const long long remaining = static_cast<long long>(reader.size()) - reader.position();
    // Two 4-byte fields make 8 bytes per effect: with 100 bytes left, 12 effects (96) pass and 13
    // (104) do not. The product is taken in long long because a large count times 8 would overflow
    // an int.
    if (reader.failed() || count < 0 || static_cast<long long>(count) * 8 > remaining)
    {
        Core::globalLog.Error("Broken effect file: " + path);
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        const std::string name = reader.ReadString();
        auto effect = std::make_unique<ParticleEffect>(group);
        effect->name = name;
        // The reader is tested before readBinary so that a cut-off name stops the load there, and
        // again afterwards in addition to the returned result.
        if (reader.failed() || !effect->readBinary(reader) || reader.failed())
        {
            Core::globalLog.Error("Broken effect file: " + path);
            return false;
        }
        read.push_back(std::move(effect));
    }
    return true;
}

bool EffectLibrary::loadBinary(const std::string& path, const std::string& group)
{
    // A broken file leaves the library as it was: its effects are only taken
    // once the whole file has been read.
    std::vector<std::unique_ptr<ParticleEffect>> read;
    if (!readBinaryEffects(path, group, false, read))
        return false;
    for (auto& effect : read)
    {
        // Here the held effect wins, also over a second one of the same name in this file;
        // reloadBinary does the opposite.
        if (find(effect->name) != nullptr)
        {
            logDuplicate(path, effect->name);
            continue;
        }
        effects_.push_back(std::move(effect));
    }
    return true;
}

void EffectLibrary::reloadBinary(const std::string& path, const std::string& group)
{
    // The systems keep the particle group of the last regular load: only that
    // load and the movie clip reader choose it.
    std::vector<std::unique_ptr<ParticleEffect>> read;
    if (!readBinaryEffects(path, group, true, read))
        return;
    for (auto& effect : read)
    {
        bool replaced = false;
        for (auto& held : effects_)
        {
            if (held->name == effect->name)
            {
                // The new effect takes the old one's place in the order and the old one is
                // destroyed. The loop must end here, since effect is null after the move and the
                // next comparison would dereference it. If the file repeats a name, its last
                // effect remains.
                held = std::move(effect);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            effects_.push_back(std::move(effect));
    }
}

void EffectLibrary::clear()
{
    effects_.clear();
}
