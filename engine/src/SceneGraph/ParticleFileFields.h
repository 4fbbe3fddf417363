#pragma once
// Small readers and writers of the attribute forms the system blocks of all
// versions and the parameter blocks share: booleans, degrees kept as
// radians, floats in the stream's default form, emitter words.
#include <string>

class TiXmlElement;

namespace SceneGraph {

enum class EmitterType;

namespace ParticleFields {

// "true" and "1" are true, any other text false; a missing attribute keeps the value.
void readBool(const TiXmlElement* element, const char* name, bool& value);
// Degrees in the file, radians in memory; a missing attribute gives 0.
void readDegrees(const TiXmlElement* element, const char* name, float& radians);
// Whole degrees, cut toward zero.
int wholeDegrees(float radians);
std::string floatText(float value);
const char* boolText(bool value);
// The word of an emitter type, and the type of a word (false for another word).
const char* emitterWord(EmitterType type);
bool emitterFromWord(const std::string& word, EmitterType& type);

} // namespace ParticleFields
} // namespace SceneGraph
