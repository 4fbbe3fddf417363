// Reading the effects from their elements of "Statistics.xml": the keys,
// the key curves from sibling elements, the flags, and one log line per
// element that lacks keys the file must hold.
#include "ResultsTestSupport.h"

#include <functional>

#include "Results/Icon.h"
#include "Results/Line.h"
#include "Results/STrophy.h"
#include "Results/Tips.h"
#include "Results/Total.h"
#include "Render/Texture.h"

namespace {

using Reading = ResultsTest;

TEST_F(Reading, TotalTakesItsKeysAndSortsItsCurves)
{
    Total total;
    // The SplineSize keys are written with the later time first, to show that the reader sorts
    // them by time. The alpha curve and drawBacks are left out on purpose, as both are optional.
    initFrom(total, "<Total texId=\"" + cellPicture() +
                        "\" pause=\"0.5\" timeScale=\"2.5\" pauseScalePanel=\"0.7\" fly_effect_sound=\"Whoosh\""
                        " finish_effect_sound=\"Thud\"><Pos x=\"10\" y=\"20\"/><PosText x=\"1\" y=\"2\"/>"
                        "<PosMoney x=\"-3\" y=\"4\"/>"
                        "<SplineSize key=\"2\" time=\"1\"/><SplineSize key=\"0.5\" time=\"0\"/>"
                        "<SplineSizePanel key=\"1\" time=\"0\"/><SplineSizePanel key=\"1.5\" time=\"1\"/></Total>");
    EXPECT_EQ(total.pause, 0.5f);
    EXPECT_EQ(total.timeScale, 2.5f);
    EXPECT_FLOAT_EQ(total.pauseScalePanel, 0.7f);
    EXPECT_EQ(total.flySound, "Whoosh");
    EXPECT_EQ(total.finishSound, "Thud");
    EXPECT_EQ(total.pos, IPoint(10, 20));
    EXPECT_EQ(total.posText, IPoint(1, 2));
    EXPECT_EQ(total.posMoney, IPoint(-3, 4));
    ASSERT_NE(total.texture, nullptr);
    EXPECT_EQ(total.texture->GetBitmapRect().width, 8);
    EXPECT_TRUE(total.drawBacks);
    ASSERT_EQ(total.sizeCurve.keyCount(), 2u);
    EXPECT_EQ(total.sizeCurve.keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(total.sizeCurve.getValue(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(total.sizeCurve.getValue(1.0f), 2.0f);
    EXPECT_EQ(total.panelSizeCurve.keyCount(), 2u);
    // An absent curve is simply empty and is no reason for a log line; the last check of this test
    // relies on that.
    EXPECT_EQ(total.alphaCurve.keyCount(), 0u);
    EXPECT_EQ(total.state, StatEffect::Idle);
    // Reading stores the pause but does not apply it; progress becomes negative only in Start.
    EXPECT_EQ(total.progress, 0.0f);
    EXPECT_EQ(count(logged(), "Statistics.xml"), 0u);
}

TEST_F(Reading, ScorePlateTakesItsCaptionOnceAndEveryAlphaKey)
{
    STrophy score;
    initFrom(score, "<SScore texId=\"" + cellPicture() +
                        "\" textId=\"TrophyCaption\" pause=\"0\" timeScale=\"1\" pauseScalePanel=\"0.5\">"
                        "<Pos x=\"1\" y=\"1\"/><PosText x=\"2\" y=\"2\"/><PosMoney x=\"3\" y=\"3\"/>"
                        "<PosTex x=\"4\" y=\"5\"/><SplineAlpha key=\"0\" time=\"0\"/>"
                        "<SplineAlpha key=\"1\" time=\"0.5\"/><SplineAlpha key=\"0.8\" time=\"1\"/></SScore>");
    // The element holds a text id, and the plate keeps the text found for it, not the id itself.
    EXPECT_EQ(score.caption, "Best");
    EXPECT_EQ(score.posTex, IPoint(4, 5));
    EXPECT_EQ(score.alphaCurve.keyCount(), 3u);
    // The middle key lifts the curve to 1. If only the outer keys 0 and 0.8 were kept, the value
    // at half-way would not reach that.
    EXPECT_FLOAT_EQ(score.alphaCurve.getValue(0.5f), 1.0f);
    EXPECT_EQ(count(logged(), "Statistics.xml"), 0u);
}

TEST_F(Reading, IconCurvesNeedASizeKeyAndCentringNeedsCenter)
{
    // The second row has two alpha keys but no size key, and both curves must come out empty: an
    // icon takes its alpha keys only along with a size key. A Pos without align counts as left.
    struct Case {
        const char* children;
        bool leftAligned;
        std::size_t sizeKeys, alphaKeys;
    } cases[] = {
        {"<Pos x=\"5\" y=\"6\" align=\"center\"/><SplineSize key=\"1\" time=\"0\"/><SplineAlpha key=\"1\" time=\"0\"/>"
         "<SplineAlpha key=\"0\" time=\"1\"/>",
         false, 1, 2},
        {"<Pos x=\"5\" y=\"6\" align=\"left\"/><SplineAlpha key=\"1\" time=\"0\"/><SplineAlpha key=\"0\" time=\"1\"/>",
         true, 0, 0},
        {"<Pos x=\"5\" y=\"6\"/>", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        Icon icon;
        initFrom(icon, "<Icon name=\"star\" texId=\"" + cellPicture() + "\" useAdd=\"true\" pause=\"0\" timeScale=\"1\">" +
                           c.children + "</Icon>");
        EXPECT_EQ(icon.leftAligned, c.leftAligned);
        EXPECT_EQ(icon.sizeCurve.keyCount(), c.sizeKeys);
        EXPECT_EQ(icon.alphaCurve.keyCount(), c.alphaKeys);
        EXPECT_EQ(icon.pos, IPoint(5, 6));
        EXPECT_TRUE(icon.useAdd);
    }
}

TEST_F(Reading, FlagsAreTrueOnlyForTrue)
{
    // Only the exact lower-case word is true; "1" and "TRUE" read as false even for drawBacks,
    // whose default is true. So a present but odd value does not fall back to the default.
    struct Case {
        const char* attribute; // empty: absent
        bool drawBacks;        // defaults to true
        bool useAdd;           // required: absent reads false
    } cases[] = {{"", true, false}, {"true", true, true}, {"1", false, false}, {"TRUE", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        const std::string value = *c.attribute ? std::string(c.attribute) : std::string();
        const std::string drawBacks = value.empty() ? "" : " drawBacks=\"" + value + "\"";
        const std::string useAdd = value.empty() ? "" : " useAdd=\"" + value + "\"";
        Total total;
        // These elements also lack most of their required keys. That only adds log lines, which
        // this test does not look at.
        initFrom(total, "<Total" + drawBacks + "/>");
        Money money;
        initFrom(money, "<Money" + drawBacks + "/>");
        Icon icon;
        initFrom(icon, "<Icon" + useAdd + "/>");
        EXPECT_EQ(total.drawBacks, c.drawBacks);
        EXPECT_EQ(money.drawBacks, c.drawBacks);
        EXPECT_EQ(icon.useAdd, c.useAdd);
    }
}

TEST_F(Reading, MissingRequiredKeysReadAsZeroWithOneLineNamingTheElement)
{
    // What counts is whether a key is there, not whether it can be read. The pause "soon" is not
    // listed as lacking, and neither is a Pos without x and y, which reads as (0, 0).
    struct Case {
        // Each row builds its own effect type through a function, so one loop can check them all
        // by way of the base class.
        std::function<std::unique_ptr<StatEffect>()> make;
        std::string xml; // empty: no element at all
        std::string line;
    } cases[] = {
        {[] { return std::make_unique<Icon>(); },
         "<Icon name=\"star\" texId=\"" + cellPicture() + "\" pause=\"2\" timeScale=\"1\"/>",
         "\"Icon\" name=\"star\" lacks useAdd, Pos; read as 0"},
        {[] { return std::make_unique<Line>(); }, "<Line name=\"rule\" pause=\"soon\"/>",
         "\"Line\" name=\"rule\" lacks texId, timeScale, Pos; read as 0"},
        {[] { return std::make_unique<Total>(); },
         "<Total texId=\"" + cellPicture() + "\" pause=\"2\" timeScale=\"1\"><Pos/><PosText/></Total>",
         "\"Total\" lacks pauseScalePanel, PosMoney; read as 0"},
        {[] { return std::make_unique<STrophy>(); },
         "<SScore texId=\"" + cellPicture() +
             "\" pause=\"2\" timeScale=\"1\" pauseScalePanel=\"1\"><Pos/><PosText/><PosMoney/></SScore>",
         "\"SScore\" lacks textId, PosTex; read as 0"},
        {[] { return std::make_unique<Money>(); }, "<Money name=\"cell\" timeScale=\"1\"><Pos/></Money>",
         "\"Money\" name=\"cell\" lacks font, pause; read as 0"},
        {[] { return std::make_unique<Money>(); }, "", "a missing element lacks font, pause, timeScale, Pos"},
        {[] { return std::make_unique<Tips>(); }, "", "a missing \"Tips\" element lacks pause, timeScale, Pos"},
        {[] { return std::make_unique<Tips>(); }, "<Tips pause=\"1\"/>", "\"Tips\" lacks timeScale, Pos; read as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The log keeps growing over the rows, so only the part written after this mark belongs to
        // the current one.
        const std::size_t before = logged().size();
        std::unique_ptr<StatEffect> effect = c.make();
        // A null element stands for one that is absent from the file, and Init must cope with it.
        // The log then has no name attribute to give; Tips still names its element, Money does
        // not.
        if (c.xml.empty())
            effect->Init(nullptr);
        else
            initFrom(*effect, c.xml);
        const std::string text = logged().substr(before);
        // All lacking keys must share one line; a line for each key would raise this count.
        EXPECT_EQ(count(text, "Statistics.xml"), 1u) << text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        EXPECT_EQ(effect->pos, IPoint(0, 0));
        EXPECT_EQ(effect->state, StatEffect::Idle);
        // A plate or an icon without its picture still runs and draws nothing.
        effect->Start();
        // Six steps are 3 s, longer than the longest pause of 2 s in the rows, so Draw is also
        // tried after the wait has ended.
        steps(*effect, 0.5f, 6);
        effect->Draw();
    }
}

} // namespace
