#pragma once
// A folder that the test's thread cannot write into while the fixture
// lives, as an unprivileged user meets an install folder: mode 0555. Root
// may write anywhere whatever the mode, so a test run as root takes, on its
// own thread and for the fixture's life only, the file-system identity of
// the user "nobody" (setfsuid), after handing that user the folders the
// test works in; root's identity and the folder's mode come back after.
#include <filesystem>
#include <string>
#include <vector>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

class ReadOnlyFolder
{
public:
    static constexpr unsigned kNobody = 65534;

    // working: the folders the test reads and writes in, the read-only one
    // among them or inside one of them.
    ReadOnlyFolder(const std::string& folder, const std::vector<std::string>& working) : folder_(folder)
    {
        if (::geteuid() == 0) {
            for (const std::string& top : working)
                HandOver(top);
            ::setfsgid(kNobody);
            ::setfsuid(kNobody);
            asNobody_ = static_cast<unsigned>(::setfsuid(static_cast<uid_t>(-1))) == kNobody;
        }
        ::chmod(folder_.c_str(), 0555);
    }
    ~ReadOnlyFolder()
    {
        ::chmod(folder_.c_str(), 0755);
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when the folder can be written all the same (root without the
    // right to change its identity): a test that needs it should skip.
    bool holds() const { return ::geteuid() != 0 || asNobody_; }

private:
    static void HandOver(const std::string& top)
    {
        std::error_code ec;
        ::lchown(top.c_str(), kNobody, kNobody);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top, ec))
            ::lchown(entry.path().c_str(), kNobody, kNobody);
    }

    std::string folder_;
    bool asNobody_ = false;
};
