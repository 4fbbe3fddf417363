// The shop's banner and the design slot's padlock: the banner's cycle of
// rest, slide out, change and slide in, its pictures never repeating, the
// hover that stops its clock and the click that opens its link once; the
// padlock's kick, its speed limit, its settling to rest and its longest time
// step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sys/stat.h>

#include "Platform/ScratchFolder.h"
#include "Platform/Shell.h"
#include "Platform/Time.h"
#include "Core/GlobalLogCapture.h"
#include "ShopTestSupport.h"
#include "Shop/Banner.h"
#include "Shop/BannerPanel.h"
#include "Shop/Lock.h"
#include "Support/ScopedGameInfo.h"
#include "math/Random.h"

namespace {

// Builds a banner at (100, 50) whose pictures have the ids link0, link1 and so on, the same keys
// the link test stores its addresses under. An empty type leaves the attribute out altogether.
std::string BannerXml(int pictures, const std::string& type = "")
{
    std::string xml = "<Banner x=\"100\" y=\"50\" tex=\"bannerFrame\"" +
                      (type.empty() ? std::string() : " type=\"" + type + "\"") + "><shift x=\"-4\" y=\"-6\"/>";
    for (int i = 0; i < pictures; ++i)
        xml += "<Img id=\"link" + std::to_string(i) + "\" tex=\"bannerPic\"/>";
    return xml + "</Banner>";
}

class BannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FilePicture("bannerPic", 120, 80);
        FilePicture("bannerFrame", 130, 90);
        // A fixed seed makes the random choices the same on each run.
        math::SeedRandom(7);
    }
    static std::unique_ptr<Banner> make(const std::string& xml)
    {
        // The XML text is destroyed when this returns, so the banner has to have taken what it
        // needs from it by then.
        XmlText text(xml);
        return Banner::Load(text.root());
    }
    // Updates until the banner rests again after a change of picture.
    static void cycle(Banner& banner)
    {
        // The first loop waits for the rest to end, the second for the next rest to begin; one
        // loop alone would stop at once on a resting banner. Each gives up after 100 steps of 0.1
        // s, ten seconds, which is longer than the full rest, so a stuck banner fails the caller's
        // check instead of hanging.
        for (int i = 0; i < 100 && banner.GetState() == Banner::Showing; ++i)
            banner.Update(0.1f);
        for (int i = 0; i < 100 && banner.GetState() != Banner::Showing; ++i)
            banner.Update(0.1f);
    }

    ScopedGameInfo game;
};

TEST_F(BannerTest, TwoPicturesAlternateAndThreeNeverRepeat)
{
    auto two = make(BannerXml(2));
    ASSERT_NE(two, nullptr);
    for (int i = 0; i < 6; ++i) {
        const int before = two->GetCurrent();
        cycle(*two);
        // With indices 0 and 1, 1 - before is the other picture.
        EXPECT_EQ(two->GetCurrent(), 1 - before) << i;
    }

    auto three = make(BannerXml(3));
    std::set<int> seen{three->GetCurrent()};
    for (int i = 0; i < 30; ++i) {
        const int before = three->GetCurrent();
        cycle(*three);
        EXPECT_NE(three->GetCurrent(), before) << i;
        seen.insert(three->GetCurrent());
    }
    // Differing from the last picture would also hold for two pictures taking turns; the set shows
    // that the third gets its turn within 30 cycles.
    EXPECT_EQ(seen.size(), 3u);

    auto one = make(BannerXml(1));
    cycle(*one);
    EXPECT_EQ(one->GetCurrent(), 0) << "a single picture slides out and back";
}

