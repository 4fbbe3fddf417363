/*
 * Checks the 2D point and rectangle types in their float and integer forms: rounding, rotation,
 * interpolation, edge rules and conversion between the forms. The XML cases wrap a one-element
 * text in an XmlFixture, which offers it to both the RapidXml and the TinyXML constructors.
 * Expected results are mostly literals worked out by hand, so a changed rounding or truncation
 * rule shows up as a different integer.
 */
#include "math/FPoint.h"
#include "math/FRect.h"
#include "math/IPoint.h"
#include "math/IRect.h"

#include <gtest/gtest.h>

#include "XmlFixture.h"

namespace {
const float kPi = 3.14159265f;
}

// The halves tell the rounding rules apart: rounding to even would turn 2.5 into 2, and floor(v +
// 0.5) would turn -2.5 into -2. Both signs are needed to pin the rule.
TEST(FPoint, ToIPointRoundsHalvesAwayFromZero)
{
    struct Case { FPoint p; IPoint expected; };
    const Case cases[] = {
        {FPoint(2.5f, -2.5f), IPoint(3, -3)},
        {FPoint(0.49f, -0.49f), IPoint(0, 0)},
        {FPoint(1.5f, -1.5f), IPoint(2, -2)},
        {FPoint(-7.2f, 7.8f), IPoint(-7, 8)},
    };
    for (const Case& c : cases) {
        const IPoint r = c.p.ToIPoint();
        EXPECT_EQ(r, c.expected) << c.p.x << ", " << c.p.y << " gave " << r.x << ", " << r.y;
    }
}

TEST(FPoint, RotationIsCounterClockwiseWithYUp)
{
    const FPoint turned = FPoint(1.0f, 0.0f).Rotated(kPi / 2.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);

    // Rotate changes the point itself and returns a reference to it, whereas Rotated above works
    // on a temporary and gives back the result. A half turn negates both coordinates and keeps the
    // length at 5.
    FPoint p(3.0f, 4.0f);
    FPoint& same = p.Rotate(kPi);
    EXPECT_EQ(&same, &p);
    EXPECT_NEAR(p.x, -3.0f, 1e-5f);
    EXPECT_NEAR(p.y, -4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.Length(), 5.0f);
}

TEST(FPoint, AngleLengthAndDistance)
{
    // The angle is signed and measured from the positive x axis: straight down is -pi / 2 and not
    // 3 pi / 2, and the negative x axis gives +pi.
    EXPECT_FLOAT_EQ(FPoint(0.0f, 2.0f).Angle(), kPi / 2.0f);
    EXPECT_FLOAT_EQ(FPoint(-1.0f, 0.0f).Angle(), kPi);
    EXPECT_FLOAT_EQ(FPoint(0.0f, -1.0f).Angle(), -kPi / 2.0f);
    EXPECT_FLOAT_EQ(FPoint(1.0f, 1.0f).Distance(FPoint(4.0f, 5.0f)), 5.0f);
}

