#pragma once
// Keeps the system's video and event services up for as long as an object
// holds one: the window, cursors and display queries share them, and the
// services end with the last holder.
#include <string>

namespace Platform {

class VideoSubsystem {
public:
    VideoSubsystem();
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;

    bool isUp() const { return up; }
    const std::string& error() const { return errorText; }
    // True when the video driver draws nowhere a person can see
    // (the offscreen and dummy drivers).
    static bool isHeadless();

private:
    bool up = false;
    std::string errorText;
};

} // namespace Platform
