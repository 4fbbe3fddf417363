// The credits screen with the posts it leaves by: scenes that follow one
// another, object appearances that fade in and out, the leaves' hop once a
// run, clicks, the game's end that returns to the hall, the loop through the
// logo, the developer reload and settings that are missing.
#include "CreditsTestSupport.h"

#include "Screens/CreditsParticle.h"

namespace {

// With a pause of 0 the effect starts on the first update the object gets, so a running effect
// proves that the scene updated its object.
const char* const kOneSmoke =
    "<Object name=\"Chimney\" type=\"CreditsParticle\" timeScale=\"1\" x=\"0\" y=\"0\" yBound=\"0\" "
    "texID=\"CreditsProp\"><AddParameters nameEffect=\"CreditsSmoke\" pause=\"0\" needFinish=\"1\"/></Object>";

// name must be that of an object in the objects file, "Chimney" for kOneSmoke. Both times are in
// seconds.
std::string appearance(const std::string& name, float pause, float timeOnScreen)
{
    return "<Objects name=\"" + name + "\" pause=\"" + std::to_string(pause) + "\" timeOnScreen=\"" +
           std::to_string(timeOnScreen) + "\" yBound=\"0\"><Pos x=\"0\" y=\"0\"/></Objects>";
}

// With two way points current alternates: a new leaf has 1, one hop makes it 0 and a second makes
// it 1 again.
const char* const kTwoHopLeaf =
    "<Leaves><Leave texId=\"CreditsLeaf\"><Pos x=\"50\" y=\"50\" angle=\"0\"/><Pos x=\"80\" y=\"60\" angle=\"10\"/>"
    "</Leave></Leaves>";

// Runs the whole widget on settings written by each test. The messages sent by open bring it to
// the point where the logo appears; from there run steps the clock, and posted() shows what the
// screen asked for and empties the queue.
class CreditsScreen : public CreditsTest
{
protected:
    // The widget as its layer's script brings it up: textures and settings,
    // reset, and the logo started.
    std::unique_ptr<Credits> open(const std::string& settings, const std::string& objects = kOneSmoke)
    {
        // Both files must be there before the widget is made and the messages are sent, since that
        // is when they are read.
        WriteObjects(objects);
        WriteSettings(settings);
        auto credits = std::make_unique<Credits>("Credits", static_cast<const Core::XmlNode*>(nullptr));
        for (const char* m : {"FirstStartLayer", "Reset", "StartAppear"})
            credits->AcceptMessage(Message(m));
        return credits;
    }
    // Rounds up to whole steps, so 0.7 s becomes twelve steps, 0.75 s, and 1.2 s becomes 1.25 s.
    static void run(Credits& credits, float seconds, float step = 1.0f / 16.0f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            credits.Update(step);
    }
};

TEST_F(CreditsScreen, TheLogosArrivalStartsTheFirstSceneAndASceneWithoutBlocksEndsAtOnce)
{
    auto credits = open(Logo(0.5f) + "<Scene time=\"1\"/><Scene time=\"1\">" + Block("pause=\"0\"") + "</Scene>");
    ASSERT_EQ(credits->scenes.size(), 2u);
    // Exactly eight steps, the logo's half second. The arrival, the empty scene's end and the next
    // scene's start must all fit into them.
    run(*credits, 0.5f);
    EXPECT_EQ(credits->currentScene, 1u) << "the empty scene is over on its first update";
    EXPECT_EQ(credits->scenes[1].textBlocks[0].state, Credits::TextBlock::FlyingIn) << "and the next starts at once";
    EXPECT_TRUE(posted().empty());
}

TEST_F(CreditsScreen, AnObjectWithNoTimeOnScreenFadesInAndStraightOut)
{
    // The scene's 5 s are longer than everything watched here, so the scene cannot end in the
    // middle of a fade.
    auto credits = open(Logo(0.1f) + "<Scene time=\"5\">" + Block("pause=\"0\"") + appearance("Chimney", 0, 0) +
                        "</Scene>");
    run(*credits, 0.125f);
    Credits::SceneObject& entry = credits->scenes[0].sceneObjects.at(0);
    ASSERT_EQ(entry.state, Credits::SceneObject::FadingIn);
    float faded = 0.0f;
    // Two thirds of a second is 10.67 steps, so the measured time can match only to within one
    // step. The cap keeps a fade that never ends from hanging the test.
    while (entry.state == Credits::SceneObject::FadingIn && faded < 5.0f) {
        credits->Update(1.0f / 16.0f);
        faded += 1.0f / 16.0f;
    }
    EXPECT_NEAR(faded, 1.0f / 1.5f, 1.0f / 16.0f) << "a fade takes two thirds of a second";
    EXPECT_FLOAT_EQ(entry.alpha, 1.0f);
    ASSERT_EQ(entry.state, Credits::SceneObject::OnScreen);
    // OnScreen is still a state of its own with a time of 0: the object spends one update in it
    // before it fades out.
    credits->Update(1.0f / 16.0f);
    EXPECT_EQ(entry.state, Credits::SceneObject::FadingOut) << "leaves the screen on the next update";
    run(*credits, 0.7f);
    EXPECT_EQ(entry.state, Credits::SceneObject::Off);
    EXPECT_FLOAT_EQ(entry.alpha, 0.0f);
    auto& smoke = dynamic_cast<CreditsParticle&>(*credits->objects.at("Chimney"));
    EXPECT_FALSE(smoke.effects.proxies().empty()) << "the object ran while it showed";
}

TEST_F(CreditsScreen, TheLeavesHopOncePerRunEightTenthsOfASecondAfterTheScenesTime)
{
    // With a logo time of 0 the letters arrive on the first update, so the scene's clock starts
    // almost together with the test's.
    auto credits = open(Logo(0.0f) + "<Scene time=\"1\">" + Block("pause=\"0\"") + "</Scene>" + kTwoHopLeaf);
    ASSERT_EQ(credits->leaves.size(), 1u);
    Credits::Leaf& leaf = credits->leaves[0];
    credits->Update(1.0f / 16.0f); // the logo's letters arrive: the scene starts
    ASSERT_EQ(credits->scenes[0].textBlocks[0].state, Credits::TextBlock::FlyingIn);
    std::vector<float> hops;
    float t = 0.0f;
    for (; t < 3.2f; t += 1.0f / 16.0f) {
        credits->Update(1.0f / 16.0f);
        // A resting leaf stands at t = 1. After the first step of a hop t is 1/16 and after the
        // second 2/16, no longer below 1/8, so each hop is noted once.
        if (leaf.t < 1.0f / 8.0f)
            hops.push_back(credits->scenes[0].elapsed);
    }
    ASSERT_EQ(hops.size(), 1u) << "one hop per run";
    // The scene's time of 1 s plus the 0.8 s.
    EXPECT_NEAR(hops[0], 1.8f, 1.0f / 16.0f);
    // The run takes about 2.5 s (flight 1, hold 1, way back 0.5), the logo's fade 1 s, and the
    // next hop comes 1.8 s later, at about 5.3 s. By now 3.2 + 2.5 = 5.7 s have passed. One hop
    // alone would have left current at 0.
    run(*credits, 2.5f);
    EXPECT_EQ(leaf.current, 1u) << "the next run, through the logo, hops again: back to the second point";
}

TEST_F(CreditsScreen, TwoClicksPostOneExitAndAfterResetAClickPostsAgain)
{
    auto credits = open(Logo() + "<Scene time=\"1\">" + Block("pause=\"0\"") + "</Scene>");
    EXPECT_FALSE(credits->MouseDown(IPoint(500, 400))) << "the click is never taken";
    credits->MouseDown(IPoint(500, 400));
    // Reading the posts also empties the queue, so the check after "Reset" sees only the third
    // click.
    EXPECT_EQ(posted(), std::vector<std::string>{"Exit/"});
    credits->AcceptMessage(Message("Reset"));
    credits->MouseDown(IPoint(10, 10));
    EXPECT_EQ(posted(), std::vector<std::string>{"Exit/"});
}

TEST_F(CreditsScreen, AtTheGamesEndAClickReturnsToTheHallAndClearsTheRequest)
{
    auto credits = open(Logo() + "<Scene time=\"1\">" + Block("pause=\"0\"") + "</Scene>");
    // Set after the screen was opened: the value is looked at when the click comes. 19 is the
    // request that stands for the game's end.
    info().setLocalInt("ShowMinigameNow", 19);
    credits->MouseDown(IPoint(500, 400));
    EXPECT_EQ(posted(), std::vector<std::string>{"ExitToHall/"});
    // The default of -1 tells a value set to 0 from one that is absent.
    EXPECT_EQ(info().getLocalInt("ShowMinigameNow", -1), 0);
}

// The end of the last scene: at the game's end it returns to the hall; with
// any other value the logo fades and the round plays again.
TEST_F(CreditsScreen, TheEndOfTheLastSceneReturnsToTheHallOnlyAtTheGamesEnd)
{
    struct Case {
        int request;
        std::vector<std::string> posts;
        int after;
    };
    // Only 19 leads to the hall and is cleared to 0. The 4 must survive the round, which shows
    // that other requests are left alone.
    const Case cases[] = {{19, {"ExitToHall/"}, 0}, {4, {}, 4}, {0, {}, 0}};
    for (const Case& c : cases) {
        auto credits = open(Logo(0.0f) + "<Scene time=\"0\">" + Block("pause=\"0\"") + "</Scene>");
        info().setLocalInt("ShowMinigameNow", c.request);
        float t = 0.0f;
        // Stops on the first frame of the fade, because the checks below describe that moment: the
        // first scene is current again but its block has not started. The logo fades for 19 as
        // well, after the post.
        while (t < 10.0f && credits->logo->state != VelmoraLogo::Disappearing) {
            credits->Update(1.0f / 16.0f);
            t += 1.0f / 16.0f;
        }
        ASSERT_EQ(credits->logo->state, VelmoraLogo::Disappearing) << c.request;
        EXPECT_EQ(posted(), c.posts) << c.request;
        EXPECT_EQ(info().getLocalInt("ShowMinigameNow", -1), c.after) << c.request;
        EXPECT_EQ(credits->currentScene, 0u);
        EXPECT_EQ(credits->scenes[0].textBlocks[0].state, Credits::TextBlock::Idle) << "waits for the logo";
        // 1.25 s covers the fade of 1 s and the letters, which take no time; the first block's
        // flight of 1 s is then still under way.
        run(*credits, 1.2f);
        EXPECT_EQ(credits->scenes[0].textBlocks[0].state, Credits::TextBlock::FlyingIn)
            << c.request << ": the faded logo played again and started the first scene";
    }
}

TEST_F(CreditsScreen, InDeveloperModeKReadsTheSettingsAgainAndRestartsTheLogo)
{
    auto credits = open(Logo() + "<Scene time=\"1\">" + Block("pause=\"0\"") + "</Scene>");
    // The file changes under a widget that has already read one scene, so the number of scenes
    // shows whether it was read again.
    WriteSettings(Logo() + "<Scene time=\"1\"/><Scene time=\"2\"/><Scene time=\"3\"/>");
    // 107 is the code of "k" and 108 that of "l". The right key outside developer mode and the
    // wrong key inside it must both change nothing.
    credits->AcceptMessage(Message("KeyPress", "107"));
    EXPECT_EQ(credits->scenes.size(), 1u) << "only in developer mode";
    info().setBool("DevMode", true);
    credits->AcceptMessage(Message("KeyPress", "108"));
    EXPECT_EQ(credits->scenes.size(), 1u);
    credits->AcceptMessage(Message("KeyPress", "107"));
    EXPECT_EQ(credits->scenes.size(), 3u);
    EXPECT_EQ(credits->logo->state, VelmoraLogo::Appearing);
    clear();
    credits->Draw(); // the developer's mouse line
}

TEST_F(CreditsScreen, WithoutItsSettingsTheScreenShowsItsFrameAndAClickStillLeaves)
{
    struct Case {
        const char* what;
        std::string settings;
        // A piece of the expected log line: the file's name when it cannot be read, the missing
        // element when it can.
        const char* logged;
    };
    const Case cases[] = {{"no file", "", "Credits_Settings.xml"},
                          {"broken", "<Credits><Scene", "Credits_Settings.xml"},
                          {"no scene", Logo(), "has no \"Scene\""},
                          {"no logo", "<Scene time=\"1\"/>", "has no \"VelmoraLogo\""}};
    for (const Case& c : cases) {
        WriteObjects("");
        // Empty settings mean no file at all. The broken text, the only one that begins with "<C",
        // is written as it stands; the others get the root element they need to be read.
        if (c.settings.empty())
            std::filesystem::remove(folder->file(Credits::kSettingsFile));
        else
            WriteAll(folder->file(Credits::kSettingsFile), c.settings.front() == '<' && c.settings[1] == 'C'
                                                                ? c.settings
                                                                : "<Credits>" + c.settings + "</Credits>");
        Credits credits("Credits", static_cast<const Core::XmlNode*>(nullptr));
        // "StartScence" asks for the scenes directly, so starting them must also work where there
        // are none.
        for (const char* m : {"FirstStartLayer", "Reset", "StartAppear", "StartScence"})
            credits.AcceptMessage(Message(m));
        run(credits, 2.0f);
        clear();
        credits.Draw();
        EXPECT_NE(logged().find(c.logged), std::string::npos) << c.what << "\n" << logged();
        credits.MouseDown(IPoint(1, 1));
        EXPECT_EQ(posted(), std::vector<std::string>{"Exit/"}) << c.what;
    }
}

TEST_F(CreditsScreen, AMissingTextIsToldOnceNotEveryFrame)
{
    std::string block = Block("pause=\"0\"");
    // Replaces the seven characters of the empty text attribute that Block writes with the name of
    // a text that does not exist.
    block.replace(block.find("text=\"\""), 7, "text=\"CreditsNoSuchText\"");
    auto credits = open(Logo(0.0f) + "<Scene time=\"1\">" + block + "</Scene>");
    // Forty frames are 2.5 s, so the block is drawn on its flight, in its hold and on its way
    // back, with one line in the log for all of it.
    for (int frame = 0; frame < 40; ++frame) {
        credits->Update(1.0f / 16.0f);
        credits->Draw();
    }
    EXPECT_EQ(count(logged(), "Not found text: CreditsNoSuchText"), 1u) << logged();
}

TEST_F(CreditsScreen, AWaveLayerTooSmallToWaveIsToldAndLeftOut)
{
    const std::string leave = "textureId=\"CreditsProp\" minShift=\"0\" maxShift=\"0\" minSpeed=\"1\" "
                              "maxSpeed=\"1\" useColor=\"true\" countRows=\"3\" x=\"0\" y=\"0\"";
    // The layers differ in their columns: 1 x 3 vertices is refused and 3 x 3 is kept. "up"
    // differs too, which lets the test tell which one stayed.
    auto credits = open(Logo() + "<Scene time=\"1\"/><Fon><Leave up=\"true\" countCols=\"1\" " + leave +
                        "/><Leave up=\"false\" countCols=\"3\" " + leave + "/></Fon>");
    ASSERT_EQ(credits->backLayers.size(), 1u);
    EXPECT_FALSE(credits->backLayers[0].up) << "the one that can wave stays";
    EXPECT_EQ(count(logged(), "1 x 3 vertices is too small"), 1u) << logged();
    run(*credits, 1.0f); // both shifts 0 and shading on: no 0 / 0
    clear();
    credits->Draw();
}

} // namespace
