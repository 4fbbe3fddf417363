// Draws the demo's people as frame sheets for their streaming animations,
// into the folder given on the command line: for each animation a PNG that
// holds its frames in rows of eight, and beside it the frames file that
// places each frame's box in the person's frame. A person is drawn from
// shapes (the art tools' composer lays them), in the five drawn directions:
// 0 toward the viewer, 1 toward the viewer and left, 2 to the left, 3 away
// and left, 4 away; the game mirrors 5 to 7.
//
// The farmer: his stay animations breathe and blink, twelve frames at eight
// a second; his walks take 26 frames a stride, the left foot down on frame
// 2 and the right on frame 15, where the game plays his steps; he walks
// and stands with the bucket (a sheet for each of the eight directions)
// and with the broom, and sweeps on the spot; he takes out his newspaper
// and reads it, turned toward the viewer and left; and the bucket itself.
//
// Linda, the farmer's wife, in her frame of 120 x 190 with her feet in its
// middle 15 above its bottom: she stands (plainly, and setting her glasses
// right), walks like him, and has three talk gestures, each a start of six
// frames that the game plays forwards and backwards and a loop of eight in
// which she speaks.
//
// Tom, the boy, stands and walks the same way, shorter, and falls toward
// the sides 1 to 3.
//
// The dog stands, walks (with and without its ball in its mouth), sits,
// lies down, sleeps, barks, digs, eats and bows to play; and its ball.
// Usage: make_people FOLDER
#include "PersonSheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const double kPi = 3.141592653589793;

// The person's frame as the game draws it: 230 x 260 with his feet 110
// from its left and 95 above its bottom.
constexpr int kFrameWidth = 230;
constexpr int kFrameHeight = 260;
constexpr int kFeetX = 110;
constexpr int kFeetAboveBottom = 95;

// The part of the frame the figure is drawn in, from the frame's top-left
// corner; the feet stand at (60, 160) in it.
constexpr int kBoxLeft = 50;
constexpr int kBoxTop = 5;
constexpr int kBoxWidth = 120;
constexpr int kBoxHeight = 170;
constexpr int kFootX = kFeetX - kBoxLeft;
constexpr int kFootY = kFrameHeight - kFeetAboveBottom - kBoxTop;

const FrameLayout kFarmerFrame{kFrameWidth, kFrameHeight, kBoxLeft, kBoxTop};
// Linda's feet stand 60 from her frame's left and 15 above its bottom.
const FrameLayout kLindaFrame{kBoxWidth, kFootY + 30, kFootX - 60, 15};

// What a person wears. A woman wears a skirt (in the trousers' colour)
// with an apron, her hair in a bun, and glasses in place of the hat.
struct Look
{
    ArtColour skin, hair, shirt, trousers, boots, hat, hatBand, eyes;
    bool woman = false;
    ArtColour apron{}, glasses{};
};

const Look kFarmer{Colour(0xEEC08CFF), Colour(0x6B4423FF), Colour(0xC0392BFF), Colour(0x35598CFF),
                   Colour(0x4A3020FF), Colour(0xE3C16FFF), Colour(0x8B5A2BFF), Colour(0x2A1A10FF)};
const Look kLinda{Colour(0xF2C9A0FF), Colour(0x8A4B2AFF), Colour(0x6FA86BFF), Colour(0x7A3E6EFF),
                  Colour(0x5A3A28FF), Colour(0x00000000), Colour(0x00000000), Colour(0x2A1A10FF),
                  true,               Colour(0xF4EEDCFF), Colour(0x303848FF)};

// Tom, the boy: shorter (his body stands lower on his legs), in a green
// shirt and a blue cap.
const Look kTom{Colour(0xF2C9A0FF), Colour(0xC8772EFF), Colour(0x3C9A4AFF), Colour(0x6B5B45FF),
                Colour(0x3A2A1AFF), Colour(0x2F5FA8FF), Colour(0x1F3F78FF), Colour(0x2A1A10FF)};
constexpr int kTomShorter = 14;

// What the hands hold: nothing, the bucket in the near or the far hand
// (it hangs from the hand at BucketHand), the broom in both, its head
// swept across by `sweep` (-1 .. 1), or the newspaper in both, unfolded
// and raised `paper` (0 .. 1) of the way from his hip to before his chest.
enum class Hold { Free, BucketNear, BucketFar, Broom, Newspaper };

// One frame's pose: the drawn direction, the stride (1 with the left leg
// forward, -1 with the right), how high each foot is lifted, the body's
// rise, whether the eyes are shut and what the hands hold.
struct Pose
{
    int view = 0;
    double stride = 0.0;
    double liftLeft = 0.0, liftRight = 0.0;
    int rise = 0;
    bool blink = false;
    Hold hold = Hold::Free;
    double sweep = 0.0;
    // Talk: 1 the near hand raised, 2 both hands held out, 3 the near hand
    // at the glasses, drawn `raise` (0 .. 1) of the way; the mouth open.
    int gesture = 0;
    double raise = 0.0;
    bool mouthOpen = false;
    double paper = 0.0;
    // Reading: how far the paper has drifted along the lines (-1 .. 1).
    double read = 0.0;
};

