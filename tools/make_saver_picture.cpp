// Draws the screensaver launcher's preview picture, a small farm under a
// morning sky, and writes it as C++ source holding the picture as a 24-bit
// uncompressed device-independent bitmap (header and bottom-up rows), the
// form the launcher reads it in. Usage: make_saver_picture OUTPUT.cpp
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

const int kWidth = 155, kHeight = 115;

struct Colour
{
    int r, g, b;
};

Colour Mix(Colour a, Colour b, double t)
{
    return {int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t)};
}

// The scene's colour at a pixel, y downward from the top row.
Colour SceneAt(int x, int y)
{
    // The sun, high on the right.
    const double sunX = 124, sunY = 22, sunR = 11;
    const double sunD = std::hypot(x - sunX, y - sunY);

    // Two rolling hills, the far one paler.
    const double farHill = 70 + 6 * std::sin(x * 0.045 + 1.0);
    const double nearHill = 84 + 5 * std::sin(x * 0.06 + 3.0);

    // The barn: walls, a pointed roof, a white door with its cross.
    const int barnLeft = 22, barnRight = 62, wallTop = 58, barnBottom = 90, peakY = 42;
    const int barnMid = (barnLeft + barnRight) / 2;
    const bool inWalls = x >= barnLeft && x < barnRight && y >= wallTop && y < barnBottom;
    const bool inRoof = y >= peakY && y < wallTop &&
                        std::abs(x - barnMid) <= (y - peakY) * (barnRight - barnLeft + 6) / (2 * (wallTop - peakY));
    const int doorLeft = barnMid - 7, doorRight = barnMid + 7, doorTop = 72;
    const bool inDoor = x >= doorLeft && x < doorRight && y >= doorTop && y < barnBottom;

    // A fence along the near hill, and a tree beside the barn.
    const bool fencePost = x > 80 && x % 9 == 0 && y >= 84 && y < 96;
    const bool fenceRail = x > 80 && (y == 87 || y == 92);
    const double crownD = std::hypot(x - 92.0, y - 52.0);
    const bool trunk = x >= 90 && x < 95 && y >= 60 && y < 80;

    if (inDoor) {
        const int dx = x - doorLeft, dy = y - doorTop;
        const bool cross = dx == dy * (doorRight - doorLeft) / (barnBottom - doorTop) ||
                           doorRight - doorLeft - 1 - dx == dy * (doorRight - doorLeft) / (barnBottom - doorTop);
        const bool frame = dx == 0 || dx == doorRight - doorLeft - 1 || dy == 0;
        return (cross || frame) ? Colour{245, 245, 240} : Colour{150, 30, 28};
    }
    if (inRoof)
        return {110, 40, 35};
    if (inWalls)
        return (x - barnLeft) % 6 == 0 ? Colour{160, 35, 30} : Colour{190, 45, 38};
    if (fencePost || fenceRail)
        return {120, 85, 50};
    if (crownD < 13)
        return Mix(Colour{60, 140, 50}, Colour{35, 95, 35}, crownD / 13);
    if (trunk)
        return {100, 70, 40};
    if (y >= nearHill)
        return Mix(Colour{90, 170, 60}, Colour{60, 130, 40}, (y - nearHill) / (kHeight - nearHill));
    if (y >= farHill)
        return {140, 195, 100};
    if (sunD < sunR)
        return {255, 230, 90};
    if (sunD < sunR + 4)
        return Mix(Colour{255, 240, 170}, Mix(Colour{120, 180, 235}, Colour{225, 240, 250}, y / 70.0),
                   (sunD - sunR) / 4);
    return Mix(Colour{120, 180, 235}, Colour{225, 240, 250}, y / 70.0);
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> DrawBitmap()
{
    const int rowBytes = (kWidth * 3 + 3) & ~3;
    std::vector<std::uint8_t> bitmap;
    PutLittleEndian(bitmap, 40, 4);                 // header size
    PutLittleEndian(bitmap, kWidth, 4);
    PutLittleEndian(bitmap, kHeight, 4);            // positive: rows bottom-up
    PutLittleEndian(bitmap, 1, 2);                  // planes
    PutLittleEndian(bitmap, 24, 2);                 // bits per pixel
    PutLittleEndian(bitmap, 0, 4);                  // uncompressed
    PutLittleEndian(bitmap, rowBytes * kHeight, 4); // image size
    PutLittleEndian(bitmap, 2835, 4);               // 72 dots per inch
    PutLittleEndian(bitmap, 2835, 4);
    PutLittleEndian(bitmap, 0, 4);                  // no palette
    PutLittleEndian(bitmap, 0, 4);
    for (int row = kHeight - 1; row >= 0; --row) {
        for (int x = 0; x < kWidth; ++x) {
            const Colour c = SceneAt(x, row);
            bitmap.push_back(static_cast<std::uint8_t>(c.b));
            bitmap.push_back(static_cast<std::uint8_t>(c.g));
            bitmap.push_back(static_cast<std::uint8_t>(c.r));
        }
        for (int pad = kWidth * 3; pad < rowBytes; ++pad)
            bitmap.push_back(0);
    }
    return bitmap;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_saver_picture OUTPUT.cpp\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const std::vector<std::uint8_t> bitmap = DrawBitmap();
    std::fprintf(out, "// Written by make_saver_picture at build time.\n#include \"PreviewBitmap.h\"\n\n");
    std::fprintf(out, "const unsigned char kPreviewBitmap[] = {");
    for (std::size_t i = 0; i < bitmap.size(); ++i)
        std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : "", bitmap[i]);
    std::fprintf(out, "\n};\nconst std::size_t kPreviewBitmapSize = sizeof kPreviewBitmap;\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
