/*
 * Fades a bought wall picture in under a passing glow by drawing it twice, and leaves hover to the
 * picture's pixels.
 */
#include "Hall/HallWall2.h"

#include <algorithm>
#include <cmath>

#include "Hall/FittingSupport.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

HallWall2::HallWall2(const Core::XmlNode* element, const std::string& name_) : GardenStaticTexture(element, name_) {}

HallWall2::~HallWall2() = default;

void HallWall2::DrawAppearing()
{
    if (buyCountdown > 0.0f || !texture)
        return;
    const IPoint at(static_cast<int>(x), static_cast<int>(y));
    Render::device->SetMatrixMode(1);
    texture->Bind(0, 0);
    // Fully opaque from a progress of 2/3 on.
    Render::PushAlpha(std::min(1.5f * buyProgress, 1.0f));
    texture->DrawAt(at);
    Render::PopAlpha();
    Render::device->SetBlendMode(2);
    // The glow is 0 at both ends and strongest, 0.3, at a progress of 0.5, so it leaves no jump
    // when the appearing is over.
    Render::PushAlpha(0.3f * std::sin(3.14159265358979f * buyProgress));
    texture->DrawAt(at);
    Render::PopAlpha();
    Render::device->SetBlendMode(0);
}

void HallWall2::MouseMove(const IPoint& point)
{
    if (texture)
        HallFitting::HoverPicture(*this, point);
}
