// What scripts see of the engine: every class, member, function and global
// under its exact name, the overloads that scripts choose between, and the
// few functions with behaviour of their own.
#include <gtest/gtest.h>

#include <string>

#include "Core/ControllerFactory.h"
#include "Core/ControllerManager.h"
#include "Core/IController.h"
#include "Core/InputState.h"
#include "Core/LuaHost.h"
#include "Core/Layer.h"
#include "Core/VariableSet.h"
#include "GUI/Widget.h"
#include "SceneGraph/ParticleEffect.h"

#include <luabind/luabind.hpp>

namespace {

// All tests here share one Lua state, so a global set by one chunk stays visible to later chunks
// and later tests. The layer, widget and effect are function-local statics because Lua is handed
// their addresses: they have to outlive every script that might touch them.
class ScriptInterfaceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Google Test can call this more than once in a process, for example when tests are
        // repeated. The flag keeps Lua from being initialised and bound twice, while the three
        // globals below are simply assigned again.
        static bool done = false;
        if (!done) {
            Core::LuaInit();
            Core::RegisterEngineBindings(Core::MainLuaState);
            done = true;
        }
        // Code that touches the shared state holds the script lock; run() and global() take it for
        // themselves in the same way.
        Core::ScriptLockGuard guard(Core::ScriptLock());
        luabind::object globals = luabind::globals(Core::MainLuaState);
        globals["testLayer"] = &layer();
        globals["testWidget"] = &widget();
        // With the cast, luabind sees a pointer to ParticleEffect, the class scripts know, and not
        // to the test's own StillEffect.
        globals["testEffect"] = static_cast<ParticleEffect*>(&effect());
    }

    static Layer& layer()
    {
        static Layer l("L");
        return l;
    }
    static GUI::Widget& widget()
    {
        static GUI::Widget w("w");
        return w;
    }
    // Fills in the virtual functions with nothing, so that an instance can exist and scripts can
    // work on the members of the base class.
    struct StillEffect : ParticleEffect
    {
        void Update(float) override {}
        void Draw() override {}
        void Reset() override {}
        void Finish() override {}
        bool hasEndlessSystem() const override { return true; }
    };
    static StillEffect& effect()
    {
        static StillEffect e;
        return e;
    }

    // Runs the chunk; "" when it ran, else the Lua error text.
    static std::string run(const std::string& code)
    {
        Core::ScriptLockGuard guard(Core::ScriptLock());
        lua_State* L = Core::MainLuaState;
        // Loading pushes the compiled chunk, and the call consumes it and asks for no results, so
        // success leaves the stack as it was. A syntax error stops at the first half and a runtime
        // error at the second; either way exactly one value, the error, is left for the pop below.
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            // lua_tostring gives null for an error value that is neither a string nor a number,
            // such as a table; "?" stands in for it.
            std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
            lua_pop(L, 1);
            // An empty error text becomes "error", because "" is how callers recognise success.
            return error.empty() ? "error" : error;
        }
        return "";
    }
    // Reads a global as text. Numbers are converted, but nil, booleans and tables all give "", so
    // a chunk that wants to report a boolean has to store tostring() of it.
    static std::string global(const std::string& name)
    {
        Core::ScriptLockGuard guard(Core::ScriptLock());
        lua_getglobal(Core::MainLuaState, name.c_str());
        const char* text = lua_tostring(Core::MainLuaState, -1);
        // Copied before the pop, since Lua guarantees the characters only while the value is on
        // the stack.
        std::string value = text ? text : "";
        lua_pop(Core::MainLuaState, 1);
        return value;
    }
};

