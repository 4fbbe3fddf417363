// The animals' settings file: the dog's element with its objects, offsets
// and ball points, the hens' element with their points, and a file that
// cannot be read leaving what the dog held.
#include "DogTestSupport.h"

namespace {

// A ball lying at (10, 20) with eight textures; the tests below count on these numbers.
const char* const kBallObject =
    "<Object name='Ball'><StartPos x='10' y='20'/>"
    "<ProjectTexture id='B0'/><ProjectTexture id='B1'/><ProjectTexture id='B2'/><ProjectTexture id='B3'/>"
    "<ProjectTexture id='B4'/><ProjectTexture id='B5'/><ProjectTexture id='B6'/><ProjectTexture id='B7'/>"
    "</Object>";

// Adds nothing to DogTest, whose SetUp has already written a file with three ball points. Tests
// overwrite that file before they make the dog, because the dog reads it when constructed.
class DogSettings : public DogTest
{
};

TEST_F(DogSettings, TheDogsElementFillsItsFieldsFirstOfANameKept)
{
    // Has other coordinates and no textures, so either would show if it replaced the first one.
    const std::string second = "<Object name='Ball'><StartPos x='99' y='99'/></Object>";
    writeSettings(AnimalSettingsXml(
        std::string(kBallObject) + second +
        "<AnimOffset name='Dog_Sit1'><Offset x='-5' y='7'/></AnimOffset>"
        "<AnimOffset name='Dog_Sit2'><Offset x='-5' y='7'/><OffsetMirror x='4' y='8'/></AnimOffset>"
        "<AnimOffset name='Dog_Sit1'><Offset x='1' y='1'/></AnimOffset>" +
        ThreeBallPoints()));
    TestDog dog;
    // Has to come before the lookups, since operator[] on the map would quietly add an empty ball.
    ASSERT_EQ(dog._handObjects.count("Ball"), 1u);
    EXPECT_EQ(dog._handObjects["Ball"].position, IPoint(10, 20)) << "a second Object of a name changes nothing";
    EXPECT_EQ(dog._handObjects["Ball"].projectTextures.size(), 8u);
    // The pair holds the offset for the plain drawing and then the one for the mirrored drawing.
    EXPECT_EQ(dog._animOffsets["Dog_Sit1"], std::make_pair(IPoint(-5, 7), IPoint(-5, 7)))
        << "without OffsetMirror the mirrored drawing takes the same offset; the first of a name stays";
    EXPECT_EQ(dog._animOffsets["Dog_Sit2"], std::make_pair(IPoint(-5, 7), IPoint(4, 8)));
    ASSERT_EQ(dog.GetBallPoints().size(), 3u);
    const struct
    {
        IPoint position;
        int arrow, yBound;
    } expected[] = {{IPoint(100, 100), 1, 30}, {IPoint(300, 120), 2, 0}, {IPoint(200, 400), 5, 60}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dog.GetBallPoints()[i].position, expected[i].position) << i;
        EXPECT_EQ(dog.GetBallPoints()[i].arrow, expected[i].arrow) << i;
        EXPECT_EQ(dog.GetBallPoints()[i].yBound, expected[i].yBound) << i << ": no yBound reads 0";
    }
}

TEST_F(DogSettings, HeFetchesTheBallTheSettingsLayDownFacingArrowOne)
{
    writeSettings(AnimalSettingsXml(std::string(kBallObject) + ThreeBallPoints()));
    TestDog dog;
    // The scene places the ball at (0, 0) while the settings say (10, 20), so the target of the
    // walk shows which of the two is used.
    GardenObject ball(XmlText("<Object name='Ball' x='0' y='0'/>").root(), "Ball");
    GardenObjectMap scene{{"Ball", &ball}};
    dog.LinkObjects(scene);
    EXPECT_EQ(dog._handObjects["Ball"].placement, 1);

    // Fetching is two actions, the walk to the ball and then taking it up; the order matters, as
    // the second plays where the first ends.
    dog.GoTakeBall();
    ASSERT_EQ(dog.actions().size(), 2u);
    const PersonAction& walk = dog.actions()[0];
    EXPECT_EQ(walk.kind, PersonAction::kWalk);
    EXPECT_EQ(walk.target, IPoint(10, 20)) << "where the settings lay the ball";
    EXPECT_EQ(walk.arrow, 1) << "facing the ball, not bent down beside it";
    EXPECT_EQ(dog.actions()[1].animationName, "Dog_TakeBall");

    // A scene ball the settings do not name is faced the same way.
    writeSettings(AnimalSettingsXml(ThreeBallPoints()));
    // Only a new dog sees the rewritten file; the one above keeps what it has read. The scene and
    // its ball are used again.
    TestDog unnamed;
    unnamed.LinkObjects(scene);
    EXPECT_EQ(unnamed._handObjects["Ball"].placement, 1);
}

