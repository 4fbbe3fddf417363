#pragma once
// The particle effects a hint jar's butterfly carries: the trail that
// follows it through a flight, and the drawing of its trail and cover
// effects in the jar's frame. Each jar butterfly kind holds the containers
// and calls these from its own states.
#include "math/FPoint.h"
#include "math/Vector3.h"

class EffectsContainer;
class ParticleEffect;

namespace Scene {

// "ShleifButterfly" started at that point; null when the library lacks it,
// and the flight goes without a trail.
ParticleEffect* StartButterflyTrail(EffectsContainer& effects, FPoint at);
// A running trail moves to the butterfly; one its container has dropped
// lets go of the pointer.
void FollowButterflyTrail(EffectsContainer& effects, ParticleEffect*& trail, FPoint at);
// The trail runs out in its container and the butterfly lets go of it.
void EndButterflyTrail(EffectsContainer& effects, ParticleEffect*& trail);
// Trail effects, then cover effects, with the frame's origin at `origin`.
void DrawButterflyEffects(const math::Vector3& origin, EffectsContainer& trail, EffectsContainer& cover);

} // namespace Scene
