// The title logo's layers on the headless device: how a plain layer waits,
// fades in and turns normal, where the title word puts its glints and how it
// grows, how the roof's parts show and fly, and the rhythm of the pipe's
// puffs on the seeded generator.
#include "LogoTestSupport.h"

#include <vector>

#include "Screens/LogoDrevin.h"
#include "Screens/LogoLayer.h"
#include "Screens/LogoRoof.h"
#include "Screens/LogoRoofPipe.h"
#include "Screens/LogoSettingsReader.h"

namespace {

using LogoLayers = LogoTest;

TEST_F(LogoLayers, WithoutPauseOrAppearTimeALayerShowsAtOnceAndTurnsNormalInItsFirstUpdate)
{
    // With both times at zero the layer still goes through its appearing state: the message starts
    // it, and the next update, not the message, turns it normal.
    auto layer = load<LogoLayer>(BasicLayer(300, 300, 0.0f, 0.0f));
    drawOnly(*layer);
    EXPECT_TRUE(near(pixel(310, 310), {0, 0, 0})) << "nothing before it is started";

    layer->AcceptMessage(Message("SetState", "State_Appear"));
    drawOnly(*layer);
    EXPECT_TRUE(near(pixel(310, 310), AsRgb(kRed))) << "the first appearing frame at alpha 1";
    // The picture is 40 x 20 at (300, 300), so (339, 319) is its last pixel and (340, 320) lies
    // just outside.
    EXPECT_TRUE(near(pixel(339, 319), AsRgb(kRed)));
    EXPECT_TRUE(near(pixel(340, 320), {0, 0, 0}));

    layer->Update(0.02f);
    EXPECT_TRUE(layer->IsNormal());
    EXPECT_EQ(layer->pauseLeft, 0.0f);
}

TEST_F(LogoLayers, ALayerWaitsItsPauseFadesInAndWaitsThePauseAgainOnTheNextAppear)
{
    auto layer = load<LogoLayer>(BasicLayer(300, 300, 0.5f, 1.0f));
    layer->AcceptMessage(Message("SetState", "State_Appear"));
    layer->Update(0.25f);
    drawOnly(*layer);
    EXPECT_TRUE(near(pixel(310, 310), {0, 0, 0})) << "still pausing";

    layer->Update(0.5f); // the pause ends and the frame counts to the appear: half of it
    drawOnly(*layer);
    // The whole 0.5 s goes to the fade, not just the 0.25 s left over after the pause. That gives
    // alpha 0.5 and a red of 128; with the remainder alone it would be about 64.
    EXPECT_TRUE(near(pixel(310, 310), {128, 0, 0}, 4));
    EXPECT_FALSE(layer->IsNormal());

    // The second half second completes the appear time of 1 s. Turning normal is also the moment
    // when the pause is refilled.
    layer->Update(0.5f);
    EXPECT_TRUE(layer->IsNormal());
    EXPECT_FLOAT_EQ(layer->pauseLeft, 0.5f) << "refilled for the next appear";
    drawOnly(*layer);
    EXPECT_TRUE(near(pixel(310, 310), AsRgb(kRed)));

    layer->AcceptMessage(Message("SetState", "State_Appear"));
    // 0.4 s is short of the 0.5 s pause, so the layer has to be dark again although it was fully
    // visible a moment ago.
    layer->Update(0.4f);
    drawOnly(*layer);
    EXPECT_TRUE(near(pixel(310, 310), {0, 0, 0})) << "the same pause again";

    layer->AcceptMessage(Message("SetState", "State_NoDraw"));
    // Five seconds would be plenty for pause and fade together, so a layer that was still updated
    // here would have become normal.
    layer->Update(5.0f);
    drawOnly(*layer);
    EXPECT_TRUE(near(pixel(310, 310), {0, 0, 0}));
    EXPECT_EQ(layer->state, LogoLayer::NoDraw) << "not updated while not drawn";
}

std::string WordXml(const std::string& curve)
{
    // The two glints are written with the same place and pause on purpose, so that any distance
    // between them on the screen comes from the way the offsets add up. The curve is put in as it
    // is, and an empty text leaves the word without one.
    return "<Layer type=\"LogoDrevin\" x=\"300\" y=\"300\" bound=\"0\" pause=\"0\" appearTime=\"1\" "
           "textureId=\"word.png\"><Blick textureId=\"glint.png\" x=\"10\" y=\"0\" blickPause=\"3\"/>"
           "<Blick textureId=\"glint.png\" x=\"10\" y=\"0\" blickPause=\"3\"/>" +
           curve + "</Layer>";
}

TEST_F(LogoLayers, EachGlintOfTheWordStandsFromThePreviousOne)
{
    auto word = load<LogoDrevin>(WordXml(""));
    word->AcceptMessage(Message("SetState", "State_Normal"));
    drawOnly(*word);
    // The offsets add up from the corner at 300: the first glint stands at 310 and the second at
    // 320. At 316 the word shows between them, and a third glint would have stood at 330.
    EXPECT_TRUE(near(pixel(311, 301), AsRgb(kYellow))) << "10 right of the word's corner";
    EXPECT_TRUE(near(pixel(321, 301), AsRgb(kYellow))) << "and 10 right of that";
    EXPECT_TRUE(near(pixel(316, 301), AsRgb(kBlue)));
    EXPECT_TRUE(near(pixel(331, 301), AsRgb(kBlue))) << "two glints, no more";
}

TEST_F(LogoLayers, GlintsSweepForTwoSecondsEveryTenAfterTheirFirstPause)
{
    auto word = load<LogoDrevin>(WordXml(""));
    word->AcceptMessage(Message("SetState", "State_Normal"));
    std::vector<float> sweepStarts;
    float last = 0.0f;
    // 2500 steps of 0.01 s make 25 s. Sweeps start at 3 s and 15 s and the next would start at 27
    // s, so exactly two fall into the run.
    for (int i = 1; i <= 2500; ++i) {
        word->Update(0.01f);
        // The elapsed time is 0 while a glint pauses and positive while it sweeps, so a start is
        // the step in which it leaves 0.
        const float elapsed = word->blicks[0]->elapsed;
        if (elapsed > 0.0f && last == 0.0f)
            sweepStarts.push_back(i * 0.01f);
        last = elapsed;
    }
    ASSERT_EQ(sweepStarts.size(), 2u);
    EXPECT_NEAR(sweepStarts[0], 3.0f, 0.02f) << "after its \"blickPause\"";
    // The ten seconds count from the end of a sweep, not from its start: 3 s of first pause, 2 s
    // of sweep, then 10 s of pause make 15 s.
    EXPECT_NEAR(sweepStarts[1], 3.0f + 2.0f + 10.0f, 0.03f);
}

TEST_F(LogoLayers, TheWordFadesInQuicklyWhileItGrowsAboutItsCentre)
{
    // Both keys hold 0.5, so the scale stays the same at any time on the curve and the pixels
    // below depend on the alpha alone.
    auto word = load<LogoDrevin>(WordXml("<ScaleSpline><key time=\"0\" x=\"0.5\"/><key time=\"1\" x=\"0.5\"/></ScaleSpline>"));
    word->AcceptMessage(Message("SetState", "State_Appear"));
    word->Update(0.1f);
    EXPECT_NEAR(word->alpha, 0.41f, 1e-5f) << "4 per second from 0.01";
    drawOnly(*word);
    // Half of 40 x 20 about the centre (320, 310), at alpha 0.41.
    const Rgb faint{0, 0, 105};
    // At half size the word covers x 310 to 330 and y 305 to 315. The first two points lie just
    // inside opposite corners; 308 and 303 lie just outside, where a word scaled about its own
    // corner or not scaled would still show. Blue is 255 * 0.41, about 105.
    EXPECT_TRUE(near(pixel(311, 306), faint, 4));
    EXPECT_TRUE(near(pixel(328, 313), faint, 4));
    EXPECT_TRUE(near(pixel(308, 310), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(320, 303), {0, 0, 0}));

    // Nine more steps reach the appear time of 1 s. At 4 per second the alpha would have passed 1
    // long before, so it has to be held there.
    run(*word, 0.1f, 9);
    EXPECT_FLOAT_EQ(word->alpha, 1.0f);
    EXPECT_TRUE(word->IsNormal());

    auto plain = load<LogoDrevin>(WordXml(""));
    plain->AcceptMessage(Message("SetState", "State_Appear"));
    plain->Update(0.1f);
    EXPECT_FLOAT_EQ(plain->scale, 1.0f) << "without a curve the word grows to its own size";
}

std::string RoofXml(const std::string& parts, const std::string& pipe)
{
    // The roof's own appear time of 10 s outlasts the short runs of these tests, so it is the
    // parts' delays that decide what shows until the roof is told to be normal.
    return "<Layer type=\"LogoRoof\" x=\"300\" y=\"300\" bound=\"0\" pause=\"0\" appearTime=\"10\">" + parts + pipe +
           "</Layer>";
}
std::string PartXml(float x, float delay, float appearTime, const std::string& keys, int bound = 0)
{
    return "<Part texId=\"part.png\" bound=\"" + std::to_string(bound) + "\" x=\"" + std::to_string(x) +
           "\" y=\"0\" delay=\"" + std::to_string(delay) + "\" appearTime=\"" + std::to_string(appearTime) + "\">" +
           keys + "</Part>";
}
// Two equal keys make a path that leads nowhere: the part stands at home from its first moment and
// the pixels do not depend on the time.
const char* const kStill = "<key x=\"0\" y=\"0\"/><key x=\"0\" y=\"0\"/>";
// A pipe that never shows within a test unless the roof is finished.
const char* const kHiddenPipe = "<Pipe texId=\"part.png\" bound=\"0\" x=\"200\" y=\"0\" delay=\"1000\" appearTime=\"0\" "
                                "startSmokePause=\"1\" minSmokePause=\"1\" maxSmokePause=\"1\">"
                                "<effect name=\"LogoPuff\" x=\"0\" y=\"0\"/></Pipe>";

TEST_F(LogoLayers, ARoofPartShowsAfterItsDelayAndTurningNormalSnapsEveryPartHome)
{
    auto roof = load<LogoRoof>(RoofXml(PartXml(0, 2.0f, 1.0f, kStill) + PartXml(50, 30.0f, 1.0f, kStill), kHiddenPipe));
    roof->AcceptMessage(Message("SetState", "State_Appear"));
    // 19 steps of 0.1 s stop at 1.9 s, just before the first part's delay of 2 s ends, and the two
    // steps after the check go past it to 2.1 s.
    run(*roof, 0.1f, 19);
    drawOnly(*roof);
    EXPECT_TRUE(near(pixel(305, 305), {0, 0, 0})) << "invisible for 2 s of its updates";
    run(*roof, 0.1f, 2);
    drawOnly(*roof);
    EXPECT_TRUE(near(pixel(305, 305), AsRgb(kWhite)));
    EXPECT_TRUE(near(pixel(355, 305), {0, 0, 0})) << "the later part still waits";

    // Turning normal overrides the delays: the second part would have waited 30 s and the pipe
    // 1000 s, yet both must stand in the very next draw without an update.
    roof->AcceptMessage(Message("SetState", "State_Normal"));
    drawOnly(*roof);
    EXPECT_TRUE(near(pixel(355, 305), AsRgb(kWhite)));
    EXPECT_TRUE(near(pixel(505, 305), AsRgb(kWhite))) << "the pipe too";
    EXPECT_EQ(count(logged(), "ERROR"), 0u) << logged();
}

TEST_F(LogoLayers, APartRunsItsPathAtOneUnitPerSecondUntilItsAppearTimeThenStandsHome)
{
    XmlText text(PartXml(0, 0.0f, 0.5f, "<key x=\"-100\" y=\"0\"/><key x=\"0\" y=\"0\"/>"));
    LogoSettingsReader reader(text.root(), "\"Part\"");
    LogoRoof::Part part(reader);
    EXPECT_FLOAT_EQ(part.offset.x, -100.0f) << "waits at its path's start";
    // At one unit per second the path would take a whole second, but the part has just 0.5 s. So
    // it is halfway, at -50, when its time is up, and the next update puts it home instead of at
    // -25.
    const float want[] = {-75.0f, -50.0f, 0.0f};
    for (float w : want) {
        part.Update(0.25f);
        EXPECT_NEAR(part.offset.x, w, 1e-4f);
    }
}

TEST_F(LogoLayers, PartsAreDrawnFarthestFirstThePipeLastAmongEquals)
{
    // Three pictures at the roof's corner, in file order: the red board as a
    // part of bound 1, the halves picture as one of bound 5, the small white
    // pipe of bound 1.
    const std::string halves = "<Part texId=\"halves.png\" bound=\"5\" x=\"0\" y=\"0\" delay=\"0\" appearTime=\"0\">" +
                               std::string(kStill) + "</Part>";
    // The angle is given because a pipe without one leans by -30 degrees, which could turn it away
    // from the point checked below.
    const std::string pipe = "<Pipe texId=\"part.png\" bound=\"1\" x=\"0\" y=\"0\" delay=\"0\" appearTime=\"0\" "
                             "startSmokePause=\"100\" minSmokePause=\"1\" maxSmokePause=\"1\" angle=\"0\">"
                             "<effect name=\"LogoPuff\" x=\"0\" y=\"0\"/>" + std::string(kStill) + "</Pipe>";
    const std::string board = "<Part texId=\"board.png\" bound=\"1\" x=\"0\" y=\"0\" delay=\"0\" appearTime=\"0\">" +
                              std::string(kStill) + "</Part>";
    // The nearer board is written before the farther halves picture, so keeping the order of the
    // XML would fail here: the parts have to be sorted by falling bound.
    auto roof = load<LogoRoof>(RoofXml(board + halves, pipe));
    // The pipe is kept in the same list as the parts, which is why there are three and why its
    // place in the drawing order can be checked by index.
    ASSERT_EQ(roof->parts.size(), 3u);
    EXPECT_EQ(roof->parts[0]->bound, 5);
    EXPECT_EQ(roof->parts[1]->bound, 1);
    EXPECT_NE(dynamic_cast<LogoRoof::Pipe*>(roof->parts[2].get()), nullptr);
    roof->AcceptMessage(Message("SetState", "State_Normal"));
    drawOnly(*roof);
    EXPECT_TRUE(near(pixel(305, 305), AsRgb(kWhite))) << "the pipe on top";
    // x = 330 lies beyond the small pipe but inside both the board and the halves picture, so it
    // shows which of those two is on top.
    EXPECT_TRUE(near(pixel(330, 305), AsRgb(kRed))) << "the board over the farther halves";
    EXPECT_TRUE(near(pixel(330, 315), AsRgb(kRed)));
}

TEST_F(LogoLayers, ThePipeTurnsAboutItsFootAndDrawsNothingWithoutAPicture)
{
    // A 40 x 20 pipe turned by 90 degrees about (20, 0) stands on that point.
    const std::string pipe = "<Pipe texId=\"board.png\" bound=\"0\" x=\"0\" y=\"0\" delay=\"0\" appearTime=\"0\" "
                             "startSmokePause=\"100\" minSmokePause=\"1\" maxSmokePause=\"1\" angle=\"90\">"
                             "<effect name=\"LogoPuff\" x=\"0\" y=\"0\"/>" + std::string(kStill) + "</Pipe>";
    auto roof = load<LogoRoof>(RoofXml("", pipe));
    roof->AcceptMessage(Message("SetState", "State_Normal"));
    drawOnly(*roof);
    // The foot is at (320, 300). A counterclockwise quarter turn takes the picture from x 300 to
    // 340 and y 300 to 320 into x 300 to 320 and y 280 to 320. Both points are inside that, one
    // above and one below the foot, while (330, 305) was inside only before the turn.
    EXPECT_TRUE(near(pixel(310, 315), AsRgb(kRed))) << "turned up, to the left of its foot";
    EXPECT_TRUE(near(pixel(310, 285), AsRgb(kRed)));
    EXPECT_TRUE(near(pixel(330, 305), {0, 0, 0})) << "not where it lay";
}

TEST_F(LogoLayers, APipeWithEqualPausesPuffsAtAFixedRhythm)
{
    const std::string pipe = "<Pipe texId=\"part.png\" bound=\"0\" x=\"0\" y=\"0\" delay=\"0\" appearTime=\"0\" "
                             "startSmokePause=\"0.5\" minSmokePause=\"0.8\" maxSmokePause=\"0.8\">"
                             "<effect name=\"LogoPuff\" x=\"4\" y=\"10\"/>" + std::string(kStill) + "</Pipe>";
    XmlText text(pipe);
    LogoSettingsReader reader(text.root(), "\"Pipe\"");
    // The replay below starts from the same seed with the first puff's duration. A draw from this
    // generator while the pipe is built, or an extra one between puffs, would shift every value
    // after it.
    math::SeedRandom(7);
    LogoRoof::Pipe pipeObject(reader);
    // The XML names neither an angle nor a scale.
    EXPECT_FLOAT_EQ(pipeObject.angle, -30.0f) << "the defaults";
    EXPECT_FLOAT_EQ(pipeObject.scale, 1.0f);

    std::vector<float> starts, durations;
    float lowest = 1.0f;
    // 800 steps of 0.01 s make 8 s. A puff lasts at most 1.5 s and its pause 0.8 s, so even the
    // slowest rhythm starts well over the three puffs asked for below.
    for (int i = 1; i <= 800; ++i) {
        const std::size_t before = pipeObject.smoke.proxies().size();
        pipeObject.Update(0.01f);
        // A new proxy in the smoke marks the start of a puff, and the duration is read in the same
        // step, before the next puff can replace it.
        if (pipeObject.smoke.proxies().size() > before) {
            starts.push_back(i * 0.01f);
            durations.push_back(pipeObject.puffDuration);
        }
        lowest = std::min(lowest, pipeObject.squash);
    }
    ASSERT_GE(starts.size(), 3u);
    // Seeding again lets the test make the same draws as the pipe and compare them one by one, in
    // the pipe's order: duration first, then pause.
    math::SeedRandom(7);
    EXPECT_NEAR(starts[0], 0.51f, 0.015f) << "after the start pause";
    for (std::size_t k = 0; k < durations.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(durations[k], RandomFloat(1.0f, 1.5f)) << "the seeded generator's draw";
        EXPECT_GE(durations[k], 1.0f);
        EXPECT_LT(durations[k], 1.5f);
        // The result is known, but the draw still has to be made: it takes a number from the
        // generator, and without it the next duration would be compared with the wrong one.
        RandomFloat(0.8f, 0.8f); // the pause draw
        // The last puff has no following start to measure against.
        if (k + 1 < starts.size()) {
            EXPECT_NEAR(starts[k + 1] - starts[k], durations[k] + 0.8f, 0.025f) << "puff, then exactly the pause";
        }
    }
    EXPECT_NEAR(lowest, 0.9f, 0.001f) << "squashed to 0.9 at the middle of a puff";
}

TEST_F(LogoLayers, ARoofWithoutPipeIsLoggedAndStandsWithoutSmoke)
{
    auto roof = load<LogoRoof>(RoofXml(PartXml(0, 0.0f, 0.0f, kStill), ""));
    // The quotes may reach the log plain or as entities, so both spellings are counted, and
    // together they must give one line.
    EXPECT_EQ(count(logged(), "has no &quot;Pipe&quot;") + count(logged(), "has no \"Pipe\""), 1u) << logged();
    roof->AcceptMessage(Message("SetState", "State_Normal"));
    // Three seconds of updates with no pipe to puff must neither fail nor disturb the part that
    // did load.
    run(*roof, 0.1f, 30);
    drawOnly(*roof);
    EXPECT_TRUE(near(pixel(305, 305), AsRgb(kWhite)));
}

} // namespace
