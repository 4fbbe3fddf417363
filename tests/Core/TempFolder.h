/*
 * Ties the life of a scratch folder to an object and moves file contents as raw bytes, without
 * newline translation.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed afterwards,
// plus small whole-file helpers.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <unistd.h>

class TempFolder
{
public:
    TempFolder()
    {
        // The process id keeps concurrent test programs apart, the serial keeps folders within one
        // program apart.
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("orchavel-core-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
