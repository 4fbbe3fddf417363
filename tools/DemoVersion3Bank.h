#pragma once
// The demo's version-3 effects, built in code: version-3 systems reach the
// program only through the developer reload of a binary bank, so the demo's
// build tool writes this bank, and the tests play the same effects.
#include <memory>
#include <vector>

#include "SceneGraph/ParticleEffect.h"

namespace DemoVersion3Bank {

// The version the bank is written with.
constexpr int Version = 3;

// "Fireflies": blinking yellow-green lights drifting up from a flat ring.
// The systems are made in the current particle group; their picture is
// looked up as they are made.
std::vector<std::unique_ptr<ParticleEffect>> Make();

} // namespace DemoVersion3Bank
