#pragma once
// The bone test tool's list of a figure's drawing order on a green panel:
// "+ " before a bone that is drawn, two blanks before one left out; a
// click switches the bone under the pointer and sends "Change Bone
// Visible" with its "name" and new "visible".
#include <vector>

#include "Results/DrawOrderEntry.h"
#include "math/IPoint.h"

class BoneVisibleList
{
public:
    BoneVisibleList(std::vector<DrawOrderEntry> entries, IPoint position);

    void Draw();
    // The last entry whose text (2 units wider) the point falls on.
    void MouseMove(IPoint point);
    // Answers true, hovered entry or not.
    bool Click();
    // The entry as it is drawn.
    static std::string EntryText(const DrawOrderEntry& entry);

    // ---- state, in declaration order
    int hover = -1;
    std::vector<DrawOrderEntry> entries; // a copy of the figure's
    IPoint position;
};
