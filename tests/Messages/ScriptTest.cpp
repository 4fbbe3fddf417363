/*
 * Runs short Lua chunks against the bound message classes and compares the text they return. The
 * fixture opens a fresh state for each test, binds the classes and publishes the global message
 * manager, so what a script queues can be popped from C++. That manager is shared by all tests
 * here, which is why it is emptied before and after each one. Text is the single channel back from
 * a script, so chunks wrap their results in tostring.
 */
#include <gtest/gtest.h>

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "Core/MessageManager.h"
#include "Core/ScriptBindings.h"

namespace {

// A state of its own with just the message classes and the global manager,
// so these tests do not depend on the rest of the script interface.
class MessageScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        luabind::open(L);
        Core::BindMessageClasses(L);
        Core::BindMessageManager(L);
        // Passed as a raw pointer, so the script side does not own the manager and closing the
        // state does not destroy it.
        luabind::globals(L)["messageManager"] = &Core::messageManager;
        Core::messageManager.ClearAll();
    }
    void TearDown() override
    {
        Core::messageManager.ClearAll();
        lua_close(L);
    }

    // Runs a chunk that returns one value; the value's text, or the error.
    std::string run(const std::string& chunk, bool* ok = nullptr)
    {
        // The call runs only if the chunk loaded. Whichever step fails leaves its error message on
        // top of the stack, where a good chunk leaves its result, so the code below handles both
        // alike.
        const int status = luaL_loadstring(L, chunk.c_str()) || lua_pcall(L, 0, 1, 0);
        if (ok != nullptr)
            *ok = status == 0;
        // Gives null for anything but a string or a number, so a chunk returning a boolean or nil
        // directly would look like an empty result.
        const char* text = lua_tostring(L, -1);
        std::string result = text != nullptr ? text : "";
        // Popped after the copy, because the characters belong to the Lua string and may be
        // collected once it leaves the stack.
        lua_pop(L, 1);
        return result;
    }

    lua_State* L = nullptr;
};

TEST_F(MessageScript, ScriptBuildsAndQueuesAMessage)
{
    bool ok = false;
    // The variables are set through v after it was taken from m, and still show up in the text of
    // m: getVariables hands out the message's own set, not a copy. They are set before putMessage,
    // so the queued message has them as well.
    const std::string text = run("local m = Message('Click', 'down', 3)\n"
                                 "m:setTargetLayer('Menu')\n"
                                 "local v = m:getVariables()\n"
                                 "v:setInt('n', 5) v:setBool('b', true) v:setString('s', 'x') v:setFloat('f', 0.5)\n"
                                 "messageManager:putMessage(m)\n"
                                 "messageManager:putMessage(Message('post:Later'))\n"
                                 "return tostring(m)",
                                 &ok);
    ASSERT_TRUE(ok) << text;
    EXPECT_EQ(text, "Message(\"Click\", \"down\", 3, VariableSet(b = true, f = 0.5, n = 5, s = x, ))");

    ASSERT_TRUE(Core::messageManager.hasMessages());
    Message queued = Core::messageManager.popMessage();
    EXPECT_EQ(queued.getTargetLayer(), "Menu");
    EXPECT_EQ(queued.getVariables().getInt("n"), 5);
    EXPECT_EQ(Core::messageManager.deferredQueueSize(), 1u);
}

TEST_F(MessageScript, OverloadsChooseByArgumentType)
{
    struct Case {
        const char* chunk;
        const char* expected;
    };
    // Lua can turn '7' into a number, but the overload follows the actual type: 7 fills the
    // integer and '7' fills the data.
    const Case cases[] = {
        {"return tostring(Message('A'))", "Message(\"A\", \"\", 0)"},
        {"return tostring(Message('A', 7))", "Message(\"A\", \"\", 7)"},
        {"return tostring(Message('A', '7'))", "Message(\"A\", \"7\", 0)"},
        {"return tostring(Message('A', 'b'):is('A'))", "true"},
        {"return tostring(Message('A', 'b'):is('A', 'c'))", "false"},
        {"return tostring(VariableSet())", "VariableSet()"},
        {"local v = VariableSet() v:setInt('a', 1) v:eraseName('a')\n"
         "return tostring(v:findName('a'))",
         "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        bool ok = false;
        EXPECT_EQ(run(c.chunk, &ok), c.expected);
        EXPECT_TRUE(ok);
    }
}

TEST_F(MessageScript, WrongKindReadIsAScriptErrorAndTheNameStaysFalse)
{
    bool ok = true;
    // Held is a global because the local v is gone once the chunk fails, and the next chunks need
    // the same set.
    const std::string error = run("local v = VariableSet()\n"
                                  "Held = v\n"
                                  "return v:getInt('missing')",
                                  &ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("bad_get"), std::string::npos) << error;
    // The failed getInt had already stored the name as false, so reading it as a bool succeeds.
    EXPECT_EQ(run("return tostring(Held:getBool('missing'))"), "false");
    EXPECT_EQ(run("return tostring(Held)"), "VariableSet(missing = false, )");
}

TEST_F(MessageScript, VariablesKeepTheirMessageAlive)
{
    bool ok = false;
    // After this statement nothing but v refers to the message. The two collections would destroy
    // it if v did not keep it alive, and the write that follows would hit freed memory.
    const std::string text = run("local v = Message('A'):getVariables()\n"
                                 "collectgarbage() collectgarbage()\n"
                                 "v:setInt('a', 1)\n"
                                 "return tostring(v)",
                                 &ok);
    EXPECT_TRUE(ok) << text;
    EXPECT_EQ(text, "VariableSet(a = 1, )");
}

} // namespace
