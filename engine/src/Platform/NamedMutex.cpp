#include "Platform/NamedMutex.h"

#include "Platform/Folders.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform {

namespace {

const char kRequest[] = "raise\n";
const char kRaised = '1';
const char kNotReady = '0';
// Longest stem kept as it is; longer names are cut and hashed so the socket
// path stays within the few bytes a Unix socket address allows.
const std::size_t kMaxStemLength = 48;
const int kAnswerTimeoutMs = 1000;

std::string errorText(const std::string& what, const std::string& path, int error)
{
    return what + " \"" + path + "\": " + std::strerror(error);
}

bool fillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Waits until fd is readable; false on timeout or error.
bool waitReadable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeoutMs);
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0 && (p.revents & (POLLIN | POLLHUP)) != 0;
    }
}

bool sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

std::string NamedMutex::fileStem(const std::string& name)
{
    std::string stem;
    bool changed = name.empty() || name.size() > kMaxStemLength;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_';
        stem += plain ? c : '_';
        changed = changed || !plain;
    }
    // A leading dot would hide the file and "." or ".." would name a folder.
    if (!stem.empty() && stem.front() == '.') {
        stem.front() = '_';
        changed = true;
    }
    if (stem.size() > kMaxStemLength)
        stem.resize(kMaxStemLength);
    if (changed) {
        std::uint32_t hash = 2166136261u; // FNV-1a of the original name
        for (unsigned char c : name)
            hash = (hash ^ c) * 16777619u;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%08x", unsigned(hash));
        stem += suffix;
    }
    return stem;
}

NamedMutex::NamedMutex(const std::string& name)
{
    const std::string folder = RuntimeFolder();
    const std::string stem = fileStem(name);
    lockPath_ = folder + "/" + stem + ".lock";
    socketPath_ = folder + "/" + stem + ".sock";
}

NamedMutex::~NamedMutex()
{
    if (listener_.joinable()) {
        const char stop = 0;
        while (::write(wakePipe_[1], &stop, 1) < 0 && errno == EINTR) {
        }
        listener_.join();
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        // Only the holder of the lock may remove the socket: a later owner's
        // socket has the same path.
        ::unlink(socketPath_.c_str());
    }
    for (int& fd : wakePipe_)
        if (fd >= 0)
            ::close(fd);
    // The lock file itself stays: removing it while others may have it open
    // would let two processes each lock a different file of the same name.
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

NamedMutex::Result NamedMutex::create()
{
    if (owned())
        return Result::Created;
    const std::string folder = RuntimeFolder();
    CreateFolderPathForAllUsers(folder);

    // O_NOFOLLOW and the owner check keep another user's planted file or link
    // (the temp folder is shared) from deciding whether we may run.
    int fd;
    do {
        fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        lastError_ = errorText("Can't open lock file", lockPath_, errno);
        return Result::Failed;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(fd);
        lastError_ = "Lock file \"" + lockPath_ + "\" is not a file of this user";
        return Result::Failed;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::AlreadyExists;
        lastError_ = errorText("Can't lock", lockPath_, error);
        return Result::Failed;
    }
    lockFd_ = fd;
    return Result::Created;
}

bool NamedMutex::startListening()
{
    if (listening())
        return true;
    if (!owned()) {
        lastError_ = "Can't listen on \"" + socketPath_ + "\" without holding the lock";
        return false;
    }
    sockaddr_un address;
    if (!fillAddress(socketPath_, address)) {
        lastError_ = "Socket path too long: \"" + socketPath_ + "\"";
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        lastError_ = errorText("Can't create socket", socketPath_, errno);
        return false;
    }
    // We hold the lock, so a socket file still there is left from an owner
    // that died without cleaning up.
    ::unlink(socketPath_.c_str());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(socketPath_.c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
        lastError_ = errorText("Can't listen on", socketPath_, errno);
        ::close(fd);
        ::unlink(socketPath_.c_str());
        return false;
    }
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        lastError_ = errorText("Can't create wake pipe for", socketPath_, errno);
        ::close(fd);
        ::unlink(socketPath_.c_str());
        return false;
    }
    listenFd_ = fd;
    listener_ = std::thread([this] { listenLoop(); });
    return true;
}

void NamedMutex::setRaiseCallback(std::function<void()> callback)
{
    std::lock_guard<std::mutex> guard(callbackLock_);
    raiseCallback_ = std::move(callback);
}

void NamedMutex::listenLoop()
{
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        const int n = ::poll(fds, 2, -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0) {
            if (fds[0].revents != 0)
                return; // the listening socket itself failed
            continue;
        }
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        answer(client);
        ::close(client);
    }
}

void NamedMutex::answer(int clientFd)
{
    // Only processes of our own user may bring our window forward.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(clientFd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid())
        return;

    char request[sizeof kRequest] = {};
    std::size_t got = 0;
    while (got < sizeof kRequest - 1) {
        if (!waitReadable(clientFd, kAnswerTimeoutMs))
            return;
        const ssize_t n = ::recv(clientFd, request + got, sizeof kRequest - 1 - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        got += std::size_t(n);
    }
    if (std::memcmp(request, kRequest, sizeof kRequest - 1) != 0)
        return;

    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> guard(callbackLock_);
        callback = raiseCallback_;
    }
    if (callback)
        callback();
    const char reply = callback ? kRaised : kNotReady;
    sendAll(clientFd, &reply, 1);
}

bool NamedMutex::requestRaise() const
{
    sockaddr_un address;
    if (!fillAddress(socketPath_, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool raised = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        sendAll(fd, kRequest, sizeof kRequest - 1) && waitReadable(fd, kAnswerTimeoutMs)) {
        char reply = 0;
        ssize_t n;
        do {
            n = ::recv(fd, &reply, 1, 0);
        } while (n < 0 && errno == EINTR);
        raised = n == 1 && reply == kRaised;
    }
    ::close(fd);
    return raised;
}

} // namespace Platform