TEST_F(DogSettings, TheHensReadTheirPointsAndNotTheDogs)
{
    // The hens' element gets ball points on purpose, to show that they are passed over, and the
    // dog's own stand beside it to show that the two elements are not mixed.
    writeSettings(AnimalSettingsXml(
        ThreeBallPoints(), "<WalkAnimV><WalkAnimVOne v='2.5'/></WalkAnimV><RunAnimV/>"
                           "<Roost><Point x='1.5' y='2'/><Point x='3' y='4'/></Roost>"
                           "<Land><Point x='5' y='6'/></Land><Run><Point x='7' y='8' z='9.5'/></Run>"
                           "<BallPoints><Point x='1' y='1' arrow='1'/></BallPoints>"));
    AnimalSettings hen;
    ASSERT_TRUE(hen.Read("Chicken"));
    // The sizes are asserted first because the points are then read by index.
    ASSERT_EQ(hen.roostPoints.size(), 2u);
    EXPECT_FLOAT_EQ(hen.roostPoints[0].x, 1.5f);
    EXPECT_FLOAT_EQ(hen.roostPoints[1].y, 4.0f);
    ASSERT_EQ(hen.landPoints.size(), 1u);
    ASSERT_EQ(hen.runPoints.size(), 1u);
    EXPECT_FLOAT_EQ(hen.runPoints[0].z, 9.5f);
    EXPECT_EQ(hen.walkRates, std::vector<float>{2.5f});
    EXPECT_TRUE(hen.ballPoints.empty()) << "the hens read no ball points";

    // The same file read under the other name: ball points are found, and none of the hens' points
    // leak in.
    AnimalSettings dog;
    ASSERT_TRUE(dog.Read("Dog"));
    EXPECT_TRUE(dog.roostPoints.empty() && dog.landPoints.empty() && dog.runPoints.empty());
    EXPECT_EQ(dog.ballPoints.size(), 3u);
}

TEST_F(DogSettings, AFileWithoutTheDogKeepsWhatItHeldAndAReloadKeepsTheBallLinked)
{
    writeSettings(AnimalSettingsXml(std::string(kBallObject) + ThreeBallPoints()));
    TestDog dog;
    GardenObject ball(XmlText("<Object name='Ball' x='0' y='0'/>").root(), "Ball");
    GardenObjectMap scene{{"Ball", &ball}};
    dog.LinkObjects(scene);
    // The mouth of a dog facing 1 is 33 and 23 less than its position, so the ball laid at (10,
    // 20) ends up at (-23, -3).
    EXPECT_FLOAT_EQ(ball.x, 10.0f - 33.0f) << "the linked ball lies before the mouth of a dog facing 1";
    EXPECT_FLOAT_EQ(ball.y, 20.0f - 23.0f);
    EXPECT_FLOAT_EQ(ball.yBound, 500.0f);

    dog.AcceptMessage(Message("LoadSettings"));
    // The file knows nothing of scene objects, so a reload that simply replaced the entries would
    // lose the link and leave the dog moving no ball at all.
    EXPECT_EQ(dog._handObjects["Ball"].sceneObject, &ball) << "a reload keeps the ball's scene object";

    // A readable file that lacks the dog. The three points from the first reading must survive it,
    // and the lack is logged.
    writeSettings("<Animals><Chicken/></Animals>");
    dog.AcceptMessage(Message("LoadSettings"));
    EXPECT_EQ(dog.GetBallPoints().size(), 3u) << "no Dog element: nothing is replaced";
    EXPECT_TRUE(logHas("Animal_Settings.xml has no \"Dog\""));
}

} // namespace
