#pragma once
// The fade of a scene's people and animals while the player designs it:
// started just inside one end, it runs out in about a fifth of a second in
// design mode and back in about a third otherwise, and rests at either end.
#include <algorithm>

namespace Scene {

// One frame of the fade; false while it rests at 0 or 1 (nobody's alpha
// is to change then).
inline bool StepDesignFade(float& fade, bool designMode, float dt)
{
    if (fade <= 0.0f || fade >= 1.0f)
        return false;
    fade = designMode ? std::max(0.0f, fade - 5.0f * dt) : std::min(1.0f, fade + 3.0f * dt);
    return true;
}

} // namespace Scene
