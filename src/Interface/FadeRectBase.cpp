/*
 * Draws a flat black rectangle by switching texturing off around it; the colour and texturing
 * changes are undone for whatever is drawn next.
 */
#include "Interface/FadeRectBase.h"

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

FadeRectBase::FadeRectBase(const IRect& rect_) : rect(rect_) {}

void FadeRectBase::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->EnableTexturing(false);
    Render::PushColor(Color(0, 0, 0, 255));
    Render::DrawRect(rect);
    Render::PopColor();
    device->EnableTexturing(true);
}
