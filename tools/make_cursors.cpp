// Draws the demo's game-cursor sheets into the folder given, one PNG per
// picture with its frames side by side: a pointer arrow with a glint running
// down it, the click (a ring that spreads from the arrow's tip), a grabbing
// hand, a pointing finger, a turning gear, a swinging hammer and a pulsing
// "no" sign. Each pixel is sampled 4 x 4 times, so edges are smooth.
// Usage: make_cursors <output folder>
#include "PngWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979;

struct Rgba
{
    double r = 0, g = 0, b = 0, a = 0;
};

// A shape gives the colour of a point of one frame (x right, y down, in
// pixels from the frame's top-left corner); alpha 0 outside.
using Shape = std::function<Rgba(int frame, double x, double y)>;

Rgba solid(int r, int g, int b, double a = 1.0) { return {double(r), double(g), double(b), a}; }

// Distance from p to the segment a-b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

struct Polygon
{
    std::vector<double> x, y;

    bool contains(double px, double py) const
    {
        bool inside = false;
        for (std::size_t i = 0, j = x.size() - 1; i < x.size(); j = i++)
            if ((y[i] > py) != (y[j] > py) && px < (x[j] - x[i]) * (py - y[i]) / (y[j] - y[i]) + x[i])
                inside = !inside;
        return inside;
    }
    double edgeDistance(double px, double py) const
    {
        double d = 1e9;
        for (std::size_t i = 0, j = x.size() - 1; i < x.size(); j = i++)
            d = std::min(d, segmentDistance(px, py, x[j], y[j], x[i], y[i]));
        return d;
    }
};

// The classic arrow with its tip at (tipX, tipY), outlined in dark brown.
Rgba arrow(double x, double y, double tipX, double tipY, const Rgba& fill)
{
    static const Polygon shape{{0, 0, 6, 10, 13.5, 9.5, 16.5}, {0, 22, 17, 26, 24.5, 15.5, 15.5}};
    const double px = x - tipX, py = y - tipY;
    if (!shape.contains(px, py))
        return shape.edgeDistance(px, py) < 0.8 ? solid(40, 25, 10) : Rgba();
    return shape.edgeDistance(px, py) < 1.3 ? solid(40, 25, 10) : fill;
}

// Straw yellow with a light band running from the tip down the arrow.
Rgba pointer(int frame, double x, double y)
{
    const double band = frame * 5.0 - 4.0;
    const double glow = std::max(0.0, 1.0 - std::fabs((x + y) * 0.7 - band) / 4.0);
    return arrow(x, y, 1, 1,
                 solid(int(230 + 25 * glow), int(190 + 60 * glow), int(70 + 160 * glow)));
}

// 48 x 48 with the tip at (12, 12): frame 0 is the hover look with a small
// ring, the rest spread the ring and fade it while the arrow is pressed in.
Rgba click(int frame, double x, double y)
{
    const double radius = 5.0 + 3.5 * frame;
    const double ringAlpha = frame == 0 ? 1.0 : 1.0 - frame / 6.0;
    const double shift = frame == 0 ? 0.0 : 1.0;
    Rgba a = arrow(x, y, 12 + shift, 12 + shift, frame == 0 ? solid(255, 240, 170) : solid(240, 200, 90));
    if (a.a > 0)
        return a;
    const double d = std::fabs(std::hypot(x - 12, y - 12) - radius);
    if (d < 1.6)
        return solid(255, 250, 200, ringAlpha);
    return Rgba();
}

const Rgba kSkin = solid(245, 205, 160);
const Rgba kSkinEdge = solid(120, 70, 40);

// A palm and four fingers that curl in and out.
Rgba take(int frame, double x, double y)
{
    const double palm = std::hypot(x - 16, (y - 21) * 1.1);
    if (palm < 8.5)
        return palm > 7.3 ? kSkinEdge : kSkin;
    const double length = 10.0 - 2.0 * frame;
    for (int i = 0; i < 4; ++i) {
        const double fx = 9.5 + 4.3 * i;
        const double d = segmentDistance(x, y, fx, 15, fx + 0.3 * (3 - frame), 15 - length + std::abs(i - 1.5));
        if (d < 2.2)
            return d > 1.3 ? kSkinEdge : kSkin;
    }
    const double thumb = segmentDistance(x, y, 9, 22, 4 + frame, 17 + frame);
    if (thumb < 2.4)
        return thumb > 1.5 ? kSkinEdge : kSkin;
    return Rgba();
}