// How far the shoulders stand from the middle, by drawn direction, and
// which arm is the far one (0 the one on the picture's left).
int Shoulders(int view)
{
    return view == 2 ? 2 : (view == 0 || view == 4 ? 18 : 15);
}
int FarArm(int view)
{
    return view == 1 || view == 2 ? 1 : 0;
}

struct Point
{
    int x, y;
};

// Where the hand that carries the bucket is, in the figure's box: beside
// the hip, held out a little from the leg. The game hangs the bucket's
// picture there through the hold points of the farmer's settings
// ("Radur_Settings.xml", "PeopleObjects"), 44 pixels above his feet.
Point BucketHand(int view, bool far)
{
    if (view == 2)
        return {kFootX + (far ? 4 : -3), kFootY - 44};
    const int arm = far ? FarArm(view) : 1 - FarArm(view);
    const int side = arm == 0 ? -1 : 1;
    return {kFootX + side * (Shoulders(view) + 8), kFootY - 44};
}

class Figure : public ShapeLayers
{
public:
    explicit Figure(const Look& look) : look_(look) {}

    std::vector<ArtLayer> Layers(const Pose& pose)
    {
        layers_.clear();
        const int v = pose.view;
        const bool away = v >= 3;
        const bool side = v == 2;
        const int up = -pose.rise;
        // How far the hips and shoulders stand apart across the view.
        const int across = side ? 0 : (v == 0 || v == 4 ? 8 : 6);
        const int shoulders = Shoulders(v);
        // A forward step moves a foot to the left in the side views and
        // toward the viewer (down) or away (up) in the others.
        const double forwardX = side ? -16.0 : (v == 1 || v == 3 ? -9.0 : 0.0);
        const double forwardY = v <= 1 ? 3.0 : (away ? -3.0 : 0.0);

        Ellipse(kFootX - 28, kFootY - 6, 56, 12, Colour(0x00000048));

        struct Limb
        {
            double hipX, stride, lift;
        };
        const Limb legs[2] = {{kFootX - double(across), pose.stride, pose.liftLeft},
                              {kFootX + double(across), -pose.stride, pose.liftRight}};
        // The arms swing against the legs.
        const double armSwing[2] = {-pose.stride, pose.stride};
        const double armX[2] = {kFootX - double(shoulders), kFootX + double(shoulders)};
        // The far limbs are drawn first.
        const int farSide = FarArm(v);

        const bool bucket = pose.hold == Hold::BucketNear || pose.hold == Hold::BucketFar;
        const int bucketArm = pose.hold == Hold::BucketFar ? farSide : 1 - farSide;
        const auto arm = [&](int n, bool far) {
            if (pose.hold == Hold::Broom || pose.hold == Hold::Newspaper)
                return;
            if (bucket && n == bucketArm) {
                const Point hand = BucketHand(v, pose.hold == Hold::BucketFar);
                Reach(armX[n], up, hand.x, hand.y, far);
            } else if (Gestures(pose, n == 1 - farSide)) {
                const double restX = armX[n] + (armX[n] < kFootX ? -3 : 3), restY = kFootY - 50 + up;
                const Point to = GestureHand(pose, n, v, up);
                Reach(armX[n], up, restX + (to.x - restX) * pose.raise, restY + (to.y - restY) * pose.raise, far);
            } else {
                Arm(armX[n], bucket ? 0.0 : armSwing[n], forwardX, up, far);
            }
        };
        // The broom is behind him when he sweeps away from the viewer.
        if (pose.hold == Hold::Broom && away)
            Broom(v, pose.sweep, up);
        arm(farSide, true);
        for (int n : {farSide, 1 - farSide}) {
            const Limb& leg = legs[n];
            const double footX = leg.hipX + leg.stride * forwardX;
            const double footY = kFootY - 2 + leg.stride * forwardY - leg.lift;
            // Under her skirt her legs are in stockings.
            const ArtColour legColour = look_.woman ? Darker(look_.skin) : look_.trousers;
            Line(leg.hipX, kFootY - 48 + up, footX, footY, look_.woman ? 9 : 12,
                 n == farSide ? Darker(legColour) : legColour);
            const int toe = side || v == 1 || v == 3 ? -4 : 0;
            Ellipse(int(std::lround(footX)) - 8 + toe, int(std::lround(footY)) - 3, 16, 8, look_.boots);
        }

        // The shirt, the trousers' top and, seen from the front, the straps;
        // or the blouse, the skirt down to the knees and the apron.
        const int bodyHalf = side ? 13 : (v == 0 || v == 4 ? 18 : 16);
        Rect(kFootX - bodyHalf, kFootY - 96 + up, 2 * bodyHalf, 50, 9, look_.shirt);
        if (look_.woman) {
            Rect(kFootX - bodyHalf - 5, kFootY - 62 + up, 2 * bodyHalf + 10, 36, 8, look_.trousers);
            if (!away)
                Rect(kFootX - 10 + (side ? -8 : 0), kFootY - 64 + up, side ? 12 : 20, 32, 4, look_.apron);
        } else {
            Rect(kFootX - bodyHalf, kFootY - 60 + up, 2 * bodyHalf, 16, 5, look_.trousers);
        }
        if (!away && !side && !look_.woman) {
            Rect(kFootX - bodyHalf + 5, kFootY - 92 + up, 5, 34, 2, look_.trousers);
            Rect(kFootX + bodyHalf - 10, kFootY - 92 + up, 5, 34, 2, look_.trousers);
        }

        // The head: turned left by the view, the face only toward the viewer.
        const int turn = side ? -3 : (v == 1 || v == 3 ? -2 : 0);
        const int headX = kFootX + turn;
        const int headY = kFootY - 112 + up;
        Rect(kFootX - 5, kFootY - 102 + up, 10, 8, 3, Darker(look_.skin));
        Ellipse(headX - 15, headY - 16, 30, 32, look_.skin);
        if (away) {
            Ellipse(headX - 15 + (v == 3 ? 3 : 0), headY - 12, 30 - (v == 3 ? 4 : 0), 26, look_.hair);
        } else {
            Face(headX, headY, v, pose.blink, pose.mouthOpen);
        }
        if (!side) {
            Ellipse(headX - 17 + (v == 1 || v == 3 ? 3 : 0), headY - 3, 6, 9, look_.skin);
            Ellipse(headX + 11 - (v == 1 || v == 3 ? 2 : 0), headY - 3, 6, 9, look_.skin);
        }
        if (look_.woman) {
            // The hair over the crown and its bun at the back.
            Ellipse(headX - 16, headY - 18, 32, 16, look_.hair);
            Ellipse(headX - 8 + (side ? 12 : 0), headY - 28, 16, 14, look_.hair);
            if (!away)
                Glasses(headX, headY, v);
        } else {
            // The straw hat.
            Ellipse(headX - 26, headY - 20, 52, 12, look_.hat);
            Rect(headX - 15, headY - 34, 30, 18, 6, look_.hat);
            Rect(headX - 15, headY - 22, 30, 4, 1, look_.hatBand);
        }

        arm(1 - farSide, false);
        if (pose.hold == Hold::Broom && !away)
            Broom(v, pose.sweep, up);
        if (pose.hold == Hold::Newspaper)
            Newspaper(pose, armX, up);
        return layers_;
    }

private:
    // A sleeve from the shoulder and the hand at its end; a forward swing
    // moves the hand the way a forward step moves a foot, and a little up.
    void Arm(double shoulderX, double swing, double forwardX, int up, bool far)
    {
        const double reach = forwardX == 0.0 ? 0.0 : forwardX * 0.8;
        const double handX = shoulderX + swing * reach + (forwardX == 0.0 ? (shoulderX < kFootX ? -3 : 3) : 0);
        const double handY = kFootY - 50 + up - std::fabs(swing) * 3.0 - (forwardX == 0.0 ? swing * 2.0 : 0.0);
        Reach(shoulderX, up, handX, handY, far);
    }

