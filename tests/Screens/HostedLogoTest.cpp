// The title logo on the road it takes in the game: a widget on a layer of
// the screen owns it and hands on its frames and mouse moves, as the shop
// will; the mouse comes in through the engine's input state.
#include "LogoTestSupport.h"

#include "GUI/Widget.h"
#include "Screens/LogoBoard.h"

namespace {

// Owns a logo loaded at once and drives it, the way its owner in the game does.
class LogoHost : public GUI::Widget
{
public:
    LogoHost() : GUI::Widget("LogoHost") { logo.LoadSettings(); }
    void Update(float dt) override { logo.Update(dt); }
    void Draw() override { logo.Draw(); }
    void MouseMove(IPoint point) override { logo.MouseMove(point); }

    MainMenuLogo logo;
};

// A board 40 x 20 at (400, 400) on the screen that swings wide when pushed,
// and the caption resting centred on (300, 260).
const char* const kWideParams = "mouseK=\"0.01\" maxAngleSpeed=\"0.2\" frequency=\"1\" friction=\"0.3\" weight=\"5\"";
const char* const kCaption =
    "<LogoBlam x=\"300\" y=\"100\"><LeftCord x=\"275\" y=\"700\"/><OffsetLeftCord x=\"-25\" y=\"15\"/>"
    "<RightCord x=\"310\" y=\"700\"/><OffsetRightCord x=\"10\" y=\"15\"/><Params delay=\"0\"/>"
    "<Spline><key x=\"0\" y=\"160\"/><key x=\"0\" y=\"0\"/></Spline></LogoBlam>";

class HostedLogo : public LogoTest
{
protected:
    void SetUp() override
    {
        LogoTest::SetUp();
        WriteSettings(BoardLayer(300, 200, kWideParams), kRoot, std::string(kStillPath) + kCaption);
    }

    // Updates of dt on the screen, then one frame drawn.
    static void settle(LiveLayer& live, int n, float dt)
    {
        for (int i = 0; i < n; ++i)
            live.screen.Update(dt);
        clear();
        live.screen.Draw();
    }

    // Frames of dt on the screen, each drawn; the most red pixels seen in
    // row y between x0 and x1.
    int frames(LiveLayer& live, int n, float dt, int y = 397, int x0 = 380, int x1 = 460)
    {
        int most = 0;
        for (int i = 0; i < n; ++i) {
            live.screen.Update(dt);
            clear();
            live.screen.Draw();
            most = std::max(most, countNear(y, x0, x1, AsRgb(kRed)));
        }
        return most;
    }
};

TEST_F(HostedLogo, MouseMovesAcrossTheBoardSwingItOnTheScreen)
{
    LiveLayer live("MainMenu");
    LogoHost* host = live.add(new LogoHost());
    host->logo.Show();
    settle(live, 250, 0.02f);
    ASSERT_EQ(host->logo.state, MainMenuLogo::StateNormal);
    auto* board = dynamic_cast<LogoBoard*>(host->logo.layers.at(0).get());
    ASSERT_NE(board, nullptr);
    board->angle = board->angularSpeed = 0.0f;
    EXPECT_EQ(frames(live, 10, 0.02f), 0) << "at rest nothing hangs below the board";

    for (int x = 405; x <= 435; x += 5) {
        live.move(x, 410);
        frames(live, 1, 0.02f);
    }
    EXPECT_GT(board->angle, 0.0f) << "pushed to the right: it turns counter-clockwise";
    EXPECT_GT(frames(live, 60, 0.02f), 3) << "its left corner swings down below where it rested";
}

TEST_F(HostedLogo, TheCaptionDropsInTheCollectorsEditionUnlessItIsToldNotTo)
{
    struct Case
    {
        const char* what;
        bool noCaption;
        bool drops;
    };
    const Case cases[] = {
        {"the caption", false, true},
        {"\"no_collection_caption\"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        info().SetPremium(true);
        info().setGlobalBool("no_collection_caption", c.noCaption);
        LiveLayer live("MainMenu");
        LogoHost* host = live.add(new LogoHost());
        EXPECT_EQ(host->logo.captionShown, !c.noCaption);
        host->logo.Show();
        settle(live, 400, 0.02f);
        // At rest it hangs centred on (300, 260); the drop brings it to (300, 100).
        EXPECT_EQ(near(pixel(300, 260), AsRgb(kMagenta)), !c.drops) << "drawn in either case";
        EXPECT_EQ(near(pixel(300, 100), AsRgb(kMagenta)), c.drops);

        for (int x = 280; x <= 320; x += 5) {
            live.move(x, 100);
            live.screen.Update(0.02f);
        }
        if (c.drops) {
            EXPECT_NE(host->logo.cords.angle, 0.0f) << "and swings when pushed";
        } else {
            EXPECT_EQ(host->logo.cords.angle, 0.0f) << "it never swings";
            EXPECT_EQ(host->logo.cords.lastMouse, LogoSwing::kNoMouse) << "nor feels the mouse";
        }
    }
}

} // namespace
