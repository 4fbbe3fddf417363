// Effect containers and the observer: what advances, what is deleted when.
#include <gtest/gtest.h>

#include <memory>

#include "Core/Application.h"
#include "Core/ControllerManager.h"
#include "Core/EffectsContainer.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

// Records what the observer does to it; "deleted" outlives the effect.
class RecordingEffect : public ParticleEffect
{
public:
    RecordingEffect(bool endless_, std::shared_ptr<bool> deleted_) : endless(endless_), deleted(deleted_) {}
    ~RecordingEffect() override { *deleted = true; }

    // Replaces the base update entirely: it counts the call and moves the time on, with no
    // particles involved.
    void Update(float dt) override
    {
        ++updates;
        time += dt;
    }
    void Draw() override { ++draws; }
    void Reset() override { ++resets; }
    // Notes the request without marking the effect finished, so a test can tell being asked to run
    // out from being ended.
    void Finish() override { finishCalled = true; }
    bool hasEndlessSystem() const override { return endless; }

    bool endless;
    std::shared_ptr<bool> deleted;
    int updates = 0;
    int draws = 0;
    int resets = 0;
    bool finishCalled = false;
};

// Gives each test its own observer in place of the program-wide one. Containers local to a test
// are destroyed before TearDown, so the observer is still there when they let go of their effects.
class EffectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = Core::effectObserver;
        observer = new Core::EffectObserver();
        Core::effectObserver = observer;
    }
    void TearDown() override
    {
        // Deleting null does nothing, which the test that deletes the observer itself relies on.
        delete observer;
        Core::effectObserver = saved;
    }

    // Once *deleted is true the effect pointer dangles, so tests look at the flag and leave the
    // effect alone from then on.
    struct Made
    {
        RecordingEffect* effect;
        std::shared_ptr<bool> deleted;
    };
    // Hands a new effect to the container and keeps a plain pointer for looking at it. No test
    // deletes the effect; that is the observer's work.
    Made add(EffectsContainer& container, bool endless, const std::string& name = "Sparks")
    {
        auto deleted = std::make_shared<bool>(false);
        auto* effect = new RecordingEffect(endless, deleted);
        EXPECT_EQ(container.AddMadeEffect(effect, name), effect);
        return {effect, deleted};
    }

    Core::EffectObserver* saved = nullptr;
    Core::EffectObserver* observer = nullptr;
};

TEST_F(EffectsTest, AddingResetsNamesAndListsTheEffectInBoth)
{
    EffectsContainer container;
    Made m = add(container, false, "Smoke");
    EXPECT_EQ(m.effect->resets, 1);
    EXPECT_EQ(m.effect->name, "Smoke");
    ASSERT_EQ(container.proxies().size(), 1u);
    ASSERT_EQ(observer->proxies().size(), 1u);
    // Both lists hold the same proxy, not one each, so a change made through the container is seen
    // by the observer.
    EXPECT_EQ(container.proxies().front(), observer->proxies().front());
    EXPECT_TRUE(container.proxies().front()->endsByItself);
    EXPECT_EQ(observer->name, "EffectObserver");
    EXPECT_FALSE(observer->isFinished());
}

// Each draw permits one advance: five frames of draw then update give five updates.
TEST_F(EffectsTest, DrawnEveryFrameAdvancesEveryFrame)
{
    EffectsContainer container;
    Made m = add(container, false);
    for (int frame = 0; frame < 5; ++frame) {
        container.DrawAll();
        observer->Update(0.1f);
    }
    EXPECT_EQ(m.effect->updates, 5);
    EXPECT_EQ(m.effect->draws, 5);
    EXPECT_FALSE(*m.deleted);
}

// With no draw at all, the first update still advances the effect. The second finds it undrawn
// since then and, as it would end by itself, deletes it.
TEST_F(EffectsTest, NeverDrawnSelfEndingEffectIsGoneAtTheSecondUpdate)
{
    EffectsContainer container;
    Made m = add(container, false);
    observer->Update(0.1f);
    EXPECT_EQ(m.effect->updates, 1); // the flags start as drawn
    EXPECT_FALSE(*m.deleted);
    observer->Update(0.1f);
    EXPECT_TRUE(*m.deleted);
    EXPECT_TRUE(container.proxies().empty());
    EXPECT_TRUE(observer->proxies().empty());
}

// Undrawn like the effect in the test before, but an endless one is kept: four updates give one
// advance, and it stays active.
TEST_F(EffectsTest, NeverDrawnEndlessEffectStaysFrozen)
{
    EffectsContainer container;
    Made m = add(container, true);
    for (int frame = 0; frame < 4; ++frame)
        observer->Update(0.1f);
    EXPECT_FALSE(*m.deleted);
    EXPECT_EQ(m.effect->updates, 1);
    EXPECT_TRUE(container.IsEffectActive(m.effect));
}

