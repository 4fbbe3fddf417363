// The second group of the hall's fittings: the hay's delayed fade, the
// surreal picture bought once, the gramophone's tunes in turn and the
// script's music after them, and the edges of the bowl's and the coop's
// hover.
#include <lua.hpp>

#include "Hall/FittingSupport.h"
#include "Hall/HallCoop.h"
#include "Hall/HallDogBowl.h"
#include "Hall/HallGrammophone.h"
#include "Hall/HallLeaves.h"
#include "Hall/HallPaintBox.h"
#include "Hall/HallSeno.h"
#include "Hall/HallSurrealism.h"
#include "Hall/HayObject.h"
#include "Scene/FittingsTestSupport.h"
#include "Support/GameScripting.h"

namespace {

// Progress below zero is the delay. It starts at -0.5, reaches 0 after half a second and then
// gains 0.7 in a tenth of a second. Another 0.05 s would bring 1.05, which is capped at 1 as the
// state turns to shown.
TEST(HallHay, AShowWhileAppearingChangesNothingAndTheHayIsFullAboutAFifthOfASecondAfterItsDelay)
{
    XmlText xml("<Object type='HayObject' texID='' x='0' y='0' yBound='0'/>");
    HayObject hay(xml.root(), "Cowhouse_Hay_first");
    hay.AcceptMessage(Message("ShowHay"));
    EXPECT_EQ(hay.state, HayObject::kAppearing);
    hay.Update(0.3f);
    hay.AcceptMessage(Message("ShowHay"));
    // A second show that restarted the delay would put the progress back to -0.5. It stays at
    // -0.2, which is -0.5 plus the 0.3 s already passed.
    EXPECT_NEAR(hay.buyProgress, -0.2f, 1e-5f);
    hay.Update(0.2f);
    EXPECT_NEAR(hay.buyProgress, 0.0f, 1e-5f);
    hay.Update(0.1f);
    EXPECT_EQ(hay.state, HayObject::kAppearing);
    EXPECT_NEAR(hay.buyProgress, 0.7f, 1e-5f);
    hay.Update(0.05f);
    EXPECT_EQ(hay.state, HayObject::kShown);
    EXPECT_FLOAT_EQ(hay.buyProgress, 1.0f);
    hay.AcceptMessage(Message("HideHay"));
    EXPECT_EQ(hay.state, HayObject::kHidden);
}

TEST(HallSurreal, BuyingAShownPictureDoesNothing)
{
    GameScope game;
    FittingSounds sounds({"BuySurrealism"});
    XmlText xml("<Object type='Surrealism' texID='' x='0' y='0' yBound='0'/>");
    HallSurrealism picture(xml.root(), "Surrealism");
    picture.AcceptMessage(Message("BuySurrealism"));
    EXPECT_EQ(picture.state, HallSurrealism::kShown);
    EXPECT_TRUE(picture.buying);
    EXPECT_EQ(game.info.getLocalInt("StateSurreal", 0), 1);
    EXPECT_EQ(sounds.voices("BuySurrealism"), 1);

    // The flag is cleared by hand so that a second purchase, if it began, would show by setting it
    // again. The sound count, still 1, tells the same.
    picture.buying = false;
    picture.AcceptMessage(Message("BuySurrealism"));
    EXPECT_FALSE(picture.buying);
    EXPECT_EQ(sounds.voices("BuySurrealism"), 1);
    picture.AcceptMessage(Message("HideSurrealism"));
    EXPECT_EQ(picture.state, HallSurrealism::kHidden);
}

TEST(HallPaintBoxTest, ShowingAndHidingIsKeptInThePlayersState)
{
    GameScope game;
    XmlText xml("<Object type='PaintBox' texID='' x='0' y='0' yBound='0'/>");
    HallPaintBox box(xml.root(), "PaintBox");
    box.AcceptMessage(Message("ShowBox"));
    EXPECT_EQ(box.shown, 1);
    // The default passed is the opposite of the value expected, 0 here and 1 after hiding, so an
    // entry that was never written fails the check.
    EXPECT_EQ(game.info.getLocalInt("StatePaintBox", 0), 1);
    box.AcceptMessage(Message("HideBox"));
    EXPECT_EQ(box.shown, 0);
    EXPECT_EQ(game.info.getLocalInt("StatePaintBox", 1), 0);
}

class HallGramophone : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come first, since the chunk below runs in Core::MainLuaState.
        EnsureGameScripting();
        // Setting the counter to 0 in the chunk gives every test a fresh count, even when the Lua
        // state lives on from one test to the next.
        ASSERT_EQ(luaL_dostring(Core::MainLuaState,
                                "nextTracks = 0 function StartNextGardenTrack() nextTracks = nextTracks + 1 end"),
                  LUA_OK);
        XmlText xml("<Object type='Grammophone' texID='' x='10' y='20' yBound='0' effPlay='Notes'>"
                    "<PlayPos x='5' y='6'/></Object>");
        // The XML text is gone when SetUp returns, so the gramophone must have read all it needs
        // in its constructor.
        gramophone = std::make_unique<HallGrammophone>(xml.root(), "Grammophone");
    }
    static int NextTracks()
    {
        lua_getglobal(Core::MainLuaState, "nextTracks");
        const int n = static_cast<int>(lua_tointeger(Core::MainLuaState, -1));
        // Takes the pushed value off again, so that repeated calls do not fill the Lua stack.
        lua_pop(Core::MainLuaState, 1);
        return n;
    }
    // Frames of the gramophone, its effects and the sound manager.
    void run(float seconds, float dt = 0.05f)
    {
        // The small margin keeps rounding in the summed steps from adding a frame: one second at
        // 0.05 is 20 frames, not 21.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            // The gramophone goes first and the sound manager last, so a tune that ends in one
            // frame is noticed by the gramophone in the next. A test must run at least one frame
            // more than the sound lasts.
            gramophone->Update(dt);
            gramophone->effects.DrawAll();
            effects.update(dt);
            MM::Manager::Instance().Update(dt);
        }
    }

    GameScope game;
    FittingEffects effects{{}, {"Notes"}};
    FittingSounds sounds{{"BuyGramm", "Gramm0", "Gramm1", "Gramm2"}};
    // Declared last and so destroyed first, while the sounds, effects and game info it works with
    // still exist.
    std::unique_ptr<HallGrammophone> gramophone;
};

