#pragma once
// The editors' plain boxes: a rectangle filled or outlined in one colour
// with texturing off, blended normally or added to what lies below (blend
// mode 2, set back to 0 afterwards); and a plain line.
#include "math/Color.h"
#include "math/FPoint.h"
#include "math/IRect.h"

void FillEditorRect(const IRect& r, const Color& colour, bool additive = false);
void OutlineEditorRect(const IRect& r, const Color& colour, bool additive = false);
void DrawEditorLine(const FPoint& from, const FPoint& to, const Color& colour);

// The whole render target filled in one colour: the editors' veil.
void FillEditorScreen(const Color& colour);
