// Frame and streaming animations: the playback modes of both, sheet cells,
// frame-file order, streamed frames from folders and zips, decoding failures,
// and the placement of described models.
#include "AnimationFixtures.h"

#include "Render/Animation.h"
#include "Render/DecodeBuffers.h"
#include "Render/ModelAnimation.h"
#include "Render/StreamingAnimation.h"
#include "Render/Texture.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// rapidxml parses in place: it writes into a mutable, zero-terminated buffer and its nodes point
// back into it. Keeping text and doc in one object keeps both alive together, so a node from
// root() is valid only while this object lives.
struct Xml
{
    std::vector<char> text;
    rapidxml::xml_document<char> doc;
    explicit Xml(const std::string& s) : text(s.begin(), s.end())
    {
        text.push_back('\0');
        doc.parse<0>(text.data());
    }
    rapidxml::xml_node<char>* root() { return doc.first_node(); }
};

// The samples are written once, on the first call, by the static's initialiser. "walk" and
// "zipwalk" hold ten frames each; "broken" has three, and frame 1 is the one that cannot be
// decoded.
fs::path TempFolder()
{
    static fs::path folder = [] {
        fs::path p = fixtures::ProcessFolder() / "streamed";
        fs::create_directories(p);
        fixtures::WriteAnimFolder((p / "walk").string(), 10);
        fixtures::WriteAnimZip((p / "zipwalk").string(), 10);
        fixtures::WriteAnimZip((p / "broken").string(), 3, 1);
        return p;
    }();
    return folder;
}

// The parsed document dies when this returns, so the constructor has to take everything it needs
// from the node. A missing sample shows up as an exception from here.
std::unique_ptr<Render::StreamingAnimation> Streamed(const std::string& name, const std::string& children = "")
{
    Xml xml("<animation id=\"" + name + "\" path=\"" + (TempFolder() / name).string() + "\">" + children +
            "</animation>");
    return std::make_unique<Render::StreamingAnimation>(xml.root());
}

// One playback case: frames 0-9 at 10 frames a second unless narrowed.
struct PlaybackCase
{
    const char* name;
    int mode;
    int first, last;
    bool playFirst; // Play(true) after SetPlayback
    std::vector<int> frames; // after the clock-starting update, then one step each
    bool playingAtEnd;
};

// The mode is a set of bits: 1 plays backward, 2 is ping-pong, 4 loops, so 5 is a backward loop.
// The first case, mode 2 over frames 0-2, climbs to 2, turns, comes back to 0 and stays there,
// stopped. In the last case Play(true) comes before the first update, and that update already
// shows 8, one below the last frame 9.
const PlaybackCase kCases[] = {
    {"ping-pong once", 2, 0, 2, false, {0, 1, 2, 1, 0, 0}, false},
    {"forward loop narrowed", 4, 2, 5, false, {2, 3, 4, 5, 2, 3}, true},
    {"backward loop narrowed wraps to last", 5, 2, 5, false, {5, 4, 3, 2, 5, 4}, true},
    {"endless ping-pong", 6, 0, 3, false, {0, 1, 2, 3, 2, 1, 0, 1}, true},
    {"backward once stops on first", 1, 0, 2, false, {2, 1, 0, 0}, false},
    {"backward ping-pong once stops on last", 3, 0, 2, false, {2, 1, 0, 1, 2, 2}, false},
    {"backward play starts below last", 1, 0, 9, true, {8, 7}, true},
};

// Both animation classes offer the same SetPlayback, Play, Update, currentFrame and playing, so
// one template holds them to the same table.
template <class Anim>
void RunCase(Anim& a, const PlaybackCase& c, float& (*clock)(Anim&))
{
    a.SetPlayback(c.mode);
    if (c.playFirst)
        a.Play(true);
    // The first update only starts the clock, so this records the starting frame rather than a
    // step.
    a.Update(0.0f);
    std::vector<int> seen{a.currentFrame};
    for (std::size_t i = 1; i < c.frames.size(); ++i) {
        // Slightly more than the 0.1 s frame time, so that float rounding cannot leave a step just
        // short of due. The excess adds up to well under a millisecond over the longest case, too
        // little to bring on an extra frame.
        a.Update(0.1001f);
        seen.push_back(a.currentFrame);
    }
    (void)clock;
    EXPECT_EQ(seen, c.frames) << c.name;
    EXPECT_EQ(a.playing, c.playingAtEnd) << c.name;
}

