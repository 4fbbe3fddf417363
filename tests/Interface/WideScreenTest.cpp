// Drawing beside the 4:3 picture, read back from the headless device: the
// side strips of a full screen wider than the virtual one, the side-bar
// pictures, and the game's solid rectangle, whose colour counts twice.
#include <gtest/gtest.h>

#include "App/GameTypeCreators.h"
#include "InterfaceTestSupport.h"
#include "Interface/HelpWindow.h"
#include "Interface/SolidRect.h"
#include "Interface/WideScreen.h"
#include "Render/Primitives.h"

namespace {

// Back buffers that fit in the test window: 960 x 512 has the aspect of a
// 1440 x 768 screen (strip m = 208 units), 1024 x 576 is 16:9 (m = 170.7).
struct Screen
{
    int windowed, width, height;
};
constexpr Screen kAs1440x768{0, 960, 512};
constexpr Screen kSixteenByNine{0, 1024, 576};

class WideScreenDrawing : public DeviceTest
{
protected:
    void SetUp() override { ASSERT_TRUE(dev && dev->gl().isReady()); }
    void TearDown() override
    {
        end();
        dev->Reset(1, kScreenWidth, kScreenHeight);
    }

    // A black frame over the whole back buffer of that mode, in 2D; the
    // frame before ends first.
    void start(const Screen& s)
    {
        end();
        open = true;
        height = s.height;
        dev->Reset(s.windowed, s.width, s.height);
        dev->SetColorArgb(0xFFFFFFFF);
        dev->SetAlphaTest(0);
        dev->SetBlendMode(0);
        dev->SetFullViewport();
        dev->BeginFrame();
        dev->SetScreenViewport();
        dev->Begin2D();
        Render::device = dev.get();
    }
    void end()
    {
        if (open)
            dev->End2D();
        open = false;
    }
    // Back-buffer pixel, y from the bottom.
    Rgb at(int x, int y) const
    {
        std::vector<uint8_t> p;
        if (!dev->ReadPixels(x, height - 1 - y, 1, 1, p))
            return {-1, -1, -1};
        return {p[2], p[1], p[0]};
    }
    static void fill(const IRect& r, const Color& c)
    {
        dev->EnableTexturing(false);
        Render::PushColor(c);
        Render::DrawRect(r);
        Render::PopColor();
        dev->EnableTexturing(true);
    }

    // The bars: left red for its first 37 columns and green after, right
    // green and red for its last 37, so that only a 1.875 screen shows the red.
    static void fileBars()
    {
        FileDevicePicture(*dev, "LeftBar", 208, 64, [](int x, int) { return x < 37 ? 0xFFFF0000u : 0xFF00FF00u; });
        FileDevicePicture(*dev, "RightBar", 208, 64,
                          [](int x, int) { return x >= 171 ? 0xFFFF0000u : 0xFF00FF00u; });
    }

    int height = kScreenHeight;
    bool open = false;
};

const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};

TEST_F(WideScreenDrawing, WithoutAWiderFullScreenNothingChanges)
{
    for (const Screen& s : {Screen{1, 1024, 768}, Screen{1, 960, 512}, Screen{0, 1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.windowed) + " " + std::to_string(s.width) + "x" + std::to_string(s.height));
        start(s);
        EXPECT_FALSE(IsWideScreen());
        BeginWideScreenDraw();
        fill(IRect(0, 0, 30, 30), Color(255, 0, 0));
        DrawWideScreenBars();
        EndWideScreenDraw();
        EXPECT_EQ(at(2, 2), kRed) << "the picture's corner stays at the buffer's corner";
    }
}

TEST_F(WideScreenDrawing, TheStripsAreMUnitsWideAndEndDrawBringsThePictureBack)
{
    start(kAs1440x768);
    ASSERT_TRUE(IsWideScreen());
    BeginWideScreenDraw();
    fill(IRect(-208, 0, 208, 768), Color(255, 0, 0));
    fill(IRect(1024, 0, 208, 768), Color(0, 255, 0));
    EndWideScreenDraw();
    fill(IRect(0, 0, 1024, 768), Color(0, 0, 255));
    // 208 units are 138.7 of the 960 pixels; the picture fills the rest.
    for (int y : {0, 255, 511}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(at(0, y), kRed);
        EXPECT_EQ(at(137, y), kRed);
        EXPECT_EQ(at(140, y), kBlue);
        EXPECT_EQ(at(818, y), kBlue);
        EXPECT_EQ(at(823, y), kGreen);
        EXPECT_EQ(at(959, y), kGreen);
    }
}