TEST(FPoint, ArithmeticAndConversions)
{
    const FPoint p(2.0f, 3.0f);
    EXPECT_EQ(p.Shifted(1.0f, -1.0f), FPoint(3.0f, 2.0f));
    EXPECT_EQ(p.Scaled(2.0f, -1.0f), FPoint(4.0f, -3.0f));
    EXPECT_EQ(p * 2.0f, FPoint(4.0f, 6.0f));
    EXPECT_EQ(-p, FPoint(-2.0f, -3.0f));
    FPoint q = p;
    q -= FPoint(1.0f, 1.0f);
    EXPECT_EQ(q, FPoint(1.0f, 2.0f));
    float x = 0, y = 0;
    p.GetXY(x, y);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(y, 3.0f);
    EXPECT_EQ(FPoint(IPoint(-4, 9)), FPoint(-4.0f, 9.0f));
    EXPECT_EQ(p.ToVector3(), math::Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(IPoint(5, -6).ToVector3(), math::Vector3(5.0f, -6.0f, 0.0f));
}

TEST(FPoint, HermiteAndClampedLerp)
{
    // The arguments run both points first, then both tangents. At the middle, x is 0.5 * 4 + 0.125
    // * 8 - 0.125 * -8 = 4, and y is the plain average 15 because the tangents have no y part.
    const FPoint p0(0.0f, 10.0f), p1(4.0f, 20.0f), m0(8.0f, 0.0f), m1(-8.0f, 0.0f);
    EXPECT_EQ(FPoint::Hermite(p0, p1, m0, m1, 0.0f), p0);
    EXPECT_EQ(FPoint::Hermite(p0, p1, m0, m1, 1.0f), p1);
    // At t = 0.5 the basis is (0.5, 0.125, 0.5, -0.125).
    const FPoint mid = FPoint::Hermite(p0, p1, m0, m1, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 0.5f * 4.0f + 0.125f * 8.0f + 0.125f * 8.0f);
    EXPECT_FLOAT_EQ(mid.y, 15.0f);

    // Values of t outside 0 to 1 stop at the nearer end point instead of extrapolating.
    EXPECT_EQ(LerpPoint(p0, p1, -0.5f), p0);
    EXPECT_EQ(LerpPoint(p0, p1, 1.5f), p1);
    EXPECT_EQ(LerpPoint(p0, p1, 0.5f), FPoint(2.0f, 15.0f));
}

TEST(IPoint, Arithmetic)
{
    IPoint p(1, 2);
    // Add works in place and returns the same object, so calls can be chained.
    IPoint& same = p.Add(IPoint(10, 20));
    EXPECT_EQ(&same, &p);
    EXPECT_EQ(p, IPoint(11, 22));
    EXPECT_EQ(-p, IPoint(-11, -22));
    EXPECT_EQ(p * 2, IPoint(22, 44));
    EXPECT_EQ(p - IPoint(1, 2), IPoint(10, 20));
    // Each coordinate is varied alone, so a comparison that looked at only one of them would fail.
    EXPECT_TRUE(IPoint(1, 2) != IPoint(1, 3));
    EXPECT_TRUE(IPoint(1, 2) != IPoint(0, 2));
    EXPECT_FALSE(IPoint(1, 2) != IPoint(1, 2));
}

// Numbers are read as far as they go: "3px" gives 3 and "abc" gives 0, the same as a missing
// attribute. Both readers must agree on this.
TEST(PointsFromXml, BothReadersAgreeAndMissingAttributesStayZero)
{
    struct Case { const char* xml; int x, y; };
    const Case cases[] = {
        {"<p x=\"12\" y=\"-7\"/>", 12, -7},
        {"<p y=\"5\"/>", 0, 5},
        {"<p/>", 0, 0},
        {"<p x=\"abc\" y=\"3px\"/>", 0, 3},
    };
    for (const Case& c : cases) {
        XmlFixture xml(c.xml);
        EXPECT_EQ(IPoint(xml.rapid()), IPoint(c.x, c.y)) << c.xml;
        EXPECT_EQ(IPoint(xml.tiny()), IPoint(c.x, c.y)) << c.xml;
    }
    // The pointers are typed because a bare nullptr would fit both XML constructors and not
    // compile.
    const rapidxml::xml_node<char>* noNode = nullptr;
    const TiXmlElement* noElement = nullptr;
    EXPECT_EQ(IPoint(noNode), IPoint());
    EXPECT_EQ(IPoint(noElement), IPoint());
    EXPECT_EQ(FPoint(noNode), FPoint());
}

TEST(PointsFromXml, FPointReadsFloats)
{
    XmlFixture xml("<p x=\"1.25\" y=\"oops\"/>");
    EXPECT_EQ(FPoint(xml.rapid()), FPoint(1.25f, 0.0f));
    XmlFixture onlyY("<p y=\"-3.5\"/>");
    EXPECT_EQ(FPoint(onlyY.rapid()), FPoint(0.0f, -3.5f));
}

TEST(IRect, ContainsIncludesAllFourEdges)
{
    // The right and bottom edges count as inside, so x runs from 10 to 15 and y from 20 to 25: six
    // integer positions for a size of 5.
    const IRect r(10, 20, 5, 5);
    struct Case { IPoint p; bool inside; };
    const Case cases[] = {
        {IPoint(15, 25), true}, {IPoint(10, 20), true}, {IPoint(12, 22), true},
        {IPoint(16, 20), false}, {IPoint(9, 20), false}, {IPoint(10, 26), false}, {IPoint(10, 19), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(IRect, MovesAndQuarterTurns)
{
    const IRect r(1, 2, 30, 40);
    EXPECT_EQ(r.MovedTo(-5, 6), IRect(-5, 6, 30, 40));
    EXPECT_EQ(r.MovedBy(-5, 6), IRect(-4, 8, 30, 40));
    EXPECT_EQ(IRect(IPoint(3, 4), 5, 6), IRect(3, 4, 5, 6));
    // Kinds 1 and 3 swap width and height while the position stays. The loop also goes one past
    // each end of 0 to 3, where the rectangle must stay as it was.
    for (int kind = -1; kind <= 4; ++kind) {
        IRect turned = r;
        turned.SwapSizeIfRotated(kind);
        const bool swapped = kind == 1 || kind == 3;
        EXPECT_EQ(turned, swapped ? IRect(1, 2, 40, 30) : r) << kind;
    }
    EXPECT_EQ(GetSizeRect(64, 32), IRect(0, 0, 64, 32));
}

TEST(IRect, FromXmlReadersDifferInTheirNumberReading)
{
    // The RapidXml form scans "%d"; the TinyXML form reads decimal text where
    // a leading zero ends the number.
    XmlFixture xml("<rect x=\"-3\" y=\"07\" width=\"120\" height=\"45\"/>");
    // The text "07" is where the readers part: 7 here, 0 in the TinyXML form. The other attributes
    // have no leading zero and read alike.
    EXPECT_EQ(IRect::FromXml(xml.rapid()), IRect(-3, 7, 120, 45));
    EXPECT_EQ(IRect::FromTiXml(xml.tiny()), IRect(-3, 0, 120, 45));

    XmlFixture partial("<rect width=\"8\"/>");
    EXPECT_EQ(IRect::FromXml(partial.rapid()), IRect(0, 0, 8, 0));
    EXPECT_EQ(IRect::FromTiXml(partial.tiny()), IRect(0, 0, 8, 0));

    EXPECT_EQ(IRect::FromXml(nullptr), IRect());
    EXPECT_EQ(IRect::FromTiXml(nullptr), IRect());
}

TEST(FRect, EdgesAndSizesConvertBothWays)
{
    // FromEdges takes left, right, top, bottom, so 10 + 30 = 40 comes second and 20 + 40 = 60
    // last.
    EXPECT_EQ(FRect(IRect(10, 20, 30, 40)), FRect::FromEdges(10.0f, 40.0f, 20.0f, 60.0f));
    EXPECT_EQ(FRect(), FRect::FromEdges(0.0f, 0.0f, 0.0f, 0.0f));
    // Each value truncated toward zero, the sizes after subtracting.
    const FRect f = FRect::FromEdges(-1.7f, 2.9f, 0.5f, 3.2f);
    EXPECT_EQ(f.ToIRect(), IRect(-1, 0, 4, 2));
    EXPECT_EQ(IRect::FromFRect(f), IRect(-1, 0, 4, 2));
}
