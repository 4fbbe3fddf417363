// The cross-fades on the program's screen under the real controller
// manager: when each replaces the stack behind its cover, in which order the
// layers and script functions come, when the cover goes and the end handler
// runs, the album's hold after a slow upload, and the layers none of them
// starts without.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "Core/GUIManager.h"
#include "Core/LuaHost.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptLock.h"
#include "Interface/CrossFade.h"
#include "Interface/MultCrossFade.h"
#include "Interface/VevezCrossFade.h"
#include "TransitionTestSupport.h"

namespace {

using Names = std::vector<std::string>;

// The upload step's clock: milliseconds that only the script below moves.
std::uint64_t ticks = 1;
// VevezCrossFade gets this clock together with 1000, so one tick counts as one millisecond. It
// stands still between calls unless the script spends time, which makes the measured upload
// exactly as long as the script says.
std::uint64_t FakeCounter() { return ticks; }
void Spend(float seconds) { ticks += static_cast<std::uint64_t>(seconds * 1000.0f); }

// Each test begins with layer A alone on the stack and an empty record. The tests drive the
// transition frame by frame and compare the stack and the record of layer events and script calls
// after each step.
class CrossFades : public TransitionTest
{
protected:
    void SetUp() override
    {
        TransitionTest::SetUp();
        static bool bound = false;
        // The flag is static, so Spend is registered once for all tests and for the extra SetUp
        // calls that the last test makes itself. This relies on the Lua state outliving the single
        // fixtures.
        if (!bound) {
            Core::ScriptLockGuard guard(Core::ScriptLock());
            luabind::module(Core::MainLuaState)[luabind::def("Spend", &Spend)];
            bound = true;
        }
        // uploadSeconds is read when the function runs, not here, so a test has to call
        // uploadTakes before its fade reaches the upload step.
        Core::DoString("function Upload() Note('Upload'); Spend(uploadSeconds) end");
        Core::screen.pushLayer("A");
        // Pushing A has just written its own Layer/Init. Emptying the record here leaves a test
        // with what its own transition caused.
        take();
    }
    static void uploadTakes(float seconds) { Core::DoString("uploadSeconds = " + std::to_string(seconds)); }
};

TEST_F(CrossFades, ACrossFadeSwitchesAFrameAfterTheCoverClosedAndEndsAFrameAfterItOpened)
{
    VariableSet p = everything();
    start<CrossFade>(p);
    EXPECT_EQ(stack(), (Names{"A", "MyCross"}));
    EXPECT_EQ(take(), Names{"MyCross:Layer/Init"});
    EXPECT_EQ(cover->mode, MyFader::Closing);

    // The game cursor fades out, updated twice a frame: by the main loop and
    // by the cross-fade.
    frame(0.1f);
    // One frame of 0.1 s counted twice is 0.2 s, and in that time the alpha falls by 0.4, from 1
    // to 0.6. A single update per frame would leave a higher value.
    EXPECT_NEAR(cursor.GetAlpha(), 0.6f, 1e-5);

    frame(0.3f);
    EXPECT_FALSE(cover->IsFinished());
    frame(0.3f); // the cover has closed: it turns black, nothing else yet
    EXPECT_EQ(cover->getColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(stack(), (Names{"A", "MyCross"}));
    EXPECT_TRUE(take().empty());

    frame(0.3f); // the switch
    // The cover is taken off first and put back last, so that it lies above the new layers. The
    // cross handler runs when A is gone and nothing new is up yet; the on-push function runs with
    // all three new layers up, but before the cover returns.
    EXPECT_EQ(take(), (Names{"MyCross:Layer/Deinit", "A:Layer/Deinit", "ResetFadeScreens", "Cross", "A:Layer/Init",
                             "B:Layer/Init", "C:Layer/Init", "Pushed", "MyCross:Layer/Init"}));
    EXPECT_EQ(stack(), (Names{"A", "B", "C", "MyCross"}));
    EXPECT_EQ(cover->mode, MyFader::Opening);
    // The opening starts from zero after the switch frame, so that frame's 0.3 s do not count
    // towards it and two more frames are needed.
    EXPECT_FLOAT_EQ(cover->time, 0.0f);

    frame(0.3f);
    EXPECT_EQ(stack(), (Names{"A", "B", "C", "MyCross"})) << "the cover stays until it has opened";
    frame(0.3f); // opened: the cover goes
    EXPECT_EQ(stack(), (Names{"A", "B", "C"}));
    EXPECT_EQ(take(), Names{"MyCross:Layer/Deinit"});
    EXPECT_TRUE(running());
    // The test compares directions only: the alpha must rise again from whatever value the
    // fade-out has left.
    const float faded = cursor.GetAlpha();
    frame(0.1f); // the end handler, once, the frame after
    EXPECT_EQ(take(), Names{"Ended"});
    EXPECT_FALSE(running());
    EXPECT_GT(cursor.GetAlpha(), faded) << "the cursor fades back in";
}

TEST_F(CrossFades, TheNewLayersAreTheOnesNamedThatAreLoadedInTheirOrder)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> keys;
        Names during; // the stack under the opening cover
    };
    // Without keys just the cover remains. A layer named twice is pushed twice, an unknown name is
    // passed over while the names after it still count, and a lone Layer3 is found although Layer1
    // and Layer2 are absent.
    const Case cases[] = {
        {{}, {"MyCross"}},
        {{{"Layer1", "B"}, {"Layer2", "B"}}, {"B", "B", "MyCross"}},
        {{{"Layer1", "C"}, {"Layer2", "Nowhere"}, {"Layer3", "A"}}, {"C", "A", "MyCross"}},
        {{{"Layer3", "A"}}, {"A", "MyCross"}},
    };
    for (const Case& c : cases) {
        Core::screen.reset();
        Core::screen.pushLayer("A");
        VariableSet p;
        for (const auto& key : c.keys)
            p.setString(key.first, key.second);
        start<CrossFade>(p);
        // Asking running() as well keeps a transition that ends too early from looping forever;
        // the stack comparison below then fails instead.
        while (running() && cover->mode != MyFader::Opening)
            frame(0.3f);
        EXPECT_EQ(stack(), c.during);
        runOut(0.3f);
        // The cover is the last name of the expected stack, so the final stack is the same list
        // without its last entry.
        Names after = c.during;
        after.pop_back();
        EXPECT_EQ(stack(), after);
    }
}

