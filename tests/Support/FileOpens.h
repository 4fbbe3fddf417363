#pragma once
// Counts the opens of one file as the system records them (inotify), so a
// test sees every open whatever path, letter case or reader the program
// used to reach the file.
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

class FileOpens
{
public:
    explicit FileOpens(const std::string& path)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), watch_(fd_ < 0 ? -1 : inotify_add_watch(fd_, path.c_str(), IN_OPEN))
    {
    }
    ~FileOpens()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    // False when the file cannot be watched (it does not exist).
    bool watching() const { return watch_ >= 0; }
    // The opens since the watch began or since the last call.
    int taken()
    {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(fd_, buffer, sizeof buffer);
            if (length <= 0)
                return opens;
            for (const char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->mask & IN_OPEN)
                    ++opens;
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    int fd_;
    int watch_;
};
