/*
 * Brackets each primitive with the render state it needs and puts that state back afterwards. The
 * public functions hand their draw call to one shared helper as a lambda, so setup and restore
 * live in one place.
 */
#include "Editors/EditorDrawing.h"

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

namespace {

template <class Draw>
void Untextured(const Color& colour, bool additive, Draw draw)
{
    // State is undone in reverse order around the call. The end state is fixed, texturing on and
    // blend mode 0, and not whatever the caller had set before.
    Render::device->EnableTexturing(false);
    if (additive)
        Render::device->SetBlendMode(2);
    Render::PushColor(colour);
    draw();
    Render::PopColor();
    if (additive)
        Render::device->SetBlendMode(0);
    Render::device->EnableTexturing(true);
}

} // namespace

void FillEditorRect(const IRect& r, const Color& colour, bool additive)
{
    Untextured(colour, additive, [&] { Render::DrawRect(r); });
}

void OutlineEditorRect(const IRect& r, const Color& colour, bool additive)
{
    Untextured(colour, additive, [&] { Render::DrawFrame(r); });
}

void DrawEditorLine(const FPoint& from, const FPoint& to, const Color& colour)
{
    Untextured(colour, false, [&] { Render::DrawLine(from, to); });
}

void FillEditorScreen(const Color& colour)
{
    FillEditorRect(IRect(0, 0, Render::device->GetWidth(), Render::device->GetHeight()), colour);
}
