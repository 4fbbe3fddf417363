// The single money figure and the bonus stars on a step clock: when each
// leaves the board, sounds, lands with the caption change and pulses the
// results panel.
#include "ResultsTestSupport.h"

#include "Results/StatBonusStars.h"
#include "Results/StatMoneyFly.h"

namespace {

// The panel curve rises to 1.3 and settles at 1.1.
const char* const kPanelCurve =
    "<SplineSizePanel key=\"1\" time=\"0\"/><SplineSizePanel key=\"1.3\" time=\"0.5\"/>"
    "<SplineSizePanel key=\"1.1\" time=\"1\"/>";

class FlyIns : public ResultsTest
{
protected:
    // Counts the proxies the observer still holds. The observer drops an ended effect in its own
    // Update, which these tests do not call, so effects started earlier stay in the count.
    std::size_t effectsNamed(const std::string& name) const
    {
        return std::size_t(std::count_if(observer->proxies().begin(), observer->proxies().end(),
                                         [&](const EffectProxyPtr& proxy) { return proxy->name == name; }));
    }
};

TEST_F(FlyIns, MoneyFigureLeavesTheBoardPulsesFliesAndLands)
{
    StatMoneyFly figure;
    loadFrom(figure, std::string("<TrainMoney effName=\"TotalEff\" pause=\"0.5\" timeScale=\"2\">"
                             "<SplineX key=\"100\" time=\"0\"/><SplineX key=\"300\" time=\"0.5\"/>"
                             "<SplineX key=\"500\" time=\"1\"/><SplineY key=\"600\" time=\"0\"/>"
                             "<SplineY key=\"400\" time=\"1\"/>") +
                     kPanelCurve + "</TrainMoney>");
    EXPECT_EQ(figure.effName, "TotalEff");
    figure.Start(250);
    EXPECT_EQ(figure.state, StatMoneyFly::Waiting);
    EXPECT_EQ(figure.text, "$250!");
    // "$250!" is five glyphs wide, the dollar and exclamation signs included.
    EXPECT_EQ(figure.halfWidth, 5 * kMoneyGlyph / 2);
    EXPECT_EQ(figure.xCurve.keys.front().value, 100.0f);
    EXPECT_EQ(figure.xCurve.keys.back().value, 500.0f);
    // Only the inner key may shift, by less than 10; the first and last keys must stay exact, as
    // they fix where the flight starts and ends.
    EXPECT_LT(std::abs(figure.xCurve.keys[1].value - 300.0f), 10.0f) << "an inner key moves a little";
    EXPECT_EQ(figure.yCurve.keys.front().value, 600.0f);
    EXPECT_EQ(figure.yCurve.keys.back().value, 400.0f);

    const float dt = 0.05f;
    // The stage is also the index into the recorded times. Each event is looked for only after the
    // one before it, so an event that is missing or out of order leaves -1 in its slot and fails
    // the time checks below.
    int stage = 0; // hidden, sounded, landed
    std::vector<float> at(3, -1.0f);
    // Sixty steps make 3 s, well past the landing at about 1.7 s, so the final counts of one also
    // show that nothing repeats.
    for (int i = 1; i <= 60; ++i) {
        figure.Update(dt);
        figure.Draw();
        const float t = float(i) * dt;
        if (stage == 0 && field->count("HideMoney") == 1) {
            at[stage++] = t;
            EXPECT_EQ(figure.state, StatMoneyFly::Pulsing);
            EXPECT_EQ(effectsNamed("TotalEff"), 1u);
        } else if (stage == 1 && plays("StatisticsMoneyFly") == 1) {
            at[stage++] = t;
            EXPECT_EQ(figure.state, StatMoneyFly::Flying);
        } else if (stage == 2 && caption->count("Rand") == 1) {
            at[stage++] = t;
            EXPECT_EQ(figure.state, StatMoneyFly::Resting);
        }
    }
    // The pause in real time, a lead of 0.2 s, a pulse of 0.5 s, a flight of 1 / 2 s.
    EXPECT_NEAR(at[0], 0.7f, dt + 0.001f);
    // An event is noticed at the end of the step it falls in, so it may be read up to one step
    // late; the extra 0.001 covers rounding.
    EXPECT_NEAR(at[1], 1.2f, dt + 0.001f);
    EXPECT_NEAR(at[2], 1.7f, dt + 0.001f);
    EXPECT_EQ(field->count("HideMoney"), 1);
    EXPECT_EQ(plays("StatisticsMoneyFly"), 1);
    EXPECT_EQ(caption->count("Rand"), 1);
    EXPECT_FLOAT_EQ(statistic->scale, 1.1f) << "the panel keeps the curve's last value";
}

TEST_F(FlyIns, StoppedFigureGoesNoFurther)
{
    StatMoneyFly figure;
    // The element has no flight curves, since this figure is stopped before it would fly.
    loadFrom(figure, std::string("<TrainMoney effName=\"TotalEff\" pause=\"0\" timeScale=\"1\">") + kPanelCurve +
                     "</TrainMoney>");
    figure.Start(10);
    steps(figure, 0.1f, 3); // a lead of 0.2 s, then pulsing
    ASSERT_EQ(figure.state, StatMoneyFly::Pulsing);
    figure.Stop();
    // Five seconds would cover the 0.5 s pulse and the 1 s flight, so silence, no caption change
    // and a panel still at scale 1 show that Stop ended the whole sequence.
    steps(figure, 0.5f, 10);
    EXPECT_EQ(figure.state, StatMoneyFly::Stopped);
    EXPECT_EQ(plays("StatisticsMoneyFly"), 0);
    EXPECT_EQ(caption->count("Rand"), 0);
    EXPECT_EQ(statistic->scale, 1.0f);
}

TEST_F(FlyIns, BonusStarsLandOneAfterAnotherEachWithABoom)
{
    StatBonusStars stars;
    // The first boom comes at 0.5 s of pause plus 1 / 2 s of flight, so at 1.0 s. The next ones
    // follow 0.5 s apart, one flight each, with no second pause.
    loadFrom(stars, std::string("<TrainStar pause=\"0.5\" timeScale=\"2\"><SplineX key=\"100\" time=\"0\"/>"
                            "<SplineX key=\"700\" time=\"1\"/><SplineY key=\"100\" time=\"0\"/>"
                            "<SplineY key=\"500\" time=\"1\"/>") +
                    kPanelCurve + "</TrainStar>");
    stars.Start(3);
    const float dt = 0.05f;
    std::vector<float> booms;
    for (int i = 1; i <= 60; ++i) {
        // Comparing the count before and after the update gives the step in which a star landed. A
        // step adds one time at most, so three entries mean three separate landings.
        const int before = plays("StatisticsBoom");
        stars.Update(dt);
        stars.Draw();
        if (plays("StatisticsBoom") > before)
            booms.push_back(float(i) * dt);
    }
    ASSERT_EQ(booms.size(), 3u);
    EXPECT_NEAR(booms[0], 1.0f, dt + 0.001f);
    EXPECT_NEAR(booms[1], 1.5f, dt + 0.001f);
    EXPECT_NEAR(booms[2], 2.0f, dt + 0.001f);
    EXPECT_EQ(caption->count("Rand"), 3);
    EXPECT_EQ(effectsNamed("TotalEff"), 3u);
    EXPECT_FLOAT_EQ(statistic->scale, 1.1f);

    // The same object is started again and the old plays are still counted, so the total must stay
    // at 3 rather than fall to 0.
    stars.Start(0);
    steps(stars, 0.5f, 8);
    EXPECT_EQ(plays("StatisticsBoom"), 3) << "no bonus, no star";
}

} // namespace
