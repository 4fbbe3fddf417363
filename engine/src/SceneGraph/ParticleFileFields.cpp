/*
 * Conversions between the fields of a particle system and their form in a file: flags, angles,
 * floats and emitter words. The word table serves both directions, so a type that is written reads
 * back as the same type.
 */
#include "SceneGraph/ParticleFileFields.h"

#include <cmath>

#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Core/XmlUtils.h"
#include "SceneGraph/ParticleSystemVer3.h"

namespace SceneGraph {
namespace ParticleFields {

namespace {
// The index is the EmitterType value, so the order must follow the enum.
const char* const EmitterWords[] = {"point", "line", "rect", "ellipse", "mask"};
}

void readBool(const TiXmlElement* element, const char* name, bool& value)
{
    if (const char* text = element->Attribute(name))
        value = Core::TextToBool(text);
}

void readDegrees(const TiXmlElement* element, const char* name, float& radians)
{
    // A missing attribute sets the angle to 0, whereas readBool keeps the old value.
    float degrees = 0.0f;
    Core::ReadXmlAttribute(element, name, degrees);
    radians = degrees * ParticleDegToRad;
}

int wholeDegrees(float radians)
{
    const float degrees = radians / ParticleDegToRad;
    // Converting NaN or infinity to int would be undefined.
    if (!std::isfinite(degrees))
        return 0;
    // Radians that came from whole degrees can come back a hair below them
    // (30 -> 29.99998); those keep their degree.
    const float nearest = std::round(degrees);
    if (std::fabs(degrees - nearest) < 1e-3f)
        return static_cast<int>(nearest);
    // Cuts toward zero: 30.5 gives 30 and -30.5 gives -30.
    return static_cast<int>(degrees);
}

std::string floatText(float value)
{
    return Core::FloatToStreamString(value);
}

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

const char* emitterWord(EmitterType type)
{
    const int i = static_cast<int>(type);
    // A value outside the table is written as a point.
    return i >= 0 && i < 5 ? EmitterWords[i] : EmitterWords[0];
}

bool emitterFromWord(const std::string& word, EmitterType& type)
{
    // The match is exact, including case; without one, type is left untouched.
    for (int i = 0; i < 5; ++i)
    {
        if (word == EmitterWords[i])
        {
            type = static_cast<EmitterType>(i);
            return true;
        }
    }
    return false;
}

} // namespace ParticleFields
} // namespace SceneGraph
