// The hanging caption sign: its swing on a step clock, the mouse moves that
// push it and those that do not, "Rand", the settling to rest, and where its
// ropes hang and bend with and without the shift keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "InterfaceTestSupport.h"
#include "Interface/CaptionDialogNew.h"
#include "math/Random.h"

namespace {

// A 240 x 80 board and ropes of 10 x 240; the sign hangs at (500, 400), so
// the board covers 380..620 x 360..440.
template <class Sign = CaptionDialog>
std::unique_ptr<Sign> MakeSign(const std::string& children = "")
{
    // The pictures are filed under the ids the sign looks up before it is built, and their sizes
    // feed every number expected below: half of 240 x 80 is the board offset (-120, -40), and 10 x
    // 240 is the size of each rope's rectangle.
    FilePicture("capBoard", 240, 80);
    for (const char* id : {"leftFrontCaption", "leftBackCaption", "rightFrontCaption", "rightBackCaption"})
        FilePicture(id, 10, 240);
    // The children go inside the element as they are, so a test can add shift keys, or pass
    // nothing and get the defaults.
    XmlText xml("<CaptionDialog name='sign' texture='capBoard'><position x='500' y='400'/>" + children +
                "</CaptionDialog>");
    auto sign = std::make_unique<Sign>("sign", xml.root());
    // The ropes are laid by an explicit call after construction; the tests read the rope meshes
    // and the attach points straight after this returns.
    sign->LayRopes();
    return sign;
}

// Whether the vertex lies at the point, to float rounding.
bool VertexAt(const GUI::GridMesh& mesh, int col, int row, FPoint p)
{
    // Vertices lie row by row, so cols is the length of one row of vertices. The at() throws on an
    // index past the end, but a col that is too large would quietly land in the next row.
    const Render::Vertex& v = mesh.GetVertices().at(std::size_t(row * mesh.cols + col));
    return std::fabs(v.x - p.x) < 1e-3f && std::fabs(v.y - p.y) < 1e-3f;
}

TEST(CaptionSign, AFrameOverThreeTenthsSwingsItAsAFrameOfThreeTenths)
{
    auto longFrame = MakeSign();
    auto shortFrame = MakeSign();
    // Both signs start with the same speed, so any later difference can come only from the frame
    // length. Friction takes 0.0009 off 0.008 and leaves 0.0071; the angle becomes 0.0071 x 1.5 =
    // 0.01065; the spring then takes 0.01065 x 0.3 = 0.003195, and the speed ends at 0.003905.
    longFrame->speed = shortFrame->speed = 0.008f;
    longFrame->Update(1.0f);
    shortFrame->Update(0.3f);
    // Friction takes at least 0.3 x 0.01 x 0.3, the angle moves by the new
    // speed x 0.3 x 5, and the spring pulls by that angle x 0.3.
    EXPECT_NEAR(longFrame->angle, 0.0071f * 1.5f, 1e-7f);
    // The spring pulls by the angle already moved in this step, not by the old one, which was zero
    // and would have left the speed at 0.0071.
    EXPECT_NEAR(longFrame->speed, 0.0071f - 0.0071f * 1.5f * 0.3f, 1e-7f);
    EXPECT_FLOAT_EQ(longFrame->angle, shortFrame->angle);
    EXPECT_FLOAT_EQ(longFrame->speed, shortFrame->speed);
    EXPECT_FLOAT_EQ(longFrame->mouseClock, 1.0f) << "the mouse clock takes the whole frame";
}

TEST(CaptionSign, SidewaysMovesOverTheBoardPushItByTravelOverTime)
{
    auto sign = MakeSign();
    // One sign goes through all the rows, so each row builds on the speed and last point left by
    // the row above, and their order can't be changed freely.
    struct Move
    {
        IPoint to;
        float gap;      // seconds since the last move that counted
        float speed;    // afterwards
        IPoint last;    // lastMouse afterwards
        const char* what;
    };
    // The point (-1, -1) stands for no remembered point; the move after it has nothing to measure
    // its travel from and can only record.
    const IPoint none(-1, -1);
    // The push is proportional to pixels per second: 6 px in 0.05 s is 120 px/s and adds 3.6e-5.
    // Travel is capped at 10 px, so 30 px left counts as 200 px/s and takes off 6e-5, leaving
    // -2.4e-5. The 180 px to the far corner are capped the same way and bring the speed back to
    // 3.6e-5.
    const Move moves[] = {
        {{450, 400}, 0.1f, 0.0f, {450, 400}, "the first move only records its point"},
        {{456, 400}, 0.05f, 3.6e-5f, {456, 400}, "6 px right in 0.05 s"},
        {{426, 400}, 0.05f, -2.4e-5f, {426, 400}, "30 px left counts as 10"},
        {{426, 430}, 0.05f, -2.4e-5f, none, "straight up is no move and forgets the last point"},
        {{430, 430}, 0.05f, -2.4e-5f, {430, 430}, "so the next one only records"},
        {{440, 430}, 0.0005f, -2.4e-5f, none, "moves under 0.001 s apart never push"},
        {{440, 430}, 0.05f, -2.4e-5f, {440, 430}, "after it the next move only records"},
        {{620, 440}, 0.05f, 3.6e-5f, {620, 440}, "the board's far corner is on it"},
        {{630, 440}, 0.05f, 3.6e-5f, none, "beside the board"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        // No Update runs between the moves, so the clock is set by hand and the gap is exactly the
        // one in the table.
        sign->mouseClock = m.gap;
        sign->MouseMove(m.to);
        EXPECT_NEAR(sign->speed, m.speed, 1e-9f);
        EXPECT_EQ(sign->lastMouse, m.last);
        // Every row has its x at 380 or more and its y within 360..440, so the right edge alone
        // decides the hover.
        EXPECT_EQ(sign->hover, m.to.x <= 620);
    }
    sign->angle = 0.5f;
    // The last row forgot its point, so this move records (380, 360) and pushes nothing; the push
    // below is measured from here.
    sign->MouseMove(IPoint(380, 360));
    EXPECT_TRUE(sign->hover) << "a turned board takes the mouse by its unturned rectangle";

    // Ten pixels in 0.002 s are 5000 px/s and would add 0.0015, taking 0.0085 to 0.01, so the
    // limit of 0.009 has to cut it.
    sign->speed = 0.0085f;
    sign->mouseClock = 0.002f;
    sign->MouseMove(IPoint(390, 360));
    EXPECT_FLOAT_EQ(sign->speed, 0.009f) << "no push goes past the largest speed";
}

TEST(CaptionSign, RandGivesASpeedBetweenHalfTheLargestAndTheLargestWhateverTheSwing)
{
    auto sign = MakeSign();
    math::SeedRandom(11);
    std::set<bool> plus;
    for (int i = 0; i < 40; ++i) {
        // A swing of 5 either way is far outside the allowed range, so a result that kept or added
        // to the old speed would fail the bounds.
        sign->speed = i % 2 ? 5.0f : -5.0f;
        sign->AcceptMessage(Message("Rand"));
        EXPECT_GE(std::fabs(sign->speed), 0.0045f);
        EXPECT_LE(std::fabs(sign->speed), 0.009f);
        // Only the direction is collected; two entries in the set mean that both signs came up in
        // the forty draws.
        plus.insert(sign->speed > 0.0f);
    }
    EXPECT_EQ(plus.size(), 2u) << "both ways";

    // The sign is drawn first, a 1 of RandomBetween(0, 2) for plus.
    math::SeedRandom(3);
    // The two draws stand in separate statements because they must come in the same order as the
    // sign makes them; swapped, they would use up the seeded sequence differently.
    const bool forward = RandomBetween(0, 2) == 1;
    const float r = RandomFloatBetween(0.0045f, 0.009f);
    // Seeding again with the same number makes the sign draw the very values just predicted.
    math::SeedRandom(3);
    sign->AcceptMessage(Message("Rand"));
    EXPECT_FLOAT_EQ(sign->speed, forward ? r : -r);
    sign->AcceptMessage(Message("KeyPress", "114"));
    EXPECT_FLOAT_EQ(sign->speed, forward ? r : -r) << "a key does nothing";
}

TEST(CaptionSign, LeftAloneItSwingsBothWaysAndSettlesToExactlyZero)
{
    auto sign = MakeSign();
    sign->speed = 0.009f;
    float least = 0.0f, most = 0.0f;
    // At least ten frames run even if both values touch zero early, and 6000 frames of 0.02 s, two
    // minutes of swinging, are the limit. A sign that only creeps towards zero runs into that
    // limit and fails the exact comparisons below.
    for (int i = 0; i < 6000 && (sign->angle != 0.0f || sign->speed != 0.0f || i < 10); ++i) {
        sign->Update(0.02f);
        least = std::min(least, sign->angle);
        most = std::max(most, sign->angle);
    }
    EXPECT_LT(least, 0.0f);
    EXPECT_GT(most, 0.0f);
    EXPECT_EQ(sign->angle, 0.0f);
    EXPECT_EQ(sign->speed, 0.0f);
}

TEST(CaptionSign, TheRopesHangFromTheirHolesAndTheShiftsMoveThem)
{
    struct Case
    {
        bool newer;
        std::string children;
        FPoint attach0, attach2;
        IPoint leftFront, leftBack, rightFront, rightBack;
    };
    // ShiftCord moves the attach points outwards in opposite senses: it is subtracted on the left,
    // -115 - 4 = -119, and added on the right, 108 + 4 = 112. The hole shifts are added to both
    // ropes of their side, as in -122 + 3 = -119, and leave the attach points alone.
    const std::string shifts = "<ShiftCord x='4' y='2'/><LeftHoleShift x='3' y='-1'/><RightHoleShift x='-2' y='5'/>";
    // The newer sign differs only in how high its back ropes hang, 24 and 22 where the other has
    // 16 and 13; the front ropes and the attach points are the same.
    const Case cases[] = {
        {false, "", {-115, -245}, {108, -247}, {-122, 3}, {-112, 16}, {100, 0}, {100, 13}},
        {false, shifts, {-119, -247}, {112, -245}, {-119, 2}, {-109, 15}, {98, 5}, {98, 18}},
        {true, "", {-115, -245}, {108, -247}, {-122, 3}, {-112, 24}, {100, 0}, {100, 22}},
        {true, shifts, {-119, -247}, {112, -245}, {-119, 2}, {-109, 23}, {98, 5}, {98, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newer ? "the newer sign" : "the sign") + (c.children.empty() ? "" : " shifted"));
        // MakeSign is called with the concrete type, so construction and rope laying happen on it
        // before the pointer is turned into one to the base. The explicit conversion gives both
        // branches the same type.
        std::unique_ptr<CaptionDialog> sign = c.newer ? std::unique_ptr<CaptionDialog>(MakeSign<CaptionDialogNew>(c.children))
                                                      : MakeSign(c.children);
        if (c.children.empty()) {
            EXPECT_EQ(sign->shiftCord, FPoint(0, 0));
            EXPECT_EQ(sign->leftHoleShift, FPoint(0, 0));
            EXPECT_EQ(sign->rightHoleShift, FPoint(0, 0));
        }
        EXPECT_EQ(sign->attach[0], c.attach0);
        EXPECT_EQ(sign->attach[2], c.attach2);
        const std::pair<const GUI::GridMesh*, IPoint> ropes[] = {{sign->leftFrontMesh.get(), c.leftFront},
                                                                 {sign->leftBackMesh.get(), c.leftBack},
                                                                 {sign->rightFrontMesh.get(), c.rightFront},
                                                                 {sign->rightBackMesh.get(), c.rightBack}};
        for (const auto& [mesh, hole] : ropes)
            EXPECT_EQ(mesh->rect, IRect(hole.x, hole.y, 10, 240));
        EXPECT_EQ(sign->boardOffset, FPoint(-120, -40));
    }
}

TEST(CaptionSign, TheRopesLowerEndsFollowTheTurnedBoard)
{
    auto sign = MakeSign();
    sign->angle = 0.1f;
    // A frame of no length leaves the angle at 0.1 and only brings the meshes up to date with it.
    sign->Update(0.0f);
    // The bend is the way an attach point travels when the board turns about its centre. The left
    // column of rope vertices follows attach[0] and the right column attach[1], so the rope's end
    // stays on the board.
    const FPoint d0 = sign->attach[0].Rotated(0.1f) - sign->attach[0];
    const FPoint d1 = sign->attach[1].Rotated(0.1f) - sign->attach[1];
    const GUI::GridMesh& front = *sign->leftFrontMesh;
    const float x0 = float(front.rect.x), y0 = float(front.rect.y);
    const float cw = front.cellWidth, ch = front.cellHeight;
    EXPECT_TRUE(VertexAt(front, 0, 0, FPoint(x0 + d0.x, y0 + d0.y)));
    EXPECT_TRUE(VertexAt(front, 1, 1, FPoint(x0 + cw + d1.x, y0 + ch + d1.y)));
    EXPECT_TRUE(VertexAt(front, 0, 2, FPoint(x0 + d0.x / 2, y0 + 2 * ch + d0.y / 2))) << "half way up, half the bend";
    EXPECT_TRUE(VertexAt(front, 1, 3, FPoint(x0 + cw, y0 + 3 * ch))) << "the upper part stays";
    // The back rope bends in its lowest row only: row 1, which still takes the full bend on the
    // front rope, is already at rest here.
    const GUI::GridMesh& back = *sign->leftBackMesh;
    EXPECT_TRUE(VertexAt(back, 1, 0, FPoint(float(back.rect.x) + back.cellWidth + d1.x, float(back.rect.y) + d1.y)));
    EXPECT_TRUE(VertexAt(back, 0, 1, FPoint(float(back.rect.x), float(back.rect.y) + back.cellHeight)));
}

} // namespace
