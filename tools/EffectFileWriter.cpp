#include "EffectFileWriter.h"

#include <tinyxml.h>

#include "Platform/AtomicFile.h"
#include "SceneGraph/AbstractParticleSystem.h"
#include "SceneGraph/ParticleEffect.h"

namespace EffectFileWriter {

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
    const Core::MemoryWriter writer = Binary(version, effects);
    return Platform::WriteFileAtomically(path, writer.data().data(), writer.data().size());
}

bool WriteXml(const std::string& path, int version, const Effects& effects)
{
    return Platform::WriteFileAtomically(path, Xml(version, effects));
}

} // namespace EffectFileWriter
