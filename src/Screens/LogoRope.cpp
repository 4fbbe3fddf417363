/*
 * Reads a rope's picture and two ends, and draws any rope from end points the caller has already
 * brought into one frame.
 */
#include "Screens/LogoRope.h"

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LogoSettingsReader.h"

void LogoRope::Load(LogoSettingsReader& element)
{
    texture = element.Texture("texId");
    point = element.Point();
    LogoSettingsReader end(element, "offset");
    offset = end.Point();
}

void LogoRope::Draw(Render::Texture* texture, const FPoint& lower, const FPoint& upper, float width)
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    FRect uv(0.0f, 1.0f, 0.0f, 1.0f);
    // Takes the full rectangle and may change it in place, so it has to come before the quad reads
    // uv.
    Render::device->ScaleUvRect(uv);
    Render::DrawFRectUVPoints(lower.ToVector3(), lower.Shifted(width, 0.0f).ToVector3(), upper.ToVector3(),
                              upper.Shifted(width, 0.0f).ToVector3(), uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
}
