// The simple appear object's own hover rule: its aura alone decides, and
// its children never lend it their highlight.
#include "SceneTestSupport.h"

namespace {

TEST(SimpleAppearObject, HoversOnItsAuraAloneAndKeepsItsHighlightFromChildren)
{
    CreatorScope creator;
    FileMask("sa-bench", 10, 10);
    FileMask("sa-aura", 10, 10);
    XmlText xml("<Object type='SimpleAppearObject' texID='sa-bench' texAuraID='sa-aura' x='20' y='30' yBound='0'>"
                "<Children><Child name='Cushion' type='Plain' x='0' y='0' yBound='0'/></Children></Object>");
    SimpleAppearObject o(xml.root(), "Bench");
    o.GetChildren().at(0)->highlighted = true;

    o.MouseMove(IPoint(25, 35));
    EXPECT_TRUE(o.IsUnderMouse());
    EXPECT_FALSE(o.IsHighlighted()); // not active, and children do not count
    o.MouseMove(IPoint(20, 35));     // on the left edge
    EXPECT_FALSE(o.IsUnderMouse());
    EXPECT_FALSE(o.IsHighlighted());

    o.activeObject = true;
    o.MouseMove(IPoint(25, 31));
    EXPECT_TRUE(o.IsHighlighted());
    o.MouseMove(IPoint(25, 30)); // on the lower edge
    EXPECT_FALSE(o.IsHighlighted());
}

TEST(SimpleAppearObject, WithoutAnAuraPictureTheHoverFlagNeverChanges)
{
    FileMask("sa-bench", 10, 10);
    XmlText xml("<Object type='SimpleAppearObject' texID='sa-bench' activeObject='true' x='20' y='30' "
                "yBound='0'/>");
    SimpleAppearObject o(xml.root(), "Bench");
    o.MouseMove(IPoint(25, 35));
    EXPECT_FALSE(o.IsUnderMouse());
    o.underMouse = true;
    o.MouseMove(IPoint(500, 500));
    EXPECT_TRUE(o.IsUnderMouse());
    EXPECT_EQ(Saved(o), "<Object name=\"Bench\" x=\"20\" y=\"30\" yBound=\"0\" activeObject=\"true\" "
                        "type=\"SimpleAppearObject\" texID=\"sa-bench\" />");
}

} // namespace
