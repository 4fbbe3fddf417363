// The clip's time, loading, object order, positions and bound script, on
// objects without pictures (no device needed).
#include <string>

#include <gtest/gtest.h>
#include <lua5.2/lua.hpp>

#include "ClipXml.h"
#include "SceneGraph/MovieClip.h"
#include "SceneGraph/MoviePlayerObject.h"
#include "SceneGraph/MoviePlayerResourceManager.h"

namespace {

// Steps a clip through time and checks its clock, its object list, its positions and the effects
// of its Lua script. Tests load XML through the fixture, which also unpauses the clip, then call
// update() and read the results from the clip or from its script's globals. One clip serves a
// whole test, so the pause and loop settings, the offset and the Lua globals carry over from one
// load to the next. That matters for a load's own closing update: it does nothing on the first
// load, when the clip is still paused, but runs the objects on later ones.
class Clip : public ::testing::Test
{
protected:
    Clip() : resources_(new MoviePlayer::ResourceManager), clip_(resources_) {}

    // Loads a "movie" element and unpauses the clip, as the player does.
    MovieClip& load(const std::string& xml)
    {
        clip_.load(xml_.parse(xml));
        clip_.setPaused(false);
        return clip_;
    }

    std::string luaString(const char* name)
    {
        lua_State* L = clip_.luaState();
        lua_getglobal(L, name);
        // The text is copied before the pop, since Lua may free it once it is off the stack. Lua
        // counts numbers as strings here; other types and nil give the marker.
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<none>";
        lua_pop(L, 1);
        return value;
    }
    double luaNumber(const char* name)
    {
        lua_State* L = clip_.luaState();
        lua_getglobal(L, name);
        // -1 stands for a missing value, so that a progress of 0 can be told from a global that
        // was never set.
        double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -1.0;
        lua_pop(L, 1);
        return value;
    }

    // A is a picture at (5, 6), B an effect, and C an unknown kind that the load skips. Both real
    // objects name the same script function. As the list is reversed, B is at the front and A at
    // the back.
    static std::string twoObjects(const std::string& attributes, const std::string& function)
    {
        return "<movie duration=\"1\" frameCount=\"11\" " + attributes + "><objects>"
               "<picture id=\"A\" luaFunction=\"" + function + "\"><x><key t=\"0\" value=\"5\"/></x>"
               "<y><key t=\"0\" value=\"6\"/></y></picture>"
               "<effect id=\"B\" luaFunction=\"" + function + "\"/>"
               "<unknown id=\"C\"/></objects></movie>";
    }

    ClipXml xml_;
    // Declared before the clip so that it is built first and destroyed last.
    boost::shared_ptr<MoviePlayer::ResourceManager> resources_;
    MovieClip clip_;
};

} // namespace

TEST_F(Clip, StartsPausedAndStoppedWithTheDefaultSize)
{
    EXPECT_TRUE(clip_.isPaused());
    EXPECT_FALSE(clip_.isRunning());
    EXPECT_EQ(clip_.width(), 800);
    EXPECT_EQ(clip_.height(), 600);
    EXPECT_TRUE(clip_.luaPending());
    clip_.update(1.0f);
    EXPECT_EQ(clip_.time(), 0.0f);
}

TEST_F(Clip, ALoopedClipReachesItsEndThenWraps)
{
    MovieClip& c = load(R"(<movie duration="2" frameCount="3"/>)");
    c.setLooped(true);
    // Four steps of 0.5 s land exactly on the duration of 2 s, which is shown as progress 1 before
    // the wrap. The fifth step then gives 0.5 s, or 0.25 of the clip.
    for (int i = 0; i < 4; ++i)
        c.update(0.5f);
    EXPECT_FLOAT_EQ(c.time(), 2.0f);
    EXPECT_FLOAT_EQ(c.progress(), 1.0f);
    c.update(0.5f);
    EXPECT_FLOAT_EQ(c.time(), 0.5f);
    EXPECT_FLOAT_EQ(c.progress(), 0.25f);
    EXPECT_TRUE(c.isRunning());
}