// The second draw permits the second update, which still advances the effect. The third update
// finds no draw since and deletes it.
TEST_F(EffectsTest, SelfEndingEffectGoesAtTheSecondUpdateAfterItsLastDraw)
{
    EffectsContainer container;
    Made m = add(container, false);
    container.DrawAll();
    observer->Update(0.1f);
    container.DrawAll(); // the last draw
    observer->Update(0.1f);
    EXPECT_FALSE(*m.deleted);
    observer->Update(0.1f);
    EXPECT_TRUE(*m.deleted);
}

TEST_F(EffectsTest, MarkAllFinishedEndsEffectsAtTheNextUpdate)
{
    EffectsContainer container;
    Made a = add(container, true);
    Made b = add(container, false);
    container.MarkAllFinished();
    EXPECT_FALSE(container.IsEffectActive(a.effect));
    EXPECT_FALSE(container.IsEffectActive(b.effect));
    // Marking ends activity at once, but the deletion waits for the observer's update.
    EXPECT_FALSE(*a.deleted);
    // Drawing does not rescue a marked effect: both go at the update below, the endless one
    // included.
    container.DrawAll();
    observer->Update(0.1f);
    EXPECT_TRUE(*a.deleted);
    EXPECT_TRUE(*b.deleted);
    EXPECT_TRUE(container.proxies().empty());
}

TEST_F(EffectsTest, FinishAllAsksEveryEffectToRunOut)
{
    EffectsContainer container;
    Made m = add(container, true);
    container.FinishAll();
    EXPECT_TRUE(m.effect->finishCalled);
    EXPECT_TRUE(container.IsEffectActive(m.effect)); // its particles still run out
}

TEST_F(EffectsTest, DestroyedContainerLeavesItsEffectsOwnerlessForTheObserver)
{
    Made m{};
    {
        EffectsContainer container;
        m = add(container, true);
    }
    ASSERT_EQ(observer->proxies().size(), 1u);
    EXPECT_EQ(observer->proxies().front()->owner, nullptr);
    // The effect may still be read here: losing its container marked it finished, and the observer
    // deletes it at its next update.
    EXPECT_TRUE(m.effect->isFinished());
    EXPECT_FALSE(*m.deleted);
    observer->Update(0.1f);
    EXPECT_TRUE(*m.deleted);
    EXPECT_TRUE(observer->proxies().empty());
}

TEST_F(EffectsTest, EffectOfAnotherContainerIsNotActiveHere)
{
    EffectsContainer mine;
    EffectsContainer other;
    Made m = add(other, true);
    EXPECT_FALSE(mine.IsEffectActive(m.effect));
    EXPECT_TRUE(other.IsEffectActive(m.effect));
    EXPECT_FALSE(mine.IsEffectActive(nullptr));
}

// While the application loads, a finished effect leaves the container at the update but is kept by
// the observer, however many updates follow. The first update after EndLoading deletes it and
// empties the kept list.
TEST_F(EffectsTest, FinishedEffectsWaitWhileTheApplicationLoads)
{
    Core::Application app(nullptr, 0, false, nullptr);
    app.saveFileInfo = false; // no picture or particle lists left in the test folder
    ASSERT_TRUE(app.isLoading());
    EffectsContainer container;
    Made m = add(container, false);
    container.MarkAllFinished();
    observer->Update(0.1f);
    EXPECT_TRUE(container.proxies().empty());
    EXPECT_EQ(observer->keptEffects().size(), 1u);
    EXPECT_FALSE(*m.deleted);
    observer->Update(0.1f);
    EXPECT_FALSE(*m.deleted);

    app.EndLoading();
    observer->Update(0.1f);
    EXPECT_TRUE(*m.deleted);
    EXPECT_TRUE(observer->keptEffects().empty());
}

// Two containers are used to show that the observer reaches effects across containers.
TEST_F(EffectsTest, PauseAndResumeReachEveryListedEffect)
{
    EffectsContainer a;
    EffectsContainer b;
    Made x = add(a, true);
    Made y = add(b, true);
    observer->pauseAll();
    EXPECT_TRUE(x.effect->paused);
    EXPECT_TRUE(y.effect->paused);
    observer->resumeAll();
    EXPECT_FALSE(x.effect->paused);
    EXPECT_FALSE(y.effect->paused);
}

TEST_F(EffectsTest, ObserverDestructionDeletesEveryEffect)
{
    EffectsContainer container;
    Made m = add(container, true);
    delete observer;
    // Cleared so that TearDown does not delete the observer a second time.
    observer = nullptr;
    EXPECT_TRUE(*m.deleted);
    EXPECT_TRUE(container.proxies().empty()); // no dangling effect left to draw
    container.DrawAll();
}

TEST_F(EffectsTest, TheObserverJoinsTheControllerManagerOnce)
{
    Core::ControllerManager manager;
    Core::StartEffectObserver(manager);
    // The second call finds the observer in the added list; the third, after the flush, finds it
    // in the running list. Checking just one of them would let it in twice.
    Core::StartEffectObserver(manager);
    EXPECT_EQ(manager.addedControllers().size(), 1u);
    manager.FlushAdded();
    Core::StartEffectObserver(manager);
    EXPECT_TRUE(manager.addedControllers().empty());
    EXPECT_EQ(manager.controllers().size(), 1u);
}

} // namespace
