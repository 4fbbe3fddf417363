// The kinds of vevez items on a seeded step clock: nails that are hammered
// in and pop up again, leaves blown away, tins carried into the box, spots
// cleaned once the painting begins.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "VevezFieldSupport.h"
#include "Vevez/VevezISpyBox.h"
#include "Vevez/VevezISpyLeafs.h"
#include "Vevez/VevezISpyNail.h"
#include "Vevez/VevezISpySpot.h"
#include "Vevez/VevezISpyTin.h"

namespace {

// Items are made from a level element and updated directly, without a field. The controller starts
// with a count of 5, so the counts the tests expect are worked out from there: a find takes one
// off and a nail that rises puts one back.
class VevezItemKindsTest : public VevezFieldTest
{
protected:
    void SetUp() override
    {
        VevezFieldTest::SetUp();
        Message init("Init", "Nails");
        init.getVariables().setInt("count_item", 5);
        controller->AcceptMessage(init);
        // Empties the log of the call Init made, since one test requires that no call at all is
        // logged.
        logicCalls();
    }
    std::shared_ptr<VevezISpyNail> nail(const std::string& more)
    {
        const ParsedElement element(ItemXml("Nail", "TestNail", 100, 100,
                                            "texID_Down='TestNailDown' name_eff_up='' name_eff_down=''"
                                            " eff_x='0' eff_y='0' " + more));
        auto made = std::make_shared<VevezISpyNail>(element.node());
        // An update of no length, so the nail has been updated once before the test without using
        // up any of its time.
        made->UpdateItem(0.0f);
        return made;
    }
    // Seconds of updates until the nail stands up again, -1 past a minute.
    float untilUp(VevezISpyNail& n, int state = VevezISpyNail::PoppingUp)
    {
        return SecondsUntil([&] { return n.nailState == state; }, [&](float dt) { n.UpdateItem(dt); });
    }
};

// The time down is the hold time of 10 plus a random part from 0 up to but not including 4, so it
// lies in 10 to 14. Several seeds try different random parts.
TEST_F(VevezItemKindsTest, AHitNailPopsUpAfterItsHoldTimeAndARandomPartOfUpToFourSeconds)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        math::SeedRandom(seed);
        auto n = nail("holdTime='10' state='up'");
        ASSERT_TRUE(n->MouseDown(IPoint(110, 120)));
        EXPECT_TRUE(n->IsHammered());
        // Taken after the hit, so the one added later is due to the nail rising and nothing else.
        const int afterHit = controller->GetCount();
        const float up = untilUp(*n);
        EXPECT_GE(up, 10.0f);
        EXPECT_LT(up, 14.0f);
        EXPECT_EQ(controller->GetCount(), afterHit + 1) << "one more to do";
        // One more update takes the nail from popping up to standing, and the script has been told
        // by then.
        n->UpdateItem(0.01f);
        EXPECT_TRUE(n->IsUp());
        EXPECT_TRUE(n->IsIdle());
        EXPECT_NE(logicCalls().find("OnNailUp"), std::string::npos);
        controller->AcceptMessage(Message("SetCount", "5"));
    }
}

// Hit and Find both hammer the nail in. A plain nail uses up its one rise, so after the second
// blow the wait runs out and gives -1. A sticky one gets a new, longer hold time with each rise.
TEST_F(VevezItemKindsTest, NonStickyNailsPopUpOnceStickyOnesAgainAndAgain)
{
    auto once = nail("holdTime='1'");
    once->AcceptMessage(Message("Hit"));
    ASSERT_GT(untilUp(*once, VevezISpyNail::Up), 0.0f);
    once->AcceptMessage(Message("Find"));
    EXPECT_EQ(untilUp(*once, VevezISpyNail::PoppingUp), -1.0f) << "stays down after its second hit";

    auto sticky = nail("holdTime='1' sticky='1'");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        sticky->AcceptMessage(Message("Hit"));
        ASSERT_GT(untilUp(*sticky, VevezISpyNail::PoppingUp), 0.0f);
        EXPECT_GE(sticky->holdTime, 25.0f);
        EXPECT_LT(sticky->holdTime, 65.0f);
        sticky->UpdateItem(0.01f);
        // The new hold time can be as long as 65 seconds, past the minute untilUp waits, so it is
        // cut short by hand for the next round.
        sticky->holdTime = 1.0f;
    }
}

// A hold time of 0 means no rise at all, not an immediate one.
TEST_F(VevezItemKindsTest, ANailWithoutHoldTimeStaysDown)
{
    auto n = nail("holdTime='0'");
    n->AcceptMessage(Message("Hit"));
    EXPECT_EQ(untilUp(*n), -1.0f);
    EXPECT_TRUE(n->IsHammered());
}

