#pragma once
// Writes whole effect files, binary ".pbi" and XML, around the particle
// systems' own block writers. The program only reads effect files; the
// demo's build tool and the tests make theirs with this.
#include <memory>
#include <string>
#include <vector>

#include "Core/MemoryWriter.h"

class ParticleEffect;

namespace EffectFileWriter {

using Effects = std::vector<const ParticleEffect*>;

// The effects of an owning list (the library's, a bank made in code), in order.
Effects View(const std::vector<std::unique_ptr<ParticleEffect>>& effects);

// The binary container: version, effect count, then per effect its name, its
// system count and each system's block, in order.
Core::MemoryWriter Binary(int version, const Effects& effects);
// The XML container: a root "Effects" with the "version" attribute and one
// "Effect" element per effect, holding one "ParticleSystem" per system.
std::string Xml(int version, const Effects& effects);

// The files are replaced in one step, so a reader never meets half a bank;
// false (and the old file kept) when it cannot be written, and (logged) for
// a file the loaders could not read back: version 1, whose systems write no
// block, or systems of another version than the file's.
bool WriteBinary(const std::string& path, int version, const Effects& effects);
bool WriteXml(const std::string& path, int version, const Effects& effects);

} // namespace EffectFileWriter
