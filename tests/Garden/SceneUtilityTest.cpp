// The scenes' small helpers: name lists split at any delimiter, the
// tangents of a point path, and walking an object's children.
#include "GardenTestSupport.h"

#include "Garden/SceneUtility.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"

namespace {

// The brackets make an empty piece visible: it would show as a bare pair of brackets instead of
// vanishing in the joined text.
std::string Joined(const std::vector<std::string>& pieces)
{
    std::string out;
    for (const std::string& piece : pieces)
        out += "[" + piece + "]";
    return out;
}

TEST(SplitByAnyOf, PiecesLieBetweenRunsOfTheScenesDelimiters)
{
    // A run of delimiters separates like a single one, and delimiters at the start or end add no
    // empty piece. Text made up of commas alone therefore gives an empty list.
    const struct {
        const char* text;
        const char* pieces;
    } cases[] = {
        {" Ball, Box (Vedro)", "[Ball][Box][Vedro]"},
        {"Ball,", "[Ball]"},
        {",,,", ""},
        {"", ""},
        {"Vedro", "[Vedro]"},
        {"\tBasket:Box/Ball", "[Basket][Box][Ball]"},
        {"a  ((b))  c ", "[a][b][c]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new list for every case, because the split appends to what it is given.
        std::vector<std::string> out;
        SplitByAnyOf(c.text, out, kSceneNameDelimiters);
        EXPECT_EQ(Joined(out), c.pieces);
    }
}

TEST(SplitByAnyOf, AppendsToWhatTheListHolds)
{
    std::vector<std::string> out{"Old"};
    SplitByAnyOf("New One", out, kSceneNameDelimiters);
    EXPECT_EQ(Joined(out), "[Old][New][One]");
}

TEST(SplineTangents, OpenPathEndsTakeTheOneSidedDifference)
{
    // The gradients start at zero, so the values checked below must come from the computation.
    std::vector<SceneGraph::SplinePathKey<FPoint>> keys;
    for (const FPoint& p : {FPoint(0, 0), FPoint(10, 0), FPoint(20, 10)})
        keys.push_back({p, FPoint(0, 0)});
    SceneGraph::ComputeSplineTangents(keys, false);
    ASSERT_EQ(keys.size(), 3u);
    // The first key takes the step to its neighbour, (10, 0). The middle one takes half the
    // distance between its neighbours, (20 - 0) / 2 = 10 and (10 - 0) / 2 = 5. The last takes the
    // step from the key before it, (20 - 10, 10 - 0).
    const FPoint want[] = {FPoint(10, 0), FPoint(10, 5), FPoint(10, 10)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(keys[i].gradient.x, want[i].x) << i;
        EXPECT_FLOAT_EQ(keys[i].gradient.y, want[i].y) << i;
    }
}

class ChildWalk : public GardenTest
{
};

TEST_F(ChildWalk, NeighboursStopAtEitherEndAndForStrangers)
{
    makeGarden();
    XmlText xml("<Object name='Parent' type='staticTexture' texID='' x='0' y='0' yBound='0'><Children>"
                "<Child name='A' type='staticTexture' texID='' x='1' y='0' yBound='0'/>"
                "<Child name='B' type='staticTexture' texID='' x='2' y='0' yBound='0'/>"
                "<Child name='C' type='staticTexture' texID='' x='3' y='0' yBound='0'/>"
                "</Children></Object>");
    // The test takes ownership of the created object. The child pointers fetched from it below are
    // borrowed and are not deleted here.
    std::unique_ptr<GardenObject> parent(garden->CreateObject("staticTexture", xml.root(), "Parent"));
    ASSERT_TRUE(parent);
    const std::vector<GardenObject*> kids = parent->GetChildren();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(parent->FirstChild(), kids[0]);
    EXPECT_EQ(parent->LastChild(), kids[2]);
    EXPECT_EQ(parent->FindChildAfter(kids[0]), kids[1]);
    EXPECT_EQ(parent->FindChildAfter(kids[2]), nullptr);
    EXPECT_EQ(parent->FindChildBefore(kids[2]), kids[1]);
    EXPECT_EQ(parent->FindChildBefore(kids[0]), nullptr);
    // The parent is not among its own children, so the search ends with null; a null argument is
    // accepted and gives null as well.
    EXPECT_EQ(parent->FindChildAfter(parent.get()), nullptr) << "not a child";
    EXPECT_EQ(parent->FindChildBefore(nullptr), nullptr);

    GardenObject lone("Lone");
    EXPECT_EQ(lone.FirstChild(), nullptr);
    EXPECT_EQ(lone.LastChild(), nullptr);

    // Move adds to the position and does not set it. B starts at (2, 0), so x becomes 2 + 5 + 0.5
    // = 7.5 and y becomes -2.
    kids[1]->Move(5, -2);
    kids[1]->Move(0.5f, 0);
    EXPECT_FLOAT_EQ(kids[1]->GetX(), 7.5f);
    EXPECT_FLOAT_EQ(kids[1]->GetY(), -2.0f);
}

} // namespace
