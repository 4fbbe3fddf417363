// Clips, their resources and their objects drawn by the real device on a
// hidden window and read back.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClipXml.h"
#include "Render/Render.h"
#include "SceneGraph/AbstractParticleSystem.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/MovieClip.h"
#include "SceneGraph/MoviePlayerAnimation.h"
#include "SceneGraph/MoviePlayerEffect.h"
#include "SceneGraph/MoviePlayerObject.h"
#include "SceneGraph/MoviePlayerResourceManager.h"
#include "Support/HeadlessDevice.h"

namespace {

// Loads clips from XML text or files, steps them through time, draws them and compares single
// pixels with the colours expected there. The shared fixture owns one resource manager and one
// clip built on it, so a test can query the resources directly or put a second clip on the same
// manager. Loading comes first, then unpausing, then updates, then a draw; clear() between draws
// keeps an earlier picture from passing for a new one. Parameterised fixtures cover the cutting of
// sheets and the numbering of frame files, and the last fixture plays the demo clip from the data
// folder.
const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};

// The colour of cell n of pics/sheet.png.
Rgb cellColour(int n)
{
    // Cell 0 gives (10, 200, 100) and cell 7 gives (220, 60, 100). Neighbouring cells differ by 30
    // in red and 20 in green, which is what lets a pixel identify its cell.
    return Rgb{30 * n + 10, 200 - 20 * n, 100};
}

class ClipDrawing : public DeviceTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; the macro makes this
        // one return too, before a clip is made without a working device.
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
        resources_.reset(new MoviePlayer::ResourceManager);
        // The manager must exist before the clip, which is built on it.
        clip_.reset(new MovieClip(resources_));
        clear();
    }
    void TearDown() override
    {
        DeviceTest::TearDown();
        clip_.reset();
        resources_.reset();
    }

    // Loads a clip from text, unpaused, and takes the first update.
    MovieClip& play(const std::string& xml, float dt = 0.1f)
    {
        // The same clip is reloaded on a second call in one test, so the reference returned
        // earlier refers to the new content as well.
        clip_->load(xml_.parse(xml));
        // A new clip starts paused, and a paused clip ignores update(), so this has to come before
        // the update.
        clip_->setPaused(false);
        // The default step leaves the clip at 0.1 s. Tests that count animation frames pass 0 to
        // begin exactly on frame 0.
        clip_->update(dt);
        return *clip_;
    }

    // A clip of one red 32 x 32 square at (x, y) with the given extra curves.
    static std::string square(int x, int y, const std::string& curves = "", const std::string& movie = "")
    {
        // Key times count frames, not seconds: 11 frames over 1 s put frame 10 at the end, so
        // t="5" means 0.5 s. The extra curves land inside the picture element, and the extra movie
        // text lands among the attributes of the root.
        return "<movie duration=\"1\" width=\"400\" height=\"300\" frameCount=\"11\" " + movie + ">"
               "<Resources><texture id=\"red\" path=\"pics/red.png\"/></Resources><objects>"
               "<picture id=\"square\" resId=\"red\"><x><key t=\"0\" value=\"" + std::to_string(x) + "\"/></x>"
               "<y><key t=\"0\" value=\"" + std::to_string(y) + "\"/></y>" + curves + "</picture></objects></movie>";
    }

    ClipXml xml_;
    boost::shared_ptr<MoviePlayer::ResourceManager> resources_;
    std::unique_ptr<MovieClip> clip_;
};

struct CutCase
{
    // Both numbers are inclusive and may lie outside the sheet; the cells are those expected to
    // remain, in order.
    int first, last;
    std::vector<int> cells;
};

class SheetCutting : public ClipDrawing, public ::testing::WithParamInterface<CutCase>
{};

} // namespace

