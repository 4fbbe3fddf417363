// The hall and its fittings: the factory's type words, the stick and the
// bone its messages make, replace and delete, the fireplace and gramophone
// questions of the scripts, and the name endings of the purchases' looks.
#include <functional>

#include "Hall/GardenPalka.h"
#include "Hall/HallClock.h"
#include "Hall/HallCoop.h"
#include "Hall/HallDogBowl.h"
#include "Hall/HallDynamicLantern.h"
#include "Hall/HallGrammophone.h"
#include "Hall/HallIce.h"
#include "Hall/HallKamin.h"
#include "Hall/HallLeaves.h"
#include "Hall/HallPaintBox.h"
#include "Hall/HallPendulum.h"
#include "Hall/HallSeno.h"
#include "Hall/HallSurrealism.h"
#include "Hall/HallTractor.h"
#include "Hall/HallWall2.h"
#include "Hall/HayObject.h"
#include "HallSceneSupport.h"
#include "Scene/GardenKost.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

// Gives the table below one test per kind. The cast needs the made object's real type, so a class
// derived from Kind would pass as well, and a null pointer gives false instead of failing.
template <class Kind>
std::function<bool(GardenObject*)> Is()
{
    return [](GardenObject* made) { return dynamic_cast<Kind*>(made) != nullptr; };
}

