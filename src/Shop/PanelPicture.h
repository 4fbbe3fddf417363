#pragma once
// One background picture of a sliding panel: where it lies in the panel and
// whether it shows only when the game runs wide-screen.
#include "math/IPoint.h"

namespace Render {
class Texture;
}

struct PanelPicture
{
    Render::Texture* texture = nullptr;
    IPoint offset;
    bool drawOnlyIfWideScreen = false;
};
