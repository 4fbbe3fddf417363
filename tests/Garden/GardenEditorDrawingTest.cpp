// The developer editors' overlays read back from the headless device: the
// object editor's panel, the selection's outline, depth line and pivot, the
// picked object in green; the point editor's sets in their colours with the
// picked point in red, over a garden drawn at half brightness.
#include "GardenFrameSupport.h"
#include "GardenSceneTestSupport.h"

#include "Render/Primitives.h"

namespace {

// A white square picture where the object stands, of the size it reports.
class Plate : public GardenObject
{
public:
    Plate(const std::string& name, int x_, int y_, int size_, Render::Texture* picture_ = nullptr)
        : GardenObject(name), size(size_), picture(picture_)
    {
        x = static_cast<float>(x_);
        y = static_cast<float>(y_);
    }
    IRect GetRect() const override { return IRect(int(x), int(y), size, size); }
    void Draw() override
    {
        if (picture)
            picture->Draw(static_cast<int>(x), static_cast<int>(y));
    }
    int size;
    Render::Texture* picture;
};

PointSet OneSegment(math::Vector3 start, math::Vector3 end)
{
    PointSet set;
    set.AddPoint(start, end);
    return set;
}

const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kBlue{0, 0, 255};
const Rgb kRed{255, 0, 0};
// The translucent green panel over black, and the picked object's outline.
const Rgb kPanel{0, 100, 0};
const Rgb kPicked{0, 200, 0};
const Rgb kSelectedSet{51, 159, 28};
const Rgb kOtherSet{96, 243, 251};

using EditorFrame = GardenFrameTest;

TEST_F(EditorFrame, TheObjectEditorMarksTheSelectionAndThePickedObject)
{
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    auto* chosen = new Plate("Chosen", 300, 300, 40);
    chosen->yBound = 10;
    chosen->SetPivot(20, 20);
    auto* hovered = new Plate("Hovered", 600, 300, 30);
    hovered->yBound = 5;
    garden.objects["Chosen"] = chosen;
    garden.objects["Hovered"] = hovered;
    garden.objectEditMode = 2;
    garden.editSelection = {chosen};
    garden.pickedObject = hovered;
    garden.DrawObjectEditor();

    EXPECT_TRUE(near(pixel(260, 700), kPanel, 4));
    EXPECT_TRUE(near(pixel(300, 330), kWhite)) << "the left edge";
    EXPECT_TRUE(near(pixel(330, 300), kWhite)) << "the bottom edge";
    EXPECT_TRUE(near(pixel(305, 310), kBlue)) << "the depth line at y plus yBound";
    EXPECT_TRUE(near(pixel(290, 310), kBlack)) << "the depth line spans the object only";
    EXPECT_TRUE(near(pixel(320, 318), kRed)) << "the pivot's upright";
    EXPECT_TRUE(near(pixel(316, 319), kRed)) << "the pivot's bar";
    EXPECT_TRUE(near(pixel(600, 315), kPicked, 4)) << "the picked object's outline";
    EXPECT_TRUE(near(pixel(615, 305), kBlue)) << "its depth line";
    EXPECT_TRUE(near(pixel(315, 330), kBlack)) << "the inside stays";
}

TEST_F(EditorFrame, ThePointEditorDrawsTheEditedListOverAGreyedGarden)
{
    Render::Texture* white = White("EditorFramePlate", 40, 40);
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    garden.objects["Well"] = new Plate("Well", 700, 500, 40, white);
    Purchase well;
    well.name = "WellP";
    well.variants = {{"Well"}};
    garden.purchases.push_back(well);

    garden.butterflyPoints = {OneSegment(math::Vector3(100, 100, 0), math::Vector3(200, 100, 0)),
                              OneSegment(math::Vector3(400, 100, 0), math::Vector3(500, 100, 0))};
    // The sets show another list of their own; the editor shows its list.
    garden.butterflyPoints[1].SetListIndex(2);
    garden.pointEditMode = 1;
    garden.editedPointSets = &garden.butterflyPoints;
    garden.selectedPointSet = 0;
    garden.selectedPoint = &garden.butterflyPoints[1].lists[0][0].start;
    garden.Draw();

    EXPECT_TRUE(near(pixel(720, 520), Rgb{127, 127, 127}, 4)) << "the garden at half brightness";
    EXPECT_TRUE(near(pixel(20, 360), kPanel, 4));
    EXPECT_TRUE(near(pixel(97, 100), kSelectedSet)) << "the square about the first position";
    EXPECT_TRUE(near(pixel(150, 100), kSelectedSet)) << "the line between the positions";
    EXPECT_TRUE(near(pixel(497, 100), kOtherSet)) << "another set";
    EXPECT_TRUE(near(pixel(400, 100), kRed)) << "the picked point";
    EXPECT_TRUE(near(pixel(100, 102), kBlack)) << "the square is an outline";
    EXPECT_EQ(garden.butterflyPoints[1].GetListIndex(), 2) << "the set's own list is put back";
}

} // namespace
