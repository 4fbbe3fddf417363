// The demo's pantry level as a new player meets it: the level widget on the
// demo's level list, settings, level pictures, effects and tuning, started
// the way the shop's PLAY does it, played with clicks through the window's
// input on what each customer asks for, until the completion effect has
// played and the results screen has the level's figures; and the demo's
// collector level, whose greeting brings the collector to the desk.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "LevelLifeTestSupport.h"
#include "LevelTestSupport.h"

#include "Core/InputState.h"
#include "Core/ScreenImpl.h"
#include "ISpy/Customer.h"
#include "ISpy/ISpyMoneyCounter.h"
#include "Menus/MyCursor.h"
#include "Support/ScreenInput.h"

namespace {

class DemoPlay : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        saved_ = std::filesystem::current_path();
        UserDataPath = user_.file("") + "/";
        log = std::make_unique<GlobalLogCapture>();
        // The demo's tuning script, which reads the level texts too.
        LevelInfo unused;
        UseDemoPantry(state, unused);

        // The demo's picture descriptions stay out: their ids would outlive
        // the test and stand in for the pictures later tests file under the
        // same ids. The board's pictures come from the level's folder.
        savedObserver_ = Core::effectObserver;
        observer = std::make_unique<Core::EffectObserver>();
        Core::effectObserver = observer.get();
        EffectLibrary::Instance().clear();
        EXPECT_TRUE(EffectLibrary::Instance().loadXml("effects/ISpy.xml", "DemoPlay"));

        AddLevelLayers(widget, results);
        Core::messageManager.ClearAll();
        LevelState = LevelState::Idle;
        math::SeedRandom(7);

        Core::screen.pushLayer("ISpyField");
        HandInputToScreen();
    }
    void TearDown() override
    {
        Core::inputState.setListener(nullptr);
        Core::screen.popLayer();
        Core::guiManager.clear();
        Core::messageManager.ClearAll();
        ReleaseDemoPantry();
        Core::ResourceManagerImpl::Instance().ClearTexts();
        EffectLibrary::Instance().clear();
        Core::effectObserver = savedObserver_;
        observer.reset();
        Core::DoString("GetISpyParameters = nil");
        UserDataPath.clear();
        LevelState = LevelState::Idle;
        ISpyCollectorLevel = 0;
        std::filesystem::current_path(saved_);
        DeviceTest::TearDown();
    }

    void send(const std::string& name, const std::string& data = "") { widget->AcceptMessage(Message(name, data)); }
    static void click(IPoint p)
    {
        Core::inputState.OnMouse(p.x, 767 - p.y);
        Core::inputState.OnLeftButtonDown();
        Core::inputState.OnLeftButtonUp();
    }
    void screenFrame(float dt = 0.05f)
    {
        clear();
        Core::screen.Draw();
        observer->Update(dt);
        Core::screen.Update(dt);
    }
    // A screen point where the item's picture is opaque, or none.
    static std::optional<IPoint> spotOn(const ISpyItemPtr& item)
    {
        const IRect r = item->GetRect();
        for (int y = r.y + r.height / 2, dy = 0; dy < r.height / 2; dy += 2)
            for (int x = r.x; x < r.x + r.width; x += 2)
                for (int at : {y - dy, y + dy})
                    if (item->IsPointInside(IPoint(x, at)))
                        return IPoint(x + GetFieldOffsetX(), at);
        return std::nullopt;
    }
    // A click on the coins a customer left once they lie, which frees the
    // place for the next one; else on the first item a waiting customer
    // still waits for. False when there is nothing to click.
    bool serveOne()
    {
        for (const auto& place : widget->field.desk.customers) {
            if (place->state != CustomerGone || !coinsLie(place->position.y))
                continue;
            click(place->position + IPoint(140, 55));
            EXPECT_NE(place->state, CustomerGone) << "the coins were taken";
            return true;
        }
        for (const auto& place : widget->field.desk.customers) {
            if (place->state != CustomerWaiting)
                continue;
            for (const ISpyItemPtr& item : place->request.items) {
                if (!item || item->IsTaken())
                    continue;
                const std::optional<IPoint> spot = spotOn(item);
                EXPECT_TRUE(spot) << item->objectId << " has no opaque point";
                if (!spot)
                    return false;
                click(*spot);
                EXPECT_TRUE(item->IsTaken()) << item->objectId << " at " << spot->x << ", " << spot->y;
                return true;
            }
        }
        return false;
    }

    bool coinsLie(int id)
    {
        for (const auto& stack : widget->field.GetMoneyCounter().stacks)
            if (stack->GetId() == id && stack->collectTimer >= 0.0f && !stack->collected)
                return true;
        return false;
    }

    ScopedGameInfo state;
    std::unique_ptr<GlobalLogCapture> log;
    std::unique_ptr<Core::EffectObserver> observer;
    RecordingLevelWidget* widget = nullptr; // the layer's
    RecordingWidget* results = nullptr;     // the layer's
    CursorApplication application;
    MyCursor cursor;

private:
    TempFolder user_;
    std::filesystem::path saved_;
    Core::EffectObserver* savedObserver_ = nullptr;
};

