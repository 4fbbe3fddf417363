#pragma once
// A selection dot of the concept art and wallpaper pages, one per scene or
// wallpaper in a row: "#Selected" on the current one, "#NotSelected" on
// the others, centred on its place. Only a dot not selected takes the
// mouse; pressed, it selects itself.
#include <cstddef>

#include "GUI/WidgetReports.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class ExtrasPageDot
{
public:
    // The dot numbered 0 starts selected.
    ExtrasPageDot(int number, FPoint position);

    void Draw();
    // Strictly inside the "#NotSelected" picture's size about its place.
    void MouseMove(const IPoint mouse);
    // When hovered: selected, and true.
    bool MouseDown();

    int state = 0; // 1 selected, 0 not
    int number = 0;
    FPoint position;
    Render::Texture* selected = nullptr; // the resource manager's, as the other
    Render::Texture* notSelected = nullptr;
    FPoint size;
    bool hover = false;
};

// The dots of a page's views (each view holds its dot as `button`): their
// hover tests, the cursor's active look over one.
template <class Views>
void MouseMoveDots(Views& views, IPoint mouse)
{
    bool over = false;
    for (auto& view : views) {
        view->button->MouseMove(mouse);
        over = over || view->button->hover;
    }
    if (over)
        GUI::SetCursorActive();
}

// The view a step from the one at `at` (next for a step above 0, else the
// one before), wrapping at both ends; its dot is selected in place of the
// old one's. views.size() when `at` is none of them.
template <class Views>
std::size_t StepDots(Views& views, std::size_t at, int step)
{
    const std::size_t count = views.size();
    if (at >= count)
        return count;
    const std::size_t to = step > 0 ? (at + 1) % count : (at + count - 1) % count;
    views[at]->button->state = 0;
    views[to]->button->state = 1;
    return to;
}

// The number of the first dot whose press succeeded, every other dot then
// unselected; -1 when none took it.
template <class Views>
int PressDots(Views& views)
{
    for (auto& view : views) {
        if (!view->button->MouseDown())
            continue;
        for (auto& other : views)
            if (other != view)
                other->button->state = 0;
        return view->button->number;
    }
    return -1;
}
