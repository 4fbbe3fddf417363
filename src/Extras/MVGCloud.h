#pragma once
// A cloud of the more-games page ("MVGCloud") that drifts left at "speed"
// pixels a second and, once wholly off the left edge, comes back in from
// beyond the right one.
#include "Extras/DriftingCloud.h"
#include "Extras/MVGTexture.h"

class MVGCloud : public DriftingCloud<MVGTexture>
{
public:
    using DriftingCloud::DriftingCloud;
};
