// The money figure's effect once the effect observer has deleted it (the
// bank's "TotalEff" has no particles and so ends at once): the figure flies
// on, lands or stops without reading it; under the address checker a read
// of a deleted effect fails the run.
#include "ResultsTestSupport.h"

#include "Results/StatMoneyFly.h"

namespace {

class KeptEffects : public ResultsTest
{
};

TEST_F(KeptEffects, TheMoneyFigureFliesLandsOrStopsAfterItsEffectIsGone)
{
    for (bool stopped : {false, true}) {
        StatMoneyFly figure;
        loadFrom(figure, "<TrainMoney effName=\"TotalEff\" pause=\"0\" timeScale=\"2\">"
                         "<SplineX key=\"100\" time=\"0\"/><SplineX key=\"500\" time=\"1\"/>"
                         "<SplineY key=\"600\" time=\"0\"/><SplineY key=\"400\" time=\"1\"/></TrainMoney>");
        figure.Start(40);
        steps(figure, 0.1f, 3); // a lead of 0.2 s, then the effect starts
        ASSERT_EQ(figure.state, StatMoneyFly::Pulsing);
        ASSERT_EQ(observer->proxies().size(), 1u);
        observer->Update(0.01f);
        ASSERT_TRUE(observer->proxies().empty()) << "the effect is gone";

        steps(figure, 0.1f, 7); // the pulse, then into the flight
        ASSERT_EQ(figure.state, StatMoneyFly::Flying) << stopped;
        if (stopped) {
            figure.Stop();
            EXPECT_EQ(figure.state, StatMoneyFly::Stopped);
        } else {
            steps(figure, 0.1f, 6);
            EXPECT_EQ(figure.state, StatMoneyFly::Resting);
            EXPECT_EQ(caption->count("Rand"), 1) << "it lands";
        }
    }
}

} // namespace
