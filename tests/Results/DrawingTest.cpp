// The results effects drawn on the headless device: where each kind puts
// its picture and its text, at what size and alpha, mid-flight and landed.
#include "ResultsTestSupport.h"

#include "Results/Icon.h"
#include "Results/Line.h"
#include "Results/StatCoinFly.h"
#include "Results/StatTimeFly.h"
#include "Results/STrophy.h"
#include "Results/TextAppear.h"
#include "Results/Tips.h"
#include "Results/Total.h"
#include "Support/ScopedGameInfo.h"

namespace {

// Checks the results effects by the pixels they leave. A test loads an effect from a short XML
// text, brings it to a known progress or lands it with Skip, draws it and measures the lit span
// along one row or column. White pictures and fonts of fixed width make the expected columns
// simple sums.
class Drawing : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        clear();
    }

    // A picture of one colour has no inner gaps, so the ends of a lit span are its edges.
    static std::string picture(const std::string& name, int w, int h, uint32_t argb)
    {
        return WritePicture(*dev, folder->file(name), w, h, [argb](int, int) { return argb; });
    }

    // The first and last lit columns of row y in [x0, x1], and the rows of
    // column x in [y0, y1]; -1s when none is lit.
    static std::pair<int, int> litColumns(int y, int x0, int x1)
    {
        return litSpan(x0, x1, [y](int x) { return pixel(x, y); });
    }
    static std::pair<int, int> litRows(int x, int y0, int y1)
    {
        return litSpan(y0, y1, [x](int y) { return pixel(x, y); });
    }
    // Only red above 128 counts as lit, so dim pictures and pieces at half alpha are not seen and
    // have to be checked by pixel instead. Just the ends are noted; a gap between them goes
    // unnoticed.
    template <class Read>
    static std::pair<int, int> litSpan(int from, int to, Read read)
    {
        std::pair<int, int> span(-1, -1);
        for (int i = from; i <= to; ++i)
            if (read(i).r > 128) {
                if (span.first < 0)
                    span.first = i;
                span.second = i;
            }
        return span;
    }

    // Runs the effect to the progress (a pause-less flight at time scale 1).
    static void flyTo(StatEffect& effect, float progress)
    {
        // With no pause and a time scale of 1 the flight lasts one second, so a single update by
        // the progress lands exactly there. An effect with a pause would still be waiting.
        effect.Start();
        effect.Update(progress);
    }
};

// A 40 x 40 icon at (200, 300) that doubles in size over its flight at full alpha.
std::string IconXml(const std::string& texture, bool useAdd, bool centred)
{
    return "<Icon name=\"star\" texId=\"" + texture + "\" useAdd=\"" + (useAdd ? "true" : "false") +
           "\" pause=\"0\" timeScale=\"1\"><Pos x=\"200\" y=\"300\"" + (centred ? " align=\"center\"" : "") +
           "/><SplineSize key=\"1\" time=\"0\"/><SplineSize key=\"3\" time=\"1\"/>"
           "<SplineAlpha key=\"1\" time=\"0\"/><SplineAlpha key=\"1\" time=\"1\"/></Icon>";
}

TEST_F(Drawing, IconGrowsAboutItsPictureCentre)
{
    const std::string white = picture("icon.png", 40, 40, 0xFFFFFFFF);
    for (bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "left aligned");
        clear();
        Icon icon;
        initFrom(icon, IconXml(white, false, centred));
        flyTo(icon, 0.5f);
        icon.Draw();
        // The expected size is read from the icon's own curve, so the test doesn't depend on how
        // the spline runs between its keys. The next assertion makes sure the icon really has
        // grown by now.
        const float size = icon.sizeCurve.getValue(0.5f);
        ASSERT_GT(size, 1.5f);
        const int half = int(20 * size);
        // Left aligned, pos is the top left corner and the centre lies 20 to the right of it.
        // Centred, pos.x is the centre itself. In both cases y is the top edge, so the centre is
        // at 300 + 20.
        const int cx = centred ? 200 : 220, cy = 320;
        const auto columns = litColumns(cy, 0, 500);
        const auto rows = litRows(cx, 100, 600);
        // At a size of 2 the half width is 40, and the left aligned icon would cover columns 180
        // to 259. One pixel of play allows for rounding at the edges.
        EXPECT_NEAR(columns.first, cx - half, 1);
        EXPECT_NEAR(columns.second, cx + half - 1, 1);
        EXPECT_NEAR(rows.first, cy - half, 1);
        EXPECT_NEAR(rows.second, cy + half - 1, 1);

        // Landed: at its own size with its corner at pos (less half its width when centred).
        clear();
        // Skip leaves the icon at size 1 although its size curve ends at 3: columns 200 to 239, or
        // 180 to 219 when centred.
        icon.Skip();
        icon.Draw();
        EXPECT_EQ(litColumns(310, 0, 500), std::make_pair(cx - 20, cx + 19));
        EXPECT_EQ(litRows(cx, 100, 600), std::make_pair(300, 339));
    }
}

