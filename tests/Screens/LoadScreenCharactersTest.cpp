// The load screen with its characters and glints: the farmer, the
// butterfly and the glints made by type and held by name, what of them runs
// while loading, "Loaded" and "TestMode" starting them, the one press in
// five that makes the farmer smile, the landing messages between the
// butterfly and the farmer, the mouse reaching the butterfly, the boy, the
// chick, the tree, the leaves and the effects in the scene, and the demo's
// own scene through the widget.
#include "LoadScreenTestSupport.h"

#include "Core/ResourceManagerImpl.h"
#include "Screens/LSBackPartition.h"
#include "Screens/LSBoy.h"
#include "Screens/LSButterfly.h"
#include "Screens/LSChick.h"
#include "Screens/LSCloud.h"
#include "Screens/LSFermer.h"
#include "Screens/LSLeaf.h"
#include "Screens/LSLeaves.h"
#include "Screens/LSTree.h"
#include "Screens/LoadScreenBlick.h"

namespace {

// The static functions return the XML of single scene objects; show() turns their joined text into
// a live widget, which the tests then drive through Update, AcceptMessage and the mouse of the
// live layer. Results are read from the fields of the widget and its characters. Objects keep the
// order of the text, and several tests reach them by index, so changing the order in scene() or
// farm() breaks those tests. Where a test builds several scenes, live.reset() ends each one, and
// the widget pointer is dead from then on.
class LoadScreenCharacters : public LoadScreenWidgetFixture
{
protected:
    // A farmer of plain pictures whose eyes start at (194, 633).
    static std::string Farmer(const std::string& bound = "10")
    {
        // The order of the smiles matters: the press test puts smiles[0] on his face and
        // recognises the smile he answers with as smiles[1].
        return "<Object type=\"Fermer\" texID=\"green\" x=\"100\" y=\"50\" bound=\"" + bound +
               "\"><Eyes texID=\"cloud\" x=\"0\" y=\"60\"><LeftEye texID=\"pupil\" x=\"5\" y=\"70\"/>"
               "<RightEye texID=\"pupil\" x=\"30\" y=\"70\"/><Eyelids texID=\"blue\" x=\"0\" y=\"100\"/></Eyes>"
               "<Smile texID=\"red\"/><Smile texID=\"green\"/><Smile texID=\"blue\"/>"
               "<Face texID=\"first\"/><Face texID=\"second\"/>"
               "<LeftHand texID=\"blue\" x=\"300\" y=\"100\"/><Head texID=\"red\" x=\"100\" y=\"300\"/>"
               "<Finger texID=\"first\" x=\"400\" y=\"150\"/><Scarf texID=\"second\" x=\"200\" y=\"250\" "
               "dx=\"10\"/></Object>";
    }
    // Resting by the boy (700, 400), the hand (200, 300) as perch 1.
    static std::string Butterfly()
    {
        // With three perches only the boy's and the hand have a role here; the circling perch,
        // number 8, does not exist, so "FlyAroundBoy" comes only from a test that sends it.
        return "<Object type=\"Butterfly\" texID=\"green\" bound=\"0\"><Pos x=\"700\" y=\"400\"/>"
               "<Pos x=\"200\" y=\"300\"/><Pos x=\"500\" y=\"500\"/></Object>";
    }
    static std::string Glint()
    {
        // The pause_start of 0.5 shows as a progress of -0.5 once "Loaded" has reached the glint;
        // until then the progress stays 0.
        return "<Object type=\"Blick\" texID=\"cloud\" x=\"600\" y=\"100\" time_scale=\"1\" pause_down=\"1\" "
               "pause_up=\"2\" pause_start=\"0.5\" col=\"4\" row=\"3\" bound=\"3\"/>";
    }
    // The glint comes first, so tests may take objects[0] as a LoadScreenBlick without checking
    // the cast.
    LoadScreenWidget* scene() { return show(Glint() + Farmer() + Butterfly()); }

