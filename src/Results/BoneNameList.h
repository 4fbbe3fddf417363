#pragma once
// A list of names of the bone test tool, drawn downwards from y = 600 of
// its position, 15 units a line: the name under the pointer and the one
// chosen last stand out in green. A plain object: its owner draws it and
// hands it the pointer in the owner's coordinates; a click on a bone name
// sends "Select Bone" to the tool's widget.
#include <string>
#include <vector>

#include "math/Color.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class BoneNameList
{
public:
    static constexpr int kTop = 600;
    static constexpr int kLineStep = 15;

    BoneNameList(std::vector<std::string> names, IPoint position);
    virtual ~BoneNameList() = default;

    virtual void Draw();
    // The first entry whose text the point falls on becomes the hovered one.
    virtual void MouseMove(IPoint point);
    // With an entry hovered: its message, it becomes the selected one and
    // nothing is hovered; answers whether there was one.
    virtual bool Click();
    // Edges included.
    virtual bool HitRect(IPoint point, IRect rect);

    // Where entry i's text stands, relative to the position, `extraWidth`
    // added to its width in "arial".
    static IRect EntryRect(const std::string& text, int i, int extraWidth = 0);
    // The entry's text in the current transform, green when `marked`.
    static void DrawEntry(const std::string& text, int i, bool marked);

    // ---- state, in declaration order
    std::vector<std::string> names;
    IPoint position;
    int hover = -1;
    int selected = -1;

protected:
    // The entries at the position, without a panel.
    void DrawNames();
    // What a click on a hovered entry does after the list's own message.
    void Choose();
    // The derived lists' drawing: their panel, then the names.
    void DrawOnPanel(const Color& colour);
    // The derived lists' click on a name: their own message with it, then
    // the base list's click; true, hovered entry or not.
    bool ClickWith(const char* messageName);
};
