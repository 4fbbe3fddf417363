#pragma once
// A cursor handler for tests that counts how often widgets ask for the
// active (hover) and the pressed look.
#include "Core/CursorHandler.h"

class CountingCursor : public Core::CursorHandler
{
public:
    void SetActive() override { ++active; }
    void SetPressed() override { ++pressed; }
    int active = 0;
    int pressed = 0;
};