    // The boy and the chick with their heads "red" at (100, 300) and
    // (500, 300); their other parts plain pictures.
    static std::string Figure(const std::string& type, int headX)
    {
        // The boy and the chick get the same parts; only the type and the head's x differ, so a
        // pointer on one head is far from the other.
        std::string text = "<Object type=\"" + type + "\" texID=\"green\" x=\"100\" y=\"50\" bound=\"3\">"
                           "<Eyes texID=\"cloud\" x=\"0\" y=\"60\"><LeftEye texID=\"pupil\" x=\"5\" y=\"70\"/>"
                           "<RightEye texID=\"pupil\" x=\"30\" y=\"70\"/><Eyelids texID=\"blue\" x=\"0\" y=\"100\"/>"
                           "</Eyes><Head texID=\"red\" x=\"" +
                           std::to_string(headX) + "\" y=\"300\"/><Face texID=\"first\" x=\"0\" y=\"0\"/>";
        for (const char* id : {"red", "green", "blue", "first"})
            text += std::string("<Smile texID=\"") + id + "\"/>";
        text += "<Brow texID=\"red\"/><Brow texID=\"green\"/><Foot texID=\"blue\" x=\"0\" y=\"0\"/>"
                "<LeftHand texID=\"blue\" x=\"0\" y=\"0\"/><LeftWing texID=\"blue\" x=\"0\" y=\"0\"/>"
                "<RightWing texID=\"blue\" x=\"0\" y=\"0\"/><Tail texID=\"blue\" x=\"0\" y=\"0\"/></Object>";
        return text;
    }
    static std::string Sway(const std::string& type, const std::string& inner = "")
    {
        // With timeScale 1 the phase grows by one per second, which the test of the loading update
        // relies on. The inner text is where the tree gets its branch.
        return "<Object type=\"" + type + "\" texID=\"cloud\" x=\"100\" y=\"500\" bound=\"1\" timeScale=\"1\" "
               "amp=\"2\" dx=\"1\" dy=\"1\"><PosCenter x=\"0\" y=\"0\"/>" + inner + "</Object>";
    }
    // Every kind of the farm's life, in an order of their own.
    LoadScreenWidget* farm()
    {
        // Tests find the cloud at 0, the tree at 1, the boy at 2, the cluster at 3, the leaf at 4,
        // the effect at 5 and the chick at 6. The effect's name is unknown on purpose: the object
        // is still made and the name is logged.
        return show(Object("Cloud", "cloud", 0, 600, 9, "speed=\"1\"") +
                    Sway("LSTree", "<Branch texID=\"red\" timeScale=\"1\" amp=\"2\" dx=\"1\" dy=\"1\">"
                                   "<Pos x=\"0\" y=\"0\"/><PosCenter x=\"0\" y=\"0\"/></Branch>") +
                    Figure("Boy", 100) + Sway("Leave") + "<Object type=\"Leaf\" texID=\"red\" bound=\"2\"/>" +
                    "<Object type=\"LSPartition\" name=\"NoSuchEffect\" x=\"1\" y=\"2\" bound=\"1\"/>" +
                    Figure("Chick", 500) + Butterfly());
    }
};

TEST_F(LoadScreenCharacters, TheFarmerTheButterflyAndTheGlintsAreMadeAndTheLastOfEachCharacterIsHeld)
{
    // The two farmers differ only in depth, and both stay in the list; the widget's pointer moves
    // on to the later one.
    LoadScreenWidget* widget = show(Farmer("1") + Glint() + Butterfly() + Farmer("2"));
    ASSERT_EQ(widget->objects.size(), 5u);
    EXPECT_NE(dynamic_cast<LSFermer*>(widget->objects[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<LoadScreenBlick*>(widget->objects[1].get()), nullptr);
    EXPECT_EQ(widget->butterfly, widget->objects[2].get());
    EXPECT_EQ(widget->farmer, widget->objects[3].get()) << "the later farmer";
    // The characters and glints are not in this list; the butterfly and the farmer still get
    // updates while loading, as the next test shows.
    EXPECT_TRUE(widget->loadingUpdaters.empty());
}

TEST_F(LoadScreenCharacters, WhileLoadingTheButterflyRestsTheFarmerOnlyBreathesAndTheGlintsSleep)
{
    LoadScreenWidget* widget = scene();
    auto* glint = static_cast<LoadScreenBlick*>(widget->objects[0].get());
    LSFermer* farmer = widget->farmer;
    LSButterfly* butterfly = widget->butterfly;
    // Puts the eyes into following a point, so that the position passed on by the widget can be
    // read back from them.
    farmer->eyes.SetMode(true);
    const int state = farmer->state;
    // 200 steps of 0.05 s are 10 s, the value the scarf's clock must show below.
    for (int i = 0; i < 200; ++i)
        widget->Update(0.05f);
    // Everything after this holds only while loading, so the scene must not have finished by
    // itself.
    EXPECT_FALSE(widget->IsFinished());
    EXPECT_EQ(farmer->state, state);
    EXPECT_NEAR(farmer->scarfClock, 10.0f, 1e-2f) << "the loading update";
    EXPECT_FLOAT_EQ(farmer->swaySeconds, 0.0f) << "not the full one";
    EXPECT_GT(butterfly->t, 0.0f) << "the butterfly's clock runs";
    EXPECT_EQ(butterfly->state, LSButterfly::Resting);
    EXPECT_EQ(butterfly->GetPosition(), IPoint(700, 400));
    EXPECT_FLOAT_EQ(glint->progress, 0.0f);
    // The farmer's eyes, when they watch it, are told where the butterfly is.
    if (farmer->eyes.mode == LSEyes::FollowPoint) {
        // Checked only if the eyes are still following a point after the ten seconds. The place is
        // the butterfly's first perch, where it has been resting.
        EXPECT_FLOAT_EQ(farmer->eyes.lookAtPoint.x, 700.0f);
        EXPECT_FLOAT_EQ(farmer->eyes.lookAtPoint.y, 400.0f);
    }
}

TEST_F(LoadScreenCharacters, LoadedAndTestModeStartTheButterflyAndMakeTheFarmerBlink)
{
    for (const char* message : {"Loaded", "TestMode"}) {
        SCOPED_TRACE(message);
        LoadScreenWidget* widget = scene();
        auto* glint = static_cast<LoadScreenBlick*>(widget->objects[0].get());
        widget->AcceptMessage(Message(message));
        EXPECT_TRUE(widget->butterfly->awake);
        // The take-off happens within the message: no Update has run since.
        EXPECT_EQ(widget->butterfly->state, LSButterfly::Hopping);
        EXPECT_EQ(widget->farmer->eyes.blinkState, LSEyes::Closing);
        EXPECT_FLOAT_EQ(glint->progress, std::string(message) == "Loaded" ? -0.5f : 0.0f)
            << "only \"Loaded\" reaches every object";
        // The old layer and its widget go before the next round builds a scene of its own.
        live.reset();
    }
}

TEST_F(LoadScreenCharacters, OnePressInFiveMakesTheFarmerSmileAndBlinkTogether)
{
    LoadScreenWidget* widget = scene();
    LSFermer* farmer = widget->farmer;
    int smiled = 0;
    for (int i = 0; i < 200; ++i) {
        // Blink and smile are put back before each press, so what is read afterwards comes from
        // this press alone and not from an earlier one still running.
        farmer->eyes.blinkState = LSEyes::Idle;
        farmer->smile = GUI::CrossFadePicture(farmer->smiles[0], 5.0f);
        live->down(500, 400);
        live->up(500, 400);
        const bool blinked = farmer->eyes.blinkState == LSEyes::Closing;
        const bool smiling = farmer->smile.targetTexture() == farmer->smiles[1];
        // Both answers hang on one draw. With a draw each they would sometimes come apart, and
        // some press of the 200 would show it.
        EXPECT_EQ(blinked, smiling) << "press " << i;
        smiled += smiling ? 1 : 0;
    }
    // One in five of 200 presses is 40 on average, with a spread of about 6, so the limits lie
    // more than three spreads away on either side.
    EXPECT_GT(smiled, 20);
    EXPECT_LT(smiled, 60);
}

TEST_F(LoadScreenCharacters, TheFarmerDecidesWhetherTheButterflyStaysOnHisHand)
{
    struct Case
    {
        int farmerState;
        int coin;
        int butterflyAfter;
    };
    // The two Idle rows differ in the coin alone: 1 makes him wave it off, 0 makes him hold it. In
    // the first row his state decides, and it leaves although the coin is 0.
    const Case cases[] = {
        {LSFermer::SwayAndSwing, 0, LSButterfly::Hopping}, // he does not mind it: off at once
        {LSFermer::Idle, 1, LSButterfly::Hopping},         // he waves it off
        {LSFermer::Idle, 0, LSButterfly::Resting},         // he holds it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "farmer " << c.farmerState << ", coin " << c.coin);
        LoadScreenWidget* widget = scene();
        // Set by hand because "Loaded" would also start the butterfly, which has to be Resting
        // when the message comes.
        widget->butterfly->awake = true;
        widget->farmer->state = c.farmerState;
        // The coin is arranged right before the message, so that no other draw can use it up.
        nextCoin(c.coin);
        widget->AcceptMessage(Message("OnHand"));
        EXPECT_EQ(widget->butterfly->state, c.butterflyAfter);
        // When it leaves, it leaves in a hurry; when it is held, the flag stays off.
        EXPECT_EQ(widget->butterfly->hurry, c.butterflyAfter == LSButterfly::Hopping);
        live.reset();
    }
    // Flipped off after the hold, or landed on the boy: off again at once.
    for (const char* message : {"FlipButterfly", "OnBoy"}) {
        SCOPED_TRACE(message);
        LoadScreenWidget* widget = scene();
        widget->AcceptMessage(Message(message));
        EXPECT_EQ(widget->butterfly->state, LSButterfly::Hopping);
        EXPECT_TRUE(widget->butterfly->hurry);
        live.reset();
    }
    // Until the boy is part of the scene, his message changes nothing.
    LoadScreenWidget* widget = scene();
    widget->AcceptMessage(Message("FlyAroundBoy"));
    EXPECT_EQ(widget->butterfly->state, LSButterfly::Resting);
}

TEST_F(LoadScreenCharacters, TheMouseNearTheButterflySendsItOffOnlyOnceItIsAwake)
{
    LoadScreenWidget* widget = scene();
    live->move(705, 400);
    EXPECT_EQ(widget->butterfly->state, LSButterfly::Resting) << "asleep while loading";
    widget->butterfly->awake = true;
    // Ten pixels off on both axes, inside the 15 that startle it. The pointer has to move again:
    // waking the butterfly does not replay the earlier move.
    live->move(690, 410);
    EXPECT_EQ(widget->butterfly->state, LSButterfly::Hopping);
    EXPECT_TRUE(widget->butterfly->hurry);
}

TEST_F(LoadScreenCharacters, WithoutAFarmerTheLandingOnHisPerchAndThePressesDoNothingOfHis)
{
    // With no farmer in the scene the widget's pointer to him has nothing to point to, so every
    // path that would ask him has to cope with that.
    LoadScreenWidget* widget = show(Butterfly());
    widget->AcceptMessage(Message("OnHand"));
    EXPECT_EQ(widget->butterfly->state, LSButterfly::Resting);
    live->down(500, 400);
    widget->AcceptMessage(Message("Loaded"));
    finish(*widget);
    EXPECT_TRUE(widget->butterfly->awake);
    // The butterfly depends on "Loaded" alone and takes off without a farmer too.
    EXPECT_NE(widget->butterfly->state, LSButterfly::Resting);
}

// The demo's own scene, pictures and descriptions, through the widget.
class DemoLoadScreen : public LoadScreenCharacters
{
protected:
    // The fixture is set up first. Then the working directory moves to the demo's data, so that
    // the relative names of the description and of the pictures it lists are found there. The
    // description has to be loaded before its group can be uploaded.
    void SetUp() override
    {
        LoadScreenCharacters::SetUp();
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        resources.LoadDescription("LoadScreenResources.xml");
        resources.UploadGroup("LoadScreen");
    }
    void TearDown() override
    {
        // The fixture's folder is where the settings file is removed from.
        std::filesystem::current_path(folder->file(""));
        LoadScreenCharacters::TearDown();
    }
    // Unlike show() this passes no scene text: the widget gets only its name and takes the scene
    // from the demo's data.
    LoadScreenWidget* showDemo()
    {
        live = std::make_unique<LiveLayer>("LoadScreen");
        return live->add(new LoadScreenWidget("LoadScreen"));
    }
};

TEST_F(DemoLoadScreen, TheButterflySleepsOnTheBarnUntilLoadedThenReachesTheFarmersHand)
{
    LoadScreenWidget* widget = showDemo();
    ASSERT_NE(widget->butterfly, nullptr);
    ASSERT_NE(widget->farmer, nullptr);
    LSButterfly* butterfly = widget->butterfly;
    ASSERT_EQ(butterfly->perches.size(), 9u);
    // Perches are stored as floats and GetPosition returns whole pixels, so they are cut to int
    // before comparing.
    const IPoint barn(int(butterfly->perches[0].x), int(butterfly->perches[0].y));
    EXPECT_EQ(butterfly->GetPosition(), barn);
    int glints = 0;
    for (const auto& object : widget->objects)
        glints += dynamic_cast<LoadScreenBlick*>(object.get()) ? 1 : 0;
    EXPECT_EQ(glints, 2) << "the farmhouse window and the title board";

    // Asleep while loading: a pointer right on it changes nothing.
    app->load(50);
    // Five seconds with the pointer wandering 0 to 2 pixels from its middle, close enough to
    // startle it at every move if it were awake.
    for (int i = 0; i < 100; ++i) {
        live->move(barn.x + (i % 3), barn.y);
        widget->Update(0.05f);
    }
    EXPECT_EQ(butterfly->GetPosition(), barn);
    EXPECT_EQ(butterfly->state, LSButterfly::Resting);

    widget->AcceptMessage(Message("Loaded"));
    finish(*widget);
    // Moves the pointer into the corner; left on the barn, it could startle the butterfly again.
    live->move(5, 5);
    const IPoint hand(int(butterfly->perches[1].x), int(butterfly->perches[1].y));
    float seconds = 0.0f;
    bool answered = false;
    // Which perch comes next is not fixed, so the hand may take many legs to come up. The limit is
    // 900 s of scene time, in steps of 0.02 s.
    for (; seconds < 900.0f && !answered; seconds += 0.02f) {
        widget->Update(0.02f);
        // The farmer answers the landing in the same update: he holds it
        // (it stays to settle) or sends it off.
        answered = butterfly->from == butterfly->perches[1] && butterfly->state != LSButterfly::Flying;
    }
    ASSERT_TRUE(answered) << "never reached the hand in " << seconds << " s";
    EXPECT_EQ(butterfly->GetPosition(), hand);
    // All three answers are right: he holds it, he waves at it, or it is already hopping off
    // again.
    EXPECT_TRUE(widget->farmer->state == LSFermer::Holding || widget->farmer->state == LSFermer::Waving ||
                butterfly->state == LSButterfly::Hopping)
        << "farmer " << widget->farmer->state;

    // On the hand, turned upright within the second it settles.
    butterfly->state = LSButterfly::Settling;
    butterfly->hurry = false;
    for (int i = 0; i < 60; ++i)
        butterfly->Update(0.02f);
    butterfly->wingAngle = 0.0f;
    drawOnly(*widget);
    const Rgb withWings = pixel(hand.x + 12, hand.y);
    const float x = butterfly->x;
    // The scene is drawn again with the butterfly far off the left edge. Nothing is updated in
    // between, so a difference at this pixel can only be the butterfly itself.
    butterfly->x = -500.0f;
    drawOnly(*widget);
    const Rgb without = pixel(hand.x + 12, hand.y);
    butterfly->x = x;
    EXPECT_FALSE(near(withWings, without, 10)) << withWings << " against " << without;
    EXPECT_EQ(GlobalLogCapture::count(logged(), "LoadScreen_Objects.xml"), 0u) << logged();
}

TEST_F(LoadScreenCharacters, TheBoyTheChickTheTreeTheLeavesAndTheEffectsAreMadeByTypeAndTheTreeAndEffectsRunWhileLoading)
{
    LoadScreenWidget* widget = farm();
    ASSERT_EQ(widget->objects.size(), 9u);
    EXPECT_NE(dynamic_cast<LSTree*>(widget->objects[1].get()), nullptr);
    EXPECT_EQ(widget->boy, widget->objects[2].get());
    EXPECT_NE(dynamic_cast<LSLeaves*>(widget->objects[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<LSLeaf*>(widget->objects[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<LSBackPartition*>(widget->objects[5].get()), nullptr);
    EXPECT_EQ(widget->chick, widget->objects[6].get());
    // The boy, the chick, the leaves and the butterfly are not in this list: the list is for
    // objects that run their ordinary update while loading.
    const std::vector<LSObject*> loading = {widget->objects[0].get(), widget->objects[1].get(),
                                            widget->objects[5].get()};
    EXPECT_EQ(widget->loadingUpdaters, loading) << "the cloud, the tree and the effect, in file order";
    EXPECT_NE(logged().find("NoSuchEffect"), std::string::npos) << logged();

    auto* tree = static_cast<LSTree*>(widget->objects[1].get());
    auto* leaves = static_cast<LSLeaves*>(widget->objects[3].get());
    auto* leaf = static_cast<LSLeaf*>(widget->objects[4].get());
    // The starting values are noted rather than assumed, and the checks below look only at how far
    // each has moved.
    const float branch = tree->branches[0].phase, cluster = leaves->sway.phase;
    const float boyBreath = widget->boy->breathPhase, boyIdle = widget->boy->idleTimer;
    const float chickIdle = widget->chick->idleTimer;
    for (int i = 0; i < 100; ++i)
        widget->Update(0.05f);
    ASSERT_FALSE(widget->IsFinished());
    // 100 steps of 0.05 s at timeScale 1 add 5 to the phase. The boy's breath gains 10 in the same
    // time, two a second.
    EXPECT_NEAR(tree->branches[0].phase, branch + 5.0f, 1e-3f) << "the tree sways while loading";
    EXPECT_FLOAT_EQ(leaves->sway.phase, cluster) << "the cluster stands still";
    EXPECT_EQ(leaf->state, LSLeaf::Waiting);
    EXPECT_FLOAT_EQ(leaf->timer, 0.0f) << "the leaf waits unstarted";
    EXPECT_NEAR(widget->boy->breathPhase, boyBreath + 10.0f, 1e-3f) << "the boy's loading update";
    EXPECT_FLOAT_EQ(widget->boy->idleTimer, boyIdle) << "and not his full one";
    EXPECT_FLOAT_EQ(widget->chick->idleTimer, chickIdle);
    EXPECT_NE(widget->chick->headOffset.y, 0.0f) << "the chick's head bobs";
    for (LSFigure* f : {static_cast<LSFigure*>(widget->boy), static_cast<LSFigure*>(widget->chick)})
        if (f->eyes.mode == LSEyes::FollowPoint) {
            EXPECT_FLOAT_EQ(f->eyes.lookAtPoint.x, 700.0f);
            EXPECT_FLOAT_EQ(f->eyes.lookAtPoint.y, 400.0f);
        }

    widget->AcceptMessage(Message("Loaded"));
    finish(*widget);
    // One step is enough: the cluster's phase moves and the boy's idle timer begins to count down.
    widget->Update(0.05f);
    EXPECT_NE(leaves->sway.phase, cluster) << "once loaded everything runs";
    EXPECT_LT(widget->boy->idleTimer, boyIdle);
    widget->AcceptMessage(Message("FlyAroundBoy"));
    EXPECT_EQ(widget->boy->eyes.mode, LSEyes::FollowPoint);
}

TEST_F(LoadScreenCharacters, ThePressesReachTheFarmerTheBoyAndTheChickEachAtItsOwnChanceOfOneInFive)
{
    struct Case
    {
        // Which draws of the press come out 0: the farmer's, the boy's and
        // the chick's (the farmer's stays above 0, as his smile draws too).
        int draws;
        IPoint pointer; // on the boy's head or the chick's
        bool boyLooks, chickLooks; // back at the pointer
    };
    // Each point lies just inside the lower left corner of a head, whose pictures start at (100,
    // 300) and (500, 300).
    const IPoint boyHead(110, 305), chickHead(510, 305);
    const Case cases[] = {
        {0b010, boyHead, true, false},   {0b001, boyHead, false, false},   {0b011, boyHead, true, false},
        {0b001, chickHead, false, true}, {0b010, chickHead, false, false}, {0b011, chickHead, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draws);
        LoadScreenWidget* widget = show(Farmer() + Figure("Boy", 100) + Figure("Chick", 500));
        // Both begin by following a point, so FollowMouse afterwards can only come from the press.
        widget->boy->eyes.SetMode(true);
        widget->chick->eyes.SetMode(true);
        // The pointer is placed before the generator is seeded, so that a draw made by the move
        // cannot shift the ones the press uses.
        live->move(c.pointer.x, c.pointer.y);
        // Tries seeds until the first three draws give the wanted pattern. The first draw ends up
        // as the highest bit, so 0b010 means not the farmer, yes the boy, not the chick, in the
        // order in which the press asks them.
        for (unsigned seed = 1;; ++seed) {
            math::SeedRandom(seed);
            int got = 0;
            for (int i = 0; i < 3; ++i)
                got = (got << 1) | (RandomBelow(5) == 0 ? 1 : 0);
            if (got == c.draws) {
                // The trial has used up the three draws; seeding again with the same number lets
                // the press meet them from the start.
                math::SeedRandom(seed);
                break;
            }
        }
        widget->MouseDown(c.pointer);
        // It takes both the draw and the pointer on the head: with 0b010 and the pointer on the
        // chick neither looks, though the boy's draw came out 0.
        EXPECT_EQ(widget->boy->eyes.mode, c.boyLooks ? LSEyes::FollowMouse : LSEyes::FollowPoint);
        EXPECT_EQ(widget->chick->eyes.mode, c.chickLooks ? LSEyes::FollowMouse : LSEyes::FollowPoint);
        live.reset();
    }
}

} // namespace

namespace {

TEST_F(DemoLoadScreen, AroundTheBoyHisEyesFollowTheButterflyAndNotThePointer)
{
    // Where the pupil of his left eye is drawn across its white: the mean
    // column of its colour.
    const auto leftPupilColumn = [] {
        // Averages the columns of all pixels close to the pupil's colour in a box of 32 x 30
        // around the left eye. If there are none the result is -1, which the check after drawing
        // catches.
        float sum = 0.0f;
        int n = 0;
        for (int y = 486; y < 516; ++y)
            for (int x = 790; x < 822; ++x)
                if (near(pixel(x, y), Rgb{0x2A, 0x4A, 0x7A}, 20)) {
                    sum += float(x);
                    ++n;
                }
        return n ? sum / float(n) : -1.0f;
    };
    // Index 0 is the run without "FlyAroundBoy", index 1 the run with it; everything else is the
    // same in both.
    float columns[2];
    for (bool around : {false, true}) {
        SCOPED_TRACE(around);
        LoadScreenWidget* widget = showDemo();
        ASSERT_NE(widget->boy, nullptr);
        ASSERT_NE(widget->chick, nullptr);
        widget->AcceptMessage(Message("Loaded"));
        finish(*widget);
        // Sent after loading has finished, as it would come from the butterfly's own flight.
        if (around)
            widget->AcceptMessage(Message("FlyAroundBoy"));
        // The butterfly rests right of his head, the pointer far left of it.
        LSButterfly* butterfly = widget->butterfly;
        // Resting with 1000 s to go, it cannot leave its place during the one second of updates
        // below.
        butterfly->state = LSButterfly::Resting;
        butterfly->restTimer = 1000.0f;
        butterfly->x = 990.0f;
        butterfly->y = 500.0f;
        // Far to the left, while the butterfly is on the right: the two possible targets pull the
        // pupil in opposite directions.
        live->move(40, 500);
        for (int i = 0; i < 50; ++i)
            widget->Update(0.02f);
        // A blink may be under way after that second. It is ended and the last lid picture put in
        // place, so that no half-closed lid hides part of the pupil and shifts the average.
        widget->boy->eyes.blinkState = LSEyes::Idle;
        widget->boy->eyes.eyelidPicture = GUI::CrossFadePicture(widget->boy->eyes.eyelidFrames.back(), 5.0f);
        drawOnly(*widget);
        columns[around] = leftPupilColumn();
        ASSERT_GT(columns[around], 0.0f) << "the pupil is drawn";
        live.reset();
    }
    // The margin of 3 columns is there so that a small difference in drawing does not pass for a
    // change of target.
    EXPECT_GT(columns[1], columns[0] + 3.0f) << "right towards the butterfly, not left towards the pointer";
    EXPECT_EQ(GlobalLogCapture::count(logged(), "LoadScreen_Objects.xml"), 0u) << logged();
}

} // namespace
