// The version-3 system block of the effect files, XML and binary.
#include "SceneGraph/ParticleSystemVer3.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "Core/StringUtils.h"
#include "Core/XmlUtils.h"
#include "SceneGraph/ParticleBlockWriter.h"
#include "SceneGraph/ParticleFileFields.h"

namespace SceneGraph {

// The attribute forms are those of the older blocks.
using ParticleFields::boolText;
using ParticleFields::floatText;
using ParticleFields::readBool;
using ParticleFields::readDegrees;
using ParticleFields::wholeDegrees;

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

    Core::ReadXmlAttribute(element, "name", name);
    std::string picture;
    if (Core::ReadXmlAttribute(element, "texture", picture))
        loadTexture(picture);

    additive = true;
    Core::ReadXmlAttribute(element, "lifeInitial", lifeInitial);
    Core::ReadXmlAttribute(element, "lifeVariation", lifeVariation);
    Core::ReadXmlAttribute(element, "startTime", startTime);
    readBool(element, "needStartDeadCounter", needStartDeadCounter);
    Core::ReadXmlAttribute(element, "deadCountTime", deadCountTime);
    Core::ReadXmlAttribute(element, "bornTime", bornTime);
    readBool(element, "linkedParticles", linkedParticles);
    readBool(element, "additive", additive);
    readBool(element, "orientParticles", orientParticles);
    readBool(element, "isVelocity", isVelocity);
    readBool(element, "isEqual", isEqual);

    std::string word;
    if (Core::ReadXmlAttribute(element, "emitterType", word))
    {
        ParticleFields::emitterFromWord(word, emitterType);
        if (word == "mask")
        {
            std::string maskPicture = maskName;
            Core::ReadXmlAttribute(element, "emitterMask", maskPicture);
            readBool(element, "showEmitter", showEmitter);
            // A missing alpha range or scale keeps the mask's own values.
            int alphaLow = mask.alphaMin, alphaHigh = mask.alphaMax;
            Core::ReadXmlAttribute(element, "emitterAlphaMin", alphaLow);
            Core::ReadXmlAttribute(element, "emitterAlphaMax", alphaHigh);
            mask.alphaMin = static_cast<uint8_t>(alphaLow & 0xFF);
            mask.alphaMax = static_cast<uint8_t>(alphaHigh & 0xFF);
            float sx = mask.scaleX, sy = mask.scaleY;
            Core::ReadXmlAttribute(element, "emitterScaleX", sx);
            Core::ReadXmlAttribute(element, "emitterScaleY", sy);
            mask.setScaleX(sx);
            mask.setScaleY(sy);
            loadMask(maskPicture);
        }
    }
    readDegrees(element, "emitterAngle", emitterAngle);
    readDegrees(element, "emitterRange", emitterRange);
    readDegrees(element, "emitterOrientation", emitterOrientation);

    shapeSize1 = shapeSize2 = shapeSize3 = 0.0f;
    if (emitterType == EmitterType::Ellipse)
    {
        Core::ReadXmlAttribute(element, "ellipseRHor", shapeSize1);
        Core::ReadXmlAttribute(element, "ellipseRVert", shapeSize2);
        Core::ReadXmlAttribute(element, "ellipseThickness", shapeSize3);
    }
    else if (emitterType == EmitterType::Line)
    {
        Core::ReadXmlAttribute(element, "lineLength", shapeSize1);
    }
    else if (emitterType == EmitterType::Rect)
    {
        Core::ReadXmlAttribute(element, "rectWidth", shapeSize1);
        Core::ReadXmlAttribute(element, "rectHeight", shapeSize2);
    }
    readBool(element, "isAnimation", isAnimation);
    Core::ReadXmlAttribute(element, "frameWidth", frameWidth);
    Core::ReadXmlAttribute(element, "frameHeight", frameHeight);
    readBool(element, "isScaledNonproportional", isScaledNonproportional);
    readBool(element, "isEqualCreateTime", isEqualCreateTime);
    Core::ReadXmlAttribute(element, "numOfParticles", numOfParticles);
    // The loading screen's progress step belongs to the application, which
    // has no such counter yet.
    return true;
}

bool ParticleSystemVer3::LoadBinary(Core::MemoryReader& reader)
{
    name = reader.ReadString();
    numOfParticles = reader.ReadInt();
    lifeInitial = reader.ReadFloat();
    lifeVariation = reader.ReadFloat();
    startTime = reader.ReadFloat();
    deadCountTime = reader.ReadFloat();
    bornTime = reader.ReadFloat();
    additive = reader.ReadBool();
    linkedParticles = reader.ReadBool();
    needStartDeadCounter = reader.ReadBool();
    orientParticles = reader.ReadBool();
    isVelocity = reader.ReadBool();
    isEqual = reader.ReadBool();
    const std::string picture = reader.ReadString();
    if (reader.failed())
    {
        Core::LogError("ParticleSystem", "short system block \"" + name + "\"");
        return false;
    }
    loadTexture(picture);
    const int type = reader.ReadInt();
    if (type >= 0 && type <= 4)
        emitterType = static_cast<EmitterType>(type);
    if (type == 4)
    {
        const std::string maskPicture = reader.ReadString();
        showEmitter = reader.ReadBool();
        mask.alphaMin = static_cast<uint8_t>(reader.ReadInt() & 0xFF);
        mask.alphaMax = static_cast<uint8_t>(reader.ReadInt() & 0xFF);
        mask.setScaleX(reader.ReadFloat());
        mask.setScaleY(reader.ReadFloat());
        if (reader.failed())
        {
            Core::LogError("ParticleSystem", "short system block \"" + name + "\"");
            return false;
        }
        loadMask(maskPicture);
    }
    emitterAngle = static_cast<float>(reader.ReadInt()) * ParticleDegToRad;
    emitterRange = static_cast<float>(reader.ReadInt()) * ParticleDegToRad;
    emitterOrientation = static_cast<float>(reader.ReadInt()) * ParticleDegToRad;
    shapeSize1 = reader.ReadFloat();
    shapeSize2 = reader.ReadFloat();
    shapeSize3 = reader.ReadFloat();
    isAnimation = reader.ReadBool();
    frameWidth = reader.ReadInt();
    frameHeight = reader.ReadInt();
    isScaledNonproportional = reader.ReadBool();
    isEqualCreateTime = reader.ReadBool();
    for (ParticleParam& param : params)
    {
        if (!param.readBinary(reader))
            break;
    }
    if (reader.failed())
    {
        Core::LogError("ParticleSystem", "short system block \"" + name + "\"");
        return false;
    }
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
    ParticleFields::writeLeadXml(*this, element);
    ParticleFields::writeEmitterXml(*this, element);
}

void ParticleSystemVer3::SaveBinary(Core::MemoryWriter& writer) const
{
    ParticleFields::writeLeadBinary(*this, writer);
    ParticleFields::writeEmitterBinary(*this, writer);
}

} // namespace SceneGraph
