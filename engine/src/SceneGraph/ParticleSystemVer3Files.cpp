// The version-3 system block of the effect files, XML and binary.
#include "SceneGraph/ParticleSystemVer3.h"

#include <tinyxml.h>

#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "SceneGraph/ParticleBlockReader.h"
#include "SceneGraph/ParticleBlockWriter.h"
#include "SceneGraph/ParticleSystemSteps.h"

namespace SceneGraph {

// The attribute forms are those of the older blocks.
using namespace ParticleFields;

bool ParticleSystemVer3::LoadXml(const TiXmlElement* element)
{
    if (element == nullptr)
        return false;
    for (const TiXmlElement* child = element->FirstChildElement("ParticleSystem"); child != nullptr;
         child = child->NextSiblingElement("ParticleSystem"))
    {
        subSystemTemplates.emplace_back(new ParticleSystemVer3());
        subSystemTemplates.back()->LoadXml(child);
    }
    int index = 0;
    for (const TiXmlElement* child = element->FirstChildElement("Param"); child != nullptr && index < ParamCount;
         child = child->NextSiblingElement("Param"), ++index)
        params[index].readXml(child);

    readLeadXml(*this, element);
    readEmitterTypeXml(*this, element, maskName);
    readShapeAndSpriteXml(*this, element);
    reportParticleLoadStep();
    return true;
}

bool ParticleSystemVer3::LoadBinary(Core::MemoryReader& reader)
{
    readLeadBinary(*this, reader);
    if (!readEmitterBinary(*this, reader))
        return false;
    // A parameter with a broken key count ends the list but not the block:
    // only a block cut short is refused.
    for (ParticleParam& param : params)
    {
        if (!param.readBinary(reader))
            break;
    }
    if (endedShort(reader, name))
        return false;
    reportParticleLoadStep();
    return true;
}

void ParticleSystemVer3::SaveXml(TiXmlElement* element) const
{
    if (element == nullptr)
        return;
    for (const auto& sub : subSystemTemplates)
    {
        TiXmlElement child("ParticleSystem");
        sub->SaveXml(&child);
        element->InsertEndChild(child);
    }
    writeLeadXml(*this, element);
    writeEmitterXml(*this, element);
}

void ParticleSystemVer3::SaveBinary(Core::MemoryWriter& writer) const
{
    writeLeadBinary(*this, writer);
    writeEmitterBinary(*this, writer);
}

} // namespace SceneGraph
