#pragma once
// An off-screen picture of fixed size that a screen draws into once and shows
// many times: it is drawn again only when the render device has lost it or
// it has been marked for redrawing. The target is made, re-made and freed
// through the render device.
#include "math/Color.h"
#include "math/IPoint.h"

namespace Render {
class Target;
}

class RenderCanvas
{
public:
    // No target until the first drawing.
    RenderCanvas(int width, int height);
    // Gives a target still held back to the device.
    ~RenderCanvas();
    RenderCanvas(const RenderCanvas&) = delete;
    RenderCanvas& operator=(const RenderCanvas&) = delete;

    // Makes the target when there is none and makes it anew when it was lost
    // or is marked dirty, then begins drawing into it, cleared to the colour,
    // in the target's own projection from an untransformed world. The
    // caller's projection and world transform return with EndDraw, so a
    // canvas may be drawn in the middle of a frame.
    void BeginDraw(const Color& clear);
    void EndDraw();
    // The picture with its lower-left corner at the point, alpha blended only
    // with the blend flag; blending is on in the normal mode afterwards.
    // Nothing without a target.
    void DrawAt(IPoint point);
    // The picture bound to stage 0 for the drawing that follows; nothing
    // while the canvas is not valid.
    void Bind();
    // The target was lost or is dirty; false while there is none.
    bool NeedsRedraw() const;
    // There is a target and it is on the device.
    bool IsValid() const;
    // The device frees the target; the canvas holds none afterwards.
    void Release();

    // Null until the first drawing and after Release.
    Render::Target* GetTarget() const { return target; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // Whether the picture is shown with alpha blending.
    bool GetBlend() const { return blend; }
    void SetBlend(bool on) { blend = on; }

private:
    Render::Target* target = nullptr;
    int width;
    int height;
    bool blend = false;
    // BeginDraw kept the caller's transforms for EndDraw.
    bool transformsKept = false;
    int callerMatrixMode = 1;
};