    // A sleeve from the shoulder straight to a hand at (x, y).
    void Reach(double shoulderX, int up, double x, double y, bool far)
    {
        const ArtColour sleeve = far ? Darker(look_.shirt) : look_.shirt;
        const ArtColour hand = far ? Darker(look_.skin) : look_.skin;
        Line(shoulderX, kFootY - 90 + up, x, y, 10, sleeve);
        Ellipse(int(std::lround(x)) - 5, int(std::lround(y)) - 4, 10, 10, hand);
    }

    // The broom in both hands, its head on the floor in front of him; the
    // hands follow the stick.
    void Broom(int view, double sweep, int up)
    {
        const double reachX = view == 2 ? -26.0 : (view == 1 || view == 3 ? -16.0 : 0.0);
        const double reachY = view <= 1 ? 6.0 : (view >= 3 ? -10.0 : 0.0);
        const double headX = kFootX + reachX + sweep * (view == 2 ? 6.0 : 14.0);
        const double headY = kFootY + reachY;
        const double topX = kFootX + reachX * 0.3 + (view == 2 ? 10.0 : 6.0), topY = kFootY - 98.0 + up;
        const ArtColour stick = Colour(0x9C6B3EFF), straw = Colour(0xD9B45AFF);
        Line(topX, topY, headX, headY - 8, 4, stick);
        Ellipse(int(std::lround(headX)) - 12, int(std::lround(headY)) - 9, 24, 12, straw);
        Rect(int(std::lround(headX)) - 9, int(std::lround(headY)) - 12, 18, 5, 2, Darker(straw));
        for (double t : {0.25, 0.5}) {
            const double hx = topX + (headX - topX) * t, hy = topY + (headY - 8 - topY) * t;
            Reach(kFootX + (t < 0.4 ? 10.0 : -10.0) * (view == 2 ? 0.2 : 1.0), up, hx, hy, false);
        }
    }

