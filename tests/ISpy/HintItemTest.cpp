// The board's reward items as the factory makes them: which clicks they
// take, what a click tells the board and the level widget, the photo's
// flight to the middle, the magnet's flight to the mouse, the extra hint's
// four updates, the coin's payment, and each without its effects.
#include <cmath>

#include "Core/InputState.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/CustomerDesk.h"
#include "ISpy/ISpyItemCoin.h"
#include "ISpy/ISpyItemPhotoHint.h"
#include "ISpy/ISpyItemShowHint.h"
#include "ISpy/ISpyItemTermoHint.h"
#include "ISpy/ISpyWidget.h"
#include "ISpy/QuestBanka.h"
#include "ISpy/QuestButterfly.h"
#include "ItemTestSupport.h"
#include "Tasks/TaskTutorial.h"

namespace {

// A 40 x 30 picture with its corner at (100, 100): its middle is (120, 115).
const char* const kCorner = " x='100' y='100'";
// Inside the picture, which covers x 100 to 140 and y 100 to 130, but away from its middle, so a
// test can tell the click point from the centre.
const IPoint kOnPicture(110, 110);
const IPoint kCentre(120, 115);

// Makes reward items through the board's factory and reads what they send from the recording board
// and widget. The items also work through globals (the jar requests, the arrival spot, the needle,
// the message queue, the mouse), so the fixture resets or saves those around each test.
class HintItems : public ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        picture("hint", 40, 30);
        WriteAll(effects_.file("trails.xml"),
                 "<Effects version='2'>"
                 "<Effect name='ShowHintTrain'><ParticleSystem name='t' numOfParticles='2' lifeInitial='1'"
                 " startTime='1'/></Effect>"
                 "</Effects>");
        // ShowHintTrain is the effect behind the extra hint's trail; without it that trail would
        // be null, as the last test shows.
        ASSERT_TRUE(EffectLibrary::Instance().loadXml(effects_.file("trails.xml"), "HintItems"));
        // The shared size curve is replaced by one from 1 to 0.5, so that the size at the end of a
        // flight is a known number. The gradients are worked out after both keys are in.
        savedFlyScale_ = ISpyFlyScaleSpline;
        ISpyFlyScaleSpline.Clear();
        ISpyFlyScaleSpline.addKey(1.0f);
        ISpyFlyScaleSpline.addKey(0.5f);
        ISpyFlyScaleSpline.CalculateGradient(false);
        addButterflyRequest = openLidRequest = false;
        savedArrival_ = arrivalSpot;
        savedNeedle_ = magnetNeedleAngle;
        // The photo test pops the first queued message and expects its own, so nothing may be left
        // over from an earlier test.
        Core::messageManager.ClearAll();
        Core::inputState.reset();
        // The height of 768 matches the 767 - y by which mouseAt turns an upward y into a client
        // row.
        Core::inputState.setClientSize(1024, 768);
    }
    void TearDown() override
    {
        // The globals go back before the base fixture is torn down, so later tests find them as
        // they were.
        ISpyFlyScaleSpline = savedFlyScale_;
        addButterflyRequest = openLidRequest = false;
        arrivalSpot = savedArrival_;
        magnetNeedleAngle = savedNeedle_;
        Core::messageManager.ClearAll();
        Core::inputState.reset();
        ItemTest::TearDown();
    }

    // The item the factory makes of the kind word, on the board.
    template <class Item>
    Item& made(const std::string& type, const std::string& attributes = "")
    {
        // The XML lives only for this call, so the item must take what it needs while it is made.
        // The id comes from the kind, as in "Coin_1", and two items of one kind share it.
        PictureXml element("<picture textureId='hint'" + std::string(kCorner) + " objectId='" + type +
                           "_1'><attributes type='" + type + "'" + attributes + "/></picture>");
        // Starts as true so that the false expected below proves the factory wrote it: reward
        // items do not count as things to find.
        bool findable = true;
        ISpyItemPtr item = board.CreateItem(element.root(), findable);
        EXPECT_FALSE(findable);
        // Keeps the item alive for the whole test, so the returned reference stays valid after the
        // local pointer is gone.
        kept_.push_back(item);
        Item* kind = dynamic_cast<Item*>(item.get());
        EXPECT_NE(kind, nullptr) << type;
        return *kind;
    }
    // Board messages of that name, in order.
    std::vector<Message> toBoard(const std::string& name) const
    {
        // Returns copies, which stay usable after a test clears board.received.
        std::vector<Message> out;
        for (const Message& m : board.received)
            if (m.is(name))
                out.push_back(m);
        return out;
    }
    // The mouse at a screen point (y upward), as the window reports it.
    static void mouseAt(int x, int y) { Core::inputState.OnMouse(x, 767 - y); }

