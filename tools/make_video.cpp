// Encodes the demo's short video into the folder given: a sunrise over a
// field with a ball rolling across it, two seconds at 24 frames a second,
// with a rising two-note chime.
#include "TheoraWriter.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

const int kWidth = 320, kHeight = 240, kFps = 24, kFrames = 48;

// Fills one frame as a full-size luma plane and two chroma planes of half the width and height,
// with rows packed without padding. The ball is painted over the background in luma, so that pass
// has to come second.
void drawFrame(int index, unsigned char* y, unsigned char* cb, unsigned char* cr, int width, int height)
{
    // Runs from 0 on the first frame to exactly 1 on the last, index 47; a single-frame clip would
    // divide by zero.
    const double t = double(index) / (kFrames - 1);
    const int horizon = kHeight * 3 / 5;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            unsigned char luma;
            // Peaks just under 230 (90 + 100 + 40 * 143 / 144), so the cast to a byte cannot
            // overflow.
            if (row < horizon)
                luma = static_cast<unsigned char>(90 + 100 * t + 40.0 * row / horizon); // sky brightening
            else
                luma = 110; // field
            y[row * width + column] = luma;
        }
    // The centre moves from column 30 to 290 at row 174, so with radius 18 the ball stays inside
    // the picture and below the horizon at 144.
    const int ballX = int(30 + t * (kWidth - 60)), ballY = horizon + 30, radius = 18;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const int dx = column - ballX, dy = row - ballY;
            if (dx * dx + dy * dy <= radius * radius)
                y[row * width + column] = 200;
        }
    for (int row = 0; row < height / 2; ++row)
        for (int column = 0; column < width / 2; ++column) {
            const int i = row * (width / 2) + column;
            const bool sky = row * 2 < horizon;
            // Doubled back to luma coordinates, so the colour follows the same circle as the
            // brightness.
            const int dx = column * 2 - ballX, dy = row * 2 - ballY;
            if (dx * dx + dy * dy <= radius * radius) {
                cb[i] = 60; // yellow ball
                cr[i] = 160;
            } else if (sky) {
                cb[i] = static_cast<unsigned char>(160 - 40 * t); // blue turning warm
                cr[i] = static_cast<unsigned char>(110 + 40 * t);
            } else {
                cb[i] = 90; // green field
                cr[i] = 90;
            }
        }
}

const int kRate = 22050;

float chime(long frame, int)
{
    const double t = double(frame) / kRate;
    const double note = t < 1.0 ? 523.25 : 659.25;
    // Restarts at the second note, so its decay begins again at 0.3 after the first has faded to
    // about 0.015.
    const double since = t < 1.0 ? t : t - 1.0;
    return static_cast<float>(0.3 * std::exp(-3.0 * since) * std::sin(2.0 * M_PI * note * t));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_video <folder>\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/demo.ogv";
    if (!TheoraWriter::WriteWithSound(path, kWidth, kHeight, kFrames, kFps, drawFrame, 1, kRate, chime)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