// A frame count and a range are enough for playback tests, so no pictures are attached.
std::unique_ptr<Render::Animation> TenFrames(int first, int last)
{
    auto a = std::make_unique<Render::Animation>();
    a->frameCount = 10;
    a->SetFirstFrame(first);
    a->SetLastFrame(last);
    a->frameDuration = 0.1f;
    return a;
}

float& frameClock(Render::Animation& a) { return a.timeInFrame; }
float& streamClock(Render::StreamingAnimation& a) { return a.timer; }

} // namespace

TEST(AnimationPlayback, ModesOfFrameAnimations)
{
    for (const PlaybackCase& c : kCases) {
        auto a = TenFrames(c.first, c.last);
        RunCase(*a, c, frameClock);
    }
}

TEST(AnimationPlayback, ModesOfStreamingAnimations)
{
    for (const PlaybackCase& c : kCases) {
        auto a = Streamed("walk");
        a->setFirst(c.first);
        a->setLast(c.last);
        // Without a playback element the description gives 1/24 s a frame; the table counts on 0.1
        // s, as in TenFrames.
        a->frameTime = 0.1f;
        RunCase(*a, c, streamClock);
    }
}

TEST(AnimationPlayback, LongStepsAdvanceSeveralFramesAndStopOnTheLast)
{
    auto frame = TenFrames(0, 9);
    auto stream = Streamed("walk");
    stream->frameTime = 0.1f;
    stream->SetPlayback(0);
    frame->SetPlayback(0);
    frame->Update(0.0f);
    stream->Update(0.0f);
    EXPECT_EQ(frame->currentFrame, 0) << "the first update only starts the clock";
    // At 0.1 s a frame, 0.35 s makes three frames due and leaves about 0.05 s over.
    frame->Update(0.35f);
    stream->Update(0.35f);
    EXPECT_EQ(frame->currentFrame, 3);
    EXPECT_EQ(stream->currentFrame, 3);
    // Ten more frames are due from frame 3, but mode 0 plays once, so both stop on 9 instead of
    // wrapping.
    frame->Update(1.0f);
    stream->Update(1.0f);
    EXPECT_EQ(frame->currentFrame, 9);
    EXPECT_EQ(stream->currentFrame, 9);
    EXPECT_FALSE(frame->playing);
    EXPECT_FALSE(stream->playing);
}

TEST(AnimationPlayback, StreamingPlayQueryFollowsPlayAndTheEndOfAPlayOnce)
{
    auto stream = Streamed("walk");
    stream->frameTime = 0.1f;
    stream->SetPlayback(0);
    stream->Play(false);
    EXPECT_FALSE(stream->IsPlaying());
    stream->Play(true);
    EXPECT_TRUE(stream->IsPlaying());
    stream->Update(0.0f);
    stream->Update(0.5f);
    EXPECT_TRUE(stream->IsPlaying()) << "half way through the frames";
    stream->Update(1.0f);
    EXPECT_FALSE(stream->IsPlaying()) << "the last frame was reached";
    // Play(true) on a finished animation rewinds it to frame 0 as well as setting it going.
    stream->Play(true);
    EXPECT_TRUE(stream->IsPlaying()) << "played again from the start";
    EXPECT_EQ(stream->currentFrame, 0);
}

TEST(AnimationPlayback, LoopAndTurnMarkTheUpdateThatWraps)
{
    auto a = TenFrames(0, 3);
    a->SetPlayback(4);
    // Starting on the last frame makes the very next step the one that wraps. The flag holds for
    // that update alone and is cleared by the following one.
    a->SetFrame(3);
    a->Update(0.0f);
    a->Update(0.1001f);
    EXPECT_EQ(a->currentFrame, 0);
    EXPECT_TRUE(a->turned);
    a->Update(0.1001f);
    EXPECT_FALSE(a->turned);
}