    // The newspaper before him, held at its sides, the arms over its edges:
    // folded small at his hip, it opens as it rises to below his chin.
    void Newspaper(const Pose& pose, const double (&shoulderX)[2], int up)
    {
        const double t = pose.paper;
        const int width = int(std::lround(16 + 30 * t)), height = int(std::lround(22 + 14 * t));
        const int centreX = kFootX - 4 + int(std::lround(2.0 * pose.read * t));
        const int top = int(std::lround(kFootY - 60 - 42 * t)) + up;
        const int left = centreX - width / 2;
        const ArtColour sheet = Colour(0xF2EFE6FF), print = Colour(0x8E8A80FF);
        Rect(left, top, width, height, 1, sheet);
        if (t > 0.5) {
            // The masthead and the columns of print.
            Rect(left + 3, top + 3, width - 6, 4, 0, Colour(0x3A3A3AFF));
            for (int row = top + 10; row + 2 < top + height - 2; row += 4) {
                Rect(left + 3, row, width / 2 - 5, 2, 0, print);
                Rect(centreX + 2, row, width / 2 - 5, 2, 0, print);
            }
        } else {
            Rect(centreX - 1, top, 2, height, 0, print);
        }
        const double handY = top + height / 2.0;
        Reach(shoulderX[0], up, left + 2, handY, false);
        Reach(shoulderX[1], up, left + width - 2, handY, false);
    }

    // Whether the arm (near or far) takes part in the pose's gesture.
    static bool Gestures(const Pose& pose, bool near)
    {
        return pose.gesture == 2 || ((pose.gesture == 1 || pose.gesture == 3) && near);
    }

    // Where the hand of arm n is at the height of the gesture.
    static Point GestureHand(const Pose& pose, int n, int view, int up)
    {
        const int side = n == 0 ? -1 : 1;
        const int turn = view == 2 ? -3 : (view == 1 || view == 3 ? -2 : 0);
        switch (pose.gesture) {
        case 1:
            return {kFootX + side * (Shoulders(view) + 10), kFootY - 118 + up};
        case 2:
            return {kFootX + side * (Shoulders(view) + 4) + (view == 2 ? -14 : 0), kFootY - 76 + up};
        default:
            return {kFootX + turn + side * 9, kFootY - 112 + up};
        }
    }

    // Round lenses on a bridge before the eyes; one lens seen from the side.
    void Glasses(int headX, int headY, int view)
    {
        const ArtColour frame = look_.glasses;
        if (view == 2) {
            Ellipse(headX - 14, headY - 5, 9, 9, frame);
            Ellipse(headX - 12, headY - 3, 5, 5, look_.skin);
            return;
        }
        const int shift = view == 1 || view == 3 ? -4 : 0;
        for (int lens : {-11, 1}) {
            Ellipse(headX + lens + shift, headY - 5, 10, 10, frame);
            Ellipse(headX + lens + shift + 2, headY - 3, 6, 6, look_.skin);
        }
        Rect(headX - 1 + shift, headY - 1, 2, 2, 0, frame);
    }

    void Face(int headX, int headY, int view, bool blink, bool mouthOpen)
    {
        const int eyeHeight = blink ? 1 : 4;
        const int eyeTop = headY - 2 + (blink ? 2 : 0);
        if (view == 2) {
            Ellipse(headX - 10, eyeTop, 3, eyeHeight, look_.eyes);
            Ellipse(headX - 18, headY + 1, 7, 6, Darker(look_.skin));
            if (look_.woman)
                Ellipse(headX - 15, headY + 8, 5, mouthOpen ? 4 : 2, Colour(0xA0404AFF));
            else
                Ellipse(headX - 15, headY + 6, 9, 4, look_.hair);
            return;
        }
        const int shift = view == 1 ? -4 : 0;
        Ellipse(headX - 7 + shift, eyeTop, 3, eyeHeight, look_.eyes);
        Ellipse(headX + 4 + shift, eyeTop, 3, eyeHeight, look_.eyes);
        Ellipse(headX - 3 + shift, headY + 2, 6, 6, Darker(look_.skin));
        if (look_.woman)
            Ellipse(headX - 4 + shift, headY + 8, 8, mouthOpen ? 5 : 2, Colour(0xA0404AFF));
        else
            Ellipse(headX - 7 + shift, headY + 7, 14, 4, look_.hair);
    }

    Look look_;
};

// The people's sheets are drawn in the farmer's frame unless told.
template <class Drawer, class Posed>
bool WriteSheet(const std::string& folder, const std::string& name, Drawer& figure, const std::vector<Posed>& poses,
                bool mirrored = false)
{
    return WriteSheet(folder, name, figure, poses, mirrored, kFarmerFrame);
}

// Standing: the chest rises and falls once in twelve frames; the eyes shut
// on one of them. With the bucket he stands still.
std::vector<Pose> Stay(int view, Hold hold = Hold::Free)
{
    std::vector<Pose> poses(12);
    for (int n = 0; n < 12; ++n) {
        poses[std::size_t(n)].view = view;
        poses[std::size_t(n)].rise = hold == Hold::Free && n >= 3 && n <= 8 ? 1 : 0;
        poses[std::size_t(n)].blink = n == 10;
        poses[std::size_t(n)].hold = hold;
    }
    return poses;
}

// Walking: one stride in 26 frames, each foot lifted while it swings
// forward, the body highest as the legs pass; carrying the bucket he keeps
// level, and the broom sweeps once a stride.
std::vector<Pose> Walk(int view, Hold hold = Hold::Free)
{
    std::vector<Pose> poses(26);
    for (int n = 0; n < 26; ++n) {
        const double phase = 2.0 * kPi * (n - 2) / 26.0;
        Pose& pose = poses[std::size_t(n)];
        pose.view = view;
        pose.stride = std::cos(phase);
        pose.liftLeft = 5.0 * std::max(0.0, -std::sin(phase));
        pose.liftRight = 5.0 * std::max(0.0, std::sin(phase));
        const bool bucket = hold == Hold::BucketNear || hold == Hold::BucketFar;
        pose.rise = bucket ? 0 : int(std::lround(2.0 * std::fabs(std::sin(phase))));
        pose.hold = hold;
        pose.sweep = std::cos(phase);
    }
    return poses;
}

