#pragma once
// A branch of the extras screens ("ExtrasVetka") that sways about a pivot:
// the product of two sines of its phase, so the sway is irregular and stays
// under its amplitude of 2 to 3 degrees; speed and amplitude are drawn at
// each load.
#include "Extras/BonusTexture.h"
#include "Extras/SwayingBranch.h"

class BonusVetka : public SwayingBranch<BonusTexture>
{
public:
    using SwayingBranch::SwayingBranch;
};
