// The hanging signs of the extras menu, fed through the engine's input
// state: deaf until they have appeared, a click only when both press and
// release fall on them, the hover sound per entry, ropes that never rest,
// the tilt of two ropes, the net and the glint.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Core/MessageManager.h"
#include "Extras/ExtrasIcon.h"
#include "Extras/ExtrasSetka.h"
#include "Extras/IconsLayerWithBlick.h"
#include "ExtrasTestSupport.h"
#include "Support/ToneSamples.h"
#include "math/Random.h"

namespace {

// The four solid colours lie far enough apart for one pixel to tell which picture was drawn there.
// Red and blue of sign and net differ by 160 and 180, well beyond the tolerance of 40 used where
// the mouse lights the sign.
constexpr Rgb kSign{200, 120, 40}, kRope{250, 250, 250}, kNet{40, 90, 220};
// The sign hangs from (500, 400): its main picture's frame lies left of and
// below the rope's end, its 100 x 60 layer at x 50 in that frame, so at
// rest the layer covers x 450..549, y 340..399.
constexpr int kX = 500, kY = 400;

// Type and x are the only things that vary, because the icon is expected to find its ropes by type
// and the two-rope test spreads them to x -20 and 20.
std::string Rope(const char* type, int x) { return std::string("<Item type='") + type + "' x='" + std::to_string(x) + "' y='0' textureId='SignRope'/>"; }

std::string SignXml(const std::string& ropes, const std::string& layers)
{
    return "<Item type='ExtrasIcon' name='Sign' x='" + std::to_string(kX) + "' y='" + std::to_string(kY) +
           "' mainTexture='SignMain'>" + ropes + layers + "</Item>";
}

const std::string kPlainLayer = "<Item type='ExtrasIcon_Layer' x='50' y='0' textureId='SignMain'/>";

class ExtrasIconTest : public ExtrasDeviceTest
{
protected:
    // This hides the base's static method of the same name, so the base has to be called by hand.
    // If that call fails fatally, the assertion returns here and no picture is made.
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(ExtrasDeviceTest::SetUpTestSuite());
        SolidPicture("SignMain", 100, 60, kSign);
        SolidPicture("SignRope", 6, 80, kRope);
        // Only 6 pixels wide: as a layer at x 50 it covers about x 450..455 of the sign's
        // 100-pixel frame and leaves the rest empty.
        SolidPicture("SignPost", 6, 60, kRope);
        SolidPicture("SignNet", 96, 54, kNet);
        // With the counts expected below, both nets fit cells 12 wide and 9 high, remainders
        // dropped: 96 x 54 gives 8 columns and 6 rows, 1300 x 1000 gives 108 and 111.
        SolidPicture("SignHugeNet", 1300, 1000, kNet);
    }
    void SetUp() override
    {
        ExtrasDeviceTest::SetUp();
        // A fixed seed makes the ropes' random start the same on every run.
        math::SeedRandom(11);
    }

    // The parsed text dies when this returns, so the icon must have taken all it needs from the
    // XML by the end of its constructor.
    static std::unique_ptr<ExtrasIcon> make(const std::string& xml)
    {
        XmlText text(xml);
        return std::make_unique<ExtrasIcon>(text.root(), nullptr);
    }
    // The single Update after Appear is needed: until then the sign ignores the mouse, and tests
    // that click or hover would see nothing.
    static std::unique_ptr<ExtrasIcon> shownSign(const std::string& layers = kPlainLayer)
    {
        auto icon = make(SignXml(Rope("ExtrasIcon_Rope1", 0), layers));
        icon->Appear();
        icon->Update(0.01f);
        return icon;
    }
    static void move(ExtrasIcon& icon, int x, int y) { icon.MouseMove(MouseAt(x, y)); }
    // The press and the release take their position from the input state, so each needs its own
    // move first. Without the second move the release would fall where the press did.
    static void click(ExtrasIcon& icon, IPoint down, IPoint up)
    {
        move(icon, down.x, down.y);
        icon.MouseDown(Core::inputState.GetMousePos());
        move(icon, up.x, up.y);
        icon.MouseUp(Core::inputState.GetMousePos());
    }
};

