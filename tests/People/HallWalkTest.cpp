// A person of the hall walks to the hall's named places: the point and the
// facing come from the hall; without a hall nothing is queued.
#include "PeopleTestSupport.h"

#include "Hall/Hall.h"

namespace {

using HallWalk = PersonTest;

TEST_F(HallWalk, APersonWalksToTheHallsPlaceAndFacesItsArrow)
{
    maps->write(PersParent::kHallPathMapFile, GridMapXml(3, 3));
    maps->write("Hall_Positions.xml", "<Positions><Position name='Table'><Variant progress='0'>"
                                      "<Points name='Sit'><Point x='10' y='20' arrow='3'/></Points>"
                                      "</Variant></Position></Positions>");
    maps->write("Hall_Purchases.xml", "<Hall><Objects/><Purchases/></Hall>");
    Probe probe(false);
    probe.WalkToObject("Table", "Sit", -1, 1.0f);
    EXPECT_TRUE(probe.GetActions().empty()) << "no hall, no place";

    Hall hall("Hall", static_cast<const Core::XmlNode*>(nullptr));
    probe.WalkToObject("Table", "Sit", -1, 1.0f);
    ASSERT_FALSE(probe.GetActions().empty());
    EXPECT_EQ(probe.GetActions().back().target, IPoint(10, 20));
    EXPECT_EQ(probe.GetActions().back().arrow, 3);
    probe.WalkToObject("Table", "Sit", 6, 1.0f);
    EXPECT_EQ(probe.GetActions().back().arrow, 6) << "the caller's arrow wins";
}

} // namespace
