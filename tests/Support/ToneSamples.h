#pragma once
// Samples for the game's sound tests: a sine tone encoded on the fly and
// registered with the sound manager under a name, once per test program.
// A program that includes this links tools/VorbisWriter.cpp (CMakeLists.txt).
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "MM/Manager.h"
#include "VorbisWriter.h"

// Registers a tone of the given length under the name (cached, up to eight
// voices at once); false when it cannot be written or registered. The tone
// takes the place of a sample the demo's descriptions filed under the name
// first (a data-set test runs in the same program): the manager keeps the
// first sample of a name, and the demo's, read from the data folder by a
// relative path, does not play from the folder of a later test.
inline bool RegisterTone(const std::string& name, double seconds)
{
    static std::set<std::string> registered;
    if (registered.count(name))
        return true;
    // Removed at exit; the manager has closed its files by then.
    struct Folder
    {
        Folder() : path(std::filesystem::temp_directory_path() / ("orchavel-tones-" + std::to_string(::getpid())))
        {
            std::filesystem::create_directories(path);
        }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    const std::string path = (folder.path / (name + ".ogg")).string();
    const int rate = 22050;
    const bool written = VorbisWriter::Write(path, 1, rate, static_cast<long>(seconds * rate), [](long frame, int) {
        return 0.3f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * frame / rate));
    });
    if (!written)
        return false;
    MM::Manager& sound = MM::Manager::Instance();
    sound.RemoveSample(name);
    if (!sound.AddSample(name, path, MM::ModeCache, 8, 1.0f, "", 0, 0.0f, true))
        return false;
    registered.insert(name);
    return true;
}

// The ids of the voices the manager holds now, lowest first (ids are handed
// out counting up, so the scan covers any test program's run).
inline std::vector<int> VoiceIds()
{
    MM::Manager& sound = MM::Manager::Instance();
    std::lock_guard<std::recursive_mutex> guard(sound.lock());
    std::vector<int> ids;
    for (int id = 0; id < (1 << 16) && ids.size() < sound.voiceCount(); ++id)
        if (sound.voiceOf(id))
            ids.push_back(id);
    return ids;
}