// The same click is made in three states: before Appear, after Appear without an Update, and after
// one Update. Only the last may report.
TEST_F(ExtrasIconTest, BeforeAppearingOnlyTheRopeDrawsAndTheSignIsDeafEvenInTheFrameOfAppear)
{
    auto icon = make(SignXml(Rope("ExtrasIcon_Rope1", 0), kPlainLayer));
    clear();
    icon->Draw();
    EXPECT_TRUE(near(pixel(kX + 2, kY + 40), kRope)) << "the rope hangs from the start";
    EXPECT_TRUE(near(pixel(kX, kY - 30), {0, 0, 0})) << "the sign's layer is hidden";
    click(*icon, {kX, kY - 30}, {kX, kY - 30});
    EXPECT_FALSE(icon->IsUnderMouse());
    EXPECT_TRUE(TakeReports().empty());

    icon->Appear();
    click(*icon, {kX, kY - 30}, {kX, kY - 30});
    EXPECT_FALSE(icon->IsUnderMouse()) << "deaf until its layers were updated once";
    EXPECT_TRUE(TakeReports().empty());

    icon->Update(0.01f);
    click(*icon, {kX, kY - 30}, {kX, kY - 30});
    EXPECT_TRUE(icon->IsUnderMouse());
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"Sign/press"});
    clear();
    icon->Draw();
    EXPECT_TRUE(near(pixel(kX, kY - 30), kSign, 40)) << "shown (lit a little under the mouse)";
}

TEST_F(ExtrasIconTest, OnlyAPressAndAReleaseBothOnTheSignSendPress)
{
    auto icon = shownSign();
    const IPoint on(kX, kY - 30), off(kX + 200, kY - 30);
    // TakeReports also empties the list, so each case counts only its own messages.
    struct Case
    {
        IPoint down, up;
        bool sends;
    };
    // The order matters: a press left over from the first case (on, off) would wrongly send in the
    // second (off, on).
    for (Case c : {Case{on, off, false}, Case{off, on, false}, Case{off, off, false}, Case{on, on, true}}) {
        click(*icon, c.down, c.up);
        EXPECT_EQ(TakeReports().size(), c.sends ? 1u : 0u) << c.down.x << " to " << c.up.x;
        EXPECT_FALSE(icon->pressed);
    }
    // Transparent parts of the main picture's frame are not the sign.
    auto post = shownSign("<Item type='ExtrasIcon_Layer' x='50' y='0' textureId='SignPost'/>");
    // x 500 lies inside the 100-pixel frame but beyond the post, which ends near x 455; the next
    // click, at x 453, hits it.
    click(*post, on, on);
    EXPECT_TRUE(TakeReports().empty());
    click(*post, {kX - 47, kY - 30}, {kX - 47, kY - 30});
    EXPECT_EQ(TakeReports().size(), 1u);
}