TEST_F(ScriptInterfaceTest, EveryClassCarriesItsMembers)
{
    struct Case
    {
        const char* object; // a script expression giving an instance
        std::vector<const char*> members;
    };
    // Expressions such as Message('m') build a fresh object in every chunk, while names such as
    // testLayer refer to one shared instance.
    const Case cases[] = {
        {"kernel", {"addController"}},
        {"controlFactory", {"Create"}},
        {"Screen",
         {"fadeToLayer", "appendLayer", "appendLayerThreaded", "eliminateLayer", "eliminateLayers", "pushLayer",
          "popLayer", "setDebugLayer", "getMainLayerName", "ProcessMessage", "Clear", "RemoveLayer", "StoreSnapShot",
          "LoadSnapShot", "isLayerOnScreen", "isLocked"}},
        {"GUI", {"getLayer", "getLayerAlt", "LoadLayers"}},
        {"testLayer",
         {"getWidget", "GetFirstWidget", "IsWidgetExists", "UpdateRotateCenter", "BroadcastMessage", "SetAllowDeinit",
          "IsAllowDeinit"}},
        {"testWidget",
         {"AcceptMessage", "QueryState", "AddEffect", "setColor", "setUpdate", "setVisible", "isVisible",
          "ResetPosition", "setPosition", "getChild", "setInitPosition", "SetCenterPosition", "GetCenterPosition",
          "setStatic"}},
        {"testEffect", {"Reset"}},
        {"Message('m')",
         {"is", "getPublisher", "getData", "getIntegerParam", "getVariables", "setTargetLayer", "getTargetLayer"}},
        {"VariableSet()",
         {"getBool", "getInt", "getFloat", "getString", "getColor", "getPoint", "getWidget", "getVector3", "setBool",
          "setInt", "setFloat", "setString", "setColor", "setPoint", "setWidget", "setVector3", "reset", "eraseName",
          "findName"}},
        {"Spline()", {"addKey", "getFrame", "getGlobalFrame", "getGradient", "getSectors", "Clear", "CalculateGradient"}},
        {"Vector3()", {"Normalize", "Distance", "Length"}},
        {"IPoint(1, 2)", {"Add"}},
        {"Sound",
         {"PlaySample", "PlayTrack", "SetSoundVolume", "SetMusicVolume", "SetAmbienceVolume", "Stop", "StopSample",
          "SetPause", "SetPauseSample", "Fade", "FadeSample", "FadeOutTrack", "FadeInTrack", "StopTrack",
          "FadeOutAllSample", "ChangeTrack"}},
        {"messageManager", {"ClearAll", "putMessage"}},
        {"timeMachine", {"doString", "doMessage", "cancelJob", "getState"}},
        {"luaThreadManager", {"Pause", "Unpause", "TerminateAll", "isEmpty"}},
    };
    for (const Case& c : cases) {
        for (const char* member : c.members) {
            // Each member gets a chunk of its own, so one that is missing fails alone and is named
            // in the output. The dot only looks the member up; nothing is called, so entries such
            // as StopTrack or TerminateAll have no effect here.
            const std::string code = std::string("local o = ") + c.object + "; assert(o." + member + " ~= nil)";
            EXPECT_EQ(run(code), "") << c.object << "." << member;
        }
    }
    EXPECT_EQ(run("assert(IController ~= nil and IRect ~= nil and FPoint ~= nil and Color ~= nil)"), "");
    // Both fields accept a write, but only angleZ is read back. testLayer is shared, so the values
    // stay set afterwards.
    EXPECT_EQ(run("testLayer.angleZ = 90; testLayer.allowDeinit = false; assert(testLayer.angleZ == 90)"), "");
    EXPECT_EQ(run("testEffect.posX = 3; assert(testEffect.posX == 3 and testEffect.posY == 0)"), "");
}

TEST_F(ScriptInterfaceTest, FunctionsAndGlobalsExist)
{
    // These must be plain functions, while the names in the second list are objects and need only
    // exist.
    for (const char* name :
         {"SetMaxFps", "SetCustomCursor", "ResetSplash", "getPeriod", "ease", "lerp", "SetWindowedMode",
          "SetFullscreenMode", "LoadEffectsGroup", "LoadEffects", "StopApplication", "CloseApplication",
          "ReleaseResource", "ReleaseResourceGroup", "UploadResource", "UploadResourceGroup", "LoadResource",
          "ReloadText", "LoadText", "ClearTexts", "DebugMode", "IsMouseButtonDown", "RunLuaThread", "SpawnLuaThread", "Thread",
          "Include"})
        EXPECT_EQ(run(std::string("assert(type(") + name + ") == 'function')"), "") << name;
    for (const char* name :
         {"GUI", "Screen", "Sound", "controlFactory", "kernel", "messageManager", "timeMachine", "luaThreadManager"})
        EXPECT_EQ(run(std::string("assert(") + name + " ~= nil)"), "") << name;
    EXPECT_EQ(run("assert(Screen:isLocked() == false)"), "");
    EXPECT_EQ(run("assert(DebugMode() == false)"), "");
}

