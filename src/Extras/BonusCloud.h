#pragma once
// A cloud of the extras screens ("ExtrasCloud"): it drifts left at "speed"
// pixels a second and, once wholly off the left edge, comes back in from
// beyond the right one. A negative speed drifts right and never comes back.
#include "Extras/BonusTexture.h"
#include "Extras/DriftingCloud.h"

class BonusCloud : public DriftingCloud<BonusTexture>
{
public:
    using DriftingCloud::DriftingCloud;
};
