// The playing clock of frame and streaming animations: a long update that
// runs a once-only animation onto its end frame still uses up its time, so
// the clock (which the cross-fade reads) ends below one frame duration.
#include "AnimationFixtures.h"

#include "Render/Animation.h"
#include "Render/StreamingAnimation.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<Render::StreamingAnimation> StreamedWalk()
{
    static const fs::path base = [] {
        fs::path p = fixtures::ProcessFolder() / "clock";
        fs::create_directories(p);
        fixtures::WriteAnimFolder((p / "walk").string(), 10);
        return p / "walk";
    }();
    std::string text = "<animation id=\"walk\" path=\"" + base.string() + "\"/>";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> doc;
    doc.parse<0>(buffer.data());
    return std::make_unique<Render::StreamingAnimation>(doc.first_node());
}

// Frames 0-9 at 10 a second, forward once: 0.35 s reach frame 3 with 0.05 s
// left; a further second runs six frames onto 9, stops, and the remaining
// 0.35 s are used up in whole frames as well.
template <class Anim>
void RunOntoTheEnd(Anim& a, float& clock, float frameTime)
{
    a.SetPlayback(0);
    a.Update(0.0f);
    a.Update(0.35f);
    ASSERT_EQ(a.currentFrame, 3);
    a.Update(1.0f);
    EXPECT_EQ(a.currentFrame, 9);
    EXPECT_FALSE(a.playing);
    EXPECT_LT(clock, frameTime);
    EXPECT_NEAR(clock, 0.05f, 1e-4f);
}

} // namespace

TEST(PlaybackClock, FrameAnimationStoppedByALongUpdateKeepsLessThanOneFrame)
{
    Render::Animation a;
    a.frameCount = 10;
    a.SetFirstFrame(0);
    a.SetLastFrame(9);
    a.frameDuration = 0.1f;
    RunOntoTheEnd(a, a.timeInFrame, a.frameDuration);
}

TEST(PlaybackClock, StreamingAnimationStoppedByALongUpdateKeepsLessThanOneFrame)
{
    auto a = StreamedWalk();
    a->frameTime = 0.1f;
    RunOntoTheEnd(*a, a->timer, a->frameTime);
}
