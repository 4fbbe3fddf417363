#pragma once
// A branch of the more-games page ("MVGVetka") that sways about a pivot,
// irregularly and by less than its amplitude of 2 to 3 degrees; speed and
// amplitude are drawn at each load. A small dark-red square marks the pivot
// under the picture.
#include "Extras/MVGTexture.h"
#include "Extras/SwayingBranch.h"

class MVGVetka : public SwayingBranch<MVGTexture>
{
public:
    using SwayingBranch::SwayingBranch;

protected:
    void markPivot() const override;
};
