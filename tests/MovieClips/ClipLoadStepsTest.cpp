// The steps of a clip load called on their own, as the movie player and
// tools may: the movie's attributes, the objects and the bound script.
#include <string>

#include <gtest/gtest.h>

#include "ClipXml.h"
#include "SceneGraph/MovieClip.h"
#include "SceneGraph/MoviePlayerObject.h"
#include "SceneGraph/MoviePlayerResourceManager.h"

namespace {

// Calls the separate steps of a clip load one at a time and checks what each leaves behind in the
// clip. The clip has a resource manager of its own and needs no device. Order matters between the
// steps: the movie's duration and frame count must be read before its objects, because trigger
// times are converted from frames to seconds with them.
class ClipSteps : public ::testing::Test
{
protected:
    ClipSteps() : clip_(boost::shared_ptr<MoviePlayer::ResourceManager>(new MoviePlayer::ResourceManager)) {}

    ClipXml xml_;
    MovieClip clip_;
};

} // namespace

TEST_F(ClipSteps, ReadInfoNeedsANumericDurationAndLeavesTheRestOtherwise)
{
    clip_.readInfo(xml_.parse(R"(<movie x="3" y="4" width="10" height="20" frameCount="5"/>)"));
    // Without a duration the other attributes are passed over as well, so the size stays at the
    // default 800 x 600.
    EXPECT_EQ(clip_.duration(), 0.0f);
    EXPECT_EQ(clip_.originX(), 0);
    EXPECT_EQ(clip_.width(), 800);
    EXPECT_EQ(clip_.height(), 600);
    EXPECT_EQ(clip_.frameCount(), 0);

    clip_.readInfo(xml_.parse(R"(<movie duration="1.5" x="3" y="4" width="10" height="20" frameCount="5"/>)"));
    EXPECT_FLOAT_EQ(clip_.duration(), 1.5f);
    EXPECT_EQ(clip_.originX(), 3);
    EXPECT_EQ(clip_.originY(), 4);
    EXPECT_EQ(clip_.width(), 10);
    EXPECT_EQ(clip_.height(), 20);
    EXPECT_EQ(clip_.frameCount(), 5);
    // It reads attributes only: the clip does not start.
    EXPECT_FALSE(clip_.isRunning());

    // A null element changes nothing.
    clip_.readInfo(nullptr);
    EXPECT_FLOAT_EQ(clip_.duration(), 1.5f);
}

TEST_F(ClipSteps, ReadObjectsPutsEachNewObjectInFrontOnTheClipsTimeline)
{
    clip_.readInfo(xml_.parse(R"(<movie duration="1" frameCount="11"/>)"));
    clip_.readObjects(xml_.parse(R"(<objects><picture id="a"/><effect id="b"/></objects>)"));
    // A second call adds to the list and does not replace it. Each object goes to the front, so a,
    // b and then c are listed as c, b, a.
    clip_.readObjects(xml_.parse(
        R"(<objects><picture id="c"><triggers><trigger t="5" command="hide"/></triggers></picture></objects>)"));
    clip_.readObjects(nullptr);
    ASSERT_EQ(clip_.objects().size(), 3u);
    auto it = clip_.objects().begin();
    EXPECT_EQ((*it)->id(), "c");
    ASSERT_EQ((*it)->interpolator().triggers().size(), 1u);
    // Frame 5 of 11 over 1 s is 5 / 10 of the duration, or 0.5 s.
    EXPECT_FLOAT_EQ((*it)->interpolator().triggers().begin()->first, 0.5f);
    EXPECT_EQ((*++it)->id(), "b");
    EXPECT_EQ((*++it)->id(), "a");
}

// An empty path counts as no script. A script without Init marks the clip as bound but leaves it
// pending.
TEST_F(ClipSteps, RunBoundLuaMarksTheClipAndClearsPendingOnlyWhenInitRuns)
{
    clip_.runBoundLua("");
    EXPECT_FALSE(clip_.hasBoundLua());
    EXPECT_TRUE(clip_.luaPending());

    clip_.runBoundLua("scripts/NoInit.lua");
    EXPECT_TRUE(clip_.hasBoundLua());
    EXPECT_TRUE(clip_.luaPending());

    clip_.runBoundLua("scripts/Offsets.lua");
    EXPECT_TRUE(clip_.hasBoundLua());
    EXPECT_FALSE(clip_.luaPending());
}
