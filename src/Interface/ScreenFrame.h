#pragma once
// The four border pictures that frame the 4:3 picture of the credits and the
// extras screens ("#LeftPanel", "#RightPanel", "#TopPanel", "#BottomPanel",
// the load screen's), each at its fixed place.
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
