#pragma once
// The pop-up of the texture step timeline: the bone's picture names in
// boxes upwards from its position; a click on one asks its timeline to
// "Add Point" of that name where the menu was opened.
#include <string>
#include <vector>

#include "math/IPoint.h"

class TextureStepTimeline;

class TextureStepMenu
{
public:
    static constexpr int kBoxWidth = 100;
    static constexpr int kBoxHeight = 18;
    static constexpr int kBoxStep = 20;

    TextureStepMenu(IPoint position, TextureStepTimeline* owner, std::vector<std::string> names);

    void Draw();
    // The last box the point (in the owner's coordinates) falls on.
    void MouseMove(IPoint point);
    void MouseUp() { hover = -1; }
    // With a name hovered: "Add Point" to the timeline; answers whether.
    bool Click();

    // ---- state, in declaration order
    IPoint position;
    TextureStepTimeline* owner; // not owned: the timeline owns the menu
    std::vector<std::string> names;
    int hover = -1;
};