// IsDone marks the update that ends a pass over frames 0-3 in every mode:
// the play-once modes stop there, the ping-pongs turn, and the loops (4
// forward, 5 backward) wrap and play on, so a caller that waits for IsDone
// sees one pass in each.
TEST(AnimationPlayback, IsDoneMarksTheEndOfThePassInEveryMode)
{
    const struct
    {
        int mode;
        int frameWhenDone;
        bool playingOn;
    } cases[] = {
        {0, 3, false}, {1, 0, false}, {2, 2, true}, {3, 1, true},
        {4, 0, true},  {5, 3, true},  {6, 2, true}, {7, 1, true},
    };
    for (const auto& c : cases) {
        auto a = Streamed("walk");
        a->setFirst(0);
        a->setLast(3);
        a->frameTime = 0.1f;
        a->SetPlayback(c.mode);
        a->Update(0.0f);
        int updates = 0;
        // Three steps take frames 0-3 from one end to the other. Arriving at the end frame does
        // not finish the pass: that frame is still shown for its full time.
        for (; updates < 3; ++updates) {
            a->Update(0.1001f);
            EXPECT_FALSE(a->IsDone()) << "mode " << c.mode << " update " << updates + 1;
        }
        // The fourth step ends the pass: mode 0 stays on 3 and stops, mode 2 turns from 3 to 2,
        // and mode 4 wraps from 3 to 0.
        a->Update(0.1001f);
        EXPECT_TRUE(a->IsDone()) << "mode " << c.mode;
        EXPECT_EQ(a->currentFrame, c.frameWhenDone) << "mode " << c.mode;
        EXPECT_EQ(a->IsPlaying(), c.playingOn) << "mode " << c.mode;
        a->Update(0.1001f);
        // A stopped animation stays done, while one that plays on reports it for a single update,
        // so a caller has to ask after each update.
        EXPECT_EQ(a->IsDone(), !c.playingOn) << "mode " << c.mode << ": the next pass has begun";
    }
}

TEST(FrameAnimation, SetFrameWrapsIntoTheRange)
{
    auto a = TenFrames(0, 9);
    // Frames outside the range count round it: -1 becomes 9, and 12 becomes 12 - 10 = 2.
    a->SetFrame(-1);
    EXPECT_EQ(a->currentFrame, 9);
    a->SetFrame(12);
    EXPECT_EQ(a->currentFrame, 2);
}

TEST(FrameAnimation, WithoutFpsNeverAdvances)
{
    auto a = TenFrames(0, 9);
    // A zero duration means no speed was given; even five seconds must then make no frame due.
    a->frameDuration = 0.0f;
    a->Update(0.0f);
    a->Update(5.0f);
    EXPECT_EQ(a->currentFrame, 0);
}

TEST(FrameAnimation, SheetCellOfAFrame)
{
    Render::Texture sheet;
    Render::Image image;
    image.width = 512;
    image.height = 256;
    image.bytesPerPixel = 4;
    image.pixels.assign(512 * 256 * 4, 0);
    sheet.SetImage(image);
    Render::Animation a;
    a.sheetPicture = &sheet;
    a.frameWidth = a.frameHeight = 100;
    a.frameCount = 10;
    a.SetLastFrame(9);
    a.frameUvWidth = 100.0f / 512.0f;
    a.frameUvHeight = 100.0f / 256.0f;
    // A 512-pixel row holds five whole cells of 100 pixels, with 12 pixels left over, so frame 7
    // falls in column 7 % 5 = 2 and row 7 / 5 = 1.
    a.SetFrame(7);
    // Column 2, row 1 from the top; v grows upward.
    EXPECT_FLOAT_EQ(a.currentUv.xStart, 200.0f / 512.0f);
    EXPECT_FLOAT_EQ(a.currentUv.xEnd, 300.0f / 512.0f);
    EXPECT_FLOAT_EQ(a.currentUv.yEnd, 1.0f - 100.0f / 256.0f);
    EXPECT_FLOAT_EQ(a.currentUv.yStart, 1.0f - 200.0f / 256.0f);
}