TEST_F(Drawing, IconFlashAddsItsPictureAgainAtTheSineOfItsProgress)
{
    // The colour is dark enough to be added twice without reaching 255, where the strength of the
    // flash could no longer be read.
    const std::string brown = picture("brown.png", 40, 40, 0xFF643200); // (100, 50, 0)
    struct Case {
        bool useAdd;
        float progress;
        Rgb centre;
    } cases[] = {
        {false, 0.5f, {100, 50, 0}},
        {true, 0.5f, {200, 100, 0}}, // sin(pi / 2) = 1
        {true, 1.0f / 6.0f, {150, 75, 0}}, // sin(pi / 6) = 0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        clear();
        Icon icon;
        initFrom(icon, IconXml(brown, c.useAdd, false));
        flyTo(icon, c.progress);
        icon.Draw();
        EXPECT_TRUE(near(pixel(220, 320), c.centre, 4));
        // The flash changes the blend mode for its second picture and has to put it back, or
        // whatever is drawn next would be added too.
        EXPECT_EQ(dev->GetBlendMode(), 0);
    }
}

TEST_F(Drawing, NothingShowsBeforeTheFlight)
{
    const std::string white = picture("icon.png", 40, 40, 0xFFFFFFFF);
    Icon icon;
    initFrom(icon, IconXml(white, true, false));
    // The screen isn't cleared between the two draws, so the one check at the end covers both the
    // icon not yet started and the one half a second into a pause of one.
    icon.Draw();
    icon.pause = 1.0f;
    icon.Start();
    icon.Update(0.5f);
    icon.Draw();
    EXPECT_EQ(litColumns(320, 0, 500), std::make_pair(-1, -1));
}

TEST_F(Drawing, TotalShowsTheBareNumberWithoutBacks)
{
    struct Case {
        const char* extra;
        int firstColumn;
    } cases[] = {
        {"", 420 - 5 * kTotalGlyph},                       // "$250!"
        {"drawBacks=\"false\"", 420 - 3 * kTotalGlyph},   // "250"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        clear();
        Total total;
        initFrom(total, "<Total texId=\"" + cellPicture() + "\" pause=\"0\" timeScale=\"1\" pauseScalePanel=\"2\" " +
                            c.extra + "><Pos x=\"300\" y=\"200\"/><PosText x=\"0\" y=\"0\"/>"
                                      "<PosMoney x=\"120\" y=\"10\"/></Total>");
        total.Start();
        total.AcceptMessage(Message("SetMoney", "250"));
        total.Skip();
        total.Draw();
        // The last column is the same in both cases, which shows that the number is aligned to the
        // right.
        EXPECT_EQ(litColumns(218, 350, 600), std::make_pair(c.firstColumn, 419));
        EXPECT_EQ(litRows(301, 150, 260), std::make_pair(200, 215)) << "the picture at pos + PosText";
    }
}

TEST_F(Drawing, PlateMidFlightIsScaledAboutItsPosition)
{
    Total total;
    initFrom(total, "<Total texId=\"" + cellPicture() +
                        "\" pause=\"0\" timeScale=\"1\" pauseScalePanel=\"2\" drawBacks=\"false\">"
                        "<Pos x=\"300\" y=\"200\"/><PosText x=\"10\" y=\"0\"/><PosMoney x=\"100\" y=\"0\"/>"
                        "<SplineSize key=\"2\" time=\"0\"/><SplineSize key=\"2\" time=\"1\"/>"
                        "<SplineAlpha key=\"1\" time=\"0\"/><SplineAlpha key=\"1\" time=\"1\"/></Total>");
    flyTo(total, 0.5f);
    total.AcceptMessage(Message("SetMoney", "7"));
    total.Draw();
    // The offset from pos is scaled along with the picture: 300 + 10 x 2 = 320, and the 8 x 16
    // picture becomes 16 x 32. Pos itself stays where it is.
    EXPECT_EQ(litColumns(210, 250, 400), std::make_pair(320, 335)) << "the picture, twice its size";
    EXPECT_EQ(litRows(325, 150, 300), std::make_pair(200, 231));
    // The number's right edge moves in the same way, to 300 + 100 x 2 = 500, and its single glyph
    // is twice as wide.
    EXPECT_EQ(litColumns(220, 400, 600), std::make_pair(500 - 2 * kTotalGlyph, 499)) << "the number";
}