TEST_F(WideScreenDrawing, TheBarsFillA1440x768ScreensStripsAndOverhangNarrowerOnes)
{
    fileBars();
    start(kAs1440x768);
    DrawWideScreenBars();
    EXPECT_EQ(at(0, 5), kRed);
    EXPECT_EQ(at(30, 5), kGreen);
    EXPECT_EQ(at(137, 5), kGreen);
    EXPECT_EQ(at(140, 5), kBlack) << "nothing over the picture";
    EXPECT_EQ(at(823, 5), kGreen);
    EXPECT_EQ(at(959, 5), kRed);

    // 16:9: the strip is 170.7 units, so each bar's outer 37.3 units are cut off.
    start(kSixteenByNine);
    DrawWideScreenBars();
    EXPECT_EQ(at(0, 5), kGreen);
    EXPECT_EQ(at(126, 5), kGreen);
    EXPECT_EQ(at(130, 5), kBlack);
    EXPECT_EQ(at(1023, 5), kGreen);
}

TEST_F(WideScreenDrawing, ASolidRectsColourCountsTwiceAndPaintsTheStrips)
{
    const struct
    {
        const char* color;
        int grey;
    } cases[] = {{"", 255}, {"<color a='128'/>", 64}, {"<color r='200' g='200' b='200'/>", 157}, {"<color a='0'/>", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        start(kAs1440x768);
        XmlText xml(std::string("<SolidRect name='veil'>") + c.color +
                    "<rectangle x='500' y='300' width='20' height='20'/></SolidRect>");
        std::unique_ptr<GUI::Widget> veil(CreateGameWidget<SolidRect>(xml.root()));
        veil->DrawTree();
        // The rectangle at (510, 310) is pixel (138.7 + 340, 206.7); the strips
        // run the whole height, whatever the rectangle.
        for (const auto& p : {std::make_pair(479, 206), std::make_pair(10, 5), std::make_pair(10, 500),
                              std::make_pair(950, 250)}) {
            SCOPED_TRACE(std::to_string(p.first) + "," + std::to_string(p.second));
            EXPECT_TRUE(near(at(p.first, p.second), {c.grey, c.grey, c.grey}, 2));
        }
        EXPECT_EQ(at(300, 100), kBlack) << "beside the rectangle";
    }
}

// Without its help file the overlay shows no pictures, so its darkening is
// the strips' bars alone.
TEST_F(WideScreenDrawing, TheHelpOverlayDarkensTheStripsAtHalfItsFade)
{
    WorkingFolder noHelpFile;
    HelpWindow help("help", static_cast<const Core::XmlNode*>(nullptr));
    help.AcceptMessage(Message("Init"));
    help.AcceptMessage(Message("Init"));
    help.Update(0.2f);
    start(kAs1440x768);
    BeginWideScreenDraw();
    fill(IRect(-208, 0, 1440, 768), Color(255, 255, 255));
    EndWideScreenDraw();
    help.DrawTree();
    // Fade 0.6: the bars' half alpha makes 0.3 of black.
    for (const auto& p : {std::make_pair(5, 5), std::make_pair(130, 500), std::make_pair(830, 250),
                          std::make_pair(955, 10)}) {
        SCOPED_TRACE(std::to_string(p.first) + "," + std::to_string(p.second));
        EXPECT_TRUE(near(at(p.first, p.second), {179, 179, 179}));
    }
    EXPECT_EQ(at(480, 250), (Rgb{255, 255, 255})) << "nothing over the picture";
}

TEST(SolidRectKeys, OnlyColourAndRectangleInDocumentOrderAndItNeverMoves)
{
    XmlText xml("<SolidRect name='veil' visible='false' freeze='false'>"
                "<color r='10' g='20' b='30' a='40'/><position x='300' y='300'/>"
                "<rectangle x='1' y='2' width='3' height='4'/><color g='99'/>"
                "<rectangle x='5' y='6' width='7'/></SolidRect>");
    std::unique_ptr<GUI::Widget> veil(CreateGameWidget<SolidRect>(xml.root()));
    EXPECT_EQ(veil->name, "veil");
    EXPECT_TRUE(veil->visible);
    EXPECT_TRUE(veil->freeze);
    EXPECT_TRUE(veil->isStatic);
    const Color c = veil->getColor();
    EXPECT_EQ((std::vector<int>{c.red, c.green, c.blue, c.alpha}), (std::vector<int>{255, 99, 255, 255}))
        << "the later colour, its missing channels 255";
    EXPECT_EQ(veil->rectangle, IRect(5, 6, 7, 0));
    EXPECT_FALSE(veil->MouseDown(IPoint(6, 6))) << "static: no press";
}

} // namespace
