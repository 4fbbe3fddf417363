#pragma once
// One sign of the player-selection screen, hanging on cords: its three
// pictures cross-faded, a gentle swing that starts wide and settles, and a
// scale that grows under the mouse and shrinks while pressed. Hit tests use
// the sign's rest place, never where the swing has taken it.
#include <memory>
#include <string>

#include "GUI/CrossFadePicture.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class CordButton
{
public:
    // Where the cords hold the sign, relative to its anchor.
    enum Point { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3 };

    // The pictures are the resource manager's.
    CordButton(const std::string& name, Render::Texture* normal, Render::Texture* active, Render::Texture* pressed);

    // New swing values; the swing restarts at 3.2 times its amplitude.
    void Randomize();
    void Update(float dt);
    void Draw();
    // Tests the point against the shown picture at the rest place, unless
    // `tested` is false (an earlier sign has the mouse); the pictures follow.
    void MouseMove(IPoint point, bool tested);
    // Whether the sign takes the press.
    bool MouseDown(IPoint point);
    // Puts (name, "press") when released over the pressed sign.
    void MouseUp(IPoint point);
    // How far attachment point k has moved from its rest place.
    FPoint GetDisplacement(int k) const;

    std::string name;
    FPoint anchor;
    FPoint points[4];
    Render::Texture* normal;
    Render::Texture* active;
    Render::Texture* pressedTexture;
    std::unique_ptr<GUI::CrossFadePicture> picture;
    IPoint halfSize;
    float scale = 1.0f;
    bool hovered = false;
    float hoverTime = 0.0f;
    bool pressed = false;
    float pressTime = 0.0f;
    float swingTime = 0.0f;
    float ax = 0.0f, ay = 0.0f;
    float fx = 0.0f, fy = 0.0f;
    float px = 0.0f, py = 0.0f;
    FPoint swingOffset;

    static constexpr float kHoverTime = 0.1f;
    static constexpr float kHoverScale = 1.075f;
    static constexpr float kPressTime = 0.07f;
    static constexpr float kPressScale = 0.95f;
    static constexpr float kSettleTime = 4.0f;
    static constexpr float kStartAmplitude = 3.2f;

private:
    // The point in the picture's own pixels, the sign at rest.
    IPoint local(IPoint point) const;
    bool opaqueAt(IPoint point) const;
    // The picture the sign's state asks for.
    void showState();
};
