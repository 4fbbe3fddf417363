#pragma once
// A thumb on a line that stops at evenly spaced places: its owner draws
// it, hands it the mouse, sets its stop and shows the thumb part of the
// way to a neighbouring stop while it scrolls. A drag follows the mouse
// between the end stops and snaps to the nearest stop on release.
#include <memory>
#include <vector>

#include "Core/XmlUtils.h"
#include "Interface/HandButtonSimple.h"
#include "math/IPoint.h"

namespace GUI {
class Widget;
}

class StepSlider
{
public:
    // The children "Begunok" (the thumb) and "Line", each with "name", a
    // "state" ("normal", "active", "pressed") and a "position"; `count`
    // stops from `first` to `last`. With fewer than 2 stops it keeps one,
    // at the first point.
    StepSlider(const Core::XmlNode* element, GUI::Widget* parent, IPoint first, IPoint last, int count);
    StepSlider(const TiXmlElement* element, GUI::Widget* parent, IPoint first, IPoint last, int count);

    void Reset();
    void Draw();
    void Update(float dt);
    // Shows the thumb `progress` of the way to the stop n places away;
    // nothing when that is past an end.
    void MoveBy(float progress, int n);
    void SetStep(int i);
    int GetStep();
    bool IsMoving() const { return moved; }
    // The stop nearest to x (the first one when none is within 1000
    // pixels); with snap the thumb goes there.
    int FindNearestStep(int x, bool snap);

    // True when a drag starts.
    bool MouseDown(IPoint point);
    void MouseMove(IPoint point, bool* handled);
    void MouseUp(IPoint point);

    const std::vector<int>& GetStops() const { return stops; }
    IPoint GetCurrent() const { return current; }
    float GetOffset() const { return offset; }
    bool IsDragging() const { return dragging; }
    int GetIndex() const { return index; }
    HandButtonSimple& GetThumb() { return *thumb; }
    HandButtonSimple& GetLine() { return *line; }

private:
    template <class Node>
    void read(const Node* element, GUI::Widget* parent, int count);
    template <class Node>
    std::unique_ptr<HandButtonSimple> readButton(const Node* element, const char* tag, GUI::Widget* parent,
                                                 bool isLine);
    void buildStops(int count);

    std::unique_ptr<HandButtonSimple> thumb;
    std::unique_ptr<HandButtonSimple> line;
    std::vector<int> stops;
    IPoint current;
    IPoint first, last;
    bool dragging = false;
    int index = 0;
    float offset = 0.0f;
    bool moved = false;
};
