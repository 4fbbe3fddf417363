// Writes the demo's sounds and music as Ogg Vorbis files into the folder given
// on the command line: short clicks and hover blips for the engine's buttons,
// and a looping melody for the menu.
#include "VorbisWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRate = 44100;
const double kTwoPi = 6.283185307179586;

// A decaying tone: the shape of a button click or a hover blip.
bool writeBlip(const std::string& path, double frequency, double seconds, double decay)
{
    const long frames = static_cast<long>(seconds * kRate);
    return VorbisWriter::Write(path, 1, kRate, frames, [=](long frame, int) {
        const double t = double(frame) / kRate;
        return static_cast<float>(0.6 * std::exp(-decay * t) * std::sin(kTwoPi * frequency * t));
    });
}

// Eight soft notes of a pentatonic tune, two seconds each bar, looping cleanly
// because every note fades to silence before the next begins.
bool writeMelody(const std::string& path)
{
    const std::vector<double> notes = {261.63, 293.66, 329.63, 392.00, 440.00, 392.00, 329.63, 293.66};
    const double noteSeconds = 0.5;
    const long noteFrames = static_cast<long>(noteSeconds * kRate);
    const long frames = noteFrames * static_cast<long>(notes.size());
    return VorbisWriter::Write(path, 2, kRate, frames, [&](long frame, int channel) {
        const double f = notes[static_cast<size_t>(frame / noteFrames)];
        const double t = double(frame % noteFrames) / kRate;
        const double envelope = std::sin(3.141592653589793 * t / noteSeconds);
        const double pan = channel == 0 ? 0.9 : 0.7;
        return static_cast<float>(0.3 * pan * envelope * std::sin(kTwoPi * f * t));
    });
}

// Three bell-like notes rising a major triad, each ringing on under the next.
bool writeChime(const std::string& path)
{
    const double notes[] = {523.25, 659.25, 783.99};
    const double step = 0.18, ring = 1.2;
    const long frames = static_cast<long>((2 * step + ring) * kRate);
    return VorbisWriter::Write(path, 1, kRate, frames, [&](long frame, int) {
        const double t = double(frame) / kRate;
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
            const double u = t - i * step;
            if (u < 0.0 || u > ring)
                continue;
            const double envelope = std::min(1.0, u * 200.0) * std::exp(-4.0 * u);
            sum += envelope * (std::sin(kTwoPi * notes[i] * u) + 0.3 * std::sin(kTwoPi * 2.0 * notes[i] * u));
        }
        return static_cast<float>(0.25 * sum);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    struct Blip
    {
        const char* name;
        double frequency, seconds, decay;
    };
    const Blip blips[] = {
        {"ButtonClick.ogg", 880.0, 0.12, 30.0},
        {"ButtonOnMouse.ogg", 1320.0, 0.06, 60.0},
        {"RoundButtonClick.ogg", 660.0, 0.15, 25.0},
        {"RoundButtonOnMouse.ogg", 990.0, 0.06, 60.0},
    };
    bool ok = true;
    for (const Blip& b : blips)
        ok = writeBlip(folder + "/" + b.name, b.frequency, b.seconds, b.decay) && ok;
    ok = writeMelody(folder + "/MenuMusic.ogg") && ok;
    ok = writeChime(folder + "/MainMenuLogoAppear.ogg") && ok;
    if (!ok)
        std::fprintf(stderr, "make_sounds: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
