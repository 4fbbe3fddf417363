#pragma once
// The board's list of all objects of the level in developer mode, ten rows
// at the lower left with the board's selected object highlighted; a click or
// the wheel picks the object the board's editing commands work on.
#include <array>
#include <vector>

#include "Core/Message.h"
#include "ISpy/ISpyItem.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class ISpyField;

class EditorObjectList
{
public:
    static constexpr int kRows = 10;
    // The area the ten rows tile, in the board's field coordinates.
    static const IRect objectListArea;

    EditorObjectList();

    // Neither is owned.
    void Init(std::vector<ISpyItemPtr>* objects, ISpyField* board);

    void Draw();
    // Scrolls towards the board's selection, by at most ten rows a frame.
    void Update();
    bool MouseDown(IPoint point);
    void MouseUp(IPoint point);
    void MouseMove(IPoint point);
    // The wheel moves the selection; Update then scrolls.
    void MouseWheel(int delta);
    // "CaretUp" and "CaretDown" scroll by one row.
    void AcceptMessage(const Message& message);

    // ---- state, in declaration order
    int first = 0;
    ISpyField* board = nullptr;
    std::vector<ISpyItemPtr>* objects = nullptr;
    std::array<IRect, kRows> rowRects;

private:
    int objectCount() const { return objects ? int(objects->size()) : 0; }
};