// Mode 1 fades over the whole frame, so t 0.25 gives 0.75 and 0.25. Mode 2 fades over the second
// half: at t 0.75 it is half way, at 0.4 it has not begun. Mode 4 starts later still, and modes 0
// and 9 do not fade.
TEST(FrameAnimation, CrossFadeWeights)
{
    struct Row { int mode; float t, current, next; };
    const Row rows[] = {{0, 0.7f, 1, 0}, {1, 0.25f, 0.75f, 0.25f}, {2, 0.75f, 0.5f, 0.5f}, {2, 0.4f, 1, 0},
                        {4, 0.9f, 0.5f, 0.5f}, {4, 0.5f, 1, 0}, {9, 0.5f, 1, 0}};
    for (const Row& r : rows) {
        // Neither weight can be -1, so a weight the function fails to write is caught.
        float w1 = -1, w2 = -1;
        Render::Animation::CrossFadeWeights(r.mode, r.t, w1, w2);
        EXPECT_NEAR(w1, r.current, 1e-5) << "mode " << r.mode << " t " << r.t;
        EXPECT_NEAR(w2, r.next, 1e-5) << "mode " << r.mode << " t " << r.t;
    }
}

TEST(FrameAnimation, FrameFilesPlayInNumberOrder)
{
    fs::path folder = TempFolder() / "frames";
    fs::create_directories(folder);
    // Sorted as text, walk10 would come before walk2. The files hold a single letter, not a
    // picture, so building the animation must not depend on decoding them.
    for (const char* name : {"walk10.png", "walk2.png", "walk1.png"})
        std::ofstream(folder / name) << "x";
    Xml xml("<animation id=\"w\" group=\"Walk\" path=\"" + folder.string() +
            "\" basename=\"walk\"><playback forward=\"false\" loop=\"true\" fps=\"10\"/></animation>");
    Render::Animation a(xml.root());
    ASSERT_EQ(a.framePictures.size(), 3u);
    EXPECT_EQ(fs::path(a.framePictures[0]->path).filename(), "walk1.png");
    EXPECT_EQ(fs::path(a.framePictures[1]->path).filename(), "walk2.png");
    EXPECT_EQ(fs::path(a.framePictures[2]->path).filename(), "walk10.png");
    // forward="false" gives bit 1 and loop="true" gives bit 4.
    EXPECT_EQ(a.playbackFlags, 5);
    EXPECT_EQ(a.currentFrame, 2) << "a backward animation starts on its last frame";
}

TEST(FrameAnimation, CloneKeepsFrameButPlaysForwardFromTheStart)
{
    auto a = TenFrames(0, 9);
    a->SetPlayback(5);
    a->SetFrame(6);
    a->position = IPoint(3, 4);
    // Clone hands back a raw pointer that the caller owns. The frame and the mode carry over, but
    // the position does not, and the direction is 1 even though mode 5 plays backward.
    std::unique_ptr<Render::Animation> b(a->Clone());
    EXPECT_EQ(b->currentFrame, 6);
    EXPECT_EQ(b->direction, 1);
    EXPECT_EQ(b->playbackFlags, 5);
    EXPECT_EQ(b->position.x, 0);
    EXPECT_EQ(b->timeInFrame, -1.0f);
}

TEST(StreamingAnimation, FolderAndZipGiveTheSameFrames)
{
    auto folder = Streamed("walk");
    auto zip = Streamed("zipwalk");
    ASSERT_EQ(folder->frameCount, 10);
    ASSERT_EQ(zip->frameCount, 10);
    // 4 x 2 frames at innerX 10, innerY 2 from the top of a 16 x 16 frame.
    EXPECT_EQ(folder->boxWidth, 4);
    EXPECT_EQ(folder->boxHeight, 2);
    EXPECT_EQ(folder->boxOffset.x, 10);
    // The offset is measured from the bottom edge: 16 - 2 - 2 = 12.
    EXPECT_EQ(folder->boxOffset.y, 12);
    folder->load();
    zip->load();
    // Both providers decode into this one shared buffer, so each result is copied out before the
    // next copyFrame overwrites it.
    unsigned char* box = Render::DecodeBuffers::Instance().main();
    for (int frame : {0, 3, 9}) {
        folder->provider->copyFrame(frame);
        std::vector<unsigned char> a(box, box + 4 * 2 * 4);
        zip->provider->copyFrame(frame);
        std::vector<unsigned char> b(box, box + 4 * 2 * 4);
        EXPECT_EQ(a, b) << "frame " << frame;
        // Frame n is painted in grey 20 * n, so frame 9 is about 180; the tolerance allows for
        // JPEG loss.
        EXPECT_NEAR(a[0], 20 * frame, 2) << "frame " << frame;
        EXPECT_EQ(a[3], 255);
    }
    EXPECT_TRUE(folder->provider->isOpaque(3, 0, 0));
    // The box is 4 wide, so x = 4 is the first column outside it and counts as not opaque.
    EXPECT_FALSE(folder->provider->isOpaque(3, 4, 0));
}

