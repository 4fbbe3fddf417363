// The version-2 system block of the effect files, XML and binary.
#include "SceneGraph/ParticleSystemVer2.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "Core/XmlUtils.h"
#include "SceneGraph/ParticleBlockWriter.h"
#include "SceneGraph/ParticleFileFields.h"

namespace SceneGraph {

using namespace ParticleFields;

namespace {

void logShortBlock(const std::string& name)
{
    Core::LogError("ParticleSystem", "short system block \"" + name + "\"");
}

} // namespace

const TiXmlElement* ParticleSystemVer2::findParamElement(const TiXmlElement* element, const std::string& paramName)
{
    if (element == nullptr)
        return nullptr;
    for (const TiXmlElement* child = element->FirstChildElement("Param"); child != nullptr;
         child = child->NextSiblingElement("Param"))
    {
        const char* text = child->Attribute("name");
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
    Core::ReadXmlAttribute(element, "hotPointX", hotPointX);
    Core::ReadXmlAttribute(element, "hotPointY", hotPointY);

    std::string word;
    if (Core::ReadXmlAttribute(element, "emitterType", word) && emitterFromWord(word, emitterType)
        && emitterType == EmitterType::Mask)
    {
        std::string maskPicture;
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

bool ParticleSystemVer2::LoadBinary(Core::MemoryReader& reader)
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
    hotPointX = reader.ReadFloat();
    hotPointY = reader.ReadFloat();
    const std::string picture = reader.ReadString();
    if (reader.failed())
    {
        logShortBlock(name);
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
            logShortBlock(name);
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
    bool paramsRead = true;
    for (ParticleParam& param : params)
        if (!(paramsRead = param.readBinary(reader)))
            break;
    if (!paramsRead || reader.failed())
    {
        logShortBlock(name);
        return false;
    }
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
    writeLeadBinary(*this, writer);
    writer.WriteFloat(hotPointX);
    writer.WriteFloat(hotPointY);
    writeEmitterBinary(*this, writer);
}

} // namespace SceneGraph
