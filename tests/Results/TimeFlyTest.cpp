// The burst on a step clock: its pieces in drawing order with their draws,
// main pieces gone at a fifth of the path while their digits fly on, the
// flight and counter sounds timed from loading, skipping, and a missing or
// short element.
#include "ResultsTestSupport.h"

#include "Results/StatTimeFly.h"
#include "math/Random.h"

namespace {

// A path of three points in x and two in y.
std::string BurstXml(float pause, float timeScale, float effTime)
{
    // The x path has a middle key at 0.5 that the y path lacks, so a test can tell whether the two
    // curves keep their own key counts, 3 and 2.
    return "<TrainTime pause=\"" + std::to_string(pause) + "\" timeScale=\"" + std::to_string(timeScale) +
           "\" eff_time=\"" + std::to_string(effTime) +
           "\"><SplineX key=\"100\" time=\"0\"/><SplineX key=\"400\" time=\"0.5\"/><SplineX key=\"700\" time=\"1\"/>"
           "<SplineY key=\"500\" time=\"0\"/><SplineY key=\"200\" time=\"1\"/></TrainTime>";
}

using TimeFly = ResultsTest;

TEST_F(TimeFly, SoundsComeAtThePauseAndEffTimeLaterInScaledTime)
{
    struct Case {
        float pause, timeScale, effTime;
        // The pause is in plain seconds, while effTime is divided by timeScale. In the first case
        // the flight sounds at 0.5 and the counter at 0.5 + 0.6 / 2 = 0.8; in the last the counter
        // comes at 1.0 + 0.25 / 0.5 = 1.5.
        float flightAt, counterAt; // seconds from loading
    } cases[] = {
        {0.5f, 2.0f, 0.6f, 0.5f, 0.8f},
        {0.5f, 1.0f, 0.0f, 0.5f, 0.5f},
        {1.0f, 0.5f, 0.25f, 1.0f, 1.5f},
    };
    const float dt = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE("timeScale " + std::to_string(c.timeScale));
        sound().Stop();
        StatTimeFly burst;
        loadFrom(burst, BurstXml(c.pause, c.timeScale, c.effTime));
        burst.Start();
        std::vector<float> flights, counters;
        // 200 steps of 0.02 s make 4 s. The slowest case needs about 3.1 s: 1 s of pause, 0.1 s
        // until the second main piece sets off and 2 s for a path at half speed.
        for (int i = 1; i <= 200; ++i) {
            // Comparing the counts around one step dates each sound to that step, whatever was
            // played before it.
            const int flight = plays("StatisticsTimeFly"), counter = plays("StatisticCounter");
            burst.Update(dt);
            if (plays("StatisticsTimeFly") > flight)
                flights.push_back(float(i) * dt);
            if (plays("StatisticCounter") > counter)
                counters.push_back(float(i) * dt);
        }
        ASSERT_EQ(flights.size(), 1u);
        ASSERT_EQ(counters.size(), 1u);
        // A sound can only fall on a step, so it may be one step off; the extra 0.001 covers float
        // rounding.
        EXPECT_NEAR(flights[0], c.flightAt, dt + 0.001f);
        EXPECT_NEAR(counters[0], c.counterAt, dt + 0.001f);
        EXPECT_TRUE(burst.pieces.empty());
    }
}

TEST_F(TimeFly, TwoMainPiecesEachThrowOffFourScatteredDigits)
{
    StatTimeFly burst;
    loadFrom(burst, BurstXml(0.5f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(burst.scaledPause, 1.0f);
    // Seeding with the same number again below replays the draws made by Start. One draw more,
    // fewer or in another order would shift the values after it and fail the comparison.
    math::SeedRandom(42);
    burst.Start();
    ASSERT_EQ(burst.pieces.size(), 10u);

    // The same draws in the order the burst makes them: each main piece's
    // spin, then each of its digits' number, x and y scatter, spin and alpha.
    math::SeedRandom(42);
    struct Drawn {
        int digit = 0;
        std::vector<float> dx, dy;
        float spin = 0.0f, alpha = 0.0f;
    };
    std::vector<float> mainSpins;
    std::vector<Drawn> digits;
    for (int v = 0; v < 2; ++v) {
        mainSpins.push_back(RandomFloatBetween(-200.0f, 200.0f));
        for (int d = 0; d < 4; ++d) {
            Drawn drawn;
            drawn.digit = RandomBetween(1, 10);
            for (int k = 0; k < 3; ++k)
                drawn.dx.push_back(RandomFloatBetween(-25.0f, 25.0f));
            for (int k = 0; k < 2; ++k)
                drawn.dy.push_back(RandomFloatBetween(-25.0f, 25.0f));
            drawn.spin = RandomFloatBetween(-500.0f, 500.0f);
            drawn.alpha = RandomFloatBetween(0.5f, 0.8f);
            // The digits are kept in the order they are drawn, four for the first main piece and
            // then four for the second, so digits[i - 2] belongs to pieces[i] below.
            digits.push_back(drawn);
        }
    }

    // Front to back: the second main piece, the first, the first's digits, the second's.
    const float xs[] = {100, 400, 700}, xTimes[] = {0.0f, 0.5f, 1.0f}, ys[] = {500, 200};
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const StatFlyPiece& piece = *burst.pieces[i];
        // Index 0 is the second main piece and 1 the first; 2 to 5 are the first's digits and 6 to
        // 9 the second's.
        const int main = i == 0 ? 1 : i == 1 ? 0 : i < 6 ? 0 : 1;
        // A waiting piece has negative progress, counted in scaled time. The first main piece and
        // its digits start at -1.0, the second and its digits at -(1.0 + 0.1 * 2) = -1.2, which is
        // 0.1 s later.
        EXPECT_FLOAT_EQ(piece.progress, -(1.0f + float(main) * 0.1f * 2.0f));
        ASSERT_EQ(piece.xCurve.keyCount(), 3u);
        ASSERT_EQ(piece.yCurve.keyCount(), 2u);
        EXPECT_EQ(piece.isDigit, i >= 2);
        if (i < 2) {
            EXPECT_EQ(piece.text, "$");
            EXPECT_FLOAT_EQ(piece.spin, mainSpins[std::size_t(main)]);
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_EQ(piece.xCurve.keys[k].value, xs[k]) << "the path exactly";
            for (std::size_t k = 0; k < 2; ++k)
                EXPECT_EQ(piece.yCurve.keys[k].value, ys[k]);
            continue;
        }
        const Drawn& drawn = digits[i - 2];
        EXPECT_EQ(piece.text, std::to_string(drawn.digit));
        EXPECT_FLOAT_EQ(piece.spin, drawn.spin);
        EXPECT_FLOAT_EQ(piece.alphaFactor, drawn.alpha);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(piece.xCurve.keys[k].value, xs[k] + drawn.dx[k]);
            // Scatter moves the values of the keys but not their times, so a digit strays from the
            // path yet keeps pace with it.
            EXPECT_EQ(piece.xCurve.keys[k].time, xTimes[k]);
        }
        for (std::size_t k = 0; k < 2; ++k)
            EXPECT_FLOAT_EQ(piece.yCurve.keys[k].value, ys[k] + drawn.dy[k]);
    }

    burst.Start();
    EXPECT_EQ(burst.pieces.size(), 10u) << "a new start replaces the pieces";
}

