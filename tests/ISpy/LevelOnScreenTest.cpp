// The level screen as the player meets it, through the input state that the
// window feeds: which part hears the mouse at each stage of a level, the
// hint jar sending a butterfly to the wanted item, and a level played with
// clicks from its start to the results, its find effect on the item found.
#include <cmath>

#include "LevelLifeTestSupport.h"

#include "Core/InputState.h"
#include "Core/ScreenImpl.h"
#include "ISpy/Customer.h"
#include "ISpy/ISpyHintButterfly.h"
#include "Menus/MyCursor.h"
#include "math/Random.h"

namespace {

const Rgb kRing{200, 30, 30};
const uint32_t kWing = 0xFF20E020u;

class LevelOnScreen : public LevelLife
{
protected:
    void SetUp() override
    {
        LevelLife::SetUp();
        // One customer who asks for one ring; the greeting already seen.
        Core::DoString("local old = GetISpyParameters\nfunction GetISpyParameters(level) local t = old(level) "
                       "t.customerAtLevel = 1 return t end");
        state.info.UpdateISpyParameters();
        state.info.ShowHint("TrainISpyHello1");
        state.info.setLocalInt("HintsCount", 2);

        std::filesystem::create_directories("Textures/ISpy");
        WritePicture(*dev, "Textures/ISpy/ring.png", 16, 16,
                     [](int x, int) { return x < 8 ? OpaqueArgb(kRing) : 0u; });
        write("levels/Den.xml", "<level><objects>"
                                "<picture textureId='ring' x='300' y='300' objectId='ring_1'><text1 value='Ring'/>"
                                "</picture><picture textureId='ring' x='500' y='300' objectId='ring_2'>"
                                "<text1 value='Band'/></picture></objects></level>");
        write("levels/complex/Den_complex.xml",
              "<complexity><picture name='ring_1' complex='0.5'/><picture name='ring_2' complex='0.5'/></complexity>");
        const std::string den = "path='levels/Den.xml' soundFile='s.txt' musicFile='m'";
        write("Levels.xml", "<Levels><LevelMap><level id='Den' " + den + "/><level id='Talk' dialog='Hello' " +
                                den + "/><level id='Gift' count='1' " + den + "/><level id='Welcome' count='1' dialog='Hello' " +
                                den + "/></LevelMap><LevelVariant/><IterLevel/></Levels>");
        // The menu panel in the lower left, the jar in the lower right.
        write("ISpySettings.xml",
              "<ISpySettings><DefaultCount value='8'/><Interface><Layers>"
              "<layer type='panel' x='20' y='20' deltaTime='2'><Buttons><Button name='ISpyMenu'>"
              "<position x='20' y='20'/><textures normal='Menu' active='Menu' pressed='Menu'/></Button>"
              "</Buttons></layer><layer type='hintbank' x='0' y='0' shiftY='-160' deltaTime='2'/></Layers>"
              "</Interface><ScaleSpline><Point x='1'/><Point x='1'/></ScaleSpline>"
              "<FlyScaleSpline><Point x='1'/><Point x='0.5'/></FlyScaleSpline>"
              "<ClickModerator><ControlPeriod value='2'/><MaxClicks value='50'/><Penalty value='1'/>"
              "</ClickModerator><Desk><Customers><Customer x='10' y='40' pause_start='0'><Text x='100' y='70'/>"
              "</Customer></Customers></Desk></ISpySettings>");
        picture("Menu", 40, 40, 0xFF404040u);
        for (const char* id : {"BankaShadow", "BankaBack", "BankaFront", "BankaBlick", "BankaCover", "BankaCord",
                               "BankaCord2", "BankaHintColor", "BankaHintColorAdd"})
            picture(id, 1, 1, 0xFF000000u);
        picture("ButterflyWing", 44, 40, kWing);
        write("found.xml", "<Effects version='2'><Effect name='FoundPredmet'><ParticleSystem name='s' "
                           "texture='' numOfParticles='20' lifeInitial='0.6' startTime='0.05' "
                           "needStartDeadCounter='true' deadCountTime='0.1' emitterType='rect' rectWidth='8' "
                           "rectHeight='8'><Param name='size'><Key time='0' valueLower='12' valueUpper='12'/>"
                           "<Key time='1' valueLower='12' valueUpper='12'/></Param>"
                           "<Param name='red'><Key time='0' valueLower='0' valueUpper='0'/>"
                           "<Key time='1' valueLower='0' valueUpper='0'/></Param>"
                           "<Param name='blue'><Key time='0' valueLower='0' valueUpper='0'/>"
                           "<Key time='1' valueLower='0' valueUpper='0'/></Param>"
                           "</ParticleSystem></Effect></Effects>");
        EXPECT_TRUE(EffectLibrary::Instance().loadXml("found.xml", "LevelLife"));

        widget->boardInterface.Clear();
        send("FirstStartLayer");
        ASSERT_EQ(widget->boardInterface.items.size(), 2u);
        Core::screen.pushLayer("ISpyField");
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        Core::inputState.setListener(&Core::screen);
        math::SeedRandom(3);
    }
    void TearDown() override
    {
        Core::inputState.setListener(nullptr);
        Core::screen.popLayer();
        LevelLife::TearDown();
    }

