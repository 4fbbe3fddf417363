#pragma once
// A game icon of the more-games page: it slides in sideways with a small
// overshoot, a swing and a fade, waits, grows and lights its frame while
// the mouse is over it with its description in a tooltip, opens the game's
// link through the game's link table when pressed and released over it,
// and slides out when its page is left.
#include <memory>
#include <string>

#include "Core/XmlUtils.h"
#include "GUI/TText.h"
#include "Interface/MyToolTip.h"
#include "SceneGraph/SplinePath.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class MVGIcon
{
public:
    static constexpr int kOff = 0;
    static constexpr int kAppearing = 1;
    static constexpr int kShown = 2;
    static constexpr int kDisappearing = 3;

    // From a "Link" element of the links file: its "name".
    explicit MVGIcon(const Core::XmlNode* link);
    ~MVGIcon();
    MVGIcon(const MVGIcon&) = delete;
    MVGIcon& operator=(const MVGIcon&) = delete;

    // Places the icon from a "link" element of the resources file: its
    // picture file "mainTexture" and "Description" lines, the lower-left
    // corner, the slide's side ("right": from the left; anything else: from
    // the right) and the delay before it slides.
    void Place(const Core::XmlNode* link, IPoint position, const std::string& dir, float delay);
    void StartAppear();
    void StartDisappear();
    void Update(float dt);
    void Draw();
    void MouseMove(IPoint point);
    bool MouseDown(IPoint point);
    void MouseUp(IPoint point);
    // Strictly inside the picture.
    bool HitTest(IPoint point) const;
    bool IsShown() const { return state == kShown; }
    bool IsOff() const { return state == kOff; }

    // One centred line per "line" child, each in its "font", all in the
    // width of the widest.
    void BuildDescription(const Core::XmlNode* description);

    std::string name;
    int state = kOff;
    std::unique_ptr<Render::Texture> picture;
    Render::Texture* mask = nullptr;  // the resource manager's
    Render::Texture* frame = nullptr; // the resource manager's
    float fadeTime = 0.4f;
    float fadeTimer = 0.0f;
    float hoverTime = 0.15f;
    float hoverTimer = 0.0f;
    float delay = 0.0f;
    float startDelay = 0.0f;
    SceneGraph::SplinePath<float> slide;
    SceneGraph::SplinePath<float> swing;
    IPoint position;
    bool hovered = false;
    bool pressed = false;
    std::unique_ptr<TText> description;
    std::unique_ptr<MyToolTip> tooltip;

private:
    int pictureWidth() const;
    int pictureHeight() const;
    void drawPictureAndMask() const;
};
