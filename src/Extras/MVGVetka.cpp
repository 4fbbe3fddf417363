/*
 * Marks the pivot with texturing off, so that the square shows the plain pushed colour, and turns
 * texturing on again for the pictures drawn next.
 */
#include "Extras/MVGVetka.h"

#include "Render/Primitives.h"
#include "math/Color.h"

namespace {

constexpr int kPivotMarkSize = 10;

} // namespace

void MVGVetka::markPivot() const
{
    Render::RenderDeviceInterface* device = Render::device;
    device->EnableTexturing(false);
    Render::PushColor(Color(100, 0, 0, 255));
    Render::DrawRect(IRect(0, 0, kPivotMarkSize, kPivotMarkSize));
    Render::PopColor();
    device->EnableTexturing(true);
}