TEST_F(ExtrasIconTest, AMouseIgnoringLayerNeverCountsAsTheSign)
{
    auto icon = shownSign("<Item type='ExtrasIcon_Layer' x='50' y='0' textureId='SignMain' mouseIgnore='true'/>");
    click(*icon, {kX, kY - 30}, {kX, kY - 30});
    EXPECT_FALSE(icon->IsUnderMouse());
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(ExtrasIconTest, TheHoverSoundPlaysOncePerEntry)
{
    ASSERT_TRUE(RegisterTone("ButtonOnMouseBonus", 20.0));
    auto icon = shownSign();
    // Voices already listed are subtracted, so only those started by this test count. The
    // difference is unsigned and would wrap to a huge number if voices dropped out of the list
    // meanwhile.
    const std::size_t before = VoiceIds().size();
    const auto played = [&] { return VoiceIds().size() - before; };
    move(*icon, kX, kY - 30);
    EXPECT_EQ(played(), 1u);
    move(*icon, kX + 10, kY - 20);
    move(*icon, kX - 10, kY - 40);
    EXPECT_EQ(played(), 1u) << "moving inside plays nothing more";
    move(*icon, kX + 300, kY);
    EXPECT_EQ(played(), 1u);
    move(*icon, kX, kY - 30);
    EXPECT_EQ(played(), 2u) << "entering again plays it again";
    // Stops every listed voice, so that none plays on into the next test.
    for (int id : VoiceIds())
        MM::Manager::Instance().StopSample(id);
}

TEST_F(ExtrasIconTest, ARopeLeftAloneKeepsSwingingForEver)
{
    auto icon = shownSign();
    ExtrasIconRope& rope = *icon->rope1;
    // Puts the rope exactly in the middle and almost still, the one state from which it could come
    // to rest.
    rope.swing = 0.0f;
    rope.swingVelocity = 0.1f;
    icon->Update(0.001f);
    EXPECT_FLOAT_EQ(std::fabs(rope.swingVelocity), 2.0f) << "lifted as it passes the middle slowly";
    float largest = 0.0f;
    int turns = 0;
    float last = rope.swing;
    // 6000 steps of 0.02 make 120 seconds. Only the last 999 steps, about 20 seconds, are judged,
    // so the swing at the start cannot pass the test.
    for (int i = 0; i < 6000; ++i) {
        icon->Update(0.02f);
        if (i > 5000) {
            largest = std::max(largest, std::fabs(rope.swing));
            // Adds one whenever the swing changed sign since the step before; two or more show a
            // real swing to and fro, not a rope stuck to one side.
            turns += (last < 0.0f) != (rope.swing < 0.0f);
        }
        last = rope.swing;
    }
    EXPECT_GT(largest, 1.0f) << "still swinging after two minutes";
    EXPECT_GE(turns, 2);
}

TEST_F(ExtrasIconTest, MovesUnderFivePixelsPushNothingAndLongerOnesPushTheRope)
{
    auto icon = shownSign();
    ExtrasIconRope& rope = *icon->rope1;
    move(*icon, kX - 20, kY - 30);
    ASSERT_TRUE(icon->IsUnderMouse());
    // Read after the entering move, so that whatever entering does to the rope is left out. No
    // Update follows, so only the mouse can change the velocity.
    const float resting = rope.swingVelocity;
    move(*icon, kX - 16, kY - 30);
    // This step is (3, 3), about 4.2 pixels. Both steps together lead 7.6 pixels away from the
    // entry point, so short moves must not add up to a push.
    move(*icon, kX - 13, kY - 27);
    EXPECT_FLOAT_EQ(rope.swingVelocity, resting) << "4 and 4.2 pixels";
    move(*icon, kX - 3, kY - 27);
    const float pushed = rope.swingVelocity;
    EXPECT_NE(pushed, resting) << "10 pixels to the right";
    move(*icon, kX - 13, kY - 27);
    EXPECT_NE(rope.swingVelocity, pushed) << "and back";
}

TEST_F(ExtrasIconTest, TwoRopesInStepTiltTheSignByHalfWhatOneRopeDoes)
{
    math::SeedRandom(5);
    auto one = make(SignXml(Rope("ExtrasIcon_Rope1", 0), kPlainLayer));
    // Seeding again with the same number gives both signs the same starting velocity; otherwise
    // their angles could not be compared.
    math::SeedRandom(5);
    auto two = make(SignXml(Rope("ExtrasIcon_Rope1", -20) + Rope("ExtrasIcon_Rope2", 20), kPlainLayer));
    ASSERT_EQ(two->ropeMode, 2);
    EXPECT_EQ(two->rope1->swingVelocity, two->rope2->swingVelocity) << "one velocity for both";
    EXPECT_EQ(one->rope1->swingVelocity, two->rope1->swingVelocity);
    // Neither sign has appeared: the ropes swing and tilt it all the same. Both get 30 equal
    // steps, 0.6 seconds.
    for (auto* icon : {one.get(), two.get()})
        for (int i = 0; i < 30; ++i)
            icon->Update(0.02f);
    // Without this guard two signs hanging straight would pass, as 0 is half of 0.
    ASSERT_GT(std::fabs(one->angle), 0.5f);
    EXPECT_NEAR(two->angle, one->angle / 2.0f, 1e-4f);
    EXPECT_NEAR(two->hangOffset.x - one->hangOffset.x, 0.0f, 3.0f) << "hung from the ropes' middle";
}

TEST_F(ExtrasIconTest, ASignWithoutItsFirstRopeIsLoggedAndHangsStraight)
{
    GlobalLogCapture log;
    auto icon = make(SignXml(Rope("ExtrasIcon_Rope2", 0), kPlainLayer));
    EXPECT_NE(log.logged().find("has no \"ExtrasIcon_Rope1\""), std::string::npos);
    icon->Appear();
    icon->Update(0.01f);
    EXPECT_EQ(icon->angle, 0.0f);
    // A sign hung from its rope covers y 340..399 at rest, so a click at (550, 430) would miss it;
    // it hits only because no rope carries this one.
    click(*icon, {kX + 50, kY + 30}, {kX + 50, kY + 30});
    EXPECT_EQ(TakeReports().size(), 1u) << "its picture stands on its place";
}

// Sweeps the mouse across the net's sign for a few seconds.
void Sweep(ExtrasIcon& icon)
{
    for (int i = 0; i < 200; ++i) {
        // x runs from 455 to 545 in steps of 10, then jumps back 90. Each step exceeds the five
        // pixels a push needs, and all points lie on the sign at rest.
        icon.MouseMove(MouseAt(kX - 45 + (i % 10) * 10, kY - 30));
        icon.Update(0.02f);
    }
}

TEST_F(ExtrasIconTest, ANetBlockedFromRowZeroNeverMovesAndAFreeOneRipples)
{
    struct Case
    {
        // Begins with a space because it is pasted straight behind the textureId attribute.
        const char* blockUpper;
        bool moves;
    };
    for (Case c : {Case{" blockUpper='0'", false}, Case{"", true}}) {
        auto icon = shownSign(kPlainLayer + "<Item type='ExtrasIcon_Setka' x='52' y='3' textureId='SignNet'" +
                              c.blockUpper + "/>");
        // The net comes last in the XML and is therefore the last layer.
        auto* net = dynamic_cast<ExtrasSetka*>(icon->layers.back().get());
        ASSERT_NE(net, nullptr);
        EXPECT_EQ(net->rows, 6);
        EXPECT_EQ(net->cols, 8);
        // A copy, not a reference, since the sweep changes the net's own points.
        const std::vector<FPoint> start = net->points;
        Sweep(*icon);
        float moved = 0.0f;
        // The furthest any node ends up from its start, as |dx| + |dy|; a free net must exceed
        // 0.5.
        for (std::size_t i = 0; i < start.size(); ++i)
            moved = std::max(moved, std::fabs(net->points[i].x - start[i].x) + std::fabs(net->points[i].y - start[i].y));
        EXPECT_EQ(moved > 0.5f, c.moves) << c.blockUpper << " moved " << moved;
        // Rows count upwards and hold cols + 1 nodes each, so with 6 rows and 8 columns the top
        // row is the nodes 54..62. Only their height is compared.
        for (int j = 0; j <= net->cols; ++j)
            EXPECT_EQ(net->point(net->rows, j).y, start[std::size_t(net->rows * (net->cols + 1) + j)].y)
                << "the top row stays";
    }
}

TEST_F(ExtrasIconTest, ANetLargerThanTheAuthoredLimitIsLoggedAndStaysWithinItsOwnNodes)
{
    GlobalLogCapture log;
    auto icon = shownSign(kPlainLayer + "<Item type='ExtrasIcon_Setka' x='0' y='0' textureId='SignHugeNet'/>");
    auto& net = dynamic_cast<ExtrasSetka&>(*icon->layers.back());
    EXPECT_NE(log.logged().find("more than 100"), std::string::npos);
    // Both counts stay above the limit, so the limit only logs and does not clamp. The nodes are
    // one more each way: 112 x 109.
    EXPECT_EQ(net.rows, 111);
    EXPECT_EQ(net.cols, 108);
    EXPECT_EQ(net.points.size(), 112u * 109u);
    Sweep(*icon);
    clear();
    icon->Draw();
    EXPECT_TRUE(near(pixel(kX, kY - 30), kNet, 40));
}

TEST_F(ExtrasIconTest, TheGlintFirstShowsWithinTwentySecondsLastsTwoAndReturnsEveryTwelve)
{
    XmlText text("<Item type='IconsLayerWithBlick' x='0' y='0' textureId='SignMain'/>");
    for (unsigned seed : {1u, 2u, 3u}) {
        math::SeedRandom(seed);
        IconsLayerWithBlick layer(text.root(), nullptr);
        layer.Show();
        EXPECT_GE(layer.blickTime, -20.0f);
        EXPECT_LT(layer.blickTime, 0.0f);
        const float wait = -layer.blickTime;
        std::vector<float> starts, ends;
        bool on = false;
        // 6000 steps of 0.01 make 60 seconds. Even after the longest wait of 20 the glint starts
        // at about 20, 32 and 44, which gives the three starts needed.
        for (int i = 1; i <= 6000; ++i) {
            layer.Update(0.01f);
            // A negative time is the wait still left; from zero on the glint shows. Each change of
            // sign is noted as a start or an end.
            const bool now = layer.blickTime >= 0.0f;
            if (now != on)
                (now ? starts : ends).push_back(float(i) * 0.01f);
            on = now;
        }
        // Guards the indexing below: three starts also mean that at least one end was noted.
        ASSERT_GE(starts.size(), 3u);
        EXPECT_NEAR(starts[0], wait, 0.011f);
        EXPECT_NEAR(ends[0] - starts[0], 2.0f, 0.02f);
        EXPECT_NEAR(starts[1] - starts[0], 12.0f, 0.02f);
        EXPECT_NEAR(starts[2] - starts[1], 12.0f, 0.02f);
    }
}

} // namespace
