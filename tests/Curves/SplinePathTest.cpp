/*
 * Checks a cubic path whose keys split the range 0 to 1 into equal segments, first from C++ with
 * floats and points, then from Lua. The order of calls matters: add the keys, let
 * CalculateGradient fill in their gradients, then read values by segment or over the whole path. A
 * closing call also changes the key list, so the tests look at the keys as well as the returned
 * count. The script tests get a fresh Lua state each and compare results as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "Core/GlobalLogCapture.h"
#include "Core/LuaHost.h"
#include "SceneGraph/SplineBindings.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"

using SceneGraph::SplinePath;

namespace {

SplinePath<float> path(std::initializer_list<float> values, bool closed)
{
    SplinePath<float> spline;
    for (float v : values)
        spline.addKey(v);
    spline.CalculateGradient(closed);
    return spline;
}

std::vector<float> gradients(const SplinePath<float>& spline)
{
    std::vector<float> out;
    for (const auto& key : spline.keys())
        out.push_back(key.gradient);
    return out;
}

} // namespace

TEST(SplinePath, OpenAndClosedGradients)
{
    SplinePath<float> open;
    for (float v : {0.0f, 10.0f, 0.0f})
        open.addKey(v);
    // Three keys make two segments. The ends take the full step to their neighbour, 10 - 0 = 10
    // and 0 - 10 = -10; the middle takes half the difference of its neighbours, 0.5 x (0 - 0) = 0.
    EXPECT_EQ(open.CalculateGradient(false), 2);
    EXPECT_EQ(gradients(open), (std::vector<float>{10.0f, 0.0f, -10.0f}));

    SplinePath<float> closed;
    for (float v : {0.0f, 10.0f, 0.0f})
        closed.addKey(v);
    // Closing makes four keys and so three segments. Key 0 now has key 2 as its predecessor, 0.5 x
    // (10 - 0) = 5, and the appended copy carries the same 5, so the loop joins without a kink.
    EXPECT_EQ(closed.CalculateGradient(true), 3);
    ASSERT_EQ(closed.keys().size(), 4u);
    EXPECT_FLOAT_EQ(closed.keys()[3].value, 0.0f);
    EXPECT_EQ(gradients(closed), (std::vector<float>{5.0f, 0.0f, -5.0f, 5.0f}));
    // Every closed call appends another copy of the first key.
    EXPECT_EQ(closed.CalculateGradient(true), 4);
}

TEST(SplinePath, GlobalFrames)
{
    const SplinePath<float> spline = path({0.0f, 10.0f, 0.0f}, false);
    struct Case { float t; float value; };
    // With two segments t = 0.25 is s = 0.5 of the first: 0.5 x 10 from the values plus 0.125 x 10
    // from the first gradient gives 6.25. Past 1 the last key's value holds.
    const Case cases[] = {{0.0f, 0.0f}, {0.25f, 6.25f}, {0.5f, 10.0f}, {1.0f, 0.0f}, {7.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(spline.getGlobalFrame(c.t), c.value) << c.t;

    // Before 0 the first segment is extrapolated: s = -0.5 of 0 -> 10 with gradients 10, 0.
    EXPECT_FLOAT_EQ(spline.getGlobalFrame(-0.25f), spline.getFrame(0, -0.5f));
    EXPECT_LT(spline.getGlobalFrame(-0.25f), 0.0f);
    // Far before 0 it stays on the first segment (no segment -2 to read).
    EXPECT_FLOAT_EQ(spline.getGlobalFrame(-1.0f), spline.getFrame(0, -2.0f));

    // The slope is per unit of s, not of t: the global form gives the same 12.5 and does not
    // multiply by the two segments.
    EXPECT_FLOAT_EQ(spline.getGradient(0, 0.5f), 12.5f);
    EXPECT_FLOAT_EQ(spline.getGlobalGradient(0.25f), 12.5f);
    EXPECT_FLOAT_EQ(spline.getGlobalGradient(0.5f), 0.0f);
    // From the end on: the last key's gradient, where the last segment's slope ends.
    EXPECT_FLOAT_EQ(spline.getGlobalGradient(1.0f), spline.getGradient(1, 1.0f));
}

TEST(SplinePath, EmptyAndSingleKeyPaths)
{
    SplinePath<float> empty;
    EXPECT_EQ(empty.getSectors(), -1);
    EXPECT_EQ(empty.CalculateGradient(true), -1); // a closed call on nothing adds nothing
    EXPECT_FLOAT_EQ(empty.getGlobalFrame(0.5f), 0.0f);

    SplinePath<float> one = path({3.0f}, false);
    EXPECT_EQ(one.getSectors(), 0);
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f})
        EXPECT_FLOAT_EQ(one.getGlobalFrame(t), 3.0f) << t;

    one.Clear();
    EXPECT_EQ(one.getSectors(), -1);
}

TEST(SplinePath, SegmentIndicesOutsideThePathAreRefused)
{
    GlobalLogCapture log;
    const SplinePath<float> spline = path({0.0f, 10.0f, 0.0f}, false);
    // Two segments have the indices 0 and 1, so 2 is the first one past the end.
    for (int i : {-1, 2, 1000})
    {
        EXPECT_FLOAT_EQ(spline.getFrame(i, 0.5f), 0.0f) << i;
        EXPECT_FLOAT_EQ(spline.getGradient(i, 0.5f), 0.0f) << i;
    }
    EXPECT_NE(log.logged().find("segment 2 does not exist (the spline has 2 segments)"), std::string::npos)
        << log.logged();
    EXPECT_FLOAT_EQ(spline.getFrame(1, 1.0f), 0.0f);
}

TEST(SplinePath, PointFormUsesTheSameTangentRule)
{
    SplinePath<FPoint> open;
    for (const FPoint& p : {FPoint(640, 40), FPoint(400, 330), FPoint(400, 300)})
        open.addKey(p);
    open.CalculateGradient(false);
    const auto& keys = open.keys();
    // Open ends take the whole difference, not half of it.
    EXPECT_EQ(keys[0].gradient, FPoint(-240, 290));
    EXPECT_EQ(keys[2].gradient, FPoint(0, -30));
    EXPECT_EQ(keys[1].gradient, FPoint(-120, 130));
    EXPECT_EQ(open.getGlobalFrame(0.5f), FPoint(400, 330));
    EXPECT_EQ(open.getGlobalFrame(1.0f), FPoint(400, 300));

    SplinePath<FPoint> closed;
    for (const FPoint& p : {FPoint(0, 0), FPoint(10, 0), FPoint(10, 10)})
        closed.addKey(p);
    closed.CalculateGradient(true);
    ASSERT_EQ(closed.keys().size(), 4u);
    EXPECT_EQ(closed.keys()[0].gradient, FPoint(0, -5)); // 0.5 x ((10, 0) - (10, 10))
    EXPECT_EQ(closed.keys()[3].gradient, FPoint(0, -5));
}

namespace {

class SplineScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        // luabind has to be set up in the state before a class can be registered there.
        luabind::open(L);
    }
    void TearDown() override { lua_close(L); }

    // Runs a chunk that returns one value; its text, or the error.
    std::string run(const std::string& chunk)
    {
        // lua_pcall runs only if the chunk compiled. Either failure leaves its message on top of
        // the stack, so one branch serves both.
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0)
        {
            std::string error = "error: ";
            error += lua_tostring(L, -1);
            lua_pop(L, 1);
            return error;
        }
        lua_getglobal(L, "tostring");
        lua_insert(L, -2);
        lua_call(L, 1, 1);
        // Copied into a std::string before the pop, as Lua may collect the text once it is off the
        // stack.
        std::string result = lua_tostring(L, -1);
        lua_pop(L, 1);
        return result;
    }

    lua_State* L = nullptr;
};

} // namespace

TEST_F(SplineScript, ScriptsBuildAndReadASpline)
{
    SceneGraph::BindSplineClass(L);
    // s is a global here, so the later chunks of this test go on with the same spline.
    EXPECT_EQ(run("s = Spline() s:addKey(0) s:addKey(10) s:addKey(0) return s:getSectors()"), "2");
    // The script form of CalculateGradient returns nothing.
    EXPECT_EQ(run("return select('#', s:CalculateGradient(false))"), "0");
    EXPECT_EQ(run("return s:getGlobalFrame(0.25)"), "6.25");
    EXPECT_EQ(run("return s:getFrame(1, 0)"), "10");
    EXPECT_EQ(run("return s:getGradient(0, 0.5)"), "12.5");
    EXPECT_EQ(run("s:Clear() return s:getSectors()"), "-1");
    EXPECT_EQ(run("return Spline():getGlobalFrame(0.5)"), "0");
}

TEST_F(SplineScript, TheEngineInterfaceRegistersSpline)
{
    Core::RegisterEngineBindings(L);
    EXPECT_EQ(run("local s = Spline() s:addKey(1) s:addKey(3) s:CalculateGradient(false) return s:getGlobalFrame(0.5)"),
              "2");
}
