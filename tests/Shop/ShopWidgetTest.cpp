// The shop widget without a screen: what its settings file builds (slots
// and their places, the panels of the edition, the named buttons), what a
// missing file or element leaves, and its frame update: the help overlay
// that freezes it, the veil's delay, the timed mode change, the design
// strip's scroll and its arrows.
#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "Core/PlayerNotices.h"
#include "Interface/HandButton.h"
#include "Menus/StepSlider.h"
#include "ShopWidgetSupport.h"
#include "Shop/EyeButton.h"
#include "Shop/SlidingPanel.h"

namespace {

// Drives a shop built from settings and catalogue files by setting its public fields and stepping
// Update by hand. The base fixture writes a valid pair of files first, with 20 purchases, so a
// test that wants others overwrites or removes them before make(), which reads them while
// constructing the shop. After that, time passes just through the dt given to Update, so fades,
// timers and scroll phases can be counted in frames. The fixture owns one shop at a time: a
// further make() destroys the one before and leaves references to it dangling.
class ShopWidget : public ::testing::Test, public ShopFixture
{
protected:
    // Frames of dt until the strip stands still (at most 200).
    void scrollToRest(Shop& shop, float dt = 0.05f)
    {
        // The cap of 200 frames, 10 seconds at the default dt, turns a strip that does not stop
        // into failed expectations instead of an endless loop.
        for (int i = 0; i < 200 && shop.scrollSteps > 0; ++i)
            shop.Update(dt);
    }
};

TEST_F(ShopWidget, ANewShopStandsInTheShopModeWithItsSlotsPlacedFromTheCatalogue)
{
    Shop& shop = make();
    EXPECT_TRUE(shop.HasSettings());
    EXPECT_EQ(shop.mode, ModeShop);
    EXPECT_FLOAT_EQ(shop.modeTimer, -1.0f);
    EXPECT_EQ(shop.designFirst, -1);
    ASSERT_EQ(shop.slots.size(), 20u);
    ASSERT_EQ(shop.designSlots.size(), 20u);
    // Slot 5 is place 5 % 4 = 1 of its page, so x is 169 + 98 x 1 = 267, the very point of slot 1.
    EXPECT_EQ(shop.slots[5].GetPosition(), IPoint(267, 45)) << "the page wraps every four slots";
    EXPECT_EQ(shop.slots[1].GetPosition(), shop.slots[5].GetPosition());
    EXPECT_EQ(shop.designSlots[0].GetPosition(), IPoint(180, 53));
    EXPECT_EQ(shop.designSlots[19].GetPosition(), IPoint(2042, 53));
    EXPECT_TRUE(shop.designSlots[19].IsDesign());
    EXPECT_FALSE(shop.slots[19].IsDesign());
    EXPECT_EQ(shop.slots[3].GetIndex(), 3);
}

TEST_F(ShopWidget, TheStandardEditionReadsOnlyItsPanelsAndWiresTheNamedButtons)
{
    Shop& shop = make();
    EXPECT_EQ(shop.extrasPanel, nullptr) << "present in the file, but premium only";
    EXPECT_EQ(shop.premiumShopPanel, nullptr);
    EXPECT_EQ(shop.morePanel, nullptr) << "no more-games in this edition";
    EXPECT_EQ(shop.bannerPanel, nullptr) << "no \"need_banner\"";
    EXPECT_EQ(shop.banner, nullptr);
    for (SlidingPanel* panel : {shop.menuPanelLeft.get(), shop.menuPanelRight.get(), shop.usersPanel.get(),
                                shop.menuPanel.get(), shop.shopPanel.get(), shop.shopPanelLeft.get(),
                                shop.shopPanelRight.get(), shop.skipHistoryPanel.get(), shop.finishPanel.get(),
                                shop.designPanel.get()})
        EXPECT_NE(panel, nullptr);

    ASSERT_NE(shop.shopPanelLeft->FindItem("Back"), nullptr);
    EXPECT_FALSE(shop.shopPanelLeft->FindItem("Back")->IsVisible());
    EXPECT_TRUE(shop.shopPanelLeft->FindItem("Design")->IsVisible());
    ASSERT_EQ(shop.tutorialTargets.count("StartGame"), 1u);
    // The target is the panel's own button, compared by address, so it is valid for as long as the
    // panel keeps that button.
    EXPECT_EQ(shop.tutorialTargets["StartGame"], shop.shopPanelRight->FindItem("StartGame"));
    ASSERT_NE(shop.designLeftButton, nullptr);
    ASSERT_NE(shop.designRightButton, nullptr);
    EXPECT_FALSE(shop.designLeftButton->IsEnabled()) << "the strip starts at its first end";
    EXPECT_TRUE(shop.designRightButton->IsEnabled());
    ASSERT_NE(shop.stepSlider, nullptr);
    EXPECT_EQ(shop.stepSlider->GetStops().size(), 17u) << "whatever the number of purchases";
    ASSERT_EQ(shop.buttons.Size(), 1);
    ASSERT_NE(shop.skipButtons.Find("SkipButton"), nullptr);
    EXPECT_EQ(shop.skipButtons.Find("SkipButton")->GetPosition(), IPoint(940, 738));
}

TEST_F(ShopWidget, WithoutReadableSettingsTheShopRunsWithNothingBuiltAndThePlayerIsToldWhy)
{
    struct Case {
        const char* name;
        const char* text; // none: no file
        const char* logged;
        const char* told;
    };
    // The second text ends after the 23 characters of its third line, so the parser misses the >
    // at column 24. The log gives that exact spot, while the player's notice says just that the
    // file is damaged and what happens instead.
    const Case cases[] = {
        {"no file", nullptr, "\"Shop_Settings.xml\" is missing; the shop shows only its veil",
         "The shop's settings \"Shop_Settings.xml\" in the game's data folder are missing, so the shop cannot "
         "open. A plain main menu takes its place, where PLAY starts the next level."},
        {"cut short", "<Shop_Settings>\n  <ShopPanel>\n    <button name=\"Back\"",
         "Shop_Settings.xml: line 3, column 24: expected >",
         "The shop's settings \"Shop_Settings.xml\" in the game's data folder are damaged, so the shop cannot "
         "open. A plain main menu takes its place, where PLAY starts the next level."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text)
            folder.write("Shop_Settings.xml", c.text);
        else
            folder.remove("Shop_Settings.xml");
        // The notices live in one shared instance, so it is emptied for each case; the comparison
        // below then demands exactly one notice, raised by this make().
        Core::PlayerNotices::Instance().Clear();
        GlobalLogCapture log;
        Shop& shop = make();
        EXPECT_NE(log.logged().find(c.logged), std::string::npos) << log.logged();
        EXPECT_EQ(Core::PlayerNotices::Instance().Raised(), std::vector<std::string>{c.told});
        EXPECT_FALSE(shop.HasSettings());
        EXPECT_EQ(shop.shopPanel, nullptr);
        EXPECT_TRUE(shop.slots.empty());
        shop.veilOn = true;
        for (int i = 0; i < 10; ++i)
            shop.Update(0.1f);
        EXPECT_GT(shop.veilLevel, 0.0f) << "the veil still works";
        EXPECT_FALSE(shop.MouseDown(IPoint(500, 100))) << "all input goes on to the scene";
    }
    Core::PlayerNotices::Instance().Clear();
}

TEST_F(ShopWidget, AMissingElementOrNamedButtonIsLoggedByName)
{
    struct Case {
        const char* element;
        std::string replacement;
        const char* logged;
    };
    // An empty replacement erases the element. The last three rows keep the panel but leave out a
    // button the shop looks up by name; the design panel still has its left arrow, so the name
    // logged must be the right one.
    const Case cases[] = {
        {"ShopPanel", "", "\"ShopPanel\""},
        {"Begunok", "", "\"Begunok\""},
        {"ShopPanelRight", InPanel("ShopPanelRight", 0, 0), "\"StartGame\""},
        {"ShopPanelLeft", InPanel("ShopPanelLeft", 0, 0), "\"Back\""},
        {"designPanel", InPanel("designPanel", 0, 0, ButtonXml("eye", "left", 10, 10)), "\"right\""},
    };
    for (const Case& c : cases) {
        auto elements = SettingsElements();
        if (c.replacement.empty())
            elements.erase(c.element);
        else
            elements[c.element] = c.replacement;
        folder.write("Shop_Settings.xml", SettingsXml(elements));
        GlobalLogCapture log;
        Shop& shop = make();
        EXPECT_NE(log.logged().find(c.logged), std::string::npos) << c.element;
        // The frame runs on without what is missing.
        shop.mode = ModeDesign;
        shop.StartDesignScroll(-3);
        for (int i = 0; i < 20; ++i)
            shop.Update(0.1f);
    }
}

TEST_F(ShopWidget, TheHelpOverlayFreezesTheShopUntilItHasFadedOut)
{
    Shop& shop = make();
    shop.slots[0].SetAvailableAnimated(false);
    shop.helpMode = true;
    // Rising 3 a second, the overlay lets three frames through, then holds.
    for (int i = 0; i < 4; ++i)
        shop.Update(0.1f);
    EXPECT_FLOAT_EQ(shop.helpFade, 1.0f);
    // The overlay goes 0.3, 0.6, 0.9 and then stops at 1, so the clock gained 3 x 0.1 = 0.3 and
    // the fourth frame added nothing.
    const float heldTime = shop.gardenTime;
    const float heldTick = shop.slots[0].GetTickProgress();
    EXPECT_NEAR(heldTime, 0.3f, 1e-4f);
    shop.Update(0.1f);
    EXPECT_FLOAT_EQ(shop.gardenTime, heldTime);

    shop.helpMode = false;
    // Clearing helpMode does not release the shop by itself. The fourth frame ends with the fade
    // at 0 and still moves nothing; the shop moves on the frame after it.
    for (int i = 0; i < 4; ++i) {
        shop.Update(0.1f);
        EXPECT_FLOAT_EQ(shop.gardenTime, heldTime) << "still fading out, frame " << i;
        EXPECT_FLOAT_EQ(shop.slots[0].GetTickProgress(), heldTick);
    }
    EXPECT_FLOAT_EQ(shop.helpFade, 0.0f);
    shop.Update(0.1f);
    EXPECT_GT(shop.gardenTime, heldTime) << "moves again once faded";
    EXPECT_GT(shop.slots[0].GetTickProgress(), heldTick);
}

TEST_F(ShopWidget, ANegativeVeilLevelIsADelayBeforeTheVeilRisesAtItsRate)
{
    Shop& shop = make();
    shop.veilOn = true;
    shop.veilLevel = -0.5f;
    // Below zero the level climbs by dt itself, so -0.5 is half a second of delay; from 0 on the
    // slower rate applies, 0.5 x 0.5 = 0.25.
    shop.Update(0.25f);
    EXPECT_NEAR(shop.veilLevel, -0.25f, 1e-5f);
    shop.Update(0.25f);
    EXPECT_NEAR(shop.veilLevel, 0.0f, 1e-5f);
    shop.Update(0.5f);
    EXPECT_NEAR(shop.veilLevel, 0.25f, 1e-5f) << "0.5 a second";
    for (int i = 0; i < 10; ++i)
        shop.Update(0.5f);
    EXPECT_FLOAT_EQ(shop.veilLevel, 1.0f);
    shop.veilOn = false;
    shop.Update(0.1f);
    EXPECT_NEAR(shop.veilLevel, 0.6f, 1e-5f) << "falls 4 a second";
}

TEST_F(ShopWidget, TheModeTimerSwitchesOnTheFramePassingItsTimeAndIdleNeverDoes)
{
    Shop& shop = make();
    for (int i = 0; i < 20; ++i)
        shop.Update(0.2f);
    EXPECT_EQ(shop.mode, ModeShop) << "an idle timer never switches";

    shop.nextMode = ModeDesign;
    shop.modeTimer = 0.5f;
    shop.Update(0.2f);
    shop.Update(0.2f);
    EXPECT_EQ(shop.mode, ModeShop);
    shop.Update(0.2f);
    EXPECT_EQ(shop.mode, ModeDesign);
    EXPECT_EQ(shop.previousMode, ModeShop) << "no panel change under way";

    shop.panelShift = 2;
    shop.nextMode = ModeShop;
    // Zero is a running timer that is already due, unlike the idle -1, so the next short frame
    // switches. previousMode still reads ModeShop from above and has to change to the mode being
    // left.
    shop.modeTimer = 0.0f;
    shop.Update(0.01f);
    EXPECT_EQ(shop.mode, ModeShop);
    EXPECT_EQ(shop.previousMode, ModeDesign) << "a panel change keeps the mode it left";
}

TEST_F(ShopWidget, TheDesignStripScrollsToWhereItCanGoAndNoFurther)
{
    struct Case {
        int first;
        int steps;
        int expected;
    };
    // 20 design slots: the strip runs from -1 (first cell empty) to 15.
    const Case cases[] = {{-1, -100, 15}, {15, 100, -1}, {3, -2, 5}, {3, 2, 1}, {14, -3, 15}, {0, 4, -1}};
    // Negative steps move the strip on to later slots and positive ones back: 3 by -2 ends at 5,
    // and 14 by -3 is cut to the one step left before 15.
    for (const Case& c : cases) {
        Shop& shop = make();
        shop.mode = ModeDesign;
        // Set directly, the field leaves the slots where they were built, so the position check
        // below counts just the steps made: from 3 to 5, slot 0 goes to 180 + 98 x (3 - 5) = -16.
        shop.designFirst = c.first;
        shop.StartDesignScroll(c.steps);
        scrollToRest(shop);
        EXPECT_EQ(shop.designFirst, c.expected) << c.first << " by " << c.steps;
        EXPECT_FLOAT_EQ(shop.scrollPhase, 0.0f);
        // Every slot moved by whole steps.
        EXPECT_EQ(shop.designSlots[0].GetPosition().x, 180 + 98 * (c.first - c.expected)) << c.first;
    }
}

TEST_F(ShopWidget, AReversedScrollShiftsAWholeStepAndGoesOnFromTheMirroredPhase)
{
    Shop& shop = make();
    shop.mode = ModeDesign;
    shop.designFirst = 5;
    shop.StartDesignScroll(-3);
    shop.Update(0.1f);
    const float phase = shop.scrollPhase;
    ASSERT_GT(phase, 0.0f);
    ASSERT_LT(phase, 1.0f);
    // Turning round must not make the strip jump. With a phase of 0.3 on the way from 5 to 6 the
    // strip is at 5.3, which is also 6 less 0.7; hence the first index and the slot positions take
    // the whole step at once, and the two steps back count from 6.
    shop.StartDesignScroll(2);
    EXPECT_NEAR(shop.scrollPhase, 1.0f - phase, 1e-5f);
    EXPECT_EQ(shop.designFirst, 6) << "the step in hand counts as made";
    EXPECT_EQ(shop.designSlots[0].GetPosition().x, 180 - 98);
    EXPECT_EQ(shop.scrollDirection, 1);
    scrollToRest(shop);
    EXPECT_EQ(shop.designFirst, 4);
}

TEST_F(ShopWidget, TheArrowsDisableAtTheEndsOfTheStrip)
{
    Shop& shop = make();
    shop.mode = ModeDesign;
    shop.StartDesignScroll(-100);
    EXPECT_TRUE(shop.designLeftButton->IsEnabled()) << "leaving the first end";
    scrollToRest(shop);
    // The strip is at its last end already, so no steps are stored and the right arrow goes off.
    shop.StartDesignScroll(-1);
    EXPECT_FALSE(shop.designRightButton->IsEnabled());
    EXPECT_EQ(shop.scrollSteps, 0) << "nothing left to scroll";
    shop.StartDesignScroll(100);
    EXPECT_TRUE(shop.designRightButton->IsEnabled());
    scrollToRest(shop);
    EXPECT_EQ(shop.designFirst, -1);
    shop.StartDesignScroll(1);
    EXPECT_FALSE(shop.designLeftButton->IsEnabled());
}

TEST_F(ShopWidget, OnlyTheVisibleDesignSlotsAndTheExistingPageSlotsAreUsed)
{
    folder.write("SlotIcons.xml", CatalogueXml(6));
    Shop& shop = make();
    // The strip shows six cells from designFirst: -1 + 6 gives the end 5, and the empty first cell
    // is raised to slot 0. Below, 3 + 6 = 9 is cut to the 6 slots there are.
    EXPECT_EQ(shop.DesignVisibleFirst(), 0);
    EXPECT_EQ(shop.DesignVisibleEnd(), 5);
    shop.designFirst = 3;
    EXPECT_EQ(shop.DesignVisibleEnd(), 6);
    // A page past the half-filled last one, and the wiggle pick on it.
    shop.firstPageSlot = 4;
    // The timer is shorter than the frame, so it runs out within this Update. The page at 4 has
    // just slots 4 and 5, and the page at 8 has none; a pick that assumed four would index past
    // the vector.
    shop.wiggleTimer = 0.01f;
    shop.Update(0.1f);
    shop.firstPageSlot = 8;
    shop.wiggleTimer = 0.01f;
    shop.Update(0.1f);
    SUCCEED();
}

} // namespace