TEST_P(SheetCutting, GivesTheCellsOfTheNumbers)
{
    const CutCase& c = GetParam();
    ClipXml xml;
    resources_->read(xml.parse("<Resources><Animation id=\"a\" path=\"pics/sheet.png\" width=\"64\" height=\"64\" "
                               "first=\"" + std::to_string(c.first) + "\" last=\"" + std::to_string(c.last)
                               + "\"/></Resources>"));
    boost::shared_ptr<MoviePlayerAnimationResource> frames = resources_->getAnimation("a");
    ASSERT_TRUE(frames);
    // The count is asserted, not just expected, because the loop below indexes the frames by the
    // expected list and would run past the end of a shorter one.
    ASSERT_EQ(frames->frameCount(), int(c.cells.size()));
    for (std::size_t i = 0; i < c.cells.size(); ++i)
    {
        Render::Texture& t = *frames->frames[i];
        EXPECT_EQ(t.bitmapWidth(), 64);
        EXPECT_EQ(t.bitmapHeight(), 64);
        // Every frame is drawn at the same place, so without this a frame that draws nothing would
        // show the one before it.
        clear();
        t.Draw(100, 100);
        // Drawn at (100, 100), a 64-pixel cell covers 100 to 163. The centre and two opposite
        // corners must have the cell's own colour, which catches a cut that is shifted into a
        // neighbour; 166 lies just outside and must stay black.
        EXPECT_TRUE(near(pixel(132, 132), cellColour(c.cells[i]))) << "frame " << i;
        EXPECT_TRUE(near(pixel(101, 101), cellColour(c.cells[i]))) << "frame " << i;
        EXPECT_TRUE(near(pixel(162, 162), cellColour(c.cells[i]))) << "frame " << i;
        EXPECT_TRUE(near(pixel(166, 132), kBlack)) << "frame " << i;
    }
}

// The sheet holds cells 0 to 7. A range of 6 to 20 therefore keeps 6 and 7, and -2 to 1 keeps 0
// and 1, without blank frames for the numbers dropped. A last number below the first gives an
// empty animation.
INSTANTIATE_TEST_SUITE_P(Sheet, SheetCutting,
                         ::testing::Values(CutCase{0, 5, {0, 1, 2, 3, 4, 5}}, CutCase{3, 3, {3}},
                                           CutCase{5, 4, {}},
                                           // Cells beyond the picture are left out.
                                           CutCase{6, 20, {6, 7}}, CutCase{-2, 1, {0, 1}}));

// Three definitions that cannot be cut: a picture that does not exist, a cell width the sheet
// cannot supply, and no cell size at all.
TEST_F(ClipDrawing, UnreadableSheetsAndBadCellSizesGiveNoFrames)
{
    ClipXml xml;
    resources_->read(xml.parse(R"(<Resources>
        <Animation id="missing" path="pics/none.png" width="64" height="64" first="0" last="3"/>
        <Animation id="wide" path="pics/sheet.png" width="300" height="64" first="0" last="3"/>
        <Animation id="zero" path="pics/sheet.png" first="0" last="3"/>
        </Resources>)"));
    for (const char* id : {"missing", "wide", "zero"})
    {
        // A definition that yields no frames is still filed under its id, so callers get an
        // animation with a count of 0. A null pointer is kept for ids that were never defined.
        ASSERT_TRUE(resources_->getAnimation(id)) << id;
        EXPECT_EQ(resources_->getAnimation(id)->frameCount(), 0) << id;
    }
    EXPECT_FALSE(resources_->getAnimation("unknown"));
}

namespace {

struct NumberedCase
{
    // Pasted as it stands into the FrameAnimation element, so it must be valid attribute text.
    const char* attributes;
    std::vector<std::string> names;
};

class NumberedFrames : public ClipDrawing, public ::testing::WithParamInterface<NumberedCase>
{};

// Both ends are inclusive, and numbers below 10 get one leading zero: walk(9, 10) gives walk09 and
// walk10. It suits two-digit names only; the other widths are spelled out in the cases.
std::vector<std::string> walk(int from, int to)
{
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i)
        names.push_back(std::string("anim/walk") + (i < 10 ? "0" : "") + std::to_string(i) + ".png");
    return names;
}

} // namespace

TEST_P(NumberedFrames, ArePaddedToTheWidthOfStartPlusCount)
{
    const NumberedCase& c = GetParam();
    ClipXml xml;
    resources_->read(xml.parse(std::string("<Resources><FrameAnimation id=\"f\" path=\"anim/\" prefix=\"walk\" "
                                           "extension=\"png\" ") + c.attributes + "/></Resources>"));
    boost::shared_ptr<MoviePlayerAnimationResource> frames = resources_->getAnimation("f");
    ASSERT_TRUE(frames);
    std::vector<std::string> names;
    // Just the paths are compared, in frame order; nothing is drawn here.
    for (const auto& t : frames->frames)
        names.push_back(t->path);
    EXPECT_EQ(names, c.names);
}

