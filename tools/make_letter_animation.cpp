// Writes the demo's "Letter_Animation.xml" into the data folder given on the
// command line: an envelope that opens in 56 key frames, as the letter
// reader plays it (from frame 5 on; 24 frames a second).
//
//   0 - 5    the envelope where the letter's icon waits, at the upper right;
//   5 - 16   it flies to the middle of the screen and grows to full size;
//  16 - 26   the flap opens upward and falls behind the envelope;
//  26 - 40   the folded page rises out of the envelope (the closing rests
//            on frame 31, the page half out);
//  40 - 55   the envelope drops away and the page comes to lie flat,
//            unfolding its lower half: on frame 55 it covers the screen's
//            (272, 200) - (752, 560) pixel for pixel, as the reader's
//            "offsetForMouse" expects.
//
// The shapes are built in screen pixels (x right, y up, z toward the
// viewer) and written in the reader's scene units: its camera stands 100.1
// units before the plane z = 0, which it shows 1024 x 768 pixels wide at
// 48.665 pixels a unit, with the screen's centre at (-0.435, 3.902).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/AtomicFile.h"

namespace {

constexpr int kFrames = 56;
constexpr double kPi = 3.14159265358979;
// Pixels per scene unit on the plane z = 0 (512 / (100.1 tan 6 degrees)).
const double kPixelsPerUnit = 512.0 / (100.1 * std::tan(6.0 * kPi / 180.0));

struct P
{
    double x = 0, y = 0, z = 0;
};

P operator+(P a, P b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P operator*(P a, double s) { return {a.x * s, a.y * s, a.z * s}; }

double clamp01(double t) { return t < 0 ? 0 : t > 1 ? 1 : t; }
// Smooth start and stop.
double smooth(double t)
{
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}
double phase(int k, int from, int to) { return smooth(double(k - from) / double(to - from)); }
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// A vertex about the x axis through the origin, by an angle in degrees.
P turnX(P p, double degrees)
{
    const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}
P turnZ(P p, double degrees)
{
    const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// ---- where things are on frame k

// The envelope's centre and scale: from the icon's place to the middle.
P envelopeCentre(int k)
{
    if (k <= 16) {
        const double t = phase(k, 5, 16);
        return {lerp(950, 512, t), lerp(684, 330, t), 0};
    }
    const double t = phase(k, 40, 55);
    return {512, lerp(330, -330, t), 0};
}
double envelopeScale(int k) { return lerp(0.13, 1.0, phase(k, 5, 16)); }
double envelopeTurn(int k) { return lerp(-25.0, 0.0, phase(k, 5, 16)); }

// A point of the envelope's own drawing (its centre at the origin) on frame k.
P onEnvelope(int k, P local) { return envelopeCentre(k) + turnZ(local * envelopeScale(k), envelopeTurn(k)); }

// The flap: 0 closed over the front, 180 open upward behind the page.
double flapAngle(int k) { return 180.0 * phase(k, 16, 26); }

// The page's crease (the fold between its halves) and how far the lower
// half is still folded behind the upper one (180 folded, 0 flat).
P creaseInEnvelope(int k) { return {0, lerp(-110, 150, phase(k, 26, 40)), 0}; }
P crease(int k)
{
    const P inside = onEnvelope(k, creaseInEnvelope(k));
    if (k <= 40)
        return inside;
    const double t = phase(k, 40, 55);
    const P rising = onEnvelope(40, creaseInEnvelope(40));
    // Toward the viewer on the way, flat in the plane at the end.
    return {lerp(rising.x, 512, t), lerp(rising.y, 380, t), 60.0 * std::sin(kPi * t)};
}
double pageScale(int k) { return k <= 40 ? envelopeScale(k) : 1.0; }
double pageTurn(int k) { return k <= 40 ? envelopeTurn(k) : 0.0; }
double fold(int k) { return 180.0 * (1.0 - phase(k, 40, 55)); }

P onUpperHalf(int k, P local) { return crease(k) + turnZ(local * pageScale(k), pageTurn(k)); }
// The lower half hangs from the crease, turned back behind the upper one
// while folded (and a hair behind it, so that the two never fight).
P onLowerHalf(int k, P local)
{
    const double f = fold(k);
    P p = turnX(local, -f);
    p.z -= 3.0 * f / 180.0;
    return crease(k) + turnZ(p * pageScale(k), pageTurn(k));
}

// ---- the file

struct Shape
{
    std::string name;
    int texture = -1;
    std::vector<P> local;              // in the shape's own drawing
    std::vector<std::pair<double, double>> uv;
    std::vector<int> faces;            // three a face
    P (*place)(int k, P local) = nullptr;
};

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

void writeShape(std::FILE* out, const Shape& s)
{
    std::fprintf(out, "  <mesh name=\"%s\">\n    <faces>\n", s.name.c_str());
    for (std::size_t i = 0; i + 2 < s.faces.size(); i += 3)
        std::fprintf(out, "      <face a=\"%d\" b=\"%d\" c=\"%d\"/>\n", s.faces[i], s.faces[i + 1], s.faces[i + 2]);
    std::fprintf(out, "    </faces>\n    <texture id=\"%d\">\n", s.texture);
    for (const auto& uv : s.uv)
        std::fprintf(out, "      <uv u=\"%s\" v=\"%s\"/>\n", number(uv.first).c_str(), number(uv.second).c_str());
    std::fprintf(out, "    </texture>\n    <frames>\n");
    for (int k = 0; k < kFrames; ++k) {
        std::fprintf(out, "      <frame>\n");
        for (const P& local : s.local) {
            const P w = s.place(k, local);
            const double x = (w.x - 512.0) / kPixelsPerUnit - 0.435;
            const double y = (w.y - 384.0) / kPixelsPerUnit + 3.902;
            const double z = w.z / kPixelsPerUnit;
            std::fprintf(out, "        <vertex x=\"%s\" y=\"%s\" z=\"%s\"/>\n", number(x).c_str(), number(y).c_str(),
                         number(z).c_str());
        }
        std::fprintf(out, "      </frame>\n");
    }
    std::fprintf(out, "    </frames>\n  </mesh>\n");
}

// A rectangle x0..x1 by y0..y1 at depth z, its picture spread over u0..u1
// and v0..v1 (v upward, as the game's pictures count).
Shape rectangle(const std::string& name, int texture, double x0, double x1, double y0, double y1, double z,
                double u0, double u1, double v0, double v1)
{
    Shape s;
    s.name = name;
    s.texture = texture;
    s.local = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    s.uv = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    s.faces = {0, 1, 2, 0, 2, 3};
    return s;
}

// The flap's three corners: the hinge along the envelope's top edge and its
// tip, turned about the hinge; its inside lies a hair toward its back.
Shape flap(const std::string& name, int texture, double back)
{
    Shape s;
    s.name = name;
    s.texture = texture;
    // x, the distance from the hinge down to the corner, and the offset
    // toward the flap's back; the place function turns them.
    s.local = {{-250, 0, back}, {250, 0, back}, {0, 160, back}};
    s.uv = {{0, 1}, {1, 1}, {0.5, 0}};
    s.faces = {0, 1, 2};
    s.place = [](int k, P local) {
        const double a = flapAngle(k) * kPi / 180.0;
        // Down over the front when closed, up behind the page when open.
        const P normal{0, std::sin(a), std::cos(a)};
        P p{local.x, 130.0 - local.y * std::cos(a), local.y * std::sin(a) + 4.0 * std::cos(a)};
        p = p + normal * (-local.z);
        return onEnvelope(k, p);
    };
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_letter_animation DATA-FOLDER\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/Letter_Animation.xml";
    const char* const textures[] = {"LetterEnvelopeInside", "LetterEnvelopeFront", "LetterEnvelopeFlap",
                                    "LetterPage",           "LetterPaperBorder",   "LetterPhoto",
                                    "LetterPhotoFrame"};
    enum { Inside, Front, Flap, Page, Border, Photo, PhotoFrame };

    std::vector<Shape> shapes;
    Shape back = rectangle("backShape", Inside, -250, 250, -130, 130, -2, 0, 1, 0, 1);
    back.place = onEnvelope;
    shapes.push_back(back);

    Shape front;
    front.name = "forwardShape";
    front.texture = Front;
    // The pocket with its V-cut top edge.
    front.local = {{-250, -130, 2}, {250, -130, 2}, {250, 60, 2}, {0, -20, 2}, {-250, 60, 2}};
    for (const P& p : front.local)
        front.uv.emplace_back((p.x + 250) / 500, (p.y + 130) / 260);
    front.faces = {0, 1, 3, 1, 2, 3, 0, 3, 4};
    front.place = onEnvelope;
    shapes.push_back(front);

    shapes.push_back(flap("forward_top_topShape", Flap, 0));
    shapes.push_back(flap("openShape", Inside, 1.5));

    // The page: its upper half rides on the crease, the lower half folds
    // about it; each half shows its half of the page's picture, with the
    // border a little larger just behind.
    Shape upper = rectangle("pageShape", Page, -240, 240, 0, 180, 0, 0, 1, 0.5, 1);
    upper.place = onUpperHalf;
    shapes.push_back(upper);
    Shape upperBorder = rectangle("pageShape0", Border, -248, 248, 0, 188, -1.5, 0, 1, 0.5, 1);
    upperBorder.place = onUpperHalf;
    shapes.push_back(upperBorder);
    Shape lower = rectangle("open_page_insideShape", Page, -240, 240, -180, 0, 0, 0, 1, 0, 0.5);
    lower.place = onLowerHalf;
    shapes.push_back(lower);
    Shape lowerBorder = rectangle("open_page_insideShape0", Border, -248, 248, -188, 0, -1.5, 0, 1, 0, 0.5);
    lowerBorder.place = onLowerHalf;
    shapes.push_back(lowerBorder);

    // The photo clipped to the page's upper left, a little askew, in its
    // white frame.
    const auto onPhoto = [](int k, P local) { return onUpperHalf(k, P{-140, 95, 0} + turnZ(local, -6)); };
    Shape photo = rectangle("fotoShape", Photo, -75, 75, -55, 55, 1.6, 0, 1, 0, 1);
    photo.place = onPhoto;
    shapes.push_back(photo);
    Shape photoFrame = rectangle("foto1Shape", PhotoFrame, -82, 82, -62, 62, 0.8, 0, 1, 0, 1);
    photoFrame.place = onPhoto;
    shapes.push_back(photoFrame);

    // Through a temporary of its own, so that a build in another folder at
    // the same time never leaves half a file.
    Platform::AtomicFile file(path);
    std::FILE* out = file.open();
    if (!out) {
        std::fprintf(stderr, "make_letter_animation: cannot write %s\n", path.c_str());
        return 1;
    }
    std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Written by tools/make_letter_animation. -->\n"
                      "<LetterAnimation>\n  <textures>\n");
    for (const char* name : textures)
        std::fprintf(out, "    <texture name=\"%s\"/>\n", name);
    std::fprintf(out, "  </textures>\n");
    for (const Shape& s : shapes)
        writeShape(out, s);
    std::fprintf(out, "</LetterAnimation>\n");
    if (!file.commit()) {
        std::fprintf(stderr, "make_letter_animation: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
