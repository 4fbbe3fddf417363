// The hall's current persons, the real farmer, Tom, Linda and dog: the rows
// that stop, start, finish and release them, the vevez game's mode they are
// put in and taken out of, who holds a place in a dialog (the scripts' and
// the talk window's question), and where the hens are sent to eat.
#include <luabind/luabind.hpp>

#include "App/PersonSet.h"
#include "HallSceneSupport.h"
#include "People/DogTestSupport.h"
#include "People/FarmerTestSupport.h"
#include "People/LindaTestSupport.h"
#include "People/TomTestSupport.h"

namespace {

// Here the people are real objects and not recorders, so the tests read their modes, dialog places
// and action lists directly instead of a call log.
class HallPersons : public PersonTest
{
protected:
    void SetUp() override
    {
        PersonTest::SetUp();
        // The map, the settings and the purchases file are written before the hall and the people
        // are made below.
        maps->write(PersParent::kHallPathMapFile, GridMapXml(3, 3));
        maps->write(LittlePeople::kSettingsFile, FarmerSettingsXml());
        maps->write(LittlePeople::kPhoneDialogFile, "<DialogsFile/>");
        maps->write(Tom::kSettingsFile, TomSettingsXml());
        maps->write(Linda::kSettingsFile, LindaSettingsXml());
        maps->write(AnimalSettings::kFile, AnimalSettingsXml(ThreeBallPoints()));
        maps->write("Hall_Purchases.xml", HallFile(""));
        DefineIdleFarmerLogic();
        DefineIdleTomLogic();
        // Empty functions, so that a call into Linda's or the dog's logic finds something to run
        // and changes nothing.
        Core::DoString("function Linda_Logic() end function Linda_AcceptMessage(m) end "
                       "function Dog_Logic() end function Dog_RandomWalking() end");
        // The cast gives the null pointer a type, which settles which constructor is meant.
        hall = std::make_unique<Hall>("Hall", static_cast<const Core::XmlNode*>(nullptr));
        farmer = std::make_unique<Farmer>(false);
        tom = std::make_unique<TestTom>(false);
        linda = std::make_unique<Lady>(false);
        dog = std::make_unique<TestDog>(false);
        // The people enter themselves in currentPersons when they are made. Checking it here stops
        // a test at once if the set holds somebody other than the objects the test looks at.
        ASSERT_EQ(currentPersons.farmer, farmer.get());
        ASSERT_EQ(currentPersons.tom, tom.get());
    }
    void TearDown() override
    {
        // The reverse of the order they were made in: the people go before the hall, and all of
        // them before the base takes down the rest.
        dog.reset();
        linda.reset();
        tom.reset();
        farmer.reset();
        hall.reset();
        PersonTest::TearDown();
    }
    // The logic modes of the farmer, Tom, Linda and the dog.
    std::vector<int> modes() const
    {
        // The order is fixed, since the tables below compare by place: farmer, Tom, Linda, dog.
        return {farmer->_logicMode, tom->_logicMode, linda->_logicMode, dog->_logicMode};
    }
    // A place of 0 means the person is in no dialog.
    void setPlaces(int farmerPlace, int tomPlace, int lindaPlace, int dogPlace)
    {
        farmer->_dialogPlace = farmerPlace;
        tom->_dialogPlace = tomPlace;
        linda->_dialogPlace = lindaPlace;
        dog->_dialogPlace = dogPlace;
    }
    int assertions() const { return info.getLocalInt("NumOfAssert", 0); }
    bool logHas(const std::string& text) const { return log->logged().find(text) != std::string::npos; }

