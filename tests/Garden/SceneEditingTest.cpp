// What the garden's and the hall's object editors say about the edited
// object, and the background key they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Garden/SceneEditing.h"

namespace {

// A minimal object with a fixed rectangle, so that in the expected lines only the depth key varies
// from box to box.
class Box : public GardenObject
{
public:
    explicit Box(float yBound_) : GardenObject("Bench")
    {
        yBound = yBound_;
    }
    IRect GetRect() const override { return IRect(12, 34, 56, 78); }
};

// Flattens a line to its position and text, as in 255,688:Normal object, so one vector comparison
// covers place, wording and order.
std::vector<std::string> Shown(const std::vector<OverlayLine>& lines)
{
    std::vector<std::string> shown;
    for (const OverlayLine& line : lines)
        shown.push_back(std::to_string(line.x) + "," + std::to_string(line.y) + ":" + line.text);
    return shown;
}

TEST(EditedObjectInfo, KindNameAndRectangleDepthKeyAuraAndMouseInThatOrder)
{
    const Box box(40.0f);
    const std::string aura = "BenchAura";
    // Lines are placed up from the given height: the kind line is at 768 - 80 = 688 here and at
    // 600 - 80 = 520 below. List order is not screen order, as the aura line comes fourth but
    // stands highest, at 676.
    EXPECT_EQ(Shown(EditedObjectInfoLines(box, 768, IPoint(300, 200), &aura)),
              (std::vector<std::string>{"255,688:Normal object", "255,718:Object name:Bench, 12; 34; 56; 78",
                                        "255,703:yBound:40", "255,676:Aura: BenchAura",
                                        "255,733:Mouse position:300 ; 200"}));
    // Without an aura there is no aura line; past the background bound the
    // object is the background.
    EXPECT_EQ(Shown(EditedObjectInfoLines(Box(1000.0f), 600, IPoint(1, 2), nullptr)),
              (std::vector<std::string>{"255,520:Background object", "255,550:Object name:Bench, 12; 34; 56; 78",
                                        "255,535:yBound:1000", "255,565:Mouse position:1 ; 2"}));
    // A key of exactly 999 is still a normal object.
    EXPECT_EQ(EditedObjectInfoLines(Box(999.0f), 600, IPoint(), nullptr).front().text, "Normal object");
}

TEST(ToggleBackground, SendsAnObjectToTheBackgroundKeyAndABackgroundOneToTheFront)
{
    struct Case {
        float before;
        float after;
    };
    // The bound is the same as in the info text: 999 goes to the background, 999.5 comes to the
    // front. The old key is not remembered, so toggling 40 twice gives 1000 and then 0.
    for (const Case& c : {Case{40.0f, 1000.0f}, Case{999.0f, 1000.0f}, Case{999.5f, 0.0f}, Case{1000.0f, 0.0f}}) {
        Box box(c.before);
        ToggleBackground(box);
        EXPECT_FLOAT_EQ(box.yBound, c.after) << c.before;
    }
}

} // namespace
