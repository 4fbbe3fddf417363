#pragma once
// One piece of a help overlay's darkening: an opaque black rectangle, drawn
// in whatever alpha the overlay pushes.
#include "math/IRect.h"

class FadeRectBase
{
public:
    explicit FadeRectBase(const IRect& rect);
    virtual ~FadeRectBase() = default;

    virtual void Draw();
    virtual IRect GetRect() const { return rect; }

    IRect rect;
};