TEST_F(CrossFades, AFailingScriptIsLoggedAndTheTransitionGoesOn)
{
    VariableSet p;
    p.setString("Layer1", "B");
    p.setString("CrossHandler", "Broken");
    p.setString("EndHandler", "Ended");
    start<CrossFade>(p);
    // The cross handler fails in the middle of the switch, when the old stack is already gone.
    // Going on therefore means that B is still pushed and that the end handler still comes last.
    runOut(0.3f);
    EXPECT_EQ(stack(), Names{"B"});
    EXPECT_NE(log.logged().find("LUA: Error in call Broken"), std::string::npos);
    EXPECT_EQ(take().back(), "Ended");
}

TEST_F(CrossFades, AMultCrossFadeSwitchesAtOnceAndFadesTheMovieAwayOverOneSecond)
{
    VariableSet p = everything();
    p.setInt("OnPushLayers", 1); // not one of its keys: never read
    // The integer is a trap: a key read as a string but holding another kind stops the start with
    // an exception, as the last test shows for Layer1. Starting normally proves that the key is
    // left alone.
    start<MultCrossFade>(p);
    // All this is on record before the first frame. The movie's layer comes last, above the new
    // layers, and "Pushed" is missing from the list.
    EXPECT_EQ(take(), (Names{"A:Layer/Deinit", "ResetFadeScreens", "Cross", "A:Layer/Init", "B:Layer/Init",
                             "C:Layer/Init", "MoviePlayer:Layer/Init"}));
    EXPECT_EQ(stack(), (Names{"A", "B", "C", "MoviePlayer"}));

    // Each quarter of a second takes away a quarter of 256, not of 255: 256 x 0.75 = 192, where
    // 255 x 0.75 would give about 191.
    const int alphas[] = {192, 128, 64};
    for (int a : alphas) {
        frame(0.25f);
        EXPECT_EQ(movie->getColor(), Color(255, 255, 255, a));
    }
    // A quarter is exact in binary, so four of them add up to precisely 1 without rounding. The
    // layer must go when the clock reaches 1, not first beyond it.
    frame(0.25f); // the clock is exactly 1
    EXPECT_EQ(stack(), (Names{"A", "B", "C"}));
    EXPECT_EQ(take(), Names{"MoviePlayer:Layer/Deinit"});
    frame(0.25f);
    EXPECT_EQ(take(), Names{"Ended"});
    EXPECT_FALSE(running());
    EXPECT_FLOAT_EQ(cursor.GetAlpha(), 1.0f) << "the cursor is left alone";
}

