/*
 * Turns the value ranges of a parameter into one concrete curve per particle, and carries those
 * ranges to and from XML and binary files. The readers and setRange fill the key list; both
 * instantiate forms then draw from it into a curve that the caller passes in, so the parameter
 * itself stays unchanged and can serve many particles. With similar set, one random number places
 * every key at the same fraction of its range; otherwise each key gets its own. The numbers in the
 * keys are unscaled: removal and factor come in only when a curve is drawn.
 */
#include "SceneGraph/ParticleParam.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "SceneGraph/ParamTrack.h"
#include "SceneGraph/ParticleFileFields.h"
#include "math/MathUtils.h"

namespace SceneGraph {

using ParticleFields::floatText;
using ParticleFields::readBool;

namespace {

// random(0, 1) of the particle code: 0 up to, not including, 1.
float drawUnit()
{
    // An integer from 0 to 32767 divides exactly because 32768 is a power of two, so the largest
    // gives about 0.99997 and never rounds up to 1.
    return static_cast<float>(math::Rand()) / 32768.0f;
}

// A float scanned with "%f" straight into the carried value: an attribute
// that is absent or holds no number leaves the value as it was.
void readFloat(const TiXmlElement* element, const char* name, float& value)
{
    if (const char* text = element->Attribute(name))
        std::sscanf(text, "%f", &value);
}

// Bytes of one key in the binary block: seven floats and one byte.
constexpr int BinaryKeySize = 7 * 4 + 1;

} // namespace

ParticleParam::ParticleParam()
{
    setRange(0.0f, 0.0f);
}

ParticleParam::ParticleParam(const std::string& name_, float a, float b) : name(name_)
{
    setRange(a, b);
}

void ParticleParam::setRange(float a, float b)
{
    // Two default keys replace the whole list, which also clears the gradients and fixedGrad of
    // earlier keys.
    keys.assign(2, ParticleParamKey());
    keys[0].time = 0.0f;
    keys[0].valueLower = a;
    keys[0].valueUpper = a;
    keys[1].time = 1.0f;
    // setRange(5, 2) starts each curve at exactly 5 and ends it somewhere in 3..7.
    keys[1].valueLower = a - b;
    keys[1].valueUpper = a + b;
}

// The same r places the value and both gradients. Removal shifts the value only, since a shift
// does not change a slope, while factor scales all three. With a range of 10..20, r = 0.25,
// removal 5 and factor 2 the value is (12.5 + 5) * 2 = 35.
void ParticleParam::drawKey(const ParticleParamKey& key, float r, GUI::ParamCurveKey& out) const
{
    out.time = key.time;
    out.fixed = key.fixedGrad;
    out.value = (Lerp(key.valueLower, key.valueUpper, r) + removal) * factor;
    out.inTangent = Lerp(key.lgradLower, key.lgradUpper, r) * factor;
    out.outTangent = Lerp(key.rgradLower, key.rgradUpper, r) * factor;
}

void ParticleParam::instantiate(ParamTrack& track, float life) const
{
    GUI::ParamCurve& curve = track.curve;
    if (curve.keys.size() != keys.size())
        curve.keys.resize(keys.size());
    // With similar off, n keys take n + 1 random numbers, the last one unused; with it on they
    // take one. Changing this count shifts the draws that follow.
    float r = drawUnit();
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        drawKey(keys[i], r, curve.keys[i]);
        if (!similar)
            r = drawUnit();
    }
    // The gradients are computed once every key has its new time and value, and the track starts
    // only with a finished curve.
    curve.CalculateGradient();
    track.start(life);
}

// True when no value of r could change the drawn curve: all four values are equal, and so are the
// four bounds of the left gradients and of the right ones. Left and right may differ from each
// other. The comparison is exact, so even a very narrow range is drawn normally; setRange(a, 0)
// passes.
bool ParticleParam::isConstantPair() const
{
    if (keys.size() != 2)
        return false;
    const ParticleParamKey& a = keys[0];
    const ParticleParamKey& b = keys[1];
    const float v = a.valueLower;
    const float l = a.lgradLower;
    const float g = a.rgradLower;
    return a.valueUpper == v && b.valueLower == v && b.valueUpper == v && a.lgradUpper == l && b.lgradLower == l
           && b.lgradUpper == l && a.rgradUpper == g && b.rgradLower == g && b.rgradUpper == g;
}

// A constant pair is answered without using a random number; any other key list goes through the
// same key by key draw as instantiate.
float ParticleParam::instantiateVer2(GUI::ParamCurve& curve) const
{
    if (isConstantPair())
    {
        // Nothing to draw: one key carries the constant, and only that key,
        // so no key left from an earlier draw bends the curve.
        curve.keys.resize(1);
        GUI::ParamCurveKey& key = curve.keys[0];
        key.time = keys[0].time;
        key.fixed = keys[0].fixedGrad;
        key.value = (keys[0].valueLower + removal) * factor;
        key.inTangent = keys[0].lgradLower * factor;
        key.outTangent = keys[0].rgradLower * factor;
        return curve.getValue(0.0f);
    }
    if (curve.keys.empty())
        curve.keys.resize(keys.size());
    // A curve kept from another parameter may be shorter: fill what it has.
    const std::size_t count = std::min(keys.size(), curve.keys.size());
    float r = drawUnit();
    for (std::size_t i = 0; i < count; ++i)
    {
        drawKey(keys[i], r, curve.keys[i]);
        if (!similar)
            r = drawUnit();
    }
    curve.CalculateGradient();
    return curve.getValue(0.0f);
}

