#pragma once
// A float rectangle held by its edges {xStart, xEnd, yStart, yEnd}; texture
// coordinates use it, (0, 1, 0, 1) being the whole texture.

class IRect;

class FRect
{
public:
    float xStart = 0.0f;
    float xEnd = 0.0f;
    float yStart = 0.0f;
    float yEnd = 0.0f;

    FRect() = default;
    FRect(float xStart_, float xEnd_, float yStart_, float yEnd_)
        : xStart(xStart_), xEnd(xEnd_), yStart(yStart_), yEnd(yEnd_) {}
    // The edges of rect: x to x + width, y to y + height.
    explicit FRect(const IRect& rect);

    static FRect FromEdges(float xStart, float xEnd, float yStart, float yEnd)
    {
        return FRect(xStart, xEnd, yStart, yEnd);
    }
    IRect ToIRect() const;

    bool operator==(const FRect& r) const
    {
        return xStart == r.xStart && xEnd == r.xEnd && yStart == r.yStart && yEnd == r.yEnd;
    }
    bool operator!=(const FRect& r) const { return !(*this == r); }
};