// Animations of one path share the provider and the frame texture, whether they are built from a
// description or cloned.
TEST(StreamingAnimation, SamePathSharesOneProvider)
{
    auto a = Streamed("walk");
    auto b = Streamed("walk");
    EXPECT_EQ(a->provider, b->provider);
    EXPECT_EQ(a->frameTexture, b->frameTexture);
    std::unique_ptr<Render::StreamingAnimation> c(a->Clone());
    EXPECT_EQ(c->provider, a->provider);
}

TEST(StreamingAnimation, WithoutPlaybackLoopsAtTwentyFourFramesASecond)
{
    auto a = Streamed("walk", "<frames first=\"2\" last=\"5\"/>");
    EXPECT_FLOAT_EQ(a->frameTime, 1.0f / 24.0f);
    // Only the loop bit is checked here. The range moves the starting frame to 2.
    EXPECT_EQ(a->playbackMode & 4, 4);
    EXPECT_EQ(a->currentFrame, 2);
    // Both "0" and "false" are read as no, which leaves only the backward bit, and a backward
    // animation starts on its last frame, 9.
    auto b = Streamed("walk", "<playback fps=\"10\" forward=\"0\" loop=\"false\"/>");
    EXPECT_FLOAT_EQ(b->frameTime, 0.1f);
    EXPECT_EQ(b->playbackMode, 1);
    EXPECT_EQ(b->currentFrame, 9);
}

// The provider throws on a bad frame, but the animation turns that into a false from bindFrame and
// a Draw that does not throw. Frame 2 still binds afterwards, so one bad frame does not spoil the
// rest.
TEST(StreamingAnimation, CorruptFrameFailsItsDecodeButNotTheDraw)
{
    auto a = Streamed("broken");
    a->load();
    try {
        a->provider->decodeFrame(1);
        FAIL() << "a truncated JPEG must not decode";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "jpeg decoding failed");
    }
    a->SetFrame(1);
    EXPECT_FALSE(a->bindFrame(0));
    EXPECT_NO_THROW(a->Draw());
    a->SetFrame(2);
    EXPECT_TRUE(a->bindFrame(0));
}

TEST(StreamingAnimation, MissingFilesGiveNoAnimation)
{
    EXPECT_THROW(Streamed("nothing-here"), std::runtime_error);
}

TEST(ModelAnimation, PlacementScalesThenMovesWhateverTheOrder)
{
    for (const char* children : {"<scaling x=\"2\" y=\"2\" z=\"2\"/><translation x=\"1\" y=\"0\" z=\"0\"/>",
                                 "<translation x=\"1\" y=\"0\" z=\"0\"/><scaling x=\"2\" y=\"2\" z=\"2\"/>"}) {
        Xml xml(std::string("<animation id=\"m\" path=\"none\">") + children + "</animation>");
        math::Matrix4 m = Render::ModelAnimation::PlacementFromDescription(xml.root());
        // The translation sits in elements 12 to 14. Element 12 stays 1 in both orders; had the
        // move been applied before the scaling, it would be 2.
        const float expected[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1};
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(m.m[i], expected[i]) << children << " element " << i;
    }
}

TEST(ModelAnimation, NoNumberReadsAsZero)
{
    // Text that is not a number and an empty value both read as 0, without disturbing the good y
    // beside them.
    Xml xml("<animation id=\"m\"><translation x=\"abc\" y=\"3\" z=\"\"/></animation>");
    math::Matrix4 m = Render::ModelAnimation::PlacementFromDescription(xml.root());
    EXPECT_FLOAT_EQ(m.m[12], 0.0f);
    EXPECT_FLOAT_EQ(m.m[13], 3.0f);
    EXPECT_FLOAT_EQ(m.m[14], 0.0f);
}