TEST_F(DemoPlay, TheDemoLevelPlayedWithClicksEndsWithItsEffectAndTheResults)
{
    // The shop's road into a level: a new player's first level is the
    // pantry; the intro screen shows between "preinit level" and
    // "OnHideCrossISpy".
    send("FirstStartLayer");
    send("preinit level");
    ASSERT_EQ(widget->levelId, "FirePlace2");
    send("init level");
    ASSERT_FALSE(widget->field.objects.empty());
    send("OnHideCrossISpy");
    ASSERT_EQ(LevelState, LevelState::Playing);

    int clicks = 0;
    bool effectSeen = false;
    for (float t = 0.0f; t < 240.0f && LevelState != LevelState::Finished; t += 0.05f) {
        // A click now and then, as a player does, while someone waits.
        if (int(t * 20.0f) % 10 == 0 && LevelState == LevelState::Playing && serveOne())
            ++clicks;
        screenFrame();
        effectSeen = effectSeen || widget->completeEffect != nullptr;
        if (HasFailure() || clicks > 60)
            break;
    }
    ASSERT_EQ(LevelState, LevelState::Finished) << clicks << " clicks";
    // The load asks for as many customers as the board has requests.
    const int customers = widget->levels["FirePlace2"].count;
    EXPECT_GT(customers, 0);
    EXPECT_EQ(widget->servedCustomers, customers);
    EXPECT_GE(clicks, customers) << "an item for each customer at least";
    EXPECT_TRUE(effectSeen) << "the completion effect of the demo's effects played";

    const Message* finish = Last(results->received, "FinishLevel");
    ASSERT_NE(finish, nullptr);
    Message figures(*finish);
    const ISpyMoneyCounter& money = widget->field.GetMoneyCounter();
    EXPECT_GT(figures.getVariables().getInt("money"), 0) << "the customers paid";
    EXPECT_EQ(figures.getVariables().getInt("money"), money.GetMoney() - money.GetCoinMoney());
    EXPECT_EQ(CountNamed(widget->received, "Show statistic"), 1);
    // Every effect the level plays is in the demo's effects.
    EXPECT_EQ(log->logged().find("\" not found!"), std::string::npos);
}

TEST_F(DemoPlay, TheFirstLevelsGreetingShowsNoButtonAndGoesOnWhenTheHatIsFound)
{
    send("FirstStartLayer");
    send("preinit level");
    send("init level");
    send("OnHideCrossISpy");
    TaskTutorial& tutorial = widget->tutorial;
    const auto greetingShown = [&] {
        return tutorial.CurrentStepName() == "TrainISpyHello1" && tutorial.GetState() == TaskTutorial::kShown;
    };
    for (float t = 0.0f; t < 10.0f && !greetingShown(); t += 0.05f)
        screenFrame();
    ASSERT_TRUE(greetingShown()) << tutorial.CurrentStepName();
    TutorialStep* greeting = tutorial.FindStep("TrainISpyHello1");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->buttons.Size(), 0) << "it waits for the hat: an OK would do nothing";

    // Clicks on the greeting and beside the hat leave it standing.
    const Customer& first = *widget->field.desk.customers.front();
    ASSERT_FALSE(first.request.items.empty());
    const ISpyItemPtr& hat = first.request.items.front();
    for (const IPoint p : {IPoint(600, 440), IPoint(900, 120)}) {
        ASSERT_FALSE(hat->IsPointInside(p - IPoint(GetFieldOffsetX(), 0))) << p.x << ", " << p.y;
        click(p);
        for (int i = 0; i < 20; ++i)
            screenFrame();
        EXPECT_TRUE(greetingShown()) << p.x << ", " << p.y;
    }
    const std::optional<IPoint> onHat = spotOn(hat);
    ASSERT_TRUE(onHat);
    click(*onHat);
    for (float t = 0.0f; t < 6.0f && tutorial.CurrentStepName() == "TrainISpyHello1"; t += 0.05f)
        screenFrame();
    EXPECT_EQ(tutorial.CurrentStepName(), "TrainISpyHello2") << "her coins come next";
}

TEST_F(DemoPlay, TheDemoCollectorIsGreetedAndStepsUpTheMomentTheGreetingEnds)
{
    state.info.setLocalString("CollectorLevel", "Orchard");
    send("FirstStartLayer");
    send("preinit level");
    ASSERT_EQ(widget->levelId, "Orchard_C");
    send("init level");
    send("OnHideCrossISpy");
    ASSERT_EQ(LevelState, LevelState::OpeningDialog) << "a collector comes only once its greeting is over";
    EXPECT_EQ(widget->dialogPlayer.CurrentName(), "CollectorGreeting");
    screenFrame();

    // As the dialog player reports the greeting's end.
    send("OnKillDialog");
    ASSERT_EQ(LevelState, LevelState::Playing);
    const Customer& collector = *widget->field.desk.customers.front();
    EXPECT_EQ(collector.state, CustomerArriving);
    EXPECT_EQ(collector.clock, 0.0f);
    for (float t = 0.0f; t < 0.6f; t += 0.05f)
        screenFrame();
    EXPECT_EQ(collector.state, CustomerWaiting);
    EXPECT_FALSE(collector.request.items.empty());
}

} // namespace