// A nail that starts down goes by its startTime: it rises within two seconds either side of 5, and
// the hold time of 8 plays no part. Nobody had counted it as done, yet its rise still adds one,
// from 5 to 6.
TEST_F(VevezItemKindsTest, ANailReadDownRisesAfterItsStartOnlyAddingOneToTheCount)
{
    auto n = nail("holdTime='8' startTime='5' state='down'");
    EXPECT_EQ(n->state, VevezISpyItem::Resting);
    EXPECT_FALSE(n->IsHammered()) << "never hit";
    const float up = untilUp(*n);
    EXPECT_GE(up, 3.0f);
    EXPECT_LT(up, 7.0f);
    EXPECT_EQ(controller->GetCount(), 6);
    n->UpdateItem(0.01f);
    EXPECT_TRUE(n->IsUp());
    EXPECT_EQ(logicCalls(), "") << "no OnNailUp for a nail never hit";
}

// The running hold time already has its random part, so saving that value would lengthen the
// nail's time each time a level is loaded and saved.
TEST_F(VevezItemKindsTest, ANailSavesTheHoldTimeItReadNotTheRandomPart)
{
    auto n = nail("holdTime='10' startTime='5' state='up' sticky='1'");
    EXPECT_GT(n->holdTime, 10.0f);
    TiXmlElement saved("item");
    n->SaveSettings(&saved);
    EXPECT_STREQ(saved.Attribute("holdTime"), "10");
    EXPECT_STREQ(saved.Attribute("startTime"), "5");
    EXPECT_STREQ(saved.Attribute("state"), "up");
    EXPECT_STREQ(saved.Attribute("sticky"), "1");
    EXPECT_STREQ(saved.Attribute("texID_Down"), "TestNailDown");

    auto plain = nail("holdTime='-1'");
    TiXmlElement second("item");
    plain->SaveSettings(&second);
    // A nail read without a start time is saved without one, so the attribute is not made up on
    // saving.
    EXPECT_EQ(second.Attribute("startTime"), nullptr);
}

TEST_F(VevezItemKindsTest, LeavesBlowAwayWithoutCountingAndLeaveTheLevel)
{
    const ParsedElement element(ItemXml("Leafs", "TestLeaf", 100, 100, "name_eff='BankaEff' eff_x='5' eff_y='5'"));
    VevezISpyLeafs leaves(element.node());
    EXPECT_TRUE(leaves.MouseDown(IPoint(120, 120)));
    EXPECT_EQ(leaves.leafState, VevezISpyLeafs::Blowing);
    EXPECT_FALSE(leaves.MouseDown(IPoint(120, 120))) << "already blowing";
    EXPECT_FALSE(leaves.IsFindable());
    // Nothing plays the effect here, so the test ends it by hand; the update that notices this
    // returns true, which marks the item as done.
    leaves.running->setFinished();
    EXPECT_TRUE(leaves.UpdateItem(0.01f)) << "gone once its effect has run";
    EXPECT_EQ(leaves.leafState, VevezISpyLeafs::Blown);
    EXPECT_EQ(controller->GetCount(), 5) << "leaves never fly to the counter";
}

TEST_F(VevezItemKindsTest, TinsFlyIntoTheBoxWhichCountsEachOnceItHasSettled)
{
    const ParsedElement boxElement(ItemXml("Box", "TestBox", 500, 100, "", "<attributes>"
                                           "<tin texID='TestTin' x='5' y='5'/><tin texID='TestTin' x='25' y='5'/>"
                                           "<tin_eff name_eff='BankaEff' x='10' y='10'/>"
                                           "<tin_eff name_eff='BankaEff' x='30' y='10'/></attributes>"));
    // The box is static and has to be in place before the tins are clicked, as it is where they
    // fly.
    VevezISpy::box = std::make_shared<VevezISpyBox>(boxElement.node());
    EXPECT_EQ(VevezISpy::box->state, VevezISpyItem::Resting);
    std::vector<std::shared_ptr<VevezISpyTin>> tins;
    for (int x : {100, 200}) {
        const ParsedElement element(ItemXml("Tin", "TestTin", x, 100, "shID='' shX='0' shY='0'"));
        tins.push_back(std::make_shared<VevezISpyTin>(element.node()));
    }
    for (auto& tin : tins)
        ASSERT_TRUE(tin->MouseDown(IPoint(int(tin->x) + 10, 110)));
    const float flight = SecondsUntil([&] { return tins[1]->IsInBox(); }, [&](float dt) {
        for (auto& tin : tins)
            tin->UpdateItem(dt);
    });
    // A tin covers 0.7 of its way per second, whatever the distance, so the one 400 away and the
    // one 300 away both need about 1.43 seconds and arrive together.
    EXPECT_NEAR(flight, 1.0f / 0.7f, 0.02f);
    EXPECT_TRUE(tins[0]->IsInBox());
    // A tin in the box is moved off the screen, as the box shows it from then on.
    EXPECT_FLOAT_EQ(tins[0]->x, -100.0f);
    // Both arrived while the first one's effect still ran: it counted at once.
    EXPECT_EQ(VevezISpy::box->GetTinCount(), 1);
    EXPECT_EQ(controller->GetCount(), 4);
    // The second tin is still waiting for its own effect. Ending that settles it, which takes the
    // box from 1 to 2 and the count from 4 to 3.
    VevezISpy::box->running->setFinished();
    VevezISpy::box->UpdateItem(0.01f);
    EXPECT_EQ(VevezISpy::box->GetTinCount(), 2);
    EXPECT_EQ(controller->GetCount(), 3);
}