TEST_F(Clip, AClipAtItsEndStaysOneUpdateThenStopsAndDeletesItsObjects)
{
    MovieClip& c = load(twoObjects("", ""));
    c.update(0.6f);
    c.update(0.6f); // past the end: held at the duration
    EXPECT_FLOAT_EQ(c.time(), 1.0f);
    EXPECT_TRUE(c.isRunning());
    EXPECT_EQ(c.objects().size(), 2u);
    // The end is held for one update, so the last state can still be drawn. The next update stops
    // the clip, deletes its objects and sets the time back to 0, however short it is.
    c.update(0.1f);
    EXPECT_FALSE(c.isRunning());
    EXPECT_TRUE(c.objects().empty());
    EXPECT_EQ(c.time(), 0.0f);
}

TEST_F(Clip, DurationZeroStopsAtOnceUnlessLooped)
{
    MovieClip& c = load(R"(<movie duration="0"/>)");
    // With no duration the clip is at its end from the start, so there is no update to hold it
    // there.
    c.update(0.1f);
    EXPECT_FALSE(c.isRunning());

    // Set before the load: the load's own update would stop it otherwise.
    clip_.setLooped(true);
    MovieClip& looped = load(R"(<movie duration="0"/>)");
    looped.update(0.1f);
    EXPECT_TRUE(looped.isRunning());
    EXPECT_EQ(looped.time(), 0.0f);
    EXPECT_EQ(looped.progress(), 0.0f); // not 0 / 0
}

TEST_F(Clip, APausedClipNeitherAdvancesNorUpdatesItsObjects)
{
    MovieClip& c = load(R"(<movie duration="1" frameCount="11"><objects>
        <picture id="p"><triggers><trigger t="0" command="hide"/></triggers></picture></objects></movie>)");
    c.setPaused(true);
    c.update(0.5f);
    EXPECT_EQ(c.time(), 0.0f);
    // The trigger at frame 0 has not fired even though the clip was loaded: the closing update of
    // the load found the clip still paused.
    EXPECT_TRUE(c.objects().front()->isVisible());
    c.setPaused(false);
    c.update(0.5f);
    EXPECT_FLOAT_EQ(c.time(), 0.5f);
    EXPECT_FALSE(c.objects().front()->isVisible());
}

TEST_F(Clip, RestartRewindsAndRearmsTheTriggers)
{
    MovieClip& c = load(R"(<movie duration="1" frameCount="11"><objects>
        <picture id="p"><triggers><trigger t="0" command="hide"/></triggers></picture></objects></movie>)");
    c.setLooped(true);
    c.update(1.0f);
    EXPECT_FALSE(c.objects().front()->isVisible());
    // Shows the object again and arms its trigger, but does not fire it; that takes the next
    // update. Looping and the unpaused state are kept.
    c.restart();
    EXPECT_EQ(c.time(), 0.0f);
    EXPECT_TRUE(c.objects().front()->isVisible());
    EXPECT_TRUE(c.isLooped());
    EXPECT_FALSE(c.isPaused());
    c.update(0.1f);
    EXPECT_FALSE(c.objects().front()->isVisible());
}

TEST_F(Clip, ObjectsAreListedInReverseFileOrderAndUnknownKindsSkipped)
{
    MovieClip& c = load(twoObjects("", ""));
    ASSERT_EQ(c.objects().size(), 2u);
    EXPECT_EQ(c.objects().front()->id(), "B");
    EXPECT_EQ(c.objects().back()->id(), "A");
}

TEST_F(Clip, TheInfoIsReadOnlyWithANumericDuration)
{
    MovieClip& c = load(R"(<movie duration="3" x="7" y="8" width="100" height="50" frameCount="31"/>)");
    EXPECT_FLOAT_EQ(c.duration(), 3.0f);
    EXPECT_EQ(c.originX(), 7);
    EXPECT_EQ(c.originY(), 8);
    EXPECT_EQ(c.width(), 100);
    EXPECT_EQ(c.height(), 50);
    EXPECT_EQ(c.frameCount(), 31);

    // A duration that is not a number makes the load skip the other attributes too, so the values
    // of the previous load stay.
    load(R"(<movie duration="long" x="1" y="2" width="3" height="4" frameCount="5"/>)");
    EXPECT_FLOAT_EQ(c.duration(), 3.0f);
    EXPECT_EQ(c.originX(), 7);
    EXPECT_EQ(c.frameCount(), 31);

    // A second load without "x" and "y" keeps the origin set before.
    c.setOffset(IPoint(100, 50));
    load(R"(<movie duration="1"/>)");
    // The origin is the negated offset: (100, 50) is stored as (-100, -50).
    EXPECT_EQ(c.originX(), -100);
    EXPECT_EQ(c.originY(), -50);
    EXPECT_EQ(c.width(), 100);
}

