// The controller manager's flush and three-pass update, and the game speed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/ControllerManager.h"
#include "Core/GameSpeed.h"
#include "Core/IController.h"

namespace {

// Writes every update and its deletion into a shared journal.
class JournalController : public IController
{
public:
    // The journal is held by reference and written to even in the destructor, so it has to outlive
    // every controller.
    JournalController(const std::string& name_, std::vector<std::string>& journal)
        : IController(name_), journal_(journal)
    {
    }
    ~JournalController() override { journal_.push_back(name + " deleted"); }
    void Update(float dt) override
    {
        // Writes whole milliseconds, so a step of 0.02 reads "update 20" and the update of a flush
        // reads "update 0".
        journal_.push_back(name + " update " + std::to_string(static_cast<int>(dt * 1000)));
        if (onUpdate)
            onUpdate();
    }
    bool isFinished() override { return finishNow; }

    bool finishNow = false;
    // Run after the entry is written, so a test can act from inside an update, for example by
    // adding another controller.
    std::function<void()> onUpdate;

private:
    std::vector<std::string>& journal_;
};

class ControllerManagerTest : public ::testing::Test
{
protected:
    JournalController* make(const std::string& name)
    {
        // The manager takes ownership with addController and deletes the controller once it has
        // finished; a test must not delete it or use its pointer after that.
        return new JournalController(name, journal);
    }
    // Members are destroyed in reverse order, so the journal goes before the manager. Tests that
    // end with controllers left therefore call clear() while the journal still exists.
    Core::ControllerManager manager;
    std::vector<std::string> journal;
};

TEST_F(ControllerManagerTest, FlushGivesEachAddedControllerOneZeroUpdateInOrder)
{
    manager.addController(make("a"));
    manager.addController(make("b"));
    EXPECT_TRUE(manager.hasAdded());
    EXPECT_TRUE(journal.empty()) << "adding alone runs nothing";

    manager.FlushAdded();
    EXPECT_FALSE(manager.hasAdded());
    EXPECT_EQ(journal, (std::vector<std::string>{"a update 0", "b update 0"}));
    EXPECT_EQ(manager.controllers().size(), 2u);

    // From here on both run with the real time step; the flush gave them only their zero update.
    manager.update(0.02f);
    EXPECT_EQ(journal.back(), "b update 20");
    manager.clear();
}

TEST_F(ControllerManagerTest, FinishedOnArrivalStillGetsItsZeroUpdateThenGoesWithoutAnother)
{
    JournalController* c = make("early");
    c->finishNow = true;
    manager.addController(c);
    manager.FlushAdded();
    manager.update(0.05f);
    // No "early update 50" appears: the finished check comes before the update, so a controller
    // that is done gets no further turn.
    EXPECT_EQ(journal, (std::vector<std::string>{"early update 0", "early deleted"}));
    EXPECT_TRUE(manager.controllers().empty());
}

TEST_F(ControllerManagerTest, ControllersFinishingTogetherAreDeletedAfterEveryoneHadATurn)
{
    JournalController* a = make("a");
    JournalController* b = make("b");
    JournalController* c = make("c");
    for (auto* x : {a, b, c})
        manager.addController(x);
    manager.FlushAdded();
    // Drops the entries of the flush, so the exact comparison below sees one update only.
    journal.clear();

    a->finishNow = true;
    c->finishNow = true;
    manager.update(0.01f);
    // Although a stands before b, its deletion is written after b's update: deleting waits until
    // the others have had their turn.
    EXPECT_EQ(journal, (std::vector<std::string>{"b update 10", "a deleted", "c deleted"}));
    ASSERT_EQ(manager.controllers().size(), 1u);
    EXPECT_EQ(manager.controllers().front(), b);
    manager.clear();
}

TEST_F(ControllerManagerTest, PausedControllerIsNeitherUpdatedNorDeletedUntilItFinishes)
{
    JournalController* p = make("p");
    manager.addController(p);
    manager.FlushAdded();
    journal.clear();

    p->paused = true;
    manager.update(0.01f);
    manager.update(0.01f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager.controllers().size(), 1u);

    // It is still paused here. The pause holds back updates, but not the removal of a finished
    // controller.
    p->finishNow = true;
    manager.update(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"p deleted"}));
}

TEST_F(ControllerManagerTest, ControllerAddedDuringUpdateWaitsForTheNextFlush)
{
    JournalController* parent = make("parent");
    manager.addController(parent);
    manager.FlushAdded();
    journal.clear();

    parent->onUpdate = [this] {
        manager.addController(make("child"));
    };
    manager.update(0.01f);
    // Without this, each further update of the parent would add another child.
    parent->onUpdate = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"parent update 10"}));
    EXPECT_TRUE(manager.hasAdded());

    manager.FlushAdded();
    EXPECT_EQ(journal.back(), "child update 0");
    EXPECT_EQ(manager.controllers().size(), 2u);
    manager.clear();
}

TEST_F(ControllerManagerTest, ControllerAddedByAnotherControllersSetUpJoinsLater)
{
    JournalController* parent = make("parent");
    // Here the child is added while the flush itself is running. It must go to a new waiting list:
    // the first flush writes only the parent's entry, and the second takes the child in.
    parent->onUpdate = [this] {
        manager.addController(make("child"));
    };
    manager.addController(parent);
    manager.FlushAdded();
    parent->onUpdate = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"parent update 0"}));
    EXPECT_TRUE(manager.hasAdded()) << "the child must not be lost";
    manager.FlushAdded();
    EXPECT_EQ(manager.controllers().size(), 2u);
    manager.clear();
}

TEST_F(ControllerManagerTest, NullControllerIsIgnored)
{
    manager.addController(nullptr);
    EXPECT_FALSE(manager.hasAdded());
    manager.FlushAdded();
    manager.update(0.1f);
    EXPECT_TRUE(manager.controllers().empty());
}

TEST(GameSpeedTest, StepsThroughTheNineFactorsAndStopsAtBothEnds)
{
    Core::GameSpeed speed;
    EXPECT_FLOAT_EQ(speed.Factor(), 1.0f);
    EXPECT_EQ(speed.ToString(), "1.0");

    // The start, 1.0, is step 4 of 0 to 8. Four presses reach 100.0, and the other five change
    // nothing.
    const char* expected[] = {"3.0", "10.0", "30.0", "100.0", "100.0", "100.0", "100.0", "100.0", "100.0"};
    for (const char* text : expected) {
        speed.Faster();
        EXPECT_EQ(speed.ToString(), text);
    }
    EXPECT_EQ(speed.step(), 8);

    // Twelve presses are more than the eight steps down, so the last four test the lower end.
    for (int i = 0; i < 12; ++i)
        speed.Slower();
    EXPECT_EQ(speed.step(), 0);
    EXPECT_EQ(speed.ToString(), "0.1");
    EXPECT_FLOAT_EQ(speed.Factor(), 0.1f);
}

} // namespace