TEST_F(Drawing, ScorePlateAddsItsCaptionInTheTextFont)
{
    STrophy score;
    initFrom(score, "<SScore texId=\"" + cellPicture() +
                        "\" textId=\"TrophyCaption\" pause=\"0\" timeScale=\"1\" pauseScalePanel=\"2\">"
                        "<Pos x=\"300\" y=\"200\"/><PosText x=\"0\" y=\"40\"/><PosMoney x=\"120\" y=\"0\"/>"
                        "<PosTex x=\"-100\" y=\"0\"/></SScore>");
    score.Start();
    score.AcceptMessage(Message("SetMoney", "250"));
    score.Skip();
    score.Draw();
    // The caption runs to the right from pos + PosText, while the money ends at pos + PosMoney.
    // The glyph widths tell the two fonts apart.
    EXPECT_EQ(litColumns(248, 250, 600), std::make_pair(300, 300 + 4 * kTotalGlyph - 1)) << "\"Best\"";
    EXPECT_EQ(litColumns(206, 250, 600), std::make_pair(420 - 5 * kMoneyGlyph, 419)) << "\"$250!\"";
    // PosTex moves the picture alone, here 100 to the left, clear of both texts.
    EXPECT_EQ(litRows(201, 150, 260), std::make_pair(200, 215)) << "the picture at pos + PosTex";
}

TEST_F(Drawing, MoneyEndsAtItsPositionInItsFont)
{
    Money money;
    initFrom(money, "<Money name=\"cell\" pause=\"0\" timeScale=\"1\" font=\"Stat_Money\"><Pos x=\"500\" y=\"100\"/>"
                    "</Money>");
    money.Start();
    money.AcceptMessage(Message("SetMoney", "120"));
    money.Draw();
    // Right after Start nothing of the number is on the screen yet, so the columns found after
    // Skip come from the landed text alone.
    EXPECT_EQ(litColumns(106, 300, 600), std::make_pair(-1, -1)) << "in flight";
    money.Skip();
    money.Draw();
    // Five glyphs, with the "$" and "!" around 120, end just before x = 500.
    EXPECT_EQ(litColumns(106, 300, 600), std::make_pair(500 - 5 * kMoneyGlyph, 499)) << "\"$120!\"";
}

TEST_F(Drawing, LineRevealsItselfFromItsFarEnd)
{
    const std::string bar = picture("bar.png", 40, 16, 0xFFFFFFFF);
    Line line;
    initFrom(line, "<Line name=\"rule\" texId=\"" + bar + "\" pause=\"0\" timeScale=\"1\"><Pos x=\"600\" y=\"500\"/>"
                   "</Line>");
    flyTo(line, 0.5f);
    line.Draw();
    const auto half = litColumns(508, 550, 700);
    // The right end stands at its full 639 from the start and the left end moves towards 600, so
    // at half the flight the bar begins near 620.
    EXPECT_EQ(half.second, 639);
    EXPECT_NEAR(half.first, 620, 5) << "half the bar, with its soft edge";
    clear();
    line.Skip();
    line.Draw();
    EXPECT_EQ(litColumns(508, 550, 700), std::make_pair(600, 639));
}

TEST_F(Drawing, TextFadesInWithItsProgress)
{
    TextAppearParams params;
    params.text = "B";
    params.font = "Stat_Text";
    params.x = 100;
    params.y = 600;
    TextAppear letter(params);
    flyTo(letter, 0.5f);
    letter.Draw();
    // The alpha follows the progress: half of 255 is about 128. The pixel lies inside the glyph,
    // away from its edges.
    EXPECT_NEAR(pixel(104, 608).r, 128, 4);
    clear();
    letter.Skip();
    letter.Draw();
    EXPECT_EQ(pixel(104, 608).r, 255);
    // The letter's left edge is at x, and its cell is 8 wide.
    EXPECT_EQ(litColumns(608, 50, 200), std::make_pair(100, 107));
}

