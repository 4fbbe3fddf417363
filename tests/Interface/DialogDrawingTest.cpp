// What a dialog window and the dialog player put on the screen, read back
// from the headless device: the bubble's nine pieces with their fixed
// borders and its shadow, the mirrored window, the avatar's frame, the
// next-click hint, the window's buttons and the player's cover.
#include <gtest/gtest.h>

#include <cmath>

#include "DialogTestSupport.h"
#include "Interface/DialogPlayer.h"

namespace {

class DialogDrawing : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        clear();
    }
    static void run(DialogWindow& w, float seconds)
    {
        for (int i = 0; i < int(seconds * 100.0f + 0.5f); ++i)
            w.Update(0.01f);
    }
    static void whiteScreen()
    {
        dev->EnableTexturing(false);
        fillScreen(0xFFFFFFFFu);
        dev->SetBlendMode(0);
        dev->SetColorArgb(0xFFFFFFFFu);
        dev->EnableTexturing(true);
    }
    static Rgb rgb(uint32_t argb) { return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)}; }
};

// Five lines of 320 x 16 with room for the hint: a window of 421 x 165;
// its bubble's corner lies at (-46, 34) from the window's.
const std::string kBlockWindow =
    "<DialogWindow continue='true' textId='dlgBlock'><pos x='300' y='300'/></DialogWindow>";

TEST_F(DialogDrawing, TheBubbleKeepsItsBordersAndStretchesItsMiddleOverItsShadow)
{
    auto w = Window(kBlockWindow);
    ASSERT_EQ(w->GetWidth(), 421);
    ASSERT_EQ(w->GetHeight(), 165);
    w->AcceptMessage(Message("SetActive"));
    run(*w, 1.0f);
    w->Draw();
    const IPoint corner(300 - 46, 300 + 34);
    // Columns 0..83, 83..386, 386..421; rows 0..90, 90..130, 130..165; the
    // text covers 76..396 x 42..122.
    struct Probe {
        int x, y, red, green;
    };
    const Probe probes[] = {
        {40, 20, 0x40, 0x40},  {200, 20, 0x80, 0x40},  {410, 20, 0xC0, 0x40},
        {40, 110, 0x40, 0x80}, {410, 110, 0xC0, 0x80}, {200, 127, 0x80, 0x80},
        {40, 150, 0x40, 0xC0}, {200, 150, 0x80, 0xC0}, {410, 150, 0xC0, 0xC0},
        {81, 150, 0x40, 0xC0}, {85, 150, 0x80, 0xC0},  {384, 20, 0x80, 0x40},
        {388, 20, 0xC0, 0x40},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(pixel(corner.x + p.x, corner.y + p.y), Rgb{p.red, p.green, 0}, 4))
            << "bubble point " << p.x << "," << p.y;
    EXPECT_TRUE(near(pixel(corner.x + 236, corner.y + 80), Rgb{kGlyphGrey, kGlyphGrey, kGlyphGrey}, 4))
        << "the text, centred between its margins";
    // The shadow lies 16 left and 19 below the bubble.
    EXPECT_TRUE(near(pixel(corner.x - 8, corner.y + 100), rgb(kShadeColour), 4));
    EXPECT_TRUE(near(pixel(corner.x + 200, corner.y - 10), rgb(kShadeColour), 4));
    EXPECT_TRUE(near(pixel(corner.x - 20, corner.y + 100), Rgb{0, 0, 0}, 2));
}

TEST_F(DialogDrawing, AHiddenWindowDrawsNothing)
{
    auto w = Window(kBlockWindow);
    w->AcceptMessage(Message("SetActive"));
    run(*w, 1.0f);
    w->AcceptMessage(Message("Hide"));
    // One long frame ends the hiding at once, with the scales of the whole
    // window still set.
    w->Update(10.0f);
    ASSERT_EQ(w->GetState(), DialogWindow::kHidden);
    w->Draw();
    const IPoint corner(300 - 46, 300 + 34);
    EXPECT_TRUE(near(pixel(corner.x + 200, corner.y + 20), Rgb{0, 0, 0}, 2));
    EXPECT_TRUE(near(pixel(corner.x - 8, corner.y + 100), Rgb{0, 0, 0}, 2)) << "nor its shadow";
}