// Sweeping on the spot: the broom goes across and back in twelve frames,
// fastest through frames 1 to 3, where the game plays its swish and raises
// its dust.
std::vector<Pose> Sweep(int view)
{
    std::vector<Pose> poses(12);
    for (int n = 0; n < 12; ++n) {
        Pose& pose = poses[std::size_t(n)];
        pose.view = view;
        pose.hold = Hold::Broom;
        pose.sweep = -std::cos(2.0 * kPi * (n - 2) / 12.0 + kPi / 2.0);
        pose.rise = n >= 1 && n <= 3 ? 1 : 0;
    }
    return poses;
}

// Standing, now and then setting the glasses right: the hand goes up to
// them and down again over twelve frames.
std::vector<Pose> Glasses(int view)
{
    std::vector<Pose> poses = Stay(view);
    for (int n = 0; n < 12; ++n) {
        poses[std::size_t(n)].gesture = 3;
        poses[std::size_t(n)].raise = std::sin(kPi * n / 11.0);
    }
    return poses;
}

// The start of a talk gesture: the hands go to it over six frames.
std::vector<Pose> ToTalk(int view, int gesture)
{
    std::vector<Pose> poses(6);
    for (int n = 0; n < 6; ++n) {
        Pose& pose = poses[std::size_t(n)];
        pose.view = view;
        pose.gesture = gesture;
        pose.raise = n / 5.0;
        pose.mouthOpen = n == 5;
    }
    return poses;
}

// Talking with the gesture held: the mouth opens and shuts, the hands bob.
std::vector<Pose> Talk(int view, int gesture)
{
    std::vector<Pose> poses(8);
    for (int n = 0; n < 8; ++n) {
        Pose& pose = poses[std::size_t(n)];
        pose.view = view;
        pose.gesture = gesture;
        pose.raise = 0.9 + 0.1 * std::cos(kPi * n / 4.0);
        pose.mouthOpen = n % 2 == 0;
        pose.rise = n >= 2 && n <= 5 ? 1 : 0;
    }
    return poses;
}

// Taking out the newspaper: eight frames from the folded paper at his hip
// to the open one before his chest; played backwards he puts it away.
std::vector<Pose> TakeNewspaper(int view)
{
    std::vector<Pose> poses(8);
    for (int n = 0; n < 8; ++n) {
        Pose& pose = poses[std::size_t(n)];
        pose.view = view;
        pose.hold = Hold::Newspaper;
        pose.paper = n / 7.0;
    }
    return poses;
}

// Reading it: twelve frames in which the paper drifts along the lines and
// back while he breathes and blinks.
std::vector<Pose> ReadNewspaper(int view)
{
    std::vector<Pose> poses = Stay(view, Hold::Newspaper);
    for (int n = 0; n < 12; ++n) {
        poses[std::size_t(n)].paper = 1.0;
        poses[std::size_t(n)].read = std::sin(2.0 * kPi * n / 12.0);
        poses[std::size_t(n)].rise = n >= 3 && n <= 8 ? 1 : 0;
    }
    return poses;
}

// The same poses for the shorter boy.
std::vector<Pose> Shorter(std::vector<Pose> poses)
{
    for (Pose& pose : poses)
        pose.rise -= kTomShorter;
    return poses;
}

// Falling: sixteen frames at eight a second, two seconds in all; he drops
// onto his knees with his legs thrown apart, stays down, and gets up.
std::vector<Pose> Fall(int view)
{
    std::vector<Pose> poses(16);
    for (int n = 0; n < 16; ++n) {
        Pose& pose = poses[std::size_t(n)];
        pose.view = view;
        const double down = n < 4 ? n / 4.0 : (n < 12 ? 1.0 : (16 - n) / 4.0);
        pose.rise = -kTomShorter - int(std::lround(30.0 * down));
        pose.stride = 0.8 * down;
        pose.blink = n >= 4 && n < 12;
    }
    return poses;
}

// The dog: a brown farm dog drawn in the same box, its feet where the
// people's are, in a frame of 256 x 300 whose feet point lies 127 from its
// left and 127 above its bottom, as the game draws the dog.
const FrameLayout kDogFrame{256, 300, 127 - kFootX, 300 - 127 - kFootY};

// What the dog does with its body in a frame: stands (and walks), sits
// down `t` of the way, lies down from sitting, bows to play, or digs.
enum class Posture { Stand, Sit, Lay, Bow, Dig };

struct DogPose
{
    int view = 0;
    Posture posture = Posture::Stand;
    double t = 1.0;
    double stride = 0.0; // the legs' swing, -1 .. 1
    double tail = 0.0;   // the tail's wag, -1 .. 1
    int headUp = 0;      // the head raised (barking) or lowered (negative)
    bool mouthOpen = false, eyesShut = false, ball = false;
};