TEST_F(Clip, ANegativeOrNonFiniteDurationCountsAsZero)
{
    // These parse as numbers, unlike "long" above, so they replace the old duration, with 0.
    for (const char* duration : {"-2", "nan", "inf"})
    {
        MovieClip& c = load(std::string("<movie duration=\"") + duration + "\"/>");
        EXPECT_EQ(c.duration(), 0.0f) << duration;
        c.update(0.5f);
        EXPECT_FALSE(c.isRunning()) << duration;
    }
}

TEST_F(Clip, ARootOtherThanMovieRunsEmpty)
{
    // Neither the duration nor the objects of such a root are read, yet the clip counts as
    // running.
    MovieClip& c = load(R"(<film duration="5"><objects><picture id="p"/></objects></film>)");
    EXPECT_TRUE(c.isRunning());
    EXPECT_TRUE(c.objects().empty());
    EXPECT_EQ(c.duration(), 0.0f);
    clip_.load(static_cast<const TiXmlElement*>(nullptr));
    EXPECT_TRUE(c.isRunning());
}

TEST_F(Clip, LoadingAFileAndFailingToLeaveTheClipAsItWas)
{
    ASSERT_TRUE(clip_.load(std::string("clips/Simple.xml")));
    EXPECT_TRUE(clip_.isRunning());
    EXPECT_EQ(clip_.width(), 400);
    ASSERT_EQ(clip_.objects().size(), 1u);
    // Neither a missing nor a malformed file may disturb the loaded clip: its objects, duration
    // and running state are checked afterwards.
    EXPECT_FALSE(clip_.loadFile("clips/Missing.xml"));
    EXPECT_FALSE(clip_.loadFile("clips/Broken.xml"));
    EXPECT_TRUE(clip_.isRunning());
    EXPECT_EQ(clip_.objects().size(), 1u);
    EXPECT_FLOAT_EQ(clip_.duration(), 2.0f);
}

TEST_F(Clip, ObjectPositionsFollowTheOffset)
{
    ASSERT_TRUE(clip_.loadFile("clips/Simple.xml"));
    clip_.setPaused(false);
    clip_.update(0.1f);
    EXPECT_FLOAT_EQ(clip_.objectPosition("still").x, 40.0f);
    EXPECT_FLOAT_EQ(clip_.objectPosition("still").y, 30.0f);
    clip_.setOffset(IPoint(100, 50));
    // The offset is added when the position is asked for, without another update: 40 + 100 and 30
    // + 50. Both spellings of the query answer alike.
    EXPECT_FLOAT_EQ(clip_.getObjectPosition("still").x, 140.0f);
    EXPECT_FLOAT_EQ(clip_.getObjectPosition("still").y, 80.0f);
    // An unknown id gives (0, 0), with no offset added.
    const FPoint none = clip_.objectPosition("nobody");
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}

TEST_F(Clip, APositionQueryTakesTheLastObjectOfTheFileWithThatId)
{
    MovieClip& c = load(R"(<movie duration="1" frameCount="11"><objects>
        <picture id="twin"><x><key t="0" value="1"/></x></picture>
        <picture id="twin"><x><key t="0" value="2"/></x></picture></objects></movie>)");
    c.update(0.1f);
    // The list holds the later twin first, and the search stops at the first match.
    EXPECT_FLOAT_EQ(c.objectPosition("twin").x, 2.0f);
}

TEST_F(Clip, ScriptsZoomObjectsThroughTheirScriptObjectAndCannotMakeOne)
{
    MovieClip& c = load(twoObjects("bindedLua=\"scripts/Offsets.lua\"", "Zoom"));
    c.update(0.1f);
    // The last entry of the list is A, the first object of the file.
    const MoviePlayerLuaObject& a = c.objects().back()->scriptObject();
    EXPECT_EQ(a.id, "A");
    EXPECT_FLOAT_EQ(a.xZoom, 2.0f);
    EXPECT_FLOAT_EQ(a.yZoom, 3.0f);
    EXPECT_FALSE(c.objects().back()->luaFailed());

    // "Object" is there, but without a constructor.
    ASSERT_EQ(luaL_dostring(c.luaState(), "kind = type(Object); made = pcall(Object)"), LUA_OK);
    EXPECT_NE(luaString("kind"), "nil");
    lua_getglobal(c.luaState(), "made");
    EXPECT_FALSE(lua_toboolean(c.luaState(), -1));
    lua_pop(c.luaState(), 1);
}

