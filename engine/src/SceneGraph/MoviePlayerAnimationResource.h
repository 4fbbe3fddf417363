#pragma once
// The frames of one movie-player frame animation, in frame order; shared by
// the resource manager and the animation objects that show it.
#include <memory>
#include <vector>

#include "Render/Texture.h"

struct MoviePlayerAnimationResource
{
    std::vector<std::unique_ptr<Render::Texture>> frames;

    int frameCount() const { return static_cast<int>(frames.size()); }
};