    std::unique_ptr<Hall> hall;
    std::unique_ptr<Farmer> farmer;
    std::unique_ptr<TestTom> tom;
    std::unique_ptr<Lady> linda;
    std::unique_ptr<TestDog> dog;
};

constexpr int kNormal = PeopleParent::kNormalMode;
constexpr int kStop = PeopleParent::kHallStopMode;
constexpr int kISpy = PeopleParent::kISpyMode;

TEST_F(HallPersons, TheRowsStopAndStartTheFarmerAndTomAndTakeThePeopleInAndOutOfTheVevezGame)
{
    struct Step
    {
        const char* message;
        std::vector<int> modes; // farmer, Tom, Linda, dog
        int hallMode;
    };
    // The steps run on one hall, each from the state the last one left. The first two rows touch
    // the farmer and Tom only. FinishVevezISpy leaves the hall in its normal mode and does not
    // return it to the menu mode it had before the game.
    const Step steps[] = {
        {"StopAllPers", {kStop, kStop, kNormal, kNormal}, Hall::kMainMenuMode},
        {"StartAllPers", {kNormal, kNormal, kNormal, kNormal}, Hall::kMainMenuMode},
        {"StartVevezISpy", {kISpy, kISpy, kISpy, kISpy}, Hall::kVevezMode},
        {"FinishVevezISpy", {kNormal, kNormal, kNormal, kNormal}, Hall::kNormalMode},
    };
    for (const Step& step : steps) {
        hall->AcceptMessage(Message(step.message));
        EXPECT_EQ(modes(), step.modes) << step.message;
        EXPECT_EQ(hall->GetMode(), step.hallMode) << step.message;
    }
    // The vevez game ends for whoever heard of it: each was told the menu
    // is over.
    for (const std::vector<std::string>* received : {&farmer->received, &tom->received, &linda->received, &dog->received})
        EXPECT_EQ(std::count(received->begin(), received->end(), "EndMainMenuMode"), 1);

    // Under the menu in the vevez game the farmer, Tom and the dog go back to
    // it; Linda is not asked.
    hall->AcceptMessage(Message("StartVevezISpy"));
    // The people are set back by hand while the hall stays in the vevez mode. Linda still being in
    // the normal mode afterwards shows that the row passes her by.
    linda->_logicMode = kNormal;
    farmer->_logicMode = tom->_logicMode = dog->_logicMode = kNormal;
    hall->AcceptMessage(Message("EndMainMenuMode"));
    EXPECT_EQ(modes(), (std::vector<int>{kISpy, kISpy, kNormal, kISpy}));
    EXPECT_EQ(hall->GetMode(), Hall::kVevezMode);
}

TEST_F(HallPersons, AllFinishDialogTakesEveryoneOutOfTheDialogAndDogClearActionTheDogOnly)
{
    // Everyone starts with a place other than 0, so a 0 afterwards is the row's doing. The dog
    // shares place 1 with the farmer, which shows that DogClearAction goes by the person and not
    // by the place.
    setPlaces(1, 2, 3, 1);
    hall->AcceptMessage(Message("DogClearAction"));
    EXPECT_EQ(dog->_dialogPlace, 0);
    EXPECT_EQ(farmer->_dialogPlace, 1);
    hall->AcceptMessage(Message("AllFinishDialog"));
    EXPECT_EQ((std::vector<int>{farmer->_dialogPlace, tom->_dialogPlace, linda->_dialogPlace}),
              (std::vector<int>{0, 0, 0}));
}

TEST_F(HallPersons, TheDialogPlaceIsAskedOfTomTheDogLindaAndTheFarmerInTurn)
{
    // Place 1 is held by both the farmer and Linda, and she is the answer because she is asked
    // before him. In the same way Tom, once given place 2, comes before the dog.
    setPlaces(1, 0, 1, 2);
    EXPECT_EQ(hall->FindDialogPerson(1), linda.get());
    EXPECT_EQ(hall->FindDialogPerson(2), dog.get());
    EXPECT_FALSE(hall->AnyPersonInState3());
    tom->_dialogPlace = 2;
    EXPECT_EQ(hall->FindDialogPerson(2), tom.get());
    EXPECT_EQ(assertions(), 0);
    // Nobody holds place 3, so the answer is null and one assertion is counted. AnyPersonInState3
    // asked about the same place above without raising one.
    EXPECT_EQ(hall->FindDialogPerson(3), nullptr);
    EXPECT_EQ(assertions(), 1);
    EXPECT_TRUE(logHas("No such dialog person us 3"));
    farmer->_dialogPlace = 3;
    EXPECT_TRUE(hall->AnyPersonInState3());
    EXPECT_EQ(hall->FindDialogPerson(3), farmer.get());
}

TEST_F(HallPersons, TheScriptsAskTheHallWhoIsInTheDialog)
{
    setPlaces(3, 1, 0, 2);
    // Place 4 is free, so the scripts get nil, and that question accounts for the one assertion.
    // HasThirdPersInDialog looks for place 3, which the farmer holds until he is set to 0 below.
    Core::DoString("hp_third = HasThirdPersInDialog() hp_first = GetPersByIndexDialog(1) "
                   "hp_none = GetPersByIndexDialog(4)");
    luabind::object globals = luabind::globals(Core::MainLuaState);
    EXPECT_TRUE(luabind::object_cast<bool>(globals["hp_third"]));
    EXPECT_EQ(luabind::object_cast<PeopleParent*>(globals["hp_first"]), tom.get());
    EXPECT_EQ(luabind::type(globals["hp_none"]), LUA_TNIL);
    EXPECT_EQ(assertions(), 1);
    farmer->_dialogPlace = 0;
    // The two globals are emptied as well, so that Lua keeps no reference to Tom after the test.
    Core::DoString("hp_third = HasThirdPersInDialog() hp_first = nil hp_none = nil");
    EXPECT_FALSE(luabind::object_cast<bool>(globals["hp_third"]));
}

TEST_F(HallPersons, OnStartPressedFinishesWhatTomAndTheFarmerDo)
{
    // Default actions will do, since only the length of each list is checked. The dog gets one
    // too, to show that his list is left alone.
    tom->actions().push_back(PersonAction());
    farmer->_actions.push_back(PersonAction());
    dog->actions().push_back(PersonAction());
    hall->AcceptMessage(Message("OnStartPressed"));
    EXPECT_TRUE(tom->actions().empty());
    EXPECT_TRUE(farmer->_actions.empty());
    EXPECT_EQ(dog->actions().size(), 1u) << "the dog goes on";
}

} // namespace