// The observer deletes an effect once it has run out (here at once, as
// nobody draws it): the items that started one never reach it after that.
// Under the address checker a read of a deleted effect fails the run.
TEST_F(VevezItemKindsTest, AnItemOutlivesTheEffectsItStartedOnceTheObserverHasDeletedThem)
{
    const ParsedElement pictureElement(ItemXml("Thing", "TestPic", 100, 300));
    VevezISpyItem picture(pictureElement.node());
    ASSERT_TRUE(picture.MouseDown(IPoint(110, 310)));
    ASSERT_NE(picture.findEffect, nullptr) << "the find starts its effect";
    const ParsedElement boxElement(ItemXml("Box", "TestBox", 500, 100, "", "<attributes>"
                                           "<tin texID='TestTin' x='5' y='5'/><tin texID='TestTin' x='25' y='5'/>"
                                           "<tin_eff name_eff='BankaEff' x='10' y='10'/>"
                                           "<tin_eff name_eff='BankaEff' x='30' y='10'/></attributes>"));
    VevezISpy::box = std::make_shared<VevezISpyBox>(boxElement.node());
    const ParsedElement tinElement(ItemXml("Tin", "TestTin", 200, 100, "shID='' shX='0' shY='0'"));
    VevezISpyTin tin(tinElement.node());
    ASSERT_TRUE(tin.MouseDown(IPoint(210, 110)));

    for (int step = 0; step < 3; ++step)
        observer->Update(0.01f);
    EXPECT_TRUE(observer->proxies().empty()) << "undrawn, the effects are gone";
    // The limit of 3 seconds is about twice the flight, so a tin that never arrives fails the
    // check below instead of looping for ever.
    for (float t = 0.0f; t < 3.0f && !tin.IsInBox(); t += 0.05f) {
        picture.UpdateItem(0.05f);
        tin.UpdateItem(0.05f);
    }
    EXPECT_EQ(picture.findEffect, nullptr);
    ASSERT_TRUE(tin.IsInBox());
    EXPECT_EQ(tin.running, nullptr);

    // The box's effect for the first tin is deleted before the second comes.
    for (int step = 0; step < 3; ++step)
        observer->Update(0.01f);
    // The second tin settles the first, whose effect is already gone, and then waits for its own,
    // so the box counts 1 and not 2.
    VevezISpy::box->ReceiveTin();
    EXPECT_EQ(VevezISpy::box->GetTinCount(), 1);
}

// With no effect to wait for, each tin counts as it arrives: two tins take the count from 5 to 3.
TEST_F(VevezItemKindsTest, ABoxWithTooFewEffectsSettlesTheExtraTinsAtOnce)
{
    const ParsedElement boxElement(ItemXml("Box", "TestBox", 500, 100, "", "<attributes/>"));
    VevezISpyBox box(boxElement.node());
    box.ReceiveTin();
    box.ReceiveTin();
    EXPECT_EQ(box.GetTinCount(), 2);
    EXPECT_EQ(controller->GetCount(), 3);
}

// Before Activate the spot refuses the click and is not offered as something to find. Afterwards
// the first click is taken and the second refused while the cleaning runs, so the count drops
// once, from 5 to 4.
TEST_F(VevezItemKindsTest, ASpotIsCleanedOnlyOnceThePaintingHasBegun)
{
    const ParsedElement element(ItemXml("Spot", "TestSpot", 300, 300, "name_eff='' eff_x='0' eff_y='0'"));
    VevezISpySpot spot(element.node());
    EXPECT_FALSE(spot.MouseDown(IPoint(310, 310)));
    EXPECT_FALSE(spot.IsFindable());
    spot.Activate();
    EXPECT_TRUE(spot.IsFindable());
    EXPECT_TRUE(spot.MouseDown(IPoint(310, 310)));
    EXPECT_FALSE(spot.MouseDown(IPoint(310, 310)));
    spot.UpdateItem(0.01f);
    EXPECT_TRUE(spot.IsClean());
    EXPECT_EQ(controller->GetCount(), 4);
}

} // namespace
