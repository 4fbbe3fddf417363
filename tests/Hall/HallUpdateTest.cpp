// The hall's frame: which people, animals and fittings it advances and how
// often, what a shown letter or newspaper stops, the first greeting of a new
// player, the shop's glint clock, and the vevez game's quake with its
// tremor, calm and falling dust.
#include "HallSceneSupport.h"

#include "Core/LuaHost.h"
#include "Interface/HandButtonWithBlick.h"
#include "Render/RenderDeviceInterface.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"
#include "Support/GameScripting.h"

namespace {

using Calls = std::vector<std::string>;

// A shop that answers "GetState" with the state it is given and keeps
// what it is told.
class StatefulShop : public GUI::Widget
{
public:
    StatefulShop() : GUI::Widget("Shop") {}
    // The state is read at the moment of the query, so a test can change it between two frames. A
    // query of another kind gets an empty message.
    Message QueryState(const Message& query) override { return query.is("GetState") ? Message(state) : Message(); }
    // Keeps the publisher and drops the rest, so the greeting tests compare what the message names
    // and not its type.
    void AcceptMessage(const Message& message) override { told.push_back(message.getPublisher()); }
    int state = 1;
    Calls told;
};

// A hall in normal mode with the objects whose updates the tests watch. The orders expected below
// are the hall's own: the basket and the ball are added last here and still come before the
// people.
class HallFrame : public HallScene
{
protected:
    void SetUp() override
    {
        HallScene::SetUp();
        EnsureGameScripting();
        hall->SetMode(Hall::kNormalMode);
        // The kennel (4), the coop (7) and the cowhouse (12), not bought.
        addPlainPurchases(13);
        for (const char* name : {"LittlePeople", "Tom", "Linda", "Dog", "Cow", "Chicken1", "Chicken2", "Chicken3",
                                 "Phone", "Surrealism", "PaintBox", "Grammophone", "Basket", "Ball"})
            add(name);
        // Without its flag a person is left out of the frame, so the tests start with all of them
        // set.
        for (const char* flag : {"ActiveJoe", "ActiveTom", "ActiveLinda"})
            game.info.setLocalBool(flag, true);
    }
    // The objects updated in one frame, in order, of the names given.
    Calls frame(const std::vector<std::string>& of)
    {
        // The call record outlives a frame. Emptied here, it holds the calls of this one update
        // and nothing from the set-up.
        HallCalls().clear();
        hall->Update(0.1f);
        Calls out;
        // "update " is seven characters long, so substr(7) turns "update Cow" into "Cow". A name
        // updated twice in the frame is listed twice, which is how the cow's double pace shows.
        for (const std::string& call : calls("update "))
            if (std::find(of.begin(), of.end(), call.substr(7)) != of.end())
                out.push_back(call.substr(7));
        return out;
    }
    // Empties the whole interface first, so the hall can find no other shop. The reference is good
    // as long as the new layer stays in the manager; the tests never delete the widget themselves.
    StatefulShop& replaceShop()
    {
        Core::guiManager.clear();
        auto* shop = new StatefulShop;
        Layer* layer = new Layer("Shop");
        layer->addWidget(shop);
        Core::guiManager.addLayer(layer);
        return *shop;
    }
};

// A filter for frame(), not an expected order: the result follows the recorded calls.
const std::vector<std::string> kAnimals = {"Dog", "Cow", "Chicken1", "Chicken2", "Chicken3"};

TEST_F(HallFrame, TheAnimalsLiveWhileTheirHomesAreBoughtAndTheCowAtTwiceThePace)
{
    EXPECT_TRUE(frame(kAnimals).empty());
    hall->Purchases()[4].chosenVariant = 1;
    EXPECT_EQ(frame(kAnimals), Calls{"Dog"});
    hall->Purchases()[12].chosenVariant = 1;
    // The second variant here and the first one above: either choice counts as bought.
    hall->Purchases()[7].chosenVariant = 2;
    EXPECT_EQ(frame(kAnimals), (Calls{"Dog", "Cow", "Cow", "Chicken1", "Chicken2", "Chicken3"}));
}

TEST_F(HallFrame, APersonTheFlagOfThePlayerTakesAwayStandsStill)
{
    const std::vector<std::string> people = {"LittlePeople", "Tom", "Linda"};
    EXPECT_EQ(frame(people), people);
    game.info.setLocalBool("ActiveTom", false);
    EXPECT_EQ(frame(people), (Calls{"LittlePeople", "Linda"}));
}

TEST_F(HallFrame, UnderALetterOrTheNewspaperOnlyThePurchasesTheBasketTheBallAndTheSoundsGoOn)
{
    // The dog needs the kennel to be in the first frame at all; purchase 0 brings the object
    // "P0_new".
    hall->Purchases()[4].chosenVariant = 1;
    hall->Purchases()[0].chosenVariant = 1;
    const std::vector<std::string> watched = {"P0_new", "Basket", "Ball", "LittlePeople", "Dog",
                                              "Phone", "Surrealism", "PaintBox", "Grammophone"};
    EXPECT_EQ(frame(watched), (Calls{"P0_new", "Basket", "Ball", "LittlePeople", "Dog", "Phone", "Surrealism",
                                     "PaintBox", "Grammophone"}));
    hall->SetNewspaperMode(true);
    EXPECT_EQ(frame(watched), (Calls{"P0_new", "Basket", "Ball"}));
    // Clearing the letter also ends the newspaper's hold. The count is enough here, as the names
    // were checked above.
    hall->ClearLetterShown();
    EXPECT_EQ(frame(watched).size(), watched.size());
}

TEST_F(HallFrame, AFadeAtRestChangesNobodysAlpha)
{
    // A value no fade would leave behind: if the hall wrote alphas while at rest, 0.3 would be
    // gone after the update.
    hall->FindObject("Cow")->appearAlpha = 0.3f;
    hall->Update(0.1f);
    EXPECT_FLOAT_EQ(hall->FindObject("Cow")->appearAlpha, 0.3f);
    send("SetDesignMode");
    hall->Update(0.1f);
    EXPECT_NEAR(hall->FindObject("Chicken3")->appearAlpha, 0.499f, 1e-4f);
    // The cow was at 0.3 and the chicken was never touched, yet both stand at 0.499: the fade sets
    // one common value and does not start from each object's own.
    EXPECT_NEAR(hall->FindObject("Cow")->appearAlpha, 0.499f, 1e-4f);
    EXPECT_FLOAT_EQ(hall->FindObject("Basket")->appearAlpha, 1.0f) << "not a person";
}

TEST_F(HallFrame, TheNewPlayerIsGreetedOnceByTheShopUnlessTheMenuIsShown)
{
    StatefulShop& shop = replaceShop();
    game.info.setBool("NeedTutorial", true);
    shop.state = 3;
    hall->Update(0.1f);
    EXPECT_TRUE(shop.told.empty()) << "the main menu is shown";
    EXPECT_TRUE(game.info.getBool("NeedTutorial"));
    shop.state = 1;
    hall->Update(0.1f);
    // The second frame shows that the greeting is not repeated once the flag is cleared.
    hall->Update(0.1f);
    EXPECT_EQ(shop.told, Calls{"ShowHelloTutorial"});
    EXPECT_FALSE(game.info.getBool("NeedTutorial"));

    // A player who has seen the greeting, and the screensaver, get none.
    game.info.setBool("NeedTutorial", true);
    game.info.ShowHint("TrainHello1");
    hall->Update(0.1f);
    // Taken back so that the screensaver alone has to hold the greeting off in the next frame.
    game.info.HintClear("TrainHello1");
    game.info.SetScreenSaverMode(true);
    hall->Update(0.1f);
    EXPECT_EQ(shop.told.size(), 1u);
    EXPECT_TRUE(game.info.getBool("NeedTutorial"));
}

TEST_F(HallFrame, TheGreetingWaitsForTheShop)
{
    Core::guiManager.clear();
    game.info.setBool("NeedTutorial", true);
    hall->Update(0.1f);
    // The flag must survive a frame without a shop, or the greeting would be lost before anybody
    // could give it.
    EXPECT_TRUE(game.info.getBool("NeedTutorial"));
    StatefulShop& shop = replaceShop();
    hall->Update(0.1f);
    EXPECT_EQ(shop.told, Calls{"ShowHelloTutorial"});
}

TEST_F(HallFrame, TheShopsGlintsRunOnUnderTheHall)
{
    // The clock is a global that other tests may have moved, so it is set before the sum is
    // compared.
    GlintClock = 0.0f;
    hall->Update(0.25f);
    hall->Update(0.25f);
    EXPECT_FLOAT_EQ(GlintClock, 0.5f);
}

class HallQuake : public HallFrame
{
protected:
    void SetUp() override
    {
        HallFrame::SetUp();
        // The dust is looked up by this name; an effect without any content is enough to be
        // started and counted.
        folder.write("quake.xml", "<Effects version=\"2\"><Effect name=\"earthquake\"/></Effects>");
        ASSERT_TRUE(EffectLibrary::Instance().LoadEffects("quake.xml", "Common"));
        hall->SetMode(Hall::kVevezMode);
    }
    void TearDown() override
    {
        // The hall goes before the library is emptied, so its running effects do not outlast the
        // library they came from. The later reset of the empty pointer does nothing.
        hall.reset();
        EffectLibrary::Instance().clear();
        HallFrame::TearDown();
    }
    std::size_t effects() const { return hall->Effects().proxies().size(); }
};

TEST_F(HallQuake, ATremorThenTenSecondsOfCalmThenSevenOfQuakeWithFallingDust)
{
    send("EarthQuake");
    EXPECT_FLOAT_EQ(hall->QuakeTime(), 3.0f);
    hall->Update(2.9f);
    EXPECT_GT(hall->QuakeTime(), 0.0f);
    EXPECT_EQ(effects(), 0u) << "the tremor has no dust";
    // 2.9 and 0.2 make 3.1 seconds, 0.1 past the tremor's end. The calm still starts at its full
    // 10, so the overshoot is dropped; the quake's full 7 after 10.1 seconds of calm shows the
    // same.
    hall->Update(0.2f);
    EXPECT_EQ(hall->QuakeTime(), 0.0f);
    EXPECT_FLOAT_EQ(hall->QuakePause(), 10.0f);
    hall->Update(9.9f);
    EXPECT_EQ(hall->QuakeTime(), 0.0f);
    EXPECT_EQ(effects(), 0u);
    hall->Update(0.2f);
    EXPECT_FLOAT_EQ(hall->QuakeTime(), 7.0f);
    EXPECT_EQ(hall->QuakePause(), 0.0f);
    ASSERT_EQ(effects(), 1u);
    const ParticleEffect* dust = hall->Effects().proxies().front()->effect;
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->name, "earthquake");
    // From the middle of the top edge.
    const int width = Render::device ? Render::device->GetWidth() : 1024;
    // The height is the top edge because y runs upward. Without a device the expected point is
    // (512, 768).
    const int height = Render::device ? Render::device->GetHeight() : 768;
    EXPECT_EQ(dust->getPosition().x, float(width / 2));
    EXPECT_EQ(dust->getPosition().y, float(height));
    hall->Update(7.1f);
    EXPECT_EQ(hall->QuakeTime(), 0.0f);
    EXPECT_EQ(hall->QuakePause(), 0.0f) << "no quake follows the quake";
    hall->Update(30.0f);
    EXPECT_EQ(hall->QuakeTime(), 0.0f);
}

