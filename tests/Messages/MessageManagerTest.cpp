/*
 * Tests the two queues behind MessageManagerImpl: messages for the current frame and messages
 * deferred by a "post:" prefix. putMessage picks the queue, FlushDeferred takes one prefix off
 * each deferred message and puts it through the same choice again, and popMessage or deliverAll
 * empties the main queue in order. Most tests build a manager of their own, queue a few names and
 * compare the order in which they come out. The last one also sends the global log to a file, to
 * see what a throwing handler leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Log.h"
#include "Core/MessageManager.h"

namespace {

using Core::MessageManagerImpl;

// Empties the main queue as a side effect, so a second call without new messages returns an empty
// list. Deferred messages are not touched.
std::vector<std::string> drainNames(MessageManagerImpl& manager)
{
    std::vector<std::string> names;
    while (manager.hasMessages())
        names.push_back(manager.popMessage().getPublisher());
    return names;
}

using Names = std::vector<std::string>;

TEST(MessageManager, RoutesByTheFirstFiveCharacters)
{
    struct Case {
        const char* publisher;
        bool deferred;
    };
    // The prefix is matched by exact case and position. "post:" alone is already deferred, with
    // nothing left as its name, while "post" lacks the colon and goes to the main queue.
    const Case cases[] = {
        {"post:Fade", true}, {"post:", true},  {"post", false},
        {"Post:X", false},   {"pos", false},   {"Fade post:", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.publisher);
        MessageManagerImpl manager;
        manager.putMessage(Message(c.publisher));
        EXPECT_EQ(manager.hasMessages(), !c.deferred);
        EXPECT_EQ(manager.deferredQueueSize(), c.deferred ? 1u : 0u);
    }
}

TEST(MessageManager, PostArrivesAfterOneFlushWithoutPrefix)
{
    MessageManagerImpl manager;
    // Each field gets a value of its own, so that one lost while the prefix is stripped shows up
    // below.
    Message posted("post:Fade", "out", 4);
    posted.setTargetLayer("Menu");
    posted.getVariables().setInt("t", 1);
    manager.putMessage(posted);
    manager.FlushDeferred();

    ASSERT_TRUE(manager.hasMessages());
    Message arrived = manager.popMessage();
    EXPECT_EQ(arrived.getPublisher(), "Fade");
    EXPECT_EQ(arrived.getData(), "out");
    EXPECT_EQ(arrived.getIntegerParam(), 4);
    EXPECT_EQ(arrived.getTargetLayer(), "Menu");
    EXPECT_EQ(arrived.getVariables().getInt("t"), 1);
    EXPECT_EQ(manager.deferredQueueSize(), 0u);
}

TEST(MessageManager, EachFurtherPrefixDelaysOneMoreFlush)
{
    MessageManagerImpl manager;
    // Three prefixes take three flushes: after the first "post:post:X" is still deferred, after
    // the second "post:X", and the third delivers "X".
    manager.putMessage(Message("post:post:post:X"));

    manager.FlushDeferred();
    EXPECT_FALSE(manager.hasMessages());
    manager.FlushDeferred();
    EXPECT_FALSE(manager.hasMessages());
    manager.FlushDeferred();
    EXPECT_EQ(drainNames(manager), Names({"X"}));
}

TEST(MessageManager, DoublePostKeepsItsPlaceAmongDeferred)
{
    MessageManagerImpl manager;
    manager.putMessage(Message("post:post:Late"));
    manager.putMessage(Message("post:Early"));
    manager.FlushDeferred();
    EXPECT_EQ(drainNames(manager), Names({"Early"}));
    // By now "Late" has one prefix left and is already waiting, so "Next" queues up behind it and
    // both arrive with the same flush.
    manager.putMessage(Message("post:Next"));
    manager.FlushDeferred();
    EXPECT_EQ(drainNames(manager), Names({"Late", "Next"}));
}

TEST(MessageManager, FlushedMessagesLineUpBehindTheFrame)
{
    MessageManagerImpl manager;
    manager.putMessage(Message("post:Deferred"));
    manager.putMessage(Message("A"));
    manager.putMessage(Message("B"));
    // Flushing appends to the main queue, so "Deferred" comes last although it was put first.
    manager.FlushDeferred();
    EXPECT_EQ(drainNames(manager), Names({"A", "B", "Deferred"}));
}

TEST(MessageManager, ClearMainQueueKeepsDeferredClearAllDropsBoth)
{
    MessageManagerImpl manager;
    manager.putMessage(Message("A"));
    manager.putMessage(Message("post:B"));
    manager.ClearMainQueue();
    EXPECT_FALSE(manager.hasMessages());
    // The flush brings back "B", which shows that clearing the main queue left the deferred one
    // alone.
    manager.FlushDeferred();
    EXPECT_EQ(drainNames(manager), Names({"B"}));

    manager.putMessage(Message("A"));
    manager.putMessage(Message("post:B"));
    manager.ClearAll();
    manager.FlushDeferred();
    EXPECT_FALSE(manager.hasMessages());
}

TEST(MessageManager, PopOnEmptyQueueGivesEmptyMessage)
{
    MessageManagerImpl manager;
    const Message message = manager.popMessage();
    EXPECT_EQ(message.getPublisher(), "");
    EXPECT_FALSE(manager.hasMessages());
}

TEST(MessageManager, DeliveryReachesMessagesQueuedDuringTheDrain)
{
    MessageManagerImpl manager;
    manager.putMessage(Message("A"));
    manager.putMessage(Message("B"));
    Names delivered;
    // The handler puts messages while the queue is being drained. "FromA" joins the end and is
    // delivered in the same call, after "B"; "post:NextFrame" waits for a flush, so a handler that
    // needs to avoid an endless drain can post.
    manager.deliverAll([&](const Message& m) {
        delivered.push_back(m.getPublisher());
        if (m.is("A")) {
            manager.putMessage(Message("FromA"));
            manager.putMessage(Message("post:NextFrame"));
        }
    });
    EXPECT_EQ(delivered, Names({"A", "B", "FromA"}));
    EXPECT_EQ(manager.deferredQueueSize(), 1u);
}

// Sends the global log to a file in the build directory, so a test can read what was reported. The
// file is removed after each test.
class LogFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path_ = std::string(ORCHAVEL_BINARY_DIR) + "/messages_test_log.htm";
        Core::globalLog.WriteHeader(path_, true);
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::string contents() const
    {
        // Opens the file anew on each call, so the text holds what the log has written out by
        // then.
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string path_;
};

TEST_F(LogFile, HandlerThatReadsTheWrongKindIsLoggedAndTheDrainGoesOn)
{
    MessageManagerImpl manager;
    Message broken("Broken");
    broken.getVariables().setString("n", "text");
    manager.putMessage(broken);
    manager.putMessage(Message("After"));

    Names delivered;
    EXPECT_NO_THROW(manager.deliverAll([&](const Message& m) {
        if (m.is("Broken")) {
            // The handler receives a const message, and a read can add a missing name to the set,
            // so the read is done on a copy.
            Message copy = m;
            copy.getVariables().getInt("n"); // a string: throws
        }
        delivered.push_back(m.getPublisher());
    }));

    // The throw leaves the handler before push_back, so "Broken" is absent, while "After" shows
    // that the drain went on.
    EXPECT_EQ(delivered, Names({"After"}));
    const std::string log = contents();
    EXPECT_NE(log.find("Broken"), std::string::npos) << log;
    EXPECT_NE(log.find("bad_get"), std::string::npos) << log;
}

} // namespace
