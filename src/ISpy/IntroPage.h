#pragma once
// One picture of the level intro screen: the farm as it looks at one
// garden iteration, made of pictures laid over each other in file order.
#include <utility>
#include <vector>

#include "math/IPoint.h"

namespace Render {
class Texture;
}

class IntroPage
{
public:
    void Draw();

    int num = 0; // the garden iteration; 6 for a finished game
    // The resource manager's pictures, each at its place.
    std::vector<std::pair<Render::Texture*, IPoint>> layers;
};