    // The window's y runs down from the top.
    static void move(IPoint p) { Core::inputState.OnMouse(p.x, 767 - p.y); }
    static void click(IPoint p)
    {
        move(p);
        Core::inputState.OnLeftButtonDown();
        Core::inputState.OnLeftButtonUp();
    }
    // A frame of the screen: drawn, its effects advanced, updated.
    void screenFrame(float dt = 0.05f)
    {
        clear();
        Core::screen.Draw();
        observer->Update(dt);
        Core::screen.Update(dt);
    }
    void screenFrames(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.05f)
            screenFrame();
    }
    int counted() const { return int(widget->field.clickModerator->clickTimes.size()); }
    // The menu button's presses it queued for the screen's handler.
    static int menuPresses()
    {
        int n = 0;
        while (Core::messageManager.hasMessages())
            n += Core::messageManager.popMessage().is("ISpyMenu", "down") ? 1 : 0;
        return n;
    }
    Customer& customer() { return *widget->field.desk.customers.front(); }
    // A screen point of the ring's opaque left half.
    static IPoint onRing(const ISpyItemPtr& item) { return item->GetTopLeft() + IPoint(204 + 3, 8); }
    // Plays the level "Den" until its customer waits and the interface is in.
    ISpyItemPtr playUntilAsked()
    {
        send("LoadLevel", "Den");
        send("OnHideCrossISpy");
        screenFrames(1.2f);
        EXPECT_EQ(customer().state, CustomerWaiting);
        EXPECT_EQ(customer().request.items.size(), 1u);
        return customer().request.items.empty() ? ISpyItemPtr() : customer().request.items.front();
    }

    CursorApplication application;
    MyCursor cursor;
    // An empty spot of the board and the menu button's middle.
    const IPoint emptySpot{700, 600};
    const IPoint menu{40, 40};
};

TEST_F(LevelOnScreen, EachStageOfTheLevelLetsItsOwnPartsHearTheMouse)
{
    // Before the level: neither the board nor the interface.
    widget->StartLevel("Talk");
    screenFrames(1.0f);
    move(menu);
    click(menu);
    click(emptySpot);
    EXPECT_EQ(counted(), 0);
    EXPECT_EQ(menuPresses(), 0);

    // Its opening dialog: only the dialog, and only after its first second.
    send("OnHideCrossISpy");
    ASSERT_EQ(LevelState, LevelState::OpeningDialog);
    screenFrames(0.5f);
    const int shown = widget->dialogPlayer.GetState();
    click(emptySpot);
    EXPECT_EQ(widget->dialogPlayer.GetState(), shown) << "too early for the dialog";
    screenFrames(0.6f);
    click(emptySpot);
    EXPECT_NE(widget->dialogPlayer.GetState(), shown) << "the click ends the one-phrase dialog";
    EXPECT_EQ(counted(), 0);

    // Play: both.
    send("OnKillDialog");
    ASSERT_EQ(LevelState, LevelState::Playing);
    click(emptySpot);
    EXPECT_EQ(counted(), 1);
    move(menu);
    click(menu);
    EXPECT_EQ(menuPresses(), 1);

    // A collector done with its closing dialog: the board, not the interface.
    for (float t = 0.0f; t < 2.0f && widget->dialogPlayer.IsActive(); t += 0.05f)
        screenFrame();
    widget->StartCollectorLevel("Gift");
    send("OnHideCrossISpy");
    send("end level");
    screenFrame();
    ASSERT_EQ(LevelState, LevelState::CollectorComplete);
    click(emptySpot);
    EXPECT_EQ(counted(), 1) << "the start cleared the limiter";
    move(menu);
    click(menu);
    EXPECT_EQ(menuPresses(), 0);
}