// The width is the number of digits in start + count, and the step plays no part. Start 0 with
// count 12 gives 12, so two digits; start 1 with count 9 gives 10, so walk01 although no number
// reaches 10. Start 0 with count 5 gives 5, so one digit, and walk10 to walk40 simply run wider.
// Start 98 with count 3 gives 101, so walk098. A count of zero or less makes no frames.
INSTANTIATE_TEST_SUITE_P(
    Names, NumberedFrames,
    ::testing::Values(NumberedCase{R"(count="12" start="0" step="1")", walk(0, 11)},
                      NumberedCase{R"(count="9" start="1" step="1")", walk(1, 9)},
                      NumberedCase{R"(count="5" start="0" step="10")",
                                   {"anim/walk0.png", "anim/walk10.png", "anim/walk20.png", "anim/walk30.png",
                                    "anim/walk40.png"}},
                      NumberedCase{R"(count="3" start="98" step="1")",
                                   {"anim/walk098.png", "anim/walk099.png", "anim/walk100.png"}},
                      NumberedCase{R"(count="0" start="0" step="1")", {}},
                      NumberedCase{R"(count="-4" start="0" step="1")", {}}));

// Both files define "red", with different pictures. Since the clips share one manager, the
// definition loaded first stays in force and the later one is passed over, so load order decides
// what an id shows.
TEST_F(ClipDrawing, TheFirstDefinitionOfAnIdServesEveryClip)
{
    ASSERT_TRUE(clip_->loadFile("clips/Pictures.xml"));
    MovieClip other(resources_);
    ASSERT_TRUE(other.loadFile("clips/Other.xml"));
    ASSERT_NE(resources_->getPicture("red"), nullptr);
    EXPECT_EQ(resources_->getPicture("red")->path, "pics/red.png");
    EXPECT_EQ(resources_->getPicture("green")->path, "pics/green.png");
    EXPECT_EQ(resources_->pictureCount(), 2u);
    EXPECT_EQ(resources_->getAnimation("cells")->frameCount(), 6);

    // After a clear the next load reads its resources anew.
    clip_->release();
    // Empties the store both clips use, so the load that follows finds no ids taken.
    resources_->releaseAll();
    EXPECT_EQ(resources_->pictureCount(), 0u);
    EXPECT_EQ(resources_->animationCount(), 0u);
    ASSERT_TRUE(other.loadFile("clips/Other.xml"));
    // With nothing filed before it, the second file's own "red" is now the one stored, and it
    // names the green picture. This also shows that the earlier result came from the first
    // definition being kept.
    EXPECT_EQ(resources_->getPicture("red")->path, "pics/green.png");
}