TEST_F(CrossFades, TheAlbumHearsItsFourMessagesAndStaysTwoSecondsLessTheUpload)
{
    struct Case
    {
        float upload;
        float hold;
        int holdFrames; // frames of 0.25 s before the cover closes again
    };
    // The hold is 2 minus the upload. An upload of 3 s gives -1, which is not raised to zero and
    // still costs one frame; an upload of 1 s leaves 1 s, used up by four frames of 0.25 s.
    const Case cases[] = {{3.0f, -1.0f, 1}, {1.0f, 1.0f, 4}};
    for (const Case& c : cases) {
        Core::screen.reset();
        Core::screen.pushLayer("A");
        take();
        uploadTakes(c.upload);
        VariableSet p;
        p.setString("Layer1", "B");
        p.setString("CrossHandler", "Upload");
        p.setString("OnPushLayers", "Pushed");
        p.setString("EndHandler", "Ended");
        // Built by hand because the test passes in its own clock and keeps the pointer, through
        // which it reads the phase and the hold.
        auto* fade = new VevezCrossFade(p, &FakeCounter, 1000);
        manager.addController(fade);
        EXPECT_EQ(stack(), (Names{"A", "MyCross"}));

        while (running() && fade->phase != VevezCrossFade::AlbumHold)
            frame(0.25f);
        EXPECT_NEAR(fade->hold, c.hold, 1e-5) << c.upload;
        EXPECT_EQ(stack(), (Names{"LoadScreenAlbum", "MyCross"}));
        int frames = 0;
        while (running() && fade->phase == VevezCrossFade::AlbumHold) {
            frame(0.25f);
            ++frames;
        }
        EXPECT_EQ(frames, c.holdFrames) << c.upload;
        EXPECT_EQ(cover->mode, MyFader::Closing);
        runOut(0.25f);
        EXPECT_EQ(stack(), Names{"B"});

        const Names record = take();
        // Searching backwards from position 0 can match at the very start only, so this collects
        // the entries that begin with the album's name, its layer events as well as its messages.
        Names album;
        for (const std::string& r : record)
            if (r.rfind("LoadScreenAlbum:", 0) == 0)
                album.push_back(r);
        EXPECT_EQ(album, (Names{"LoadScreenAlbum:Layer/Init", "LoadScreenAlbum:OnPushLayer/Upload",
                                "LoadScreenAlbum:OnBeginUpload", "LoadScreenAlbum:OnEndUpload",
                                "LoadScreenAlbum:OnPopLayer", "LoadScreenAlbum:Layer/Deinit"}));
        // The cross handler runs in the upload step only; the reset only at
        // the second switch, which also runs the on-push function.
        EXPECT_EQ(std::count(record.begin(), record.end(), "Upload"), 1);
        const auto reset = std::find(record.begin(), record.end(), "ResetFadeScreens");
        ASSERT_NE(reset, record.end());
        // If "Upload" were missing, its position would be the end of the record and the comparison
        // would fail too.
        EXPECT_GT(reset - record.begin(), std::find(record.begin(), record.end(), "Upload") - record.begin());
        EXPECT_EQ(Names(reset, record.end()), (Names{"ResetFadeScreens", "B:Layer/Init", "Pushed",
                                                     "MyCross:Layer/Init", "MyCross:Layer/Deinit", "Ended"}));
    }
}

