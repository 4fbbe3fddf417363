#pragma once
// A named, process-wide lock that marks one running instance of the program.
// The owner keeps an exclusive flock on "<name>.lock" in the runtime folder and
// answers "raise your window" requests from later instances on a Unix socket
// "<name>.sock" beside it.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Platform {

class NamedMutex
{
public:
    enum class Result { Created, AlreadyExists, Failed };

    // Only names the files; nothing is opened until create().
    explicit NamedMutex(const std::string& name);
    // Stops the listener, removes the socket and releases the lock.
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Takes the lock without waiting. Created: this object now owns the name
    // until it is destroyed. AlreadyExists: another holder has it. Failed: the
    // lock file could not be used (see lastError()).
    Result create();
    bool owned() const { return lockFd_ >= 0; }

    // The owner starts answering raise requests on its socket (a listener
    // thread). False, with lastError(), when not owned or the socket fails.
    bool startListening();
    bool listening() const { return listenFd_ >= 0; }

    // Called on the listener thread for every raise request. Until one is set
    // the owner answers "not ready", as a window not yet created would be.
    void setRaiseCallback(std::function<void()> callback);

    // Asks the current owner of this name to raise its window. True only when
    // an owner was reached and ran its callback; never blocks more than about
    // one second.
    bool requestRaise() const;

    const std::string& lockPath() const { return lockPath_; }
    const std::string& socketPath() const { return socketPath_; }
    const std::string& lastError() const { return lastError_; }

    // The file name stem for a mutex name: letters, digits, '.', '-' and '_'
    // are kept, anything else becomes '_'; when something had to change (or
    // the name is empty or very long) a hash of the whole name is appended so
    // that different names never share a lock.
    static std::string fileStem(const std::string& name);

private:
    void listenLoop();
    void answer(int clientFd);

    std::string lockPath_;
    std::string socketPath_;
    std::string lastError_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::thread listener_;
    mutable std::mutex callbackLock_;
    std::function<void()> raiseCallback_;
};

} // namespace Platform