// Tip 1, ten letters of 6 x 18 in one line centred on (400, 300) both ways:
// columns 370 to 429, rows 291 to 308.
TEST_F(Drawing, WrittenTipStandsWhereTheWholeTipIsThenDrawn)
{
    // Declared before the tips so that it outlives them, as locals are destroyed in reverse order.
    ScopedGameInfo game;
    Tips tips;
    initFrom(tips, "<Tips pause=\"0\" timeScale=\"1\"><Pos x=\"400\" y=\"300\"/></Tips>");
    tips.Start();
    ASSERT_EQ(tips.letters.size(), 10u);
    // Each letter is an effect of its own, landed and drawn by itself here. This gives the written
    // look without waiting for the letters' delays.
    for (TextAppear& letter : tips.letters) {
        letter.Skip();
        letter.Draw();
    }
    const auto letterColumns = litColumns(300, 300, 500);
    // Column 373 lies within the first letter, which covers 370 to 375.
    const auto letterRows = litRows(373, 250, 350);
    EXPECT_EQ(letterColumns, std::make_pair(370, 429));
    EXPECT_EQ(letterRows, std::make_pair(291, 308));

    clear();
    tips.Skip();
    tips.Draw();
    // Both ways of drawing have to cover the same pixels, or the text would jump when the writing
    // ends and the whole tip takes over.
    EXPECT_EQ(litColumns(300, 300, 500), letterColumns);
    EXPECT_EQ(litRows(373, 250, 350), letterRows);
}

TEST_F(Drawing, PageCrossFadeRunsTheOldTipOutThenTheNewOneIn)
{
    ScopedGameInfo game;
    game.info.setGlobalInt("NumOfTips", 5);
    // Start moves on from the stored tip to the next one, so 4 here shows tip 5.
    game.info.setLocalInt("CurrentTips", 4);
    Tips tips;
    initFrom(tips, "<Tips pause=\"0\" timeScale=\"1\"><Pos x=\"400\" y=\"300\"/></Tips>");
    tips.Start(); // tip 5, "EF": columns 394 to 405
    tips.Skip();
    tips.AcceptMessage(Message("Left_Arrow_Press")); // to tip 4, "CDCDCD": 382 to 417
    // The updates add up from one step to the next: 0, 1, 3 and 4 in all. Each of 0.0625 s moves
    // fadeT by 0.25. The old tip fades out over the first half and the new one comes in over the
    // second, so they are never seen together.
    struct Step {
        int updates;
        int newOnly, shared; // red at a column only the new tip covers, and at one both cover
    } stepsOfFade[] = {
        {0, 0, 255},   // fadeT 0: the old tip whole
        {1, 0, 128},   // 0.25: the old one at half
        {2, 128, 128}, // 0.75: the old one gone, the new one at half
        {1, 255, 255}, // 1: ended, the new tip whole
    };
    for (const Step& step : stepsOfFade) {
        SCOPED_TRACE(tips.fadeT);
        steps(tips, 0.0625f, step.updates);
        clear();
        tips.Draw();
        // Column 385 lies within the new tip's 382 to 417 but left of the old tip's 394; column
        // 400 lies within both.
        EXPECT_NEAR(pixel(385, 300).r, step.newOnly, 3);
        EXPECT_NEAR(pixel(400, 300).r, step.shared, 3);
    }
    EXPECT_FALSE(tips.fading);
}