TEST_F(ScriptInterfaceTest, ValueClassesOfferEveryConstructorAndOperator)
{
    // With a at zero and b and c both (1, 2, 2), the sum is (2, 4, 4), and times 2 over 4 gives
    // (1, 2, 2). Length is the root of 1 + 4 + 4, so 3. Normalize comes last because it changes b
    // in place, to x = 1/3.
    EXPECT_EQ(run("local a = Vector3(); local b = Vector3(1, 2, 2); local c = Vector3(b)\n"
                  "assert(c.z == 2 and b:Length() == 3 and a:Distance(b) == 3)\n"
                  "local s = (b + c - a) * 2 / 4; assert(s.x == 1 and s.y == 2)\n"
                  "assert(b:Normalize() ~= nil and math.abs(b.x - 1/3) < 1e-6)"),
              "");
    // The four numbers are x, y, width and height, and the point form supplies the first two. An
    // empty constructor gives width 0.
    EXPECT_EQ(run("local r = IRect(); local q = IRect(1, 2, 3, 4); local p = IRect(IPoint(5, 6), 7, 8)\n"
                  "assert(r.width == 0 and q.height == 4 and p.x == 5 and p.width == 7)"),
              "");
    // The sum in x is 1.5 + 3 - 0 = 4.5, which also needs FPoint() to start at zero; multiplying
    // and dividing by 2 cancel out.
    EXPECT_EQ(run("local f = FPoint(1.5, 2); local g = FPoint(f); local h = FPoint(IPoint(3, 4)); local e = FPoint()\n"
                  "local s = (f + h - e) * 2 / 2; assert(s.x == 4.5 and g.y == 2)"),
              "");
    // Add changes p itself, from (1, 2) to (2, 3), while the operators make new points: (2, 3) +
    // (1, 1) - (0, 1) is (3, 3), doubled to (6, 6).
    EXPECT_EQ(run("local p = IPoint(1, 2); p:Add(IPoint(1, 1)); assert(p.x == 2 and p.y == 3)\n"
                  "local q = (p + IPoint(1, 1) - IPoint(0, 1)) * 2; assert(q.x == 6 and q.y == 6)"),
              "");
    EXPECT_EQ(run("local c = Color(1, 2, 3); local d = Color(4, 5, 6, 7)\n"
                  "assert(c.alpha == 255 and d.red == 4 and d.alpha == 7); d.green = 200; assert(d.green == 200)"),
              "");
}

TEST_F(ScriptInterfaceTest, MessageAndVariableSetOverloads)
{
    // The type of the second argument picks the overload: a string becomes the data, a number the
    // integer parameter. With three arguments the data comes before the number.
    EXPECT_EQ(run("local a = Message('p'); local b = Message('p', 'd'); local c = Message('p', 3)\n"
                  "local d = Message('p', 'd', 4)\n"
                  "assert(a:is('p') and b:is('p', 'd') and c:getIntegerParam() == 3 and d:getData() == 'd')\n"
                  "local v = VariableSet(); v:setInt('n', 5); assert(v:findName('n') and v:getInt('n') == 5)"),
              "");
}

TEST_F(ScriptInterfaceTest, NumericFunctions)
{
    // The results go into globals because run() hands back nothing but error text. getPeriod
    // leaves the remainder with the sign of its first argument: 7.5 - 3 * 2 = 1.5, and -1.5 for
    // -7.5. lerp holds its parameter within 0 and 1, so -1 gives the start 2 and 2 gives the end
    // 4.
    ASSERT_EQ(run("p1 = getPeriod(7.5, 2); p2 = getPeriod(-7.5, 2); l0 = lerp(2, 4, -1); l1 = lerp(2, 4, 2);"
                  "lh = lerp(2, 4, 0.5)"),
              "");
    EXPECT_EQ(global("p1"), "1.5");
    EXPECT_EQ(global("p2"), "-1.5");
    EXPECT_EQ(global("l0"), "2");
    EXPECT_EQ(global("l1"), "4");
    EXPECT_EQ(global("lh"), "3");
}

