// The field while a level is played: clicks that hit or miss, the goals of
// "Nails", "Paint" and "Leafs", the one report of a level's end, the
// counter's text, the hint query and the developer keys.
#include <gtest/gtest.h>

#include "Core/InputState.h"
#include "VevezFieldSupport.h"
#include "Vevez/VevezISpyBox.h"
#include "Vevez/VevezISpyLeafs.h"
#include "Vevez/VevezISpyNail.h"
#include "Vevez/VevezISpySpot.h"
#include "Vevez/VevezISpyTin.h"

namespace {

// The tests load a small level through load(), click at points or send keys, let time pass with
// play(), and then read the item states, the controller's count and the calls made to the logic. A
// finished level shows as a count of 0 together with a single "OnEmptyItems". load() discards the
// calls made while loading, so what a test reads afterwards was caused by its own play.
std::string level(const std::string& name, const std::string& items, const std::string& more = "")
{
    return "<level name='" + name + "' sound_find='x' last_text='tLast' end_text='tEnd' " + more + ">" + items +
           "</level>";
}

// An argument for more replaces the whole default, name_text included, so a nail given only a hold
// time and a state brings no counter text. With holdTime -1 the nails stay down in these tests;
// with 0.1 a nail is up again within five seconds.
std::string nailAt(int x, const std::string& more = "holdTime='-1' state='up' name_text='tNail2'")
{
    return ItemXml("Nail", "TestNail", x, 100,
                   "texID_Down='TestNailDown' name_eff_up='' name_eff_down='' eff_x='0' eff_y='0' " + more);
}

// The items start at x 0 and stand 120 apart, so the second is at 120 and the third at 240.
std::string things(int n)
{
    std::string items;
    for (int i = 0; i < n; ++i)
        items += ItemXml("Thing", "TestPic", 120 * i, 100, "name_text='tNail2'");
    return items;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class VevezFieldPlay : public VevezFieldTest
{
protected:
    void load(const std::string& levels, const std::string& name)
    {
        writeLevels(levels);
        field.LoadLevel(name);
        panelIn();
        logicCalls();
    }
    // Uses the item's present position, so take it while the item is at rest.
    static IPoint centre(const VevezISpyItem& item)
    {
        return IPoint(int(item.x) + item.Width() / 2, int(item.y) + item.Height() / 2);
    }
    // The key travels as decimal text, with its sign: -116 is sent as "-116".
    void devKey(int key) { field.AcceptMessage(Message("KeyPress", std::to_string(key))); }

    UserFolder user;
    // As a member it is constructed before SetUp runs, and it lives through every load of a test.
    VevezISpyField field;
};

TEST_F(VevezFieldPlay, AMissSendsOneWrongClickAndAClickWithTheRightButtonHeldNothing)
{
    load(level("Things", things(2)), "Things");
    EXPECT_FALSE(field.MouseDown(IPoint(900, 600)));
    EXPECT_EQ(controller->wrongClicks, 1);

    Core::inputState.OnRightButtonDown();
    EXPECT_FALSE(field.MouseDown(IPoint(900, 600)));
    // This click is on an item and would otherwise find it; with the right button held it neither
    // finds nor counts as a miss.
    EXPECT_FALSE(field.MouseDown(centre(*field.items[0])));
    Core::inputState.OnRightButtonUp();
    EXPECT_EQ(controller->wrongClicks, 1);
    EXPECT_TRUE(field.items[0]->IsIdle());

    VevezISpy::dialogShown = true;
    EXPECT_FALSE(field.MouseDown(IPoint(900, 600)));
    EXPECT_EQ(controller->wrongClicks, 1) << "no clicks while a dialog shows";
}

TEST_F(VevezFieldPlay, EveryItemFoundEndsTheLevelWithOneReport)
{
    load(level("Things", things(3)), "Things");
    // A copy, so the loop does not depend on what the clicks do to the field's own list.
    const auto items = field.items;
    for (const auto& item : items)
        ASSERT_TRUE(field.MouseDown(centre(*item)));
    // Found items leave the list only once their flight is over, so time has to pass before it is
    // empty.
    play(field, 3.0f);
    EXPECT_TRUE(field.items.empty());
    EXPECT_TRUE(VevezISpy::flyingItems.empty());
    EXPECT_EQ(controller->GetCount(), 0);
    EXPECT_EQ(count(logicCalls(), "OnEmptyItems"), 1u);
    EXPECT_TRUE(controller->itemsEmpty);
}

TEST_F(VevezFieldPlay, HammeringEveryNailEndsTheLevelOnceAndFadesTheNails)
{
    load(level("Nails", nailAt(100) + nailAt(200) + nailAt(300)), "Nails");
    EXPECT_EQ(controller->GetCount(), 3);
    for (int x : {110, 210})
        ASSERT_TRUE(field.MouseDown(IPoint(x, 120)));
    play(field, 0.1f);
    // Two of three nails are down, which leaves a count of 1 and so the text at position 0.
    EXPECT_EQ(VevezISpy::currentText, field.names[0].GetText()) << "one nail up";
    ASSERT_TRUE(field.MouseDown(IPoint(310, 120)));
    play(field, 1.0f);
    EXPECT_EQ(controller->GetCount(), 0);
    EXPECT_EQ(count(logicCalls(), "OnEmptyItems"), 1u);
    // Unlike found things, the hammered nails are still held by the field here, in their fading
    // state.
    for (const auto& nail : field.nails)
        EXPECT_EQ(nail->nailState, VevezISpyNail::FadingAway);
}

TEST_F(VevezFieldPlay, TheLastTinInTheBoxMakesTheSpotsPaintableAndTheLevelItsSecondStage)
{
    // Two tin places for the two tins below: filling both is what starts the second stage.
    std::string items = ItemXml("Box", "TestBox", 600, 100, "", "<attributes><tin texID='TestTin' x='0' y='0'/>"
                                                               "<tin texID='TestTin' x='20' y='0'/></attributes>");
    for (int x : {100, 200})
        items += ItemXml("Tin", "TestTin", x, 300, "shID='' shX='0' shY='0' name_text='tNail2'");
    for (int x : {100, 200, 300})
        items += ItemXml("Spot", "TestSpot", x, 500, "name_eff='' eff_x='0' eff_y='0' name_text='tSpot'");
    load(level("Paint", items, "last_text2='tLast2'"), "Paint");
    // Only the tins count at first; the three spots are counted when their stage begins.
    EXPECT_EQ(controller->GetCount(), 2);
    EXPECT_FALSE(field.MouseDown(IPoint(110, 510))) << "the spots wait for the tins";

    for (const auto& tin : field.tins)
        ASSERT_TRUE(field.MouseDown(centre(*tin)));
    play(field, 2.0f);
    EXPECT_EQ(field.box->GetTinCount(), 2);
    // The file has no level of this name. The field renames the running level and keeps the box
    // and the spots it already has.
    EXPECT_EQ(field.levelName, "Paint2");
    EXPECT_EQ(controller->GetLevelName(), "Paint2");
    EXPECT_EQ(controller->GetCount(), 3);
    for (const auto& spot : field.spots)
        EXPECT_TRUE(spot->IsFindable());

    for (const auto& spot : field.spots)
        ASSERT_TRUE(field.MouseDown(centre(*spot)));
    play(field, 1.0f);
    EXPECT_EQ(controller->GetCount(), 0);
    // The calls have not been read since loading, so this covers both stages: finishing the tins
    // alone must not report the end of the level.
    EXPECT_EQ(count(logicCalls(), "OnEmptyItems"), 1u);
    EXPECT_EQ(field.box->boxState, VevezISpyBox::FadingOut);
}

TEST_F(VevezFieldPlay, LeavesEndWhenTheCountIsDoneNotWhenTheListIsEmpty)
{
    const std::string items = ItemXml("Leafs", "TestLeaf", 100, 100, "name_eff='' eff_x='0' eff_y='0'") +
                              ItemXml("Magazine", "TestMag", 400, 100, "shID='' shX='0' shY='0' name_text='tNail1'");
    load(level("Leafs", items), "Leafs");
    ASSERT_TRUE(field.MouseDown(IPoint(120, 120)));
    play(field, 0.5f);
    EXPECT_EQ(field.items.size(), 1u) << "the leaves have gone";
    // The leaf was never part of the count, so its going reports nothing. The magazine brings the
    // count to 0.
    EXPECT_EQ(logicCalls(), "");
    ASSERT_TRUE(field.MouseDown(IPoint(410, 110)));
    play(field, 1.6f);
    EXPECT_EQ(controller->GetCount(), 0);
    EXPECT_EQ(count(logicCalls(), "OnEmptyItems"), 1u);
}

TEST_F(VevezFieldPlay, TooFewCounterTextsShowTheEndTextAndAreLoggedOnce)
{
    // Three nails, but the level gives one counter text.
    load(level("Nails", nailAt(100) + nailAt(200, "holdTime='-1' state='up'") +
                            nailAt(300, "holdTime='-1' state='up'")),
         "Nails");
    play(field, 0.5f);
    // With three nails up the text at position 2 is wanted, but the list has only position 0, so
    // the end text stands in.
    EXPECT_EQ(VevezISpy::currentText, controller->endText);
    // The level has run for half a second, so a message written at every update would appear more
    // than once.
    EXPECT_EQ(count(log.logged(), "no counter text at position"), 1u);
}

TEST_F(VevezFieldPlay, TheHintPointsAtANailNeverHitBeforeOneThatWas)
{
    load(level("Nails", nailAt(100, "holdTime='0.1' state='up'") + nailAt(300)), "Nails");
    ASSERT_TRUE(field.MouseDown(IPoint(110, 120)));
    play(field, 5.0f);
    ASSERT_TRUE(field.nails[0]->IsIdle()) << "up again";
    // Asked ten times, since a choice made by chance could point at the right nail once.
    for (int i = 0; i < 10; ++i) {
        Message answer = field.Query(Message("GetHintPosition"));
        ASSERT_TRUE(answer.is("NotEmpty"));
        // The hint lies 10 to the right of the nail's x: 310 for the nail at 300, and 110 for the
        // one at 100.
        EXPECT_FLOAT_EQ(answer.getVariables().getFPoint("point").x, 310.0f);
    }
    ASSERT_TRUE(field.MouseDown(IPoint(310, 120)));
    play(field, 0.1f);
    // The nail never hit is down now, so the one that came up again is the only nail left to point
    // at.
    EXPECT_FLOAT_EQ(field.Query(Message("GetHintPosition")).getVariables().getFPoint("point").x, 110.0f);
    EXPECT_TRUE(field.Query(Message("Other")).getPublisher().empty());
}

TEST_F(VevezFieldPlay, PlusFindsAFindableItemAndWithNoneDoesNothing)
{
    load(level("Things", things(2)), "Things");
    devKey(43);
    EXPECT_EQ(field.items[0]->state + field.items[1]->state, 0) << "only in developer mode";
    state.info.setBool("DevMode", true);
    devKey(43);
    // Both states were 0 before, so a sum of one Flying means that exactly one item was found.
    EXPECT_EQ(field.items[0]->state + field.items[1]->state, int(VevezISpyItem::Flying));
    devKey(43);
    // Two items but a third press: it finds nothing findable and must not lower the count again.
    devKey(43);
    play(field, 3.0f);
    EXPECT_TRUE(field.items.empty());
    EXPECT_EQ(controller->GetCount(), 0) << "each found once";
}

TEST_F(VevezFieldPlay, TheEditorKeysStepThroughTheItemsAndDeleteOnlyWithMoreThanOne)
{
    state.info.setBool("DevMode", true);
    load(level("Empty", ""), "Empty");
    devKey(-116);
    EXPECT_TRUE(VevezISpy::editMode);
    EXPECT_EQ(field.editIndex, -1) << "nothing to edit";
    devKey(-46);
    devKey(-116);

    load(level("One", things(1)), "One");
    devKey(-116);
    EXPECT_EQ(field.editIndex, 0);
    EXPECT_TRUE(field.items[0]->editActive);
    devKey(-46);
    play(field, 0.1f);
    EXPECT_EQ(field.items.size(), 1u) << "the last item is not deleted";

    load(level("Three", things(3)), "Three");
    devKey(-116);
    devKey(-33);
    // Stepping back from index 0 wraps to the last of the three items, and stepping on from there
    // returns to 0.
    EXPECT_EQ(field.editIndex, 2);
    devKey(-34);
    EXPECT_EQ(field.editIndex, 0);
    devKey(-46);
    // The deleted item still holds index 0 until the next update, so editing moves on to its
    // neighbour at 1.
    EXPECT_EQ(field.editIndex, 1);
    EXPECT_TRUE(field.items[1]->editActive);
    play(field, 0.1f);
    EXPECT_EQ(field.items.size(), 2u);
    devKey(-116);
    EXPECT_FALSE(VevezISpy::editMode);
    EXPECT_EQ(field.editIndex, -1);
}

TEST_F(VevezFieldPlay, ACtrlClickInTheEditorAddsABlankItemWithTheLastCounterText)
{
    state.info.setBool("DevMode", true);
    load(level("Things", things(2)), "Things");
    devKey(-116);
    Core::inputState.SetKeyDown(17, true);
    EXPECT_TRUE(field.MouseDown(centre(*field.items[1])));
    Core::inputState.SetKeyDown(17, false);
    ASSERT_EQ(field.items.size(), 3u);
    // The texts grow with the items, so the higher count has a text of its own.
    EXPECT_EQ(field.names.size(), 3u);
    EXPECT_EQ(field.items.back()->nameTextId, "tNail2");
    // The blank item is added at the end, at index 2, while editing goes to the item that was
    // clicked.
    EXPECT_EQ(field.editIndex, 1);
}

} // namespace
