/*
 * Keeps one render target and brackets the drawing into it: BeginDraw gets the target ready and
 * saves the caller's matrices, EndDraw puts them back, and DrawAt or Bind then shows the picture.
 * Without a render device, BeginDraw, EndDraw and DrawAt return quietly. The caller's matrices
 * stay replaced until EndDraw runs, so the two calls belong in pairs.
 */
#include "App/RenderCanvas.h"

#include "Render/RenderDeviceInterface.h"
#include "Render/Target.h"
#include "math/FPoint.h"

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
    // Matrices are pushed once per pair: a second BeginDraw before EndDraw leaves the mode and
    // matrices saved by the first alone.
    if (!transformsKept) {
        transformsKept = true;
        callerMatrixMode = device->GetMatrixMode();
        device->SetMatrixMode(Render::RenderDeviceInterface::kProjectionMatrixMode);
        device->PushMatrix();
        device->SetMatrixMode(Render::RenderDeviceInterface::kWorldMatrixMode);
        device->PushMatrix();
        device->LoadIdentity();
    }
    device->BeginTarget(target, clear);
}

void RenderCanvas::EndDraw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->EndTarget();
    if (!transformsKept)
        return;
    transformsKept = false;
    // PopMatrix acts on the current mode's stack, so each mode is selected before its pop and the
    // caller's own mode comes last.
    device->SetMatrixMode(Render::RenderDeviceInterface::kWorldMatrixMode);
    device->PopMatrix();
    device->SetMatrixMode(Render::RenderDeviceInterface::kProjectionMatrixMode);
    device->PopMatrix();
    device->SetMatrixMode(callerMatrixMode);
}

void RenderCanvas::DrawAt(IPoint point)
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !target)
        return;
    device->EnableAlphaBlend(blend);
    target->DrawAt(FPoint(point));
    device->EnableAlphaBlend(true);
    device->SetBlendMode(0);
}

void RenderCanvas::Bind()
{
    if (IsValid())
        target->Bind(0, 0);
}

bool RenderCanvas::NeedsRedraw() const { return target && target->NeedsRedraw(); }

bool RenderCanvas::IsValid() const { return target && target->IsValid(); }

void RenderCanvas::Release()
{
    if (target && Render::device)
        Render::device->DeleteTarget(target);
    target = nullptr;
}
