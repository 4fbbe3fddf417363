#include "App/RenderCanvas.h"

#include "Render/RenderDeviceInterface.h"
#include "Render/Target.h"

RenderCanvas::RenderCanvas(int width_, int height_) : width(width_), height(height_) {}

RenderCanvas::~RenderCanvas() { Release(); }

void RenderCanvas::BeginDraw(const Color& clear)
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    if (target && target->NeedsRedraw())
        device->DeleteTarget(target);
    if (!target)
        target = device->CreateTarget(width, height, true, false, false);
    device->BeginTarget(target, clear);
}

void RenderCanvas::EndDraw()
{
    if (Render::device)
        Render::device->EndTarget();
}

bool RenderCanvas::NeedsRedraw() const { return target && target->NeedsRedraw(); }

bool RenderCanvas::IsValid() const { return target && target->IsValid(); }

void RenderCanvas::Release()
{
    if (target && Render::device)
        Render::device->DeleteTarget(target);
    target = nullptr;
}
