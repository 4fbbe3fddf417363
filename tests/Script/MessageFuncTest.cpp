/*
 * Calls a global Lua function by name through the handler's base class and reads the result back
 * from a script global; an unknown name must end in an entry on stderr.
 */
#include "ScriptFixture.h"

#include "Core/MessageFunc.h"

namespace {

TEST_F(ScriptTest, LuaHandlerFuncCallsTheNamedFunctionWithTheMessage)
{
    run("handled = nil function layerHandler(m) handled = m:getPublisher() .. '/' .. m:getData() end");
    LuaHandlerFunc handler("layerHandler");
    MessageFunc& asBase = handler;
    asBase(Message("button", "press"));
    EXPECT_EQ(text("handled"), "button/press");

    testing::internal::CaptureStderr();
    // The temporary handler is made for a name no script has defined.
    LuaHandlerFunc("missingHandler")(Message("x"));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("LUA: Error in call missingHandler: "), std::string::npos) << report;
}

} // namespace
