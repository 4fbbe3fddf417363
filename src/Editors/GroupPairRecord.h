#pragma once
// One line of the group editor's object column: an object of the board
// with its "objectId" and first-language names as its label, its box
// relative to the column's origin, and whether it is the marked one.
#include <string>

#include "ISpy/ISpyItem.h"
#include "math/IPoint.h"

struct GroupPairRecord
{
    // The label again from the object; unmarked.
    void BuildLabel();
    void Draw();
    // marked := Contains(point); gives it.
    bool Mark(IPoint point);
    // The box tested is 200 wide although 250 are drawn.
    bool Contains(IPoint point) const;

    // ---- state, in declaration order
    bool marked = false;
    int x = 0;
    int y = 0;
    std::string label;
    ISpyItemPtr item;
};
