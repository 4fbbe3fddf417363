// How a cut-scene survives its script and its files failing: each failing
// script call is reported under the title of its caller (the widget's name
// for the load's calls, the player's empty label for its own) and the load
// goes on; a folder without the description or the script still loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CutSceneTestSupport.h"

#include "Core/Application.h"
#include "Core/ControllerManager.h"
#include "Core/Message.h"
#include "SceneGraph/LayeredAnimation.h"
#include "SceneGraph/LayeredAnimationPlayer.h"

namespace fs = std::filesystem;

namespace {

class ScriptFailureTest : public CutSceneScriptTest
{
protected:
    void SetUp() override
    {
        CutSceneScriptTest::SetUp();
        run("calls = {} failDo = false failInit = false failReset = false Cut = nil");
    }
    void TearDown() override
    {
        run("failDo = false failInit = false failReset = false");
        CutSceneScriptTest::TearDown();
    }

    // Here a script that does not run fails the test.
    static void run(const std::string& code) { ASSERT_EQ("", CutSceneScriptTest::run(code)); }

    // What the widget's message writes to the debugger output.
    static std::string reportOf(LayeredAnimation& widget, const std::string& message)
    {
        testing::internal::CaptureStderr();
        widget.AcceptMessage(Message(message));
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(ScriptFailureTest, TheLoadsCallsAreReportedUnderTheWidgetsNameAndTheLoadGoesOn)
{
    run("failInit = true");
    LayeredAnimation widget("Mult", nullptr);
    const std::string report = reportOf(widget, "Upload");
    EXPECT_NE(std::string::npos, report.find("LUA Error calling [Mult]")) << report;
    EXPECT_NE(std::string::npos, report.find("AnimationInit failed on purpose")) << report;
    EXPECT_EQ(std::string::npos, report.find("LUA Error calling []")) << report;
    // The reset after the failed init still runs.
    EXPECT_EQ("Reset,Reset", calls());
    EXPECT_TRUE(widget.loaded);
    EXPECT_NE(nullptr, widget.player);
}

TEST_F(ScriptFailureTest, ThePlayersResetIsReportedUnderItsEmptyLabel)
{
    run("failReset = true");
    LayeredAnimation widget("Mult", nullptr);
    const std::string load = reportOf(widget, "Upload");
    // The player's constructor resets first, then the load after its init.
    const std::size_t player = load.find("LUA Error calling []");
    const std::size_t owner = load.find("LUA Error calling [Mult]");
    ASSERT_NE(std::string::npos, player) << load;
    ASSERT_NE(std::string::npos, owner) << load;
    EXPECT_LT(player, owner);
    EXPECT_EQ("Init", calls());

    const std::string reset = reportOf(widget, "Reset");
    EXPECT_NE(std::string::npos, reset.find("LUA Error calling []")) << reset;
    EXPECT_EQ(std::string::npos, reset.find("[Mult]")) << reset;

    const std::string play = reportOf(widget, "Play");
    EXPECT_EQ("", play);
    run("failDo = true");
    testing::internal::CaptureStderr();
    widget.player->Update(0.1f);
    const std::string frame = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, frame.find("LUA Error calling []")) << frame;
    EXPECT_FALSE(widget.player->stopped);
}

TEST_F(ScriptFailureTest, AFolderWithoutDescriptionOrScriptLoadsAnEmptySet)
{
    const fs::path saved = fs::current_path();
    const fs::path empty = fs::temp_directory_path() / "orchavel-cutscene-empty";
    fs::create_directories(empty);
    fs::current_path(empty);
    {
        LayeredAnimation widget("Mult", nullptr);
        testing::internal::CaptureStderr();
        widget.AcceptMessage(Message("Upload"));
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(widget.loaded);
        EXPECT_TRUE(widget.layerSet.layers.empty());
        EXPECT_EQ("", widget.layerSet.name);
        ASSERT_NE(nullptr, widget.player);
        widget.AcceptMessage(Message("Play"));
        testing::internal::CaptureStderr();
        widget.player->Update(0.1f);
        testing::internal::GetCapturedStderr();
        widget.Draw();
    }
    fs::current_path(saved);
    fs::remove_all(empty);
}

} // namespace