// The second "plain" must not add to or replace the first, which is why two systems are expected
// and "late" is not among them. The Sound element is skipped, leaving two effects.
TEST_F(ClipDrawing, EffectsAreReadAsVersionOneSystemsOfTheClipsGroup)
{
    ClipXml xml;
    resources_->read(xml.parse(R"(<Resources>
        <Effect id="plain"><ParticleSystem name="a"/><ParticleSystem name="b"/></Effect>
        <Effect id="named" name="Glow"><ParticleSystem name="c"/></Effect>
        <Effect id="plain"><ParticleSystem name="late"/></Effect>
        <Sound id="ignored"/>
        </Resources>)"));
    // Reading leaves this global group name set, and an effect without a name attribute takes it
    // as its own name, as the next check shows; "named" keeps "Glow".
    EXPECT_EQ(currentParticleGroup, "MultResourceManegerEffect");
    const ParticleEffect plain = resources_->getEffect("plain");
    EXPECT_EQ(plain.name, "MultResourceManegerEffect");
    ASSERT_EQ(plain.systems().size(), 2u);
    for (const auto& system : plain.systems())
        EXPECT_EQ(system->version, 1);
    EXPECT_EQ(resources_->getEffect("named").name, "Glow");
    EXPECT_EQ(resources_->effectCount(), 2u);
}

// Asking for an unknown effect changes the manager: an empty effect is filed under the id, so
// hasEffect() turns from false to true. The first check must therefore come before the query.
// Asking for an unknown picture gives null instead.
TEST_F(ClipDrawing, AnUnknownEffectIdIsFiledEmpty)
{
    EXPECT_FALSE(resources_->hasEffect("smoke"));
    const ParticleEffect e = resources_->getEffect("smoke");
    EXPECT_TRUE(e.systems().empty());
    EXPECT_TRUE(resources_->hasEffect("smoke"));
    EXPECT_EQ(resources_->getPicture("smoke"), nullptr);
}

// The position is the lower-left corner of the 32-pixel square, which covers 100 to 132 both ways:
// 116 is its middle and 140 is outside.
TEST_F(ClipDrawing, APictureLandsAtItsPositionPlusTheOffset)
{
    MovieClip& c = play(square(100, 100));
    c.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(116, 116), kRed));
    EXPECT_TRUE(near(pixel(140, 116), kBlack));

    clear();
    // The new offset counts at once, with no update in between. The square moves to (300, 200), so
    // its middle is at (316, 216), and the position query includes the offset too.
    c.setOffset(IPoint(200, 100));
    c.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(316, 216), kRed));
    EXPECT_TRUE(near(pixel(116, 116), kBlack));
    EXPECT_FLOAT_EQ(c.objectPosition("square").x, 300.0f);
    EXPECT_FLOAT_EQ(c.objectPosition("square").y, 200.0f);

    clear();
    // The square now spans 250 to 282 in height, which puts 266 inside it and the former middle at
    // 216 below it.
    c.draw(50, 1.0f); // the y argument lifts everything
    EXPECT_TRUE(near(pixel(316, 266), kRed));
    EXPECT_TRUE(near(pixel(316, 216), kBlack));
}

TEST_F(ClipDrawing, AScaleOtherThanOneZoomsAboutTheClipsCentre)
{
    // The square's lower-left corner is the clip's centre (200, 150).
    MovieClip& c = play(square(200, 150));
    // At scale 2 the corner on the centre stays put and the far corner moves from (232, 182) to
    // (264, 214). So (260, 210) is red here and black again at scale 1, while (198, 148) shows
    // that nothing grew past the fixed point.
    c.draw(0, 2.0f);
    EXPECT_TRUE(near(pixel(201, 151), kRed));
    EXPECT_TRUE(near(pixel(260, 210), kRed));
    EXPECT_TRUE(near(pixel(270, 220), kBlack));
    EXPECT_TRUE(near(pixel(198, 148), kBlack));
    clear();
    c.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(260, 210), kBlack));
}

TEST_F(ClipDrawing, AngleZoomAndCentreTurnTheContentAboutItsPosition)
{
    // The centre (0, 0) at (300, 300), a quarter turn counter-clockwise: the
    // square lies to the left of the position; zoom 2 across, 1 up.
    MovieClip& c = play(square(300, 300, R"(<angle><key t="0" value="90"/></angle>)"
                                         R"(<xZoom><key t="0" value="2"/></xZoom>)"));
    // Zoom applies along the content's own axes before the turn. The doubled width of 64 ends up
    // pointing upwards, from y 300 to 364, and the height of 32 points left, from x 300 down to
    // 268. Hence 360 is red and 368 black, and x 260 and 316 miss the square on either side.
    c.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(284, 330), kRed));
    EXPECT_TRUE(near(pixel(284, 360), kRed));
    EXPECT_TRUE(near(pixel(284, 368), kBlack));
    EXPECT_TRUE(near(pixel(316, 316), kBlack));
    EXPECT_TRUE(near(pixel(260, 316), kBlack));

    // The centre of the square on the position: it covers the position.
    clear();
    // Half the square's size as its centre makes it cover 284 to 316 both ways, so 286 and 313 are
    // just inside and 318 is just outside.
    MovieClip& d = play(square(300, 300, R"(<centerX><key t="0" value="16"/></centerX>)"
                                         R"(<centerY><key t="0" value="16"/></centerY>)"));
    d.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(286, 286), kRed));
    EXPECT_TRUE(near(pixel(313, 313), kRed));
    EXPECT_TRUE(near(pixel(318, 318), kBlack));
}

