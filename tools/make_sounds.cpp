// Writes the demo's sounds and music as Ogg Vorbis files into the folder given
// on the command line: short clicks and hover blips for the engine's buttons,
// a looping melody for the menu, and the garden's sounds: bird calls, a
// looping wind, the jingle of a purchase arriving and eggs in the basket;
// the dialog window's pop.
#include "VorbisWriter.h"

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

// Three rising chirps of a small bird, each a quick sweep that fades.
bool writeBirds(const std::string& path)
{
    const double seconds = 0.9;
    return VorbisWriter::Write(path, 1, kRate, static_cast<long>(seconds * kRate), [](long frame, int) {
        const double t = double(frame) / kRate;
        const double local = std::fmod(t, 0.3);
        if (local > 0.18)
            return 0.0f;
        // The pitch rises from 2600 Hz by 9000 Hz per second through each chirp.
        const double phase = kTwoPi * (2600.0 * local + 4500.0 * local * local);
        const double envelope = std::sin(3.141592653589793 * local / 0.18);
        return static_cast<float>(0.35 * envelope * std::sin(phase));
    });
}

// Four seconds of soft wind: inharmonic low tones whose loudness swells
// slowly; every part repeats a whole number of times, so the loop is seamless.
bool writeWind(const std::string& path)
{
    const double seconds = 4.0;
    const double tones[] = {97.0, 131.25, 173.5, 229.75, 311.0};
    return VorbisWriter::Write(path, 2, kRate, static_cast<long>(seconds * kRate), [&](long frame, int channel) {
        const double t = double(frame) / kRate;
        double v = 0.0;
        for (int i = 0; i < 5; ++i)
            v += std::sin(kTwoPi * tones[i] * t + i * 1.7 + channel) / (i + 1);
        const double swell = 0.6 + 0.4 * std::sin(kTwoPi * t / seconds * (channel ? 1.0 : 2.0));
        return static_cast<float>(0.12 * swell * v);
    });
}

// A bright rising arpeggio, the sound of a purchase arriving.
bool writeArrival(const std::string& path)
{
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};
    const double step = 0.15;
    const double seconds = step * 4 + 0.5;
    return VorbisWriter::Write(path, 1, kRate, static_cast<long>(seconds * kRate), [&](long frame, int) {
        const double t = double(frame) / kRate;
        double v = 0.0;
        for (int i = 0; i < 4; ++i) {
            const double local = t - i * step;
            if (local >= 0.0)
                v += std::exp(-4.0 * local) * std::sin(kTwoPi * notes[i] * local);
        }
        return static_cast<float>(0.25 * v);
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
        {"AddEggs.ogg", 520.0, 0.25, 14.0},
        {"TrainIn.ogg", 740.0, 0.18, 20.0},
    };
    bool ok = true;
    for (const Blip& b : blips)
        ok = writeBlip(folder + "/" + b.name, b.frequency, b.seconds, b.decay) && ok;
    ok = writeMelody(folder + "/MenuMusic.ogg") && ok;
    ok = writeBirds(folder + "/Birds.ogg") && ok;
    ok = writeWind(folder + "/Wind.ogg") && ok;
    ok = writeArrival(folder + "/Arrival.ogg") && ok;
    if (!ok)
        std::fprintf(stderr, "make_sounds: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
