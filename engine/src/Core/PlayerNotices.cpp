#include "Core/PlayerNotices.h"

#include <algorithm>

#include "Platform/MessageBox.h"

namespace Core {

PlayerNotices& PlayerNotices::Instance()
{
    static PlayerNotices notices;
    return notices;
}

bool PlayerNotices::Raise(const std::string& text)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (std::find(raised_.begin(), raised_.end(), text) != raised_.end())
        return false;
    raised_.push_back(text);
    return true;
}

void PlayerNotices::ShowWaiting(const std::string& title, const Platform::Window* window)
{
    std::vector<std::string> waiting;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (quiet_ || shown_ == raised_.size())
            return;
        waiting.assign(raised_.begin() + static_cast<std::ptrdiff_t>(shown_), raised_.end());
        shown_ = raised_.size();
    }
    // Outside the lock: a box waits for the player, and a worker may raise
    // another text meanwhile.
    for (const std::string& text : waiting)
        Platform::ShowMessageBox(title, text, Platform::MessageBoxKind::Warning, window);
}

void PlayerNotices::SetQuiet(bool quiet)
{
    std::lock_guard<std::mutex> guard(lock_);
    quiet_ = quiet;
}

std::vector<std::string> PlayerNotices::Raised() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return raised_;
}

void PlayerNotices::Clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    raised_.clear();
    shown_ = 0;
    quiet_ = false;
}

bool TellPlayer(const std::string& text) { return PlayerNotices::Instance().Raise(text); }

} // namespace Core
