// The results screen drawn on the headless device over a white screen:
// nothing while hidden, the shade fading in with the appearing while the
// panel stands at once, the effects placed by the widget's position, and on
// a wide screen both side strips darkened with it.
#include "StatisticTestSupport.h"

#include "Interface/WideScreen.h"
#include "Render/Primitives.h"
#include "Results/Line.h"

namespace {

class StatisticDrawing : public StatisticTest
{
protected:
    void SetUp() override
    {
        StatisticTest::SetUp();
        const std::string red = WritePicture(*dev, folder->file("panel-red.png"), 20, 20, [](int, int) { return 0xFFFF0000u; });
        const std::string green =
            WritePicture(*dev, folder->file("line-green.png"), 30, 6, [](int, int) { return 0xFF00FF00u; });
        // The whole screen is shaded (no picture in the shade), and a green
        // rule stands 10 right of and 50 over the widget.
        writeDescription(StatisticsFile(
            SectionElement("normal_relaxed", 3.0f, cellPicture(),
                           "<Line name=\"rule\" texId=\"" + green + "\" pause=\"0\" timeScale=\"1\"><Pos x=\"10\" y=\"50\"/></Line>"),
            SectionElement("collector_timed", 3.0f, cellPicture()), "<Rects/>"));
        XmlText element("<ISpyStatistic name=\"Statistic\"><position x=\"300\" y=\"200\"/><texture name=\"" + red +
                        "\"/></ISpyStatistic>");
        screen = std::make_unique<ISpyStatistic>("Statistic", element.root());
    }
    static int grey(int x, int y) { return pixel(x, y).g; }
};

TEST_F(StatisticDrawing, HiddenNothingThenTheShadeFadesInUnderTheStandingPanel)
{
    fillScreen(0xFFFFFFFF);
    screen->Draw();
    EXPECT_EQ(pixel(305, 205).g, 255) << "hidden: not even the panel";

    send("show");
    struct Case
    {
        float after;
        int shade; // white under black at half the appearing's alpha
    };
    for (const Case& c : {Case{0.0f, 255}, Case{0.5f, 191}, Case{0.5f, 128}, Case{1.0f, 128}}) {
        SCOPED_TRACE(c.after);
        screen->Update(c.after);
        fillScreen(0xFFFFFFFF);
        screen->Draw();
        EXPECT_NEAR(grey(10, 10), c.shade, 3);
        EXPECT_NEAR(grey(1000, 700), c.shade, 3);
        const Rgba panel = pixel(305, 205);
        EXPECT_EQ(panel.r, 255);
        EXPECT_EQ(panel.g, 0) << "the panel is not faded";
    }
    EXPECT_EQ(screen->state, ISpyStatistic::Shown);

    screen->FinishStatistic();
    fillScreen(0xFFFFFFFF);
    screen->Draw();
    EXPECT_EQ(pixel(312, 252).g, 255) << "the rule, by the widget's position";
    EXPECT_EQ(pixel(312, 252).r, 0);
    EXPECT_NEAR(grey(312, 262), 128, 3);
}

TEST_F(StatisticDrawing, OnAWideScreenBothStripsAreDarkenedToo)
{
    // A 1440 x 768 screen's shape: the 4:3 picture in the middle, 139
    // pixels of strip either side.
    beginFrameIn(0, 960, 512);
    send("show");
    screen->Update(1.0f);
    // The whole back buffer white, the strips included.
    BeginWideScreenDraw();
    dev->EnableTexturing(false);
    Render::PushColor(Color(255, 255, 255, 255));
    Render::DrawRect(IRect(-1000, -1000, 4000, 4000));
    Render::PopColor();
    dev->EnableTexturing(true);
    EndWideScreenDraw();
    screen->Draw();
    for (int x : {5, 130, 830, 955}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(grey(x, 256), 128, 3) << "darkened by half";
    }
    EXPECT_NEAR(grey(480, 400), 128, 3) << "as the picture is";
}

} // namespace
