// Point sets of birds and butterflies: reading and writing "Points", the
// list in use and its bounds, and the random picks of places and positions.
#include "SceneTestSupport.h"

#include "Scene/PointSet.h"
#include "math/Random.h"

namespace {

// Loads PointSets from XML text and checks what they hold, write back and pick at random. A set
// keeps several lists of segments, one for each number in the Point0, Point1 and Point2 tags, and
// the list index chooses the one that counts, reads, edits and picks work on. A loaded set starts
// with list 0 in use and not free; SetFree(true) has to come before IsAvailable or GetStepTowards
// can succeed, while plain reads and random picks work without it. The tests with random picks
// seed the generator first, so their runs repeat.
PointSet Read(const std::string& xml)
{
    XmlText text(xml);
    PointSet set;
    set.Load(text.root());
    return set;
}

std::string SavedSet(const PointSet& set)
{
    // Save adds a Points element to the parent it is given, so a throwaway parent takes it and
    // only that child is printed.
    TiXmlElement parent("Birds");
    set.Save(&parent);
    return Printed(*parent.FirstChildElement());
}

// One list of segments along y = 100 from x = a to x = b.
std::string Segment(const char* list, int a, int b, const std::string& more = "")
{
    return "<" + std::string(list) + " x='" + std::to_string(a) + "' y='100' z='5' x2='" + std::to_string(b) +
           "' y2='100' z2='5' " + more + "/>";
}

TEST(PointSetElement, ReadsListsOtherPurchasesAndNamesAndWritesThemBackInTheirOrder)
{
    const PointSet set = Read("<Points name='Bench1' Number='4'><Point1 x='1' y='2' z='3' x2='4' y2='5' z2='6'/>"
                              "<OtherPurchase num='7'/>" +
                              Segment("Point0", 0, 10, "name='seat'") + Segment("Point0", 10, 20) +
                              "<OtherPurchase num='-2'/></Points>");
    EXPECT_EQ(set.GetName(), "Bench1");
    EXPECT_EQ(set.GetNumber(), 4);
    EXPECT_FALSE(set.IsFree());
    EXPECT_EQ(set.GetListIndex(), 0);
    ASSERT_EQ(set.lists[0].size(), 2u);
    EXPECT_EQ(set.lists[0][0].name, "seat");
    // The name noName stands for a segment whose name was not given, which is why the saved text
    // below carries no name for it.
    EXPECT_EQ(set.lists[0][1].name, "noName");
    ASSERT_EQ(set.lists[1].size(), 1u);
    EXPECT_EQ(set.otherPurchase, (std::vector<int>{7, -2}));
    // Saving groups what the input mixed: the other purchases come first, then the lists by index,
    // so Point1 moves behind both Point0 segments. Within each group the order read is kept.
    EXPECT_EQ(SavedSet(set),
              "<Points name=\"Bench1\" Number=\"4\"><OtherPurchase num=\"7\" /><OtherPurchase num=\"-2\" />"
              "<Point0 name=\"seat\" x=\"0\" y=\"100\" z=\"5\" x2=\"10\" y2=\"100\" z2=\"5\" />"
              "<Point0 x=\"10\" y=\"100\" z=\"5\" x2=\"20\" y2=\"100\" z2=\"5\" />"
              "<Point1 x=\"1\" y=\"2\" z=\"3\" x2=\"4\" y2=\"5\" z2=\"6\" /></Points>");
}

TEST(PointSetElement, NamesAreWrittenOnlyWhereTheyWereGivenButAnEditorSegmentKeepsItsEmptyName)
{
    PointSet set = Read("<Points Number='1'>" + Segment("Point0", 0, 12) + "</Points>");
    EXPECT_EQ(set.GetName(), "");
    // A segment added this way gets an empty name instead of noName, and an empty name is written
    // out.
    set.AddPoint(math::Vector3(12.5f, 1, 0), math::Vector3(100, 2, 0));
    EXPECT_EQ(SavedSet(set), "<Points Number=\"1\"><Point0 x=\"0\" y=\"100\" z=\"5\" x2=\"12\" y2=\"100\" z2=\"5\" />"
                             "<Point0 name=\"\" x=\"12.5\" y=\"1\" z=\"0\" x2=\"100\" y2=\"2\" z2=\"0\" /></Points>");
}

TEST(PointSetElement, MissingNumbersAndCoordinatesAreLoggedAndReadAsZero)
{
    GlobalLogCapture log;
    const PointSet set = Read("<Points name='A'><Point0 x='3' y='4'/></Points>");
    EXPECT_EQ(set.GetNumber(), 0);
    // A segment with missing coordinates is still added to its list, not dropped.
    ASSERT_EQ(set.Count(), 1);
    EXPECT_EQ(set.GetPoint(0), math::Vector3(3, 4, 0));
    EXPECT_EQ(set.GetPoint2(0), math::Vector3(0, 0, 0));
    EXPECT_NE(log.logged().find("Number"), std::string::npos);
    EXPECT_NE(log.logged().find("x2"), std::string::npos);
}

TEST(PointSetOrder, SetsAreSortedByNumber)
{
    std::vector<PointSet> sets{Read("<Points name='c' Number='3'/>"), Read("<Points name='a' Number='1'/>")};
    SortByNumber(sets);
    EXPECT_EQ(sets[0].GetName(), "a");
    EXPECT_EQ(sets[1].GetName(), "c");
}

class PointSetLists : public testing::Test
{
protected:
    // List 0 has two segments, 100 and 60 long, list 1 is empty and list 2 has one segment, so
    // changing the index alone reaches each of these cases.
    PointSet set = Read("<Points name='Roof' Number='1'>" + Segment("Point0", 0, 100, "name='ridge'") +
                        Segment("Point0", 200, 260) + Segment("Point2", 500, 600) + "</Points>");
};

TEST_F(PointSetLists, OnlyAFreeSetWithPlacesInTheListInUseIsAvailable)
{
    EXPECT_FALSE(set.IsAvailable());
    set.SetFree(true);
    EXPECT_TRUE(set.IsAvailable());
    set.SetListIndex(1);
    EXPECT_FALSE(set.IsAvailable());
    set.SetListIndex(2);
    EXPECT_TRUE(set.IsAvailable());
    EXPECT_EQ(set.GetPoint(0).x, 500.0f);
}

TEST_F(PointSetLists, AListIndexOrSegmentOutsideTheListsReadsNothing)
{
    // Freed first, so that IsAvailable below can fail only because of the index.
    set.SetFree(true);
    // The index is accepted although there is no such list. Reads then give zero or empty values,
    // GetRandomPoint takes a null index pointer, and AddPoint and RemovePoint leave list 0 as it
    // was, as its count of 2 further down shows.
    set.SetListIndex(7);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_FALSE(set.IsAvailable());
    EXPECT_EQ(set.GetPoint(0), math::Vector3());
    EXPECT_EQ(set.GetPointName(0), "");
    EXPECT_EQ(set.GetSegmentLength(0), 0.0f);
    EXPECT_EQ(set.GetRandomPoint(nullptr), math::Vector3());
    EXPECT_EQ(set.GetPointNear(0.5f, 0), math::Vector3());
    set.AddPoint(math::Vector3(1, 1, 1), math::Vector3(2, 2, 2));
    set.RemovePoint(0);

    set.SetListIndex(0);
    const struct {
        int index;
        float length;
        const char* name;
    } cases[] = {{0, 100.0f, "ridge"}, {1, 60.0f, "noName"}, {2, 0.0f, ""}, {-1, 0.0f, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_FLOAT_EQ(set.GetSegmentLength(c.index), c.length);
        EXPECT_EQ(set.GetPointName(c.index), c.name);
    }
    EXPECT_EQ(set.GetPoint2(5), math::Vector3());
    // Index 2 is one past the end and -1 lies before the start; neither removes anything. Removing
    // 0 then moves the segment that starts at 200 up to index 0.
    set.RemovePoint(2);
    set.RemovePoint(-1);
    EXPECT_EQ(set.Count(), 2);
    set.RemovePoint(0);
    ASSERT_EQ(set.Count(), 1);
    EXPECT_EQ(set.GetPoint(0).x, 200.0f);
}

TEST_F(PointSetLists, RandomPicksAlternateBetweenTwoSegmentsAndStayOnOne)
{
    math::SeedRandom(5);
    int last = -1;
    for (int i = 0; i < 20; ++i) {
        int index = -1;
        const math::Vector3 p = set.GetRandomPoint(&index);
        ASSERT_TRUE(index == 0 || index == 1);
        // The first pick is free, as last starts at -1. After that a segment may not come twice in
        // a row, which with two segments means strict alternation.
        EXPECT_NE(index, last);
        last = index;
        EXPECT_GE(p.x, index == 0 ? 0.0f : 200.0f);
        EXPECT_LT(p.x, index == 0 ? 100.0f : 260.0f);
        EXPECT_EQ(p.y, 100.0f);
    }
    set.SetListIndex(2);
    for (int i = 0; i < 5; ++i) {
        int index = -1;
        set.GetRandomPoint(&index);
        EXPECT_EQ(index, 0);
    }
}

TEST_F(PointSetLists, APositionNearAFractionStaysWithinItsRangeOnTheSegment)
{
    math::SeedRandom(9);
    for (int i = 0; i < 200; ++i) {
        // The ridge runs from x = 0 to 100, so the fraction 0.05 stands for x = 5. Picks stay less
        // than 15 above that and stop at the segment's start instead of going below 0; 0.95
        // mirrors this at the other end.
        const float near = set.GetPointNear(0.05f, 0).x;
        EXPECT_GE(near, 0.0f);
        EXPECT_LT(near, 20.0f);
        const float high = set.GetPointNear(0.95f, 0).x;
        EXPECT_GT(high, 80.0f);
        EXPECT_LE(high, 100.0f);
    }
    EXPECT_EQ(set.GetPointNear(0.5f, 2), math::Vector3());
}

TEST_F(PointSetLists, AStepTowardsASegmentEndGoesPartOfTheWayOrArrivesWhenClose)
{
    const math::Vector3 far(0, 300, 5);
    EXPECT_EQ(set.GetStepTowards(far, 0), far); // not available yet
    set.SetFree(true);
    math::SeedRandom(3);
    for (int i = 0; i < 50; ++i) {
        // Within 20 of either end of a short segment: that end itself.
        PointSet tiny = Read("<Points Number='1'>" + Segment("Point0", 50, 55) + "</Points>");
        tiny.SetFree(true);
        // From x = 45 the ends at 50 and 55 are 5 and 10 away, so whichever is chosen, the step
        // lands exactly on it.
        const math::Vector3 step = tiny.GetStepTowards(math::Vector3(45, 100, 5), 0);
        EXPECT_TRUE(step == math::Vector3(50, 100, 5) || step == math::Vector3(55, 100, 5));

        const math::Vector3 part = set.GetStepTowards(far, 0);
        // The share of the way covered: a step to y = 250 gives 50 / 200 = 0.25, inside the
        // allowed 0.2 to 0.4.
        const float done = (far.y - part.y) / 200.0f; // both ends lie 200 below in y
        EXPECT_GE(done, 0.2f - 1e-4f);
        EXPECT_LT(done, 0.4f + 1e-4f);
        // Dividing x by that share extends the step to the end it aims at, which must be x = 0 or
        // x = 100. For example, x = 25 at a share of 0.25 gives 100.
        EXPECT_TRUE(std::fabs(part.x / done) < 1e-3f || std::fabs(part.x / done - 100.0f) < 1e-2f);
    }
    // A segment the list lacks is replaced by one it has.
    const math::Vector3 any = set.GetStepTowards(far, 9);
    // Both segments in the list lie at y = 100, so y must fall whichever one replaces index 9.
    EXPECT_LT(any.y, far.y);
}

} // namespace
