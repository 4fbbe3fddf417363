// Draws the demo's hens and cow as frame sheets for their streaming
// animations, into the folder given on the command line, as make_people
// draws the people.
//
// A hen, brown with a red comb, in a frame of 80 x 70 whose feet point lies
// 35 from its left and 10 above its bottom, as the game draws hens, in the
// five drawn directions (the game mirrors the rest): she looks about,
// jumps, lowers her head to eat and pecks, cleans a wing, scratches the
// ground, sits with her legs tucked, flaps down from the roost and walks
// (her run is her walk played faster).
//
// The cow, black and white, side on and facing left, in the people's frame
// of 230 x 260 whose feet point lies 110 from its left and 95 above its
// bottom: the point stands at the top of her back's right half, and her
// body hangs below it, where the game takes her clicks. She stands with her
// tail swishing, chews, turns her head to the viewer and moos, her head
// raised and her mouth open from the third frame on.
// Usage: make_animals FOLDER
#include "PersonSheets.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const double kPi = 3.141592653589793;

// ---- the hen

const FrameLayout kHenFrame{80, 70, 0, 0, 80, 70};
// The feet point in the hen's box.
constexpr int kHenX = 35;
constexpr int kHenY = 60;

struct HenPose
{
    int view = 0;
    double headDown = 0.0; // 0 up .. 1 at the ground
    double headTurn = 0.0; // -1 .. 1, the head turned about
    double hop = 0.0;      // pixels off the ground
    double wings = 0.0;    // 0 folded .. 1 raised
    double stride = 0.0;   // -1 .. 1
    double scratch = 0.0;  // 0 .. 1, a foot drawn back
    double sit = 0.0;      // 0 standing .. 1 sitting, the legs tucked
    double preen = 0.0;    // 0 .. 1, the beak in the wing
    bool blink = false;
};

class HenFigure : public ShapeLayers
{
public:
    std::vector<ArtLayer> Layers(const HenPose& pose)
    {
        layers_.clear();
        const int v = pose.view;
        const bool side = v == 1 || v == 2 || v == 3;
        const ArtColour feather = Colour(0xB8652EFF), dark = Colour(0x7A3E1CFF), light = Colour(0xE3A46AFF);
        const ArtColour comb = Colour(0xD42A2AFF), beak = Colour(0xF0B429FF), leg = Colour(0xE8A020FF);
        const int up = int(std::lround(pose.hop));
        const int lower = int(std::lround(8.0 * pose.sit));
        // The shadow stays on the ground.
        Ellipse(kHenX - 16, kHenY - 3, 32, 6, Colour(0x00000040));
        const int bodyHalf = v == 2 ? 19 : (side ? 17 : 14);
        const int bodyY = kHenY - 22 - up + lower;
        // The legs, unless she sits on them.
        if (pose.sit < 0.5) {
            const auto drawLeg = [&](int hipX, double swing, double back) {
                const double footX = hipX + (side ? swing * 5.0 + back * 7.0 : 0.0);
                const double footY = kHenY - 1 - up - std::max(0.0, -swing) * 3.0 - back * 4.0;
                Line(hipX, bodyY + 8, footX, footY, 2, leg);
                Line(footX - 3, footY, footX + 2, footY, 2, leg);
            };
            const int across = side ? 3 : 5;
            drawLeg(kHenX - across, pose.stride, pose.scratch);
            drawLeg(kHenX + across, -pose.stride, 0.0);
        }
        // The tail feathers, up behind her; in front of the body seen from
        // behind.
        const int tailX = v == 2 ? kHenX + bodyHalf - 4 : (side ? kHenX + bodyHalf - 6 : kHenX);
        const auto tail = [&] {
            Ellipse(tailX - 5, bodyY - 16, 10, 18, dark);
            Ellipse(tailX - 2, bodyY - 19, 8, 16, feather);
        };
        if (v != 4)
            tail();
        Ellipse(kHenX - bodyHalf - 1, bodyY - 13, 2 * bodyHalf + 2, 26, dark);
        Ellipse(kHenX - bodyHalf, bodyY - 12, 2 * bodyHalf, 24, feather);
        Ellipse(kHenX - bodyHalf + 4, bodyY - 4, 2 * bodyHalf - 8, 12, light);
        // The wing, raised when she flaps or jumps.
        const int wingLift = int(std::lround(14.0 * pose.wings));
        if (side) {
            Ellipse(kHenX - 6, bodyY - 8 - wingLift, 20, 14 + wingLift / 2, dark);
        } else {
            Ellipse(kHenX - bodyHalf - 6 - wingLift / 2, bodyY - 6 - wingLift, 9, 14, dark);
            Ellipse(kHenX + bodyHalf - 3 + wingLift / 2, bodyY - 6 - wingLift, 9, 14, dark);
        }
        if (v == 4) {
            tail();
            // Only her comb shows over her back.
            Ellipse(kHenX - 4, bodyY - 20, 8, 7, comb);
            return layers_;
        }
        // The head: on the neck in front, lowered to the ground to eat,
        // bent back into the wing to preen.
        const int frontX = side ? kHenX - bodyHalf + 4 : kHenX;
        const double downX = side ? -6.0 : 0.0;
        int headX = int(std::lround(frontX + downX * pose.headDown + 4.0 * pose.headTurn + 18.0 * pose.preen));
        int headY = int(std::lround(bodyY - 16 + 26.0 * pose.headDown + 12.0 * pose.preen));
        headY = std::min(headY, kHenY - 8 - up);
        Ellipse(headX - 7, headY - 12, 6, 6, comb);
        Ellipse(headX - 3, headY - 14, 6, 7, comb);
        Ellipse(headX - 7, headY - 8, 14, 14, feather);
        if (v == 3)
            return layers_;
        const bool profile = side || pose.headTurn > 0.5 || pose.headTurn < -0.5;
        const int faceDir = v == 0 ? (pose.headTurn >= 0.0 ? 1 : -1) : -1;
        if (profile && v != 0) {
            Ellipse(headX - 13, headY - 2, 8, 4, beak);
            Ellipse(headX - 8, headY + 2, 4, 6, comb);
            Ellipse(headX - 4, headY - 4, 3, pose.blink ? 1 : 3, Colour(0x1A1008FF));
        } else {
            Ellipse(headX - 2 + 2 * faceDir, headY, 5, 5, beak);
            Ellipse(headX - 1 + 2 * faceDir, headY + 4, 3, 5, comb);
            Ellipse(headX - 5, headY - 4, 3, pose.blink ? 1 : 3, Colour(0x1A1008FF));
            Ellipse(headX + 3, headY - 4, 3, pose.blink ? 1 : 3, Colour(0x1A1008FF));
        }
        return layers_;
    }
};

