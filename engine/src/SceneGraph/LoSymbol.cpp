#include "SceneGraph/LoSymbol.h"

#include "Core/ResourceManagerImpl.h"
#include "Core/XmlUtils.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

#include <tinyxml.h>

#include <cmath>

LoSymbol::LoSymbol(const TiXmlElement* element)
{
    if (element)
        startFrame = Core::ElemIntAttr(element, "startFrame");
    atlas = Core::ResourceManagerImpl::Instance().GetTexture("#ReceiversSymbols");
}

int LoSymbol::currentCell() const
{
    const float t = time * 0.7f;
    const float fraction = t - std::trunc(t);
    return startFrame + int(float(kCellsPerRun) * fraction);
}

IPoint LoSymbol::cellPosition(int cell)
{
    return IPoint(cell % kCellsPerRow, cell / kCellsPerRow);
}

FRect LoSymbol::cellUv(int cell)
{
    const IPoint at = cellPosition(cell);
    const float u = float(at.x * kCellSize) / float(kAtlasWidth);
    const float du = float(kCellSize) / float(kAtlasWidth);
    const float dv = float(kCellSize) / float(kAtlasHeight);
    // Rows run down from the atlas's top, and v = 0 is its bottom row.
    const float vTop = 1.0f - float(at.y * kCellSize) / float(kAtlasHeight);
    return FRect(u, u + du, vTop - dv, vTop);
}

void LoSymbol::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!atlas || !device)
        return;
    const float s = scale;
    Render::PushColor(color);
    device->PushMatrix();
    device->Translate(math::Vector3(x + rotX * s, y + rotY * s, 0.0f));
    device->Scale(scaleX * s, scaleY * s, 1.0f);
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    const float half = float(kCellSize) / 2.0f;
    // Drawn by the atlas itself, so that an atlas that is a piece of a larger
    // sheet crops its cell out of the sheet.
    atlas->DrawFloatRectUV(-half, -half, float(kCellSize), float(kCellSize), cellUv(currentCell()));
    device->PopMatrix();
    Render::PopColor();
}
