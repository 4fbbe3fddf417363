#pragma once
// What the player is told, not only the log: a saved game that could not be
// read and was kept aside, progress that cannot be saved, a data file that
// a screen cannot be built without. Each text is told once a run, in the
// game's message box, as soon as the main loop runs with the window up;
// texts raised before wait for it. Texts may be raised from any thread
// (layers load on workers too).
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {
class Window;
}

namespace Core {

class PlayerNotices
{
public:
    static PlayerNotices& Instance();

    // Queues the text; false, and nothing queued, when it was raised before.
    bool Raise(const std::string& text);
    // Shows what waits, oldest first, each in its own box over the window.
    void ShowWaiting(const std::string& title, const Platform::Window* window);
    // While quiet (the screensaver, which must not stop for a box) nothing
    // is shown; what is raised is still kept.
    void SetQuiet(bool quiet);
    // Every text raised in this run, in order.
    std::vector<std::string> Raised() const;
    // Forgets every text (a test's fresh start).
    void Clear();

private:
    mutable std::mutex lock_;
    std::vector<std::string> raised_;
    std::size_t shown_ = 0;
    bool quiet_ = false;
};

// PlayerNotices::Instance().Raise(text).
bool TellPlayer(const std::string& text);

} // namespace Core
