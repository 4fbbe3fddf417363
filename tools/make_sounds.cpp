// Writes the demo's sounds and music as Ogg Vorbis files into the folder given
// on the command line, one function a sound (its comment says what it is):
// the buttons' clicks and hover blips, the menu's melody, the garden's
// music, the garden's and the results screen's sounds (the chicken's cluck
// among them), the hens' and the cow's, the rain and the thunder, the
// farmer's steps, clap, newspaper and voice. A sound that a real recording of Debian's
// sound-theme-freedesktop serves better is copied from the theme's folder,
// when given and there, and synthesised otherwise.
// Usage: make_sounds FOLDER [SOUND-THEME-FOLDER]
#include "Platform/AtomicFile.h"
#include "VorbisWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

// A fire in the hall's fireplace: a low hum under short random crackles,
// looped while the fireplace stands. The crackles come from a fixed linear
// congruential sequence, so the file is the same on every build.
bool writeFire(const std::string& path)
{
    const double seconds = 3.0;
    const long frames = static_cast<long>(seconds * kRate);
    std::vector<float> crackle(static_cast<size_t>(frames), 0.0f);
    unsigned state = 12345u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFFu;
    };
    for (int n = 0; n < 40; ++n) {
        const long at = static_cast<long>(next() % static_cast<unsigned>(frames - kRate / 20));
        const double strength = 0.2 + 0.4 * (next() % 100) / 100.0;
        for (long i = 0; i < kRate / 20; ++i) {
            const double noise = (static_cast<int>(next() % 2001) - 1000) / 1000.0;
            crackle[static_cast<size_t>(at + i)] += static_cast<float>(strength * noise * std::exp(-i / 120.0));
        }
    }
    return VorbisWriter::Write(path, 1, kRate, frames, [&](long frame, int) {
        const double t = double(frame) / kRate;
        const double hum = 0.05 * std::sin(kTwoPi * 70.0 * t) * (0.7 + 0.3 * std::sin(kTwoPi * t / seconds));
        return static_cast<float>(hum) + crackle[static_cast<size_t>(frame)];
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

// A decaying tone: one tick or one coin's ring, starting at onset seconds.
double ring(double t, double onset, double frequency, double decay)
{
    if (t < onset)
        return 0.0;
    const double u = t - onset;
    return std::exp(-decay * u) * std::sin(kTwoPi * frequency * u);
}

bool writeShaped(const std::string& path, double seconds, const std::function<double(double)>& shape)
{
    const long frames = static_cast<long>(seconds * kRate);
    return VorbisWriter::Write(path, 1, kRate, frames,
                               [&](long frame, int) { return static_cast<float>(shape(double(frame) / kRate)); });
}

// Coins landing: bright rings at staggered moments and pitches.
double coinJingle(double t)
{
    const double onsets[] = {0.0, 0.07, 0.15, 0.21, 0.3, 0.38};
    const double pitches[] = {2637.0, 3136.0, 3951.0, 2960.0, 3520.0, 4186.0};
    double sum = 0.0;
    for (int i = 0; i < 6; ++i)
        sum += ring(t, onsets[i], pitches[i], 14.0);
    return 0.18 * sum;
}

// A counter running up: a short tick every 50 ms, rising a little in pitch.
double counterRattle(double t)
{
    const double gap = 0.05;
    const double onset = std::floor(t / gap) * gap;
    return 0.4 * ring(t, onset, 1800.0 + 600.0 * t, 90.0);
}

// A swoosh: a tone gliding up from 300 to 1500 Hz under a swell.
double swoosh(double t)
{
    const double seconds = 0.5;
    const double phase = kTwoPi * (300.0 * t + 1200.0 * t * t / (2.0 * seconds));
    return 0.35 * std::sin(3.141592653589793 * t / seconds) * std::sin(phase);
}

// A hen's cluck when the player pokes her: two short nasal bursts whose
// pitch drops, the second lower, rich in overtones.
double cluck(double t)
{
    const double burst = 0.09;
    const double start = t < 0.14 ? 0.0 : 0.14;
    const double local = t - start;
    if (local < 0.0 || local > burst)
        return 0.0;
    const double base = (start == 0.0 ? 620.0 : 520.0) - 1800.0 * local;
    const double phase = kTwoPi * base * local;
    const double voice = std::sin(phase) + 0.5 * std::sin(2.0 * phase) + 0.3 * std::sin(3.0 * phase);
    return 0.3 * std::sin(3.141592653589793 * local / burst) * voice;
}

// A window flying: a breathy tone gliding from one pitch to another under a
// swell, down as it comes in, up as it goes.
std::function<double(double)> windowGlide(double from, double to)
{
    return [from, to](double t) {
        const double seconds = 0.35;
        const double phase = kTwoPi * (from * t + (to - from) * t * t / (2.0 * seconds));
        const double rough = 0.6 + 0.4 * std::sin(kTwoPi * 37.0 * t);
        return 0.3 * std::sin(3.141592653589793 * t / seconds) * rough * std::sin(phase);
    };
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

// The garden's music: sixteen seconds of a lilting tune in three-four time
// over a soft bass, every note fading before the bar ends, so the loop joins
// without a seam.
bool writeGardenTune(const std::string& path)
{
    // Semitones above middle C for each beat; -99 is a rest.
    const int tune[] = {7, 4, 7, 12, 11, 7, 9, 5, 9, 7, -99, 4, 5, 9, 12, 11, 7, 4, 2, 5, 7, 4, 0, -99};
    const int bass[] = {-12, -12, -5, -5, -7, -7, -5, -5};
    const double beat = 16.0 / 24;
    const long frames = static_cast<long>(16.0 * kRate);
    auto pitch = [](int semitones) { return 261.63 * std::pow(2.0, semitones / 12.0); };
    return VorbisWriter::Write(path, 2, kRate, frames, [&](long frame, int channel) {
        const double t = double(frame) / kRate;
        const int b = std::min(static_cast<int>(t / beat), 23);
        const double u = t - b * beat;
        double v = 0.0;
        if (tune[b] != -99)
            v += 0.22 * std::min(1.0, u * 80.0) * std::exp(-3.5 * u) *
                 (std::sin(kTwoPi * pitch(tune[b]) * u) + 0.25 * std::sin(kTwoPi * 2 * pitch(tune[b]) * u));
        const int bar = std::min(static_cast<int>(t / (3 * beat)), 7);
        const double w = t - bar * 3 * beat;
        v += 0.12 * std::min(1.0, w * 40.0) * std::exp(-1.2 * w) * std::sin(kTwoPi * pitch(bass[bar]) * w);
        return static_cast<float>(v * (channel == 0 ? 1.0 : 0.85));
    });
}

// A scared bird's cry: a quick chirp falling from the pitch, three times.
std::function<double(double)> birdCry(double pitch)
{
    return [pitch](double t) {
        const double local = std::fmod(t, 0.09);
        if (local > 0.06 || t > 0.27)
            return 0.0;
        const double phase = kTwoPi * (pitch * local - 8000.0 * local * local);
        return 0.3 * std::sin(3.141592653589793 * local / 0.06) * std::sin(phase);
    };
}

// Leaves rustling: a hiss of many inharmonic tones under a quick swell.
std::function<double(double)> rustle(double seed)
{
    return [seed](double t) {
        double sum = 0.0;
        for (int k = 1; k <= 24; ++k)
            sum += std::sin(kTwoPi * (900.0 + 317.0 * k * seed) * t + k * k * seed);
        return 0.05 * std::sin(3.141592653589793 * t / 0.45) * sum;
    };
}

// A bird's song: a trill of chirps wandering up and down.
double birdSong(double t)
{
    const double local = std::fmod(t, 0.12);
    if (local > 0.08)
        return 0.0;
    const double pitch = 3000.0 + 600.0 * std::sin(kTwoPi * 0.8 * t);
    return 0.25 * std::sin(3.141592653589793 * local / 0.08) * std::sin(kTwoPi * pitch * local);
}

// Wings flapping, four beats a second; a whole number of beats, so it loops.
double wingBeats(double t)
{
    const double local = std::fmod(t, 0.25);
    const double hiss = std::sin(kTwoPi * 1700.0 * t) * std::sin(kTwoPi * 2310.0 * t);
    return 0.3 * std::exp(-18.0 * local) * hiss;
}

// A level begins: two soft rising notes.
double levelBegin(double t)
{
    return 0.3 * (ring(t, 0.0, 523.25, 6.0) + ring(t, 0.14, 783.99, 5.0));
}

// A level is won: a quick rising arpeggio ending on a long high note.
double levelEnd(double t)
{
    const double onsets[] = {0.0, 0.1, 0.2, 0.32};
    const double pitches[] = {523.25, 659.25, 783.99, 1046.5};
    const double decays[] = {9.0, 9.0, 9.0, 2.5};
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
        sum += ring(t, onsets[i], pitches[i], decays[i]);
    return 0.22 * sum;
}

// The hint jar's lid pops off: a short falling pop.
double lidPop(double t)
{
    const double phase = kTwoPi * (900.0 * t - 2500.0 * t * t);
    return 0.45 * std::exp(-40.0 * t) * std::sin(phase);
}

// A hint butterfly sets off: quick soft wing beats fading away.
double butterflyFlutter(double t)
{
    const double local = std::fmod(t, 0.07);
    const double hiss = std::sin(kTwoPi * 2100.0 * t) * std::sin(kTwoPi * 2900.0 * t);
    return 0.25 * std::exp(-3.0 * t) * std::exp(-35.0 * local) * hiss;
}

// A hint butterfly settles on its item: a faint high chime.
double butterflyStand(double t) { return 0.2 * (ring(t, 0.0, 1568.0, 7.0) + ring(t, 0.05, 2093.0, 8.0)); }

// The vevez game's hint jar is charged again: two bright rising notes.
double jarReady(double t) { return 0.22 * (ring(t, 0.0, 1318.5, 6.0) + ring(t, 0.12, 1760.0, 5.0)); }

// A vevez level's goal is reached: a rising run of four notes and a chord.
double questFinished(double t)
{
    const double onsets[] = {0.0, 0.12, 0.24, 0.36, 0.5, 0.5};
    const double pitches[] = {392.0, 523.25, 659.25, 783.99, 1046.5, 1318.5};
    const double decays[] = {8.0, 8.0, 8.0, 8.0, 2.0, 2.0};
    double sum = 0.0;
    for (int i = 0; i < 6; ++i)
        sum += ring(t, onsets[i], pitches[i], decays[i]);
    return 0.18 * sum;
}

// A hint is spent: a shimmer of three quick high notes.
double hintSparkle(double t)
{
    return 0.18 * (ring(t, 0.0, 2637.0, 12.0) + ring(t, 0.06, 3136.0, 12.0) + ring(t, 0.12, 3951.0, 10.0));
}

// The birds and the trees of the garden.
bool writeBirdSounds(const std::string& folder)
{
    bool ok = true;
    for (int n = 1; n <= 7; ++n)
        ok = writeShaped(folder + "/ClickOnBird" + std::to_string(n) + ".ogg", 0.3, birdCry(3000.0 + 250.0 * n)) &&
             ok;
    for (int n = 1; n <= 3; ++n)
        ok = writeShaped(folder + "/ClickOnTree" + std::to_string(n) + ".ogg", 0.45, rustle(0.7 + 0.2 * n)) && ok;
    ok = writeShaped(folder + "/BirdSong.ogg", 2.4, birdSong) && ok;
    ok = writeShaped(folder + "/BirdLetter.ogg", 1.0, wingBeats) && ok;
    return ok;
}

// White noise that is the same on every run: a small generator of our own.
class Noise
{
public:
    explicit Noise(unsigned seed) : state(seed) {}
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }

private:
    unsigned state;
};

// Steady rain, four seconds that loop: a hiss of filtered noise, a little
// different in each ear, with drops ticking on leaves now and then.
bool writeRain(const std::string& path)
{
    const long frames = 4 * kRate;
    std::vector<float> channels[2];
    for (int c = 0; c < 2; ++c) {
        Noise noise(11u + 7u * unsigned(c));
        Noise drops(101u + unsigned(c));
        double low = 0.0;
        channels[c].resize(static_cast<size_t>(frames));
        double tick = 0.0;
        for (long f = 0; f < frames; ++f) {
            low += 0.35 * (noise.next() - low);
            if (drops.next() > 0.9993)
                tick = 1.0;
            tick *= 0.996;
            const double t = double(f) / kRate;
            channels[c][static_cast<size_t>(f)] =
                static_cast<float>(0.28 * low + 0.12 * tick * std::sin(kTwoPi * 2400.0 * t));
        }
        // The first and last 50 ms blend, so the loop has no seam.
        const long blend = kRate / 20;
        for (long f = 0; f < blend; ++f) {
            const double w = double(f) / blend;
            float& head = channels[c][static_cast<size_t>(f)];
            const float tail = channels[c][static_cast<size_t>(frames - blend + f)];
            head = static_cast<float>(head * w + tail * (1.0 - w));
        }
    }
    return VorbisWriter::Write(path, 2, kRate, frames - kRate / 20,
                               [&](long frame, int c) { return channels[c][static_cast<size_t>(frame)]; });
}

// Thunder: a crack, then a low rumble that rolls and dies away.
bool writeThunder(const std::string& path, double seconds, unsigned seed)
{
    const long frames = static_cast<long>(seconds * kRate);
    Noise noise(seed);
    double brown = 0.0, crack = 0.0;
    return VorbisWriter::Write(path, 1, kRate, frames, [&](long frame, int) {
        const double t = double(frame) / kRate;
        const double white = noise.next();
        brown = 0.995 * brown + 0.05 * white;
        crack += 0.6 * (white - crack);
        const double attack = std::min(1.0, t / 0.04);
        const double roll = 0.7 + 0.3 * std::sin(kTwoPi * (1.3 + 0.2 * (seed % 3)) * t);
        const double rumble = 1.4 * brown * roll * std::exp(-2.2 * t / seconds * 2.0);
        const double snap = 0.5 * crack * std::exp(-14.0 * t);
        return static_cast<float>(std::clamp(attack * (rumble + snap), -0.95, 0.95));
    });
}

// The old barn coming down: a heavy thud and a creak of timber.
double barnDown(double t)
{
    const double thud = std::exp(-5.0 * t) * std::sin(kTwoPi * (70.0 - 20.0 * t) * t);
    const double creak = t < 0.5 ? std::sin(kTwoPi * (320.0 - 260.0 * t) * t) * std::sin(3.141592653589793 * t / 0.5)
                                 : 0.0;
    return 0.55 * thud + 0.18 * creak * (0.6 + 0.4 * std::sin(kTwoPi * 31.0 * t));
}

// A knock on wood, for a click on a purchase.
double woodKnock(double t)
{
    return 0.5 * std::exp(-45.0 * t) * (std::sin(kTwoPi * 820.0 * t) + 0.5 * std::sin(kTwoPi * 1270.0 * t));
}

// A soft step on the grass, for a click on the bare ground.
double grassStep(double t)
{
    const double hush = std::sin(kTwoPi * 1900.0 * t) * std::sin(kTwoPi * 2730.0 * t);
    return std::exp(-30.0 * t) * (0.35 * std::sin(kTwoPi * 150.0 * t) + 0.15 * hush);
}

// The garden's rain, its thunder, the barn and its quake, and the click
// sounds.
bool writeWeatherSounds(const std::string& folder)
{
    bool ok = writeRain(folder + "/Rain.ogg");
    const double lengths[] = {2.6, 3.4, 4.2};
    for (int n = 1; n <= 3; ++n)
        ok = writeThunder(folder + "/Thunder" + std::to_string(n) + ".ogg", lengths[n - 1], 1000u + unsigned(n)) && ok;
    ok = writeShaped(folder + "/AmbarDown.ogg", 1.2, barnDown) && ok;
    // The barn's quake in the vevez game: the tremor's rumble, then the
    // quake's longer one.
    ok = writeThunder(folder + "/PreQuake.ogg", 3.0, 2001u) && ok;
    ok = writeThunder(folder + "/Quake.ogg", 7.0, 2002u) && ok;
    ok = writeShaped(folder + "/ClickWood.ogg", 0.18, woodKnock) && ok;
    ok = writeShaped(folder + "/ClickGrass.ogg", 0.2, grassStep) && ok;
    return ok;
}

// A footstep: a dull thump of the heel and a short scuff whose noise is
// filtered by the ground, from soft earth (low, muffled) to boards (a
// knock in the wood).
bool writeStep(const std::string& path, double thump, double scuff, double knock, unsigned seed)
{
    const double seconds = 0.22;
    Noise noise(seed);
    double low = 0.0;
    return VorbisWriter::Write(path, 1, kRate, static_cast<long>(seconds * kRate), [&](long frame, int) {
        const double t = double(frame) / kRate;
        low += scuff * (noise.next() - low);
        const double heel = std::exp(-40.0 * t) * std::sin(kTwoPi * thump * t);
        const double wood = knock * std::exp(-60.0 * t) * std::sin(kTwoPi * 610.0 * t);
        const double rub = 0.5 * low * std::exp(-25.0 * t) * std::min(1.0, t / 0.01);
        return static_cast<float>(0.5 * heel + wood + rub);
    });
}

// A stroke of the broom: a swish of high noise that swells and dies away.
bool writeSwish(const std::string& path, double seconds, unsigned seed)
{
    Noise noise(seed);
    double low = 0.0, previous = 0.0;
    return VorbisWriter::Write(path, 1, kRate, static_cast<long>(seconds * kRate), [&](long frame, int) {
        const double t = double(frame) / kRate;
        const double white = noise.next();
        low += 0.3 * (white - low);
        // The difference of the smoothed noise keeps its hiss and drops the rumble.
        const double hiss = low - previous;
        previous = low;
        return static_cast<float>(2.2 * hiss * std::sin(3.141592653589793 * t / seconds));
    });
}

// A clap of the hands: a sharp burst of noise, its body a hollow ring,
// gone in a tenth of a second.
bool writeClap(const std::string& path, unsigned seed)
{
    const double seconds = 0.15;
    Noise noise(seed);
    double low = 0.0;
    return VorbisWriter::Write(path, 1, kRate, static_cast<long>(seconds * kRate), [&](long frame, int) {
        const double t = double(frame) / kRate;
        low += 0.5 * (noise.next() - low);
        const double body = 0.3 * std::exp(-45.0 * t) * std::sin(kTwoPi * 1150.0 * t);
        return static_cast<float>((0.9 * low + body) * std::exp(-35.0 * t) * std::min(1.0, t / 0.002));
    });
}

// The farmer's "hm?" when he is clicked: a hummed vowel that rises.
double farmerHum(double t, double pitch)
{
    const double f = pitch * (1.0 + 0.25 * t / 0.4);
    const double voice = std::sin(kTwoPi * f * t) + 0.5 * std::sin(kTwoPi * 2.0 * f * t) +
                         0.25 * std::sin(kTwoPi * 3.0 * f * t);
    return 0.25 * voice * std::sin(3.141592653589793 * std::min(1.0, t / 0.4));
}

// The farmer's steps on each kind of ground (the step-sound numbers of the
// scenes' webs: earth, straw, sand, floorboards, planks, the stairs), his
// broom's three strokes and his answers to a click.
bool writeFarmerSounds(const std::string& folder)
{
    struct Ground
    {
        double thump, scuff, knock;
    };
    const Ground grounds[] = {{90.0, 0.15, 0.0}, {120.0, 0.6, 0.0}, {100.0, 0.35, 0.0},
                              {140.0, 0.1, 0.25}, {160.0, 0.12, 0.35}, {200.0, 0.08, 0.5}};
    bool ok = true;
    for (int n = 1; n <= 6; ++n) {
        const Ground& g = grounds[n - 1];
        ok = writeStep(folder + "/PeopleWalk" + std::to_string(n) + ".ogg", g.thump, g.scuff, g.knock,
                       500u + unsigned(n)) && ok;
    }
    const double strokes[] = {0.28, 0.34, 0.24};
    for (int k = 0; k < 3; ++k)
        ok = writeSwish(folder + "/Broom" + std::to_string(k) + ".ogg", strokes[k], 700u + unsigned(k)) && ok;
    // His clap, and his newspaper rustling open and folded away.
    ok = writeClap(folder + "/Hlopaet.ogg", 760u) && ok;
    ok = writeSwish(folder + "/Newspaper1.ogg", 0.45, 770u) && ok;
    ok = writeSwish(folder + "/Newspaper2.ogg", 0.35, 771u) && ok;
    ok = writeShaped(folder + "/RadurClick0.ogg", 0.4, [](double t) { return farmerHum(t, 150.0); }) && ok;
    ok = writeShaped(folder + "/RadurClick1.ogg", 0.4, [](double t) { return farmerHum(t, 130.0); }) && ok;
    return ok;
}

// The dog's bark, a short rough woof falling in pitch, and its digging,
// three scrapes of earth.
double dogBark(double t)
{
    const double pitch = 420.0 - 260.0 * t / 0.22;
    const double envelope = std::sin(3.141592653589793 * std::min(1.0, t / 0.22));
    return 0.45 * envelope * (std::sin(kTwoPi * pitch * t) + 0.4 * std::sin(kTwoPi * 2.3 * pitch * t));
}

bool writeDogSounds(const std::string& folder)
{
    bool ok = writeShaped(folder + "/ClickOnDog3.ogg", 0.22, dogBark);
    const double scrapes[] = {0.18, 0.22, 0.15};
    for (int k = 0; k < 3; ++k)
        ok = writeSwish(folder + "/Dog_Dig" + std::to_string(k + 1) + ".ogg", scrapes[k], 900u + unsigned(k)) && ok;
    return ok;
}

// A cow's moo: a low voice that swells, slides down and fades, with a slow
// wobble and a nasal second partial; longer and lower for each k.
std::function<double(double)> moo(double seconds, double pitch)
{
    return [seconds, pitch](double t) {
        const double u = t / seconds;
        const double envelope = std::sin(3.141592653589793 * std::min(1.0, u)) * std::min(1.0, 4.0 * u);
        const double f = pitch * (1.0 + 0.25 * std::sin(3.141592653589793 * std::min(1.0, 1.6 * u))) - 20.0 * u;
        const double phase = kTwoPi * f * t + 0.6 * std::sin(kTwoPi * 5.0 * t);
        return 0.4 * envelope * (std::sin(phase) + 0.45 * std::sin(2.0 * phase) + 0.2 * std::sin(3.0 * phase));
    };
}

// The hen that jumps when clicked clucks; the cow moos three ways.
bool writeFarmAnimalSounds(const std::string& folder)
{
    bool ok = writeShaped(folder + "/ChickenActive.ogg", 0.25, cluck);
    const double seconds[] = {1.1, 1.4, 1.7};
    const double pitches[] = {150.0, 132.0, 118.0};
    for (int k = 0; k < 3; ++k)
        ok = writeShaped(folder + "/ClickOnCow" + std::to_string(k + 1) + ".ogg", seconds[k],
                         moo(seconds[k], pitches[k])) &&
             ok;
    return ok;
}

// A recording of the sound theme, copied through a temporary of its own
// beside the target; false when the theme or its file is not there.
bool copyThemeSound(const std::string& themeFolder, const char* name, const std::string& path)
{
    if (themeFolder.empty())
        return false;
    const std::string from = themeFolder + "/" + name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(from, ec))
        return false;
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in && Platform::WriteFileAtomically(path, bytes);
}

} // namespace

