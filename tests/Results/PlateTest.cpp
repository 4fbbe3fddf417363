// The total and score plates on a step clock: the swelling fly voice, the
// one landing with its sound, particle effect and caption change, the
// panel pulse along its curve, and what a skip or a missing layer leaves out.
#include "ResultsTestSupport.h"

#include <cmath>

#include "Results/STrophy.h"
#include "Results/Total.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

// A plate at (300, 200) with its money text ending at (+120, +10), flying in
// one second; the panel curve rises to 1.2 half-way and settles at 1.05.
std::string PlateXml(const std::string& element, float pause, float pauseScalePanel, const std::string& extra = "")
{
    // One element text serves both kinds of plate. The score plate needs textId and PosTex; the
    // total does not ask for them.
    return "<" + element + " texId=\"" + ResultsTest::cellPicture() + "\" pause=\"" + std::to_string(pause) +
           "\" timeScale=\"1\" pauseScalePanel=\"" + std::to_string(pauseScalePanel) +
           "\" fly_effect_sound=\"StatFly\" finish_effect_sound=\"StatLand\" textId=\"TrophyCaption\" " + extra +
           "><Pos x=\"300\" y=\"200\"/><PosText x=\"0\" y=\"0\"/><PosMoney x=\"120\" y=\"10\"/>"
           "<PosTex x=\"0\" y=\"0\"/>"
           "<SplineSize key=\"0.5\" time=\"0\"/><SplineSize key=\"1\" time=\"1\"/>"
           "<SplineAlpha key=\"0\" time=\"0\"/><SplineAlpha key=\"1\" time=\"1\"/>"
           "<SplineSizePanel key=\"1\" time=\"0\"/><SplineSizePanel key=\"1.2\" time=\"0.5\"/>"
           "<SplineSizePanel key=\"1.05\" time=\"1\"/></" + element + ">";
}

using Plates = ResultsTest;

TEST_F(Plates, TotalLandsOnceWhenTheFlightPassesPauseScalePanel)
{
    Total plate;
    initFrom(plate, PlateXml("Total", 0.0f, 0.6f));
    plate.Start();
    // Start opens the fly voice at once, looping and at volume 0. The id is kept in a local
    // because the plate sets its own back to -1 when it lets the voice go.
    const int fly = plate.soundId;
    ASSERT_NE(fly, -1);
    ASSERT_NE(sound().voiceOf(fly), nullptr);
    EXPECT_TRUE(sound().voiceOf(fly)->loop);
    EXPECT_EQ(sound().voiceOf(fly)->volume, 0.0f);
    plate.AcceptMessage(Message("SetMoney", "250"));

    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        plate.Update(0.125f);
        const float progress = step * 0.125f;
        ASSERT_FLOAT_EQ(plate.progress, progress);
        // The comparison is strict. Step four ends at 0.5 and step five at 0.625, so the landing
        // falls in step five, and the later steps must not repeat it.
        const bool landed = progress > 0.6f;
        EXPECT_EQ(plays("StatLand"), landed ? 1 : 0);
        EXPECT_EQ(caption->count("Rand"), landed ? 1 : 0);
        EXPECT_EQ(plate.effects.proxies().size(), landed ? 1u : 0u);
        // The rest of the flight, from 0.6 to 1, is stretched over the whole panel curve. At 0.625
        // the curve is read at 0.0625, and at 1 it is read at its end.
        const float wantScale = landed ? plate.panelSizeCurve.getValue((progress - 0.6f) / 0.4f) : 1.0f;
        EXPECT_NEAR(statistic->scale, wantScale, 1e-5f);
        // The volume follows half a sine wave, silent at both ends and full at half-way. The last
        // step is left out because the plate has released the voice by then.
        if (step < 8) {
            EXPECT_NEAR(sound().voiceOf(fly)->volume, std::sin(3.14159265f * progress), 1e-5f);
        }
    }
    EXPECT_TRUE(plate.IsShown());
    EXPECT_EQ(plate.soundId, -1);
    // The voice is faded out over 0.1 s instead of being cut, so it can still be looked up here by
    // its old id.
    EXPECT_EQ(sound().voiceOf(fly)->fadeTarget, 0.0f);
    EXPECT_FLOAT_EQ(sound().voiceOf(fly)->fadeTime, 0.1f);
    EXPECT_NEAR(statistic->scale, 1.05f, 1e-5f); // the curve's value at its end stays

    steps(plate, 0.125f, 6);
    EXPECT_EQ(plays("StatLand"), 1);
    EXPECT_EQ(caption->count("Rand"), 1);
    ASSERT_EQ(plate.effects.proxies().size(), 1u);
    EXPECT_EQ(plate.effects.proxies().front()->name, "TotalEff");
    // The single message is the caption change already counted, so the landing sent nothing else.
    EXPECT_EQ(caption->received.size(), 1u);
}

TEST_F(Plates, PauseScalePanelOfOneOrMoreNeverLands)
{
    // Progress stops at 1 and the landing needs it to be greater than pauseScalePanel, so from 1
    // upwards it cannot happen. At exactly 1 there would also be no flight left to stretch the
    // panel curve over.
    for (float pauseScalePanel : {1.0f, 1.5f}) {
        SCOPED_TRACE(pauseScalePanel);
        Total plate;
        initFrom(plate, PlateXml("Total", 0.0f, pauseScalePanel));
        plate.Start();
        // Twelve steps run half a second past the flight, so a late landing would show as well.
        steps(plate, 0.125f, 12);
        EXPECT_TRUE(plate.IsShown());
        EXPECT_EQ(plays("StatLand"), 0);
        EXPECT_TRUE(plate.effects.proxies().empty());
        EXPECT_EQ(caption->count("Rand"), 0);
        EXPECT_EQ(statistic->scale, 1.0f);
        sound().Stop();
    }
}

