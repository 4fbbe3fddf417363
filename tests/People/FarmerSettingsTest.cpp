// The farmer's settings file: what a reload replaces, the random-action
// tables in file order, the drop points' depths, the talk actions and the
// duplicate phrase, the tutorial places, his hand objects and their link to
// the scene's objects, and a file that is missing or lacks a container.
#include <functional>

#include "App/PersonSet.h"
#include "FarmerTestSupport.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"

namespace {

using FarmerSettings = FarmerTest;

// Settings with one entry in every list and map, named (or numbered) by
// the tag, so that a reload can be told from what it replaced.
std::string TaggedSettings(const std::string& tag, int n)
{
    // Entries that have no name carry the number instead, as a position, a weight, a rate or an
    // arrow.
    const std::string num = std::to_string(n);
    const std::string point = "<Point name='" + tag + "'><IPoint x='" + num + "' y='2' arrow='3'/></Point>";
    std::string rates;
    // Five equal rates are written, so a reload that added to the list instead of replacing it
    // would leave ten.
    for (int i = 0; i < 5; ++i)
        rates += "<WalkAnimVOne v='" + num + "'/>";
    // The keys are the container names that FarmerSettingsXml asks for. "top" and "Behaviour" are
    // put in as they are, without an element around them, so those two bring their own.
    return FarmerSettingsXml({
        {"top", "<ContinueAnimForText><IdleAnim name='" + tag + "'/></ContinueAnimForText>"
                "<PeopleObjects><Object name='" + tag + "'><StartPos x='1' y='1'/></Object></PeopleObjects>"},
        {"WalkAnimV", rates},
        {"Vedro", point},
        {"Box", point},
        {"Basket", point},
        {"Hay", point},
        {"Other", "<Point x='" + num + "' y='1' arrow='1'/>"},
        {"StayPoint", "<Point namePoint='" + tag + "'/>"},
        {"FeedHen", "<IPoint namePoint='" + tag + "' x='1' y='1' arrow='7'/><FeedHenPath name='" + tag +
                        "'><IPoint x='0' y='0'/><IPoint x='10' y='0'/></FeedHenPath>"},
        {"ActiveTalking", "<Any><Phrase namePhrase='" + tag + "'><Actions/></Phrase></Any>"},
        {"PackTalking", "<Phrase idPhrase='" + tag + "'><Text id='T1'/></Phrase>"},
        {"Talking", "<Phrase aboutPurchase='Roof' weight='" + num + "' type='strange'><Actions/></Phrase>"},
        {"TalkWithDog", "<Point namePoint='" + tag + "'/>"},
        {"PlayButterfly", "<PointPlay arrowPeople='" + num + "'><PosPeople x='5' y='5'/></PointPlay>"},
        {"PhrasePacks", "<Pack name='" + tag + "'/>"},
        {"OutPurchasePoints", "<Purchase name='" + tag + "'><IPoint x='1' y='1' arrow='1'/></Purchase>"},
        {"Behaviour", "<StateProbability><State name='" + tag + "' probability='1'/></StateProbability>"},
        {"Train", "<Point name='" + tag + "' x='1' y='1' arrow='1'/>"},
    });
}

TEST_F(FarmerSettings, AReloadReplacesEveryListAndMap)
{
    // The first file is read by the constructor and the second by the explicit LoadSettings on the
    // same farmer, so anything of "A" found afterwards was left over from the first reading.
    writeSettings(TaggedSettings("A", 1));
    Farmer farmer;
    writeSettings(TaggedSettings("B", 2));
    farmer.LoadSettings();

    // Each holds exactly the second file's entry.
    const std::function<bool(Farmer&)> holdsOnlyB[] = {
        [](Farmer& f) { return f._handObjects.size() == 1 && f._handObjects.count("B"); },
        [](Farmer& f) { return f._walkAnimRates == std::vector<float>(5, 2.0f); },
        [](Farmer& f) { return f._dropPointsVedro.size() == 1 && f._dropPointsVedro.count("B"); },
        [](Farmer& f) { return f._dropPointsBox.size() == 1 && f._dropPointsBox.count("B"); },
        [](Farmer& f) { return f._dropPointsBasket.size() == 1 && f._dropPointsBasket.count("B"); },
        [](Farmer& f) { return f._dropPointsHay.size() == 1 && f._dropPointsHay.count("B"); },
        [](Farmer& f) { return f._otherDropPoints.size() == 1 && f._otherDropPoints[0].position.x == 2; },
        [](Farmer& f) { return f._stayPoints.size() == 1 && f._stayPoints[0].name == "B"; },
        [](Farmer& f) { return f._feedHenPoints.size() == 1 && f._feedHenPoints[0].name == "B"; },
        [](Farmer& f) { return f._feedHenPaths.size() == 1 && f._feedHenPaths.count("B"); },
        [](Farmer& f) { return f._activeTalks.size() == 1 && f._activeTalks.count("B"); },
        [](Farmer& f) { return f._talkPacks.size() == 1 && f._talkPacks.count("B"); },
        [](Farmer& f) { return f._purchaseTalks.size() == 1 && f._purchaseTalks[0].weight == 2.0f; },
        [](Farmer& f) { return f._talkWithDogPoints.size() == 1 && f._talkWithDogPoints[0].name == "B"; },
        [](Farmer& f) { return f._butterflyPoints.size() == 1 && f._butterflyPoints[0].arrow == 2; },
        [](Farmer& f) { return f._stateProbabilities.size() == 1 && f._stateProbabilities[0].count("B"); },
        [](Farmer& f) { return f._randomActions.size() == 1 && f._randomActions.count("B"); },
        [](Farmer& f) { return f._phrasePacks.size() == 1 && f._phrasePacks.count("B"); },
        [](Farmer& f) { return f._outPurchasePoints.size() == 1 && f._outPurchasePoints.count("B"); },
        [](Farmer& f) { return f._trainPoints.size() == 1 && f._trainPoints.count("B"); },
        [](Farmer& f) { return f._idleAnims == std::vector<std::string>{"B"}; },
    };
    // The failure message gives the position in the table above, counted from 0, because the
    // checks have no names of their own.
    for (std::size_t i = 0; i < std::size(holdsOnlyB); ++i)
        EXPECT_TRUE(holdsOnlyB[i](farmer)) << "setting " << i;
    // The log must not say that a setting stayed empty, which also shows that the sample file has
    // the containers the farmer looks for.
    EXPECT_EQ(log->logged().find("its settings stay empty"), std::string::npos) << log->logged();
}

TEST_F(FarmerSettings, EachStateProbabilityIsATableOfItsOwnInFileOrderAndTheLastIsCurrent)
{
    // The first table has two states, one with its own onSelectMul and one without, and the second
    // table has a single state that the first lacks, so the two cannot be confused.
    writeSettings(FarmerSettingsXml(
        {{"Behaviour", "<StateProbability><State name='Sweep' probability='2'/><State name='Read' probability='3' "
                       "onSelectMul='0.5'/></StateProbability>"
                       "<StateProbability><State name='Feed' probability='4'/></StateProbability>"}}));
    Farmer farmer;
    ASSERT_EQ(farmer._stateProbabilities.size(), 2u);
    const auto& first = farmer._stateProbabilities[0];
    ASSERT_EQ(first.size(), 2u);
    // The probability in the file sets both the weight and its maximum, so a state starts at its
    // full weight.
    EXPECT_EQ(first.at("Sweep").weight, 2.0f);
    EXPECT_EQ(first.at("Sweep").maxWeight, 2.0f);
    EXPECT_FLOAT_EQ(first.at("Sweep").factor, 0.1f) << "the default factor";
    EXPECT_FLOAT_EQ(first.at("Read").factor, 0.5f);
    ASSERT_EQ(farmer._stateProbabilities[1].size(), 1u);
    EXPECT_EQ(farmer._stateProbabilities[1].at("Feed").weight, 4.0f);
    // The current actions are the last table alone, not the two merged: one entry, Feed, and
    // neither Sweep nor Read.
    ASSERT_EQ(farmer._randomActions.size(), 1u);
    EXPECT_TRUE(farmer._randomActions.count("Feed")) << "the last table is the current one";
}

TEST_F(FarmerSettings, DropPointsKeepTheirDepthOrMinusOneAndTheFirstListOfAName)
{
    // Well is listed twice, and just one of its points gives a yBound. The point under "Other"
    // gives one as well, to show that it is not read there.
    writeSettings(FarmerSettingsXml(
        {{"Vedro", "<Point name='Well'><IPoint x='10' y='20' arrow='6'/><IPoint x='11' y='21' arrow='2' "
                   "yBound='300'/></Point><Point name='Well'><IPoint x='99' y='99' arrow='0'/></Point>"},
         {"Other", "<Point x='5' y='6' arrow='1' yBound='300'/>"}}));
    Farmer farmer;
    const std::vector<DropPoint>& well = farmer._dropPointsVedro.at("Well");
    // For drop points the first list of a name stays whole: two points, not three, and not the
    // single one at 99. The tutorial places work the other way round, where the last entry wins.
    ASSERT_EQ(well.size(), 2u) << "the second list of the name is not taken";
    EXPECT_EQ(well[0].position, IPoint(10, 20));
    EXPECT_EQ(well[0].arrow, 6);
    EXPECT_EQ(well[0].yBound, -1) << "no depth given: the object keeps its own";
    EXPECT_EQ(well[1].yBound, 300);
    ASSERT_EQ(farmer._otherDropPoints.size(), 1u);
    EXPECT_EQ(farmer._otherDropPoints[0].position, IPoint(5, 6));
    // The 300 written in the file is ignored for this list, so -1 stands here even though a depth
    // was given.
    EXPECT_EQ(farmer._otherDropPoints[0].yBound, -1) << "other points carry no depth";
}

TEST_F(FarmerSettings, TalkActionsAreReadByKindAndASecondPhraseOfANameIsReported)
{
    // Hello appears under Morning and again under Evening. The phrases of both groups share one
    // map by name, so the second is a duplicate although its group differs.
    writeSettings(FarmerSettingsXml({{"ActiveTalking",
                                      "<Morning><Phrase namePhrase='Hello'><Actions>"
                                      "<Walk arrow='3' destWalkTimeScale='2'><Position x='40' y='50'/></Walk>"
                                      "<PlayAnim animName='Wave' animCount='2' animTimeScale='0.5' animReverse='true' "
                                      "text='T1' textStartTime='1.5'/>"
                                      "<LuaParam name='Shrug' textStartTime='9' runHearts='true'/>"
                                      "<Sing text='T2'/>"
                                      "</Actions></Phrase></Morning>"
                                      "<Evening><Phrase namePhrase='Hello'><Actions><Walk/></Actions></Phrase>"
                                      "</Evening>"}}));
    Farmer farmer;
    // The farmer reads the file as he is made, so the report is already in the log here.
    EXPECT_TRUE(logHas("Radur: such ActiveTalking phrase already exist: Hello")) << log->logged();
    ASSERT_EQ(farmer._activeTalks.size(), 1u);
    const std::vector<ActiveTalkAction>& actions = farmer._activeTalks.at("Hello");
    // Four actions prove which phrase was kept, since the evening's has just one. The check must
    // stop the test on failure because the entries are read by index below.
    ASSERT_EQ(actions.size(), 4u) << "the first phrase of the name stays";

    // The kind comes from the element's name, and the place from the Position element inside it.
    EXPECT_EQ(actions[0].kind, ActiveTalkAction::kWalk);
    EXPECT_EQ(actions[0].position, IPoint(40, 50));
    EXPECT_EQ(actions[0].arrow, 3);
    EXPECT_EQ(actions[0].destWalkTimeScale, 2.0f);

    EXPECT_EQ(actions[1].kind, ActiveTalkAction::kPlayAnim);
    EXPECT_EQ(actions[1].name, "Wave");
    EXPECT_EQ(actions[1].animCount, 2);
    EXPECT_EQ(actions[1].animTimeScale, 0.5f);
    EXPECT_TRUE(actions[1].animReverse);
    EXPECT_EQ(actions[1].text, "T1");
    EXPECT_EQ(actions[1].textStartTime, 1.5f);
    // This action gives no destWalkTimeScale, so it keeps 1, while the walk before it read 2 from
    // the file.
    EXPECT_EQ(actions[1].destWalkTimeScale, 1.0f) << "the default";

    EXPECT_EQ(actions[2].kind, ActiveTalkAction::kLuaParam);
    EXPECT_EQ(actions[2].name, "Shrug");
    // The file says 9 here, but the action has no text, so the start time is left at 0. The
    // animation before it has a text and keeps its 1.5.
    EXPECT_EQ(actions[2].textStartTime, 0.0f) << "a start time counts only with a text";
    EXPECT_TRUE(actions[2].runHearts);

    // Sing is not a known kind. The action is kept in its place in the list and not dropped, so
    // its text is still said.
    EXPECT_EQ(actions[3].kind, ActiveTalkAction::kTextOnly) << "an unknown action only says its text";
    EXPECT_EQ(actions[3].text, "T2");
}

TEST_F(FarmerSettings, ATutorialPlaceOfANameTakenTwiceIsTheLastOne)
{
    // Both entries are called Shop and differ in place and arrow, so the check can tell that the
    // second replaced the first as a whole.
    writeSettings(FarmerSettingsXml(
        {{"Train", "<Point name='Shop' x='1' y='2' arrow='3'/><Point name='Shop' x='7' y='8' arrow='5'/>"}}));
    Farmer farmer;
    ASSERT_EQ(farmer._trainPoints.size(), 1u);
    EXPECT_EQ(farmer._trainPoints.at("Shop").position, IPoint(7, 8));
    EXPECT_EQ(farmer._trainPoints.at("Shop").arrow, 5);
}

TEST_F(FarmerSettings, HandObjectsKeepTheirPicturesOffsetsAndPlaceAndLinkToTheScenesObjects)
{
    // The bucket has one picture with an in-hand version and one without, one filled list of walk
    // offsets and one empty. The basket gives just a start place, so the optional parts can be
    // left out.
    writeSettings(FarmerSettingsXml(
        {{"top", "<PeopleObjects>"
                 "<Object name='Vedro' yBound='12'><StartPos x='500' y='300'/>"
                 "<ProjectTexture id='Bucket0' idInHand='BucketHand0'/><ProjectTexture id='Bucket1'/>"
                 "<WalkOffset><Offset x='1' y='2'/><Offset x='3' y='4'/></WalkOffset><WalkOffset/>"
                 "<StayOffset x='5.5' y='6'/></Object>"
                 "<Object name='Basket'><StartPos x='100' y='100'/></Object>"
                 "</PeopleObjects>"}}));
    Farmer farmer;
    const PeopleObject& bucket = farmer._handObjects.at("Vedro");
    EXPECT_EQ(bucket.position, IPoint(500, 300));
    // The yBound of the file's element becomes the record's depth.
    EXPECT_EQ(bucket.depth, 12);
    EXPECT_EQ(bucket.placement, PeopleObject::kAtPlace);
    EXPECT_EQ(bucket.projectTextures.size(), 2u);
    // The two picture lists can differ in length, so an index into one need not be valid in the
    // other.
    EXPECT_EQ(bucket.inHandTextures.size(), 1u) << "only the pictures that name one in the hand";
    ASSERT_EQ(bucket.walkOffsets.size(), 2u);
    EXPECT_EQ(bucket.walkOffsets[0].size(), 2u);
    EXPECT_EQ(bucket.walkOffsets[0][1].x, 3.0f);
    // An empty WalkOffset still takes its place in the list, which keeps the position of each
    // later one the same as in the file.
    EXPECT_TRUE(bucket.walkOffsets[1].empty());
    ASSERT_EQ(bucket.stayOffsets.size(), 1u);
    EXPECT_EQ(bucket.stayOffsets[0].x, 5.5f);

    GardenObject vedro("Vedro");
    GardenObject box("Box");
    // The scene has a bucket and a box, the file a bucket and a basket, so one name matches and
    // each side has one left over.
    GardenObjectMap scene{{"Vedro", &vedro}, {"Box", &box}};
    farmer.LinkObjects(scene);
    // Linking moves the scene's object to the start place from the file, shifted by a fixed
    // amount: 500 - 110 = 390 across and 300 - 95 = 205 down.
    EXPECT_EQ(vedro.x, 390.0f);
    EXPECT_EQ(vedro.y, 205.0f);
    EXPECT_EQ(vedro.yBound, 500.0f);
    // The record keeps a pointer to the scene's object and not a copy, so later changes go to the
    // object in the scene itself.
    EXPECT_EQ(farmer._handObjects.at("Vedro").sceneObject, &vedro);
    EXPECT_EQ(box.x, 0.0f) << "no record of the box: it stays where it is";
    EXPECT_EQ(farmer._handObjects.at("Basket").sceneObject, nullptr) << "no basket in the scene";
}

TEST_F(FarmerSettings, AMissingFileIsLoggedByNameAndTheFarmerStandsWithEmptyLists)
{
    // The fixture has already written a settings file, so it must be removed before the farmer is
    // made.
    std::filesystem::remove(maps->path() / LittlePeople::kSettingsFile);
    Farmer farmer;
    EXPECT_TRUE(logHas("Radur_Settings.xml")) << log->logged();
    EXPECT_TRUE(farmer._handObjects.empty());
    EXPECT_TRUE(farmer._walkAnims.empty());
    EXPECT_TRUE(farmer._stayPoints.empty());
    // Sixteen updates of an eighth of a second run with the lists empty. He must get through them
    // and stay at the place his own XML element gave him.
    farmer.RunFor(2.0f);
    EXPECT_EQ(farmer.GetPos(), IPoint(400, 300));

    // A good file is loaded first so that there is something to lose. The stay point from it must
    // survive the second reading, which finds no file.
    writeSettings(TaggedSettings("A", 1));
    farmer.LoadSettings();
    std::filesystem::remove(maps->path() / LittlePeople::kSettingsFile);
    farmer.LoadSettings();
    EXPECT_TRUE(farmer._stayPoints.size() == 1) << "an unreadable reload changes nothing";
}

TEST_F(FarmerSettings, AMissingContainerIsLoggedAndLeavesItsSettingEmpty)
{
    // The root has an empty Behaviour and nothing else, so both top-level containers and those
    // inside Behaviour are absent.
    writeSettings("<Radur><Behaviour/></Radur>");
    Farmer farmer;
    for (const char* container : {"WalkAnimV", "DropPoints", "Train", "StayPoint", "OutPurchasePoints"})
        EXPECT_TRUE(logHas("no <" + std::string(container) + ">")) << container << ": " << log->logged();
    // Vedro belongs inside DropPoints, which is absent as a whole. One report for the outer
    // element is enough, and its children are not listed as well.
    EXPECT_FALSE(logHas("no <Vedro>")) << "only the missing element itself is named";
    EXPECT_TRUE(farmer._dropPointsVedro.empty());
}

TEST_F(FarmerSettings, TheNewFarmerIsTheCurrentOneUntilHeGoes)
{
    // The default animation depends on the scene, so the garden and the hall are both tried.
    const struct
    {
        bool inGarden;
        const char* defaultAnim;
    } scenes[] = {{true, "Radur_InGarden_Neytral"}, {false, "Neytral"}};
    for (const auto& scene : scenes) {
        auto farmer = std::make_unique<Farmer>(scene.inGarden);
        EXPECT_EQ(farmer->_personName, "Radur");
        EXPECT_EQ(farmer->_defaultAnim, scene.defaultAnim);
        // The animation shown at the start is the default name with "1" added, such as "Neytral1"
        // in the hall.
        EXPECT_EQ(farmer->_currentAnim, std::string(scene.defaultAnim) + "1");
        EXPECT_EQ(currentPersons.farmer, farmer.get());
        for (Render::Texture* bubble : farmer->_cloudBubbles)
            EXPECT_NE(bubble, nullptr);
        // Both scene pointers are set to the same farmer so that one destruction shows that he
        // clears each pointer that leads to him, not just the current one.
        gardenFarmer = hallFarmer = farmer.get();
        farmer.reset();
        EXPECT_EQ(currentPersons.farmer, nullptr);
        EXPECT_EQ(gardenFarmer, nullptr);
        EXPECT_EQ(hallFarmer, nullptr);
    }
    // The first farmer is still alive when the second goes, yet the current pointer becomes null:
    // it does not fall back to an earlier farmer.
    Farmer first;
    {
        Farmer second;
    }
    EXPECT_EQ(currentPersons.farmer, nullptr) << "the last made is current, and gone";
}

TEST_F(FarmerSettings, ThePoseIsTheFirstStayAnimationByName)
{
    // Sit2 comes first in the file, but N sorts before S, so the pose is Neytral1. The order of
    // the names decides, not the order in the file.
    writeSettings(FarmerSettingsXml({{"top", "<StayAnim name='Sit2'/><StayAnim name='Neytral1'/>"}}));
    Farmer farmer;
    // An animation whose resource is not found is logged but keeps its entry, so the pose can be
    // chosen from names alone.
    EXPECT_EQ(farmer._animations.size(), 2u) << "kept though the resources have none";
    EXPECT_EQ(farmer._posedAnim, "Neytral1");
    EXPECT_TRUE(logHas("Resource not found. id=Sit2")) << log->logged();
}

} // namespace