class DogFigure : public ShapeLayers
{
public:
    std::vector<ArtLayer> Layers(const DogPose& pose)
    {
        layers_.clear();
        const int v = pose.view;
        const bool side = v == 1 || v == 2 || v == 3;
        // Seen from the side the body is long; from the front or back it
        // is round. Left is the way the dog faces in the side views.
        const int half = v == 2 ? 30 : (side ? 22 : 15);
        const double sit = pose.posture == Posture::Sit ? pose.t : (pose.posture == Posture::Lay ? 1.0 : 0.0);
        const double lay = pose.posture == Posture::Lay ? pose.t : 0.0;
        const double bow = pose.posture == Posture::Bow ? pose.t : 0.0;
        const double dig = pose.posture == Posture::Dig ? 1.0 : 0.0;
        // Heights above the feet of the chest and the rump.
        const int legLength = 22;
        const int chest = int(std::lround(legLength + 12 - 14 * lay - 12 * bow - 6 * dig));
        const int rump = int(std::lround(legLength + 12 - 26 * sit + 6 * sit * lay + 4 * bow));
        Ellipse(kFootX - half - 8, kFootY - 6, 2 * (half + 8), 12, Colour(0x00000048));
        const ArtColour coat = Colour(0xA0652EFF), dark = Colour(0x6E4220FF), light = Colour(0xE8C9A0FF);
        const int frontX = kFootX - (side ? half - 8 : 0), backX = kFootX + (side ? half - 8 : 0);
        // The legs: far ones first, darker, swinging against the near ones.
        const auto leg = [&](int hipX, int hipHeight, double swing, bool far, bool folded) {
            const double footX = hipX + (side ? swing * 9.0 : 0.0) + (v == 0 || v == 4 ? (far ? 6 : -6) : 0);
            const double footY = kFootY - 2 - (folded ? 0 : std::max(0.0, -swing) * 4.0);
            if (folded) {
                Ellipse(hipX - 12, kFootY - 12, 24, 12, far ? dark : coat);
                return;
            }
            Line(hipX + (v == 0 || v == 4 ? (far ? 6 : -6) : 0), kFootY - hipHeight, footX, footY, 8,
                 far ? dark : coat);
            Ellipse(int(std::lround(footX)) - 5, int(std::lround(footY)) - 3, 10, 6, far ? dark : light);
        };
        const double digSwing = dig * pose.stride;
        leg(backX, rump, pose.stride, true, sit > 0.6);
        leg(frontX, chest, -pose.stride - digSwing, true, lay > 0.6);
        // The tail from the rump, wagging; up behind a dog seen from behind.
        const double tailBaseX = side ? kFootX + half : kFootX, tailBaseY = kFootY - rump - 8;
        const double tailTipX = tailBaseX + (side ? 14.0 : pose.tail * 12.0);
        const double tailTipY = tailBaseY - 14.0 - (side ? pose.tail * 6.0 : 0.0);
        if (v != 4)
            Line(tailBaseX, tailBaseY, tailTipX, tailTipY, 5, dark);
        // The body from the chest to the rump.
        const int bodyTop = kFootY - std::max(chest, rump) - 12;
        const int bodyBottom = kFootY - std::min(chest, rump) + 6;
        Ellipse(kFootX - half, bodyTop, 2 * half, std::max(20, bodyBottom - bodyTop), coat);
        if (!side && v == 0)
            Ellipse(kFootX - 8, bodyTop + 6, 16, 16, light);
        leg(backX, rump, -pose.stride, false, sit > 0.6);
        leg(frontX, chest, pose.stride + digSwing, false, lay > 0.6);
        if (v == 4)
            Line(tailBaseX, tailBaseY, tailTipX, tailTipY, 5, dark);
        // The head over the chest, lowered to the ground when digging.
        const int headX = side ? frontX - 10 : kFootX;
        const int headY = kFootY - chest - 22 - pose.headUp + int(std::lround(26 * (dig + bow * 0.4)));
        if (v == 4) {
            Ellipse(headX - 12, headY - 10, 24, 22, coat);
            Ellipse(headX - 15, headY - 8, 8, 14, dark);
            Ellipse(headX + 7, headY - 8, 8, 14, dark);
            layersBall(pose, headX, headY + 12);
            return layers_;
        }
        Ellipse(headX - 12, headY - 11, 24, 22, coat);
        const int snoutX = side ? headX - 14 : headX - 7, snoutY = headY + (side ? 0 : 4);
        Ellipse(snoutX, snoutY, side ? 14 : 14, 9, light);
        Ellipse(snoutX + (side ? 0 : 4), snoutY, 6, 4, Colour(0x2A1A10FF));
        if (pose.mouthOpen)
            Ellipse(snoutX + (side ? 2 : 3), snoutY + 7, 9, 6, Colour(0x8A2A2AFF));
        // The ears, hanging; one seen from the side.
        Ellipse(headX + (side ? 2 : -15), headY - 10, 8, 15, dark);
        if (!side)
            Ellipse(headX + 7, headY - 10, 8, 15, dark);
        const int eyeHeight = pose.eyesShut ? 1 : 3;
        if (v != 3)
            Ellipse(headX - (side ? 6 : 7), headY - 4, 3, eyeHeight, Colour(0x1A1008FF));
        if (!side)
            Ellipse(headX + 4, headY - 4, 3, eyeHeight, Colour(0x1A1008FF));
        layersBall(pose, snoutX + (side ? 0 : 3), snoutY + 8);
        return layers_;
    }

private:
    void layersBall(const DogPose& pose, int x, int y)
    {
        if (pose.ball)
            Ellipse(x - 2, y - 2, 12, 12, Colour(0xD8342CFF));
    }
};

