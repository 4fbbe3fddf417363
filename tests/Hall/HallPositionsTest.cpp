// The hall's named places: the look of the purchase picks the variant, an
// unknown name and an empty set answer the default, a point without a
// facing, the nearest point with its tie, and a random set.
#include "HallTestSupport.h"

#include <set>

namespace {

// Points as comparable pairs, to gather them in sets.
using Spot = std::pair<int, int>;
// The facing is left out, so two points at the same place count as one in a set.
Spot At(const HallPoint& point)
{
    return {point.position.x, point.position.y};
}

class HallPositions : public HallTest
{
protected:
    void SetUp() override
    {
        // Written before the hall is made. It holds the awkward cases on purpose: a point without
        // an arrow, a set without points, and a second Position called Table whose point (9,9)
        // must never be the answer.
        folder.write("Hall_Positions.xml",
                     "<Positions>"
                     "<Position name='Table'>"
                     "<Variant progress='0'><Points name='Sit'><Point x='10' y='20' arrow='3'/>"
                     "<Point x='30' y='20'/></Points><Points name='Empty'/></Variant>"
                     "<Variant progress='1'><Points name='Sit'><Point x='100' y='200' arrow='5'/></Points>"
                     "<Points name='Stand'><Point x='1' y='1'/><Point x='2' y='2'/><Point x='3' y='3'/></Points>"
                     "</Variant>"
                     "</Position>"
                     "<Position name='Table'><Variant><Points name='Sit'><Point x='9' y='9'/></Points></Variant>"
                     "</Position>"
                     "</Positions>");
        // Table has to be the third purchase, as the tests change its look through index 2. It has
        // three looks but the file has variants for 0 and 1 only, so look 2 finds none.
        makeHall(HallFile("", HallPurchaseXml("Roof", {{}}) + HallPurchaseXml("Kamin", {{}}) +
                                  HallPurchaseXml("Table", {{}, {}, {}})));
    }
};

TEST_F(HallPositions, ThePurchasesLookPicksTheVariant)
{
    std::set<Spot> unbought;
    for (int i = 0; i < 6; ++i)
        unbought.insert(At(hall->GetPosition("Table", "Sit")));
    EXPECT_EQ(unbought, (std::set<Spot>{{10, 20}, {30, 20}})) << "the first Variant, not the second Position";
    hall->Purchases()[2].chosenVariant = 1;
    const HallPoint bought = hall->GetPosition("Table", "Sit");
    EXPECT_EQ(bought.position, IPoint(100, 200));
    EXPECT_EQ(bought.arrow, 5);
    hall->Purchases()[2].chosenVariant = 2;
    EXPECT_EQ(hall->GetPosition("Table", "Sit").position, IPoint(417, 256)) << "no Variant for the look";
    EXPECT_EQ(assertions(), 0);
}

TEST_F(HallPositions, UnknownNamesAndEmptySetsAnswerTheDefault)
{
    struct Case
    {
        const char* position;
        const char* points;
        // How many assertions one question raises. An unknown position and an empty set are
        // reported, while a set name the variant lacks, "Lie", quietly gives the default.
        int reported;
    };
    for (const Case& c : {Case{"Hayloft", "Sit", 1}, Case{"Table", "Empty", 1}, Case{"Table", "Lie", 0}}) {
        SCOPED_TRACE(std::string(c.position) + "/" + c.points);
        const int before = assertions();
        for (const HallPoint& answer :
             {hall->GetPosition(c.position, c.points), hall->GetHallPosition(c.position, c.points, IPoint(0, 0))}) {
            EXPECT_EQ(answer.position, IPoint(417, 256));
            EXPECT_EQ(answer.arrow, 0);
        }
        // Each case asks twice, once through GetPosition and once through GetHallPosition, hence
        // the factor of 2.
        EXPECT_EQ(assertions() - before, 2 * c.reported);
    }
    EXPECT_TRUE(logHas("No vevez position with name = Hayloft"));
    EXPECT_TRUE(logHas("No any point in vevez position Table namePoints: Empty"));
}

TEST_F(HallPositions, TheNearestPointWinsAndATieGoesToTheFirst)
{
    // From (20,50) both points lie 10 across and 30 up, so the first in the file wins. From (29,0)
    // the second is 1 across and the first 19, with the same 20 down, so the second wins. Its
    // missing arrow reads as -1, unlike the default point's 0.
    const HallPoint tie = hall->GetHallPosition("Table", "Sit", IPoint(20, 50));
    EXPECT_EQ(tie.position, IPoint(10, 20));
    EXPECT_EQ(tie.arrow, 3);
    const HallPoint nearer = hall->GetHallPosition("Table", "Sit", IPoint(29, 0));
    EXPECT_EQ(nearer.position, IPoint(30, 20));
    EXPECT_EQ(nearer.arrow, -1) << "a point without a facing";
    EXPECT_EQ(Hall::NearestPoint(IPoint(0, 0), {HallPoint{IPoint(20000, 0), 1}}).position, IPoint(417, 256))
        << "only points nearer than 10000 pixels count";
}

TEST_F(HallPositions, AnEmptySetNameDrawsASetThenAPoint)
{
    hall->Purchases()[2].chosenVariant = 1;
    std::set<Spot> seen;
    // Look 1 offers Sit with one point and Stand with three. If sets and points are drawn evenly,
    // each Stand point comes up about once in six draws, so 80 draws leave hardly any chance of
    // missing one.
    for (int i = 0; i < 80; ++i)
        seen.insert(At(hall->GetPosition("Table", "")));
    EXPECT_EQ(seen, (std::set<Spot>{{100, 200}, {1, 1}, {2, 2}, {3, 3}}));
}

} // namespace