// Half of 255 is 127.5, so about 128 is expected. The red curve scales the colour itself, while
// the alpha curve blends the full red with the black background; over black the two give the same
// value.
TEST_F(ClipDrawing, ColourAndAlphaCurvesTintTheContent)
{
    MovieClip& c = play(square(100, 100, R"(<red><key t="0" value="0.5"/></red>)"));
    c.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(116, 116), Rgb{128, 0, 0}));

    clear();
    MovieClip& d = play(square(100, 100, R"(<alpha><key t="0" value="0.5"/></alpha>)"));
    d.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(116, 116), Rgb{128, 0, 0}));
}

// The hide trigger lies at 0.5 s. The clip stands at 0.1 s after play(); the paused update adds
// nothing, so the square still shows. The next 0.6 s bring it to 0.7 s, past the trigger.
TEST_F(ClipDrawing, HiddenPausedAndStoppedClipsDrawAsTheirStateSays)
{
    MovieClip& c = play(square(100, 100, R"(<triggers><trigger t="5" command="hide"/></triggers>)"));
    c.setPaused(true);
    c.update(0.6f);
    c.draw(0, 1.0f); // paused clips still draw
    EXPECT_TRUE(near(pixel(116, 116), kRed));

    clear();
    c.setPaused(false);
    c.update(0.6f);
    c.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(116, 116), kBlack));

    c.update(1.0f);
    // The update before this one held the clip at its duration of 1 s, and it takes one more to
    // stop it. Drawing a stopped clip is allowed and leaves the window black.
    c.update(0.1f); // past the end: stopped
    ASSERT_FALSE(c.isRunning());
    clear();
    c.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(116, 116), kBlack));
}

TEST_F(ClipDrawing, TheFirstObjectOfTheFileLiesUnderneath)
{
    MovieClip& c = play(R"(<movie duration="1" frameCount="11"><Resources>
        <texture id="red" path="pics/red.png"/><texture id="green" path="pics/green.png"/></Resources><objects>
        <picture id="under" resId="red"><x><key t="0" value="100"/></x><y><key t="0" value="100"/></y></picture>
        <picture id="over" resId="green"><x><key t="0" value="116"/></x><y><key t="0" value="100"/></y></picture>
        </objects></movie>)");
    // Red covers x from 100 to 132 and green from 116 to 148. At 108 there is red alone; 124 lies
    // in the overlap, where the later object must win. The object list itself runs in reverse file
    // order, so drawing has to start from its back.
    c.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(108, 116), kRed));
    EXPECT_TRUE(near(pixel(124, 116), Rgb{0, 255, 0}));
}

// At 10 frames a second each update of 0.1 s moves one frame on. With pingpong the end frames are
// shown once at each turn, not twice: 0, 1, 2, 3, 2, 1, 0, 1.
TEST_F(ClipDrawing, AnimationObjectsShowTheirCurrentFrameAtTheirRate)
{
    MovieClip& c = play(R"(<movie duration="10" frameCount="101"><Resources>
        <Animation id="cells" path="pics/sheet.png" width="64" height="64" first="0" last="3"/></Resources>
        <objects><animation id="a" resId="cells" pingpong="true">
        <x><key t="0" value="100"/></x><y><key t="0" value="100"/></y><fps><key t="0" value="10"/></fps>
        </animation></objects></movie>)",
                        0.0f);
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i)
    {
        clear();
        c.draw(0, 1.0f);
        // A picture that matches none of the four cells adds nothing, so a blank or wrong frame
        // shows up as a list that is too short.
        for (int n = 0; n < 4; ++n)
            if (near(pixel(132, 132), cellColour(n)))
                shown.push_back(n);
        c.update(0.1f);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1}));
}

