#pragma once
// A render target: a picture the device draws into, with its own optional
// depth buffer, kept by the device so it comes back after a reset. It draws
// like a picture: its requested size is what is drawn, its texture size is
// the requested size rounded up to powers of two where the device needs it.
#include "Platform/GLDevice.h"

class FPoint;
class FRect;

namespace Render {

class Target {
public:
    Target() = default;
    Target(int requestedWidth, int requestedHeight);
    virtual ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    bool IsUvScaled() const { return width != textureWidth || height != textureHeight; }
    void ScaleUv(FPoint& uv) const;
    void ScaleUvRect(FRect& uv) const;
    void Bind(int stage, int mode);
    bool IsValid() const { return valid; }
    bool NeedsRedraw() const { return !valid || needsRedraw; }
    // Frees the GPU objects (texture, colour and depth surface).
    void ReleaseSurfaces();
    void Invalidate();
    // Draws the target's picture with its lower-left corner at p.
    void DrawAt(const FPoint& p);

    int width = 0, height = 0;               // requested
    int textureWidth = 0, textureHeight = 0; // of the GPU texture
    bool alpha = true;
    bool multisampled = false;
    bool depth = false;
    bool valid = false;        // the GPU objects exist
    bool needsRedraw = true;   // the pictures drawn into it are lost
    int addressMode = 0;       // 1 clamp, else wrap
    bool filter = true;
    bool current = false;
    bool bound = false;
    Platform::GLTarget gl;
};

} // namespace Render
