#pragma once
// An integer rectangle {x, y, width, height}; (x, y) is the corner with the
// smallest coordinates and all four edges belong to the rectangle.
#include "math/IPoint.h"

class FRect;

class IRect
{
public:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    IRect() = default;
    IRect(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
    IRect(const IPoint& corner, int width_, int height_)
        : x(corner.x), y(corner.y), width(width_), height(height_) {}

    // Attributes "x", "y", "width", "height"; each missing one (or a missing
    // node) reads as 0.
    static IRect FromXml(const rapidxml::xml_node<char>* node);
    static IRect FromTiXml(const TiXmlElement* element);
    // Edges to size, each value truncated toward zero.
    static IRect FromFRect(const FRect& rect);

    bool Contains(const IPoint& p) const
    {
        return x <= p.x && p.x <= x + width && y <= p.y && p.y <= y + height;
    }
    IRect MovedTo(int newX, int newY) const { return IRect(newX, newY, width, height); }
    IRect MovedBy(int dx, int dy) const { return IRect(x + dx, y + dy, width, height); }
    // Kinds 1 and 3 are a quarter and a three-quarter turn, which swap the sides.
    IRect& SwapSizeIfRotated(int kind);

    bool operator==(const IRect& r) const
    {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    bool operator!=(const IRect& r) const { return !(*this == r); }
};

// The rectangle (0, 0, width, height) of anything that has a size.
inline IRect GetSizeRect(int width, int height)
{
    return IRect(0, 0, width, height);
}

template <class Sized>
IRect GetSizeRect(const Sized& object)
{
    return IRect(0, 0, object.getWidth(), object.getHeight());
}
