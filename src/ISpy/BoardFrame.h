#pragma once
// While it lives, drawing is in the board's frame: the screen moved right by
// fieldOffsetX.
#include "ISpy/ISpyField.h"
#include "Render/RenderDeviceInterface.h"

class BoardFrame
{
public:
    BoardFrame()
    {
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(fieldOffsetX, 0.0f, 0.0f));
    }
    ~BoardFrame() { Render::device->PopMatrix(); }
    BoardFrame(const BoardFrame&) = delete;
    BoardFrame& operator=(const BoardFrame&) = delete;
};