template <class Set>
std::vector<HenPose> HenFrames(int view, int count, Set set)
{
    std::vector<HenPose> poses(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        poses[std::size_t(n)].view = view;
        set(poses[std::size_t(n)], n);
    }
    return poses;
}

bool WriteHens(const std::string& folder)
{
    HenFigure hen;
    bool ok = true;
    for (int view = 0; view < 5; ++view) {
        const std::string d = std::to_string(view);
        const auto sheet = [&](const std::string& name, const std::vector<HenPose>& poses) {
            ok = WriteSheet(folder, "hen_" + name + d, hen, poses, false, kHenFrame) && ok;
        };
        sheet("look", HenFrames(view, 8, [](HenPose& p, int n) {
            p.headTurn = std::sin(2.0 * kPi * n / 8.0);
            p.blink = n == 6;
        }));
        sheet("jump", HenFrames(view, 8, [](HenPose& p, int n) {
            p.hop = 14.0 * std::sin(kPi * n / 7.0);
            p.wings = std::sin(kPi * n / 7.0);
        }));
        sheet("starteat", HenFrames(view, 4, [](HenPose& p, int n) { p.headDown = n / 3.0; }));
        sheet("eat", HenFrames(view, 6, [](HenPose& p, int n) { p.headDown = n % 3 == 1 ? 0.8 : 1.0; }));
        sheet("clean", HenFrames(view, 8, [](HenPose& p, int n) {
            p.preen = std::sin(kPi * n / 7.0);
            p.wings = 0.2 * std::sin(kPi * n / 7.0);
        }));
        sheet("roet", HenFrames(view, 8, [](HenPose& p, int n) {
            p.scratch = n % 4 < 2 ? 1.0 : 0.0;
            p.headDown = 0.4;
        }));
        sheet("sit", HenFrames(view, 8, [](HenPose& p, int n) {
            p.sit = 1.0;
            p.blink = n >= 5;
        }));
        // Eight frames, a second at eight a second: longer than her flight.
        sheet("fly", HenFrames(view, 8, [](HenPose& p, int n) {
            p.wings = n % 2 == 0 ? 1.0 : 0.2;
            p.sit = 0.6;
        }));
        sheet("walk", HenFrames(view, 8, [](HenPose& p, int n) {
            p.stride = std::cos(2.0 * kPi * n / 8.0);
            p.headTurn = 0.3 * std::sin(2.0 * kPi * n / 8.0);
        }));
    }
    return ok;
}

// ---- the cow

const FrameLayout kCowFrame{230, 260, 0, 0, 230, 260};
// The feet point in the cow's box.
constexpr int kCowX = 110;
constexpr int kCowY = 165;

struct CowPose
{
    double tail = 0.0;  // -1 .. 1
    int breathe = 0;    // the back's rise
    int jaw = 0;        // the jaw lowered by as many pixels
    double turn = 0.0;  // 0 side on .. 1 facing the viewer
    double raise = 0.0; // 0 .. 1, the head lifted to moo
    bool mouthOpen = false;
};