TEST_F(ScriptInterfaceTest, IsMouseButtonDownFollowsEitherButtonOfTheLiveInput)
{
    struct Case
    {
        // Plain function pointers are enough here, as lambdas without captures convert to them.
        void (*press)();
        void (*release)();
    };
    const Case buttons[] = {
        {[] { Core::inputState.OnLeftButtonDown(); }, [] { Core::inputState.OnLeftButtonUp(); }},
        {[] { Core::inputState.OnRightButtonDown(); }, [] { Core::inputState.OnRightButtonUp(); }},
    };
    // The input state is global, so a button left down by earlier code would spoil the first
    // "false".
    Core::inputState.reset();
    for (const Case& c : buttons) {
        // From the second button on, this check also proves that releasing the one before it took
        // effect; the check after the loop does so for the last.
        ASSERT_EQ(run("held = tostring(IsMouseButtonDown())"), "");
        EXPECT_EQ(global("held"), "false");
        c.press();
        ASSERT_EQ(run("held = tostring(IsMouseButtonDown())"), "");
        EXPECT_EQ(global("held"), "true");
        c.release();
    }
    ASSERT_EQ(run("held = tostring(IsMouseButtonDown())"), "");
    EXPECT_EQ(global("held"), "false");
}

TEST_F(ScriptInterfaceTest, LoadEffectsOfAMissingFileStopsTheScript)
{
    // Searched for and not compared whole, so text around the message is allowed here. The pcall
    // case below pins the exact wording.
    const std::string error = run("LoadEffects('effects/none.xml')");
    EXPECT_NE(error.find("loading effect 'effects/none.xml' failed"), std::string::npos) << error;
    const std::string grouped = run("LoadEffectsGroup('effects/none.xml', 'Garden')");
    EXPECT_NE(grouped.find("loading effect 'effects/none.xml' failed"), std::string::npos) << grouped;
    // A script that guards the call gets the message as it is and goes on.
    ASSERT_EQ(run("local ok, message = pcall(LoadEffectsGroup, 'missing.xml', 'Garden')\n"
                  "loadOk = tostring(ok); loadMessage = message"),
              "");
    EXPECT_EQ(global("loadOk"), "false");
    EXPECT_EQ(global("loadMessage"), "loading effect 'missing.xml' failed");
}

TEST_F(ScriptInterfaceTest, LayerNameIsReadOnly)
{
    EXPECT_EQ(run("assert(testLayer.name == 'L')"), "");
    // The assignment must raise an error, so the text is not empty. The line after it looks at the
    // same layer from C++, to be sure the name did not change before the error.
    EXPECT_NE(run("testLayer.name = 'other'"), "");
    EXPECT_EQ(layer().name, "L");
}

// Counts into an int owned by the test, so the number can be read without touching the controller.
// It never reports itself finished, so it does not end on its own between the two updates.
class OneStepController : public IController
{
public:
    explicit OneStepController(int* runs_) : IController("OneStep"), runs(runs_) {}
    void Update(float) override { ++*runs; }
    bool isFinished() override { return false; }
    int* runs;
};

TEST_F(ScriptInterfaceTest, AControllerFromTheFactoryRunsInTheKernel)
{
    int runs = 0;
    // The lambda keeps a reference to the local runs, and so does each controller it makes through
    // its pointer.
    Core::controllerFactory.Register("OneStep", [&runs](VariableSet&) -> IController* {
        return new OneStepController(&runs);
    });
    ASSERT_EQ(run("kernel:addController(controlFactory:Create('OneStep', VariableSet()))"), "");
    // The script's controller takes part only once it is flushed in, so this comes before
    // update(). The flush brings runs to 1, the frame to 2.
    Core::controllerManager.FlushAdded();
    Core::controllerManager.update(0.1f);
    EXPECT_EQ(runs, 2); // the flush's Update(0), then the frame's
    // Manager and factory are global, and what was put into them points at runs. Both are emptied
    // before the test returns, or a later update or Create would use a variable that is gone.
    Core::controllerManager.clear();
    Core::controllerFactory.clear();
}

} // namespace
