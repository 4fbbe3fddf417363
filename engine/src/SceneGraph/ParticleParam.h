#pragma once
// A particle property's curve over the normalised life, with ranges where a
// plain curve has numbers: at every birth the parameter draws one concrete
// curve inside its ranges for the new particle. Read from and written to the
// effect files in XML and binary form.
#include <string>
#include <vector>

#include "GUI/ParamCurve.h"

class TiXmlElement;

namespace Core {
class MemoryReader;
class MemoryWriter;
} // namespace Core

namespace SceneGraph {

struct ParamTrack;

struct ParticleParamKey
{
    float time = 0.0f;      // 0..1 of the life
    bool fixedGrad = false; // the drawn gradients stay; otherwise the curve computes them
    float valueLower = 0.0f;
    float valueUpper = 0.0f;
    float lgradLower = 0.0f; // gradient on the key's left, per unit of normalised time
    float lgradUpper = 0.0f;
    float rgradLower = 0.0f; // gradient on its right
    float rgradUpper = 0.0f;
};

class ParticleParam
{
public:
    // The version-2 form: no name, keys {0: 0..0} and {1: 0..0}.
    ParticleParam();
    // The version-3 form: keys {0: a..a} and {1: a - b..a + b}, zero gradients.
    ParticleParam(const std::string& name, float a, float b);

    // Replaces the keys by {0: a..a} and {1: a - b..a + b} with zero gradients.
    void setRange(float a, float b);

    // Version 3: draws the particle's curve into the track and starts it at
    // time 0 with the given life.
    void instantiate(ParamTrack& track, float life) const;
    // Version 2: draws the curve and answers its value at 0.
    float instantiateVer2(GUI::ParamCurve& curve) const;

    // A "Param" element: the keys are replaced by its "Key" children; a key
    // attribute that is missing takes the key before it's value.
    void readXml(const TiXmlElement* element);
    // Fills a "Param" element made by the caller.
    void writeXml(TiXmlElement* element) const;

    // A parameter block of the binary effect files. On a truncated or broken
    // block the error is logged, the keys are left empty and false returned.
    bool readBinary(Core::MemoryReader& reader);
    void writeBinary(Core::MemoryWriter& writer) const;

    std::string name;
    bool similar = false; // one draw serves every key of a particle's curve
    float factor = 1.0f;  // the systems set pi / 180 for angles; files do not carry it
    float removal = 0.0f; // added to every drawn value before the factor
    std::vector<ParticleParamKey> keys;

private:
    // The drawn key: value and gradients at r inside the ranges, scaled.
    void drawKey(const ParticleParamKey& key, float r, GUI::ParamCurveKey& out) const;
    bool isConstantPair() const;
};

} // namespace SceneGraph
