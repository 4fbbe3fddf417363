// Draws the demo's start-up splash pictures into the install folder given
// (the checkout's top folder): a branding picture with its two side pieces
// for wide screens in screenbranding/, and the game's two splashes in
// fsdata/. The branding picture is a night sky over a hill with a
// lantern; the splashes are a farm at morning and furrowed fields at dusk.
// Usage: make_splashes <install folder>
#include "JpegWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Rgb
{
    double r, g, b;
};

Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// x right and y down in pixels of the whole scene; the side pieces are
// the scene's strips left and right of the 4:3 picture.
using Scene = std::function<Rgb(double x, double y)>;

// Each pixel sampled 2 x 2 times so edges are smooth.
bool write(const std::string& path, int width, int height, double originX, const Scene& scene)
{
    std::vector<unsigned char> rgb(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb sum{0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                const Rgb c = scene(originX + x + 0.25 + 0.5 * (s % 2), y + 0.25 + 0.5 * (s / 2));
                sum.r += c.r;
                sum.g += c.g;
                sum.b += c.b;
            }
            unsigned char* p = &rgb[(std::size_t(y) * width + x) * 3];
            p[0] = (unsigned char)std::clamp(sum.r / 4.0, 0.0, 255.0);
            p[1] = (unsigned char)std::clamp(sum.g / 4.0, 0.0, 255.0);
            p[2] = (unsigned char)std::clamp(sum.b / 4.0, 0.0, 255.0);
        }
    if (!writeJpeg(path, width, height, rgb)) {
        std::cerr << "make_splashes: cannot write " << path << "\n";
        return false;
    }
    return true;
}

double hash(int x, int y)
{
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// The branding picture, 1440 wide around the 4:3 picture's 1024.
Rgb night(double x, double y)
{
    Rgb c = mix({10, 14, 50}, {60, 40, 110}, y / 768.0);
    // Stars in a coarse grid, one at most per cell.
    const int cx = int(std::floor(x / 24)), cy = int(std::floor(y / 24));
    if (y < 500 && hash(cx, cy) > 0.82) {
        const double sx = cx * 24 + 4 + 16 * hash(cy, cx), sy = cy * 24 + 4 + 16 * hash(cx + 7, cy);
        const double d = std::hypot(x - sx, y - sy);
        if (d < 2.2)
            c = mix(c, {255, 250, 220}, 1.0 - d / 2.2);
    }
    // The moon.
    const double moon = std::hypot(x - 780, y - 170);
    if (moon < 70)
        c = mix({250, 245, 210}, {220, 215, 180}, moon / 70);
    else if (moon < 110)
        c = mix(c, {120, 110, 160}, (110 - moon) / 40 * 0.5);
    // A hill across the whole width, a lantern on a post on its top.
    const double hill = 580 - 70 * std::cos((x - 512) / 420.0);
    if (y > hill)
        c = mix({20, 60, 30}, {8, 30, 14}, (y - hill) / 200);
    const double lamp = std::hypot(x - 512, y - 420);
    if (std::abs(x - 512) < 5 && y > 430 && y < hill + 5)
        c = {40, 30, 20};
    if (lamp < 18)
        c = mix({255, 230, 120}, {240, 160, 40}, lamp / 18);
    else if (lamp < 90)
        c = mix(c, {255, 200, 90}, (90 - lamp) / 72 * 0.35);
    return c;
}

Rgb morning(double x, double y)
{
    Rgb c = mix({150, 200, 240}, {250, 230, 190}, y / 480.0);
    const double sun = std::hypot(x - 820, y - 150);
    if (sun < 55)
        c = {255, 240, 150};
    else if (sun < 90)
        c = mix(c, {255, 240, 170}, (90 - sun) / 35 * 0.6);
    // Two rolling hills.
    const double far = 470 + 40 * std::sin(x / 160.0);
    const double near = 560 + 30 * std::sin(x / 230.0 + 2);
    if (y > far)
        c = mix({120, 180, 90}, {90, 150, 70}, (y - far) / 120);
    if (y > near)
        c = mix({100, 170, 60}, {60, 120, 40}, (y - near) / 210);
    // A red barn with a dark door under a grey roof.
    if (x > 260 && x < 460 && y > 400 && y < 580) {
        c = {180, 40, 35};
        if (x > 330 && x < 390 && y > 480)
            c = {90, 30, 25};
    }
    if (y > 320 && y <= 400 && std::abs(x - 360) < (y - 320) * 1.4 + 10)
        c = {110, 100, 95};
    return c;
}

Rgb dusk(double x, double y)
{
    Rgb c = mix({250, 140, 80}, {120, 60, 110}, 1.0 - y / 420.0);
    if (y > 420) {
        // Furrows running to a point on the horizon.
        const double t = (y - 420) / 348.0;
        const double u = (x - 512) / (40 + 900 * t);
        const double stripe = 0.5 + 0.5 * std::cos(u * 6.28318 * 3);
        c = mix({110, 70, 40}, {170, 140, 60}, stripe);
        c = mix(c, {60, 40, 30}, 0.4 * (1 - t));
    }
    const double sun = std::hypot(x - 512, y - 420);
    if (sun < 60 && y <= 420)
        c = mix({255, 220, 120}, {250, 160, 80}, sun / 60);
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: make_splashes <install folder>\n";
        return 2;
    }
    const std::filesystem::path top = argv[1];
    const std::filesystem::path branding = top / "screenbranding", splashes = top / "fsdata";
    std::filesystem::create_directories(branding);
    std::filesystem::create_directories(splashes);
    const int band = 208;
    bool ok = write((branding / "demo_branding.jpg").string(), 1024, 768, 0, night);
    ok = write((branding / "demo_branding_left.jpg").string(), band, 768, -band, night) && ok;
    ok = write((branding / "demo_branding_right.jpg").string(), band, 768, 1024, night) && ok;
    ok = write((splashes / "splash1.jpg").string(), 1024, 768, 0, morning) && ok;
    ok = write((splashes / "splash2.jpg").string(), 1024, 768, 0, dusk) && ok;
    return ok ? 0 : 1;
}
