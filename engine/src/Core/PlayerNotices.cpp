/*
 * Keeps the texts for the player in one list, where shown_ splits those already taken from those
 * still waiting. Raising appends at the end, and TakeWaiting hands out the tail and moves shown_
 * to the end.
 */
#include "Core/PlayerNotices.h"

#include <algorithm>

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

bool PlayerNotices::RaiseAgain(const std::string& text)
{
    std::lock_guard<std::mutex> guard(lock_);
    // The search starts at shown_, so only waiting texts block a repeat. With A taken and B
    // waiting, A is queued again and B is refused.
    if (std::find(raised_.begin() + static_cast<std::ptrdiff_t>(shown_), raised_.end(), text) != raised_.end())
        return false;
    raised_.push_back(text);
    return true;
}

std::vector<std::string> PlayerNotices::TakeWaiting()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (quiet_ || shown_ == raised_.size())
        return {};
    std::vector<std::string> waiting(raised_.begin() + static_cast<std::ptrdiff_t>(shown_), raised_.end());
    shown_ = raised_.size();
    return waiting;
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
    // shown_ must fall with the list, or it would point past the end of the emptied vector.
    shown_ = 0;
    quiet_ = false;
}

bool TellPlayer(const std::string& text) { return PlayerNotices::Instance().Raise(text); }

bool TellPlayerAgain(const std::string& text) { return PlayerNotices::Instance().RaiseAgain(text); }

} // namespace Core
