#pragma once
// What a hall purchase shows now, as the path maps and the purchase talk
// test it: the paint box's state, or the chosen look of any other purchase.
// Index 24 (the paint box): the active player's "StatePaintBox"; any other
// index: the displayed variant of the hall purchase, 0 while it is not
// bought.
int GetHallObjectState(int index);
