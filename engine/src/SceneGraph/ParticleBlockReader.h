#pragma once
// The readers of the system-block fields the versions share, the other side
// of ParticleBlockWriter.h: the lead (name to isEqual; in XML the texture is
// read and looked up with it), the emitter type with the mask settings of
// versions 2 and 3, and the shape and sprite-sheet fields, and the end of a
// binary block of version 1 or 2. The parameters themselves, version 2's hot
// point, version 3's sub-systems and version 1's emitter types and shape sizes
// stay with each system.
#include <cstddef>
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/MemoryReader.h"
#include "Core/XmlUtils.h"
#include "SceneGraph/AbstractParticleSystem.h"
#include "SceneGraph/ParticleFileFields.h"
#include "SceneGraph/ParticleSystemData.h"

namespace SceneGraph {
namespace ParticleFields {

inline void logShortBlock(const std::string& name)
{
    Core::LogError("ParticleSystem", "short system block \"" + name + "\"");
}

// True, with the block logged as short, once the reader has run past the end
// of the data.
inline bool endedShort(const Core::MemoryReader& reader, const std::string& name)
{
    if (!reader.failed())
        return false;
    logShortBlock(name);
    return true;
}

// The parameter blocks that end a version 1 or 2 binary block, each read by
// readParam: the first that fails ends the list and the block is refused, as
// it is when the reader has run past the end of the data; both are logged.
template <class Param, std::size_t Count, class ReadParam>
bool readLegacyParamsBinary(const Core::MemoryReader& reader, const std::string& name, Param (&params)[Count],
                            ReadParam readParam)
{
    bool paramsRead = true;
    for (Param& param : params)
        if (!(paramsRead = readParam(param)))
            break;
    if (!paramsRead || reader.failed())
    {
        logShortBlock(name);
        return false;
    }
    return true;
}

// A missing attribute keeps the value there is; additive is true unless the
// block says otherwise.
template <class System>
void readLeadXml(System& s, const TiXmlElement* element)
{
    Core::ReadXmlAttribute(element, "name", s.name);
    std::string picture;
    if (Core::ReadXmlAttribute(element, "texture", picture))
        s.loadTexture(picture);
    s.additive = true;
    Core::ReadXmlAttribute(element, "lifeInitial", s.lifeInitial);
    Core::ReadXmlAttribute(element, "lifeVariation", s.lifeVariation);
    Core::ReadXmlAttribute(element, "startTime", s.startTime);
    readBool(element, "needStartDeadCounter", s.needStartDeadCounter);
    Core::ReadXmlAttribute(element, "deadCountTime", s.deadCountTime);
    Core::ReadXmlAttribute(element, "bornTime", s.bornTime);
    readBool(element, "linkedParticles", s.linkedParticles);
    readBool(element, "additive", s.additive);
    readBool(element, "orientParticles", s.orientParticles);
    readBool(element, "isVelocity", s.isVelocity);
    readBool(element, "isEqual", s.isEqual);
}

// Versions 2 and 3: an unknown word keeps the type; for a mask, its settings
// and then its picture, which is maskPicture when the block names none.
template <class System>
void readEmitterTypeXml(System& s, const TiXmlElement* element, std::string maskPicture)
{
    std::string word;
    if (!Core::ReadXmlAttribute(element, "emitterType", word) || !emitterFromWord(word, s.emitterType)
        || s.emitterType != EmitterType::Mask)
        return;
    Core::ReadXmlAttribute(element, "emitterMask", maskPicture);
    readBool(element, "showEmitter", s.showEmitter);
    // A missing alpha range or scale keeps the mask's own values.
    int alphaLow = s.mask.alphaMin, alphaHigh = s.mask.alphaMax;
    Core::ReadXmlAttribute(element, "emitterAlphaMin", alphaLow);
    Core::ReadXmlAttribute(element, "emitterAlphaMax", alphaHigh);
    s.mask.alphaMin = static_cast<uint8_t>(alphaLow & 0xFF);
    s.mask.alphaMax = static_cast<uint8_t>(alphaHigh & 0xFF);
    float sx = s.mask.scaleX, sy = s.mask.scaleY;
    Core::ReadXmlAttribute(element, "emitterScaleX", sx);
    Core::ReadXmlAttribute(element, "emitterScaleY", sy);
    s.mask.setScaleX(sx);
    s.mask.setScaleY(sy);
    s.loadMask(maskPicture);
}

// The emitter's angles, the sizes its type uses (the others become 0), the
// sprite sheet and the particle count.
template <class System>
void readShapeAndSpriteXml(System& s, const TiXmlElement* element)
{
    readDegrees(element, "emitterAngle", s.emitterAngle);
    readDegrees(element, "emitterRange", s.emitterRange);
    readDegrees(element, "emitterOrientation", s.emitterOrientation);
    s.shapeSize1 = s.shapeSize2 = s.shapeSize3 = 0.0f;
    if (s.emitterType == EmitterType::Ellipse)
    {
        Core::ReadXmlAttribute(element, "ellipseRHor", s.shapeSize1);
        Core::ReadXmlAttribute(element, "ellipseRVert", s.shapeSize2);
        Core::ReadXmlAttribute(element, "ellipseThickness", s.shapeSize3);
    }
    else if (s.emitterType == EmitterType::Line)
    {
        Core::ReadXmlAttribute(element, "lineLength", s.shapeSize1);
    }
    else if (s.emitterType == EmitterType::Rect)
    {
        Core::ReadXmlAttribute(element, "rectWidth", s.shapeSize1);
        Core::ReadXmlAttribute(element, "rectHeight", s.shapeSize2);
    }
    readBool(element, "isAnimation", s.isAnimation);
    Core::ReadXmlAttribute(element, "frameWidth", s.frameWidth);
    Core::ReadXmlAttribute(element, "frameHeight", s.frameHeight);
    readBool(element, "isScaledNonproportional", s.isScaledNonproportional);
    readBool(element, "isEqualCreateTime", s.isEqualCreateTime);
    Core::ReadXmlAttribute(element, "numOfParticles", s.numOfParticles);
}

// Past the end of the data these read zeros; the caller checks the reader.
template <class System>
void readLeadBinary(System& s, Core::MemoryReader& reader)
{
    s.name = reader.ReadString();
    s.numOfParticles = reader.ReadInt();
    s.lifeInitial = reader.ReadFloat();
    s.lifeVariation = reader.ReadFloat();
    s.startTime = reader.ReadFloat();
    s.deadCountTime = reader.ReadFloat();
    s.bornTime = reader.ReadFloat();
    s.additive = reader.ReadBool();
    s.linkedParticles = reader.ReadBool();
    s.needStartDeadCounter = reader.ReadBool();
    s.orientParticles = reader.ReadBool();
    s.isVelocity = reader.ReadBool();
    s.isEqual = reader.ReadBool();
}

// The texture name, looked up at once; false (logged) when the block ends
// before it.
template <class System>
bool readTextureBinary(System& s, Core::MemoryReader& reader)
{
    const std::string picture = reader.ReadString();
    if (endedShort(reader, s.name))
        return false;
    s.loadTexture(picture);
    return true;
}

// Whole degrees in the file.
template <class System>
void readAnglesBinary(System& s, Core::MemoryReader& reader)
{
    s.emitterAngle = static_cast<float>(reader.ReadInt()) * ParticleDegToRad;
    s.emitterRange = static_cast<float>(reader.ReadInt()) * ParticleDegToRad;
    s.emitterOrientation = static_cast<float>(reader.ReadInt()) * ParticleDegToRad;
}

template <class System>
void readSpriteBinary(System& s, Core::MemoryReader& reader)
{
    s.isAnimation = reader.ReadBool();
    s.frameWidth = reader.ReadInt();
    s.frameHeight = reader.ReadInt();
    s.isScaledNonproportional = reader.ReadBool();
    s.isEqualCreateTime = reader.ReadBool();
}

// Versions 2 and 3: the emitter fields up to the parameters (texture, type,
// mask settings for type 4, angles, the three shape sizes, sprite sheet); an
// unknown type keeps the one there is. False (logged) when the block ends
// before the mask is complete.
template <class System>
bool readEmitterBinary(System& s, Core::MemoryReader& reader)
{
    if (!readTextureBinary(s, reader))
        return false;
    const int type = reader.ReadInt();
    if (type >= 0 && type <= 4)
        s.emitterType = static_cast<EmitterType>(type);
    if (type == 4)
    {
        const std::string maskPicture = reader.ReadString();
        s.showEmitter = reader.ReadBool();
        s.mask.alphaMin = static_cast<uint8_t>(reader.ReadInt() & 0xFF);
        s.mask.alphaMax = static_cast<uint8_t>(reader.ReadInt() & 0xFF);
        s.mask.setScaleX(reader.ReadFloat());
        s.mask.setScaleY(reader.ReadFloat());
        if (endedShort(reader, s.name))
            return false;
        s.loadMask(maskPicture);
    }
    readAnglesBinary(s, reader);
    s.shapeSize1 = reader.ReadFloat();
    s.shapeSize2 = reader.ReadFloat();
    s.shapeSize3 = reader.ReadFloat();
    readSpriteBinary(s, reader);
    return true;
}

} // namespace ParticleFields
} // namespace SceneGraph