TEST_F(CrossFades, WithoutTheirCoverOrAlbumTheyDoNotStartAndLeaveTheScreenAlone)
{
    struct Case
    {
        const char* what;
        std::function<void()> spoil;
        std::function<void(VariableSet&)> make;
        const char* logged;
    };
    // The constructor is expected to throw, and then the delete is never reached. It matters when
    // a constructor wrongly succeeds: the object is freed and the test fails without leaking it.
    const auto crossFade = [](VariableSet& p) { delete new CrossFade(p); };
    const auto mult = [](VariableSet& p) { delete new MultCrossFade(p); };
    const auto vevez = [](VariableSet& p) { delete new VevezCrossFade(p); };
    const Case cases[] = {
        {"a cover's layer without its cover",
         [] { Core::guiManager.getLayer("MyCross")->removeWidget("MyBlackScreen"); }, crossFade,
         "the layer \"MyCross\" has no fader \"MyBlackScreen\""},
        {"a cover that is no fader",
         [] {
             // The replacement has the right name but is a plain widget, so finding it by name is
             // not enough. The log line is the same as for a cover that is absent.
             Layer* cross = Core::guiManager.getLayer("MyCross");
             cross->removeWidget("MyBlackScreen");
             cross->addWidget(new GUI::Widget("MyBlackScreen"));
         },
         vevez,
         "the layer \"MyCross\" has no fader \"MyBlackScreen\""},
        {"a movie layer without its widget",
         [] { Core::guiManager.getLayer("MoviePlayer")->removeWidget("MoviePlayerWidget"); }, mult,
         "the layer \"MoviePlayer\" has no widget \"MoviePlayerWidget\""},
    };
    for (const Case& c : cases) {
        // Spoiling changes the shared layers, so the fixture is taken down and set up again to
        // give each case whole ones.
        TearDown();
        SetUp();
        c.spoil();
        VariableSet p = everything();
        EXPECT_THROW(c.make(p), std::runtime_error) << c.what;
        EXPECT_NE(log.logged().find(c.logged), std::string::npos) << c.what;
        EXPECT_EQ(stack(), Names{"A"}) << c.what;
        EXPECT_TRUE(take().empty()) << c.what;
    }

    // Layers that are not loaded at all.
    const std::pair<const char*, std::function<void(VariableSet&)>> missing[] = {
        {"MyCross", crossFade}, {"MyCross", vevez}, {"LoadScreenAlbum", vevez}, {"MoviePlayer", mult}};
    for (const auto& m : missing) {
        // The layers are built by hand here, because SetUp would bring back the one that has to be
        // absent. The others get the widgets their fades look for. TearDown runs repeatedly
        // without a SetUp in between, and once more after the test, so it must bear that.
        TearDown();
        Core::guiManager.clear();
        AddLayer("A");
        AddLayer("B");
        for (const char* name : {"MyCross", "LoadScreenAlbum", "MoviePlayer"})
            if (std::string(name) != m.first) {
                Layer* layer = AddLayer(name);
                if (std::string(name) == "MyCross")
                    layer->addWidget(new MyFader("MyBlackScreen"));
                if (std::string(name) == "MoviePlayer")
                    layer->addWidget(new GUI::Widget("MoviePlayerWidget"));
            }
        Core::screen.pushLayer("A");
        take();
        VariableSet p;
        p.setString("Layer1", "B");
        EXPECT_THROW(m.second(p), std::runtime_error) << m.first;
        EXPECT_NE(log.logged().find(std::string("the layer \"") + m.first + "\" is not loaded; it does not start"),
                  std::string::npos)
            << m.first;
        EXPECT_EQ(stack(), Names{"A"}) << m.first;
        EXPECT_TRUE(take().empty()) << m.first;
    }

    // A key of another kind.
    VariableSet p;
    // After the last round just MoviePlayer is absent. The cover that CrossFade needs is there, so
    // the key alone can stop it.
    p.setInt("Layer1", 3);
    EXPECT_THROW(crossFade(p), std::runtime_error);
    EXPECT_NE(log.logged().find("\"Layer1\" is not a string"), std::string::npos);
}

} // namespace