TEST_F(DialogDrawing, AWindowWhoseAvatarStandsRightIsMirroredButItsTextIsNot)
{
    auto w = Window("<DialogWindow continue='true' textId='dlgBlock'><pos x='700' y='300'/>"
                    "<Avatar Left='false' name='Linda' speechPause='0.1'/></DialogWindow>");
    w->AcceptMessage(Message("SetActive"));
    run(*w, 1.0f);
    w->Draw();
    // The bubble reaches from 700 + 46 leftwards; its left border is on the right.
    EXPECT_TRUE(near(pixel(700 + 46 - 40, 300 + 34 + 20), Rgb{0x40, 0x40, 0}, 4));
    EXPECT_TRUE(near(pixel(700 + 46 - 410, 300 + 34 + 20), Rgb{0xC0, 0x40, 0}, 4));
    EXPECT_TRUE(near(pixel(700 + 46 - 236, 300 + 34 + 80), Rgb{kGlyphGrey, kGlyphGrey, kGlyphGrey}, 4));
    // The shadow falls the other way: right of the bubble.
    EXPECT_TRUE(near(pixel(700 + 46 + 8, 300 + 34 + 100), rgb(kShadeColour), 4));
}

TEST_F(DialogDrawing, TheAvatarsFrameStandsBesideTheBubbleAndTheHintInItsCorner)
{
    FacesFolder faces;
    auto w = Window("<DialogWindow continue='true' textId='dlgBlock'><pos x='300' y='300'/>"
                    "<Avatar Left='true' name='Tom' speechPause='0.1'/></DialogWindow>");
    w->AcceptMessage(Message("Init"));
    run(*w, 1.0f);
    w->Draw();
    // The frame is centred at (-88, 88), moved by the shadow (16, 19).
    EXPECT_TRUE(near(pixel(300 - 88 + 16, 300 + 88 + 19), rgb(kFrameColour), 4));
    // The hint's 32 x 32 stands 25 from the bubble's right edge, at its bottom;
    // the button picture glows over it, added at its pulse.
    const IPoint hint(300 - 46 + 421 - 25 - 16, 300 + 34 + 16);
    const float h = w->GetHintClock();
    const int glow = int(255.0f * (0.4f + 0.3f * std::sin(4.0f * h)));
    EXPECT_TRUE(near(pixel(hint.x, hint.y), Rgb{255, glow, 255}, 5)) << "hint clock " << h;

    // A player's third window keeps the hint back while the text is read.
    auto second = Window(kBlockWindow);
    second->AcceptMessage(Message("Init"));
    auto third = Window(kBlockWindow);
    third->AcceptMessage(Message("Init"));
    run(*third, 1.0f);
    clear();
    third->Draw();
    EXPECT_TRUE(near(pixel(hint.x, hint.y), Rgb{0x80, 0x40, 0}, 4)) << "the bubble only";
}

TEST_F(DialogDrawing, TheButtonsShowInTheRoomUnderTheText)
{
    auto w = Window("<DialogWindow continue='false' textId='dlgBlock'><pos x='300' y='300'/>"
                    "<Button name='Skip'><state normal='dlgButton' active='dlgButton' pressed='dlgButton'/>"
                    "<position x='0' y='17'/></Button></DialogWindow>");
    w->AcceptMessage(Message("SetActive"));
    run(*w, 1.0f);
    w->Draw();
    EXPECT_TRUE(near(pixel(300 + 421 / 2, 300 + 17), rgb(kButtonColour), 4));
    EXPECT_TRUE(near(pixel(300 + 421 / 2, 300 + 40), Rgb{0x80, 0x40, 0}, 4)) << "the bubble above it";
}

TEST_F(DialogDrawing, ThePlayerDarkensTheScreenByItsFadeAndDrawsTheWindowsItUsed)
{
    TempFolder files;
    DialogLayers layers(TwoDialogLayers());
    GUI::Widget owner("Shop");
    DialogPlayer player;
    player.Load(&owner, WriteDialogFile(files, "<D><Dialogs Name='Hi'><Phrase nameWindow='DialogLeft' "
                                               "textId='dlgShort'/></Dialogs></D>"));
    struct Case {
        float after;
        int grey;
    };
    // White under a black cover of alpha 128: at half fade 64, then 128.
    const Case cases[] = {{0.5f, 255 - 64}, {1.5f, 255 - 128}};
    for (const Case& c : cases) {
        player.Start("Hi", "", 128);
        for (int i = 0; i < int(c.after * 20.0f + 0.5f); ++i)
            player.Update(0.05f);
        whiteScreen();
        player.Draw();
        EXPECT_TRUE(near(pixel(900, 700), Rgb{c.grey, c.grey, c.grey}, 2)) << "after " << c.after;
    }
    // The left window (at 200, 400) shows its bubble over the cover.
    EXPECT_TRUE(near(pixel(200 - 46 + 40, 400 + 34 + 20), Rgb{0x40, 0x40, 0}, 4));

    player.Stop();
    for (int i = 0; i < 40; ++i)
        player.Update(0.05f);
    whiteScreen();
    player.Draw();
    EXPECT_TRUE(near(pixel(900, 700), Rgb{255, 255, 255}, 2)) << "idle: nothing";
}

} // namespace
