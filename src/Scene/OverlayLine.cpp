/*
 * Passes each overlay line, in list order, to the font's string printer.
 */
#include "Scene/OverlayLine.h"

#include "Render/Font.h"

void PrintOverlayLines(const std::vector<OverlayLine>& lines)
{
    for (const OverlayLine& line : lines)
        Render::PrintStringAt(line.x, line.y, line.text, 1.0f, 0, false, false);
}
