#pragma once
// The game's scrolling text list ("ListBoxTarvesh"), the list of player
// names: a few rows of text, the current row in its own font with a pulsing
// glow, scrolled a row at a time with a slide and a fade by two buttons of
// the same layer, which it enables and disables. Filled and steered by
// messages; a double click on a row reports "DoubleClick".
#include <string>
#include <vector>

#include "GUI/KeySpline.h"
#include "GUI/Widget.h"

class ListBox : public GUI::Widget
{
public:
    // The widget keys, then "buttons" ("up", "down": names of the scroll
    // buttons), "font" ("normal", "active"), "width", "step", "numOfItems",
    // "changeTime" and "glow" ("maxAlpha", "minAlpha", "frequency").
    ListBox(const std::string& name, const TiXmlElement* element);
    ListBox(const std::string& name, const Core::XmlNode* element);
    ~ListBox() override;

    // A press on a shown row makes it current; refused while scrolling.
    bool MouseDown(IPoint point) override;
    void MouseDoubleClick(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    // "Add", "Set", "ScrollDown", "ScrollUp", "Delete", "Rename".
    void AcceptMessage(const Message& message) override;
    // "size" (the count as the integer) and "CurrentItem" (empty data when
    // no row is current).
    Message QueryState(const Message& message) override;

    int ItemCount() const { return int(items.size()); }

    GUI::Widget* upButton = nullptr;
    std::string upName;
    GUI::Widget* downButton = nullptr;
    std::string downName;
    std::vector<std::string> items;
    int current = 0;
    int first = -1;
    int last = -2;
    std::string normalFont;
    std::string activeFont;
    int rows = 5;
    int step = 50;
    int width = 128;
    // 0 still, 1 scrolling up, 2 scrolling down.
    int scrolling = 0;
    float changeTime = 1.0f;
    float scrollClock = 0.0f;
    float offset = 0.0f;
    float alphaFrom = 0.0f;
    float alphaTo = 0.0f;
    GUI::KeySpline fadeIn;
    GUI::KeySpline fadeOut;
    float glowClock = 0.0f;
    float minAlpha = 0.0f;
    float maxAlpha = 0.0f;
    float glowFrequency = 4.0f;

private:
    template <class Node>
    void readKeys(const Node* element);
    // Makes the first item equal to the text current and brings it into
    // view; no such item leaves no row current.
    void select(const std::string& text);
    void updateButtons();
    void drawRow(int index, IPoint at, float opacity, bool glow);
    float glowAlpha() const;
};
