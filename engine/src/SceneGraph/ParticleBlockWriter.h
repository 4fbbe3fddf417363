/*
 * Function templates that copy a system's fields out to XML attributes or to a binary stream,
 * leaving the system itself unchanged. The XML side is found again by attribute name, so its order
 * is free. The binary side carries no names or tags: its writes must keep the order and types that
 * readLeadBinary and readEmitterBinary in ParticleBlockReader.h expect. Angles are held in radians
 * and leave as degrees, with their fraction in XML and as whole numbers in binary. In both forms
 * the emitter function ends with the parameters, so nothing else of the emitter may follow them.
 */
#pragma once
// The writers of the system-block fields that versions 2 and 3 share: the
// lead (name to isEqual) and the emitter tail (texture to the parameters).
// Version 2 writes its hot point between the two, version 3 its sub-systems
// before the lead.
#include <tinyxml.h>

#include "Core/MemoryWriter.h"
#include "SceneGraph/ParticleFileFields.h"
#include "SceneGraph/ParticleParam.h"
#include "SceneGraph/ParticleSystemVer3.h"

namespace SceneGraph {
namespace ParticleFields {

// Works for a type with these members by name. The particle count is set here, although
// readShapeAndSpriteXml is what reads it back; that works because attributes are looked up by
// name.
template <class System>
void writeLeadXml(const System& s, TiXmlElement* element)
{
    element->SetAttribute("name", s.name);
    element->SetAttribute("numOfParticles", s.numOfParticles);
    element->SetAttribute("lifeInitial", floatText(s.lifeInitial));
    element->SetAttribute("lifeVariation", floatText(s.lifeVariation));
    element->SetAttribute("startTime", floatText(s.startTime));
    element->SetAttribute("deadCountTime", floatText(s.deadCountTime));
    element->SetAttribute("bornTime", floatText(s.bornTime));
    element->SetAttribute("additive", boolText(s.additive));
    element->SetAttribute("linkedParticles", boolText(s.linkedParticles));
    element->SetAttribute("needStartDeadCounter", boolText(s.needStartDeadCounter));
    element->SetAttribute("orientParticles", boolText(s.orientParticles));
    element->SetAttribute("isVelocity", boolText(s.isVelocity));
    element->SetAttribute("isEqual", boolText(s.isEqual));
}

template <class System>
void writeEmitterXml(const System& s, TiXmlElement* element)
{
    element->SetAttribute("texture", s.textureName);
    element->SetAttribute("emitterType", emitterWord(s.emitterType));
    // Written for every emitter type, but readEmitterTypeXml looks at the mask attributes only
    // when the type word is the one for a mask.
    element->SetAttribute("emitterMask", s.maskName);
    element->SetAttribute("showEmitter", s.showEmitter ? "1" : "0");
    element->SetAttribute("emitterAlphaMin", s.mask.alphaMin);
    element->SetAttribute("emitterAlphaMax", s.mask.alphaMax);
    element->SetAttribute("emitterScaleX", floatText(s.mask.scaleX));
    element->SetAttribute("emitterScaleY", floatText(s.mask.scaleY));
    // Dividing undoes the multiplication in readDegrees, so an angle of half pi goes out as about
    // 90.
    element->SetAttribute("emitterAngle", floatText(s.emitterAngle / ParticleDegToRad));
    element->SetAttribute("emitterRange", floatText(s.emitterRange / ParticleDegToRad));
    element->SetAttribute("emitterOrientation", floatText(s.emitterOrientation / ParticleDegToRad));
    // All six sizes start at 0 and the branches below overwrite those the type uses, since setting
    // an attribute again replaces its value. A rect of 40 by 20 ends with rectWidth 40, rectHeight
    // 20 and four zeros. For a point or a mask all six stay 0, whatever the shapeSize fields hold.
    for (const char* attribute :
         {"lineLength", "rectWidth", "rectHeight", "ellipseRHor", "ellipseRVert", "ellipseThickness"})
        element->SetAttribute(attribute, "0");
    if (s.emitterType == EmitterType::Ellipse)
    {
        element->SetAttribute("ellipseRHor", floatText(s.shapeSize1));
        element->SetAttribute("ellipseRVert", floatText(s.shapeSize2));
        element->SetAttribute("ellipseThickness", floatText(s.shapeSize3));
    }
    else if (s.emitterType == EmitterType::Line)
    {
        element->SetAttribute("lineLength", floatText(s.shapeSize1));
    }
    else if (s.emitterType == EmitterType::Rect)
    {
        element->SetAttribute("rectWidth", floatText(s.shapeSize1));
        element->SetAttribute("rectHeight", floatText(s.shapeSize2));
    }
    element->SetAttribute("isAnimation", boolText(s.isAnimation));
    element->SetAttribute("frameWidth", s.frameWidth);
    element->SetAttribute("frameHeight", s.frameHeight);
    element->SetAttribute("isScaledNonproportional", boolText(s.isScaledNonproportional));
    element->SetAttribute("isEqualCreateTime", boolText(s.isEqualCreateTime));
    for (const ParticleParam& param : s.params)
    {
        TiXmlElement child("Param");
        param.writeXml(&child);
        // InsertEndChild stores a copy of the node, so the local child may go out of scope, but it
        // must be filled before this call.
        element->InsertEndChild(child);
    }
}

// The stream order differs from the order in which readLeadXml takes the same flags. A field
// added, dropped or moved here needs the same change in readLeadBinary, or each later field is
// read from the wrong bytes.
template <class System>
void writeLeadBinary(const System& s, Core::MemoryWriter& writer)
{
    writer.WriteString(s.name);
    writer.WriteInt(s.numOfParticles);
    writer.WriteFloat(s.lifeInitial);
    writer.WriteFloat(s.lifeVariation);
    writer.WriteFloat(s.startTime);
    writer.WriteFloat(s.deadCountTime);
    writer.WriteFloat(s.bornTime);
    writer.WriteBool(s.additive);
    writer.WriteBool(s.linkedParticles);
    writer.WriteBool(s.needStartDeadCounter);
    writer.WriteBool(s.orientParticles);
    writer.WriteBool(s.isVelocity);
    writer.WriteBool(s.isEqual);
}

template <class System>
void writeEmitterBinary(const System& s, Core::MemoryWriter& writer)
{
    writer.WriteString(s.textureName);
    writer.WriteInt(static_cast<int>(s.emitterType));
    // These six fields exist in the stream only for a mask, and readEmitterBinary consumes them
    // only for type 4. The two conditions must agree, or everything from the angles on is read out
    // of step.
    if (s.emitterType == EmitterType::Mask)
    {
        writer.WriteString(s.maskName);
        writer.WriteBool(s.showEmitter);
        writer.WriteInt(s.mask.alphaMin);
        writer.WriteInt(s.mask.alphaMax);
        writer.WriteFloat(s.mask.scaleX);
        writer.WriteFloat(s.mask.scaleY);
    }
    // Binary angles lose their fraction: 30.5 degrees is stored as 30, where the XML form keeps
    // 30.5.
    writer.WriteInt(wholeDegrees(s.emitterAngle));
    writer.WriteInt(wholeDegrees(s.emitterRange));
    writer.WriteInt(wholeDegrees(s.emitterOrientation));
    // Unlike in XML, the three sizes are written for every type, so this part of the block has the
    // same length whatever the shape.
    writer.WriteFloat(s.shapeSize1);
    writer.WriteFloat(s.shapeSize2);
    writer.WriteFloat(s.shapeSize3);
    writer.WriteBool(s.isAnimation);
    writer.WriteInt(s.frameWidth);
    writer.WriteInt(s.frameHeight);
    writer.WriteBool(s.isScaledNonproportional);
    writer.WriteBool(s.isEqualCreateTime);
    // No count goes before the parameters, so the reading side has to know their number and order
    // beforehand.
    for (const ParticleParam& param : s.params)
        param.writeBinary(writer);
}

} // namespace ParticleFields
} // namespace SceneGraph