TEST_F(Clip, TheBoundScriptOffsetsObjectsForOneUpdateOnly)
{
    MovieClip& c = load(twoObjects("bindedLua=\"scripts/Offsets.lua\"", "Move"));
    EXPECT_TRUE(c.hasBoundLua());
    EXPECT_FALSE(c.luaPending());
    lua_getglobal(c.luaState(), "initialised");
    EXPECT_TRUE(lua_toboolean(c.luaState(), -1));
    lua_pop(c.luaState(), 1);
    c.update(0.5f);
    // B is updated (and its function called) before A.
    EXPECT_EQ(luaString("order"), "B,A,");
    EXPECT_DOUBLE_EQ(luaNumber("lastProgress"), 0.5);
    // The script's offset of +10 and -4 turns (5, 6) into (15, 2). After the next update the curve
    // values are back, so offsets neither add up nor linger.
    EXPECT_FLOAT_EQ(c.objectPosition("A").x, 15.0f);
    EXPECT_FLOAT_EQ(c.objectPosition("A").y, 2.0f);
    EXPECT_FLOAT_EQ(c.objects().back()->scriptObject().angle, 5.0f);
    c.update(0.1f);
    EXPECT_FLOAT_EQ(c.objectPosition("A").x, 5.0f);
    EXPECT_FLOAT_EQ(c.objectPosition("A").y, 6.0f);
    EXPECT_FLOAT_EQ(c.objects().back()->scriptObject().angle, 0.0f);
}

TEST_F(Clip, AFailingObjectFunctionIsNotCalledAgainUntilReset)
{
    MovieClip& c = load(twoObjects("bindedLua=\"scripts/Offsets.lua\"", "Broken"));
    c.update(0.1f);
    c.update(0.1f);
    EXPECT_DOUBLE_EQ(luaNumber("brokenCalls"), 2.0); // once per object
    EXPECT_TRUE(c.objects().front()->luaFailed());
    // Clears the failure flag, which lets each object call the function once more: two calls
    // become four, not more.
    c.restart();
    EXPECT_FALSE(c.objects().front()->luaFailed());
    c.update(0.1f);
    EXPECT_DOUBLE_EQ(luaNumber("brokenCalls"), 4.0);
}

TEST_F(Clip, AMissingFunctionAndAReadOnlyIdDisableTheObject)
{
    // The script lacks this function, and the failed lookup disables the object just as a runtime
    // error does.
    MovieClip& c = load(twoObjects("bindedLua=\"scripts/Offsets.lua\"", "Nowhere"));
    c.update(0.1f);
    EXPECT_TRUE(c.objects().front()->luaFailed());
    MovieClip& d = load(twoObjects("bindedLua=\"scripts/Offsets.lua\"", "Rename"));
    d.update(0.1f);
    EXPECT_TRUE(d.objects().front()->luaFailed());
    // The attempt to write the id fails inside the script, and the object keeps its own.
    EXPECT_EQ(d.objects().front()->id(), "B");
}

TEST_F(Clip, AScriptWhoseGlobalsRaiseErrorsCannotBringTheProgramDown)
{
    // Looking up a missing function runs script code here, because the globals raise errors
    // themselves. That error must be caught like one from the call and end as a failed object.
    MovieClip& c = load(twoObjects("bindedLua=\"scripts/Strict.lua\"", "Missing"));
    ASSERT_FALSE(c.luaPending());
    c.update(0.1f);
    EXPECT_TRUE(c.objects().front()->luaFailed());
    MovieClip& d = load(twoObjects("bindedLua=\"scripts/Strict.lua\"", "Move"));
    d.update(0.1f);
    EXPECT_FALSE(d.objects().front()->luaFailed());
    EXPECT_FLOAT_EQ(d.objectPosition("A").x, 6.0f);
}