TEST_F(HallQuake, ATremorEndingExactlyAtZeroStillBringsTheQuake)
{
    send("EarthQuake");
    // Twice 1.5 is exactly 3, so the time left lands on zero and never below it. A change to the
    // calm that waited for a negative rest would be missed here.
    hall->Update(1.5f);
    hall->Update(1.5f);
    EXPECT_FLOAT_EQ(hall->QuakePause(), 10.0f);
}

TEST_F(HallQuake, TheQuakeRunsOnlyInTheVevezGameAndANewStartCalmsIt)
{
    hall->SetMode(Hall::kNormalMode);
    send("EarthQuake");
    // Longer than the whole tremor, so time that ran on in normal mode would have ended it.
    hall->Update(5.0f);
    EXPECT_FLOAT_EQ(hall->QuakeTime(), 3.0f) << "it waits for the vevez game";
    hall->SetMode(Hall::kVevezMode);
    hall->Update(3.1f);
    EXPECT_GT(hall->QuakePause(), 0.0f);
    // The command calls a Lua function of this name, which has to exist and return a message.
    Core::DoString("function StartHall() return Message('A story') end");
    send("StartHall");
    EXPECT_EQ(hall->QuakePause(), 0.0f);
    EXPECT_EQ(hall->QuakeTime(), 0.0f);
    // Removes the global function again, so that no later test finds it in the scripts.
    Core::DoString("StartHall = nil");
}

} // namespace