// One coin of a stream whose path stands at (500, 300) at size 1: it starts
// 1.6 times as large and shrinks to its curve size by 0.6 of its flight.
TEST_F(Drawing, CoinShrinksToItsCurveSizeAboutItsCentre)
{
    describeCoinAnimation();
    StatCoinFly stream;
    // The path keys are equal at both ends, so the coin's size and offset are the only things that
    // can move its edges.
    loadFrom(stream, "<TrainMoney pause=\"0\" timeScale=\"1\" eff_time=\"0\">"
                "<SplineX key=\"500\" time=\"0\"/><SplineX key=\"500\" time=\"1\"/>"
                "<SplineY key=\"300\" time=\"0\"/><SplineY key=\"300\" time=\"1\"/>"
                "<SplineSize key=\"1\" time=\"0\"/><SplineSize key=\"1\" time=\"1\"/>"
                "<SplineAlpha key=\"0.6\" time=\"0\"/><SplineAlpha key=\"0.6\" time=\"1\"/></TrainMoney>");
    // At its curve size the coin is 46 wide, half of it 23. The start gives 23 x 1.6 = 36.8, and
    // at progress 0.3, halfway to 0.6, the factor is 1.3 and the half width 29.9.
    struct Case {
        float delay, progress;
        IPoint offset;
        float half; // of the coin's drawn width
    } cases[] = {
        {0.1f, 0.5f, IPoint(0, 0), 36.8f}, // waiting: at the start of the path
        {0.0f, 0.0f, IPoint(0, 0), 36.8f},
        {0.0f, 0.3f, IPoint(0, 0), 29.9f},
        {0.0f, 0.8f, IPoint(0, 0), 23.0f},
        {0.0f, 0.8f, IPoint(9, -6), 23.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        clear();
        auto coin = std::make_unique<StatFlyCoin>();
        coin->delay = c.delay;
        coin->progress = c.progress;
        // With no amplitude and no turn the coin stays upright on its path, so its lit row and
        // column are its true width and height.
        coin->amplitude = 0.0f;
        coin->startAngle = coin->endAngle = 0.0f;
        coin->offset = c.offset;
        stream.coins.clear();
        stream.coins.push_back(std::move(coin));
        stream.timer = 0.0f;
        stream.Draw();
        const int cx = 500 + c.offset.x, cy = 300 + c.offset.y;
        const auto columns = litColumns(cy, 300, 700);
        const auto rows = litRows(cx, 100, 500);
        EXPECT_NEAR(columns.first, cx - c.half, 1.0);
        EXPECT_NEAR(columns.second, cx + c.half - 1, 1.0);
        EXPECT_NEAR(rows.first, cy - c.half, 1.0);
        EXPECT_NEAR(rows.second, cy + c.half - 1, 1.0);
        // The alpha of 0.6 gives 0.6 x 255 = 153, still above the 128 that the lit spans need.
        EXPECT_NEAR(pixel(cx, cy).r, 153, 3) << "at the alpha curve's value";
    }

    // A negative timer is pause still to run. The last coin is still in the list, so it is the
    // timer that keeps it from being drawn.
    stream.timer = -0.1f;
    clear();
    stream.Draw();
    EXPECT_EQ(litColumns(300, 300, 700), std::make_pair(-1, -1)) << "nothing during the pause";
}

// One piece of the burst on a path standing at (500, 300), its 6 x 12 glyph
// centred there both ways.
TEST_F(Drawing, BurstPiecesBounceFadeAndShrinkAlongTheirPath)
{
    StatTimeFly burst;
    loadFrom(burst, "<TrainTime pause=\"0\" timeScale=\"1\" eff_time=\"0\"><SplineX key=\"500\" time=\"0\"/>"
                "<SplineX key=\"500\" time=\"1\"/><SplineY key=\"300\" time=\"0\"/><SplineY key=\"300\" time=\"1\"/>"
                "</TrainTime>");
    burst.Start();
    // A copy, because the loop clears the list that owns the original. It keeps the path the burst
    // gave its pieces, and the cases then set only what they test.
    const StatFlyPiece path = *burst.pieces.front();
    struct Case {
        bool digit;
        float progress, alphaFactor;
        float half; // of the glyph's drawn width
        int red;    // at the centre; 0: nothing drawn
    } cases[] = {
        {false, 0.075f, 1.0f, 3.6f, 255}, // the top of its bump: 1.2 times, opaque
        {false, 0.02f, 1.0f, 3.0f, 128},  // popping in
        {false, 0.18f, 1.0f, 3.0f, 128},  // vanishing
        {false, -0.1f, 1.0f, 0.0f, 0},    // still waiting
        {true, 0.5f, 0.6f, 2.25f, 153},   // three quarters as large, at its alpha factor
        {true, 0.1f, 0.8f, 0.0f, 0},      // hidden until 0.16
        {true, 0.95f, 0.8f, 2.25f, 102},  // fading over the last tenth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.digit ? "digit" : "main piece") + " at " + std::to_string(c.progress));
        clear();
        auto piece = std::make_unique<StatFlyPiece>(path);
        piece->isDigit = c.digit;
        piece->text = c.digit ? "7" : "$";
        piece->progress = c.progress;
        // A turned glyph would have a different span along the row, so the spin is taken out.
        piece->spin = 0.0f;
        piece->alphaFactor = c.alphaFactor;
        burst.pieces.clear();
        burst.pieces.push_back(std::move(piece));
        burst.Draw();
        EXPECT_NEAR(pixel(500, 300).r, c.red, 3);
        // The lit span leaves out red of 128 and below, so the width is only measured for the
        // brighter pieces and the others are checked by their centre alone.
        if (c.red > 128) {
            const auto columns = litColumns(300, 400, 600);
            EXPECT_NEAR(columns.first, 500 - c.half, 1.0);
            EXPECT_NEAR(columns.second, 500 + c.half - 1, 1.0);
        }
    }
}

} // namespace