// The dog's sheets of one view: `count` frames of the posture, the
// function setting each frame's pose from its number.
template <class Set>
std::vector<DogPose> DogFrames(int view, int count, Set set)
{
    std::vector<DogPose> poses(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        poses[std::size_t(n)].view = view;
        set(poses[std::size_t(n)], n);
    }
    return poses;
}

bool WriteDog(const std::string& folder)
{
    DogFigure dog;
    bool ok = true;
    const auto wag = [](int n, int of) { return std::sin(2.0 * kPi * n / of); };
    for (int view = 0; view < 5; ++view) {
        const std::string d = std::to_string(view);
        const auto sheet = [&](const std::string& name, const std::vector<DogPose>& poses) {
            ok = WriteSheet(folder, "dog_" + name + d, dog, poses, false, kDogFrame) && ok;
        };
        for (bool ball : {false, true}) {
            const std::string with = ball ? "ball" : "";
            sheet("stand" + with, DogFrames(view, 12, [&](DogPose& p, int n) {
                p.tail = wag(n, 6);
                p.ball = ball;
            }));
            sheet("walk" + with, DogFrames(view, 16, [&](DogPose& p, int n) {
                p.stride = std::cos(2.0 * kPi * n / 16.0);
                p.tail = wag(n, 8);
                p.ball = ball;
            }));
        }
        sheet("sit", DogFrames(view, 6, [](DogPose& p, int n) {
            p.posture = Posture::Sit;
            p.t = n / 5.0;
        }));
        sheet("sitting", DogFrames(view, 8, [&](DogPose& p, int n) {
            p.posture = Posture::Sit;
            p.tail = wag(n, 8);
        }));
        sheet("lay", DogFrames(view, 6, [](DogPose& p, int n) {
            p.posture = Posture::Lay;
            p.t = n / 5.0;
        }));
        sheet("laying", DogFrames(view, 8, [](DogPose& p, int n) {
            p.posture = Posture::Lay;
            p.headUp = n >= 4 ? 1 : 0;
        }));
        sheet("sleep", DogFrames(view, 8, [](DogPose& p, int n) {
            p.posture = Posture::Lay;
            p.eyesShut = true;
            p.headUp = -4 - (n >= 4 ? 1 : 0);
        }));
        // A bark pass of sixteen frames opens the mouth on 3, 7 and 12,
        // where the game sounds it.
        sheet("bark", DogFrames(view, 16, [](DogPose& p, int n) {
            const bool open = n == 3 || n == 7 || n == 12;
            p.mouthOpen = open;
            p.headUp = open ? 6 : 2;
        }));
        sheet("dig", DogFrames(view, 8, [](DogPose& p, int n) {
            p.posture = Posture::Dig;
            p.stride = n % 2 == 0 ? 1.0 : -1.0;
        }));
        sheet("eat", DogFrames(view, 8, [](DogPose& p, int n) {
            p.posture = Posture::Dig;
            p.mouthOpen = n % 4 < 2;
        }));
        sheet("play", DogFrames(view, 8, [&](DogPose& p, int n) {
            p.posture = Posture::Bow;
            p.tail = wag(n, 4);
        }));
    }
    return ok;
}

// The dog's ball, 12 x 12.
bool WriteBall(const std::string& path)
{
    ArtRecipe recipe;
    recipe.output = path;
    recipe.width = 12;
    recipe.height = 12;
    ArtLayer ball;
    ball.kind = ArtLayer::Ellipse;
    ball.width = ball.height = 12;
    ball.colour = Colour(0xD8342CFF);
    recipe.layers.push_back(ball);
    ArtLayer band = ball;
    band.y = 5;
    band.height = 2;
    band.kind = ArtLayer::Rect;
    band.colour = Colour(0xF4EEDCFF);
    recipe.layers.push_back(band);
    ArtReport report;
    const ArtCanvas picture = ComposeArt(recipe, std::string(), report);
    return writePng(path, picture.width(), picture.height(), picture.ToRgba());
}

