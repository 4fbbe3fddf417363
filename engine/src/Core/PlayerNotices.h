#pragma once
// What the player is told, not only the log: a saved game that could not be
// read and was kept aside, progress that cannot be saved, a data file that
// a screen cannot be built without. Each text is told once a run, in the
// game's message box, over the first frame the main loop draws with the
// window up; texts raised before wait for it. Texts may be raised from any
// thread (layers load on workers too).
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace Core {

class PlayerNotices
{
public:
    static PlayerNotices& Instance();

    // Queues the text; false, and nothing queued, when it was raised before.
    bool Raise(const std::string& text);
    // Queues the text even when it was told before: an answer to the
    // player's own step, which he may take again. False, and nothing
    // queued, while the same text still waits to be shown.
    bool RaiseAgain(const std::string& text);
    // What waits to be shown, oldest first, taken: each is shown once. None
    // while quiet.
    std::vector<std::string> TakeWaiting();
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
// PlayerNotices::Instance().RaiseAgain(text).
bool TellPlayerAgain(const std::string& text);

} // namespace Core