// A fist with the forefinger up, nodding.
Rgba finger(int frame, double x, double y)
{
    static const double bob[] = {0, 1, 2, 1};
    const double top = 2 + bob[frame];
    const double d = segmentDistance(x, y, 13, top + 2, 13, 20);
    if (d < 2.8)
        return d > 1.9 ? kSkinEdge : kSkin;
    const double fist = std::hypot((x - 16) * 0.95, y - 24);
    if (fist < 7.5)
        return fist > 6.4 ? kSkinEdge : kSkin;
    return Rgba();
}

// Eight teeth; one tooth's width of turn over the eight frames.
Rgba gear(int frame, double x, double y)
{
    const double dx = x - 16, dy = y - 16;
    const double r = std::hypot(dx, dy);
    const double angle = std::atan2(dy, dx) - frame * (2 * kPi / 8) / 8;
    const double outer = std::cos(8 * angle) > 0.2 ? 14.0 : 11.0;
    if (r > outer || r < 4.0)
        return Rgba();
    if (r > outer - 1.2 || r < 5.2)
        return solid(60, 65, 75);
    const double light = 1.0 - 0.4 * (dx + dy + 28) / 56;
    return solid(int(170 * light), int(175 * light), int(190 * light));
}

// Head and handle turned about the handle's end, swinging forth and back.
Rgba hammer(int frame, double x, double y)
{
    static const double degrees[] = {-35, -15, 5, 25};
    const double a = degrees[frame] * kPi / 180;
    const double dx = x - 16, dy = y - 29;
    const double ux = 16 + dx * std::cos(a) + dy * std::sin(a);
    const double uy = 29 - dx * std::sin(a) + dy * std::cos(a);
    if (ux > 6 && ux < 26 && uy > 3 && uy < 11)
        return (ux < 7.2 || ux > 24.8 || uy < 4.2 || uy > 9.8) ? solid(40, 40, 50) : solid(150, 155, 170);
    if (std::fabs(ux - 16) < 2.2 && uy >= 11 && uy < 30)
        return std::fabs(ux - 16) > 1.3 ? solid(70, 40, 20) : solid(170, 110, 50);
    return Rgba();
}

// A red ring with a slash, brightening and dimming once.
Rgba forbidden(int frame, double x, double y)
{
    static const double glow[] = {0.7, 0.85, 1.0, 0.85};
    const double dx = x - 16, dy = y - 16;
    const double r = std::hypot(dx, dy);
    const Rgba red = solid(int(255 * glow[frame]), int(40 * glow[frame]), 30);
    if (r < 13.5 && r > 9.5)
        return red;
    if (r <= 9.5 && std::fabs(dx - dy) / std::sqrt(2.0) < 2.2)
        return red;
    return Rgba();
}

struct Sheet
{
    const char* name;
    int frames, size;
    Shape shape;
};

bool writeSheet(const std::string& folder, const Sheet& sheet)
{
    const int width = sheet.frames * sheet.size, height = sheet.size;
    std::vector<unsigned char> rgba(std::size_t(width) * height * 4, 0);
    for (int frame = 0; frame < sheet.frames; ++frame)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < sheet.size; ++x) {
                Rgba sum;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        const Rgba c = sheet.shape(frame, x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
                        sum.r += c.r * c.a;
                        sum.g += c.g * c.a;
                        sum.b += c.b * c.a;
                        sum.a += c.a;
                    }
                unsigned char* p = &rgba[(std::size_t(y) * width + frame * sheet.size + x) * 4];
                if (sum.a > 0) {
                    p[0] = static_cast<unsigned char>(std::lround(sum.r / sum.a));
                    p[1] = static_cast<unsigned char>(std::lround(sum.g / sum.a));
                    p[2] = static_cast<unsigned char>(std::lround(sum.b / sum.a));
                }
                p[3] = static_cast<unsigned char>(std::lround(255 * sum.a / 16));
            }
    return writePng(folder + "/" + sheet.name + ".png", width, height, rgba);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: make_cursors <output folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    const Sheet sheets[] = {
        {"cursor_pointer", 8, 32, pointer}, {"cursor_click", 6, 48, click},   {"cursor_take", 4, 32, take},
        {"cursor_finger", 4, 32, finger},   {"cursor_gear", 8, 32, gear},     {"cursor_hammer", 4, 32, hammer},
        {"cursor_forbidden", 4, 32, forbidden},
    };
    for (const Sheet& sheet : sheets)
        if (!writeSheet(folder, sheet)) {
            std::cerr << "make_cursors: cannot write " << sheet.name << " into " << folder << "\n";
            return 1;
        }
    return 0;
}