TEST_F(HallGramophone, BoughtOnceItStandsInTheHallAndIsRememberedAsBought)
{
    EXPECT_EQ(gramophone->state, HallGrammophone::kAbsent);
    gramophone->AcceptMessage(Message("BuyGramm"));
    EXPECT_EQ(gramophone->state, HallGrammophone::kPresent);
    EXPECT_TRUE(gramophone->buying);
    EXPECT_TRUE(game.info.getLocalBool("Gramm", false));
    gramophone->AcceptMessage(Message("BuyGramm"));
    // The gramophone already stands in the hall, so the second purchase plays no second sound.
    EXPECT_EQ(sounds.voices("BuyGramm"), 1);
    gramophone->AcceptMessage(Message("Disappear"));
    EXPECT_EQ(gramophone->state, HallGrammophone::kAbsent);
    EXPECT_FALSE(game.info.getLocalBool("Gramm", true));
}

TEST_F(HallGramophone, TheNextTuneIsPlayedInTurnEachTimeItIsStartedAgain)
{
    gramophone->AcceptMessage(Message("Visible"));
    std::vector<std::string> played;
    // Four rounds for three tunes, so that the step from the last one back to "Gramm0" is seen.
    for (int i = 0; i < 4; ++i) {
        gramophone->AcceptMessage(Message("PlayNextGramm"));
        ASSERT_EQ(gramophone->state, HallGrammophone::kPlaying);
        EXPECT_EQ(gramophone->Query(Message("IsOn")).getPublisher(), "Yes");
        // Each tune that is sounding is noted. If the last round's tune had not stopped, it would
        // be listed again and the final list would have more than four entries.
        for (int n = 0; n < 3; ++n)
            if (sounds.voices("Gramm" + std::to_string(n)) > 0)
                played.push_back("Gramm" + std::to_string(n));
        // The last tune's notes may still be dying away beside the new ones.
        ASSERT_TRUE(HallFitting::Holds(gramophone->effects, gramophone->playingEffect));
        // The gramophone's place plus its PlayPos: 10 + 5 and 20 + 6.
        EXPECT_EQ(gramophone->playingEffect->getPosition(), FPoint(15, 26));
        // The second press fades the tune out; the update sees it end.
        gramophone->AcceptMessage(Message("PlayNextGramm"));
        // The press itself does not change the state, as the tune is still heard while it fades.
        // The change comes from a later update that finds the voice gone.
        EXPECT_EQ(gramophone->state, HallGrammophone::kPlaying);
        run(1.0f);
        EXPECT_EQ(gramophone->state, HallGrammophone::kPresent);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Gramm0", "Gramm1", "Gramm2", "Gramm0"}));
    // One call for each of the four tunes ended, so a fade by the player's press hands back to the
    // script as well.
    EXPECT_EQ(NextTracks(), 4);
}

TEST_F(HallGramophone, ATuneThatEndsByItselfHandsBackToTheScriptsMusicOnce)
{
    gramophone->AcceptMessage(Message("Visible"));
    gramophone->AcceptMessage(Message("PlayGramm"));
    run(0.5f);
    EXPECT_EQ(gramophone->state, HallGrammophone::kPlaying);
    EXPECT_EQ(NextTracks(), 0);
    // The device plays in real time: the tune's end is brought forward.
    MM::Manager::Instance().StopSample(gramophone->musicVoice);
    run(0.1f);
    EXPECT_EQ(gramophone->state, HallGrammophone::kPresent);
    EXPECT_EQ(NextTracks(), 1);
    run(1.0f);
    // The hand-over belongs to the change from playing to present. Twenty more frames in the
    // present state must not start further tracks.
    EXPECT_EQ(NextTracks(), 1);
    EXPECT_EQ(gramophone->Query(Message("IsOn")).getPublisher(), "No");
}

TEST(HallHover, ThePictureEdgesAndTheCoopsZoneEdgesAreNotOver)
{
    GameScope game;
    FileMask("hh-bowl", 40, 20);
    // The fractional place is cut to 100 before the test: with 100.7 kept, the right edge would be
    // 140.7 and x = 140 would still be over.
    XmlText bowlXml("<Object type='DogBowl' texID='hh-bowl' x='100.7' y='50' yBound='0' activeObject='true'/>");
    HallDogBowl bowl(bowlXml.root(), "DogBowl");
    XmlText senoXml("<Object type='Seno' texID='hh-bowl' x='100' y='50' yBound='0'/>");
    HallSeno seno(senoXml.root(), "Seno");
    // The basket's width and height are read as its right and bottom edges, not as sizes. The zone
    // therefore ends at 260 and 340, where true sizes would take it to 460 and 640.
    XmlText coopXml("<Object type='Coop' texID='' x='0' y='0' yBound='0'>"
                    "<basket x='200' y='300' width='260' height='340'/></Object>");
    HallCoop coop(coopXml.root(), "Coop");
    struct Case
    {
        GardenObject* object;
        IPoint mouse;
        bool over;
    };
    // The edges themselves are outside. For the bowl, 40 pixels wide at 100, that leaves 101 to
    // 139. The hay's zone is narrower than its picture and ends at 115, so 114 is over and 115 is
    // not, with the same 40-pixel picture.
    const Case cases[] = {
        {&bowl, IPoint(100, 60), false}, {&bowl, IPoint(101, 60), true},  {&bowl, IPoint(139, 60), true},
        {&bowl, IPoint(140, 60), false}, {&bowl, IPoint(120, 50), false}, {&seno, IPoint(114, 60), true},
        {&seno, IPoint(115, 60), false}, {&coop, IPoint(200, 320), false}, {&coop, IPoint(201, 320), true},
        {&coop, IPoint(259, 339), true},  {&coop, IPoint(260, 320), false}, {&coop, IPoint(230, 340), false},
    };
    for (const Case& c : cases) {
        // The prefix picks googletest's message class, since the plain name is the game's Message
        // in this file.
        SCOPED_TRACE(testing::Message() << c.object->name << " at " << c.mouse.x << ", " << c.mouse.y);
        c.object->MouseMove(c.mouse);
        EXPECT_EQ(c.object->IsUnderMouse(), c.over);
    }
    // Only an active object is highlighted; the coop always follows.
    bowl.MouseMove(IPoint(110, 60));
    // This point is over both the bowl and the hay. They differ in the activeObject attribute,
    // which just the bowl's XML sets.
    seno.MouseMove(IPoint(110, 60));
    coop.MouseMove(IPoint(230, 320));
    EXPECT_TRUE(bowl.IsHighlighted());
    EXPECT_FALSE(seno.IsHighlighted());
    EXPECT_TRUE(coop.IsHighlighted());
}

TEST(HallLeavesTest, ItsLeavesComeFromTheFileAndWhatItSavesReadsBack)
{
    GameScope game;
    XmlText xml("<Object type='HallLeaves' name='Vine' texID='hl-main' x='10' y='20' yBound='0'>"
                "<Leave name='Leaf1' type='Leaves' texID='hl-leaf' x='30' y='40' yBound='0'>"
                "<AddParameters amplitude='1' time_scale='1'/></Leave>"
                "<Leave name='Leaf2' type='Leaves' texID='hl-leaf' x='50' y='40' yBound='0'>"
                "<AddParameters amplitude='1' time_scale='1'/></Leave></Object>");
    HallLeaves vine(xml.root(), "Vine");
    // Must stop the test on failure, because the next line reads the second leaf.
    ASSERT_EQ(vine.leaves.size(), 2u);
    EXPECT_EQ(vine.leaves[1]->name, "Leaf2");
    EXPECT_FALSE(vine.activeObject);
    EXPECT_EQ(vine.GetRect(), IRect(10, 20, 70, 70));
    const std::string saved = Saved(vine);
    XmlText again(saved);
    HallLeaves copy(again.root(), "Vine");
    EXPECT_EQ(copy.leaves.size(), 2u);
    EXPECT_EQ(copy.textureId, "hl-main");
    // Comparing the two saved texts as a whole catches whatever is written but not read back. What
    // the first save leaves out would be missing from both, which is why the count and the texture
    // are checked on their own.
    EXPECT_EQ(Saved(copy), saved);
}

} // namespace
