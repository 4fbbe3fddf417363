// The version-2 system block of the effect files, XML and binary.
#include "SceneGraph/ParticleSystemVer2.h"

#include <tinyxml.h>

#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "Core/XmlUtils.h"
#include "SceneGraph/ParticleBlockReader.h"
#include "SceneGraph/ParticleBlockWriter.h"
#include "SceneGraph/ParticleFileFields.h"
#include "SceneGraph/ParticleSystemSteps.h"

namespace SceneGraph {

using namespace ParticleFields;

// Only direct children are looked at and the first match wins, so a later Param with the same name
// is ignored. A null element gives null, as does a name that is not found.
const TiXmlElement* ParticleSystemVer2::findParamElement(const TiXmlElement* element, const std::string& paramName)
{
    if (element == nullptr)
        return nullptr;
    for (const TiXmlElement* child = element->FirstChildElement("Param"); child != nullptr;
         child = child->NextSiblingElement("Param"))
    {
        const char* text = child->Attribute("name");
        // Attribute gives null for a Param without a name, and a std::string must not be compared
        // with null, so the null test has to come first.
        if (text != nullptr && paramName == text)
            return child;
    }
    return nullptr;
}

bool ParticleSystemVer2::LoadXml(const TiXmlElement* element)
{
    if (element == nullptr)
        return false;
    // Found by name, so the order of the children does not matter; a missing
    // one keeps the parameter as it is.
    for (int i : {ParamX, ParamY, ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha, ParamSpin,
                  ParamV, ParamFps, ParamYSize})
        if (const TiXmlElement* child = findParamElement(element, ParticleParamNames[i]))
            params[i].readXml(child);

    readLeadXml(*this, element);
    Core::ReadXmlAttribute(element, "hotPointX", hotPointX);
    Core::ReadXmlAttribute(element, "hotPointY", hotPointY);
    readEmitterTypeXml(*this, element, std::string());
    readShapeAndSpriteXml(*this, element);
    reportParticleLoadStep();
    return true;
}

bool ParticleSystemVer2::LoadBinary(Core::MemoryReader& reader)
{
    // The reader keeps its position between calls, so these reads must stay in the order of the
    // bytes: lead, hot point, emitter, parameters.
    readLeadBinary(*this, reader);
    hotPointX = reader.ReadFloat();
    hotPointY = reader.ReadFloat();
    // A false return leaves the fields read so far in place, so the system is then only partly
    // filled.
    if (!readEmitterBinary(*this, reader))
        return false;
    // Holds the reader by reference, so each parameter is read from where the one before it ended.
    const auto readParam = [&reader](ParticleParam& param) { return param.readBinary(reader); };
    if (!readLegacyParamsBinary(reader, name, params, readParam))
        return false;
    reportParticleLoadStep();
    return true;
}

void ParticleSystemVer2::SaveXml(TiXmlElement* element) const
{
    if (element == nullptr)
        return;
    writeLeadXml(*this, element);
    element->SetAttribute("hotPointX", floatText(hotPointX));
    element->SetAttribute("hotPointY", floatText(hotPointY));
    writeEmitterXml(*this, element);
}

void ParticleSystemVer2::SaveBinary(Core::MemoryWriter& writer) const
{
    // The hot point goes between the lead and the emitter part, exactly where LoadBinary expects
    // it; change both methods together.
    writeLeadBinary(*this, writer);
    writer.WriteFloat(hotPointX);
    writer.WriteFloat(hotPointY);
    writeEmitterBinary(*this, writer);
}

} // namespace SceneGraph
