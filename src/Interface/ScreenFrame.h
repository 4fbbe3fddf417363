#pragma once
// The four border pictures that frame the 4:3 picture of the credits, the
// extras and the more-games screens ("#LeftPanel", "#RightPanel",
// "#TopPanel", "#BottomPanel", the load screen's), each at its fixed place,
// and the back button those screens have in the frame's lower left corner.
#include <memory>
#include <string>

#include "Interface/HandButtonWithBlick.h"

namespace Render {
class Texture;
}

struct ScreenFrame
{
    // Looks the four pictures up in the resource manager.
    void Load();
    // Each at its image size; a missing one is left out.
    void Draw() const;

    Render::Texture* left = nullptr; // the resource manager's, as the others
    Render::Texture* right = nullptr;
    Render::Texture* top = nullptr;
    Render::Texture* bottom = nullptr;
};

// The glinting back button at (93, 38) with the pictures "Back_Normal",
// "Back_Active" and "Back_Pressed"; it reports under the name.
std::unique_ptr<HandButtonWithBlick> MakeFrameBackButton(const std::string& name, const void* owner);