// From the level's start to its end, stage by stage: who hears a click on the
// picture (the board, counted by the limiter) and on the menu button (the
// interface).
TEST_F(LevelOnScreen, TheEndOfALevelClosesTheInterfaceFirstAndTheBoardUntilTheCollectorIsDone)
{
    playUntilAsked();
    const struct
    {
        int stage;
        int boardClicks;
        int menuClicks;
    } cases[] = {
        {LevelState::Intro, 1, 1},           {LevelState::Playing, 1, 1},  {LevelState::Ending, 0, 0},
        {LevelState::CollectorEnding, 0, 0}, {LevelState::Finished, 0, 0}, {LevelState::CollectorComplete, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        LevelState = c.stage;
        widget->field.ResetClickLimiter();
        menuPresses();
        click(emptySpot);
        EXPECT_EQ(counted(), c.boardClicks);
        move(menu);
        click(menu);
        EXPECT_EQ(menuPresses(), c.menuClicks);
    }
}

TEST_F(LevelOnScreen, ACollectorStepsUpSilentlyTheMomentItsOpeningDialogCloses)
{
    widget->StartCollectorLevel("Welcome");
    send("OnHideCrossISpy");
    ASSERT_EQ(LevelState, LevelState::OpeningDialog);
    screenFrames(0.5f);
    EXPECT_TRUE(customer().request.items.empty()) << "nobody at the desk during the dialog";

    send("OnKillDialog");
    ASSERT_EQ(LevelState, LevelState::Playing);
    EXPECT_EQ(customer().state, CustomerArriving);
    EXPECT_EQ(customer().clock, 0.0f) << "no delay before the slide";
    screenFrames(4.0f);
    EXPECT_EQ(customer().state, CustomerWaiting);
    EXPECT_EQ(GlobalLogCapture::count(logged(), "Sample not found: ISpyCustomerCome"), 0u);
}

TEST_F(LevelOnScreen, ALockedLevelStartsItsMusicAndStandsStill)
{
    widget->StartLevel("Talk");
    send("LockField");
    send("OnHideCrossISpy");
    screenFrames(4.0f);
    EXPECT_FLOAT_EQ(widget->musicDelay, 0.0f) << "the music came in after 3.5 s";
    EXPECT_FLOAT_EQ(widget->field.boardClock, 0.0f) << "the board stood still";
    EXPECT_FLOAT_EQ(widget->dialogClock, 0.0f) << "so did the dialog";
    send("UnlockField");
    screenFrame();
    EXPECT_GT(widget->field.boardClock, 0.0f);
}

TEST_F(LevelOnScreen, AClickOnTheJarSendsAButterflyToTheWantedItem)
{
    const ISpyItemPtr wanted = playUntilAsked();
    ASSERT_TRUE(wanted);
    auto& jar = static_cast<ISpyHintButterfly&>(*widget->boardInterface.items[1]);
    ASSERT_EQ(jar.butterflies.size(), 2u) << "a butterfly per hint";
    Message where = widget->field.QueryState(Message("GetHintPosition"));
    ASSERT_TRUE(where.is("NotEmpty"));
    const FPoint target = where.getVariables().getFPoint("point");

    move(IPoint(937, 57));
    EXPECT_EQ(cursor.GetCursorType(), 2) << "the finger over the jar";
    widget->received.clear();
    click(IPoint(937, 57));
    ASSERT_EQ(CountNamed(widget->received, "ClickOnHint"), 1);
    EXPECT_EQ(Last(widget->received, "ClickOnHint")->getData(), "true");
    EXPECT_EQ(state.info.getLocalInt("HintsCount", 0), 1) << "the hint is spent";
    EXPECT_EQ(counted(), 0) << "the board never saw the click";

    // Out of the jar (1.25 s) and on to the item (2.5 s).
    QuestButterfly* flying = nullptr;
    for (auto& b : jar.butterflies)
        if (b->state == QuestButterfly::RiseOut)
            flying = b.get();
    ASSERT_NE(flying, nullptr);
    screenFrames(3.9f);
    ASSERT_EQ(flying->state, QuestButterfly::HoverAtHint);
    const FPoint at(799.0f + 143.0f + flying->x, 25.0f + flying->y);
    EXPECT_NEAR(at.x, target.x, 12.0f);
    EXPECT_NEAR(at.y, target.y, 12.0f);

    // Its wings stand across its heading: lit along the wing line, dark
    // along the body beyond the wings' depth. A frame with the wings open.
    for (int i = 0; i < 40 && std::cos(flying->wing * 3.1415927f / 180.0f) < 0.9f; ++i)
        screenFrame(0.01f);
    clear();
    Core::screen.Draw();
    const float a = (flying->heading - 90.0f) * 3.1415927f / 180.0f;
    const float squash = std::cos((flying->tilt + flying->tiltExtra) * 3.1415927f / 180.0f);
    const float reach = 44.0f * 0.7f * 0.55f * flying->scale * 0.6f;
    const FPoint centre(799.0f + 143.0f + flying->x, 25.0f + flying->y);
    // Bright, not only green: the run's first test to file the wing decides
    // its colour.
    const auto lit = [&](float dx, float dy) {
        const Rgba p = pixel(int(std::lround(centre.x + dx)), int(std::lround(centre.y + dy * squash)));
        return p.g > 150;
    };
    SCOPED_TRACE("heading " + std::to_string(flying->heading));
    EXPECT_TRUE(lit(reach * std::cos(a), reach * std::sin(a)) || lit(-reach * std::cos(a), -reach * std::sin(a)));
    EXPECT_FALSE(lit(-reach * std::sin(a) * 1.5f, reach * std::cos(a) * 1.5f));
}

TEST_F(LevelOnScreen, ALevelPlayedWithClicksEndsAtTheResultsAndItsFindLightsTheItem)
{
    const ISpyItemPtr wanted = playUntilAsked();
    ASSERT_TRUE(wanted);
    const IPoint middle = wanted->GetTopLeft() + IPoint(204 + 8, 8);
    click(onRing(wanted));
    ASSERT_TRUE(wanted->IsTaken());

    // The find's effect plays on the item, in the board's frame.
    int here = 0, beside = 0;
    for (int i = 0; i < 6; ++i) {
        screenFrame();
        for (int dx = -8; dx <= 8; dx += 4)
            for (int dy = -8; dy <= 8; dy += 4) {
                here += pixel(middle.x + dx, middle.y + dy).g > 100 ? 1 : 0;
                beside += pixel(middle.x + 410 + dx, middle.y + dy).g > 100 ? 1 : 0;
            }
    }
    EXPECT_GT(here, 0);
    EXPECT_EQ(beside, 0);

    // The ring flies to the customer, who pays and leaves; the level ends.
    for (float t = 0.0f; t < 20.0f && LevelState != LevelState::Finished; t += 0.05f)
        screenFrame();
    ASSERT_EQ(LevelState, LevelState::Finished);
    EXPECT_TRUE(widget->completeEffectStarted);
    ASSERT_NE(Last(results->received, "FinishLevel"), nullptr);
    Message figures(*Last(results->received, "FinishLevel"));
    EXPECT_EQ(figures.getVariables().getInt("hint"), 20);
    EXPECT_EQ(local("AbsoluteLevelNumber"), 1);
    EXPECT_EQ(CountNamed(widget->received, "Show statistic"), 1) << "the widget asks the screen for the results";
}

} // namespace