// The hall's wall clock: a tick and a lower tock in one second, which the
// clock plays again as soon as it ends.
double clockTick(double t)
{
    auto knock = [](double u, double pitch) {
        return u < 0.0 || u > 0.04 ? 0.0 : 0.5 * std::exp(-120.0 * u) * std::sin(kTwoPi * pitch * u);
    };
    return knock(t, 2400.0) + knock(t - 0.5, 1800.0);
}

// One of the gramophone's tunes: a music box's notes, semitones above
// middle C, a third of a second each, ringing out after the last one.
bool writeMusicBoxTune(const std::string& path, const std::vector<int>& tune)
{
    const double note = 1.0 / 3.0;
    const double seconds = note * double(tune.size()) + 1.0;
    return writeShaped(path, seconds, [&](double t) {
        double v = 0.0;
        for (std::size_t i = 0; i < tune.size(); ++i) {
            const double u = t - note * double(i);
            if (u < 0.0 || u > 1.2)
                continue;
            const double f = 523.25 * std::pow(2.0, tune[i] / 12.0);
            v += 0.25 * std::exp(-4.0 * u) * (std::sin(kTwoPi * f * u) + 0.3 * std::sin(kTwoPi * 2.0 * f * u));
        }
        return v;
    });
}

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_sounds FOLDER [SOUND-THEME-FOLDER]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string theme = argc == 3 ? argv[2] : "";
    struct Blip
    {
        const char* name;
        double frequency, seconds, decay;
    };
    const Blip blips[] = {
        {"ButtonClick.ogg", 880.0, 0.12, 30.0},
        {"ButtonOnMouse.ogg", 1320.0, 0.06, 60.0},
        {"ButtonOnMouseBonus.ogg", 1100.0, 0.08, 45.0},
        {"RoundButtonClick.ogg", 660.0, 0.15, 25.0},
        {"RoundButtonOnMouse.ogg", 990.0, 0.06, 60.0},
        {"AddEggs.ogg", 520.0, 0.25, 14.0},
        {"TrainIn.ogg", 740.0, 0.18, 20.0},
        {"TrainOut.ogg", 500.0, 0.16, 24.0},
        // The board's click limiter: a low buzz when quick clicks block the
        // mouse, a lighter note when it is free again.
        {"BlockMouse.ogg", 180.0, 0.4, 6.0},
        {"UnBlockMouse.ogg", 620.0, 0.15, 25.0},
        // The customers: one steps up, one leaves, an item of a request is
        // found, a found item lands in a bubble, a heart bursts.
        {"ISpyCustomerCome.ogg", 590.0, 0.2, 16.0},
        {"ISpyCustomerOut.ogg", 440.0, 0.2, 16.0},
        {"ISpyFoundItem.ogg", 1050.0, 0.15, 22.0},
        {"ISpyItemFlyEnd.ogg", 780.0, 0.12, 28.0},
        {"heart_explosion.ogg", 260.0, 0.3, 12.0},
        // The board's reward items when found, the photograph landing, the
        // magnet used up, a hint spent, a stack of coins jumping on the desk
        // and one collected.
        {"ISpyPhotoHint_hit.ogg", 1320.0, 0.12, 26.0},
        {"ISpyPhotoHint.ogg", 880.0, 0.35, 8.0},
        {"ISpyTermoHint_hit.ogg", 700.0, 0.15, 20.0},
        {"ISpyTermoHint.ogg", 470.0, 0.3, 10.0},
        {"ISpyShowHint_hit.ogg", 1570.0, 0.12, 24.0},
        {"ISpyShowHint.ogg", 990.0, 0.25, 12.0},
        {"ISpyCoinFound.ogg", 1980.0, 0.18, 18.0},
        {"ISpyMoneyJump.ogg", 1760.0, 0.06, 50.0},
        {"ISpyMoneyClick.ogg", 2350.0, 0.1, 30.0},
        {"PhoneDzin.ogg", 1175.0, 0.9, 3.0},
        {"PhoneFix.ogg", 330.0, 0.4, 8.0},
        {"Gate1.ogg", 220.0, 0.35, 9.0},
        {"Gate2.ogg", 180.0, 0.35, 9.0},
        {"LightOn.ogg", 1480.0, 0.1, 40.0},
        // A person starting to talk: a short low pop.
        {"TalkPeople.ogg", 440.0, 0.1, 35.0},
        // The shop: a slot clicked, a locked or closed slot clicked, a slot
        // too dear, the designs flying out and back, a design taken, the
        // menu's panels sliding in and out, and the money counting.
        {"ClickOnSlot.ogg", 960.0, 0.1, 32.0},
        {"ClickLock.ogg", 240.0, 0.2, 14.0},
        {"ClickNoActiveSlot.ogg", 300.0, 0.15, 18.0},
        {"ClickNoMoney.ogg", 160.0, 0.35, 8.0},
        {"VariantFlyIn.ogg", 820.0, 0.22, 12.0},
        {"VariantFlyOut.ogg", 610.0, 0.22, 12.0},
        {"ClickOnVariant.ogg", 1240.0, 0.12, 28.0},
        {"VevezPanelIn.ogg", 560.0, 0.3, 9.0},
        {"VevezPanelOut.ogg", 420.0, 0.3, 9.0},
        {"ChangeMoney.ogg", 1560.0, 0.08, 45.0},
        // The hall's fittings: the ice window opening and closing, the
        // gramophone and the surreal picture arriving.
        {"IceOpen.ogg", 1900.0, 0.4, 8.0},
        {"IceClose.ogg", 1500.0, 0.4, 8.0},
        {"BuyGramm.ogg", 700.0, 0.5, 6.0},
        {"BuySurrealism.ogg", 1100.0, 0.5, 6.0},
        // The kitchen sink's drops, three pitches to choose from.
        {"KitchenDrip0.ogg", 1400.0, 0.12, 35.0},
        {"KitchenDrip1.ogg", 1750.0, 0.1, 40.0},
        {"KitchenDrip2.ogg", 1180.0, 0.14, 30.0},
        // The kitchen's wall telephone ringing and the washing machine's hum,
        // both played in a loop while the mouse is on them.
        {"Telephone.ogg", 1175.0, 0.5, 5.0},
        {"KitchenWasher.ogg", 110.0, 1.0, 0.5},
        // A letter in the post: its arrival, and the note it calls with
        // (looped) until it is opened.
        {"LetterCome.ogg", 1320.0, 0.35, 10.0},
        {"LetterNeedClick.ogg", 990.0, 0.5, 9.0},
        // The vevez items: a nail hammered in and popping up again, leaves
        // blown away, a magazine found, a tin taken and landing in the box,
        // a paint spot wiped, and a mole rising, hit and missed.
        {"NailHit.ogg", 210.0, 0.12, 40.0},
        {"NailUp.ogg", 880.0, 0.2, 18.0},
        {"LeafsFly.ogg", 520.0, 0.35, 10.0},
        {"MagazineFound.ogg", 1320.0, 0.15, 24.0},
        {"TinTaken.ogg", 990.0, 0.12, 30.0},
        {"TinInBox.ogg", 330.0, 0.2, 22.0},
        {"PaintClean.ogg", 1760.0, 0.3, 12.0},
        {"MoleUp.ogg", 620.0, 0.15, 20.0},
        {"MoleHit.ogg", 180.0, 0.15, 35.0},
        {"MoleMiss.ogg", 420.0, 0.1, 40.0},
    };
    bool ok = true;
    for (const Blip& b : blips)
        ok = writeBlip(folder + "/" + b.name, b.frequency, b.seconds, b.decay) && ok;
    ok = writeMelody(folder + "/MenuMusic.ogg") && ok;
    ok = writeFarmerSounds(folder) && ok;
    ok = writeDogSounds(folder) && ok;
    ok = writeFarmAnimalSounds(folder) && ok;
    ok = writeBirds(folder + "/Birds.ogg") && ok;
    ok = writeWind(folder + "/Wind.ogg") && ok;
    ok = writeArrival(folder + "/Arrival.ogg") && ok;
    ok = writeFire(folder + "/KaminFire.ogg") && ok;
    ok = writeBlip(folder + "/StatisticLineTips.ogg", 1760.0, 0.05, 80.0) && ok;
    ok = writeShaped(folder + "/StatisticsMoneyFly.ogg", 0.7, coinJingle) && ok;
    ok = writeShaped(folder + "/StatisticCounter.ogg", 0.8, counterRattle) && ok;
    ok = writeShaped(folder + "/StatisticsTimeFly.ogg", 0.5, swoosh) && ok;
    ok = writeShaped(folder + "/ChickenOnPanelLong.ogg", 0.25, cluck) && ok;
    // The fat hen clucks an octave lower, a little slower.
    ok = writeShaped(folder + "/ChickenOnPanelFat.ogg", 0.5, [](double t) { return cluck(t / 2.0); }) && ok;
    // The menu's hens landing on their panel: a short glide down.
    ok = writeShaped(folder + "/WindowMovingInChick.ogg", 0.25, windowGlide(700.0, 250.0)) && ok;
    ok = writeChime(folder + "/MainMenuLogoAppear.ogg") && ok;
    ok = writeShaped(folder + "/WindowMovingIn.ogg", 0.35, windowGlide(900.0, 350.0)) && ok;
    ok = writeShaped(folder + "/WindowMovingOut.ogg", 0.35, windowGlide(350.0, 900.0)) && ok;
    // The newspaper sweeping in.
    ok = writeShaped(folder + "/news_paper_appear.ogg", 0.45, windowGlide(300.0, 700.0)) && ok;
    ok = writeGardenTune(folder + "/GardenTrack1.ogg") && ok;
    ok = writeShaped(folder + "/Clock.ogg", 1.0, clockTick) && ok;
    ok = writeMusicBoxTune(folder + "/Gramm0.ogg", {0, 4, 7, 12, 7, 4, 0, 2, 4, 5, 7, 5, 4, 2, 0}) && ok;
    ok = writeMusicBoxTune(folder + "/Gramm1.ogg", {7, 9, 7, 4, 0, 4, 7, 12, 11, 9, 7, 4, 5, 2, 0}) && ok;
    ok = writeMusicBoxTune(folder + "/Gramm2.ogg", {12, 11, 9, 7, 9, 11, 12, 7, 4, 5, 7, 2, 4, 0}) && ok;
    // The extras' music page: two short tunes to listen to.
    ok = writeMusicBoxTune(folder + "/ExtrasTrack1.ogg", {0, 2, 4, 7, 9, 7, 4, 2, 0, 4, 7, 12, 7, 4, 2, 0}) && ok;
    ok = writeMusicBoxTune(folder + "/ExtrasTrack2.ogg", {12, 9, 7, 9, 12, 14, 12, 9, 7, 4, 2, 4, 7, 0}) && ok;
    ok = writeBirdSounds(folder) && ok;
    ok = writeWeatherSounds(folder) && ok;
    // The board: a level's start and end, the hint jar and its butterflies.
    ok = writeShaped(folder + "/ISpyLevelBegin.ogg", 0.9, levelBegin) && ok;
    ok = writeShaped(folder + "/ISpyLevelEnd.ogg", 1.8, levelEnd) && ok;
    ok = writeShaped(folder + "/HintButterflyClick.ogg", 0.2, lidPop) && ok;
    ok = writeShaped(folder + "/HintButterflyFly.ogg", 0.8, butterflyFlutter) && ok;
    ok = writeShaped(folder + "/HintButterflyStand.ogg", 0.6, butterflyStand) && ok;
    ok = writeShaped(folder + "/ISpyShowHint.ogg", 0.5, hintSparkle) && ok;
    // The board's opening boxes: a drawer or lid sliding out and back in, a
    // door turning open and shut.
    ok = writeShaped(folder + "/BoxOut.ogg", 0.3, swoosh) && ok;
    ok = writeShaped(folder + "/BoxIn.ogg", 0.25, swoosh) && ok;
    ok = writeShaped(folder + "/BoxRotateOut.ogg", 0.3, windowGlide(420.0, 760.0)) && ok;
    ok = writeShaped(folder + "/BoxRotateIn.ogg", 0.3, windowGlide(760.0, 420.0)) && ok;
    // The vevez game: its jar is ready again, a level's goal is reached.
    ok = writeShaped(folder + "/HintButterflyReady.ogg", 0.6, jarReady) && ok;
    ok = writeShaped(folder + "/FinishQuest.ogg", 2.0, questFinished) && ok;
    // The end of loading: the theme's "complete" chime, else one of our own.
    if (!copyThemeSound(theme, "complete.oga", folder + "/EndLoading.ogg"))
        ok = writeChime(folder + "/EndLoading.ogg") && ok;
    if (!ok)
        std::fprintf(stderr, "make_sounds: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
