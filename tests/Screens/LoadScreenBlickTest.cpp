// The load screen's glint: the band read back from the device over a grey
// backdrop for grids of one cell and of 4 x 3, its two passes, its sleep
// until "Loaded", its pauses, and a glint without its picture.
#include "LoadScreenTestSupport.h"

#include "Screens/LoadScreenBlick.h"

namespace {

constexpr uint32_t kGreyBackdrop = 0xFF808080u;

class LoadScreenBlickTest : public LoadScreenTest
{
protected:
    // On the white 60 x 40 "cloud" at (100, 100); the timing unless given:
    // a sweep a second, pauses of 2 to 3 s, half a second after loading.
    std::unique_ptr<LoadScreenBlick> glint(const std::string& grid,
                                           const std::string& timing = "time_scale=\"1\" pause_down=\"2\" "
                                                                       "pause_up=\"3\" pause_start=\"0.5\"")
    {
        xmls.push_back(std::make_unique<XmlText>("<Object type=\"Blick\" texID=\"cloud\" x=\"100\" y=\"100\" " +
                                                 timing + " " + grid + "/>"));
        return std::make_unique<LoadScreenBlick>(xmls.back()->root());
    }
    // The grey backdrop with the glint drawn over it.
    void drawOverGrey(LoadScreenBlick& g)
    {
        backdrop(kGreyBackdrop);
        g.Draw();
    }
    std::vector<std::unique_ptr<XmlText>> xmls;
};

TEST_F(LoadScreenBlickTest, TheBandLightsTheCornersItCrossesInEachPass)
{
    struct Case
    {
        int columns, rows;
        float progress;
        int real, add;
        int firstCorner, farCorner; // red read back; 128 is the backdrop
    };
    const Case cases[] = {
        {1, 1, 0.0f, 0, 255, 128, 128},            // not yet begun
        {1, 1, 1.0f / 12.0f, 0, 255, 255, 128},    // the band's peak on the first corner
        {1, 1, 7.0f / 12.0f, 0, 255, 128, 255},    // and on the far one
        {1, 1, 0.667f, 0, 255, 128, 128},          // past the picture: the invisible tail
        {4, 3, 0.667f, 0, 255, 128, 128},
        {4, 3, 0.02f, 0, 255, 218, 128},           // a faint start at the first corner
        {1, 1, 1.0f / 12.0f, 0, 0, 128, 128},      // no pass at all
        {1, 1, 1.0f / 12.0f, 100, 0, 178, 128},    // normal: a share of the way to white
        {1, 1, 1.0f / 12.0f, 60, 60, 218, 128},    // normal, then added
        {0, 3, 1.0f / 12.0f, 0, 255, 128, 128},    // no cells
        {4, 0, 1.0f / 12.0f, 0, 255, 128, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " at " << c.progress << ", real "
                                        << c.real << ", add " << c.add);
        auto g = glint("col=\"" + std::to_string(c.columns) + "\" row=\"" + std::to_string(c.rows) +
                       "\" alpha_real=\"" + std::to_string(c.real) + "\" alpha_add=\"" + std::to_string(c.add) +
                       "\"");
        g->progress = c.progress;
        drawOverGrey(*g);
        EXPECT_NEAR(pixel(100, 100).r, c.firstCorner, 8);
        EXPECT_NEAR(pixel(159, 139).r, c.farCorner, 8);
        EXPECT_EQ(dev->GetBlendMode(), 0);
    }
    // Early in a sweep over a grid only the first corner shines: the cell
    // beside it and the one above are still dark.
    auto g = glint("col=\"4\" row=\"3\"");
    g->progress = 0.02f;
    drawOverGrey(*g);
    EXPECT_NEAR(pixel(122, 101).r, 128, 3);
    EXPECT_NEAR(pixel(101, 122).r, 128, 3);
}

TEST_F(LoadScreenBlickTest, ADefaultGlintIsAFineGridAddedAtFullStrength)
{
    auto g = glint("");
    EXPECT_EQ(g->rows, 20);
    EXPECT_EQ(g->columns, 60);
    EXPECT_EQ(g->alphaNormal, 0);
    EXPECT_EQ(g->alphaAdditive, 255);
    EXPECT_TRUE(g->enabled);
    EXPECT_FLOAT_EQ(g->bound, 0.0f);
    EXPECT_EQ(logged().find("Blick"), std::string::npos);
}

TEST_F(LoadScreenBlickTest, AfterLoadedItWaitsItsPauseThenSweepsAndPausesBetweenSweeps)
{
    auto g = glint("");
    g->OnMessage(Message("Loaded"));
    EXPECT_FLOAT_EQ(g->progress, -0.5f);
    drawOverGrey(*g);
    EXPECT_NEAR(pixel(100, 100).r, 128, 3) << "nothing while the pause runs";

    run(*g, 0.1f, 5);
    EXPECT_NEAR(g->progress, 0.0f, 1e-5f);
    g->Update(0.25f);
    EXPECT_NEAR(g->progress, 0.25f, 1e-5f) << "one sweep a second";
    g->Update(0.8f);
    EXPECT_GE(g->progress, -3.0f);
    EXPECT_LE(g->progress, -2.0f) << "a pause between pause_down and pause_up";

    // Bounds the wrong way round still give a pause between them.
    auto reversed = glint("", "time_scale=\"1\" pause_down=\"3\" pause_up=\"2\" pause_start=\"0\"");
    reversed->Update(1.1f);
    EXPECT_GE(reversed->progress, -3.0f);
    EXPECT_LE(reversed->progress, -2.0f);
}

TEST_F(LoadScreenBlickTest, ASecondLoadedCutsOffASweepAndRestartsThePause)
{
    auto g = glint("");
    g->OnMessage(Message("Loaded"));
    g->Update(0.6f);
    EXPECT_NEAR(g->progress, 0.1f, 1e-5f);
    g->OnMessage(Message("Loaded"));
    EXPECT_FLOAT_EQ(g->progress, -0.5f);
    g->OnMessage(Message("TestMode"));
    EXPECT_FLOAT_EQ(g->progress, -0.5f) << "other messages leave it";
}

TEST_F(LoadScreenBlickTest, WithoutTimeScaleTheFirstCornerStaysFaintlyLitForGood)
{
    auto g = glint("col=\"1\" row=\"1\"", "time_scale=\"0\" pause_down=\"2\" pause_up=\"3\" pause_start=\"0.12\"");
    g->OnMessage(Message("Loaded"));
    run(*g, 0.05f, 3);
    const float stuck = g->progress;
    EXPECT_GT(stuck, 0.0f);
    EXPECT_LT(stuck, 0.05f);
    run(*g, 0.05f, 100);
    EXPECT_FLOAT_EQ(g->progress, stuck);
    drawOnly(*g);
    const int lit = pixel(100, 100).r;
    EXPECT_GT(lit, 100);
    EXPECT_LT(lit, 160);
    EXPECT_EQ(pixel(159, 139).r, 0);
}

TEST_F(LoadScreenBlickTest, AGlintWithoutItsPictureIsLoggedAndDrawsNothing)
{
    xmls.push_back(std::make_unique<XmlText>("<Object type=\"Blick\" texID=\"no_such_glint\" x=\"100\" y=\"100\"/>"));
    LoadScreenBlick g(xmls.back()->root());
    EXPECT_EQ(g.texture, nullptr);
    EXPECT_NE(logged().find("no_such_glint"), std::string::npos);
    EXPECT_NE(logged().find("\"time_scale\", \"pause_down\", \"pause_up\", \"pause_start\"; read as 0"),
              std::string::npos)
        << logged();
    g.progress = 1.0f / 12.0f;
    drawOverGrey(g);
    EXPECT_NEAR(pixel(100, 100).r, 128, 3);
}

} // namespace