// The bucket, 22 x 24 with its handle's top in the middle of its top edge,
// as it stands on the floor and as it hangs from his hand.
bool WriteBucket(const std::string& path)
{
    ArtRecipe recipe;
    recipe.output = path;
    recipe.width = 22;
    recipe.height = 24;
    const auto layer = [&recipe](ArtLayer::Kind kind, int x, int y, int w, int h, unsigned colour, int radius) {
        ArtLayer l;
        l.kind = kind;
        l.x = x;
        l.y = y;
        l.width = w;
        l.height = h;
        l.colour = Colour(colour);
        l.radius = radius;
        recipe.layers.push_back(l);
    };
    layer(ArtLayer::Ellipse, 2, 0, 18, 16, 0x5E6670FF, 0);
    layer(ArtLayer::Ellipse, 4, 2, 14, 14, 0x00000000, 0);
    layer(ArtLayer::Rect, 2, 9, 18, 15, 0x8C97A3FF, 3);
    layer(ArtLayer::Ellipse, 2, 7, 18, 6, 0x5E6670FF, 0);
    layer(ArtLayer::Ellipse, 4, 8, 14, 4, 0x3E7FB8FF, 0);
    layer(ArtLayer::Rect, 2, 16, 18, 2, 0x6E7884FF, 1);
    ArtReport report;
    ArtCanvas picture = ComposeArt(recipe, std::string(), report);
    // The handle's inside is see-through: the clear ellipse above only
    // covered it, so it is cut out here.
    for (int y = 2; y < 9; ++y)
        for (int x = 4; x < 18; ++x) {
            const double dx = (x + 0.5 - 11.0) / 7.0, dy = (y + 0.5 - 9.0) / 7.0;
            if (dx * dx + dy * dy < 1.0)
                std::fill(picture.at(x, y), picture.at(x, y) + 4, 0.0f);
        }
    return writePng(path, picture.width(), picture.height(), picture.ToRgba());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_people FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Figure farmer(kFarmer);
    bool ok = true;
    for (int view = 0; view < 5; ++view) {
        const std::string d = std::to_string(view);
        ok = WriteSheet(folder, "farmer_stay" + d, farmer, Stay(view)) && ok;
        ok = WriteSheet(folder, "farmer_walk" + d, farmer, Walk(view)) && ok;
        ok = WriteSheet(folder, "farmer_broom_walk" + d, farmer, Walk(view, Hold::Broom)) && ok;
        // His gestures while a hint of the shop shows: a hand raised, and
        // both hands held out as he talks to the player.
        ok = WriteSheet(folder, "farmer_tohandup" + d, farmer, ToTalk(view, 1)) && ok;
        ok = WriteSheet(folder, "farmer_handup" + d, farmer, Talk(view, 1)) && ok;
        ok = WriteSheet(folder, "farmer_totalk" + d, farmer, ToTalk(view, 2)) && ok;
        ok = WriteSheet(folder, "farmer_talk" + d, farmer, Talk(view, 2)) && ok;
    }
    for (int view : {1, 2})
        ok = WriteSheet(folder, "farmer_broom" + std::to_string(view), farmer, Sweep(view)) && ok;
    // The newspaper is read where the barn's story puts him, facing 1.
    ok = WriteSheet(folder, "farmer_takenewspaper1", farmer, TakeNewspaper(1)) && ok;
    ok = WriteSheet(folder, "farmer_readnewspaper1", farmer, ReadNewspaper(1)) && ok;
    // With the bucket every direction has its own sheet: 5 to 7 are 3 to 1
    // turned round, the bucket in the far hand, since it hangs behind him.
    for (int arrow = 0; arrow < 8; ++arrow) {
        const std::string d = std::to_string(arrow);
        const int view = arrow <= 4 ? arrow : 8 - arrow;
        const Hold hand = arrow <= 4 ? Hold::BucketNear : Hold::BucketFar;
        ok = WriteSheet(folder, "farmer_bucket_stay" + d, farmer, Stay(view, hand), arrow > 4) && ok;
        ok = WriteSheet(folder, "farmer_bucket_walk" + d, farmer, Walk(view, hand), arrow > 4) && ok;
    }
    ok = WriteBucket(folder + "/bucket.png") && ok;
    Figure linda(kLinda);
    const char* const talks[] = {"one", "two", "three"};
    for (int view = 0; view < 5; ++view) {
        const std::string d = std::to_string(view);
        ok = WriteSheet(folder, "linda_stay" + d, linda, Stay(view), false, kLindaFrame) && ok;
        ok = WriteSheet(folder, "linda_glasses" + d, linda, Glasses(view), false, kLindaFrame) && ok;
        ok = WriteSheet(folder, "linda_walk" + d, linda, Walk(view), false, kLindaFrame) && ok;
        for (int gesture = 1; gesture <= 3; ++gesture) {
            const std::string talk = talks[gesture - 1] + d;
            ok = WriteSheet(folder, "linda_totalk_" + talk, linda, ToTalk(view, gesture), false, kLindaFrame) && ok;
            ok = WriteSheet(folder, "linda_talk_" + talk, linda, Talk(view, gesture), false, kLindaFrame) && ok;
        }
    }
    // Tom stands, walks and falls; his runs, his sneak and his chase use
    // the walk's frames at their own speeds.
    Figure tom(kTom);
    for (int view = 0; view < 5; ++view) {
        const std::string d = std::to_string(view);
        ok = WriteSheet(folder, "tom_stay" + d, tom, Shorter(Stay(view))) && ok;
        ok = WriteSheet(folder, "tom_walk" + d, tom, Shorter(Walk(view))) && ok;
    }
    for (int side = 1; side <= 3; ++side)
        ok = WriteSheet(folder, "tom_fall" + std::to_string(side), tom, Fall(side)) && ok;
    // The dog, and its ball.
    ok = WriteDog(folder) && ok;
    ok = WriteBall(folder + "/ball.png") && ok;
    if (!ok)
        std::fprintf(stderr, "make_people: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