private:
    TempFolder effects_;
    SceneGraph::SplinePath<float> savedFlyScale_;
    IPoint savedArrival_;
    float savedNeedle_ = 0.0f;
    std::vector<ISpyItemPtr> kept_;
};

// ---- what every kind shares

TEST_F(HintItems, EachKindTakesOnlyAClickOnItsPictureWhileActiveAndPlaced)
{
    // ISpyHintItem is the base the four kinds share, so one loop can check the same rules on each
    // of them.
    for (const char* type : {"PhotoHint", "TermoHint", "ShowHint", "Coin"}) {
        SCOPED_TRACE(type);
        ISpyHintItem& item = made<ISpyHintItem>(type);
        EXPECT_TRUE(item.active);
        EXPECT_FALSE(item.MouseDown(IPoint(10, 10))) << "beside the picture";
        // Switching off moves the item to Gone and drops its shadow, and switching on brings both
        // back. The click test relies on that state, so a Gone item refuses even a hit on its
        // picture.
        item.SetActive(false);
        EXPECT_EQ(item.state, ISpyPurchase::Gone);
        EXPECT_TRUE(item.noShadow);
        EXPECT_FALSE(item.MouseDown(kOnPicture)) << "switched out of the level";
        item.SetActive(true);
        EXPECT_EQ(item.state, ISpyPurchase::Placed);
        EXPECT_FALSE(item.noShadow);
        EXPECT_TRUE(item.MouseDown(kOnPicture));
        // The first click took the item out of Placed, so a second one at the same point must not
        // count as another find.
        EXPECT_FALSE(item.MouseDown(kOnPicture)) << "no longer in its place";
    }
    // The widget's record is not cleared between kinds, so this one count covers all four.
    EXPECT_EQ(CountNamed(widget->received, "HideShadow"), 0) << "switching never hides shadows";
}

TEST_F(HintItems, TheEditorTurnsThemByATenthOfADegreeAndTheLevelMaySetTheAngle)
{
    for (const char* type : {"PhotoHint", "TermoHint", "ShowHint", "Coin"}) {
        SCOPED_TRACE(type);
        ISpyHintItem& item = made<ISpyHintItem>(type, " angle='12.5'");
        EXPECT_FLOAT_EQ(item.angle, 12.5f);
        // False adds 0.1 and true takes it away: 12.5 goes to 12.6, back to 12.5 and then to 12.4.
        EXPECT_FLOAT_EQ(item.NudgeAngle(false), 12.6f);
        EXPECT_FLOAT_EQ(item.NudgeAngle(true), 12.5f);
        EXPECT_FLOAT_EQ(item.NudgeAngle(true), 12.4f);
    }
    // With no angle attribute the item stands upright at 0.
    EXPECT_FLOAT_EQ(made<ISpyHintItem>("Coin").angle, 0.0f);
}