TEST_F(HallTest, TheFactoryMakesEveryFittingByItsTypeWord)
{
    makeHall(HallFile(""));
    struct Case
    {
        const char* type;
        std::function<bool(GardenObject*)> is;
    };
    // The type word is not always the class name: "DogBowl" makes a HallDogBowl and "Seno" a
    // HallSeno, while "HayObject" is spelled like its class. A word changed here must also change
    // in the hall's files.
    const Case cases[] = {
        {"HallLeaves", Is<HallLeaves>()},   {"HayObject", Is<HayObject>()},
        {"HallKamin", Is<HallKamin>()},     {"HallClock", Is<HallClock>()},
        {"HallWall2", Is<HallWall2>()},     {"HallDynamicLantern", Is<HallDynamicLantern>()},
        {"HallTractor", Is<HallTractor>()}, {"HallIce", Is<HallIce>()},
        {"DogBowl", Is<HallDogBowl>()},     {"Seno", Is<HallSeno>()},
        {"Pendulum", Is<HallPendulum>()},   {"Surrealism", Is<HallSurrealism>()},
        {"PaintBox", Is<HallPaintBox>()},   {"Grammophone", Is<HallGrammophone>()},
        {"Coop", Is<HallCoop>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // One object text serves all the kinds: the clock reads the arrow's parameters, the coop
        // its basket and the gramophone its PlayPos. The type attribute is the part that changes
        // from case to case.
        XmlText xml(std::string("<Object type='") + c.type +
                    "' texID='' x='0' y='0' yBound='0'><AddParameters texArrow='x' timeArrow='1'/>"
                    "<basket x='0' y='0' width='1' height='1'/><PlayPos x='0' y='0'/></Object>");
        // CreateObject hands over a raw pointer, and the test takes ownership of it. This holds as
        // long as the factory does not also put the object into the hall's own map, which would
        // delete it a second time.
        std::unique_ptr<GardenObject> made(hall->CreateObject(c.type, xml.root(), "Made"));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(c.is(made.get()));
    }
    // The swinging ones get the factory's constants.
    XmlText xml("<Object type='Pendulum' texID='' x='0' y='0' yBound='0'/>");
    std::unique_ptr<GardenObject> pendulum(hall->CreateObject("Pendulum", xml.root(), "P"));
    // The constants are fields of HallPendulum, out of reach through the GardenObject pointer that
    // the factory returns.
    auto* swing = dynamic_cast<HallPendulum*>(pendulum.get());
    ASSERT_NE(swing, nullptr);
    EXPECT_FLOAT_EQ(swing->maxTouchAngle, 30.0f);
    EXPECT_FLOAT_EQ(swing->touchGain, 1.0f);
    EXPECT_FLOAT_EQ(swing->touchLimit, 100.0f);
    EXPECT_FLOAT_EQ(swing->damping, 1.01f);
    EXPECT_FLOAT_EQ(swing->swaySpeed, 5.0f);
    // The word must match in case too. The XML still says "Pendulum" here, so the null result
    // shows that the first argument picks the kind and not the type attribute.
    EXPECT_EQ(hall->CreateObject("hallkamin", xml.root(), "Q"), nullptr);
}

// Builds the message with the three variables the hall reads for a stick. The depth goes in as an
// int and comes out as the stick's float yBound, so 40 is read back as 40.0.
Message Throw(const IPoint& from, const IPoint& to, int depth)
{
    Message message("GoToPalka");
    message.getVariables().setPoint("startPosPalka", from);
    message.getVariables().setPoint("posPalka", to);
    message.getVariables().setInt("yBound", depth);
    return message;
}

TEST_F(HallScene, AThrowMakesTheStickTheDogHearsAboutANewThrowReplacesItAndDeletePalkaTakesItAway)
{
    add("Dog");
    hall->AcceptMessage(Throw(IPoint(100, 100), IPoint(225, 100), 40));
    ASSERT_NE(hall->Stick(), nullptr);
    EXPECT_EQ(hall->Stick()->target, IPoint(225, 100));
    EXPECT_FLOAT_EQ(hall->Stick()->yBound, 40.0f);
    // The hall makes its stick and still passes the message on, once, to the dog.
    EXPECT_EQ(told("Dog", "GoToPalka").size(), 1u);
    hall->Update(0.5f);
    // Progress starts at -1 and rises by the seconds passed while the stick waits, so half a
    // second leaves it at -0.5.
    EXPECT_NEAR(hall->Stick()->progress, -0.5f, 1e-5f);

    // The first stick is still waiting at -0.5. A progress of exactly -1 after this throw shows
    // that the wait starts anew and is not carried over.
    hall->AcceptMessage(Throw(IPoint(0, 0), IPoint(0, 50), 3));
    EXPECT_EQ(hall->Stick()->target, IPoint(0, 50));
    EXPECT_EQ(hall->Stick()->progress, -1.0f);
    send("DeletePalka");
    EXPECT_EQ(hall->Stick(), nullptr);
    // Deleting when there is no stick must be harmless, because the message can come twice.
    send("DeletePalka");
    EXPECT_EQ(hall->Stick(), nullptr);
    // Shopping clears the hall of the stick as well.
    hall->AcceptMessage(Throw(IPoint(0, 0), IPoint(0, 50), 3));
    hall->BeginShopping();
    EXPECT_EQ(hall->Stick(), nullptr);
}

// The start place is left out on purpose. The hall logs the name of the missing variable and makes
// no stick, but the dog still gets the message, so the two steps do not depend on each other.
TEST_F(HallScene, AThrowWithoutItsPlacesMakesNoStick)
{
    add("Dog");
    Message partial("GoToPalka");
    partial.getVariables().setPoint("posPalka", IPoint(5, 5));
    hall->AcceptMessage(partial);
    EXPECT_EQ(hall->Stick(), nullptr);
    EXPECT_TRUE(logHas("startPosPalka"));
    EXPECT_EQ(told("Dog", "GoToPalka").size(), 1u);
}

TEST_F(HallScene, TheBoneIsPutDownForTheDogAndReplacedByTheNextOne)
{
    add("Dog");
    // The hall answers this message in two ways: it puts the bone down at its fixed place and
    // tells the dog under another name, "GoEat".
    send("ToDog_GoEat");
    ASSERT_NE(hall->Bone(), nullptr);
    EXPECT_EQ(IPoint(int(hall->Bone()->x), int(hall->Bone()->y)), IPoint(295, 80));
    EXPECT_FLOAT_EQ(hall->Bone()->clock, -5.2f);
    EXPECT_EQ(told("Dog", "GoEat").size(), 1u);
    send("StartEatKost");
    EXPECT_TRUE(hall->Bone()->eating);
    // The bone was being eaten, so the cleared flag shows that the second message starts a fresh
    // bone and does not keep the old one.
    send("ToDog_GoEat");
    EXPECT_FALSE(hall->Bone()->eating);
    send("DeleteKost");
    EXPECT_EQ(hall->Bone(), nullptr);
}

// Answers "IsOn" with "Yes" and counts the questions.
class LitObject : public GardenObject
{
public:
    explicit LitObject(const std::string& name) : GardenObject(name) {}
    Message Query(const Message& message) override
    {
        // Counted before the message is looked at, so a question other than "IsOn" would count
        // too. A count of 0 means that the hall decided without asking.
        ++asked;
        return message.is("IsOn") ? Message("Yes") : Message();
    }
    int asked = 0;
};

TEST_F(HallScene, TheFireplaceOfTheShownLookAndTheBoughtGramophoneAnswerTheScripts)
{
    // The plain purchase takes index 0, which is why the fireplace is reached as Purchases()[1]
    // below.
    addPlainPurchases(1);
    addPurchase("Kamin", {{"Kamin_old"}, {"Kamin_first"}, {"Kamin_second"}});
    auto* lit = new LitObject("Kamin_second");
    // The map holds raw pointers, so the old object is deleted before its slot is overwritten.
    // Without this nothing would point to it any more and it would leak.
    delete hall->Objects()["Kamin_second"];
    hall->Objects()["Kamin_second"] = lit;
    EXPECT_FALSE(hall->IsKaminOn());
    EXPECT_EQ(lit->asked, 0);
    // Variant 2 is the third name in the list, "Kamin_second", which is the lit one. With variant
    // 1 the hall asks "Kamin_first" and gets no "Yes", though the other fireplace is still lit.
    hall->Purchases()[1].chosenVariant = 2;
    EXPECT_TRUE(hall->IsKaminOn());
    hall->Purchases()[1].chosenVariant = 1;
    EXPECT_FALSE(hall->IsKaminOn());

    auto* gramophone = new LitObject("Grammophone");
    hall->Objects()["Grammophone"] = gramophone;
    EXPECT_FALSE(hall->IsGrammophoneOn());
    // Until the player's "Gramm" flag is set, the hall answers no without a question to the
    // object, even though the object is there and would say "Yes".
    EXPECT_EQ(gramophone->asked, 0);
    game.info.setLocalBool("Gramm", true);
    EXPECT_TRUE(hall->IsGrammophoneOn());
}

TEST(HallPostix, EachLookHasItsEndingAndAnyOtherIsReported)
{
    ScopedGameInfo game;
    GlobalLogCapture log;
    EXPECT_EQ(Hall::GetPostix(0), "");
    EXPECT_EQ(Hall::GetPostix(1), "_first");
    EXPECT_EQ(Hall::GetPostix(2), "_second");
    EXPECT_EQ(Hall::GetPostix(3), "_third");
    EXPECT_EQ(game.info.getLocalInt("NumOfAssert", 0), 0);
    // Numbers outside 0 to 3 give the same empty ending as look 0, so a caller cannot tell them
    // apart by the result. Each bad call raises the assert count by one, from 0 to 2 here.
    EXPECT_EQ(Hall::GetPostix(4), "");
    EXPECT_EQ(Hall::GetPostix(-1), "");
    EXPECT_EQ(game.info.getLocalInt("NumOfAssert", 0), 2);
    EXPECT_NE(log.logged().find("Try to GetPostix for 4 progress "), std::string::npos);
}

} // namespace
