/*
 * Ties changes to the process and its disk to a C++ scope: an object makes the change and its
 * destructor undoes it, also when a failed assertion leaves the test early. Destructors run in
 * reverse order of declaration, so a WorkingFolder inside a ScratchFolder is declared after it and
 * leaves the folder before that is removed.
 */
#pragma once
// Test helpers: a fresh folder removed after the test, and environment
// variables set for one test and restored after it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace testsupport {

class ScratchFolder
{
public:
    ScratchFolder()
    {
        // mkdtemp writes the name it chose over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/orchavel-scratch-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        // An empty path marks a failed creation, and the destructor then removes nothing.
        path_ = made ? made : "";
    }
    ~ScratchFolder()
    {
        // With an error code remove_all does not throw a filesystem error, which would end the
        // program if it left a destructor.
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file (making its folders) and gives its full path.
    std::string write(const std::string& relative, const std::string& content = "x") const
    {
        const std::string full = *this / relative;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        // The temporary stream closes at the end of this statement, before the path is returned.
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    std::string mkdir(const std::string& relative) const
    {
        const std::string full = *this / relative;
        std::filesystem::create_directories(full);
        return full;
    }

private:
    std::string path_;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets or clears environment variables; the destructor puts the old values back.
class EnvGuard
{
public:
    ~EnvGuard()
    {
        for (const auto& [name, old] : saved_) {
            if (old)
                ::setenv(name.c_str(), old->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const std::string& value)
    {
        remember(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void clear(const std::string& name)
    {
        remember(name);
        ::unsetenv(name.c_str());
    }

private:
    void remember(const std::string& name)
    {
        // A second change of the same name must not replace the saved value with one the test
        // itself set.
        if (saved_.count(name))
            return;
        const char* old = std::getenv(name.c_str());
        // No value means the variable was unset, which the destructor restores by unsetting it,
        // not by setting it to "".
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

// Changes the working folder for one scope.
class WorkingFolder
{
public:
    explicit WorkingFolder(const std::string& folder) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(old_, ignored);
    }

private:
    std::filesystem::path old_;
};

} // namespace testsupport