TEST_F(TimeFly, MainPiecesAreGoneAtAFifthWhileTheirDigitsFlyOnToTheEnd)
{
    StatTimeFly burst;
    loadFrom(burst, BurstXml(0.0f, 1.0f, 0.0f));
    burst.Start();
    // With no pause and a time scale of 1, the first main piece should go at 0.2 s and the second,
    // 0.1 s behind, at 0.3 s; their digits end at 1.0 and 1.1 s. Each moment lies halfway between
    // two steps' worth of such changes, clear of rounding.
    struct Moment {
        float at;
        std::size_t mains, digits;
    } moments[] = {
        {0.15f, 2, 8}, {0.25f, 1, 8}, {0.35f, 0, 8}, {1.05f, 0, 4}, {1.15f, 0, 0},
    };
    float t = 0.0f;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.at);
        // The slack stops a sum that rounds to just under the moment from taking one step too
        // many.
        while (t < moment.at - 0.001f) {
            burst.Update(0.05f);
            t += 0.05f;
        }
        const auto mains = std::count_if(burst.pieces.begin(), burst.pieces.end(),
                                         [](const std::unique_ptr<StatFlyPiece>& p) { return !p->isDigit; });
        EXPECT_EQ(std::size_t(mains), moment.mains);
        EXPECT_EQ(burst.pieces.size() - std::size_t(mains), moment.digits);
    }
}

TEST_F(TimeFly, SkipEndsEveryPieceAndPlaysTheSoundsStillDue)
{
    StatTimeFly burst;
    // The sounds are due at 2 s and 3 s, so neither has played when the skip comes at 0.5 s.
    loadFrom(burst, BurstXml(2.0f, 1.0f, 1.0f));
    burst.Start();
    burst.Update(0.5f);
    burst.Skip();
    EXPECT_TRUE(burst.pieces.empty());
    EXPECT_EQ(plays("StatisticsTimeFly"), 1);
    EXPECT_EQ(plays("StatisticCounter"), 1);
    // Ten more seconds run past both due times, which shows that the skip used the sounds up and
    // did not merely play them early.
    steps(burst, 1.0f, 10);
    EXPECT_EQ(plays("StatisticsTimeFly") + plays("StatisticCounter"), 2);
}

TEST_F(TimeFly, MissingElementIsOneLineAndShortPathsDrawWithoutACrash)
{
    // The empty string stands for no element at all and is turned into a null load below. The
    // other element has a single x key and no y key.
    for (const char* xml : {"", "<TrainTime pause=\"0\" timeScale=\"1\" eff_time=\"0\"><SplineX key=\"5\" time=\"0\"/>"
                                "</TrainTime>"}) {
        SCOPED_TRACE(xml);
        const std::size_t before = logged().size();
        StatTimeFly burst;
        if (*xml)
            loadFrom(burst, xml);
        else
            burst.Load(nullptr);
        // The log is cut at its earlier length, so a line from the first turn is not counted in
        // the second.
        const std::string text = logged().substr(before);
        EXPECT_EQ(count(text, "Statistics.xml"), *xml ? 0u : 1u);
        if (!*xml) {
            EXPECT_NE(text.find("a missing \"TrainTime\" element lacks pause, timeScale, eff_time"), std::string::npos);
        }
        burst.Start();
        // The number of pieces does not depend on the path: even with no keys, two main pieces and
        // eight digits are made, and drawing must cope with them.
        EXPECT_EQ(burst.pieces.size(), 10u);
        for (int i = 0; i < 30; ++i) {
            burst.Update(0.05f);
            burst.Draw();
        }
    }
}

} // namespace