// The keys are cleared even for a null element. The name, similar and removal keep their present
// values when their attributes are missing, and factor is not touched.
void ParticleParam::readXml(const TiXmlElement* element)
{
    keys.clear();
    if (element == nullptr)
        return;
    if (const char* text = element->Attribute("name"))
        name = text;
    readBool(element, "similar", similar);
    readFloat(element, "removal", removal);

    ParticleParamKey key; // carried from one "Key" to the next
    for (const TiXmlElement* child = element->FirstChildElement("Key"); child != nullptr;
         child = child->NextSiblingElement("Key"))
    {
        // If the first key has time 0 and values 2..4 and the second gives only time 1, the second
        // also gets 2..4. Attributes missing from the first key come from the struct's defaults.
        readFloat(child, "time", key.time);
        readBool(child, "fixedGrad", key.fixedGrad);
        readFloat(child, "valueLower", key.valueLower);
        readFloat(child, "valueUpper", key.valueUpper);
        readFloat(child, "lgradLower", key.lgradLower);
        readFloat(child, "lgradUpper", key.lgradUpper);
        readFloat(child, "rgradLower", key.rgradLower);
        readFloat(child, "rgradUpper", key.rgradUpper);
        keys.push_back(key);
    }
}

// Every attribute of each key is written, so reading the element back never depends on values
// carried over from the key before.
void ParticleParam::writeXml(TiXmlElement* element) const
{
    if (element == nullptr)
        return;
    element->SetAttribute("name", name);
    element->SetAttribute("similar", similar ? "1" : "0");
    element->SetAttribute("removal", floatText(removal));
    for (const ParticleParamKey& key : keys)
    {
        TiXmlElement child("Key");
        child.SetAttribute("time", floatText(key.time));
        child.SetAttribute("fixedGrad", key.fixedGrad ? "1" : "0");
        child.SetAttribute("valueLower", floatText(key.valueLower));
        child.SetAttribute("valueUpper", floatText(key.valueUpper));
        child.SetAttribute("lgradLower", floatText(key.lgradLower));
        child.SetAttribute("lgradUpper", floatText(key.lgradUpper));
        child.SetAttribute("rgradLower", floatText(key.rgradLower));
        child.SetAttribute("rgradUpper", floatText(key.rgradUpper));
        // TinyXML inserts a copy, so the local element may go out of scope after each pass.
        element->InsertEndChild(child);
    }
}

// The fields must come in the order writeBinary puts them: name, similar, removal, key count, then
// the keys.
bool ParticleParam::readBinary(Core::MemoryReader& reader)
{
    keys.clear();
    name = reader.ReadString();
    similar = reader.ReadBool();
    removal = reader.ReadFloat();
    const int count = reader.ReadInt();
    if (reader.failed())
        return false;
    // A count the remaining bytes cannot hold is a broken file: refuse it
    // before reserving memory for it.
    const long long remaining = static_cast<long long>(reader.size()) - reader.position();
    // The product is taken in 64 bits, so a huge count cannot wrap into a small size. With 100
    // bytes left, 3 keys (87 bytes) are accepted and 4 (116) refused.
    if (count < 0 || static_cast<long long>(count) * BinaryKeySize > remaining)
    {
        Core::LogError("ParticleParam", "bad key count " + std::to_string(count) + " in parameter \"" + name + "\"");
        return false;
    }
    keys.resize(static_cast<std::size_t>(count));
    // The size check above covers these reads, so the loop does not test the reader. A field added
    // here must also go into writeBinary and BinaryKeySize.
    for (ParticleParamKey& key : keys)
    {
        key.time = reader.ReadFloat();
        key.fixedGrad = reader.ReadBool();
        key.valueLower = reader.ReadFloat();
        key.valueUpper = reader.ReadFloat();
        key.lgradLower = reader.ReadFloat();
        key.lgradUpper = reader.ReadFloat();
        key.rgradLower = reader.ReadFloat();
        key.rgradUpper = reader.ReadFloat();
    }
    return true;
}

void ParticleParam::writeBinary(Core::MemoryWriter& writer) const
{
    writer.WriteString(name);
    writer.WriteBool(similar);
    writer.WriteFloat(removal);
    writer.WriteInt(static_cast<int>(keys.size()));
    for (const ParticleParamKey& key : keys)
    {
        writer.WriteFloat(key.time);
        writer.WriteBool(key.fixedGrad);
        writer.WriteFloat(key.valueLower);
        writer.WriteFloat(key.valueUpper);
        writer.WriteFloat(key.lgradLower);
        writer.WriteFloat(key.lgradUpper);
        writer.WriteFloat(key.rgradLower);
        writer.WriteFloat(key.rgradUpper);
    }
}

} // namespace SceneGraph