// With 101 frames over 10 s the triggers lie at 0.2 s and 0.4 s. Within one update the triggers
// are handled before the animation advances: the stop keeps that update from moving the frame, and
// the start lets its own update move it.
TEST_F(ClipDrawing, AStopTriggerHoldsAnAnimationAndStartGoesOn)
{
    MovieClip& c = play(R"(<movie duration="10" frameCount="101"><Resources>
        <Animation id="cells" path="pics/sheet.png" width="64" height="64" first="0" last="3"/></Resources>
        <objects><animation id="a" resId="cells"><triggers><trigger t="2" command="stop"/>
        <trigger t="4" command="start"/></triggers>
        <x><key t="0" value="100"/></x><y><key t="0" value="100"/></y><fps><key t="0" value="10"/></fps>
        </animation></objects></movie>)",
                        0.0f);
    c.update(0.1f); // frame 1
    c.update(0.1f); // the stop fires first, so frame 1 stays
    c.update(0.1f);
    clear();
    c.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(132, 132), cellColour(1)));
    c.update(0.1f); // start, then one frame on
    clear();
    c.draw(0, 1.0f);
    EXPECT_TRUE(near(pixel(132, 132), cellColour(2)));
}

TEST_F(ClipDrawing, ARestartRewindsAnAnimationAndPlaysItAgain)
{
    // The stop at 0.35 s, between the third update and the fourth.
    MovieClip& c = play(R"(<movie duration="10" frameCount="201"><Resources>
        <Animation id="cells" path="pics/sheet.png" width="64" height="64" first="0" last="3"/></Resources>
        <objects><animation id="a" resId="cells" pingpong="true"><triggers><trigger t="7" command="stop"/>
        </triggers><fps><key t="0" value="10"/></fps></animation></objects></movie>)",
                        0.0f);
    // The cast relies on the animation being the clip's sole object. The reference stays good
    // across restart(), which rewinds the objects and does not replace them.
    const auto& a = static_cast<const MoviePlayerAnimation&>(*c.objects().front());
    for (int i = 0; i < 4; ++i)
        c.update(0.1f); // up to the last frame, turned back there, then stopped
    ASSERT_EQ(a.animation().frame(), 3);
    ASSERT_FALSE(a.animation().isPlaying());
    ASSERT_FALSE(a.animation().isForward());
    // All three parts of the playing state have to be undone: the frame, the stop and the backward
    // direction. If the direction were left, the next update could not reach frame 1 as expected
    // below.
    c.restart();
    EXPECT_EQ(a.animation().frame(), 0);
    EXPECT_TRUE(a.animation().isPlaying());
    EXPECT_TRUE(a.animation().isForward());
    c.update(0.1f);
    EXPECT_EQ(a.animation().frame(), 1);
}

TEST(EffectObject, TheEmitterIsPlacedInTheObjectsOwnSpace)
{
    // Position (100, 0) turned a quarter, zoom 2: the emitter at (100, 50)
    // is 50 up from the position, which the object's space has at 25 along x.
    ClipXml xml;
    MoviePlayer::ResourceManager resources;
    MoviePlayerEffect e(xml.parse(R"(<effect id="e" resId="none">
        <x><key t="0" value="100"/></x><angle><key t="0" value="90"/></angle>
        <xZoom><key t="0" value="2"/></xZoom><yZoom><key t="0" value="2"/></yZoom>
        <centerX><key t="0" value="3"/></centerX><centerY><key t="0" value="4"/></centerY>
        <emitterPosX><key t="0" value="100"/></emitterPosX><emitterPosY><key t="0" value="50"/></emitterPosY>
        </effect>)"),
                        11, resources);
    // The emitter minus the position is (0, 50). Turning it back by 90 degrees gives (50, 0),
    // dividing by the zoom gives (25, 0), and adding the centre (3, 4) gives (28, 4). The
    // constructor already places it, with no update needed.
    EXPECT_NEAR(e.effect().getPosition().x, 28.0f, 1e-4f);
    EXPECT_NEAR(e.effect().getPosition().y, 4.0f, 1e-4f);
}

