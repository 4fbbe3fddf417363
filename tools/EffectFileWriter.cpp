/*
 * Serialises a list of particle effects into one container, binary or XML, and puts it on disk.
 * Both forms walk the effects and their systems in list order, write the container's own fields
 * and let each system add its block. WriteBinary and WriteXml first pass the list through
 * writable, then build the whole content in memory before the file is touched. Binary and Xml make
 * no such check, so a direct caller must keep the version rule itself.
 */
#include "EffectFileWriter.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Platform/AtomicFile.h"
#include "SceneGraph/AbstractParticleSystem.h"
#include "SceneGraph/ParticleEffect.h"

namespace EffectFileWriter {

namespace {

// A file the loaders could not read back is refused: version-1 systems write
// no block, and every system of a file must be of the file's version.
bool writable(const std::string& path, int version, const Effects& effects)
{
    // Only the low byte is compared, while the containers store the whole number: 0x0103 is
    // checked as kind 3 and written as 0x0103.
    const int kind = version & 0xFF;
    std::string problem;
    if (kind != 2 && kind != 3)
        problem = "version " + std::to_string(kind) + " systems have no block writer";
    // Once a problem is set the later tests are skipped, so the log names the first one found.
    for (const ParticleEffect* effect : effects)
        for (const auto& system : effect->systems())
            if (problem.empty() && system->version != kind)
                problem = "effect \"" + effect->name + "\" holds a system of version " +
                          std::to_string(system->version);
    if (problem.empty())
        return true;
    Core::globalLog.Error("Cannot write effect file \"" + path + "\": " + problem);
    return false;
}

} // namespace

Effects View(const std::vector<std::unique_ptr<ParticleEffect>>& effects)
{
    // The pointers are borrowed: the owning list must keep its effects alive as long as the view
    // is used.
    Effects out;
    for (const auto& effect : effects)
        out.push_back(effect.get());
    return out;
}

Core::MemoryWriter Binary(int version, const Effects& effects)
{
    Core::MemoryWriter writer;
    writer.WriteInt(version);
    writer.WriteInt(static_cast<int>(effects.size()));
    for (const ParticleEffect* effect : effects)
    {
        writer.WriteString(effect->name);
        writer.WriteInt(static_cast<int>(effect->systems().size()));
        for (const auto& system : effect->systems())
            system->SaveBinary(writer);
    }
    return writer;
}

std::string Xml(int version, const Effects& effects)
{
    TiXmlDocument document;
    // LinkEndChild hands a node to its parent, and the document frees the whole tree, so nothing
    // here is deleted by hand.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    auto* root = new TiXmlElement("Effects");
    root->SetAttribute("version", version);
    document.LinkEndChild(root);
    for (const ParticleEffect* effect : effects)
    {
        auto* element = new TiXmlElement("Effect");
        element->SetAttribute("name", effect->name);
        root->LinkEndChild(element);
        for (const auto& system : effect->systems())
        {
            auto* block = new TiXmlElement("ParticleSystem");
            element->LinkEndChild(block);
            system->SaveXml(block);
        }
    }
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    document.Accept(&printer);
    return printer.Str();
}

bool WriteBinary(const std::string& path, int version, const Effects& effects)
{
    if (!writable(path, version, effects))
        return false;
    const Core::MemoryWriter writer = Binary(version, effects);
    return Platform::WriteFileAtomically(path, writer.data().data(), writer.data().size());
}

bool WriteXml(const std::string& path, int version, const Effects& effects)
{
    if (!writable(path, version, effects))
        return false;
    return Platform::WriteFileAtomically(path, Xml(version, effects));
}

} // namespace EffectFileWriter
