// Tom's settings file: his fall, hen-chase, hen-talk and tutorial places,
// his gaits' speeds, and a reload that replaces what the file held before;
// a file that cannot be read changes nothing.
#include "TomTestSupport.h"

namespace {

using TomSettings = TomTest;

// Writes settings files, lets a TestTom read them and compares the lists he holds with what the
// file said. He reads the file once when he is made, and again on the "LoadSettings" message or a
// direct call. A reload replaces what was there, but only if the file can be read. This block
// holds one or two entries for each kind of place and one state weight; the second fall point
// leaves out Pos3 on purpose.
const char* const kPlaces =
    "<FallPoints>"
    "<Point name='Coop' arrow='1'><Pos1 x='10' y='20'/><Pos2 x='30' y='40'/><Pos3 x='50' y='60'/></Point>"
    "<Point name='Coop' arrow='3'><Pos1 x='1' y='2'/><Pos2 x='3' y='4'/></Point>"
    "</FallPoints>"
    "<CatchChickenPoints><Point name='Round' nameFallPoint='Coop' nameFallPoint2='Pond' state='poChasovoy' "
    "numRound='2' arrowFall='1' arrowFall2='6'><PosWalk x='100' y='110'/><PosSlink x='120' y='130'/>"
    "<PosChicken x='140' y='150'/></Point></CatchChickenPoints>"
    "<TalkWithChickenPoints><Point name='Chat' arrowTom='2' arrowChicken='6'><PosTom x='5' y='6'/>"
    "<PosChicken x='7' y='8'/></Point></TalkWithChickenPoints>"
    "<StateProbability><State name='Sitting' probability='2'/></StateProbability>";

TEST_F(TomSettings, ThePlacesOfHisBehavioursAreReadInFileOrderWithAnAbsentThirdPointAtMinusOne)
{
    writeSettings(TomSettingsXml("<WalkAnimV><WalkAnimVOne v='75'/><WalkAnimVOne v='60'/></WalkAnimV>"
                                 "<RunAnimV><RunAnimVOne v='200'/></RunAnimV>"
                                 "<Train><Point name='TrainHello' x='300' y='310' arrow='5'/></Train>",
                                 kPlaces));
    // The file has to be in place by now, because he loads it while he is being made.
    TestTom tom;
    ASSERT_EQ(tom.GetFallPoints().size(), 2u);
    const FallPoint& first = tom.GetFallPoints()[0];
    EXPECT_EQ(first.name, "Coop");
    EXPECT_EQ(first.arrow, 1);
    EXPECT_EQ(first.pos1, IPoint(10, 20));
    EXPECT_EQ(first.pos2, IPoint(30, 40));
    EXPECT_EQ(first.pos3, IPoint(50, 60));
    // Minus one stands for an absent third point, which a fall takes as having no end point of its
    // own to slide to.
    EXPECT_EQ(tom.GetFallPoints()[1].pos3, IPoint(-1, -1)) << "no Pos3";

    ASSERT_EQ(tom.GetCatchChickenPoints().size(), 1u);
    const CatchChickenPoint& chase = tom.GetCatchChickenPoints()[0];
    EXPECT_EQ(chase.nameFallPoint2, "Pond");
    EXPECT_EQ(chase.state, "poChasovoy");
    EXPECT_EQ(chase.numRound, 2);
    EXPECT_EQ(chase.arrowFall2, 6);
    EXPECT_EQ(chase.posSlink, IPoint(120, 130));
    EXPECT_EQ(chase.posChicken, IPoint(140, 150));

    ASSERT_EQ(tom.GetTalkWithChickenPoints().size(), 1u);
    EXPECT_EQ(tom.GetTalkWithChickenPoints()[0].arrowChicken, 6);
    EXPECT_EQ(tom.GetTalkWithChickenPoints()[0].posChicken, IPoint(7, 8));

    // Train points are kept by name, not in a list, so presence is checked before at() would
    // throw.
    ASSERT_EQ(tom.GetTrainPoints().count("TrainHello"), 1u);
    EXPECT_EQ(tom.GetTrainPoints().at("TrainHello").point, IPoint(300, 310));
    EXPECT_EQ(tom.GetTrainPoints().at("TrainHello").arrow, 5);

    // The rates keep the file's order, and their number follows the file.
    EXPECT_EQ(tom._walkAnimRates, (std::vector<float>{75.0f, 60.0f}));
    EXPECT_EQ(tom._runAnimRates, (std::vector<float>{200.0f}));
    ASSERT_EQ(tom._randomActions.count("Sitting"), 1u);
    EXPECT_FLOAT_EQ(tom._randomActions.at("Sitting").weight, 2.0f);
}

TEST_F(TomSettings, AReloadReplacesEveryListAndAnUnreadableFileKeepsThem)
{
    writeSettings(TomSettingsXml("<Train><Point name='A' x='1' y='1' arrow='1'/></Train>", kPlaces));
    TestTom tom;
    // The second file leaves out the hen places and the state weights altogether, so the test
    // shows that lists missing from a new file are emptied and not kept.
    writeSettings(TomSettingsXml("<Train><Point name='B' x='2' y='2' arrow='2'/></Train>",
                                 "<FallPoints><Point name='Pond' arrow='2'><Pos1 x='0' y='0'/>"
                                 "<Pos2 x='0' y='0'/></Point></FallPoints>"));
    // The reload goes through the message here, and through the method itself further down.
    tom.AcceptMessage(Message("LoadSettings"));
    ASSERT_EQ(tom.GetFallPoints().size(), 1u);
    EXPECT_EQ(tom.GetFallPoints()[0].name, "Pond");
    EXPECT_TRUE(tom.GetCatchChickenPoints().empty());
    EXPECT_TRUE(tom.GetTalkWithChickenPoints().empty());
    EXPECT_EQ(tom.GetTrainPoints().count("A"), 0u);
    EXPECT_EQ(tom.GetTrainPoints().count("B"), 1u);
    EXPECT_TRUE(tom._randomActions.empty());

    // The tags are never closed, so the parse fails. The old lists must not be cleared before that
    // is known, and the log names the file.
    writeSettings("<Tom><Behaviour>");
    tom.LoadSettings();
    EXPECT_EQ(tom.GetFallPoints().size(), 1u) << "a broken file leaves the settings as they were";
    EXPECT_TRUE(logHas("Tom_Settings.xml"));
}

TEST_F(TomSettings, AHandObjectWithFewerThanEightPicturesIsToldAndStillHasEight)
{
    writeSettings(TomSettingsXml("<PeopleObjects><Object name='Ball'><StartPos x='4' y='5'/>"
                                 "<ProjectTexture id='BallA'/><ProjectTexture id='BallB'/></Object>"
                                 "</PeopleObjects>"));
    TestTom tom;
    ASSERT_EQ(tom._handObjects.count("Ball"), 1u);
    EXPECT_EQ(tom._handObjects.at("Ball").position, IPoint(4, 5));
    // Two pictures are given, yet the list is filled up to eight entries, so a lookup by any
    // direction from 0 to 7 stays within it.
    EXPECT_EQ(tom._handObjects.at("Ball").projectTextures.size(), 8u);
    // The shortage is still told in the log, with the number found.
    EXPECT_TRUE(logHas("has 2 of its 8 pictures"));
}

} // namespace