// With 11 frames over 10 s one frame lasts a second, so the stop lies at 1 s and the start at 5 s.
// Particles live 0.2 s, far less than the time allowed for the effect to run out.
TEST_F(ClipDrawing, TriggersStopAnEffectSoItRunsOutAndStartItAgain)
{
    MovieClip& c = play(R"(<movie duration="10" frameCount="11"><Resources>
        <Effect id="puff"><ParticleSystem name="p" numOfParticles="5" lifeInitial="0.2"/></Effect></Resources>
        <objects><effect id="e" resId="puff"><triggers><trigger t="1" command="stop"/>
        <trigger t="5" command="start"/></triggers></effect></objects></movie>)",
                        0.0f);
    const ParticleEffect& effect = static_cast<const MoviePlayerEffect&>(*c.objects().front()).effect();
    ASSERT_EQ(effect.systems().size(), 1u);
    const auto runTo = [&c](float seconds) {
        // The small margin keeps rounding in the summed time from causing an extra step. The clip
        // must be unpaused and the target below its duration, or the loop would not end.
        while (c.time() + 1e-4f < seconds)
            c.update(0.1f);
    };
    runTo(0.9f);
    EXPECT_FALSE(effect.isFinished());
    runTo(4.0f); // stopped at 1 s: no more births, the live ones ran out
    EXPECT_TRUE(effect.isFinished());
    runTo(5.5f); // started again at 5 s
    EXPECT_FALSE(effect.isFinished());
    runTo(8.0f);
    EXPECT_FALSE(effect.isFinished()); // nothing stops it this time
    c.restart();
    runTo(4.0f);
    EXPECT_TRUE(effect.isFinished()); // the restart armed the stop again
    c.restart();
    EXPECT_FALSE(effect.isFinished()); // and rewound the effect
}

namespace {

// Runs in the demo's data folder, whose paths the demo clip uses.
class DemoClip : public ClipDrawing
{
protected:
    void SetUp() override
    {
        // The old folder is saved first and put back in TearDown(), which GoogleTest calls even
        // when SetUp() fails, so later tests find their own relative paths again.
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
        // Comes after the change of folder, so that the device and the clip are set up where the
        // demo's relative paths resolve.
        ClipDrawing::SetUp();
    }
    void TearDown() override
    {
        ClipDrawing::TearDown();
        std::filesystem::current_path(saved_);
    }

    // The clip advanced to a time in steps of a frame, then drawn afresh.
    void playTo(float seconds)
    {
        // Moves forward only: a time already passed just redraws. A paused clip would keep the
        // loop from ending.
        while (clip_->time() + 1e-4f < seconds)
            clip_->update(0.02f);
        clear();
        clip_->draw(0, 1.0f);
    }

    std::filesystem::path saved_;
};

bool barnRed(Rgb c)
{
    // Takes a range of strong reds instead of one exact colour.
    return c.r > 150 && c.g < 70 && c.b < 70;
}

} // namespace

TEST_F(DemoClip, PlaysWithItsScriptTriggerAndEffect)
{
    ASSERT_TRUE(clip_->loadFile("clips/DemoClip.xml"));
    EXPECT_TRUE(clip_->hasBoundLua());
    EXPECT_FALSE(clip_->luaPending()); // the script's Init ran
    EXPECT_FLOAT_EQ(clip_->duration(), 5.0f);
    ASSERT_EQ(clip_->objects().size(), 4u);
    EXPECT_EQ(resources_->getEffect("ChimneySparks").systems().size(), 1u);
    EXPECT_EQ(resources_->getAnimation("ChickFrames")->frameCount(), 4);
    clip_->restart();
    clip_->setPaused(false);

    // Half a second in: the barn is still hidden, the chick is in the air.
    playTo(0.5f);
    // The same spot is read again at two seconds, so the change there comes from the barn's
    // appearance.
    const Rgb barnSpot = pixel(550, 155);
    EXPECT_FALSE(barnRed(barnSpot));
    // Body of the chick (off its wing) where curves and script put it: 94
    // along, 100 + 40 |sin(0.4 pi)| up, zoom 2, leaning a little.
    EXPECT_TRUE(near(pixel(176, 207), Rgb{250, 215, 60}, 12));
    const FPoint chick = clip_->objectPosition("Chick");
    // The height works out as 100 + 40 * 0.951, about 138.04, within the half pixel allowed.
    EXPECT_NEAR(chick.x, 94.0f, 0.5f);
    EXPECT_NEAR(chick.y, 138.0f, 0.5f);

    // Two seconds in: the trigger at frame 10 has brought the barn in.
    playTo(2.0f);
    EXPECT_TRUE(barnRed(pixel(550, 155)));
}
