#pragma once
// An advertising board of the shop: one picture of a set at a time, each
// with a named link. It rests for a few seconds, slides off to one side,
// changes to another picture and slides back; the mouse over it stops its
// clock and lights its frame, and a click opens the picture's link.
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/IRect.h"

namespace Render {
class Texture;
}

class Banner
{
public:
    struct Img
    {
        // From an "Img" element: the picture "tex" and the link name "id".
        explicit Img(const Core::XmlNode* element);
        Render::Texture* texture;
        std::string id;
    };

    enum State { Showing = 0, SlidingOut = 1, Changing = 2, SlidingIn = 3 };

    // A banner has something to show only with pictures: an element without
    // any "Img" is logged and gives none.
    static std::unique_ptr<Banner> Load(const Core::XmlNode* element);
    // The element must hold at least one "Img".
    explicit Banner(const Core::XmlNode* element);

    void Update(float dt);
    void Draw();
    // Whether the point now lies over the picture.
    bool MouseMove(const IPoint& point);
    // Opens the shown picture's link when the mouse is over it.
    void Click();
    // Back at rest, its showing time one second on.
    void Reset();

    int GetCurrent() const { return current; }
    int GetState() const { return state; }
    bool IsHovered() const { return hovered; }
    FPoint GetPosition() const { return position; }
    FPoint GetAway() const { return away; }

private:
    std::vector<std::shared_ptr<Img>> images;
    int current = 0;
    int previous = 0;
    IRect hitSize = IRect(0, 0, 0, 0);
    FPoint position;
    FPoint shift;
    FPoint home;
    FPoint away;
    Render::Texture* frame;
    float clock = 0.0f;
    float showTime = 8.0f;
    float frameWidth = 0.0f;
    bool hovered = false;
    int state = Showing;
};
