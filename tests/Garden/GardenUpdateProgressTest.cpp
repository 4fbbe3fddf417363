// The garden's frame update, its queries and point sets, and the progress it
// applies.
#include "GardenSceneTestSupport.h"

#include "Interface/HandButtonWithBlick.h"
#include "Scene/ButterflyBirdFile.h"

namespace {

using GardenUpdate = GardenSceneTest;
using GardenPoints = GardenSceneTest;
using GardenProgress = GardenSceneTest;

// Each test sets the garden's fields by hand, calls one of its methods and reads back fields,
// answers or the calls its recording objects noted. The base fixture empties those notes and makes
// the garden before each test, and addPurchase fills in objects for the variants it is given. The
// first tests run frames, the middle ones cover point sets and queries, and the last ones apply
// progress from the game state. Since the notes pile up over frames, a test that compares a second
// frame clears them first.
TEST_F(GardenUpdate, ThePeopleFadeRunsToItsEndAndStays)
{
    garden->mode = Garden::kDesignMode;
    garden->peopleFade = 0.5f;
    // In design mode a tenth of a second is enough to take the fade from 0.5 down to 0, where it
    // is held.
    garden->Update(0.1f);
    EXPECT_FLOAT_EQ(garden->peopleFade, 0.0f);
    garden->mode = Garden::kNormalMode;
    garden->Update(0.1f);
    // Leaving design mode does not start the fade again from exactly 0; it needs a value above 0
    // to grow.
    EXPECT_FLOAT_EQ(garden->peopleFade, 0.0f);
    garden->peopleFade = 0.001f;
    garden->Update(0.1f);
    // It grows by 3 a second: 0.001 + 0.1 x 3 = 0.301. A whole second more would reach 3.301 and
    // is held at 1.
    EXPECT_NEAR(garden->peopleFade, 0.301f, 1e-5);
    garden->Update(1.0f);
    EXPECT_FLOAT_EQ(garden->peopleFade, 1.0f);
}

TEST_F(GardenUpdate, AHelpFrameMovesOnlyTheTradeHouseCountdown)
{
    // No variant is chosen, so the purchase stands at variant 0 and B0, not B1, is the object to
    // be updated.
    addPurchase("Bench", {{"B0"}, {"B1"}});
    garden->helpMode = true;
    garden->tradeHouseSoundDelay = 1.0f;
    garden->previewTime = 0.5f;
    garden->Update(0.25f);
    EXPECT_FLOAT_EQ(garden->tradeHouseSoundDelay, 0.75f);
    EXPECT_FLOAT_EQ(garden->previewTime, 0.5f);
    EXPECT_FLOAT_EQ(garden->auraClock, 0.0f);
    EXPECT_FLOAT_EQ(garden->rainClock, 0.0f);
    EXPECT_TRUE(calls("update").empty());

    garden->helpMode = false;
    garden->Update(0.25f);
    // The clocks read 0.25 and not 0.5: the time of the help frame is dropped, not caught up
    // later.
    EXPECT_FLOAT_EQ(garden->auraClock, 0.25f);
    EXPECT_FLOAT_EQ(GlintClock, 0.25f);
    EXPECT_EQ(calls("update"), (std::vector<std::string>{"update B0"}));
}

TEST_F(GardenUpdate, TheDogRunsOnlyAsAPerson)
{
    // Variant 0 is empty and variant 1 holds both objects, so the dog belongs to the chosen
    // variant and is still left out until ActiveDog is set.
    addPurchase("Kennel", {{}, {"KennelNew", "Dog"}});
    garden->purchases[0].chosenVariant = 1;
    garden->Update(0.1f);
    EXPECT_EQ(calls("update"), (std::vector<std::string>{"update KennelNew"}));
    SceneCalls().clear();
    gameInfo->setLocalBool("ActiveDog", true);
    garden->Update(0.1f);
    EXPECT_EQ(calls("update"), (std::vector<std::string>{"update KennelNew", "update Dog"}));
}

// Two purchases with a bird and a butterfly set each, and a stray set.
const char* const kPoints =
    "<Menu><Butterfly><Points Number='0' name='Bench'/><Points Number='1' name='Well'/></Butterfly>"
    "<Birds><Points Number='0' name='Bench'/><Points Number='1' name='Well'/><Points Number='2' name='Stray'/>"
    "</Birds></Menu>";

class GardenWithPoints : public GardenSceneTest
{
protected:
    // The base set-up comes first because it makes the garden that the purchases and points go
    // into. Bench becomes purchase 0 and Well purchase 1, the indexes the tests use.
    void SetUp() override
    {
        GardenSceneTest::SetUp();
        folder.write(Scene::kButterflyBirdFile, kPoints);
        addPurchase("Bench", {{}, {"B1"}});
        addPurchase("Well", {{}, {"W1"}});
        garden->LoadButterflyBirdPoints();
        ASSERT_EQ(garden->birdPoints.size(), 3u);
    }
    // Writes each set as its name, + for free or - for blocked, and its list index, so "Well-0" is
    // a blocked set on list 0.
    std::string state(const std::vector<PointSet>& sets) const
    {
        std::string out;
        for (const PointSet& set : sets)
            out += set.GetName() + (set.IsFree() ? "+" : "-") + std::to_string(set.GetListIndex()) + " ";
        return out;
    }
};

TEST_F(GardenWithPoints, BlockingFollowsTheBoughtPurchasesOnly)
{
    // A variant other than 0 counts as bought, so Well is bought and Bench is not.
    garden->purchases[1].chosenVariant = 1;
    // All sets start free, so a minus in the results below can come only from one of the four
    // calls.
    for (PointSet& set : garden->birdPoints)
        set.SetFree(true);
    for (PointSet& set : garden->butterflyPoints)
        set.SetFree(true);
    // Bench is unbought: its bird points stay, its butterfly points block.
    garden->SetBirdPointsBlocked(true, true, "Bench");
    garden->SetButterflyPointsBlocked(true, "Bench");
    // Well is bought, and here its bird points do block, unlike those of Bench.
    garden->SetBirdPointsBlocked(true, false, "Well");
    // Stray is neither a purchase nor a butterfly set, so this call changes nothing.
    garden->SetButterflyPointsBlocked(true, "Stray");
    EXPECT_EQ(state(garden->birdPoints), "Bench+0 Well-0 Stray+0 ");
    EXPECT_EQ(state(garden->butterflyPoints), "Bench-0 Well+0 ");

    // An empty name means the active purchase; with none, nothing changes.
    garden->SetBirdPointsBlocked(false, false, "");
    EXPECT_EQ(state(garden->birdPoints), "Bench+0 Well-0 Stray+0 ");
    // Index 1 is Well, so the same call that did nothing before now frees Well's bird points.
    garden->activePurchase = 1;
    garden->SetBirdPointsBlocked(false, false, "");
    EXPECT_EQ(state(garden->birdPoints), "Bench+0 Well+0 Stray+0 ");
}

TEST_F(GardenWithPoints, TheProgressResetsThePointsAndBindsTheVariants)
{
    // The variant set here is overwritten: the new game state holds no bought variant, and
    // applying the progress puts Bench back to 0.
    garden->purchases[0].chosenVariant = 1;
    garden->ApplyProgress();
    // Every purchase unbought: its sets are usable with list 0; a stray set
    // is blocked.
    EXPECT_EQ(state(garden->birdPoints), "Bench+0 Well+0 Stray-0 ");
    EXPECT_EQ(garden->purchases[0].chosenVariant, 0);

    // Binding moves Well's set to list 2 and leaves Bench alone. Showing the unbought purchases
    // then returns it to list 0, as its variant is 0.
    garden->BindPurchasePoints(2, "Well");
    EXPECT_EQ(state(garden->butterflyPoints), "Bench+0 Well+2 ");
    garden->purchases[1].chosenVariant = 0;
    garden->ShowUnboughtPurchases();
    EXPECT_EQ(state(garden->butterflyPoints), "Bench+0 Well+0 ");
}

TEST_F(GardenPoints, QueriesAnswerTheDesignHover)
{
    // The index travels as text in the publisher field, with -1 for no purchase under the cursor.
    EXPECT_EQ(garden->QueryState(Message("GetDesignActivePerchase")).getPublisher(), "-1");
    garden->hoverPurchase = 3;
    EXPECT_EQ(garden->QueryState(Message("GetDesignActivePerchase")).getPublisher(), "3");
    // The hover index is still 3 but the garden has no purchases, so the answer is empty names and
    // -1 instead of a read past the list.
    Message object = garden->QueryState(Message("GetDesignActiveObject"));
    EXPECT_EQ(object.getPublisher(), "");
    EXPECT_EQ(object.getVariables().getString("namePurchase"), "");
    EXPECT_EQ(object.getVariables().getInt("num"), -1);
    garden->mode = Garden::kVevezMode;
    // An unknown query gets an empty message back; the "x" sent with it is not echoed.
    Message other = garden->QueryState(Message("Whatever", "x"));
    EXPECT_EQ(other.getPublisher() + other.getData(), "");
    EXPECT_TRUE(other.getVariables().empty());
}

TEST_F(GardenPoints, HeavyRainSnowAndDialogPersons)
{
    // Strength alone is not enough: at 0.9 the rain must also be running. The limit itself does
    // not count, so 0.2 is not heavy and 0.21 is.
    garden->rainStrength = 0.9f;
    EXPECT_FALSE(garden->IsHeavyRain());
    garden->rainRunning = true;
    garden->rainStrength = 0.2f;
    EXPECT_FALSE(garden->IsHeavyRain());
    garden->rainStrength = 0.21f;
    EXPECT_TRUE(garden->IsHeavyRain());

    garden->ToggleSnow();
    EXPECT_TRUE(garden->snowOn);
    garden->ToggleSnow();
    EXPECT_FALSE(garden->snowOn);

    // An unknown number gives null and a log line, so a caller has to check the result.
    EXPECT_EQ(garden->FindDialogPerson(7), nullptr);
    EXPECT_NE(log.logged().find("No such dialog person us 7"), std::string::npos);
    // A garden without objects has no pond, and (-1, -1) says so.
    EXPECT_EQ(garden->GetPondPosition(), IPoint(-1, -1));
}

TEST_F(GardenProgress, TheSeasonChoosesTheSoundSchedule)
{
    // The two files differ in their number of sections, so the count alone tells which was read.
    // The second apply must give 1, not 3, as the new schedule replaces the old.
    folder.write("GardenSounds.txt", "[Birds]\nvolume=1\n");
    folder.write("GardenWinterSounds.txt", "[Wind]\nvolume=1\n[Snow]\nvolume=1\n");
    gameInfo->setLocalBool("GameFinished", true);
    garden->ApplyProgress();
    EXPECT_EQ(garden->sounds.entries.size(), 2u);
    gameInfo->setLocalBool("GameFinished", false);
    garden->ApplyProgress();
    ASSERT_EQ(garden->sounds.entries.size(), 1u);
}

TEST_F(GardenProgress, TheFirstStartLeavesAllUnboughtAndNoSmog)
{
    // Twenty-two purchases reach two past the progress's twenty. Each begins at variant 1, so a 0
    // afterwards must have been written by the progress.
    for (int i = 0; i < 22; ++i) {
        addPurchase("P" + std::to_string(i), {{}, {}});
        garden->purchases.back().chosenVariant = 1;
    }
    gameInfo->setBool("FirstGameStart", true);
    garden->ApplyProgress();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(garden->purchases[i].chosenVariant, 0) << i;
    // Past the progress's twenty digits a purchase keeps its variant.
    EXPECT_EQ(garden->purchases[20].chosenVariant, 1);
    EXPECT_TRUE(garden->smogEffects.proxies().empty());
}

TEST_F(GardenProgress, ARainPhaseSpeedOfZeroLeavesThePhase)
{
    garden->rainPhaseSpeed = 0.0f;
    garden->rainPhase = 1.0f;
    // With a speed of 0 the phase is left alone; with 0.1 it is set anew, and 0.2 becomes 0.5.
    garden->ApplyProgress();
    EXPECT_FLOAT_EQ(garden->rainPhase, 1.0f);
    garden->rainPhaseSpeed = 0.1f;
    garden->rainPhase = 0.2f;
    garden->ApplyProgress();
    EXPECT_FLOAT_EQ(garden->rainPhase, 0.5f);
}

} // namespace