TEST_F(Clip, ScriptsWrittenForLua51SetAndGetFunctionEnvironments)
{
    // Lua 5.2 dropped setfenv and getfenv, so such a script works only if the clip's Lua state
    // supplies them.
    MovieClip& c = load(twoObjects("bindedLua=\"scripts/Lua51Env.lua\"", "Move"));
    c.update(0.1f);
    EXPECT_FALSE(c.objects().front()->luaFailed());
    EXPECT_FLOAT_EQ(c.objectPosition("A").x, 6.0f);
    lua_State* L = c.luaState();
    lua_getglobal(L, "sameEnvironment");
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_pop(L, 1);
    EXPECT_EQ(luaString("seen"), "<none>") << "the function wrote into its own environment";
    lua_getglobal(L, "SeenThere");
    // The call reads the value from inside the function's environment, where the write went; the
    // global of the same purpose stayed unset.
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK);
    EXPECT_STREQ(lua_tostring(L, -1), "in its own environment");
    lua_pop(L, 1);
}

TEST_F(Clip, AScriptObjectKeptPastItsObjectStaysSafeToUse)
{
    MovieClip& c = load(twoObjects("bindedLua=\"scripts/Keeper.lua\"", "Keep"));
    c.update(0.1f);
    // The reload deletes the objects; the script's Init then writes to the
    // object it kept.
    load(twoObjects("bindedLua=\"scripts/Keeper.lua\"", "Keep"));
    // Pending is cleared, so Init finished although it wrote to a script object whose clip object
    // was gone. The write does not reach the new A, whose x is still 5.
    EXPECT_FALSE(c.luaPending());
    EXPECT_EQ(luaString("keptId"), "A");
    EXPECT_FLOAT_EQ(c.objectPosition("A").x, 5.0f);
}

struct ScriptCase
{
    const char* path;
    // Whether the clip counts as having a script; in all the cases below it also stays pending.
    bool hasBoundLua;
};

class BoundScripts : public Clip, public ::testing::WithParamInterface<ScriptCase>
{};

TEST_P(BoundScripts, ThatFailLeaveTheObjectFunctionsUncalled)
{
    const ScriptCase& s = GetParam();
    MovieClip& c = load(twoObjects(std::string("bindedLua=\"") + s.path + "\"", "Move"));
    EXPECT_EQ(c.hasBoundLua(), s.hasBoundLua);
    EXPECT_TRUE(c.luaPending());
    c.update(0.5f);
    EXPECT_FLOAT_EQ(c.objectPosition("A").x, 5.0f);
    // Functions are not called while the script is pending, and skipping them is not a failure, so
    // the objects keep their curve positions.
    EXPECT_FALSE(c.objects().front()->luaFailed());
}

// Only the empty path counts as having no script. A missing file, a syntax error and a missing
// Init still mark the clip as bound.
INSTANTIATE_TEST_SUITE_P(Failures, BoundScripts,
                         ::testing::Values(ScriptCase{"", false}, ScriptCase{"scripts/Missing.lua", true},
                                           ScriptCase{"scripts/Syntax.lua", true},
                                           ScriptCase{"scripts/NoInit.lua", true}));

TEST_F(Clip, ALoadEndsWithAnUpdateOfNoTimeAfterTheBoundScriptsInit)
{
    load(twoObjects("", "")); // unpaused from here on
    MovieClip& c = load(twoObjects("bindedLua=\"scripts/Offsets.lua\"", "Move"));
    EXPECT_EQ(luaString("order"), "B,A,");
    // The functions were called once with progress 0, before any update by the test, so objects
    // have their scripted state as soon as the load returns.
    EXPECT_DOUBLE_EQ(luaNumber("lastProgress"), 0.0);
    EXPECT_EQ(c.time(), 0.0f);
}

TEST_F(Clip, AReloadKeepsTheScriptGlobalsButClearsItsFlags)
{
    load(twoObjects("bindedLua=\"scripts/Offsets.lua\"", "Move"));
    MovieClip& c = load(twoObjects("", "Move"));
    EXPECT_FALSE(c.hasBoundLua());
    EXPECT_TRUE(c.luaPending());
    EXPECT_EQ(luaString("order"), "");
    c.update(0.5f);
    EXPECT_EQ(luaString("order"), ""); // no bound script this time: not called
}