TEST_F(Plates, SkipInThePauseShowsTheFinalPictureWithoutPulse)
{
    Total plate;
    initFrom(plate, PlateXml("Total", 0.5f, 0.6f));
    plate.Start();
    const int fly = plate.soundId;
    steps(plate, 0.125f, 1);
    plate.Skip();
    EXPECT_TRUE(plate.IsShown());
    // One step moves -0.5 to -0.375, and the skip leaves it there. The sixteen steps below are 2
    // s, more than the pause and the flight together, yet no landing may follow.
    EXPECT_FLOAT_EQ(plate.progress, -0.375f);
    EXPECT_EQ(plate.soundId, -1);
    ASSERT_NE(sound().voiceOf(fly), nullptr);
    EXPECT_EQ(sound().voiceOf(fly)->fadeTarget, 0.0f);

    steps(plate, 0.125f, 16);
    EXPECT_EQ(plays("StatLand"), 0);
    EXPECT_TRUE(plate.effects.proxies().empty());
    EXPECT_EQ(caption->count("Rand"), 0);
    EXPECT_EQ(statistic->scale, 1.0f);
}

TEST_F(Plates, LandingEffectSitsOnTheFullMoneyTextAndStaysThere)
{
    // "$250!": five cells of the plate's money font.
    struct Case {
        const char* element;
        // Without drawBacks the effect still sits as if for the five decorated cells, not for the
        // three digits alone.
        const char* extra;
        const char* effect;
        float x, y;
        // The score plate lands without a caption change, uses its own effect and measures its
        // text by the other glyph size.
        int rands;
    } cases[] = {
        {"Total", "", "TotalEff", 300 + 120 - 5 * kTotalGlyph / 2, 200 + 10 + kTotalHeight / 2, 1},
        {"Total", "drawBacks=\"false\"", "TotalEff", 300 + 120 - 5 * kTotalGlyph / 2, 200 + 10 + kTotalHeight / 2, 1},
        {"SScore", "", "TrophyEff", 300 + 120 - 5 * kMoneyGlyph / 2, 200 + 10 + kMoneyHeight / 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.extra);
        std::unique_ptr<StatPlate> plate;
        if (std::string(c.element) == "Total")
            plate = std::make_unique<Total>();
        else
            plate = std::make_unique<STrophy>();
        initFrom(*plate, PlateXml(c.element, 0.0f, 0.5f, c.extra));
        plate->Start();
        plate->AcceptMessage(Message("SetMoney", "250"));
        steps(*plate, 0.125f, 8);
        ASSERT_EQ(plate->effects.proxies().size(), 1u);
        // This plain pointer is read again after more updates. It stays usable only while the
        // plate keeps its proxy, which the last size check confirms.
        const ParticleEffect* effect = plate->effects.proxies().front()->effect;
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->name, c.effect);
        EXPECT_EQ(effect->getPosition().x, c.x);
        EXPECT_EQ(effect->getPosition().y, c.y);
        EXPECT_EQ(caption->count("Rand"), c.rands);

        // A new amount after the landing replaces the money but does not move the effect, even
        // though the text is now longer. AddMoney is ignored: the value stays 123456 and does not
        // become 123461.
        plate->AcceptMessage(Message("SetMoney", "123456"));
        plate->AcceptMessage(Message("AddMoney", "5"));
        steps(*plate, 0.125f, 2);
        EXPECT_EQ(plate->money, 123456);
        EXPECT_EQ(effect->getPosition().x, c.x);
        EXPECT_EQ(plate->effects.proxies().size(), 1u);
        // The caption widget is shared by the rows, so its messages are cleared before the next
        // count.
        caption->received.clear();
        sound().Stop();
    }
}

TEST_F(Plates, MissingLayerOrCaptionIsLoggedOnceAndLeftAlone)
{
    {
        // Without the layer the flight and the landing sound go on as usual. The panel is wanted
        // on several steps after the landing, yet only one log line is allowed.
        Core::guiManager.clear();
        Total plate;
        initFrom(plate, PlateXml("Total", 0.0f, 0.25f));
        plate.Start();
        steps(plate, 0.125f, 12);
        EXPECT_TRUE(plate.IsShown());
        EXPECT_EQ(count(logged(), "no layer \"ISpyStatistic\""), 1u);
        EXPECT_EQ(plays("StatLand"), 1);
    }
    {
        // Here the layer is present but has no caption. The caption change is dropped with one
        // line, while the panel still pulses and ends at the curve's last value.
        Layer* bare = new Layer("ISpyStatistic");
        Core::guiManager.addLayer(bare);
        Total plate;
        initFrom(plate, PlateXml("Total", 0.0f, 0.25f));
        plate.Start();
        steps(plate, 0.125f, 12);
        EXPECT_EQ(count(logged(), "no widget \"Caption\" in layer \"ISpyStatistic\""), 1u);
        EXPECT_NEAR(bare->scale, 1.05f, 1e-5f);
    }
}

} // namespace
