// The swinging pieces of the title logo: where the mouse pushes the board,
// the two boards of the word and the maker and the caption, how the boards
// fly in and where their ropes and the caption's cords are drawn.
#include "LogoTestSupport.h"

#include <cmath>

#include "Screens/LogoBoard.h"
#include "Screens/LogoQuorl.h"
#include "math/MathUtils.h"

namespace {

// The owner's position moves the root that mouse points are measured from, so the mouse tests add
// (100, 200) to a piece's place. Pixels drawn through drawOnly do not take it in: a board at (300,
// 300) is read back at (300, 300).
class LogoPieces : public LogoTest
{
protected:
    void SetUp() override
    {
        LogoTest::SetUp();
        owner.position = IPoint(100, 200);
    }
};

TEST_F(LogoPieces, TheBoardIsPushedOnlyOnItsRestingRectangleAndKeepsItsLastPointOffIt)
{
    // At root + (50.9, 50.9) truncated: x 150 to 190, y 250 to 270, edges included.
    auto board = load<LogoBoard>(BoardLayer(50.9f, 50.9f, kLivelyParams));
    // The time since the last point divides the push, so each push sets it first to get an exact
    // speed.
    board->timeSinceMouse = 0.5f;
    board->MouseMove(IPoint(10, 10));
    EXPECT_EQ(board->lastMouse, IPoint(0, 0)) << "off the board nothing changes";
    EXPECT_FLOAT_EQ(board->angularSpeed, 0.00025f);

    // The first point is (0, 0) from the start: the first move on the board pushes.
    board->MouseMove(IPoint(150, 250));
    // The step from x = 0 to 150 counts as no more than 10, so the push is 0.0001 * 10 / 0.5 =
    // 0.002 on top of the starting speed.
    EXPECT_FLOAT_EQ(board->angularSpeed, 0.00025f + 0.0001f * 10 / 0.5f);
    EXPECT_EQ(board->lastMouse, IPoint(150, 250));
    EXPECT_EQ(board->timeSinceMouse, 0.0f);

    board->MouseMove(IPoint(191, 260));
    EXPECT_EQ(board->lastMouse, IPoint(150, 250)) << "just off the board: still remembered";

    // The push before has set this time to 0, so it needs a new value to divide by. The step of 40
    // again counts as 10 and adds 0.01, which would give 0.01225 and is held to 0.009.
    board->timeSinceMouse = 0.1f;
    board->MouseMove(IPoint(190, 270));
    EXPECT_FLOAT_EQ(board->angularSpeed, 0.009f) << "the far corner pushes, held to the limit";
}

TEST_F(LogoPieces, ABoardFliesInAlongItsPathAndStaysAtItsEnd)
{
    auto board = load<LogoBoard>(
        BoardLayer(0, 0, kLivelyParams, 0.0f, 2.0f, "<key x=\"-100\" y=\"0\"/><key x=\"0\" y=\"0\"/>"));
    // The offset is at the path's first key as soon as the board is loaded, before any appear.
    EXPECT_FLOAT_EQ(board->boardOffset.x, -100.0f);
    board->AcceptMessage(Message("SetState", "State_Appear"));
    // Four steps of 0.25 s are half of the 2 s appear time. The board's path is stretched over
    // that time, unlike that of a roof part, which runs at a fixed speed.
    run(*board, 0.25f, 4);
    EXPECT_NEAR(board->boardOffset.x, -50.0f, 1e-4f) << "half the appear, half the path";
    run(*board, 0.25f, 4);
    EXPECT_TRUE(board->IsNormal());
    EXPECT_EQ(board->boardOffset, FPoint(0.0f, 0.0f));
    // A further second in the normal state, where the path must not be applied again.
    run(*board, 0.25f, 4);
    EXPECT_EQ(board->boardOffset, FPoint(0.0f, 0.0f)) << "not pulled back along its path";
}

TEST_F(LogoPieces, TheBoardHangsOnItsRopesAndShowsOnlyAfterItsPause)
{
    auto board = load<LogoBoard>(BoardLayer(300, 300, kLivelyParams, 0.5f, 1.0f));
    board->AcceptMessage(Message("SetState", "State_Appear"));
    // A board starts with a small speed of its own. Without it the board hangs straight, and the
    // rope edges can be checked to the pixel.
    board->angularSpeed = 0.0f;
    drawOnly(*board);
    EXPECT_TRUE(near(pixel(310, 310), {0, 0, 0})) << "still pausing";

    // One step equal to the pause is enough to end it. The board has an appear time of 1 s as
    // well, but that moves it along its path and does not fade it.
    board->Update(0.5f);
    drawOnly(*board);
    EXPECT_TRUE(near(pixel(310, 310), AsRgb(kRed))) << "then unfaded at once";
    // Ropes of width 15 from the top corners (300 and 325) up to 360.
    EXPECT_TRUE(near(pixel(300, 340), AsRgb(kGreen)));
    // The left rope covers x 300 to 314 and the right one 325 to 339, so 320 falls between them
    // and 340 just beyond. 362 lies above the ropes' upper end.
    EXPECT_TRUE(near(pixel(314, 359), AsRgb(kGreen)));
    EXPECT_TRUE(near(pixel(320, 340), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(339, 340), AsRgb(kGreen)));
    EXPECT_TRUE(near(pixel(340, 340), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(310, 362), {0, 0, 0}));
}

std::string WordAndMakerXml(const std::string& params)
{
    // The word board 100 above the maker's; both 40 x 20.
    return "<Layer type=\"LogoQuorl\" x=\"0\" y=\"0\" bound=\"0\" pause=\"0\" appearTime=\"1\">"
           "<QuorlBoard texId=\"word.png\" x=\"200\" y=\"200\"><key x=\"0\" y=\"0\"/><key x=\"0\" y=\"0\"/></QuorlBoard>"
           "<VelmoraBoard texId=\"board.png\" x=\"200\" y=\"100\"><key x=\"0\" y=\"0\"/><key x=\"0\" y=\"0\"/></VelmoraBoard>"
           "<Blick texId=\"glint.png\" x=\"10\" y=\"5\" blickPause=\"3\"/>"
           "<UpLeftRope texId=\"rope.png\" x=\"200\" y=\"280\"><offset x=\"0\" y=\"20\"/></UpLeftRope>"
           "<UpRightRope texId=\"rope.png\" x=\"225\" y=\"280\"><offset x=\"25\" y=\"20\"/></UpRightRope>"
           "<DownLeftRope texId=\"rope.png\" x=\"0\" y=\"0\"><offset x=\"0\" y=\"20\"/></DownLeftRope>"
           "<DownRightRope texId=\"rope.png\" x=\"22\" y=\"0\"><offset x=\"22\" y=\"20\"/></DownRightRope>"
           "<Params " + params + "><QuorlRotatePos x=\"20\" y=\"20\"/><VelmoraRotatePos x=\"20\" y=\"20\"/></Params>"
           "</Layer>";
}
// The limit of 0.05 leaves room for the pushes of about 0.01 below, which the 0.009 of the lively
// parameters would cut off.
const char* const kRoomyParams = "mouseK=\"0.0001\" maxAngleSpeed=\"0.05\" frequency=\"1\" friction=\"0.3\" weight=\"5\"";

TEST_F(LogoPieces, AMoveFromTheWordBoardOntoTheMakersPushesAtOnceAndEachPushMovesTheOther)
{
    // With the root at (100, 200): the word board at x 300..340, y 400..420,
    // the maker's at y 300..320.
    auto boards = load<LogoQuorl>(WordAndMakerXml(kRoomyParams));
    boards->timeSinceMouse = 0.1f;
    boards->MouseMove(IPoint(310, 410));
    // The first point on a board already pushes with the full step of 10, here 0.01, so the word
    // board reaches 0.01025. The maker's board gets a tenth of that new speed, 0.001025, on top of
    // its own.
    const float word = 0.00025f + 0.0001f * 10 / 0.1f;
    EXPECT_FLOAT_EQ(boards->quorlSpeed, word);
    EXPECT_FLOAT_EQ(boards->velmoraSpeed, 0.0003f + 0.1f * word);

    boards->timeSinceMouse = 0.1f;
    boards->MouseMove(IPoint(315, 310));
    // Both boards share one last point, and only the sideways step counts: from 310 to 315 is 5,
    // although the mouse also moved 100 down. The push back to the word board is 0.07 of the
    // maker's new speed.
    const float maker = 0.0003f + 0.1f * word + 0.0001f * 5 / 0.1f;
    EXPECT_FLOAT_EQ(boards->velmoraSpeed, maker) << "the last point on the word board counts";
    EXPECT_FLOAT_EQ(boards->quorlSpeed, word + 0.07f * maker);

    // y = 360 lies in the gap between 320 and 400. Unlike the single board, which keeps its last
    // point, this piece drops it.
    boards->MouseMove(IPoint(315, 360));
    EXPECT_EQ(boards->lastMouse, LogoSwing::kNoMouse) << "between the boards the point is forgotten";
}

TEST_F(LogoPieces, ThePassedShareIsHeldToTheLimitToo)
{
    auto boards = load<LogoQuorl>(WordAndMakerXml(kLivelyParams));
    // So close to the limit that the tenth passed on, 0.0009, would take it to 0.0098. The word
    // board's own push of 0.1 is far beyond the limit as well, so both ends of the exchange have
    // to be held.
    boards->velmoraSpeed = 0.0089f;
    boards->timeSinceMouse = 0.01f;
    boards->MouseMove(IPoint(310, 410));
    EXPECT_FLOAT_EQ(boards->quorlSpeed, 0.009f);
    EXPECT_FLOAT_EQ(boards->velmoraSpeed, 0.009f);
}

TEST_F(LogoPieces, TheWordBoardCarriesItsGlintAndTheMakersBoardOnRopesOfTheirWidths)
{
    auto boards = load<LogoQuorl>(WordAndMakerXml(kLivelyParams));
    boards->AcceptMessage(Message("SetState", "State_Normal"));
    // Both boards have to hang straight, since the rope edges below are checked to the pixel.
    boards->quorlAngle = boards->velmoraAngle = 0.0f;
    drawOnly(*boards);
    EXPECT_TRUE(near(pixel(205, 205), AsRgb(kBlue)));
    EXPECT_TRUE(near(pixel(211, 206), AsRgb(kYellow))) << "the glint at its place on the word";
    EXPECT_TRUE(near(pixel(205, 105), AsRgb(kRed)));
    // Up: width 15 from the word board's top to 280; down: width 18 from
    // the maker's top (120) to the word board's bottom (200).
    EXPECT_TRUE(near(pixel(214, 250), AsRgb(kGreen)));
    EXPECT_TRUE(near(pixel(215, 250), {0, 0, 0}));
    // The lower ropes cover x 200 to 217 and 222 to 239, three pixels wider than the upper ones,
    // so 217 is still rope here while 215 is already free above.
    EXPECT_TRUE(near(pixel(217, 160), AsRgb(kGreen)));
    EXPECT_TRUE(near(pixel(218, 160), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(239, 160), AsRgb(kGreen)));
    EXPECT_TRUE(near(pixel(240, 160), {0, 0, 0}));
}

// The caption at (300, 300), hanging from anchors at 600; its drop path
// brings it down from its rest point 160 above to there, while its pivot
// rises 250 above it.
const char* const kCaptionXml =
    "<LogoBlam x=\"300\" y=\"300\"><LeftCord x=\"270\" y=\"600\"/><OffsetLeftCord x=\"-30\" y=\"15\"/>"
    "<RightCord x=\"312\" y=\"600\"/><OffsetRightCord x=\"12\" y=\"15\"/><Params delay=\"0\"/>"
    "<Spline><key x=\"0\" y=\"160\"/><key x=\"0\" y=\"0\"/></Spline></LogoBlam>";

class LogoCaption : public LogoTest
{
protected:
    void SetUp() override
    {
        LogoTest::SetUp();
        // Has to be set before a caption is loaded: loading outside the premium edition leaves it
        // without pictures and unable to start.
        info().SetPremium(true);
    }
    static std::unique_ptr<LogoBlam> caption(const std::string& xml = kCaptionXml)
    {
        auto blam = std::make_unique<LogoBlam>();
        XmlText text(xml);
        // The XML text ends with this function while the caption lives on, so nothing in the
        // caption may point into it after Load.
        blam->Load(text.root());
        return blam;
    }
};

TEST_F(LogoCaption, DropsOneAndAHalfSecondsAfterItsStartForTwoAndAHalfSecondsOncePerLoad)
{
    auto blam = caption();
    blam->StartAppear(Message("State_Appear"));
    // 1.4 s, just short of the 1.5 s wait; the two steps after it reach 1.6 s and the drop has
    // begun.
    run(*blam, 0.1f, 14);
    EXPECT_EQ(blam->pathPoint, FPoint(0.0f, 160.0f)) << "waits at its rest point";
    EXPECT_EQ(blam->drop, FPoint(0.0f, 0.0f));
    run(*blam, 0.1f, 2);
    EXPECT_GT(blam->drop.y, 0.0f);

    // Three more seconds bring it to 4.6 s, past the end of the drop at 1.5 + 2.5 = 4 s, so the
    // final values are reached and held.
    run(*blam, 0.1f, 30);
    EXPECT_FALSE(blam->appearing);
    EXPECT_EQ(blam->progress, 1.0f);
    EXPECT_EQ(blam->drop, FPoint(0.0f, 250.0f));
    EXPECT_NEAR(blam->pathPoint.y, 0.0f, 1e-3f);
    EXPECT_NEAR(blam->wobble, 0.0f, 1e-6f) << "no wobble once it hangs";

    blam->StartAppear(Message("State_Appear"));
    EXPECT_FALSE(blam->appearing) << "a second start does nothing";
    // Loading makes the start available again but does not begin it, and a message other than
    // "State_Appear" neither begins it nor uses it up.
    blam->Load(XmlText(kCaptionXml).root());
    blam->StartAppear(Message("Other"));
    EXPECT_FALSE(blam->appearing);
    blam->StartAppear(Message("State_Appear"));
    EXPECT_TRUE(blam->appearing) << "a new load may start again";
}

TEST_F(LogoCaption, AOneSecondFrameMovesItAsPointThreeButCountsTheWholeSecondForTheMouse)
{
    auto slow = caption(), quick = caption();
    for (LogoBlam* blam : {slow.get(), quick.get()}) {
        blam->StartAppear(Message("State_Appear"));
        // Gives both the same swing, so that angle and speed really change with the step and can
        // differ if the steps do.
        blam->angularSpeed = 0.005f;
    }
    slow->Update(1.0f);
    quick->Update(0.3f);
    EXPECT_FLOAT_EQ(slow->angle, quick->angle);
    EXPECT_FLOAT_EQ(slow->angularSpeed, quick->angularSpeed);
    EXPECT_FLOAT_EQ(slow->wobbleTime, quick->wobbleTime);
    EXPECT_FLOAT_EQ(slow->progress, quick->progress);
    // The mouse clock is not shortened like the movement, because a push is divided by the real
    // time between two points.
    EXPECT_FLOAT_EQ(slow->timeSinceMouse, 1.0f);
}

TEST_F(LogoCaption, ANegativeDelayHoldsEverythingStillForThatLong)
{
    // The 9 characters replaced are delay="0" with its quotes; a different length would break the
    // XML.
    auto blam = caption(std::string(kCaptionXml).replace(std::string(kCaptionXml).find("delay=\"0\""), 9,
                                                        "delay=\"-2\""));
    blam->StartAppear(Message("State_Appear"));
    blam->angularSpeed = 0.005f;
    // The delay runs on whole frames: four of 0.5 s use up the 2 s. If they were cut to 0.3 s like
    // the movement, even the fifth update would still be waiting.
    run(*blam, 0.5f, 4);
    EXPECT_EQ(blam->angle, 0.0f);
    EXPECT_EQ(blam->wobbleTime, 0.0f);
    // The wait of 1.5 s before the drop is held as negative progress, and it has not begun to
    // count while the delay runs.
    EXPECT_EQ(blam->progress, -1.5f);
    EXPECT_EQ(blam->timeSinceMouse, 0.0f);
    blam->Update(0.5f);
    EXPECT_GT(blam->angle, 0.0f);
}

TEST_F(LogoCaption, TheMousePushesItWhereItFinallyHangs)
{
    // The caption's 60 x 30 picture centred on (300, 300): x 270..330, y 285..315.
    auto blam = caption();
    blam->timeSinceMouse = 0.1f;
    // The mouse area is where the caption ends up, not where it rests before the drop, 160 higher.
    // The corner itself belongs to it.
    blam->MouseMove(IPoint(270, 285));
    EXPECT_EQ(blam->lastMouse, IPoint(270, 285));
    blam->timeSinceMouse = 0.1f;
    blam->MouseMove(IPoint(275, 315));
    // The speed is that of the second move alone, 0.0001 * 5 / 0.1 = 0.005. The first point on the
    // caption is just remembered and pushes nothing.
    EXPECT_FLOAT_EQ(blam->angularSpeed, 0.0001f * 5 / 0.1f);
    blam->MouseMove(IPoint(275, 316));
    EXPECT_EQ(blam->lastMouse, LogoSwing::kNoMouse);
}

TEST_F(LogoCaption, TheCordsEndWhereTheTurnedCaptionPutsItsPoints)
{
    auto blam = caption();
    drawOnly(*blam);
    // At rest: centred on (300, 460), the cords from its top (475) up to 600.
    EXPECT_TRUE(near(pixel(272, 447), AsRgb(kMagenta)));
    EXPECT_TRUE(near(pixel(327, 472), AsRgb(kMagenta)));
    // The left cord starts at 270 and covers up to 284, the right one starts at 312 and covers up
    // to 329.
    EXPECT_TRUE(near(pixel(284, 530), AsRgb(kGreen))) << "left: 15 wide";
    EXPECT_TRUE(near(pixel(285, 530), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(329, 530), AsRgb(kGreen))) << "right: 18 wide";
    EXPECT_TRUE(near(pixel(330, 530), {0, 0, 0}));

    // A quarter turn about its centre: it now stands 30 wide and 60 high,
    // and the left cord starts at its turned corner (285, 430).
    blam->angle = math::Pi / 2.0f;
    drawOnly(*blam);
    // Turned, the caption covers x 285 to 315 and y 430 to 490, so (322, 460) is free although it
    // was covered before. The left cord's offset (-30, 15) becomes (-15, -30), which puts its end
    // at (285, 430), and there it is drawn over the caption.
    EXPECT_TRUE(near(pixel(310, 440), AsRgb(kMagenta)));
    EXPECT_TRUE(near(pixel(322, 460), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(290, 432), AsRgb(kGreen)));
}

TEST_F(LogoCaption, OutsideTheCollectorsEditionItHasNoPicturesAndNeverStarts)
{
    // Undoes the fixture's setting before the caption is loaded, since that is when the edition
    // decides about the pictures.
    info().SetPremium(false);
    auto blam = caption();
    EXPECT_EQ(blam->captionTexture, nullptr);
    blam->StartAppear(Message("State_Appear"));
    EXPECT_FALSE(blam->appearing);
    // Drawing has to cope with the null pictures; the point checked is the middle of the rest
    // place, where the caption would otherwise be.
    drawOnly(*blam);
    EXPECT_TRUE(near(pixel(300, 460), {0, 0, 0}));
}

} // namespace
