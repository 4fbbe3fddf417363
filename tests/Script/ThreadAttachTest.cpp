#include "ScriptFixture.h"

namespace {

// Attach takes a thread the script holds through its shared pointer; the
// running thread seen through Thread() is a plain reference and is left where
// it is.
class ThreadAttachTest : public ScriptTest
{
protected:
    void TearDown() override
    {
        run("adopter = nil heldThread = nil");
        ScriptTest::TearDown();
    }
};

TEST_F(ThreadAttachTest, PlainReferenceIsNotAttached)
{
    run("adopter = SpawnLuaThread(function() while true do Thread():Wait(100) end end) "
        "RunLuaThread(function() "
        "  adopter:Attach(Thread()) "
        "  plainAttached = adopter:hasChildren() "
        "  Thread():Wait(100) "
        "end)");
    EXPECT_EQ(text("plainAttached"), "false");
    updateThreads(0.0f);
    EXPECT_EQ(luaThreadManager.size(), 2u);
}

TEST_F(ThreadAttachTest, SharedPointerOfTheSameThreadIsAttached)
{
    run("adopter = SpawnLuaThread(function() while true do Thread():Wait(100) end end) "
        "RunLuaThread(function() heldThread = Thread():GetPtr() Thread():Wait(100) end) "
        "adopter:Attach(heldThread) "
        "sharedAttached = adopter:hasChildren()");
    EXPECT_EQ(text("sharedAttached"), "true");
    updateThreads(0.0f);
    EXPECT_EQ(luaThreadManager.size(), 1u);
}

} // namespace