TEST_F(BannerTest, ItRestsEightSecondsSlidesToTheLeftAndBackAndStopsWhileHovered)
{
    auto banner = make(BannerXml(2, "up"));
    EXPECT_EQ(banner->GetAway(), FPoint(-130, 50)) << "any type but \"right\" leaves to the left";
    // 79 updates of 0.1 s make 7.9 s, just short of the eight second rest.
    for (int i = 0; i < 79; ++i)
        banner->Update(0.1f);
    EXPECT_EQ(banner->GetState(), Banner::Showing);

    EXPECT_TRUE(banner->MouseMove(IPoint(150, 100)));
    // Five more seconds would end the rest many times over if the clock ran on.
    for (int i = 0; i < 50; ++i)
        banner->Update(0.1f);
    EXPECT_EQ(banner->GetState(), Banner::Showing) << "the hover holds the clock";
    // The x of 100 lies exactly on the banner's left edge, which counts as outside. This move also
    // ends the hover, so the clock goes on from 7.9 s and the next 0.2 s takes it past eight.
    EXPECT_FALSE(banner->MouseMove(IPoint(100, 100))) << "the box is strict";
    banner->Update(0.2f);
    EXPECT_EQ(banner->GetState(), Banner::SlidingOut);

    banner->Update(0.25f);
    // The way out is 230 long, from x 100 to -130. At 0.45 of it the banner stands at 100 - 103.5
    // = -3.5.
    EXPECT_NEAR(banner->GetPosition().x, 100.0f - 230.0f * 0.45f, 0.01f);
    banner->Update(0.5f);
    EXPECT_EQ(banner->GetState(), Banner::Changing);
    EXPECT_EQ(banner->GetPosition(), FPoint(-130, 50));
    // The change has a state of its own, which even a very short update leaves.
    banner->Update(0.01f);
    EXPECT_EQ(banner->GetState(), Banner::SlidingIn);
    banner->Update(0.6f);
    EXPECT_EQ(banner->GetState(), Banner::Showing);
    EXPECT_EQ(banner->GetPosition(), FPoint(100, 50));
    // Its next rest starts at one second: seven more to go.
    for (int i = 0; i < 69; ++i)
        banner->Update(0.1f);
    EXPECT_EQ(banner->GetState(), Banner::Showing);
    // One second at the start plus 69 updates of 0.1 s is 7.9 s; this step passes eight.
    banner->Update(0.2f);
    EXPECT_EQ(banner->GetState(), Banner::SlidingOut);
}

TEST_F(BannerTest, ABannerWithoutPicturesIsLoggedAndNotMadeAndAPanelLeavesItOut)
{
    GlobalLogCapture log;
    EXPECT_EQ(make(BannerXml(0)), nullptr);
    EXPECT_NE(log.logged().find("without any \"Img\""), std::string::npos);

    // The panel gets one banner without pictures and one with two, and keeps only the second.
    XmlText text(PanelXml("0", "in", BannerXml(0) + BannerXml(2)));
    BannerPanel panel(nullptr, text.root());
    EXPECT_EQ(panel.Banners().size(), 1u);
    EXPECT_FALSE(panel.MouseDown(IPoint(150, 100)));
}

// The shell launcher is a script that appends each link it is given.
class BannerLinkTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        // The path has to be set before the script is written, because the script's text contains
        // it. The script prints each argument on a line of its own and appends, so a second launch
        // would show as a further line.
        record = root / "links.txt";
        const std::string script =
            root.write("recorder.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + record + "\"\n");
        // The launcher is run as a program, so the file needs its execute permission.
        ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
        Platform::SetShellLauncher(script);
        for (int i = 0; i < 3; ++i)
            game.info.links["link" + std::to_string(i)] = "https://example.org/farm" + std::to_string(i);
    }
    void TearDown() override { Platform::SetShellLauncher(""); }

    // The script writes the file in its own time, so this polls for it, up to 300 times with 10 ms
    // between, about three seconds. Line ends are counted, so a half written line is not taken for
    // a link. When the time is up it returns what is there, and the caller's comparison shows the
    // difference.
    std::string waitForLines(std::size_t lines)
    {
        std::string text;
        for (int i = 0; i < 300; ++i) {
            text = testsupport::readFile(record);
            if (std::size_t(std::count(text.begin(), text.end(), '\n')) >= lines)
                break;
            Platform::SleepMs(10);
        }
        return text;
    }

    testsupport::ScratchFolder root;
    std::string record;
};