TEST_F(HintItems, AClickPlaysTheKindsEffectAtThePicturesMiddleAndTellsTheWidget)
{
    const struct
    {
        const char* type;
        const char* effect;
        const char* toWidget; // with the objectId as data; null: none
    } cases[] = {
        {"PhotoHint", "FindPhotoHint", "OnFindISpyHint"},
        {"TermoHint", "FindTermo", "OnFindISpyHint"},
        {"ShowHint", "FindShowHint", "HideHintShadow"},
        {"Coin", "FindCoin", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The board and widget are shared by the cases, so both records are emptied before the
        // next item is made and clicked.
        board.received.clear();
        widget->received.clear();
        ISpyHintItem& item = made<ISpyHintItem>(c.type);
        ASSERT_TRUE(item.MouseDown(kOnPicture));
        const std::vector<Message> effects = toBoard("RunEffect");
        ASSERT_EQ(effects.size(), 1u);
        Message effect = effects.front();
        EXPECT_EQ(effect.getData(), item.objectId);
        EXPECT_EQ(effect.getVariables().getString("effName"), c.effect);
        // The effect is placed at the picture's middle (120, 115), although the click was at (110,
        // 110).
        EXPECT_EQ(effect.getVariables().getPoint("effPos"), kCentre);
        // Both names are counted for each kind, so a message that belongs to another kind fails
        // too; the coin must send neither.
        for (const char* name : {"OnFindISpyHint", "HideHintShadow"}) {
            const bool wanted = c.toWidget && std::string(name) == c.toWidget;
            ASSERT_EQ(CountNamed(widget->received, name), wanted ? 1 : 0) << name;
        }
    }
}

TEST_F(HintItems, AGlowGoneOffFadesAtOneASecondOnAPhotoAndAtFourOnAMagnet)
{
    const struct
    {
        const char* type;
        float glowAfter; // a full glow, a tenth of a second after it went off
    } cases[] = {{"PhotoHint", 0.9f}, {"TermoHint", 0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ISpyHintItem& item = made<ISpyHintItem>(c.type);
        // The values are set by hand and UpdateFlight is called directly, with no click. In 0.1 s
        // the photo loses 1 x 0.1 and keeps 0.9, the magnet loses 4 x 0.1 and keeps 0.6.
        item.glowOn = false;
        item.glow = 1.0f;
        item.UpdateFlight(0.1f);
        EXPECT_NEAR(item.glow, c.glowAfter, 1e-5f);
    }
}

// ---- the photograph

TEST_F(HintItems, APhotoFliesToTheMiddleAndAsksForItsEndEffectOnceBeforeItLands)
{
    // The first photo already lies at its goal (410, 384), so its speed is held at the cap of 1.2.
    // The second starts about 369 pixels away in a straight line and must fly slower than that.
    const struct
    {
        const char* name;
        const char* corner; // the picture's corner on the board
        bool capped;        // the path is short enough for the top speed
    } cases[] = {{"at the middle", " x='410' y='384'", true}, {"far up right", " x='600' y='700'", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.received.clear();
        Core::messageManager.ClearAll();
        // Built by hand because made() fixes the corner at (100, 100), and here the distance to
        // the middle is what matters.
        PictureXml element(std::string("<picture textureId='hint'") + c.corner +
                           " objectId='Photo'><attributes type='PhotoHint'/></picture>");
        bool findable = false;
        ISpyItemPtr made = board.CreateItem(element.root(), findable);
        // A cast to a reference throws if the factory made another kind, so no null check is
        // needed.
        auto& photo = dynamic_cast<ISpyItemPhotoHint&>(*made);
        ASSERT_TRUE(photo.MouseDown(photo.GetTopLeft() + IPoint(5, 5)));
        EXPECT_EQ(photo.state, ISpyPurchase::Rising);
        // The goal is a place for the picture's corner, not for its middle; that is why the end
        // effect is expected 20 and 15 further on.
        const math::Vector3 middle = photo.flightPath.getGlobalFrame(1.0f);
        EXPECT_FLOAT_EQ(middle.x, 410.0f);
        EXPECT_FLOAT_EQ(middle.y, 384.0f);
        EXPECT_EQ(c.capped, photo.flightSpeed == 1.2f) << photo.flightSpeed;
        EXPECT_LE(photo.flightSpeed, 1.2f);

        // A fine step keeps the error of the measured times to a few thousandths of a second.
        const float dt = 0.001f;
        // -1 means not seen yet for both times.
        float t = 0.0f, flyingFrom = -1.0f, afterAt = -1.0f;
        bool startSeen = false;
        while (photo.state != ISpyPurchase::Gone && t < 5.0f) {
            photo.Update(dt);
            t += dt;
            // This stands before flyingFrom is set, so it skips the update that enters Flying and
            // looks at the one after it, the first that moves the photo along its path. A jump at
            // the change from rising to flying would show here.
            if (photo.state == ISpyPurchase::Flying && flyingFrom >= 0.0f && !startSeen) {
                // The first step of the flight starts where the picture lies
                // drawn.
                startSeen = true;
                EXPECT_NEAR(photo.flightPosition.x, float(photo.topLeft.x), 1.0f);
                EXPECT_NEAR(photo.flightPosition.y, float(photo.topLeft.y), 1.0f);
            }
            if (photo.state == ISpyPurchase::Flying && flyingFrom < 0.0f)
                flyingFrom = t;
            // The click already sent one RunEffect, so the second one is the end effect.
            if (afterAt < 0.0f && toBoard("RunEffect").size() == 2)
                afterAt = t;
        }
        ASSERT_EQ(photo.state, ISpyPurchase::Gone);
        EXPECT_TRUE(startSeen);
        EXPECT_NEAR(flyingFrom, 1.0f / 1.2f, 0.002f) << "the rise";
        const float flight = t - flyingFrom;
        // With the speed capped at 1.2, a flight can't be shorter than 1 / 1.2 s, about 0.83 s.
        EXPECT_GE(flight, 1.0f / 1.2f - 0.002f);
        EXPECT_NEAR(flight, 1.0f / photo.flightSpeed, 0.003f);

        const std::vector<Message> effects = toBoard("RunEffect");
        ASSERT_EQ(effects.size(), 2u) << "the find's effect, then the end effect once";
        Message after = effects[1];
        EXPECT_EQ(after.getVariables().getString("effName"), "PhotoHintAfter");
        EXPECT_EQ(after.getVariables().getPoint("effPos"), IPoint(410 + 20, 384 + 15));
        // The end effect is asked for 0.6 s before landing. The shortest flight takes about 0.83
        // s, so that moment falls within the flight even at top speed.
        EXPECT_NEAR(t - afterAt, 0.6f, 0.003f);

        // The landing is told twice: directly to the board, and through the message queue to the
        // layer "ISpyField".
        ASSERT_EQ(toBoard("PhotoHint").size(), 1u) << "handed to the board";
        ASSERT_TRUE(Core::messageManager.hasMessages());
        const Message queued = Core::messageManager.popMessage();
        EXPECT_TRUE(queued.is("PhotoHint"));
        EXPECT_EQ(queued.getTargetLayer(), "ISpyField");
        EXPECT_FLOAT_EQ(photo.scale, 0.5f) << "the board's landing size at 1";
        EXPECT_FLOAT_EQ(photo.flightPosition.x, 410.0f);

        // Five more seconds of updates after Gone must send nothing again.
        for (int i = 0; i < 100; ++i)
            photo.Update(0.05f);
        EXPECT_EQ(toBoard("RunEffect").size(), 2u);
        EXPECT_EQ(toBoard("PhotoHint").size(), 1u);
    }
}

TEST_F(HintItems, APhotosShadePictureIsTheBoardsPictureOfThatId)
{
    // The picture has to be known before the item is made, as shadeTexture is checked straight
    // after the factory returns.
    picture("shade", 8, 8);
    EXPECT_TRUE(made<ISpyItemPhotoHint>("PhotoHint", " textureShade='shade'").shadeTexture);
    EXPECT_FALSE(made<ISpyItemPhotoHint>("PhotoHint", " textureShade=''").shadeTexture);
    EXPECT_FALSE(made<ISpyItemPhotoHint>("PhotoHint").shadeTexture);
}

// ---- the magnet

TEST_F(HintItems, AMagnetEndsTheLastHintFliesToTheMouseAndLandsRaisedThere)
{
    // Set before the click, since it decides the angle at the end of the flight: 130 - 90 + 360
    // gives the 400 degrees expected below.
    magnetNeedleAngle = 130.0f;
    ISpyItemTermoHint& magnet = made<ISpyItemTermoHint>("TermoHint");
    ASSERT_TRUE(magnet.MouseDown(kOnPicture));
    ASSERT_FALSE(board.received.empty());
    // An earlier magnet's hint has to end before this find sends anything else, so the order in
    // the record matters and not just the presence of the message.
    EXPECT_TRUE(board.received.front().is("EndTermoHint")) << "before anything else";
    EXPECT_EQ(CountNamed(widget->received, "ShowTrainTermo2"), 1) << "its tutorial not seen yet";
    EXPECT_FLOAT_EQ(magnet.flightSpeed, 1.5f);

    for (int i = 0; i < 100 && magnet.state == ISpyPurchase::Rising; ++i)
        magnet.Update(0.01f);
    ASSERT_EQ(magnet.state, ISpyPurchase::Flying);
    EXPECT_FLOAT_EQ(magnet.flightPosition.x, 120.0f - 25.0f) << "it rises where the picture was";

    // The mouse is placed after the rise, so the goal must be read during the flight and not at
    // the click.
    mouseAt(700, 500);
    float flight = 0.0f;
    math::Vector3 last;
    float lastAngle = 0.0f;
    while (magnet.state == ISpyPurchase::Flying && flight < 3.0f) {
        // Taken before each update, so after the loop these hold the last values still in flight,
        // whatever the landing leaves behind.
        last = magnet.flightPosition;
        lastAngle = magnet.flightAngle;
        magnet.Update(0.001f);
        flight += 0.001f;
    }
    ASSERT_EQ(magnet.state, ISpyPurchase::Gone);
    EXPECT_NEAR(flight, 1.0f / 1.5f, 0.002f);
    // Screen x 700 less the board's offset of 204 and a further 25 gives 471; y comes to 500 - 50
    // = 450.
    EXPECT_NEAR(last.x, 700.0f - 204.0f - 25.0f, 1.0f);
    EXPECT_NEAR(last.y, 500.0f - 25.0f - 25.0f, 1.0f) << "raised by 25 on the way";
    EXPECT_NEAR(lastAngle, 40.0f + 360.0f, 1.0f) << "turned to the needle less 90, once round";
    EXPECT_EQ(toBoard("TermoHint").size(), 1u);

    // Marks the tutorial as seen, after which a new magnet must not ask for it.
    gameInfo->ShowHint("TrainISpyTermo1");
    widget->received.clear();
    ASSERT_TRUE(made<ISpyItemTermoHint>("TermoHint").MouseDown(kOnPicture));
    EXPECT_EQ(CountNamed(widget->received, "ShowTrainTermo2"), 0);
}

TEST_F(HintItems, TheFlyingMagnetIsDrawnInScreenCoordinatesUnderTheMouse)
{
    auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
    // The texture map outlives the test, so the picture is added only if an earlier run in the
    // same process has not done so.
    if (!textures.Contains("MagnetHint")) {
        // Never deleted, so the folder and its file last as long as the texture that was
        // registered with that path.
        static TempFolder* pictures = new TempFolder;
        const std::string path =
            WritePicture(*dev, pictures->file("magnet.png"), 20, 40, [](int, int) { return 0xFFFFFFFFu; });
        // release() gives up ownership here, because the texture stays in the map after this test.
        Render::Texture* magnetPicture = Render::Texture::TextureFromPath(path, true).release();
        magnetPicture->Upload(true);
        textures.Add("MagnetHint", magnetPicture, path, "HintItems");
    }
    magnetNeedleAngle = 90.0f; // no turn at the end
    ISpyItemTermoHint& magnet = made<ISpyItemTermoHint>("TermoHint");
    ASSERT_TRUE(magnet.MouseDown(kOnPicture));
    while (magnet.state == ISpyPurchase::Rising)
        magnet.Update(0.05f);
    mouseAt(600, 300);
    // Nearly there: the magnet hangs from the mouse point, 20 wide, its top
    // edge 25 below it.
    while (magnet.progress < 0.98f)
        magnet.Update(0.002f);
    clear();
    Render::device->PushMatrix();
    // If Draw used this shift, the magnet would appear 300 pixels to the right, where the second
    // pixel below must stay dark.
    Render::device->Translate(math::Vector3(300.0f, 0.0f, 0.0f)); // the board's own frame does not count
    magnet.Draw();
    Render::device->PopMatrix();
    // The board's x is moved by 204 to get the screen's, and the top edge lies 40, the picture's
    // height, above its position. The probes stand in the middle of its width of 20, ten below and
    // ten above that edge.
    const int x = 204 + int(magnet.flightPosition.x), top = int(magnet.flightPosition.y) + 40;
    EXPECT_GT(pixel(x + 10, top - 10).r, 200);
    EXPECT_LT(pixel(x + 10 + 300, top - 10).r, 50);
    EXPECT_LT(pixel(x + 10, top + 10).r, 50);
}

// ---- the extra hint

TEST_F(HintItems, AnExtraHintLeavesInFourUpdatesAndSendsItsButterflyToTheJar)
{
    ISpyItemShowHint& hint = made<ISpyItemShowHint>("ShowHint");
    EXPECT_FLOAT_EQ(hint.flyScale, 20.0f / 40.0f) << "20 over the longer side";
    ASSERT_TRUE(hint.MouseDown(kOnPicture));
    // Both requests are global flags: the find leaves them set for the hint jar to pick up.
    EXPECT_TRUE(addButterflyRequest && openLidRequest);
    // The spot is the picture's middle seen from (735, 20): (120, 115) becomes (-615, 95).
    EXPECT_EQ(arrivalSpot, kCentre - IPoint(735, 20));
    ASSERT_NE(hint.trail, nullptr);

    // The click leads to three updates with one state each. The board hears "ShowHint" during the
    // second, on entering Sliding, so the count is 0 up to then, 1 after it, and still 1 after the
    // third.
    const int expected[] = {ISpyPurchase::Flying, ISpyPurchase::Sliding, ISpyPurchase::Gone};
    int update = 0;
    for (int state : expected) {
        SCOPED_TRACE(update);
        EXPECT_EQ(toBoard("ShowHint").size(), update >= 2 ? 1u : 0u);
        hint.Update(0.016f);
        ++update;
        EXPECT_EQ(hint.state, state);
        EXPECT_EQ(toBoard("ShowHint").size(), update >= 2 ? 1u : 0u);
    }
    // At the end the item is moved off the board's left edge and is fully transparent.
    EXPECT_FLOAT_EQ(hint.flightPosition.x, -100.0f);
    EXPECT_EQ(hint.trail, nullptr) << "told to finish and let go";
    EXPECT_FLOAT_EQ(hint.flightAlpha, 0.0f);
}

TEST_F(HintItems, AnExtraHintFoundBeforeItsTutorialShowsTheTutorialAtTheClick)
{
    ISpyItemShowHint& first = made<ISpyItemShowHint>("ShowHint");
    ASSERT_TRUE(first.MouseDown(kOnPicture));
    ASSERT_EQ(CountNamed(widget->received, "ShowTutorial"), 1);
    for (Message& m : widget->received)
        if (m.is("ShowTutorial")) {
            EXPECT_EQ(m.getData(), "TrainISpyHint1");
            // The tutorial points at the click and not at the picture's middle: (110, 110) becomes
            // (314, 130) on the screen.
            EXPECT_EQ(m.getVariables().getPoint("pos"), kOnPicture + IPoint(204, 20));
        }
    // The find counts as the second step too, so that step is recorded as shown along with the
    // first being asked for.
    EXPECT_TRUE(gameInfo->HintWasShowed("TrainISpyHint2"));

    gameInfo->ShowHint("TrainISpyHint1");
    widget->received.clear();
    ASSERT_TRUE(made<ISpyItemShowHint>("ShowHint").MouseDown(kOnPicture));
    EXPECT_EQ(CountNamed(widget->received, "ShowTutorial"), 0);
}

TEST_F(HintItems, TheTutorialStepOfAKindIsClosedByItsFindAndTheCoinsTutorialShowsOnce)
{
    const char* const names[] = {"TrainISpyHint1", "TrainISpyHint2", "TrainISpyPhoto1", "TrainISpyTermo1",
                                 "TrainISpyCoins"};
    std::string steps;
    for (const char* name : names)
        steps += std::string("<tutorial_info name='") + name + "'/>";
    WriteAll("steps.xml", "<Tutorial><tutorials>" + steps + "</tutorials></Tutorial>");
    // A real tutorial is used, so that closing a step can be seen in its own state; the items
    // reach it through the global CurrentISpyTutorial, which is put back at the end.
    TaskTutorial tutorial(nullptr, nullptr);
    tutorial.LoadTutorials("steps.xml");
    TaskTutorial* const saved = CurrentISpyTutorial;
    CurrentISpyTutorial = &tutorial;

    // Each row is one click. A kind closes a step of its own and leaves a foreign one running, as
    // the extra hint does during the photo's step. The coin asks for its tutorial only if it is
    // unseen and no step is running, so the last row expects none.
    const struct
    {
        const char* type;
        const char* step;     // current at the click; "" none
        const char* seen;     // shown before the click; "" none
        const char* shows;    // "ShowTutorial" data sent; "" none
        bool closes;          // the current step is closed
        const char* recorded; // shown after the click; "" none
    } cases[] = {
        {"ShowHint", "TrainISpyHint2", "", "", true, "TrainISpyHint1"},
        {"ShowHint", "TrainISpyPhoto1", "", "", false, ""},
        {"PhotoHint", "TrainISpyPhoto1", "", "", true, ""},
        {"TermoHint", "TrainISpyTermo1", "TrainISpyTermo1", "", true, ""},
        {"Coin", "", "", "TrainISpyCoins", false, ""},
        {"Coin", "", "TrainISpyCoins", "", false, ""},
        {"Coin", "TrainISpyHint2", "", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " during '" + c.step + "'");
        // The game's records and the tutorial outlast a case, so both are emptied before each one.
        for (const char* name : names)
            gameInfo->HintClear(name);
        // The first character tells whether the text is empty, which is how the table says "none".
        if (*c.seen)
            gameInfo->ShowHint(c.seen);
        tutorial.AcceptMessage(Message("Clear"));
        if (*c.step) {
            ASSERT_TRUE(tutorial.AddTutorial(c.step, false));
            // Adding a step does not make it current by itself here; Start follows so that the
            // click finds it running.
            tutorial.Start();
        }
        widget->received.clear();

        ASSERT_TRUE(made<ISpyHintItem>(c.type).MouseDown(kOnPicture));
        ASSERT_EQ(CountNamed(widget->received, "ShowTutorial"), *c.shows ? 1 : 0);
        for (const Message& m : widget->received) {
            if (m.is("ShowTutorial")) {
                EXPECT_EQ(m.getData(), c.shows);
            }
        }
        if (*c.step) {
            EXPECT_EQ(tutorial.IsCurrentStep(c.step), !c.closes);
        }
        if (*c.recorded) {
            EXPECT_TRUE(gameInfo->HintWasShowed(c.recorded));
        }
        if (std::string(c.type) == "ShowHint") {
            // The extra hint's second step is recorded when that step was closed, and must stay
            // unrecorded when another step was running.
            EXPECT_EQ(gameInfo->HintWasShowed("TrainISpyHint2"), c.closes) << "recorded only as the step closes";
        }
        if (std::string(c.type) == "Coin") {
            // The record must be just what the case set before the click, since asking for the
            // tutorial is not the same as having shown it.
            EXPECT_EQ(gameInfo->HintWasShowed("TrainISpyCoins"), *c.seen != 0) << "the coin records nothing";
        }
    }
    CurrentISpyTutorial = saved;
}

// ---- the coin

class CoinItems : public HintItems
{
protected:
    void SetUp() override
    {
        HintItems::SetUp();
        // Lua must be running before tuning() can define its function there.
        Core::LuaInit();
        MoneySpin = 0.0f;
    }
    void TearDown() override
    {
        // The function is removed again, as the Lua state is shared with tests that expect no
        // tuning.
        Core::DoString("GetISpyParameters = nil");
        MoneySpin = 0.0f;
        HintItems::TearDown();
    }
    void tuning(const std::string& fields)
    {
        // The fields are pasted in as Lua source, so they must form the inside of a table, such as
        // "Money_Field_Coin = 7". The parameters are then read anew, because defining the function
        // alone changes nothing already loaded.
        Core::DoString("function GetISpyParameters(level) return { " + fields + " } end");
        state.info.UpdateISpyParameters();
    }
};

TEST_F(CoinItems, ACoinPaysTheTuningsValueAsFiveCoinsAndFreesTheMouse)
{
    // A missing value and one that is no number both pay 0 and are logged; a plain 0 is a valid
    // value and must not be logged.
    const struct
    {
        const char* fields;
        int paid;
        bool logged;
    } cases[] = {
        {"Money_Field_Coin = 7", 7, false},
        {"Money_Field_Coin = 0", 0, false},
        {"Money_Base = 20", 0, true},
        {"Money_Field_Coin = 'lots'", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        tuning(c.fields);
        // The panel belongs to the shared board, so coins from the case before would spoil the
        // sums and the count of stacks.
        board.GetMoneyCounter().Clear();
        // The log keeps growing over the cases, so the difference from this count is what is
        // tested.
        const std::size_t complaints = GlobalLogCapture::count(logged(), "no number \"Money_Field_Coin\"");
        // The mouse starts out blocked with two clicks on record; finding the coin must lift the
        // block and also forget the clicks, or they would count toward the next block.
        board.clickModerator = std::make_unique<ClickModerator>(nullptr);
        board.clickModerator->clickTimes = {0.1f, 0.2f};
        board.clickModerator->blocked = true;

        ISpyItemCoin& coin = made<ISpyItemCoin>("Coin");
        ASSERT_TRUE(coin.MouseDown(kOnPicture));
        // Unlike the other kinds, the coin has no flight: it is gone as soon as the click returns.
        EXPECT_EQ(coin.state, ISpyPurchase::Gone);
        EXPECT_FALSE(board.clickModerator->IsBlocked());
        EXPECT_TRUE(board.clickModerator->clickTimes.empty());
        ISpyMoneyCounter& panel = board.GetMoneyCounter();
        // No update runs here, so the sum under way already shows the pay while the money itself
        // is still 0.
        EXPECT_EQ(panel.GetCoinMoney(), c.paid) << "at once";
        EXPECT_EQ(panel.GetMoney(), 0) << "only when the coins arrive";
        // A stack is made even when the pay is 0.
        ASSERT_EQ(panel.stacks.size(), 1u);
        const ISpyMoneyStack& stack = *panel.stacks.front();
        EXPECT_EQ(stack.GetId(), -1);
        EXPECT_EQ(stack.coins.size(), 5u);
        EXPECT_TRUE(stack.collected);
        // The middle (120, 115) goes to the screen by adding 204 and is then moved by (39, 13),
        // which gives (285, 102).
        EXPECT_EQ(stack.place, kCentre + IPoint(204, 0) - IPoint(39, 13));
        // The first coin carries the whole sum; with a pay of 7 it holds 7, not a fifth of it.
        EXPECT_EQ(stack.coins.front()->amount, c.paid);
        EXPECT_EQ(GlobalLogCapture::count(logged(), "no number \"Money_Field_Coin\"") - complaints,
                  c.logged ? 1u : 0u)
            << logged();
    }
}

// ---- without effects

TEST_F(HintItems, WithoutTheirEffectsTheItemsRunTheirWholeCourse)
{
    // Emptied before the items are made and clicked, so neither can get hold of a trail.
    EffectLibrary::Instance().clear();
    ISpyItemPhotoHint& photo = made<ISpyItemPhotoHint>("PhotoHint");
    ISpyItemShowHint& hint = made<ISpyItemShowHint>("ShowHint");
    ASSERT_TRUE(photo.MouseDown(kOnPicture));
    ASSERT_TRUE(hint.MouseDown(kOnPicture));
    EXPECT_EQ(photo.trail, nullptr);
    EXPECT_EQ(hint.trail, nullptr);
    // Three seconds cover the photo's rise and flight. The extra hint is done after three updates,
    // so the remaining ones also check that it does not report to the board again.
    for (int i = 0; i < 300; ++i) {
        photo.Update(0.01f);
        hint.Update(0.01f);
    }
    EXPECT_EQ(photo.state, ISpyPurchase::Gone);
    EXPECT_EQ(hint.state, ISpyPurchase::Gone);
    EXPECT_EQ(toBoard("PhotoHint").size(), 1u);
    EXPECT_EQ(toBoard("ShowHint").size(), 1u);
}

} // namespace