class CowFigure : public ShapeLayers
{
public:
    std::vector<ArtLayer> Layers(const CowPose& pose)
    {
        layers_.clear();
        const ArtColour white = Colour(0xF2EEE6FF), black = Colour(0x262322FF), pink = Colour(0xE7A4A0FF);
        const ArtColour hoof = Colour(0x3A2E28FF), horn = Colour(0xE8DFC8FF);
        const int back = kCowY - 15 - pose.breathe;
        const int belly = kCowY + 42;
        const int hooves = kCowY + 72;
        Ellipse(20, hooves - 6, 150, 14, Colour(0x00000040));
        // The far legs, darker, then the body and the near legs.
        const auto legs = [&](bool far) {
            for (int x : far ? std::vector<int>{50, 132} : std::vector<int>{38, 120}) {
                Rect(x, belly - 10, 12, hooves - belly + 8, 4, far ? Darker(white) : white);
                Rect(x, hooves - 6, 12, 7, 2, hoof);
            }
        };
        legs(true);
        // The tail from the rump, swishing, with its tuft.
        const double tipX = 165 + 10.0 * pose.tail;
        Line(150, back + 8, tipX, belly + 14, 4, white);
        Ellipse(int(std::lround(tipX)) - 5, belly + 10, 10, 16, black);
        Rect(28, back, 130, belly - back, 26, white);
        Ellipse(55, back + 4, 36, 26, black);
        Ellipse(110, back + 14, 30, 24, black);
        Ellipse(128, back - 2, 18, 14, black);
        Ellipse(94, belly - 6, 24, 12, pink);
        legs(false);
        // The neck and the head, on the left; lifted to moo, turned to the
        // viewer to look.
        const int lift = int(std::lround(16.0 * pose.raise));
        const int headX = 2 + int(std::lround(10.0 * pose.turn));
        const int headY = back - 6 - lift;
        Rect(24, back + 2 - lift / 2, 30, 40, 12, white);
        Ellipse(headX + 16, headY - 8, 10, 8, horn);
        Ellipse(headX + 30, headY - 8, 10, 8, horn);
        Ellipse(headX + 36, headY - 2, 18, 10, black);
        Rect(headX + 4, headY, 40, 44, 14, white);
        Ellipse(headX + 22, headY + 1, 20, 16, black);
        // The muzzle, its jaw moving as she chews, open as she moos.
        Rect(headX, headY + 30 + pose.jaw, 34, 18, 8, pink);
        Ellipse(headX + 5, headY + 35 + pose.jaw, 5, 4, Colour(0x7A4A48FF));
        Ellipse(headX + 18 + int(6 * pose.turn), headY + 35 + pose.jaw, 5, 4, Colour(0x7A4A48FF));
        if (pose.mouthOpen)
            Ellipse(headX + 6, headY + 44, 20, 9, Colour(0x5A2828FF));
        Ellipse(headX + 12, headY + 12, 5, 5, Colour(0x120E0CFF));
        if (pose.turn > 0.4)
            Ellipse(headX + 28, headY + 12, 5, 5, Colour(0x120E0CFF));
        return layers_;
    }
};

template <class Set>
std::vector<CowPose> CowFrames(int count, Set set)
{
    std::vector<CowPose> poses(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n)
        set(poses[std::size_t(n)], n);
    return poses;
}

bool WriteCow(const std::string& folder)
{
    CowFigure cow;
    const auto sheet = [&](const std::string& name, const std::vector<CowPose>& poses) {
        return WriteSheet(folder, "cow_" + name, cow, poses, false, kCowFrame);
    };
    bool ok = sheet("stand", CowFrames(12, [](CowPose& p, int n) {
        p.tail = std::sin(2.0 * kPi * n / 12.0);
        p.breathe = n >= 3 && n <= 8 ? 1 : 0;
    }));
    ok = sheet("chew", CowFrames(8, [](CowPose& p, int n) {
             p.jaw = n % 4 < 2 ? 0 : 3;
             p.tail = 0.3 * std::sin(2.0 * kPi * n / 8.0);
         })) &&
         ok;
    ok = sheet("head", CowFrames(16, [](CowPose& p, int n) { p.turn = std::sin(kPi * n / 15.0); })) && ok;
    // Twenty-four frames: the game sounds a moo on the third and listens for
    // the next past the twentieth.
    ok = sheet("moo", CowFrames(24, [](CowPose& p, int n) {
             p.raise = n < 3 ? n / 3.0 : (n < 19 ? 1.0 : (23 - n) / 4.0);
             p.mouthOpen = n >= 3 && n < 19;
             p.jaw = p.mouthOpen ? 4 : 0;
         })) &&
         ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_animals FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const bool ok = WriteHens(folder) && WriteCow(folder);
    if (!ok)
        std::fprintf(stderr, "make_animals: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