TEST_F(BannerLinkTest, AClickOnTheHoveredBannerOpensItsLinkOnceThroughTheBannerPanelAndItMovesOnWhenLeft)
{
    XmlText text(PanelXml("0", "in", BannerXml(3)));
    BannerPanel panel(nullptr, text.root());
    Banner& banner = *panel.Banners().front();
    // No move has come before this click, so the banner is not hovered yet and nothing may open,
    // although the point lies inside it.
    panel.MouseUp(IPoint(150, 100));
    panel.MouseMove(IPoint(150, 100));
    ASSERT_TRUE(banner.IsHovered());
    panel.MouseUp(IPoint(150, 100));
    EXPECT_EQ(waitForLines(1), "https://example.org/farm" + std::to_string(banner.GetCurrent()) + "\n");

    // The pointer has to leave first, since a hover holds the clock. Then 0.01 s is enough to
    // start the slide, far less than a rest would need.
    panel.MouseMove(IPoint(10, 10));
    panel.MouseUp(IPoint(10, 10));
    panel.Update(0.01f, true);
    EXPECT_EQ(banner.GetState(), Banner::SlidingOut) << "the click ended its rest";

    panel.SetStateNow("out");
    panel.MouseMove(IPoint(150, 100));
    panel.MouseUp(IPoint(150, 100));
    // One line is already in the file, so waitForLines(1) would return at once. The pause gives an
    // unwanted second launch time to write its line.
    Platform::SleepMs(200);
    EXPECT_EQ(waitForLines(1), "https://example.org/farm" + std::to_string(banner.GetCurrent()) + "\n")
        << "one link only: the unhovered click and the panel out open nothing";

    panel.Reset();
    EXPECT_EQ(banner.GetState(), Banner::Showing);
    EXPECT_EQ(banner.GetPosition().x, 100.0f);
}

// The speed limits hold in both directions. A kick of 9 is cut to 7, and at 7 the next one is
// ignored. From rest, -3 and -3 add up to -6, because 3 is still below four; the third is ignored
// at 6.
TEST(LockTest, AKickSwingsAtMostAtSevenAndOnlyWhileSlowerThanFour)
{
    Lock lock;
    lock.Init();
    lock.Kick(9.0f);
    EXPECT_FLOAT_EQ(lock.GetVelocity(), 7.0f);
    lock.Kick(-2.0f);
    EXPECT_FLOAT_EQ(lock.GetVelocity(), 7.0f) << "still swinging fast";

    Lock back;
    back.Init();
    back.Kick(-3.0f);
    back.Kick(-3.0f);
    EXPECT_FLOAT_EQ(back.GetVelocity(), -6.0f);
    back.Kick(-3.0f);
    EXPECT_FLOAT_EQ(back.GetVelocity(), -6.0f);

    for (int i = 0; i < 2000; ++i)
        lock.Update(0.02f);
    EXPECT_EQ(lock.GetAngle(), 0.0f);
    EXPECT_EQ(lock.GetVelocity(), 0.0f) << "it comes to rest";
}

TEST(LockTest, AfterOnePushItSwingsThenRestsAtZeroForGood)
{
    // Some of these pushes used to leave a swing of about 1.5 degrees going
    // for ever.
    for (float dt : {0.02f, 1.0f / 60.0f})
        for (float push : {1.5f, 2.0f, 5.0f, 5.5f, -3.0f, 7.0f, -7.0f}) {
            SCOPED_TRACE(testing::Message() << "push " << push << " every " << dt << " s");
            Lock lock;
            lock.Init();
            lock.Kick(push);
            float widest = 0.0f;
            float t = 0.0f;
            do {
                lock.Update(dt);
                t += dt;
                // Both values must be exactly zero to end the loop, since a swinging lock passes
                // through angle zero with speed left. The time limit ends it for a lock that never
                // settles.
                widest = std::max(widest, std::fabs(lock.GetAngle()));
            } while (t < 2.0f && (lock.GetAngle() != 0.0f || lock.GetVelocity() != 0.0f));
            EXPECT_GT(widest, 3.0f) << "it swings";
            EXPECT_LT(t, 2.0f) << "at rest within two seconds";
            // A further minute of frames, 3000 of them at 0.02 s, must not move the lock by even a
            // rounding error.
            for (int i = 0; i * dt < 60.0f; ++i) {
                lock.Update(dt);
                ASSERT_EQ(lock.GetAngle(), 0.0f) << "frame " << i << " after resting";
                ASSERT_EQ(lock.GetVelocity(), 0.0f);
            }
        }
}

TEST(LockTest, ALongFrameCountsAsAFifthOfASecond)
{
    Lock slow, capped;
    slow.Init();
    capped.Init();
    slow.Kick(5.0f);
    capped.Kick(5.0f);
    // Half a second is given to one lock and 0.2 s to the other; equal angle and speed show that
    // the rest of the long frame is dropped.
    slow.Update(0.5f);
    capped.Update(0.2f);
    EXPECT_FLOAT_EQ(slow.GetAngle(), capped.GetAngle());
    EXPECT_FLOAT_EQ(slow.GetVelocity(), capped.GetVelocity());
    EXPECT_FLOAT_EQ(capped.GetAngle(), 40.0f) << "5 x 0.2 x 40";
}

} // namespace
