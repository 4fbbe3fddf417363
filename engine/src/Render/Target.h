#pragma once
// A render target: a picture the device draws into, with its own optional
// depth buffer, kept by the device so it comes back after a reset.
#include "Platform/GLDevice.h"

namespace Render {

class Target {
public:
    int width = 0, height = 0;
    bool alpha = true;
    bool multisampled = false;
    bool depth = false;
    bool valid = false;        // the GPU objects exist
    bool needsRedraw = true;   // the pictures drawn into it are lost
    int addressMode = 0;       // 1 clamp, else wrap
    bool filter = true;
    bool current = false;
    Platform::GLTarget gl;
};

} // namespace Render
