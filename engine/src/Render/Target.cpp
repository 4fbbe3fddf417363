/*
 * Maps texture coordinates of the requested size onto the possibly larger GPU texture, and hands
 * the target's GL objects back to the device when it is dropped or invalidated.
 */
#include "Render/Target.h"

#include "Render/Primitives.h"
#include "Render/RenderDeviceImpl.h"
#include "math/FPoint.h"
#include "math/FRect.h"

namespace Render {

Target::Target(int requestedWidth, int requestedHeight)
    : width(requestedWidth), height(requestedHeight), textureWidth(requestedWidth), textureHeight(requestedHeight),
      valid(true), addressMode(1)
{
}

Target::~Target() { ReleaseSurfaces(); }

void Target::ScaleUv(FPoint& uv) const
{
    // With width 100 in a 128 wide texture, u = 1 becomes 0.78125, the picture's right edge. A
    // texture size of 0 leaves the coordinate alone, which avoids a division by zero.
    if (width != textureWidth && textureWidth > 0)
        uv.x *= float(width) / float(textureWidth);
    if (height != textureHeight && textureHeight > 0)
        uv.y *= float(height) / float(textureHeight);
}

void Target::ScaleUvRect(FRect& uv) const
{
    if (width != textureWidth && textureWidth > 0) {
        const float k = float(width) / float(textureWidth);
        uv.xStart *= k;
        uv.xEnd *= k;
    }
    if (height != textureHeight && textureHeight > 0) {
        const float k = float(height) / float(textureHeight);
        uv.yStart *= k;
        uv.yEnd *= k;
    }
}

void Target::Bind(int stage, int mode)
{
    if (device)
        device->BindTarget(this, stage, mode);
    bound = true;
}

void Target::ReleaseSurfaces()
{
    if (!gl.framebuffer && !gl.texture && !gl.depth)
        return;
    if (auto* d = dynamic_cast<RenderDeviceImpl*>(device))
        d->gl().deleteTarget(gl);
    // Emptied handles make a second call return early, such as the destructor's after Invalidate.
    gl = Platform::GLTarget();
}

void Target::Invalidate()
{
    valid = false;
    ReleaseSurfaces();
}

void Target::DrawAt(const FPoint& p)
{
    if (!device)
        return;
    Bind(0, 0);
    device->PushMatrix();
    device->Translate(math::Vector3(p.x, p.y, 0));
    // The rectangle takes both x values first, then both y values.
    FRect uv(0, 1, 0, 1);
    ScaleUvRect(uv);
    DrawFRect(FRect(0, float(width), 0, float(height)), uv);
    device->PopMatrix();
}

} // namespace Render
